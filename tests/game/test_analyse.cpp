// The game analysis: the report of a short scripted game, a stop midway, the export of the
// report and "Bestmove.txt".
#include "support_partie.h"

#include "engine/damier.h"
#include "engine/hote.h"
#include "engine/reflechir.h"
#include "game/Unit4.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int profondeur_analyse = 3;

// "Fin analyse" from a handler while position 2 is searched (at its first progress line).
class FinPendantRecherche : public HoteMoteur {
public:
    void ajouter_ligne_calcul(const std::string&) override
    {
        if (fait || analyse_partie == 0 || coup_courant != 2)
            return;
        fait = true;
        Form1->Button4Click();
    }
    bool fait = false;
};

// A legal opening: two quiet moves each, then a forced capture and its forced recapture.
const essai::DemiCoup partie_analysee[] = {{21, 17}, {9, 13}, {22, 18}, {13, 22, {17}}, {26, 17, {22}}};
constexpr int nb_demi_coups = 5;

class Analyse : public essai::PartieEnCours {
protected:
    void SetUp() override
    {
        PartieEnCours::SetUp();
        for (const essai::DemiCoup& c : partie_analysee)
            jouer(c);
        f->Franais1->setChecked(false);
        f->Portugues1->setChecked(false);
        f->Espanol1->setChecked(false);
        f->English1->setChecked(true);
        bibliotheques_actives = 0;
        temps_periode = 30000;
        profondeur_imposee = profondeur_analyse;
    }
    void TearDown() override
    {
        profondeur_imposee = 0;
        PartieEnCours::TearDown();
    }
    const TStrings& rapport() const { return Form4->ListBox1->Items(); }
};

TEST_F(Analyse, ReportsEachEarlierPositionWithTheEnginesMoveAndScore)
{
    FichePosition avant[nb_demi_coups + 1];
    std::memcpy(avant, historique_partie, sizeof avant);
    f->Analyser();

    // No line for the last half-move: lines for positions 0..4, then the legend and the header.
    ASSERT_EQ(rapport().Count(), nb_demi_coups + 2);
    EXPECT_EQ(rapport()[nb_demi_coups], "+100 wins a man ; -100 loses a man ; * at the begining means that there was a very better move");
    EXPECT_EQ(rapport()[nb_demi_coups + 1], "(don't consider the last and the first moves). Wait a few second - Analysing");
    ASSERT_EQ(f->ListBox6->Count(), nb_demi_coups);
    const std::regex long_re("^\\*?( ?\\d+) (White|Black) : played : (\\d\\d-\\d\\d); score : +(-?\\d+); best : "
                             "(\\d\\d-\\d\\d); score : +(-?\\d+)( ->\\( .*\\))?$");
    const std::regex court_re("^\\*?( ?\\d+) (White|Black) : (\\d\\d-\\d\\d); score : +(-?\\d+) ; best : "
                              "(\\d\\d-\\d\\d); score : +(-?\\d+)$");
    for (int h = 0; h < nb_demi_coups; ++h) {
        SCOPED_TRACE(rapport()[h]);
        std::smatch m, c;
        const std::string ligne = rapport()[h], courte = f->ListBox6->Items()[h];
        ASSERT_TRUE(std::regex_match(ligne, m, long_re));
        ASSERT_TRUE(std::regex_match(courte, c, court_re)) << courte;
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(m[i], c[i]);
        EXPECT_EQ(std::stoi(m[1]), h / 2 + 1);
        EXPECT_EQ(m[2], h % 2 == 0 ? "White" : "Black");
        const FichePosition& joue = historique_partie[h + 1];
        EXPECT_EQ(m[3], std::string(noms_cases[joue.depart]) + "-" + noms_cases[joue.arrivee]);
        const bool force = joue.nb_prises > 0;  // the captures of this game are the only moves
        if (force) {
            // A single move: played and best, each at the negated score of the next position.
            EXPECT_EQ(m[5], m[3]);
            EXPECT_EQ(m[4], m[6]);
            if (h + 1 < nb_demi_coups) {
                EXPECT_EQ(scores_analyse[h], -scores_analyse[h + 1]);
            }
        }
        const bool etoile = ligne[0] == '*';
        EXPECT_EQ(etoile, courte[0] == '*');
        EXPECT_EQ(etoile, m[7].matched);
        EXPECT_EQ(etoile, std::abs(2 * std::stoi(m[6]) - 2 * std::stoi(m[4])) > 101);
        if (m[3] == m[5]) {
            EXPECT_EQ(m[4], m[6]);
        }
    }
    // The loop ends on the initial position, the record untouched.
    EXPECT_EQ(coup_courant, 0);
    EXPECT_EQ(analyse_partie, 0);
    EXPECT_EQ(std::memcmp(avant, historique_partie, sizeof avant), 0);
    EXPECT_EQ(std::memcmp(damier + 1, historique_partie[0].damier + 1, 32), 0);
    EXPECT_TRUE(Form4->Visible());
    EXPECT_FALSE(f->Dbuteruneanalyse1->Enabled());
    EXPECT_TRUE(f->Terminerlanalyse1->Enabled());

    f->Button4Click();
    EXPECT_FALSE(Form4->Visible());
    EXPECT_TRUE(f->Dbuteruneanalyse1->Enabled());
    EXPECT_FALSE(f->Arrtercettephase1->Enabled());
}

TEST_F(Analyse, DoesNothingAtTheInitialPosition)
{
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
    ASSERT_EQ(rapport().Count(), 5);
    // The start position's played move is not searched: it scores 0 unless it is the best move.
    const std::string& ligne = rapport()[2];
    const bool joue_meilleur = ligne.find("played : 23-19; score") != std::string::npos &&
                               ligne.find("best : 23-19;") != std::string::npos;
    EXPECT_TRUE(joue_meilleur || ligne.find("; score :  0; best : ") != std::string::npos) << ligne;
    EXPECT_EQ(ligne.rfind(" 2 White : played : 23-19; score : ", 0), 0u) << ligne;
}

TEST_F(Analyse, EndingDuringASearchStopsAfterThatStepWithTheRecordIntact)
{
    FichePosition avant[nb_demi_coups + 1];
    std::memcpy(avant, historique_partie, sizeof avant);
    FinPendantRecherche hote;
    installer_hote(&hote);
    f->Analyser();
    installer_hote(nullptr);
    EXPECT_TRUE(hote.fait);
    EXPECT_EQ(analyse_partie, 0);
    EXPECT_EQ(coup_courant, 1);
    EXPECT_EQ(trait, 1);
    EXPECT_FALSE(Form4->Visible());
    EXPECT_EQ(std::memcmp(avant, historique_partie, sizeof avant), 0);
    EXPECT_EQ(std::memcmp(damier + 1, historique_partie[1].damier + 1, 32), 0);
    EXPECT_EQ(std::memcmp(damier_affiche + 1, historique_partie[1].damier + 1, 32), 0);
}

TEST_F(Analyse, ExportsTheAnalysedLinesAndTheSearchOutput)
{
    f->Analyser();
    const fs::path fichier = fs::temp_directory_path() / "tavelin_analyse.txt";
    fs::remove(fichier);
    ScriptDialogues::PushFile(fichier.string());
    f->Button3Click();
    std::ifstream in(fichier);
    std::stringstream lu;
    lu << in.rdbuf();
    std::string attendu;
    for (int i = 0; i < nb_demi_coups; ++i)
        attendu += rapport()[i] + "\n";
    EXPECT_EQ(lu.str(), attendu);
    fs::remove(fichier);

    f->ListBox2->Items().Clear();
    f->ListBox2->Items().Add("Profondeur :     3");
    f->ListBox2->Items().Add("22-18 ...");
    fs::remove("Bestmove.txt");
    f->Best1Click();
    std::ifstream best("Bestmove.txt");
    std::stringstream b;
    b << best.rdbuf();
    EXPECT_EQ(b.str(), "Profondeur :     3\n22-18 ...\n");
    fs::remove("Bestmove.txt");
}

} // namespace
