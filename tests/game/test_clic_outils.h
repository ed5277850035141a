// A started main window on the flat board, positions written square by square, and board clicks
// made as a player makes them (at the middle of the square's cell).
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/coups.h"
#include "platform/system/sound.h"
#include "test_unit1_fixture.h"

namespace essai {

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
        std::memcpy(damier_affiche, damier, sizeof damier_affiche);
        trait = static_cast<std::uint8_t>(camp);
        coup_courant = 0;
        dernier_coup = 0;
        tour_ordinateur = 0;
        memoriser_position();
        f->placer_pions();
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
