// The evaluation-parameter window: eight men's tables shown as boards, the phase thresholds, the
// structure squares and the tempo weights, each in an edit of its own, with OK and Cancel. The
// window is not modal; OK writes all values into the live parameters at once, or none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/parametres.h"
#include "platform/forms/forms.h"

// One value of the window: the edit that shows it, where it lives and the words that name it in
// a refusal. Table entries are unsigned bytes, every other value a signed byte.
struct ChampParametre {
    TEdit* edit = nullptr;
    std::uint8_t* entree = nullptr;   // a table entry, or
    std::int8_t* valeur = nullptr;    // a threshold, structure square or tempo weight
    std::string libelle;
};

class TForm5 : public TForm {
public:
    explicit TForm5(TComponent* owner);

    TPanel* parametre0 = nullptr;
    // The grid panels parmetre1, parametre2 .. parametre8, one per men's table.
    TPanel* grilles[nb_tables_pions] = {};
    // The edit of entry e (1..32) of table k; element 0 of each row is unused.
    TEdit* cases_grille[nb_tables_pions][33] = {};
    TBitBtn* parametreOK = nullptr;
    TBitBtn* parametrecancel = nullptr;

    // The 295 values in the order the window fills them: the thresholds, the white then the black
    // squares of variant 1, the same of variant 2, the tempo weights, then tables 0 to 7 from
    // entry 32 down to entry 1.
    const std::vector<ChampParametre>& champs() const { return champs_; }

    void parametreOKClick(TComponent* Sender = nullptr);
    void parametrecancelClick(TComponent* Sender = nullptr);

private:
    void relier_champs();
    std::vector<ChampParametre> champs_;
};

extern TForm5* Form5;

// Name of the edit of entry e (1..32) of table k: the grids' base number plus 5 per group of four
// counted from entry 32, plus the place in the group ("Edit4" is entry 32 of table 0).
std::string nom_case_grille(int table, int entree);
// Puts each grid's edits in their places on the board: entries 29..32 on the top line, 1..4 at the
// bottom, the even lines from the top starting further right.
void disposer_grilles();
// Writes every live value into its edit.
void remplir_dialogue_parametres();
// Reads all 295 edits. When one does not hold a whole number in its value's range, shows a box
// naming it, puts the cursor in it and changes no value; returns whether the values were stored.
bool lire_dialogue_parametres();
