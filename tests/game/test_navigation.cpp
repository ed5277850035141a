// Record navigation: one step back or forward, to the start, to the end and into a line of the
// move list, with the side to move, the clocks, the list selection and the flags each leaves.
#include "support_partie.h"

namespace essai {
namespace {

class Navigation : public PartieEnCours {
protected:
    void SetUp() override
    {
        PartieEnCours::SetUp();
        jouer_partie(10);
    }

    void effacer_drapeaux()
    {
        arret = navigation_demandee = 0;
        reflexion_adverse_bloquee = 0;
        tour_ordinateur = 1;
        mode_partie = 1;
    }

    std::string horloges() const
    {
        return f->minblanc->Caption() + ":" + f->secblanc->Caption() + " " + f->minnoir->Caption() +
               ":" + f->secnoir->Caption() + " | " + f->minblanc3d->Caption() + ":" +
               f->secblanc3d->Caption() + " " + f->minnoir3d->Caption() + ":" + f->secnoir3d->Caption();
    }

    bool montre_entree(int h) const
    {
        return std::memcmp(damier_affiche + 1, historique_partie[h].damier + 1, 32) == 0 &&
               std::memcmp(damier + 1, historique_partie[h].damier + 1, 32) == 0;
    }
};

TEST_F(Navigation, StepsBackSelectTheLastWholeMoveAndSwitchTheSide)
{
    // Half-moves 0 and 1 select nothing, 2 and 3 line 0, 4 and 5 line 1 ...
    for (int h = 9; h >= 0; --h) {
        SCOPED_TRACE(h);
        const std::uint8_t camp = trait;
        effacer_drapeaux();
        f->reprise();
        EXPECT_EQ(coup_courant, h);
        EXPECT_EQ(f->ListBox1->ItemIndex(), h / 2 - 1);
        EXPECT_EQ(trait, camp ^ 1);
        EXPECT_TRUE(montre_entree(h));
        EXPECT_EQ(arret, 1);
        EXPECT_EQ(navigation_demandee, 1);
        EXPECT_EQ(reflexion_adverse_bloquee, 1);
        EXPECT_EQ(tour_ordinateur, 0);
        EXPECT_EQ(mode_partie, 1);   // going back leaves a match running
        EXPECT_EQ(temps_courant_blancs, 10 * h);
        EXPECT_EQ(temps_courant_noirs, 20 * h);
    }
    // At half-move 0 nothing moves, but the pieces are counted and the flags set.
    effacer_drapeaux();
    f->Nbpionsblancs->setCaption("?");
    f->reprise();
    EXPECT_EQ(coup_courant, 0);
    EXPECT_EQ(trait, 0);
    EXPECT_EQ(f->ListBox1->ItemIndex(), -1);
    EXPECT_EQ(arret, 0);
    EXPECT_EQ(f->Nbpionsblancs->Caption(), " 12");
    EXPECT_EQ(reflexion_adverse_bloquee, 1);
    EXPECT_EQ(tour_ordinateur, 0);
}

TEST_F(Navigation, StepsForwardStopAtTheLastHalfMove)
{
    f->revenir_debut();
    for (int h = 1; h <= 10; ++h) {
        SCOPED_TRACE(h);
        effacer_drapeaux();
        f->avancer();
        EXPECT_EQ(coup_courant, h);
        EXPECT_EQ(f->ListBox1->ItemIndex(), h / 2 - 1);
        EXPECT_EQ(trait, h % 2);
        EXPECT_TRUE(montre_entree(h));
        EXPECT_EQ(mode_partie, 0);
        EXPECT_EQ(tour_ordinateur, 1);
    }
    effacer_drapeaux();
    f->avancer();
    EXPECT_EQ(coup_courant, 10);
    EXPECT_EQ(trait, 0);
    EXPECT_EQ(arret, 0);
    EXPECT_EQ(mode_partie, 1);
    EXPECT_EQ(reflexion_adverse_bloquee, 1);
}

// Seconds have two digits wherever a clock is written, as the running clock shows them.
TEST_F(Navigation, ClocksOfTheEntryAreShownAsTheTimerShowsThem)
{
    historique_partie[9].temps_blancs = 125;
    historique_partie[9].temps_noirs = 59;
    f->reprise();
    EXPECT_EQ(min_blancs, 2);
    EXPECT_EQ(sec_blancs, 5);
    EXPECT_EQ(min_noirs, 0);
    EXPECT_EQ(sec_noirs, 59);
    EXPECT_EQ(horloges(), "2:05 0:59 | 2:05 0:59");
}

// Each entry brings back the colour the computer played there.
TEST_F(Navigation, AnEntryRestoresTheComputersColour)
{
    for (int h = 0; h <= 10; ++h)
        historique_partie[h].couleur_ordinateur = static_cast<std::uint8_t>(h % 2);
    couleur_ordinateur = 1;
    f->reprise();
    EXPECT_EQ(couleur_ordinateur, 1);
    f->reprise();
    EXPECT_EQ(couleur_ordinateur, 0);
    f->avancer();
    EXPECT_EQ(couleur_ordinateur, 1);
    f->revenir_debut();
    EXPECT_EQ(couleur_ordinateur, 0);
    f->Aller_fin();
    EXPECT_EQ(couleur_ordinateur, 0);
    f->ListBox1->setItemIndex(1);
    f->revenir_n();   // half-move 2 of the even side
    EXPECT_EQ(coup_courant, 2);
    EXPECT_EQ(couleur_ordinateur, 0);
    historique_partie[2].couleur_ordinateur = 1;
    f->revenir_n();
    EXPECT_EQ(couleur_ordinateur, 1);
}

TEST_F(Navigation, StartIsWhiteToMoveAndEndTakesTheSideAfterTheLastMove)
{
    trait_dernier_coup = 0;
    f->reprise();
    f->reprise();
    f->reprise();
    trait = 1;   // as if the game had been set up with black to move
    effacer_drapeaux();
    f->revenir_debut();
    EXPECT_EQ(coup_courant, 0);
    EXPECT_EQ(trait, 0);
    EXPECT_TRUE(montre_entree(0));
    EXPECT_EQ(min_blancs + sec_blancs + min_noirs + sec_noirs, 0);
    EXPECT_EQ(horloges(), "0:00 0:00 | 0:00 0:00");
    EXPECT_EQ(f->ListBox1->ItemIndex(), 2);   // left as it was
    EXPECT_EQ(mode_partie, 0);
    EXPECT_EQ(arret, 1);
    EXPECT_EQ(navigation_demandee, 1);

    effacer_drapeaux();
    f->Aller_fin();
    EXPECT_EQ(coup_courant, 10);
    EXPECT_EQ(trait, 0);
    EXPECT_TRUE(montre_entree(10));
    EXPECT_EQ(horloges(), "1:40 3:20 | 1:40 3:20");
    EXPECT_EQ(temps_courant_blancs, 100);
    EXPECT_EQ(temps_courant_noirs, 200);
    EXPECT_EQ(mode_partie, 0);
    EXPECT_EQ(reflexion_adverse_bloquee, 1);
    EXPECT_EQ(arret, 1);
}

TEST_F(Navigation, PlayingAfterGoingBackCutsTheRecord)
{
    f->reprise();
    f->reprise();
    f->reprise();
    jouer({27, 23});
    EXPECT_EQ(coup_courant, 8);
    EXPECT_EQ(dernier_coup, 8);
    EXPECT_EQ(historique_partie[9].depart, 25);   // the abandoned line stays in the record
    f->avancer();
    EXPECT_EQ(coup_courant, 8);
    f->Aller_fin();
    EXPECT_EQ(coup_courant, 8);
    EXPECT_EQ(trait, 0);
}

// A double-click keeps the side to move: the board shows the position where that side plays its
// half of the clicked move.
TEST_F(Navigation, DoubleClickKeepsTheParity)
{
    struct Cas { int courant, ligne, attendu; };
    for (const Cas& c : {Cas{10, 2, 4}, Cas{9, 2, 5}, Cas{10, 0, 0}, Cas{9, 4, 9}, Cas{0, 4, 8},
                         Cas{1, 0, 1}}) {
        SCOPED_TRACE(c.courant * 100 + c.ligne);
        coup_courant = static_cast<std::uint8_t>(c.courant);
        trait = static_cast<std::uint8_t>(c.courant % 2);
        effacer_drapeaux();
        debut_tour_blancs = debut_tour_noirs = 77;
        f->ListBox1->setItemIndex(c.ligne);
        f->ListBox1->OnDblClick();
        EXPECT_EQ(coup_courant, c.attendu);
        EXPECT_TRUE(montre_entree(c.attendu));
        EXPECT_EQ(trait, c.courant % 2);
        EXPECT_EQ(mode_partie, 1);
        EXPECT_EQ(tour_ordinateur, 1);
        EXPECT_EQ(reflexion_adverse_bloquee, 0);
        EXPECT_EQ(debut_tour_blancs, 77);
        // damier now holds another entry: a running search must give up.
        EXPECT_EQ(arret, 1);
        EXPECT_EQ(navigation_demandee, 1);
        EXPECT_EQ(f->minblanc->Caption(), std::to_string(10 * c.attendu / 60));
    }
}

TEST_F(Navigation, DoubleClickWithoutALineDoesNothing)
{
    f->reprise();
    const std::string plateau(reinterpret_cast<const char*>(damier_affiche), 33);
    effacer_drapeaux();
    f->ListBox1->setItemIndex(-1);
    f->revenir_n();
    EXPECT_EQ(coup_courant, 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(damier_affiche), 33), plateau);
    EXPECT_EQ(arret, 0);

    f->ListBox1->Clear();
    f->revenir_n();
    EXPECT_EQ(coup_courant, 9);

    // A line past the recorded game (the list longer than the record) leads nowhere either.
    f->ListBox1->Items().Add("99.01-02 03-04");
    f->ListBox1->Items().Add("99.01-02 03-04");
    f->ListBox1->Items().Add("99.01-02 03-04");
    f->ListBox1->Items().Add("99.01-02 03-04");
    f->ListBox1->Items().Add("99.01-02 03-04");
    f->ListBox1->Items().Add("99.01-02 03-04");
    f->ListBox1->setItemIndex(5);
    f->revenir_n();
    EXPECT_EQ(coup_courant, 9);
}

// The record holds half-moves 0 to 254: nothing is stored or read past it, and navigation stays
// inside it.
TEST_F(Navigation, TheRecordEndsAtItsLastEntry)
{
    for (int h = 11; h <= 254; ++h)
        jouer({h % 2 ? 28 : 1, h % 2 ? 24 : 5}, h, h);
    ASSERT_EQ(coup_courant, 254);
    EXPECT_EQ(f->ListBox1->Count(), 127);
    const FichePosition derniere = historique_partie[254];
    coup_courant = 255;   // one past the end, as a move recorder that did not stop would leave it
    temps_blancs = -1;
    memoriser_position();
    restaurer_position();
    EXPECT_EQ(temps_blancs, -1);
    EXPECT_EQ(std::memcmp(&derniere, &historique_partie[254], sizeof derniere), 0);
    coup_courant = 254;
    f->avancer();
    EXPECT_EQ(coup_courant, 254);
    f->ListBox1->setItemIndex(126);
    f->revenir_n();   // the last line, white to move: before its first half-move
    EXPECT_EQ(coup_courant, 252);
    f->reprise();
    f->ListBox1->setItemIndex(126);
    f->revenir_n();   // black to move: between its two halves
    EXPECT_EQ(coup_courant, 253);
    f->Aller_fin();
    EXPECT_EQ(coup_courant, 254);

    // A full game saves and loads; entries 253 and 254 give some fields to the settings.
    const std::string chemin = fichier_partie("pleine");
    ScriptDialogues::PushFile(chemin);
    f->save();
    ScriptDialogues::PushFile(chemin);
    f->ouvre();
    EXPECT_TRUE(boites().empty());
    EXPECT_EQ(dernier_coup, 254);
    EXPECT_EQ(coup_courant, 254);
    EXPECT_EQ(f->ListBox1->Count(), 127);
}

// Menu items and speed buttons reach the same operations.
TEST_F(Navigation, MenuItemsAndButtonsAreBound)
{
    struct Cas {
        TMenuItem* TForm1::*article;
        TSpeedButton* TForm1::*bouton;
        const char* raccourci;
        int depart, attendu;
    };
    for (const Cas& c : {Cas{&TForm1::Reprendrecoups1, &TForm1::SpeedButton1, "F1", 10, 9},
                         Cas{&TForm1::Reveniraudbut1, &TForm1::SpeedButton4, "Ctrl+F1", 10, 0},
                         Cas{&TForm1::Avancercoups1, &TForm1::SpeedButton2, "F2", 0, 1},
                         Cas{&TForm1::Allerlafin1, &TForm1::SpeedButton5, "Ctrl+F2", 3, 10}}) {
        SCOPED_TRACE(c.raccourci);
        EXPECT_EQ(ShortCutToText((f->*c.article)->ShortCut()), c.raccourci);
        coup_courant = static_cast<std::uint8_t>(c.depart);
        (f->*c.article)->OnClick();
        EXPECT_EQ(coup_courant, c.attendu);
        coup_courant = static_cast<std::uint8_t>(c.depart);
        (f->*c.bouton)->OnClick();
        EXPECT_EQ(coup_courant, c.attendu);
    }
}

} // namespace
} // namespace essai
