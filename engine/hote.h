// The engine reaches the window only through this interface. The game installs its own host at
// start-up; tools and tests install theirs. Methods that a host does not need keep their quiet
// defaults.
#pragma once

#include <string>

class HoteMoteur {
public:
    virtual ~HoteMoteur() = default;

    // Modal "Erreur" box with the stop icon; returns when closed. Default: standard error.
    virtual void afficher_erreur(const std::string& texte);
    // Lets the window handle its pending events (may set arret or change the position).
    virtual void pomper_messages() {}

    // The searching side's running clock, in seconds (the window's clock display).
    virtual void afficher_horloge(int /*secondes*/) {}
    // Progress lines of the "Calcul" tab: cleared, then appended one by one.
    virtual void vider_lignes_calcul() {}
    virtual void ajouter_ligne_calcul(const std::string& /*ligne*/) {}
    // Root-move lines: cleared at the start of a search; line i is replaced (or appended when the
    // list is shorter) as each root move is searched.
    virtual void vider_lignes_racine() {}
    virtual void remplacer_ligne_racine(int /*i*/, const std::string& /*ligne*/) {}
    // Fills the opening-book candidates (nb_coups_livre, coups_livre_de, coups_livre_a) for the
    // position of the game; the default finds none.
    virtual void chercher_coups_bibliotheque() {}
};

// The host in force; a console host until another is installed.
HoteMoteur& hote();
// Installs h (nullptr restores the console host). The caller keeps ownership.
void installer_hote(HoteMoteur* h);
