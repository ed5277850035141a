// The end of a game: texts, sounds and results by reason, the scoring of a rated match with its
// ratings file, and the rating rules at their edges.
#include <fstream>
#include <limits>
#include <sstream>

#include "support_clic.h"

namespace essai {
namespace {

struct CasPoints {
    std::int32_t w, b;
    int resultat;
    std::int32_t nouveau_w, nouveau_b;
};

TEST(Points, WorkedRatings)
{
    const CasPoints cas[] = {
        {1600, 1800, 0, 1590, 1810}, {1600, 1800, 2, 1618, 1782}, {1600, 1800, 1, 1620, 1780},
        {1800, 1600, 0, 1781, 1619}, {1800, 1600, 2, 1811, 1589}, {1500, 1500, 0, 1495, 1505},
        {1500, 1500, 2, 1505, 1495}, {1500, 1500, 1, 1500, 1500},
    };
    for (const CasPoints& c : cas) {
        const NouveauxPoints n = nouveaux_points(c.w, c.b, c.resultat);
        EXPECT_EQ(n.blancs, c.nouveau_w) << c.w << " " << c.b << " " << c.resultat;
        EXPECT_EQ(n.noirs, c.nouveau_b) << c.w << " " << c.b << " " << c.resultat;
    }
}

TEST(Points, RatingsOfZeroOrBelowAndHugeRatingsStayDefined)
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const std::int32_t valeurs[] = {0, -1, -1800, 1, 1600, 2000000000, max, min};
    for (std::int32_t w : valeurs)
        for (std::int32_t b : valeurs)
            for (int r : {0, 1, 2}) {
                const NouveauxPoints n = nouveaux_points(w, b, r);
                // Whatever the ratings, the winner never loses points and the loser never gains.
                if (r == 0) {
                    EXPECT_LE(n.blancs, w) << w << " " << b;
                    EXPECT_GE(n.noirs, b) << w << " " << b;
                } else if (r == 2) {
                    EXPECT_GE(n.blancs, w) << w << " " << b;
                    EXPECT_LE(n.noirs, b) << w << " " << b;
                }
            }
    // A winner rated 0 counts as 1: the change stays finite and goes the right way.
    const NouveauxPoints z = nouveaux_points(1600, 0, 0);
    EXPECT_GT(z.noirs, 0);
    EXPECT_LT(z.blancs, 1600);
    // At the top of the range the new rating saturates instead of wrapping round.
    EXPECT_EQ(nouveaux_points(max, 1, 2).blancs, max);
    EXPECT_EQ(nouveaux_points(1, max, 0).noirs, max);
}

class Fin : public Partie {
protected:
    void SetUp() override
    {
        Partie::SetUp();
        // Both sides can move: the reason alone decides.
        poser({{22, pion_blanc}, {5, pion_noir}});
        f->Nom_blanc->setCaption("Alice");
        f->Nom_noir->setCaption("Tavelin");
        couleur_ordinateur = 1;
    }
};

TEST_F(Fin, TextsSoundsAndResultsByReason)
{
    struct Cas {
        std::uint8_t raison;
        int couleur_ordinateur;
        const char* texte;
        const char* son;
        int resultat;
    };
    const Cas cas[] = {
        {1, 1, "Match nul !", nullptr, 1},
        {4, 1, "Temps dépassé, gain TAVELIN", "Perdu.wav", 0},
        {4, 0, "Temps dépassé, gain TAVELIN", "Perdu.wav", 2},
        {5, 1, "Temps dépassé, vous gagnez", "gagne.wav", 2},
        {5, 0, "Temps dépassé, vous gagnez", "gagne.wav", 0},
        {6, 1, "Vous abandonnez, gain TAVELIN", "Perdu.wav", 0},
        {6, 0, "Vous abandonnez, gain TAVELIN", "Perdu.wav", 2},
    };
    for (const Cas& c : cas) {
        sons.clear();
        couleur_ordinateur = static_cast<std::uint8_t>(c.couleur_ordinateur);
        f->fin_de_parties->setVisible(false);
        fin_de_partie(f, c.raison);
        EXPECT_EQ(f->qui_gagne->Caption(), c.texte) << int(c.raison);
        EXPECT_EQ(resultat_partie, c.resultat) << int(c.raison);
        EXPECT_TRUE(f->fin_de_parties->Visible());
        EXPECT_EQ(f->Resultat_noir->Caption(), "");
        EXPECT_EQ(sons, c.son ? std::vector<std::string>{c.son} : std::vector<std::string>{}) << int(c.raison);
    }
    // Without "Autres" there is no sound.
    f->Commentaires1->setChecked(false);
    sons.clear();
    fin_de_partie(f, 6);
    EXPECT_TRUE(sons.empty());
}

TEST_F(Fin, ABlockedSideLosesAndTheTextSaysWhoWon)
{
    struct Cas {
        bool deux_joueurs;
        int couleur_ordinateur;
        bool match;
        const char* texte;
        const char* son;
    };
    // White blocked: black wins (result 0).
    const Cas cas[] = {
        {true, 1, false, "Gain des noirs", nullptr},
        {false, 1, false, "Désolé, TAVELIN a gagné", "Perdu.wav"},
        {false, 0, false, "Bravo, vous avez gagné", "gagne.wav"},
        {false, 1, true, "Tavelin gagne", nullptr},
    };
    for (const Cas& c : cas) {
        poser({{1, pion_blanc}, {9, pion_noir}}, 0);
        sons.clear();
        f->Humaincontrehumain1->setChecked(c.deux_joueurs);
        couleur_ordinateur = static_cast<std::uint8_t>(c.couleur_ordinateur);
        mode_partie = c.match ? 1 : 0;
        joueur_blancs = joueur_noirs = -1;
        fin_de_partie(f, 0);
        EXPECT_EQ(f->qui_gagne->Caption(), c.texte);
        EXPECT_EQ(resultat_partie, 0);
        EXPECT_EQ(sons, c.son ? std::vector<std::string>{c.son} : std::vector<std::string>{}) << c.texte;
    }
}

// A blocked side's sound comes first, then the reason's own; the text is the reason's.
TEST_F(Fin, ABlockedSidesSoundIsFollowedByTheReasonsSound)
{
    struct Cas {
        int couleur_ordinateur;
        std::uint8_t raison;
        std::vector<std::string> sons;
        const char* texte;
    };
    // White blocked: black wins.
    const Cas cas[] = {
        {1, 5, {"Perdu.wav", "gagne.wav"}, "Temps dépassé, vous gagnez"},
        {1, 6, {"Perdu.wav", "Perdu.wav"}, "Vous abandonnez, gain TAVELIN"},
        {0, 4, {"gagne.wav", "Perdu.wav"}, "Temps dépassé, gain TAVELIN"},
        {0, 1, {"gagne.wav"}, "Match nul !"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.raison));
        poser({{1, pion_blanc}, {9, pion_noir}}, 0);
        sons.clear();
        couleur_ordinateur = static_cast<std::uint8_t>(c.couleur_ordinateur);
        fin_de_partie(f, c.raison);
        EXPECT_EQ(sons, c.sons);
        EXPECT_EQ(f->qui_gagne->Caption(), c.texte);
    }
}

TEST_F(Fin, AResignedMatchIsScoredOnceAndItsRatingsAreSaved)
{
    f->ListBox14->Items().Clear();
    for (const char* l : {"1500", "1800", "1600"})
        f->ListBox14->Items().Add(l);
    fs::remove(dossier_programme() / "points.dat");
    mode_partie = 1;
    couleur_ordinateur = 1;   // the computer plays black and wins by the resignation
    points_blancs = 1600;
    points_noirs = 1800;
    joueur_blancs = 2;
    joueur_noirs = 1;
    f->Ordinateurcontreordinateur1->setChecked(true);
    f->Fichier1->setEnabled(false);

    fin_de_partie(f, 6);
    EXPECT_EQ(f->qui_gagne->Caption(), "Vous abandonnez, gain TAVELIN");
    EXPECT_EQ(resultat_partie, 0);
    EXPECT_EQ(f->Resultat_noir->Caption(), "Tavelin passe de 1800 à 1810");
    EXPECT_EQ(f->Resultat_blanc->Caption(), "Alice passe de 1600 à 1590");
    EXPECT_EQ(f->ListBox14->Items()[1], "1810");
    EXPECT_EQ(f->ListBox14->Items()[2], "1590");
    std::ifstream fichier(dossier_programme() / "points.dat", std::ios::binary);
    std::stringstream lu;
    lu << fichier.rdbuf();
    EXPECT_EQ(lu.str(), "1500\r\n1810\r\n1590\r\n");
    EXPECT_TRUE(f->Fichier1->Enabled());
    EXPECT_FALSE(f->Ordinateurcontreordinateur1->Checked());
    EXPECT_EQ(mode_partie, 5);

    // Once the match is over, a later ending changes nothing.
    fin_de_partie(f, 5);
    EXPECT_EQ(f->qui_gagne->Caption(), "Vous abandonnez, gain TAVELIN");
    EXPECT_EQ(f->ListBox14->Items()[1], "1810");
}

TEST_F(Fin, PlayersAbsentFromTheListAreShownButNotWritten)
{
    fs::remove(dossier_programme() / "points.dat");
    mode_partie = 1;
    couleur_ordinateur = 1;
    points_blancs = 1500;
    points_noirs = 1500;
    joueur_blancs = joueur_noirs = -1;
    fin_de_partie(f, 5);   // the computer ran out of time: white wins
    EXPECT_EQ(mode_partie, 5);
    EXPECT_EQ(resultat_partie, 2);
    EXPECT_EQ(f->Resultat_blanc->Caption(), "Alice passe de 1500 à 1505");
    EXPECT_EQ(f->Resultat_noir->Caption(), "Tavelin passe de 1500 à 1495");
    EXPECT_FALSE(fs::exists(dossier_programme() / "points.dat"));
}

TEST_F(Fin, AnEndingDuringASearchJudgesTheShownBoardAndLeavesTheSearchAlone)
{
    // The shown board: white is blocked. The engine's working board and root list stand for a
    // search in progress on another position.
    poser({{1, pion_blanc}, {9, pion_noir}}, 0);
    std::memset(damier, 0, sizeof damier);
    damier[0] = hors_damier;
    damier[22] = pion_blanc;
    damier[5] = pion_noir;
    std::uint8_t plateau[33];
    std::memcpy(plateau, damier, sizeof plateau);
    compter_coups(0);
    Coup racine[max_coups_liste];
    std::memcpy(racine, listes_coups[1], sizeof racine);
    const std::uint8_t n = nb_coups[1];
    prof_courante = 7;

    fin_de_partie(f, 1);
    EXPECT_EQ(resultat_partie, 1);   // the reason decides the result
    fin_de_partie(f, 0);
    EXPECT_EQ(resultat_partie, 0);   // white is blocked on the shown board
    EXPECT_EQ(std::memcmp(plateau, damier, sizeof plateau), 0);
    EXPECT_EQ(std::memcmp(racine, listes_coups[1], sizeof racine), 0);
    EXPECT_EQ(nb_coups[1], n);
    EXPECT_EQ(prof_courante, 7);
}

TEST_F(Fin, TheOkButtonClosesThePanel)
{
    fin_de_partie(f, 1);
    ASSERT_TRUE(f->fin_de_parties->Visible());
    f->BitBtn13Click();
    EXPECT_FALSE(f->fin_de_parties->Visible());
}

} // namespace
} // namespace essai
