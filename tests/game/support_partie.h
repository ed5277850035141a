// A started game on the main window and a way to record half-moves by hand, as the move entry
// and the computer's move record them, for the tests of the game record, its files and its
// navigation.
#pragma once

#include "support_unit1.h"

#include <initializer_list>
#include <string>

namespace essai {

struct DemiCoup {
    int depart, arrivee;
    std::initializer_list<int> pris = {};
};

// Twelve half-moves from the initial position; the third and the eighth capture.
inline const DemiCoup partie_type[] = {
    {21, 17}, {9, 13}, {22, 18, {13}}, {10, 14}, {23, 19}, {11, 15},
    {24, 20}, {12, 16, {20}}, {25, 21}, {5, 9}, {26, 22}, {6, 10},
};

class PartieEnCours : public Fenetre {
protected:
    void SetUp() override
    {
        Fenetre::SetUp();
        std::memset(historique_partie, 0, sizeof historique_partie);
        historique_partie[0].damier[0] = hors_damier;
        trait_dernier_coup = 0;
        ASSERT_TRUE(f->Introduction());
        // The names on screen into the name buffers and entry 0, as the names panel's OK does.
        f->Changerlesnoms1Click();
        f->OKjoueurClick();
        ScriptDialogues::Reset();
        ScriptDialogues::SetActive(true);
    }

    // Records one half-move on the board, with the clocks at these values.
    void jouer(const DemiCoup& c, std::int32_t blancs = 0, std::int32_t noirs = 0)
    {
        damier[c.arrivee] = damier[c.depart];
        damier[c.depart] = vide;
        for (int s : c.pris)
            damier[s] = vide;
        std::memcpy(damier_affiche, damier, sizeof damier_affiche);
        trait = trait == 0 ? 1 : 0;
        trait_dernier_coup = trait;
        ++coup_courant;
        dernier_coup = coup_courant;
        case_depart = static_cast<std::uint8_t>(c.depart);
        case_arrivee = static_cast<std::uint8_t>(c.arrivee);
        nb_prises = static_cast<std::uint8_t>(c.pris.size());
        temps_blancs = blancs;
        temps_noirs = noirs;
        memoriser_position();
        afficher_coup(f, case_arrivee);
    }

    // The first n half-moves of partie_type; half-move h leaves the clocks at 10 h and 20 h.
    void jouer_partie(int n)
    {
        for (int h = 1; h <= n; ++h)
            jouer(partie_type[h - 1], 10 * h, 20 * h);
    }

    static std::string dossier_parties() { return (dossier_programme() / "Sauve").string(); }

    // A file name unique to this test case in "Sauve".
    static std::string fichier_partie(const std::string& nom)
    {
        fs::create_directories(dossier_parties());
        const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
        return dossier_parties() + "/" + t->name() + "-" + nom + ".dam";
    }

    static std::string lire(const std::string& chemin)
    {
        std::string o;
        EXPECT_TRUE(ReadWholeFile(chemin, o)) << chemin;
        return o;
    }

    static std::vector<std::string> lignes_liste(TListBox* l)
    {
        std::vector<std::string> r;
        for (int i = 0; i < l->Count(); ++i)
            r.push_back(l->Items().Strings(i));
        return r;
    }
};

} // namespace essai
