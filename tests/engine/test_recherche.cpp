// The think driver and the node search: result codes, stops through the message pump, the
// repetition rule at the root, and the search against a plain minimax.
#include "engine/coups.h"
#include "engine/damier.h"
#include "engine/etat_ordre.h"
#include "engine/etat_recherche.h"
#include "engine/evaluation.h"
#include "engine/hachage.h"
#include "engine/historique.h"
#include "engine/hote.h"
#include "engine/jouer.h"
#include "engine/ordre.h"
#include "engine/parametres.h"
#include "engine/recherche.h"
#include "engine/reflechir.h"
#include "support_positions.h"
#include "support_recherche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using positions_essai::Pieces;
using positions_essai::poser;

// Records what the engine shows and lets a test act inside the message pump.
class HoteTest : public HoteMoteur {
public:
    void afficher_erreur(const std::string& texte) override { erreurs.push_back(texte); }
    void pomper_messages() override
    {
        ++pompes;
        if (pendant_pompe)
            pendant_pompe();
    }
    void remplacer_ligne_racine(int i, const std::string& ligne) override
    {
        if (i >= static_cast<int>(racine.size()))
            racine.resize(static_cast<std::size_t>(i) + 1);
        racine[static_cast<std::size_t>(i)] = ligne;
        noeuds_racine.push_back(noeuds);
    }
    // Nodes of root move i: its line is written when it starts and again when it is done.
    std::uint32_t noeuds_coup_racine(int i) const
    {
        return noeuds_racine.at(2 * static_cast<std::size_t>(i) + 1) - noeuds_racine.at(2 * static_cast<std::size_t>(i));
    }
    void vider_lignes_racine() override { racine.clear(); }
    void vider_lignes_calcul() override { calcul.clear(); }
    void ajouter_ligne_calcul(const std::string& ligne) override { calcul.push_back(ligne); }

    std::vector<std::string> erreurs, racine, calcul;
    std::vector<std::uint32_t> noeuds_racine;
    std::function<void()> pendant_pompe;
    int pompes = 0;
};

class Recherche : public testing::Test {
protected:
    void SetUp() override
    {
        installer_hote(&hote_);
        init_listes_coups();
        init_hachage();
        vider_hachage();
        ASSERT_TRUE(charger_parametres(TAVELIN_PROGRAM_DIR "/Parametres/defaut.par"));
        options_recherche = OptionsRecherche{};
        options_recherche.bases_finales = false;
        std::memset(historique_partie, 0, sizeof historique_partie);
        coup_courant = 0;
        temps_blancs = temps_noirs = 0;
        temps_periode = 32000;
        temps_limite = 32000;
        reflexion_continue = 0;
        analyse_partie = 0;
        bibliotheques_actives = 0;
        navigation_demandee = 0;
        score_precedent = 0;
        profondeur_imposee = 0;
        secondes_imposees = 0;
    }
    void TearDown() override
    {
        installer_hote(nullptr);
        options_recherche = OptionsRecherche{};
        sorties_rapides = true;
        profondeur_imposee = 0;
    }

    HoteTest hote_;
};

// The search's state at a node of a line from the root of a search for camp at this depth, as
// the think driver leaves it: no capture, reduction or promotion on the line yet.
void preparer_noeud(std::uint8_t camp, int depth)
{
    choisir_phase_et_table_pions();
    trait = camp;
    camp_ordinateur = camp;
    camp_adverse = static_cast<std::uint8_t>(1 - camp);
    pion_camp = camp == 0 ? pion_blanc : pion_noir;
    dame_camp = static_cast<std::uint8_t>(pion_camp + 1);
    pion_autre_camp = camp == 0 ? pion_noir : pion_blanc;
    dame_autre_camp = static_cast<std::uint8_t>(pion_autre_camp + 1);
    std::memset(extensions, 0, sizeof extensions);
    recherche_essai::preparer_sommes(camp);
    reduction = 0;
    coups_calmes = 0;
    avance_camp = avance_adverse = 0;
    profondeur = static_cast<std::uint32_t>(depth);
    init_tueurs();
    init_refutations();
    suivre_variante = 0;
    coup_hachage_de = coup_hachage_a = 0;
    arret = 0;
    noeuds = 0;
}

// --- Result codes -----------------------------------------------------------------------------

TEST_F(Recherche, NoPieceOrNoMoveAnswers100)
{
    poser({{pion_blanc, {22}}});
    EXPECT_EQ(reflechir(0), reflechir_sans_coup);
    // A white man on 5 whose only step, to 1, is taken by a black man it cannot jump.
    poser({{pion_blanc, {5}}, {pion_noir, {1}}});
    EXPECT_EQ(reflechir(0), reflechir_sans_coup);
}

TEST_F(Recherche, SingleMoveIsAnsweredWithoutSearching)
{
    poser({{pion_blanc, {29}}, {pion_noir, {1}}});  // 29 on the edge: one step forward only
    ASSERT_EQ(compter_coups(0), 1);
    EXPECT_EQ(reflechir(0), reflechir_coup_unique);
    EXPECT_EQ(noeuds, 0u);

    // In background thinking the single move is searched like any other.
    reflexion_continue = 1;
    profondeur_imposee = 3;
    hote_.pendant_pompe = [] { arret = 1; };
    EXPECT_EQ(reflechir(0), 0);
    EXPECT_GT(noeuds, 0u);
}

// --- Stops -----------------------------------------------------------------------------------

TEST_F(Recherche, StopFromThePumpEndsTheSearchWithAConfirmedMove)
{
    position_initiale();
    std::uint8_t avant[33];
    std::memcpy(avant, damier, sizeof avant);
    hote_.pendant_pompe = [] { arret = 1; };
    const std::uint8_t r = reflechir(0);
    EXPECT_LT(r, compter_coups(0));
    EXPECT_GE(hote_.pompes, 1);
    EXPECT_EQ(std::memcmp(avant, damier, sizeof avant), 0) << "the position of the call is put back";
}

TEST_F(Recherche, NavigationStopInsideTheTreeAnswersMoveZeroScoreZero)
{
    position_initiale();
    score_precedent = 1234;
    profondeur_imposee = 14;
    // Inside the tree (the node pump resets its counter) the handler installs another position,
    // as record navigation does, and stops the search.
    bool fait = false;
    hote_.pendant_pompe = [&fait] {
        if (compteur_pompe != 0 || fait)
            return;
        fait = true;
        arret = 1;
        navigation_demandee = 1;
        std::memset(damier + 1, 0, 32);
    };
    const std::uint8_t r = reflechir(0);
    ASSERT_TRUE(fait);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(score_precedent, 0);
}

// --- The root ---------------------------------------------------------------------------------

TEST_F(Recherche, RepeatingRootMoveScoresZero)
{
    // White kings on 32 and 31 against a black king: a clear material lead, so only the
    // repetition can bring a root move to 0.
    poser({{dame_blanche, {32, 31}}, {dame_noire, {1}}});
    coup_courant = 8;
    auto coup = [](int h, int de, int a) {
        historique_partie[h].depart = static_cast<std::uint8_t>(de);
        historique_partie[h].arrivee = static_cast<std::uint8_t>(a);
    };
    coup(3, 27, 32);
    coup(4, 5, 1);
    coup(5, 32, 27);  // the root move 32-27 repeats this one
    coup(7, 27, 32);
    coup(8, 5, 1);
    profondeur_imposee = 2;
    reflechir(0);
    int trouvees = 0;
    for (const std::string& ligne : hote_.racine) {
        if (ligne.rfind("29-26 :", 0) == 0) {  // 32-27 in shown numbers
            EXPECT_EQ(ligne, "29-26 :     0");
            ++trouvees;
        } else {
            EXPECT_NE(ligne.substr(ligne.size() - 6), "     0") << ligne;
        }
    }
    EXPECT_EQ(trouvees, 1);
}

TEST_F(Recherche, ProgressLinesHaveTheirFormats)
{
    position_initiale();
    profondeur_imposee = 3;
    reflechir(0);
    ASSERT_GE(hote_.calcul.size(), 6u);
    EXPECT_EQ(hote_.calcul[0], "Profondeur :     4");  // the last root move shows depth + 1
    EXPECT_EQ(hote_.calcul[1].rfind("Noeuds : ", 0), 0u);
    EXPECT_EQ(hote_.calcul[2].rfind("Temps : ", 0), 0u);
    EXPECT_EQ(hote_.calcul[5], "Coups :   1");
    EXPECT_NE(hote_.calcul[6].find(" , "), std::string::npos) << hote_.calcul[6];
    ASSERT_EQ(hote_.racine.size(), 7u);
    for (const std::string& ligne : hote_.racine)
        EXPECT_EQ(ligne.find("?<---"), std::string::npos) << ligne;
}

// --- The transposition table at both node kinds ---------------------------------------------------

TEST_F(Recherche, BothNodeKindsTakeTheExactEntryOfASearchForTheOtherSide)
{
    options_recherche = OptionsRecherche{false, false, true, false, false, false};
    for (std::uint8_t t = 0; t < 2; ++t)
        for (const bool noeud_max : {true, false}) {
            position_initiale();
            preparer_noeud(t, 8);
            vider_hachage();
            const std::int8_t ply = noeud_max ? 5 : 4;
            // The other side's search stored this position at the other node kind.
            const int type = (noeud_max ? type_min_exact : type_max_exact) + (1 - t);
            stocker_hachage(700, static_cast<std::uint8_t>(ply), static_cast<std::uint8_t>(type), 0, 0);
            const std::int16_t v = noeud_max ? chercher_max(-32000, 32000, ply) : chercher_min(-32000, 32000, ply);
            EXPECT_EQ(v, -700) << (noeud_max ? "max" : "min") << " node, trait " << int(t);
            EXPECT_EQ(noeuds, 1u) << (noeud_max ? "max" : "min") << " node, trait " << int(t);
        }
}

#ifndef NDEBUG
// Debug and sanitizer builds recount the running state after every move of the search.
TEST_F(Recherche, ARunningSumOutOfStepWithTheBoardStopsADebugSearch)
{
    position_initiale();
    preparer_noeud(0, 3);
    somme_temps += 1;
    EXPECT_DEATH(chercher_max(-32000, 32000, 2), "concorde_au_recompte");
}
#endif

// --- Forward pruning ------------------------------------------------------------------------------

// A quiet node at ply 6 (min) or 5 (max) of the initial position, where d, the node's ply less
// the line's captures, reduction, advance and promotion, is the ply itself. The depth puts d at a
// chosen distance from the horizon.
struct CasElagage {
    bool noeud_max;
    int bilan;         // material on the line from the engine's side
    int d_moins_prof;  // d - profondeur
    bool elague;       // the node decides on static values without entering a child
};

TEST_F(Recherche, ForwardPruningTurnsTheMaterialToTheSideToMoveAndMeasuresTheNodesPly)
{
    options_recherche = OptionsRecherche{false, false, false, false, true, false};
    const CasElagage cas[] = {
        // The other side to move, behind on the line: pruned near the horizon only.
        {false, 4, -3, true},
        {false, 4, -4, false},
        {false, 3, -3, true},
        {false, 2, -1, true},
        {false, 2, -2, false},
        {false, 1, 0, true},
        {false, 1, -1, false},
        // The other side ahead: its moves are searched.
        {false, -4, -3, false},
        {false, -2, -1, false},
        // The engine's side to move, behind: pruned; ahead: searched.
        {true, -4, -3, true},
        {true, -4, -4, false},
        {true, -2, -1, true},
        {true, -2, -2, false},
        {true, 4, -3, false},
    };
    for (const CasElagage& c : cas) {
        const std::int8_t ply = c.noeud_max ? 5 : 6;
        position_initiale();
        preparer_noeud(0, ply - c.d_moins_prof);
        bilan_materiel = c.bilan;
        coups_calmes = 1;  // the node's moves make it 2
        // The next ply's entry belongs to no node on this line yet.
        extensions[ply + 1] = 3;
        if (c.noeud_max)
            chercher_max(-32000, 32000, ply);
        else
            chercher_min(-32000, 32000, ply);
        EXPECT_EQ(noeuds == 1, c.elague) << (c.noeud_max ? "max" : "min") << " node, material " << c.bilan
                                         << ", d - profondeur " << c.d_moins_prof << ": " << noeuds << " nodes";
    }
}

// --- Root reductions ------------------------------------------------------------------------------

struct CasReduction {
    int depth;
    int cle_second;            // the second root move's ordering key less the first move's value
    int eval_racine, precedent;
    bool feuille;              // its reply at ply 2 lies beyond the horizon
};

TEST_F(Recherche, RootReductionsShortenPoorMovesAfterTheFirst)
{
    options_recherche = OptionsRecherche{false, false, false, false, false, true};
    // White a man up: the first root move scores well above 200.
    const Pieces pieces[] = {{pion_blanc, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}},
                             {pion_noir, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}};
    // Searches the root with the first move ordered first and every other move given the score
    // `autres` from the previous iteration; returns the first move's value.
    const auto chercher_racine = [&](const CasReduction& c, int autres) {
        poser({pieces[0], pieces[1]});
        preparer_noeud(0, c.depth);
        eval_racine = c.eval_racine;
        score_precedent = static_cast<std::int16_t>(c.precedent);
        prof_courante = 1;
        const int n = generer_coups(0);
        for (int j = 0; j < n; ++j) {
            racine_de[j] = static_cast<std::int8_t>(listes_coups[1][j].depart);
            racine_a[j] = static_cast<std::int8_t>(listes_coups[1][j].arrivee);
            racine_score[j] = static_cast<std::int16_t>(j == 0 ? 20000 : autres);
        }
        hote_.noeuds_racine.clear();
        chercher_max(-32000, 32000, 1);
        return racine_score[0] - 200;  // the best move's score for the next iteration
    };
    const CasReduction cas[] = {
        // More than 200 below the first move's value: one ply less, so the reply is a leaf.
        {2, -250, 30000, 30000, true},
        {2, -10000, 30000, 30000, true},
        // Closer: not reduced, the reply is expanded.
        {2, -150, 30000, 30000, false},
        // The root already well above its static value and the last score: two plies less.
        {3, -10000, 0, 0, true},
        {3, -10000, 0, 30000, false},
        {3, -10000, 30000, 0, false},
    };
    for (const CasReduction& c : cas) {
        const int premier = chercher_racine(c, -20000);
        ASSERT_GT(premier, 200);
        // The key of a root move is its score less its place in the list as generated.
        const int place_max = compter_coups(0);
        chercher_racine(c, premier + c.cle_second + (c.cle_second > -200 ? place_max : 0));
        const auto cas_texte = testing::Message() << "depth " << c.depth << ", second move's key - first value "
                                                  << c.cle_second << ", eval_racine " << c.eval_racine
                                                  << ", score_precedent " << c.precedent;
        EXPECT_GT(hote_.noeuds_coup_racine(0), 2u) << "the first root move is never reduced; " << cas_texte;
        // A leaf reply takes one node, or two when the null window's value needs a second search.
        EXPECT_EQ(hote_.noeuds_coup_racine(1) <= 2, c.feuille) << hote_.noeuds_coup_racine(1) << " nodes; " << cas_texte;
    }
}

// --- Against a plain minimax --------------------------------------------------------------------

// Every move searched with no window, under the same horizon and extension rules.
int minimax(int ply)
{
    const bool max = ply & 1;
    prof_courante = static_cast<std::int8_t>(ply);
    const int n = generer_coups(max ? camp_ordinateur : camp_adverse);
    if (nb_prises == 0 && ply - extensions[ply - 1] - extension_promotion > static_cast<int>(profondeur))
        return evaluer(camp_ordinateur, -32000, 32000);
    if (n == 0)
        return max ? ply - 32000 : 32000 - ply;
    extensions[ply] = static_cast<std::uint8_t>(extensions[ply - 1] + (nb_prises ? 1 : 0));
    const bool promotion = extension_promotion == 2;
    EtatJeu etat;
    sauver_etat(etat);
    std::vector<Coup> coups(listes_coups[ply], listes_coups[ply] + n);
    int meilleur = max ? -32000 : 32000;
    for (int i = 0; i < n; ++i) {
        std::copy(coups.begin(), coups.end(), listes_coups[ply]);
        prof_courante = static_cast<std::int8_t>(ply);
        if (ply == 1)
            piece_coup_racine = static_cast<std::int8_t>(damier[coups[i].depart]);
        extension_promotion = promotion ? 1 : 0;
        jouer_coup(i);
        const int autre = max ? nb_pieces[pion_autre_camp] + nb_pieces[dame_autre_camp]
                              : nb_pieces[pion_camp] + nb_pieces[dame_camp];
        const int v = autre == 0 ? (max ? 32000 - ply : ply - 32000) : minimax(ply + 1);
        restaurer_etat(etat);
        meilleur = max ? std::max(meilleur, v) : std::min(meilleur, v);
    }
    return meilleur;
}

TEST_F(Recherche, WithTablesAndPruningOffTheRootValueIsTheMinimaxValue)
{
    options_recherche = OptionsRecherche{false, false, false, false, false, false};
    sorties_rapides = false;
    const std::initializer_list<Pieces> cas[] = {
        {{pion_blanc, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}}, {pion_noir, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}},
        {{pion_blanc, {18, 22, 23, 26, 29, 31}}, {pion_noir, {5, 9, 10, 14, 15, 3}}, {dame_noire, {28}}},
        {{pion_blanc, {14, 21, 27}}, {dame_blanche, {30}}, {pion_noir, {6, 10, 17, 19}}, {dame_noire, {12}}},
    };
    for (int depth = 1; depth <= 4; ++depth) {
        for (const auto& pieces : cas) {
            for (std::uint8_t camp = 0; camp < 2; ++camp) {
                poser(pieces);
                trait = camp;
                profondeur_imposee = depth;
                score_precedent = 0;
                // As a search that ended on a root win by promotion leaves it.
                extension_promotion = 2;
                const std::uint8_t r = reflechir(camp);
                if (r == reflechir_coup_unique || r == reflechir_sans_coup)
                    continue;
                const int obtenu = score_precedent;

                // The same set-up as the driver, then the plain tree.
                poser(pieces);
                preparer_noeud(camp, depth);
                EXPECT_EQ(obtenu, minimax(1)) << "depth " << depth << " camp " << int(camp);
            }
        }
    }
}

} // namespace
