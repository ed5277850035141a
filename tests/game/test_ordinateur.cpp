// The computer's move: played, framed and recorded; the beginner's slip; the draw offer; a
// capture shown landing by landing; no move at all; the record's last entry; F4.
#include "support_clic.h"

namespace essai {
namespace {

class Ordinateur : public Partie {
protected:
    void SetUp() override
    {
        Partie::SetUp();
        f->Niveau01Click();   // a fixed shallow depth: quick and the same every time
    }
    // The loop's part of the computer's turn.
    void jouer()
    {
        std::memcpy(damier, damier_affiche, sizeof damier);
        tour_ordinateur = 1;
        ordinateur_joue(f);
    }
};

TEST_F(Ordinateur, ItsMoveIsPlayedFramedAndRecorded)
{
    poser({{22, pion_blanc}, {9, pion_noir}, {10, pion_noir}}, 1);
    jouer();
    EXPECT_EQ(coup_courant, 1);
    EXPECT_EQ(trait, 0);
    EXPECT_EQ(tour_ordinateur, 0);
    EXPECT_EQ(couleur_ordinateur, 1);
    EXPECT_EQ(f->Couleurordi->Caption(), "Ordinateur noir");
    const std::uint8_t a = historique_partie[1].depart, b = historique_partie[1].arrivee;
    ASSERT_TRUE(a == 9 || a == 10) << int(a);
    EXPECT_EQ(damier_affiche[a], vide);
    EXPECT_EQ(damier_affiche[b], pion_noir);
    EXPECT_EQ(depart_ordinateur, a);
    EXPECT_EQ(arrivee_ordinateur, b);
    EXPECT_EQ(cadre(b), clAqua);
    EXPECT_EQ(cadre(a), clSilver);
    EXPECT_EQ(lignes_coups(), std::vector<std::string>{" 1." + nom(a) + "-" + nom(b) + " "});
    EXPECT_EQ(sons, std::vector<std::string>{"son.wav"});
    EXPECT_EQ(total_pieces_coup[1], 3);
    EXPECT_TRUE(f->Nouveau2->Enabled());   // unlocked after the search
    EXPECT_TRUE(f->Edition1->Enabled());

    // The next computer move first erases the last one's frames.
    trait = 1;
    jouer();
    EXPECT_NE(cadre(a), clSilver);
}

TEST_F(Ordinateur, AMultipleCaptureIsShownLandingByLandingAndCapturedPiecesGo)
{
    f->Dcomposerlesprises1->setChecked(true);
    // The white man on 18 must take 15 and 7, landing on 11 and then 2, where it is promoted.
    poser({{18, pion_blanc}, {7, pion_noir}, {15, pion_noir}, {1, pion_noir}}, 0);
    jouer();
    EXPECT_EQ(damier_affiche[2], dame_blanche);
    EXPECT_EQ(damier_affiche[18], vide);
    EXPECT_EQ(damier_affiche[15], vide);
    EXPECT_EQ(damier_affiche[7], vide);
    EXPECT_EQ(damier_affiche[11], vide);
    EXPECT_EQ(cadre(11), coul_case_vide);
    EXPECT_EQ(prises_coup.cases[1], 15);
    EXPECT_EQ(prises_coup.cases[2], 7);
    EXPECT_EQ(historique_partie[1].nb_prises, 2);
    EXPECT_EQ(lignes_coups(), std::vector<std::string>{" 1." + nom(18) + "x" + nom(2) + " "});
}

TEST_F(Ordinateur, WithoutAMoveNothingIsPlayedAndThePlayerWins)
{
    // Black's only man is on its last row.
    poser({{22, pion_blanc}, {30, pion_noir}}, 1);
    jouer();
    EXPECT_EQ(coup_courant, 0);
    EXPECT_EQ(damier_affiche[30], pion_noir);
    EXPECT_TRUE(f->fin_de_parties->Visible());
    EXPECT_EQ(f->qui_gagne->Caption(), "Bravo, vous avez gagné");
    EXPECT_EQ(resultat_partie, 2);
    // The result's sound, then the move sound all the same.
    EXPECT_EQ(sons, (std::vector<std::string>{"gagne.wav", "son.wav"}));
}

TEST_F(Ordinateur, TheBeginnerSlipsOnlyWhenAheadWithAChoice)
{
    f->Dbutant1Click();
    // Black is a piece ahead and has several moves: the second of its list is played.
    poser({{29, pion_blanc}, {9, pion_noir}, {10, pion_noir}}, 1);
    jouer();
    EXPECT_TRUE(f->Zut->Visible());
    EXPECT_EQ(coup_courant, 1);

    // A single legal move is played as it is.
    poser({{29, pion_blanc}, {12, pion_noir}, {30, pion_noir}}, 1);
    jouer();
    EXPECT_FALSE(f->Zut->Visible());
    EXPECT_EQ(damier_affiche[16], pion_noir);
}

TEST_F(Ordinateur, ADrawIsOfferedInAQuietEndgameOfKings)
{
    struct Cas {
        const char* quoi;
        int coup;
        bool prise_recente;
        bool cinquieme_piece;
        bool offre;
    };
    const Cas cas[] = {
        {"two kings against one, quiet", 30, false, false, true},
        {"only 20 half-moves played", 20, false, false, false},
        {"a capture in the last 20", 30, true, false, false},
        {"five pieces", 30, false, true, false},
    };
    for (const Cas& c : cas) {
        if (c.cinquieme_piece)
            poser({{1, dame_blanche}, {2, dame_blanche}, {32, dame_noire}, {29, pion_noir}, {25, pion_noir}}, 1);
        else
            poser({{1, dame_blanche}, {2, dame_blanche}, {32, dame_noire}}, 1);
        coup_courant = static_cast<std::uint8_t>(c.coup);
        dernier_coup = c.coup;
        for (int h = 0; h <= c.coup; ++h)
            historique_partie[h].nb_prises = 0;
        if (c.prise_recente)
            historique_partie[c.coup - 5].nb_prises = 1;
        jouer();
        EXPECT_EQ(f->Match_nul->Visible(), c.offre) << c.quoi << " score " << score_precedent;
    }
}

TEST_F(Ordinateur, AtTheRecordsLastEntryNothingIsPlayedAndTheGameEnds)
{
    poser({{22, pion_blanc}, {9, pion_noir}}, 1);
    coup_courant = static_cast<std::uint8_t>(dernier_coup_possible);
    dernier_coup = dernier_coup_possible;
    jouer();
    EXPECT_EQ(coup_courant, dernier_coup_possible);
    EXPECT_EQ(damier_affiche[9], pion_noir);
    EXPECT_EQ(tour_ordinateur, 0);
    EXPECT_TRUE(f->fin_de_parties->Visible());
    EXPECT_EQ(f->qui_gagne->Caption(), "Match nul !");

    // The move that fills the last entry ends the game drawn.
    f->fin_de_parties->setVisible(false);
    poser({{22, pion_blanc}, {9, pion_noir}}, 1);
    coup_courant = static_cast<std::uint8_t>(dernier_coup_possible - 1);
    dernier_coup = coup_courant;
    jouer();
    EXPECT_EQ(coup_courant, dernier_coup_possible);
    EXPECT_TRUE(f->fin_de_parties->Visible());
    EXPECT_EQ(resultat_partie, 1);
}

TEST_F(Ordinateur, F4OutsideTheLoopSwapsTheColourAndHandsTheMoveOver)
{
    poser({{22, pion_blanc}, {9, pion_noir}}, 0);
    mode_partie = 1;
    couleur_ordinateur = 1;
    // No loop runs here, so the call runs one: it is stopped from its first pump.
    Application->Post([] { quitter_boucle_de_jeu(); });
    f->inverser_joueurs();
    EXPECT_EQ(mode_partie, 0);
    EXPECT_EQ(couleur_ordinateur, 0);
    EXPECT_EQ(f->Couleurordi->Caption(), "Ordinateur blanc");
    EXPECT_EQ(tour_ordinateur, 1);
    EXPECT_FALSE(boucle_en_cours());
}

// The colour panel speaks the checked language; with none checked it falls back on French (the
// set-up panels keep their caption then).
TEST_F(Ordinateur, TheColourCaptionWithoutALanguageCheckedIsFrench)
{
    const struct {
        TMenuItem* article;
        const char* attendu;
    } cas[] = {{nullptr, "Ordinateur blanc"}, {f->Italiano1, "Calcolatore blanco"}};
    for (const auto& c : cas) {
        for (int l = 0; l < 6; ++l)
            article_langue(f, l)->setChecked(false);
        if (c.article)
            c.article->setChecked(true);
        poser({{22, pion_blanc}, {9, pion_noir}}, 0);
        couleur_ordinateur = 1;
        f->Couleurordi->setCaption("x");
        Application->Post([] { quitter_boucle_de_jeu(); });
        f->inverser_joueurs();
        EXPECT_EQ(f->Couleurordi->Caption(), c.attendu);
    }
}

// At the search's first pump, shows another position as record navigation does.
class HoteNavigation : public HoteMoteur {
public:
    void pomper_messages() override
    {
        if (fait)
            return;
        fait = true;
        std::memset(damier_affiche, 0, sizeof damier_affiche);
        damier_affiche[0] = hors_damier;
        damier_affiche[22] = pion_blanc;
        damier_affiche[5] = pion_noir;
        std::memcpy(damier, damier_affiche, sizeof damier);
        tour_ordinateur = 0;
        arret = 1;
        navigation_demandee = 1;
    }
    bool fait = false;
};

TEST_F(Ordinateur, ASearchStoppedByNavigationPlaysNothingOnTheNewPosition)
{
    f->Niveau05Click();
    poser({{22, pion_blanc}, {23, pion_blanc}, {9, pion_noir}, {10, pion_noir}, {11, pion_noir}}, 1);
    HoteNavigation navigation;
    installer_hote(&navigation);
    jouer();
    installer_hote(nullptr);
    ASSERT_TRUE(navigation.fait);
    EXPECT_EQ(coup_courant, 0);
    EXPECT_EQ(damier_affiche[5], pion_noir);
    EXPECT_EQ(damier_affiche[9], vide);
    EXPECT_EQ(std::memcmp(damier, damier_affiche, sizeof damier), 0);
    EXPECT_EQ(navigation_demandee, 0);
    EXPECT_TRUE(lignes_coups().empty());
}

// Records the cursors at the search's pumps; throws from the first when asked to.
class HoteCurseurs : public HoteMoteur {
public:
    explicit HoteCurseurs(bool lancer) : lancer_(lancer) {}
    void pomper_messages() override
    {
        fenetre.push_back(Form1->Cursor());
        image.push_back(Form1->Image5->Cursor());
        if (lancer_)
            throw std::runtime_error("pompe");
    }
    std::vector<TCursor> fenetre, image;

private:
    bool lancer_;
};

TEST_F(Ordinateur, TheHourglassShowsDuringTheSearchAndTheArrowAfter)
{
    for (const bool lancer : {false, true}) {
        SCOPED_TRACE(lancer ? "search left by an exception" : "search to its end");
        poser({{22, pion_blanc}, {23, pion_blanc}, {9, pion_noir}, {10, pion_noir}, {11, pion_noir}}, 1);
        HoteCurseurs curseurs(lancer);
        installer_hote(&curseurs);
        if (lancer)
            EXPECT_THROW(jouer(), std::runtime_error);
        else
            jouer();
        installer_hote(nullptr);
        ASSERT_FALSE(curseurs.fenetre.empty());
        EXPECT_EQ(curseurs.fenetre.front(), crHourGlass);
        EXPECT_EQ(curseurs.image.front(), crHourGlass);
        EXPECT_EQ(f->Cursor(), crArrow);
        EXPECT_EQ(f->Image5->Cursor(), crArrow);
        EXPECT_TRUE(f->Nouveau2->Enabled());
        EXPECT_TRUE(f->Quitter1->Enabled());
    }
}

TEST_F(Ordinateur, PauseStopsTheSearch)
{
    arret = 0;
    f->Joue->OnClick();
    EXPECT_EQ(arret, 1);
    arret = 0;
    f->Pause1->OnClick();
    EXPECT_EQ(arret, 1);
}

} // namespace
} // namespace essai
