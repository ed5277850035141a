// Position learning and training sessions: the panel "Apprendre ?" after an analysis, the final
// position learnt under its keys and written to a lesson file, lessons loaded back (and refused
// when damaged), and a session of several games driven through the game loop.
#include "support_clic.h"
#include "support_partie.h"
#include "support_programme.h"

#include "engine/apprentissage.h"
#include "engine/hachage.h"
#include "engine/hote.h"
#include "engine/recherche.h"
#include "engine/reflechir.h"
#include "game/Unit4.h"
#include "platform/system/ticks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

namespace essai {
namespace {

std::string dossier_lecons() { return (dossier_programme() / "Parametres").string(); }

std::string chemin_lecon(const std::string& nom) { return dossier_lecons() + "/" + nom; }

// The learning table entry of the position on damier for the side to move.
const EntreeApprentissage& entree_position(bool blancs_au_trait)
{
    calculer_cles_hachage();
    return table_apprentissage[(cle_hachage + (blancs_au_trait ? 1 : 0)) % nb_entrees_apprentissage];
}

// n half-moves of the engine playing itself at depth 2, recorded as the move entry does.
void jouer_partie_moteur(TForm1* f, int n)
{
    profondeur_imposee = 2;
    temps_periode = 30000;
    for (int h = 0; h < n; ++h) {
        std::memcpy(damier, damier_affiche, sizeof damier);
        damier[0] = hors_damier;
        std::uint8_t r = reflechir(trait);
        ASSERT_NE(r, reflechir_sans_coup) << h;
        if (r == reflechir_coup_unique)
            r = 0;
        const Coup c = listes_coups[1][r];
        jouer_coup_partie(c);
        std::memcpy(damier_affiche, damier, sizeof damier_affiche);
        trait = static_cast<std::uint8_t>(1 - trait);
        trait_dernier_coup = trait;
        ++coup_courant;
        dernier_coup = coup_courant;
        case_depart = c.depart;
        case_arrivee = c.arrivee;
        nb_prises = c.nb_prises;
        memoriser_position();
        afficher_coup(f, case_arrivee);
    }
    profondeur_imposee = 0;
}

class Lecon : public PartieEnCours {
protected:
    void SetUp() override
    {
        PartieEnCours::SetUp();
        std::memset(table_apprentissage, 0, sizeof table_apprentissage);
        bibliotheques_actives = 0;
    }
    void TearDown() override
    {
        profondeur_imposee = 0;
        std::memset(table_apprentissage, 0, sizeof table_apprentissage);
        PartieEnCours::TearDown();
    }

    // The state an analysis from the end leaves: the first position shown, each position scored.
    void analysee_depuis_la_fin(std::int16_t score_final)
    {
        debut_analyse = dernier_coup;
        scores_analyse[dernier_coup] = score_final;
        f->revenir_debut();
    }
};

TEST_F(Lecon, FinAnalyseAsksToLearnAndNoOnlyHidesThePanel)
{
    jouer_partie_moteur(f, 6);
    profondeur_imposee = 2;
    temps_periode = 30000;
    f->Analyser();
    EXPECT_FALSE(f->Learn->Visible());   // the analysis waits for "Fin analyse"
    Form4->BitBtn4->Click();
    Application->ProcessMessages();
    EXPECT_TRUE(f->Learn->Visible());

    const int avant = coup_courant;
    f->Learn_no->Click();
    Application->ProcessMessages();
    EXPECT_FALSE(f->Learn->Visible());
    EXPECT_EQ(coup_courant, avant);
    EXPECT_TRUE(ScriptDialogues::Shown().empty());
}

// The final position's score goes under its keys: the key itself after a white move (black to
// move), the key plus one after a black move (white to move), and the file holds the table.
TEST_F(Lecon, YesLearnsTheFinalPositionUnderItsKeysAndWritesTheLesson)
{
    for (int demi_coups : {21, 22}) {
        SCOPED_TRACE(demi_coups);
        f->remplir();
        std::memset(table_apprentissage, 0, sizeof table_apprentissage);
        jouer_partie_moteur(f, demi_coups);
        const bool blancs_au_trait = demi_coups % 2 == 0;
        std::uint8_t finale[33];
        std::memcpy(finale, historique_partie[demi_coups].damier, sizeof finale);
        analysee_depuis_la_fin(-432);
        const std::string lecon = chemin_lecon("finale" + std::to_string(demi_coups) + ".dal");
        fs::remove(lecon);
        ScriptDialogues::Reset();
        ScriptDialogues::PushFile(lecon);
        f->Learn->setVisible(true);

        f->Learn_yes->Click();
        Application->ProcessMessages();

        EXPECT_FALSE(f->Learn->Visible());
        EXPECT_EQ(coup_courant, demi_coups);
        const ShownDialogue* d = ScriptDialogues::Last();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->kind, ShownDialogue::SaveFile);
        EXPECT_EQ(d->filter, "parameters (*.dal)|*.DAL| ");
        EXPECT_EQ(d->defaultExt, "dal");
        EXPECT_EQ(d->initialDir, dossier_lecons());
        EXPECT_EQ(GetCurrentDir(), dossier_programme().string());

        std::memcpy(damier + 1, finale + 1, 32);
        const EntreeApprentissage& e = entree_position(blancs_au_trait);
        EXPECT_EQ(e.score, -432);
        EXPECT_EQ(e.cle, cle_controle);
        // The other side to move knows nothing.
        EXPECT_NE(entree_position(!blancs_au_trait).score, -432);

        // The file is the table, byte for byte.
        std::string octets = lire(lecon);
        ASSERT_EQ(octets.size(), std::size_t(taille_fichier_apprentissage));
        EXPECT_EQ(std::memcmp(octets.data(), table_apprentissage, octets.size()), 0);
        EXPECT_TRUE(boites().empty());
    }
}

// Games or positions that are not learnt: no dialog, the table as it was.
TEST_F(Lecon, NothingIsLearntFromShortUnbalancedOrUnanalysedEndings)
{
    enum class Cas { vingt_demi_coups, trois_pions_de_moins, analyse_sans_la_fin };
    for (Cas cas : {Cas::vingt_demi_coups, Cas::trois_pions_de_moins, Cas::analyse_sans_la_fin}) {
        SCOPED_TRACE(static_cast<int>(cas));
        f->remplir();
        jouer_partie_moteur(f, cas == Cas::vingt_demi_coups ? 20 : 22);
        if (cas == Cas::trois_pions_de_moins) {
            int retires = 0;
            for (int s = 32; s >= 1 && retires < 3; --s)
                if (historique_partie[dernier_coup].damier[s] == pion_blanc) {
                    historique_partie[dernier_coup].damier[s] = vide;
                    ++retires;
                }
        }
        analysee_depuis_la_fin(250);
        if (cas == Cas::analyse_sans_la_fin)
            debut_analyse = dernier_coup - 1;
        std::memset(table_apprentissage, 0, sizeof table_apprentissage);
        table_apprentissage[3] = EntreeApprentissage{11, 12, {0, 0}};
        ScriptDialogues::Reset();
        ScriptDialogues::PushFile(chemin_lecon("jamais.dal"));

        f->Apprendreposition1Click();

        EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::SaveFile), 0);
        EXPECT_FALSE(fs::exists(chemin_lecon("jamais.dal")));
        EXPECT_EQ(coup_courant, dernier_coup);
        EXPECT_EQ(GetCurrentDir(), dossier_programme().string());
        std::size_t remplies = 0;
        for (const EntreeApprentissage& e : table_apprentissage)
            remplies += e.score != 0;
        EXPECT_EQ(remplies, 1u);
        EXPECT_EQ(table_apprentissage[3].score, 12);
    }
}

// The written lesson loads back through "Charger des leçons", and the engine, one half-move
// before the learnt position, takes the learnt score for the move that leads there.
TEST_F(Lecon, ALoadedLessonAnswersTheSearch)
{
    jouer_partie_moteur(f, 24);
    const std::string lecon = chemin_lecon("reponse.dal");
    // Very bad for white, to move in the learnt position: black will want to go there.
    analysee_depuis_la_fin(-3000);
    ScriptDialogues::PushFile(lecon);
    f->Apprendreposition1Click();
    ASSERT_TRUE(fs::exists(lecon));

    std::memset(table_apprentissage, 0, sizeof table_apprentissage);
    ScriptDialogues::Reset();
    ScriptDialogues::PushFile(lecon);
    f->Chargerdesleons1->Click();
    Application->ProcessMessages();
    const ShownDialogue* d = ScriptDialogues::Last();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, ShownDialogue::OpenFile);
    EXPECT_EQ(d->filter, "parameters (*.dal)|*.DAL| ");
    EXPECT_EQ(d->initialDir, dossier_lecons());
    EXPECT_EQ(GetCurrentDir(), dossier_programme().string());
    EXPECT_TRUE(boites().empty());

    // Black to move one half-move before; the table is the only thing that knows the ending.
    const FichePosition& dernier = historique_partie[dernier_coup];
    std::memcpy(damier + 1, historique_partie[dernier_coup - 1].damier + 1, 32);
    damier[0] = hors_damier;
    vider_hachage();
    analyse_partie = 0;
    reflexion_continue = 0;
    profondeur_imposee = 2;
    temps_periode = 30000;
    coup_courant = static_cast<std::uint8_t>(dernier_coup - 1);
    const std::uint8_t r = reflechir(1);
    ASSERT_LT(r, 100);
    EXPECT_EQ(listes_coups[1][r].depart, dernier.depart);
    EXPECT_EQ(listes_coups[1][r].arrivee, dernier.arrivee);
    EXPECT_EQ(score_precedent, 3000);
}

// A damaged lesson is refused with the box and changes nothing in the table.
TEST_F(Lecon, AWrongSizedOrUnreadableLessonIsRefusedAndLeavesTheTable)
{
    ecrire_octets(chemin_lecon("courte.dal"), std::string(taille_fichier_apprentissage - 1, '\x44'));
    ecrire_octets(chemin_lecon("longue.dal"), std::string(taille_fichier_apprentissage + 8, '\x44'));
    fs::create_directories(chemin_lecon("dossier.dal"));
    table_apprentissage[9] = EntreeApprentissage{5, 6, {0, 0}};
    for (const char* nom : {"courte.dal", "longue.dal", "dossier.dal", "absente.dal"}) {
        SCOPED_TRACE(nom);
        ScriptDialogues::Reset();
        ScriptDialogues::PushFile(chemin_lecon(nom));
        f->Chargerdesleons1Click();
        EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
        EXPECT_EQ(table_apprentissage[9].cle, 5u);
        EXPECT_EQ(table_apprentissage[9].score, 6);
        EXPECT_EQ(table_apprentissage[10].score, 0);
        EXPECT_EQ(GetCurrentDir(), dossier_programme().string());
    }

    // Cancelling loads nothing and shows nothing.
    ScriptDialogues::Reset();
    ScriptDialogues::PushCancel();
    f->Chargerdesleons1Click();
    EXPECT_TRUE(boites().empty());
    EXPECT_EQ(table_apprentissage[9].score, 6);
}

// The panel as a player sees it on the flat board once an analysis is ended.
using ApprendreSurLeProgramme = SurDossierProgramme;

TEST_F(ApprendreSurLeProgramme, PanelAfterTheAnalysis)
{
    Form1->SpeedButton6Click();
    bibliotheques_actives = 0;
    jouer_partie_moteur(Form1, 8);
    Form1->placer_pions();
    profondeur_imposee = 2;
    Form1->Analyser();
    Form4->BitBtn4->Click();
    Application->ProcessMessages();
    profondeur_imposee = 0;
    EXPECT_TRUE(Form1->Learn->Visible());
    photographier(Form1, "apprendre.png");
}

// ---- sessions -------------------------------------------------------------------------------------

TEST_F(Lecon, StartingAndStoppingASessionSetsTheModeMenusAndPeriod)
{
    f->Niveau05Click();
    ASSERT_EQ(temps_periode, 160);
    f->Humaincontrehumain1->setChecked(true);
    adversaire_ordinateur = 0;
    const auto en_session = [this](bool oui) {
        EXPECT_EQ(mode_session, oui ? 1 : 0);
        EXPECT_EQ(f->Ordinateurcontreordinateur1->Checked(), oui);
        EXPECT_EQ(f->Lancerunesession1->Enabled(), !oui);
        EXPECT_EQ(f->Arrterlasession1->Enabled(), oui);
    };
    en_session(false);

    f->Lancerunesession1->Click();
    Application->ProcessMessages();
    en_session(true);
    EXPECT_EQ(temps_periode, 500);
    EXPECT_FALSE(f->Humaincontrehumain1->Checked());
    EXPECT_EQ(adversaire_ordinateur, 1);

    f->Arrterlasession1->Click();
    Application->ProcessMessages();
    en_session(false);
    EXPECT_EQ(temps_periode, 500);

    // A new game ends a session too.
    f->Lancerunesession1Click();
    f->Nouveau2->Click();
    Application->ProcessMessages();
    en_session(false);
    f->Annule_nouveauClick();
}

// The engine's host of a session: each pump moves the test's time on by a second. It counts the
// games (a new one starts when the record is emptied), notes per game how high the shallowest pump
// stood on the stack during play and during the analysis, and makes the test's gesture.
class HoteSession : public HoteMoteur {
public:
    explicit HoteSession(ManualTicks& t) : temps(t) {}
    void pomper_messages() override
    {
        char repere;
        const auto adresse = reinterpret_cast<std::uintptr_t>(&repere);
        temps.Advance(1000);
        if (dernier_coup < dernier_vu) {
            longueurs.push_back(dernier_vu);
            ++parties;
        }
        dernier_vu = dernier_coup;
        auto& haut = analyse_partie != 0 ? haut_analyse[parties] : haut_jeu[parties];
        haut = std::max(haut, adresse);
        if (analyse_partie != 0) {
            analyses_vues.insert(parties);
            auto [it, nouveau] = plus_bas_analyse.try_emplace(parties, coup_courant);
            it->second = std::min<int>(it->second, coup_courant);
        }
        if (geste)
            geste(*this);
        Application->ProcessMessages();
    }
    // Posts a click of the menu item or button once.
    void cliquer_une_fois(TMenuItem* m)
    {
        if (!geste_fait)
            Application->Post([m] { m->Click(); });
        geste_fait = true;
    }
    ManualTicks& temps;
    std::function<void(HoteSession&)> geste;
    bool geste_fait = false;
    int parties = 1;
    int dernier_vu = 0;
    std::map<int, std::uintptr_t> haut_jeu, haut_analyse;
    std::set<int> analyses_vues;
    std::map<int, int> plus_bas_analyse;   // the earliest half-move each game's analysis reached
    std::vector<int> longueurs;            // half-moves of each finished game
};

class Session : public Partie {
protected:
    void TearDown() override
    {
        installer_hote(nullptr);
        SetTickSource(nullptr);
        profondeur_imposee = 0;
        mode_session = 0;
        std::memset(table_apprentissage, 0, sizeof table_apprentissage);
        Partie::TearDown();
    }

    // A session at the lowest level from the initial position, with the gesture made from the
    // engine's pumps; once the session has stopped, some passes of the game that goes on, then the
    // loop is left.
    void jouer_session(HoteSession& hote_session)
    {
        SetTickSource(&temps);
        installer_hote(&hote_session);
        position_initiale();
        montrer_position(f, 0);
        f->Dbutant1Click();
        f->Lancerunesession1Click();
        // Shallow searches keep the games and their analyses quick.
        profondeur_imposee = 3;
        for (int i = 0; i < 4; ++i)
            ScriptDialogues::PushFile(chemin_lecon("session" + std::to_string(i) + ".dal"));
        int passes_apres_arret = 0;
        repeter([&] {
            if (mode_session != 0 || ++passes_apres_arret < 50)
                return true;
            quitter_boucle_de_jeu();
            return false;
        });
        boucle_de_jeu(f);
    }
    ManualTicks temps;
};

// Game 1 is analysed to its start, game 2's analysis is cut by "Fin analyse" (nothing is learnt,
// game 3 follows at once), game 3 is stopped from the menu while it is played.
TEST_F(Session, GamesFollowEachOtherUntilStoppedWithTheStackAsDeep)
{
    HoteSession hote_session(temps);
    int dialogues_a_la_coupe = -1, dialogues_partie_3 = -1;
    hote_session.geste = [&](HoteSession& h) {
        if (h.parties == 2 && analyse_partie != 0 && coup_courant + 3 < dernier_coup && dialogues_a_la_coupe < 0) {
            dialogues_a_la_coupe = ScriptDialogues::Count(ShownDialogue::SaveFile);
            Application->Post([] { Form4->BitBtn4->Click(); });
        }
        if (h.parties == 3 && dialogues_partie_3 < 0)
            dialogues_partie_3 = ScriptDialogues::Count(ShownDialogue::SaveFile);
        if (h.parties == 3 && coup_courant >= 4 && analyse_partie == 0)
            h.cliquer_une_fois(Form1->Arrterlasession1);
    };
    jouer_session(hote_session);

    EXPECT_EQ(hote_session.parties, 3);
    EXPECT_EQ(mode_session, 0);
    EXPECT_FALSE(f->Ordinateurcontreordinateur1->Checked());
    EXPECT_TRUE(f->Lancerunesession1->Enabled());
    EXPECT_FALSE(f->Arrterlasession1->Enabled());
    EXPECT_EQ(temps_periode, 500);
    // The first two games were analysed, the stopped one is not.
    EXPECT_EQ(hote_session.analyses_vues, (std::set<int>{1, 2}));
    EXPECT_EQ(hote_session.plus_bas_analyse[1], 0);
    EXPECT_GT(hote_session.plus_bas_analyse[2], 0);
    EXPECT_EQ(dialogues_partie_3, dialogues_a_la_coupe);
    EXPECT_EQ(analyse_partie, 0);
    EXPECT_FALSE(Form4->Visible());
    EXPECT_FALSE(f->Learn->Visible());
    EXPECT_FALSE(f->fin_de_parties->Visible());
    EXPECT_GT(coup_courant, 3);

    // Every game plays and analyses from the same stack height.
    ASSERT_EQ(hote_session.haut_jeu.size(), 3u);
    for (int p : {2, 3})
        EXPECT_EQ(hote_session.haut_jeu[p], hote_session.haut_jeu[1]) << p;
    EXPECT_EQ(hote_session.haut_analyse[2], hote_session.haut_analyse[1]);
    ASSERT_EQ(hote_session.longueurs.size(), 2u);
    for (int n : hote_session.longueurs)
        EXPECT_GT(n, 10);
    std::cout << "session: games of " << hote_session.longueurs[0] << " and " << hote_session.longueurs[1]
              << " half-moves, " << ScriptDialogues::Count(ShownDialogue::SaveFile)
              << " final position(s) offered for learning\n";
}

// Stopping the session during an analysis ends that analysis too: no "Apprendre ?", no dialog, and
// the finished game stays on the board.
TEST_F(Session, StoppingDuringTheAnalysisEndsIt)
{
    HoteSession hote_session(temps);
    hote_session.geste = [](HoteSession& h) {
        if (analyse_partie != 0 && coup_courant + 3 < dernier_coup)
            h.cliquer_une_fois(Form1->Arrterlasession1);
    };
    jouer_session(hote_session);

    EXPECT_EQ(hote_session.parties, 1);
    EXPECT_EQ(mode_session, 0);
    EXPECT_EQ(analyse_partie, 0);
    EXPECT_GT(hote_session.plus_bas_analyse[1], 0);
    EXPECT_FALSE(Form4->Visible());
    EXPECT_FALSE(f->Learn->Visible());
    EXPECT_EQ(ScriptDialogues::Count(ShownDialogue::SaveFile), 0);
    EXPECT_FALSE(f->Ordinateurcontreordinateur1->Checked());
    EXPECT_TRUE(f->Dbuteruneanalyse1->Enabled());
    EXPECT_GT(dernier_coup, 10);
    EXPECT_EQ(temps_periode, 500);
}

// Closing the window while a session's game is analysed ends the program at once.
TEST_F(Session, ClosingTheWindowDuringTheAnalysisEndsTheProgram)
{
    // The child runs the test again from its start rather than forking a process with threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    HoteSession hote_session(temps);
    hote_session.geste = [](HoteSession& h) {
        if (analyse_partie != 0 && !h.geste_fait) {
            h.geste_fait = true;
            Application->Post([] { Form1->Close(); });
        }
        if (h.parties > 1)   // the session went on: leave, so the test fails instead of waiting
            quitter_boucle_de_jeu();
    };
    EXPECT_EXIT(
        {
            jouer_session(hote_session);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace essai
