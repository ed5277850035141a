// The editors of the opening lists. Form2 edits white's list, Form3 black's: one window class
// whose colour decides its files. Each window's Liste_Ouvertures is also the live opening book of
// its colour, filled at start-up from the active list file and read by the engine whether the
// window is shown or not.
#pragma once

#include <string>

#include "platform/forms/forms.h"

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* owner);

    TGroupBox* Fiche_Ouvertures = nullptr;
    TEdit* Nouvelle_Ouverture = nullptr;
    TButton* Valide_Ouverture = nullptr;
    TButton* Effacer = nullptr;
    TListBox* Liste_Ouvertures = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TBitBtn* BitBtn3 = nullptr;

    // "Ajouter": the edit field's text goes into the list, in sorted place.
    void Valide_OuvertureClick(TComponent* Sender = nullptr);
    // "Effacer": empties the edit field and deletes the selected line, if any.
    void EffacerClick(TComponent* Sender = nullptr);
    // A line picked in the list goes into the edit field.
    void Liste_OuverturesClick(TComponent* Sender = nullptr);
    // "Enregistrer": saves the lists as a library under a name asked for in "Parametres", makes
    // this colour's list the active one on disk, and closes the editors.
    void BitBtn1Click(TComponent* Sender = nullptr);
    // Cancel: the list goes back to its active file and the editors close.
    void BitBtn2Click(TComponent* Sender = nullptr);

    // The colour's own active list file, and the other colour's.
    const char* fichier_propre() const { return fichier_propre_; }
    const char* fichier_autre() const { return fichier_autre_; }

protected:
    struct Couleur {
        const char* nom;           // form name
        const char* titre;         // form caption
        const char* legende;       // group box caption
        bool fiche_visible;        // group box shown from the start
        int gauche, haut, largeur, hauteur;
        int haut_fiche;
        const char* fichier_propre;
        const char* fichier_autre;
        bool blancs;               // the list is white's
    };
    TForm2(TComponent* owner, const Couleur& couleur);

private:
    // The library files: the handle (the main window's analysis lines), this colour's list from
    // the list box, the other colour's copied from its active file, then the active file of this
    // colour. Everything is read before anything is written.
    void enregistrer_bibliotheque(std::string handle, const std::string& programme);

    const char* fichier_propre_;
    const char* fichier_autre_;
    bool blancs_;
};

extern TForm2* Form2;
