// A started main window on the flat board, positions written square by square, and board clicks
// made as a player makes them (at the middle of the square's cell).
#pragma once

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/coups.h"
#include "platform/system/sound.h"
#include "support_unit1.h"

namespace essai {

// The first legal move of camp on the shown board: its squares as a player clicks them (the
// pick-up, then its landings or its destination) and its number of captures; false when camp has
// no move.
inline bool premier_coup(int camp, std::uint8_t (&chemin)[max_prises_coup], int& prises)
{
    std::memcpy(damier, damier_affiche, sizeof damier);
    damier[0] = hors_damier;
    if (compter_coups(static_cast<std::uint8_t>(camp)) == 0)
        return false;
    const std::uint8_t depart = listes_coups[1][0].depart;
    coups_piece_joueur(depart, static_cast<std::uint8_t>(camp));
    prises = nb_prises;
    for (int k = 0; k < max_prises_coup; ++k)
        chemin[k] = cases_atterrissage[0][k];
    chemin[0] = depart;
    return true;
}

// A click in the middle of square s as the board is shown now, through the mouse handler.
inline void cliquer_case(TForm1* f, int s)
{
    const Cellule c = cellule_case(static_cast<std::uint8_t>(s), damier_inverse != 0);
    f->clic(f, mbLeft, 0, c.x + 30, c.y + 30);
}

// The position on damier shown and recorded as the game's start, camp to move.
inline void montrer_position(TForm1* f, int camp)
{
    std::memcpy(damier_affiche, damier, sizeof damier_affiche);
    trait = static_cast<std::uint8_t>(camp);
    coup_courant = 0;
    dernier_coup = 0;
    memoriser_position();
    f->placer_pions();
}

// A player's side of a game made of clicks through the mouse handler: one click a call, each on
// the square a player would click for the first legal move (its pick-up, then its landings or
// its destination).
struct JoueurScripte {
    // Clicks once if it is camp's turn and the last click has been taken; returns whether it did.
    bool jouer(TForm1* f, int camp)
    {
        if (tour_ordinateur != 0 || clic_en_attente != 0 || trait != camp)
            return false;
        int s;
        if (piece_choisie == 0) {
            if (!premier_coup(camp, chemin, prises))
                return false;   // the end of the game is on its way
            s = chemin[0];
        } else {
            s = prises == 0 ? chemin[1] : chemin[nb_etapes_clic + 1];
        }
        cliquer_case(f, s);
        ++clics;
        return true;
    }
    std::uint8_t chemin[max_prises_coup] = {};
    int prises = 0;
    int clics = 0;
};

// Runs `etape` from the game loop's pumps, again and again, until it returns false.
inline void repeter(std::function<bool()> etape)
{
    Application->Post([etape] {
        if (etape())
            repeter(etape);
    });
}

class Partie : public Fenetre {
protected:
    void SetUp() override
    {
        Fenetre::SetUp();
        ASSERT_TRUE(f->Introduction());
        f->Dcomposerlesprises1->setChecked(false);
        f->Rflexionsurtempsadverse1->setChecked(false);
        SetSoundRecorder([this](const std::string& son) { sons.push_back(son); });
        bibliotheques_actives = 0;
        mode_partie = 0;
        resultat_partie = 3;
        damier_inverse = 0;
        piece_choisie = 0;
        nb_etapes_clic = 0;
        std::memset(marques_cases, 0, sizeof marques_cases);
        depart_ordinateur = arrivee_ordinateur = 0;
    }

    void TearDown() override
    {
        SetSoundRecorder(nullptr);
        Fenetre::TearDown();
    }

    // Only these pieces on the board, camp to move, at the game's first half-move.
    void poser(std::initializer_list<std::pair<int, std::uint8_t>> pieces, int camp = 0)
    {
        std::memset(damier, 0, sizeof damier);
        damier[0] = hors_damier;
        for (auto [s, c] : pieces)
            damier[s] = c;
        tour_ordinateur = 0;
        montrer_position(f, camp);
    }

    // The click a player makes in the middle of square s as the board is shown now.
    static void coordonnees(int s, int& x, int& y)
    {
        const Cellule c = cellule_case(static_cast<std::uint8_t>(s), damier_inverse != 0);
        x = c.x + 30;
        y = c.y + 30;
    }
    void cliquer(int s)
    {
        int x, y;
        coordonnees(s, x, y);
        clic1(f, 500 - x, y);
    }
    // The colour of the frame line along the top of square s's cell.
    TColor cadre(int s)
    {
        const Cellule c = cellule_case(static_cast<std::uint8_t>(s), damier_inverse != 0);
        return pixel(c.x + 30, c.y);
    }
    std::vector<std::string> lignes_coups()
    {
        std::vector<std::string> r;
        for (int i = 0; i < f->ListBox1->Items().Count(); ++i)
            r.push_back(f->ListBox1->Items()[i]);
        return r;
    }
    static std::string nom(int s) { return noms_cases[s]; }

    std::vector<std::string> sons;
};

} // namespace essai
