// The game analysis: the report of a short scripted game, a stop midway, the export of the
// report and "Bestmove.txt".
#include "support_clic.h"
#include "support_partie.h"
#include "support_programme.h"

#include "engine/damier.h"
#include "engine/hote.h"
#include "engine/reflechir.h"
#include "game/Unit4.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <cstdio>
#include <vector>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Checks the game analysis by running it on a short fixed game and comparing its report with a
// second analysis of the same moves made by the dama tool. The fixture plays the game and fixes
// language and search depth. Analyser then walks back from the current position to the start, and
// the tests read its lines from Form4 and ListBox6. A host whose action fires in the middle of a
// search lets other tests stop the analysis, start or open a game, or close the window. Engine
// state is global, so the installed host and the imposed depth have to be put back before a test
// ends.
constexpr int profondeur_analyse = 3;

// One line of dama think --analyse, internal units and the engine's square numbers.
struct LigneDama {
    // Stays at -1 when the line could not be parsed, so it cannot pass for position 0.
    int position = -1;
    int joue_de = 0, joue_a = 0, score_joue = 0;
    int meilleur_de = 0, meilleur_a = 0, score_meilleur = 0;
    // Optional in the tool's output: the four squares stay 0 when the line has no continuation.
    int suite[4] = {};  // the expected reply and the move after it
};

// The tool run on the test's program folder, so that both read the same engine files.
std::vector<LigneDama> analyse_dama(const std::string& coups, int profondeur)
{
    // The variable assignment in front of the command sets the program folder for this one
    // process. The quotes around the moves keep the space-separated list a single argument.
    const std::string commande = "TAVELIN_PROGRAMME='" + essai::dossier_programme().string() + "' '" + TAVELIN_TOOLS_DIR +
                                 "/dama' think --depth " + std::to_string(profondeur) + " --analyse '" + coups + "'";
    std::vector<LigneDama> lignes;
    FILE* sortie = popen(commande.c_str(), "r");
    // An empty result is enough to signal the failure, since the caller asserts the number of
    // lines before indexing them.
    if (!sortie)
        return lignes;
    char texte[256];
    while (std::fgets(texte, sizeof texte, sortie)) {
        LigneDama l;
        char camp[8];
        // %7s leaves room in camp for the terminating zero. A complete line without a continuation
        // fills 8 fields, up to the best score; the four squares after "line" bring it to 12,
        // hence the check for at least 8.
        const int lus = std::sscanf(texte, "position %d %7s played %d-%d score %d best %d-%d score %d line %d-%d %d-%d",
                                    &l.position, camp, &l.joue_de, &l.joue_a, &l.score_joue, &l.meilleur_de,
                                    &l.meilleur_a, &l.score_meilleur, &l.suite[0], &l.suite[1], &l.suite[2], &l.suite[3]);
        EXPECT_GE(lus, 8) << texte;
        lignes.push_back(l);
    }
    EXPECT_EQ(pclose(sortie), 0);
    return lignes;
}

// The English report line the window should write for d: the long one or the short one.
std::string ligne_attendue(const LigneDama& d, bool courte)
{
    // White moves first in this game, so odd positions are Black's and two positions share a move
    // number: position 3 gives 3 / 2 + 1 = 2, printed as " 2 Black".
    const bool noir = d.position % 2 == 1;
    const char* format = courte ? (noir ? "%2d Black : %s-%s; score : %2d ; best : %s-%s; score : %2d"
                                        : "%2d White : %s-%s; score : %2d ; best : %s-%s; score : %2d")
                                : (noir ? "%2d Black : played : %s-%s; score : %2d; best : %s-%s; score : %2d"
                                        : "%2d White : played : %s-%s; score : %2d; best : %s-%s; score : %2d");
    char ligne[256];
    // The report shows half the internal score, truncated toward zero: 200 is printed as 100, and
    // -41 as -20.
    std::snprintf(ligne, sizeof ligne, format, d.position / 2 + 1, noms_cases[d.joue_de], noms_cases[d.joue_a],
                  d.score_joue / 2, noms_cases[d.meilleur_de], noms_cases[d.meilleur_a], d.score_meilleur / 2);
    // The star compares internal scores, so it needs a gap above 50 in displayed units. Played -40
    // against best 80 differs by 120 and is starred. The sum keeps the star off when both scores
    // are huge on the same side: 30500 and 30000 differ by 500 but add up to 60500.
    const bool etoile = std::abs(d.score_meilleur - d.score_joue) > 100 && std::abs(d.score_meilleur + d.score_joue) < 60000;
    if (!etoile)
        return ligne;
    // The short form carries the star but not the expected continuation.
    if (courte)
        return std::string("*") + ligne;
    char suite[64];
    std::snprintf(suite, sizeof suite, " ->( %s-%s %s-%s ....)", noms_cases[d.suite[0]], noms_cases[d.suite[1]],
                  noms_cases[d.suite[2]], noms_cases[d.suite[3]]);
    return std::string("*") + ligne + suite;
}

// Runs action once from a progress line of the search of position h during the analysis.
class PendantRecherche : public HoteMoteur {
public:
    // The position is the half-move index held in coup_courant while it is searched, so 2 means
    // the position after two half-moves.
    PendantRecherche(int h, std::function<void()> action) : h_(h), action_(std::move(action)) {}
    void ajouter_ligne_calcul(const std::string&) override
    {
        // Progress lines also come from searches outside an analysis, such as the computer's own
        // move; analyse_partie filters those out.
        if (fait || analyse_partie == 0 || coup_courant != h_)
            return;
        // Set before the action runs, because the action may process messages or start another
        // search whose progress lines come back here.
        fait = true;
        action_();
    }
    bool fait = false;

private:
    int h_;
    std::function<void()> action_;
};

// A legal opening: two quiet moves each, then a forced capture and its forced recapture.
const essai::DemiCoup partie_analysee[] = {{21, 17}, {9, 13}, {22, 18}, {13, 22, {17}}, {26, 17, {22}}};
// Must equal the number of entries in partie_analysee. Arrays of positions need one more, for the
// initial position at index 0.
constexpr int nb_demi_coups = 5;

// Starts each test at the end of the five half-moves, with the report in English and searches held
// to profondeur_analyse.
class Analyse : public essai::PartieEnCours {
protected:
    void SetUp() override
    {
        PartieEnCours::SetUp();
        for (const essai::DemiCoup& c : partie_analysee)
            jouer(c);
        // The expected lines are English, so the other languages are unchecked rather than leaving
        // two check marks to compete.
        f->Franais1->setChecked(false);
        f->Portugues1->setChecked(false);
        f->Espanol1->setChecked(false);
        f->English1->setChecked(true);
        bibliotheques_actives = 0;
        temps_periode = 30000;
        // Has to be the depth passed to analyse_dama, otherwise the scores and best moves of the
        // two analyses need not agree.
        profondeur_imposee = profondeur_analyse;
    }
    void TearDown() override
    {
        // A global that outlives the fixture: left set, it would limit the searches of later tests
        // in the same process.
        profondeur_imposee = 0;
        PartieEnCours::TearDown();
    }
    const TStrings& rapport() const { return Form4->ListBox1->Items(); }
};

TEST_F(Analyse, ReportsEachEarlierPositionAsDamaThinkAnalysesIt)
{
    FichePosition avant[nb_demi_coups + 1];
    std::memcpy(avant, historique_partie, sizeof avant);
    // The tables a deeper search of the game left behind must not colour the analysis.
    profondeur_imposee = 6;
    reflechir(trait);
    profondeur_imposee = profondeur_analyse;
    f->Analyser();

    // No line for the last half-move: lines for positions 0..4, then the legend and the header.
    ASSERT_EQ(rapport().Count(), nb_demi_coups + 2);
    EXPECT_EQ(rapport()[nb_demi_coups], "+100 wins a man ; -100 loses a man ; * at the begining means that there was a very better move");
    EXPECT_EQ(rapport()[nb_demi_coups + 1], "(don't consider the last and the first moves). Wait a few second - Analysing");
    ASSERT_EQ(f->ListBox6->Count(), nb_demi_coups);
    // The same moves as partie_analysee in the tool's notation, x marking a capture; change both
    // together.
    const std::vector<LigneDama> attendues = analyse_dama("21-17 9-13 22-18 13x22 26x17", profondeur_analyse);
    ASSERT_EQ(attendues.size(), static_cast<std::size_t>(nb_demi_coups));
    for (int h = 0; h < nb_demi_coups; ++h) {
        const LigneDama& d = attendues[static_cast<std::size_t>(h)];
        ASSERT_EQ(d.position, h);
        EXPECT_EQ(rapport()[h], ligne_attendue(d, false));
        EXPECT_EQ(f->ListBox6->Items()[h], ligne_attendue(d, true));
        // scores_analyse keeps the best score in internal units, not the halved value of the
        // report.
        EXPECT_EQ(scores_analyse[h], d.score_meilleur);
    }
    // The captures of this game are forced: each shown as played and best at the next position's
    // negated score.
    for (int h : {3, 4}) {
        EXPECT_EQ(attendues[h].joue_de, attendues[h].meilleur_de);
        EXPECT_EQ(attendues[h].score_joue, attendues[h].score_meilleur);
    }
    EXPECT_EQ(scores_analyse[3], -scores_analyse[4]);
    // The loop ends on the initial position, the record untouched.
    EXPECT_EQ(coup_courant, 0);
    EXPECT_EQ(analyse_partie, 0);
    EXPECT_EQ(std::memcmp(avant, historique_partie, sizeof avant), 0);
    // Squares are numbered 1 to 32, so comparisons of boards skip index 0.
    EXPECT_EQ(std::memcmp(damier + 1, historique_partie[0].damier + 1, 32), 0);
    EXPECT_TRUE(Form4->Visible());
    // The finished analysis still counts as open: its window and menu state stay until
    // Button4Click ends it.
    EXPECT_FALSE(f->Dbuteruneanalyse1->Enabled());
    EXPECT_TRUE(f->Terminerlanalyse1->Enabled());

    f->Button4Click();
    EXPECT_FALSE(Form4->Visible());
    EXPECT_TRUE(f->Dbuteruneanalyse1->Enabled());
    EXPECT_FALSE(f->Arrtercettephase1->Enabled());
}

TEST_F(Analyse, DoesNothingAtTheInitialPosition)
{
    // Only the current position moves back; the five recorded half-moves are still there, and
    // Analyser must not start from them.
    coup_courant = 0;
    f->Analyser();
    EXPECT_FALSE(Form4->Visible());
    EXPECT_EQ(rapport().Count(), 0);
    EXPECT_TRUE(f->Dbuteruneanalyse1->Enabled());
}

TEST_F(Analyse, FromTheMiddleReportsTheStartPositionWithPlayedScoreZero)
{
    coup_courant = 2;
    restaurer_position();
    trait = 0;
    f->Analyser();
    // Positions 0 to 2 give three lines, followed by the legend and the header.
    ASSERT_EQ(rapport().Count(), 5);
    // The start position's played move is not searched: it scores 0 unless it is the best move.
    const std::string& ligne = rapport()[2];
    const bool joue_meilleur = ligne.find("played : 23-19; score") != std::string::npos &&
                               ligne.find("best : 23-19;") != std::string::npos;
    EXPECT_TRUE(joue_meilleur || ligne.find("; score :  0; best : ") != std::string::npos) << ligne;
    // Searching backwards from index 0 makes this a starts-with test, so it also demands that the
    // line has no star. The half-move recorded as 22-18 appears as 23-19 because the report prints
    // square names, not engine numbers.
    EXPECT_EQ(ligne.rfind(" 2 White : played : 23-19; score : ", 0), 0u) << ligne;
}

// A game set up with black to move first: every line names the side that played its move.
TEST_F(Analyse, EachLineNamesTheSideThatPlayedInAGameBlackBegan)
{
    coup_courant = 0;
    restaurer_position();
    trait = 1;
    for (const essai::DemiCoup& c : {essai::DemiCoup{9, 13}, essai::DemiCoup{21, 17}, essai::DemiCoup{10, 14}})
        jouer(c);
    f->Analyser();
    ASSERT_EQ(rapport().Count(), 5);
    const char* const debuts[] = {" 1 Black : played : ", " 1 White : played : ", " 2 Black : played : "};
    for (int h = 0; h < 3; ++h) {
        const std::string& ligne = rapport()[h];
        // A star pushes the expected beginning from index 0 to index 1.
        EXPECT_EQ(ligne.rfind(debuts[h], ligne.starts_with('*') ? 1 : 0), ligne.starts_with('*') ? 1u : 0u) << ligne;
    }
}

TEST_F(Analyse, EndingDuringASearchStopsAfterThatStepWithTheRecordIntact)
{
    FichePosition avant[nb_demi_coups + 1];
    std::memcpy(avant, historique_partie, sizeof avant);
    f->Rflexionsurtempsadverse1->setChecked(true);
    PendantRecherche hote(2, [&] { f->Button4Click(); });
    installer_hote(&hote);
    f->Analyser();
    // The host is a local object, so it is uninstalled as soon as the analysis returns, before an
    // assertion can leave the test with the engine still pointing at it.
    installer_hote(nullptr);
    EXPECT_TRUE(hote.fait);
    EXPECT_EQ(dernier_coup, nb_demi_coups);
    EXPECT_TRUE(f->Rflexionsurtempsadverse1->Checked());
    EXPECT_TRUE(f->Dbuteruneanalyse1->Enabled());
    EXPECT_FALSE(f->Terminerlanalyse1->Enabled());
    EXPECT_EQ(analyse_partie, 0);
    // The search of position 2 completes its step, which leaves the analysis on position 1 with
    // black to move.
    EXPECT_EQ(coup_courant, 1);
    EXPECT_EQ(trait, 1);
    EXPECT_FALSE(Form4->Visible());
    EXPECT_EQ(std::memcmp(avant, historique_partie, sizeof avant), 0);
    EXPECT_EQ(std::memcmp(damier + 1, historique_partie[1].damier + 1, 32), 0);
    EXPECT_EQ(std::memcmp(damier_affiche + 1, historique_partie[1].damier + 1, 32), 0);
}

TEST_F(Analyse, ANewGameDuringTheSearchEndsTheAnalysisAndKeepsTheNewBoard)
{
    f->Rflexionsurtempsadverse1->setChecked(true);
    int lignes_avant = -1;
    PendantRecherche hote(2, [&] {
        // Counted before remplir, so a line added by the interrupted step would show up as a
        // difference.
        lignes_avant = f->ListBox6->Count();
        f->remplir();
    });
    installer_hote(&hote);
    f->Analyser();
    installer_hote(nullptr);
    ASSERT_TRUE(hote.fait);
    EXPECT_EQ(analyse_partie, 0);
    EXPECT_EQ(f->ListBox6->Count(), lignes_avant);  // nothing written after the new game
    EXPECT_EQ(coup_courant, 0);
    EXPECT_EQ(dernier_coup, 0);
    std::uint8_t initiale[33];
    // position_initiale overwrites damier, so the board left by the new game is copied first and
    // then compared with a fresh starting position.
    std::memcpy(initiale, damier, sizeof initiale);
    position_initiale();
    EXPECT_EQ(std::memcmp(initiale + 1, damier + 1, 32), 0);
    EXPECT_EQ(std::memcmp(damier_affiche + 1, damier + 1, 32), 0);
    EXPECT_FALSE(Form4->Visible());
    EXPECT_TRUE(f->Dbuteruneanalyse1->Enabled());
    EXPECT_FALSE(f->Arrtercettephase1->Enabled());
    EXPECT_TRUE(f->Rflexionsurtempsadverse1->Checked());
}

TEST_F(Analyse, OpeningAGameDuringTheSearchEndsTheAnalysisOnTheGameRead)
{
    // The game read: the first three half-moves of this one, shown at its last.
    coup_courant = 3;
    // Shortens the record to three half-moves so that the save writes just those; the loop below
    // then plays the last two again.
    dernier_coup = 3;
    restaurer_position();
    trait = 1;
    const std::string fichier = fichier_partie("lue");
    ScriptDialogues::PushFile(fichier);
    f->Sauver1->OnClick();
    for (int h = 4; h <= nb_demi_coups; ++h) {
        coup_courant = static_cast<std::uint8_t>(h - 1);
        jouer(partie_analysee[h - 1]);
    }
    trait = 1;

    // Position 4 does not exist in the three half-move game read, so an analysis that carried on
    // would be working on an index past its end.
    PendantRecherche hote(4, [&] {
        ScriptDialogues::PushFile(fichier);
        f->Ouvrir1->OnClick();
    });
    installer_hote(&hote);
    f->Analyser();
    installer_hote(nullptr);
    ASSERT_TRUE(hote.fait);
    EXPECT_EQ(analyse_partie, 0);
    EXPECT_FALSE(Form4->Visible());
    EXPECT_EQ(dernier_coup, 3);
    EXPECT_EQ(coup_courant, 3);
    EXPECT_EQ(std::memcmp(damier + 1, historique_partie[3].damier + 1, 32), 0);
    EXPECT_EQ(std::memcmp(damier_affiche + 1, historique_partie[3].damier + 1, 32), 0);
    fs::remove(fichier);
}

TEST_F(Analyse, ANewGameWithTheComputerOpeningRestartsTheGameLoopWithTheAnalysisEnded)
{
    f->Tavelines_noir->setChecked(false);   // the computer takes white and moves at once
    PendantRecherche hote(2, [&] { f->BitBtn15Click(); });
    installer_hote(&hote);
    // Posted so that the analysis starts from inside the game loop, which the new game then has to
    // resume.
    Application->Post([this] { f->Analyser(); });
    int passes = 0;
    essai::repeter([&] {
        // Waits until the new game has its first move recorded and tour_ordinateur is back to 0.
        // The limit on passes turns a loop that never gets there into a failed check instead of a
        // hang.
        if (++passes < 100000 && !(hote.fait && dernier_coup == 1 && tour_ordinateur == 0))
            return true;
        quitter_boucle_de_jeu();
        return false;
    });
    boucle_de_jeu(f);
    installer_hote(nullptr);
    ASSERT_TRUE(hote.fait);
    EXPECT_LT(passes, 100000);
    EXPECT_EQ(analyse_partie, 0);
    EXPECT_FALSE(Form4->Visible());
    EXPECT_TRUE(f->Dbuteruneanalyse1->Enabled());
    EXPECT_FALSE(f->Terminerlanalyse1->Enabled());
    // The new game's first move, by white, and nothing of the old game.
    EXPECT_EQ(dernier_coup, 1);
    EXPECT_EQ(historique_partie[1].damier[historique_partie[1].arrivee], pion_blanc);
    std::uint8_t apres[33];
    std::memcpy(apres, historique_partie[0].damier, sizeof apres);
    position_initiale();
    EXPECT_EQ(std::memcmp(apres + 1, damier + 1, 32), 0);
}

TEST_F(Analyse, ClosingTheProgramDuringASearchEndsItAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in a child process, which must exit with code 0 from within the search. If Analyser
    // returns, the child exits with 3 and the test fails.
    EXPECT_EXIT(
        {
            PendantRecherche hote(2, [&] { f->Close(); });
            installer_hote(&hote);
            f->Analyser();
            std::_Exit(3);   // the analysis went on after the window closed
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Analyse, ScreenshotOfTheWindowDuringTheAnalysis)
{
    // The analysis works backwards, so by position 1 the window already holds lines for later
    // positions.
    PendantRecherche hote(1, [&] {
        Application->ProcessMessages();
        essai::photographier(Form4, "analyse_en_cours.png");
    });
    installer_hote(&hote);
    f->Analyser();
    installer_hote(nullptr);
    EXPECT_TRUE(hote.fait);
    EXPECT_EQ(Form4->ClientWidth(), 593);
}

TEST_F(Analyse, ExportsTheAnalysedLinesAndTheSearchOutput)
{
    f->Analyser();
    const fs::path fichier = fs::temp_directory_path() / "tavelin_analyse.txt";
    // Removed beforehand so that a file left by an earlier run cannot satisfy the comparison.
    fs::remove(fichier);
    ScriptDialogues::PushFile(fichier.string());
    f->Button3Click();
    std::ifstream in(fichier, std::ios::binary);
    std::stringstream lu;
    lu << in.rdbuf();
    std::string attendu;
    // Only the position lines are exported, without the legend and header. The file is read in
    // binary mode so that the \r\n endings are compared as written.
    for (int i = 0; i < nb_demi_coups; ++i)
        attendu += rapport()[i] + "\r\n";
    EXPECT_EQ(lu.str(), attendu);
    fs::remove(fichier);

    // Known lines replace the analysis's own search output, so the expected file content does not
    // depend on the engine.
    f->ListBox2->Items().Clear();
    f->ListBox2->Items().Add("Profondeur :     3");
    f->ListBox2->Items().Add("22-18 ...");
    fs::remove("Bestmove.txt");
    f->Best1Click();
    std::ifstream best("Bestmove.txt", std::ios::binary);
    std::stringstream b;
    b << best.rdbuf();
    EXPECT_EQ(b.str(), "Profondeur :     3\r\n22-18 ...\r\n");
    fs::remove("Bestmove.txt");
}

} // namespace
