// dama think and dama match, run as a developer runs them.
#include "support_dama.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the dama tool through dama() and judges think and match by exit status and by text found in
// what they print. A printed move is checked against the tool's own list of legal moves, so the
// test need not fix which move the search picks. Refused arguments must end with status 2, and a
// refused game must print no analysis at all. The match case parses the game lines back into
// records, adds up the points itself and compares them with the printed total.
TEST(DamaThink, PrintsEachDepthThenALegalMove)
{
    const Sortie s = dama("think --depth 4");
    ASSERT_EQ(s.statut, 0) << s.texte;
    for (const char* ligne : {"Profondeur :     1", "Profondeur :     2", "Profondeur :     3", "Noeuds : ", "Score : "})
        EXPECT_NE(s.texte.find(ligne), std::string::npos) << ligne << "\n" << s.texte;
    const auto i = s.texte.find("bestmove ");
    ASSERT_NE(i, std::string::npos) << s.texte;
    std::istringstream fin(s.texte.substr(i));
    std::string mot, coup;
    fin >> mot >> coup;
    // The starting position is written out in full because think was run without one. The move is
    // looked up with its newline attached, so a listed move that merely begins with the same text
    // does not count.
    const Sortie legaux = dama("moves 'W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12'");
    EXPECT_NE(legaux.texte.find(coup + "\n"), std::string::npos) << coup;
}

TEST(DamaThink, AnswersAForcedCaptureAndANoMovePosition)
{
    // White's man on 22 must take 18 (landing on 15).
    const Sortie s = dama("think --depth 3 'W:W22,30:B18,1'");
    EXPECT_NE(s.texte.find("bestmove 22x15"), std::string::npos) << s.texte;
    EXPECT_NE(dama("think --depth 3 'W:W5:B1'").texte.find("bestmove none"), std::string::npos);
}

TEST(DamaThink, RefusesBadArguments)
{
    EXPECT_EQ(dama("think --depth 3 --seconds 2").statut, 2);
    // The board has 32 squares, so 99 names none of them.
    EXPECT_EQ(dama("think 'W:W99'").statut, 2);
    // A game to analyse must be legal half-moves from its position.
    for (const char* partie : {"", "21-17 21-17", "21-17 9-13 22-18 13x23", "21/17"}) {
        const Sortie s = dama(std::string("think --depth 2 --analyse '") + partie + "'");
        EXPECT_EQ(s.statut, 2) << partie;
        // A game is refused whole: even when its first half-moves are legal, as in "21-17 21-17",
        // no position line may come out before the bad one is noticed.
        EXPECT_EQ(s.texte.find("position "), std::string::npos) << s.texte;
    }
}

TEST(DamaThink, AnalysesAGameWonByTakingTheLastPiece)
{
    // White's 22x15 takes black's last man; the capture was forced, so it is also the best move,
    // both at the win's score.
    const Sortie s = dama("think --depth 3 --analyse '30-26 15-18 22x15' 'W:W22,30:B15'");
    ASSERT_EQ(s.statut, 0) << s.texte;
    std::istringstream lignes(s.texte);
    std::vector<std::string> l;
    for (std::string x; std::getline(lignes, x);)
        l.push_back(x);
    // One line per half-move played, so three moves give positions 0 to 2.
    ASSERT_EQ(l.size(), 3u) << s.texte;
    EXPECT_EQ(l[0].rfind("position 0 white played 30-26 score ", 0), 0u) << l[0];
    EXPECT_EQ(l[1].rfind("position 1 black played 15-18 score ", 0), 0u) << l[1];
    EXPECT_EQ(l[2], "position 2 white played 22-15 score 31999 best 22-15 score 31999");
}

TEST(DamaMatch, PlaysEachOpeningWithBothColoursToTheProgramsEnd)
{
    const std::string defaut = std::string(TAVELIN_PROGRAM_DIR) + "/Parametres/defaut.par";
    // Games are numbered from 1 and come in pairs sharing an opening, so skipping 2 passes over
    // the first opening and leaves games 3 and 4.
    const Sortie s = dama("match --games 2 --skip 2 --depth 2 --opening-plies 3 --params-a '" + defaut +
                          "' --params-b '" + defaut + "'");
    ASSERT_EQ(s.statut, 0) << s.texte;
    // The announced total covers the whole set of openings, 302 x 2 = 604, not just the two games
    // asked for.
    EXPECT_NE(s.texte.find("302 openings of 3 half-moves, 604 games with both colours\n"), std::string::npos) << s.texte;

    // "game G opening O a=COLOUR result R after H half-moves, ..."
    struct Partie {
        int numero = 0, demi_coups = 0;
        std::string ouverture, couleur, resultat;
    };
    std::vector<Partie> parties;
    std::istringstream lignes(s.texte);
    for (std::string ligne; std::getline(lignes, ligne);) {
        if (ligne.rfind("game ", 0) != 0)
            continue;
        std::istringstream mots(ligne);
        Partie p;
        std::string mot, a, r1, apres;
        // The throwaway word takes "game", "opening" and "result" in turn. A draw is a single
        // word, while a win is two, so r1 holds only "a" or "b" and "wins" is still to be read.
        mots >> mot >> p.numero >> mot >> p.ouverture >> a >> mot >> r1;
        p.resultat = r1;
        if (r1 != "draw") {
            mots >> mot;
            p.resultat += " " + mot;
        }
        mots >> apres >> p.demi_coups;
        p.couleur = a.substr(2);
        EXPECT_EQ(apres, "after") << ligne;
        parties.push_back(p);
    }
    ASSERT_EQ(parties.size(), 2u) << s.texte;
    EXPECT_EQ(parties[0].numero, 3);
    EXPECT_EQ(parties[1].numero, 4);
    EXPECT_EQ(parties[0].ouverture, parties[1].ouverture);  // one opening, both colours
    // Three half-moves are joined by two commas.
    EXPECT_EQ(std::count(parties[0].ouverture.begin(), parties[0].ouverture.end(), ','), 2);
    EXPECT_EQ(parties[0].couleur, "white");
    EXPECT_EQ(parties[1].couleur, "black");
    double points_a = 0;
    for (const Partie& p : parties) {
        EXPECT_GE(p.demi_coups, 3);
        EXPECT_LE(p.demi_coups, 254);
        if (p.resultat == "draw") {
            EXPECT_GT(p.demi_coups, 250) << "a draw comes only at the end of the record or of quiet play";
        } else {
            EXPECT_TRUE(p.resultat == "a wins" || p.resultat == "b wins") << p.resultat;
        }
        // Each game shares out one point, so b's total is 2 minus a's: a win and a draw for a must
        // print "total a 1.5 b 0.5 of 2".
        points_a += p.resultat == "a wins" ? 1 : p.resultat == "draw" ? 0.5 : 0;
    }
    char total[64];
    std::snprintf(total, sizeof total, "total a %.1f b %.1f of 2\n", points_a, 2 - points_a);
    EXPECT_NE(s.texte.find(total), std::string::npos) << s.texte;

    for (const char* faute : {"--games 2 --params-a x --params-b y", "--games 2 --depth 2 --opening-plies 5 --params-a x --params-b y"})
        EXPECT_EQ(dama(std::string("match ") + faute).statut, 2) << faute;
}

} // namespace
