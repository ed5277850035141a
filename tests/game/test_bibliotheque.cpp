// The opening book: line matching, the current game as a line, the engine's request through the
// window's host, the think driver answering from the book, and changing the active library.
#include "support_unit1.h"

#include <algorithm>
#include <cstdio>

#include "engine/coups.h"
#include "engine/recherche.h"
#include "game/bibliotheque.h"

namespace essai {
namespace {

// Exercises the opening book from the text of its lines up to the menu item that swaps the
// library. The matching tests write a game into the global historique_partie and coup_courant, run
// a lookup, and read the result back from the global coups_livre arrays. Moves are written in
// shown numbers, so they pass through case_interne on the way in and numero_affiche on the way
// out. The window tests first fill the list boxes, Form2 for white and Form3 for black. The think
// driver tests also need damier, the record and trait to agree before reflechir is called.
struct Coups {
    int de, a;   // shown numbers
};

// The game record holds these half-moves (shown numbers) and nothing after them.
void jouer_partie(const std::vector<Coups>& coups)
{
    // Clearing the whole record leaves zero entries behind the last half-move, so nothing of a
    // longer game from an earlier case remains.
    std::memset(historique_partie, 0, sizeof historique_partie);
    int j = 0;
    for (const Coups& c : coups) {
        // Entry 0 stays empty: half-move 1 sits at index 1, so coup_courant is both the count and
        // the index of the last one.
        ++j;
        historique_partie[j].depart = case_interne(c.de);
        historique_partie[j].arrivee = case_interne(c.a);
    }
    coup_courant = static_cast<std::uint8_t>(j);
}

// Takes internal squares and gives shown numbers without padding: internal 4 and 8 would read
// "1-5", where a book line holds " 1- 5 ".
std::string nom(int de, int a)
{
    return std::to_string(numero_affiche(static_cast<std::uint8_t>(de))) + "-" +
           std::to_string(numero_affiche(static_cast<std::uint8_t>(a)));
}

// Reads the globals that the last lookup filled, so it must run before another lookup replaces
// them. The order is the one in which the candidates were found.
std::vector<std::string> candidats()
{
    std::vector<std::string> r;
    for (int i = 0; i < nb_coups_livre; ++i)
        r.push_back(nom(coups_livre_de[i], coups_livre_a[i]));
    return r;
}

TStringList lignes(std::initializer_list<const char*> l)
{
    TStringList s;
    for (const char* t : l)
        s.Add(t);
    return s;
}

using V = std::vector<std::string>;

TEST(Livre, ShownNumbersMirrorEachRow)
{
    // Each row of four is reversed: 1 becomes 4, 22 (second in 21-24) becomes 23, and 32 becomes
    // 29.
    EXPECT_EQ(case_interne(1), 4);
    EXPECT_EQ(case_interne(4), 1);
    EXPECT_EQ(case_interne(22), 23);
    EXPECT_EQ(case_interne(32), 29);
    // Zero is the answer for a number off the board, which keeps it distinct from the squares 1 to
    // 32.
    for (int n : {0, -1, 33, 99})
        EXPECT_EQ(case_interne(n), 0) << n;
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(numero_affiche(case_interne(n)), n);
}

// Each case gives the lines, the game already played and the candidates expected. A line offers a
// move only if its opening half-moves equal the whole game in the same order, and then only the
// one that follows. With 11-15 23-19 played, "11-15 22-18 12-16" drops out at its second move and
// "23-19 11-15  9-13" at its first. A repeat is dropped only next to its twin, so 22-19 comes back
// after 23-20.
TEST(Livre, CandidatesAreTheMoveAfterTheGamePlayed)
{
    struct Cas {
        const char* nom;
        std::vector<const char*> lignes;
        std::vector<Coups> partie;
        V attendus;
    };
    const Cas cas[] = {
        {"every first move, an adjacent repeat once",
         {"21-17 12-16 ", "22-19 11-15 ", "22-19 10-14 ", "23-20  9-13 ", "22-19 12-16 "},
         {},
         {"21-17", "22-19", "23-20", "22-19"}},
        {"the line's next move once its moves are the game's",
         {"11-15 23-19  9-13 ", "11-15 23-19 10-14 ", "11-15 22-18 12-16 ", "23-19 11-15  9-13 "},
         {{11, 15}, {23, 19}},
         {"9-13", "10-14"}},
        {"a game that left the line", {"11-15 23-19  9-13 "}, {{11, 15}, {22, 18}}, {}},
        {"the game is longer than the line", {"22-19 12-16 "}, {{22, 19}, {12, 16}}, {}},
        {"one-digit numbers without their space, no final space",
         {"22-19 12-16 1-5", "22-19 12-16  2-6", "22-19 12-16 3-7 "},
         {{22, 19}, {12, 16}},
         {"1-5", "2-6", "3-7"}},
        {"x between the numbers",
         {"22x19 12x16 23x20", "22-19 12-16 9x13", "22-19 12-16 24x20 "},
         {{22, 19}, {12, 16}},
         {"23-20", "9-13", "24-20"}},
        {"lines that are no opening",
         {"", "; ouvertures du 22-19", "Ouverture 22-19", "33-29 12-16", "22-19 0-16", "22-", "ab-cd"},
         {},
         {"22-19"}},
        {"a square outside the board ends the line", {"22-19 12-40 23-20 "}, {{22, 19}, {12, 16}}, {}},
    };
    for (const Cas& c : cas) {
        TStringList l;
        for (const char* t : c.lignes)
            l.Add(t);
        jouer_partie(c.partie);
        // The second argument is the number of half-moves already played, hence also the number a
        // line must match before it can offer one.
        chercher_coups_dans(l, coup_courant);
        EXPECT_EQ(candidats(), c.attendus) << c.nom;
    }
}

// Builds 25 different first moves, 1-5 to 25-29, so no repeat shortens the list and only the limit
// max_coups_livre can cut it. The candidates kept are the first ones in the list.
TEST(Livre, AtMostTwentyCandidatesInListOrder)
{
    TStringList l;
    V tous;
    for (int de = 1; de <= 25; ++de) {
        char ligne[16];
        std::snprintf(ligne, sizeof ligne, "%2d-%2d ", de, de + 4);
        l.Add(ligne);
        tous.push_back(std::to_string(de) + "-" + std::to_string(de + 4));
    }
    jouer_partie({});
    chercher_coups_dans(l, 0);
    EXPECT_EQ(candidats(), V(tous.begin(), tous.begin() + max_coups_livre));
}

TEST(Livre, LongLinesAreReadWhole)
{
    // 100 moves, 600 characters: the move after the 90th lies far beyond 511 characters.
    std::string ligne;
    std::vector<Coups> partie;
    for (int i = 0; i < 100; ++i) {
        // The remainder keeps departures in 1 to 28 and arrivals in 5 to 32, all on the board. The
        // moves need not be legal, since matching compares only squares.
        const Coups c{i % 28 + 1, i % 28 + 5};
        char coup[16];
        std::snprintf(coup, sizeof coup, "%2d-%2d ", c.de, c.a);
        ligne += coup;
        // The game stops at 90 half-moves while the line goes on to 100. The candidate is
        // therefore the move for i = 90: 90 % 28 is 6, which gives 7-11.
        if (i < 90)
            partie.push_back(c);
    }
    jouer_partie(partie);
    TStringList l;
    l.Add(ligne);
    chercher_coups_dans(l, 90);
    EXPECT_EQ(candidats(), V{"7-11"});
    EXPECT_EQ(lire_ligne_ouverture(ligne).size(), 100u);
}

// The white and black list names come from the library's path by replacing the final ".ovv", in
// either case, with "_b.ouv" and "_n.ouv". An earlier ".OVV" inside the name stays. The length
// limit applies to the resulting name: 1 + 240 + 6 = 247 characters pass, while three letters more
// make 250 and are refused.
TEST(Livre, LibraryListNamesReplaceTheExtensionOnly)
{
    struct Cas {
        std::string chemin;
        bool accepte;
        std::string blancs, noirs;
    };
    const std::string longue(240, 'a');
    const Cas cas[] = {
        {"/b/bib/base.ovv", true, "/b/bib/base_b.ouv", "/b/bib/base_n.ouv"},
        {"/b/BASE.OVV", true, "/b/BASE_b.ouv", "/b/BASE_n.ouv"},
        {"/b/BASE.OVV.ovv", true, "/b/BASE.OVV_b.ouv", "/b/BASE.OVV_n.ouv"},
        {"/b/base.ouv", false, "", ""},
        {"/b/base", false, "", ""},
        {"ovv", false, "", ""},
        {"/" + longue + ".ovv", true, "/" + longue + "_b.ouv", "/" + longue + "_n.ouv"},
        {"/" + longue + "abc.ovv", false, "", ""},   // its "_b.ouv" name would not fit
    };
    for (const Cas& c : cas) {
        // The marker text shows that a refused path leaves both output strings as they were.
        std::string b = "avant", n = "avant";
        EXPECT_EQ(noms_listes_bibliotheque(c.chemin, b, n), c.accepte) << c.chemin;
        EXPECT_EQ(b, c.accepte ? c.blancs : "avant") << c.chemin;
        EXPECT_EQ(n, c.accepte ? c.noirs : "avant") << c.chemin;
    }
}

// ---- with the windows ----------------------------------------------------------------------------

using Bibliotheque = Fenetre;

// Nouvelle_ouv writes the record up to coup_courant into the edit of both windows, six characters
// for each half-move. A one-digit number gets a leading space, as in " 9-13 ".
TEST_F(Bibliotheque, CurrentGameBecomesALineThatReadsBack)
{
    jouer_partie({{22, 19}, {12, 16}, {23, 20}, {9, 13}});
    f->Nouvelle_ouv();
    EXPECT_EQ(Form2->Nouvelle_Ouverture->Text(), "22-19 12-16 23-20  9-13 ");
    EXPECT_EQ(Form3->Nouvelle_Ouverture->Text(), "22-19 12-16 23-20  9-13 ");

    TStringList l;
    l.Add(Form2->Nouvelle_Ouverture->Text());
    const V attendus = {"22-19", "12-16", "23-20", "9-13"};
    // Feeds the written line back to the lookup with 0, 1, 2 and 3 half-moves played. Each step
    // must offer the very next move, so writer and reader agree on the format.
    for (int h = 0; h < 4; ++h) {
        chercher_coups_dans(l, h);
        EXPECT_EQ(candidats(), V{attendus[h]}) << h;
    }

    // The record shown before the last moves: only the half-moves up to it.
    coup_courant = 2;
    f->Nouvelle_ouv();
    EXPECT_EQ(Form2->Nouvelle_Ouverture->Text(), "22-19 12-16 ");
    coup_courant = 0;
    f->Nouvelle_ouv();
    EXPECT_EQ(Form3->Nouvelle_Ouverture->Text(), "");
}

// The text ends at whichever comes first: coup_courant, the 42nd half-move or an entry whose
// departure is 0.
TEST_F(Bibliotheque, CurrentGameStopsAfterFortyTwoHalfMovesOrAnEmptyEntry)
{
    std::vector<Coups> partie;
    for (int i = 0; i < 60; ++i)
        partie.push_back({i % 28 + 1, i % 28 + 5});
    jouer_partie(partie);
    f->Nouvelle_ouv();
    const std::string texte = Form2->Nouvelle_Ouverture->Text();
    // 42 half-moves of six characters make 252, although the record holds 60.
    EXPECT_EQ(texte.size(), 42u * 6);
    const std::vector<CoupOuverture> relus = lire_ligne_ouverture(texte);
    ASSERT_EQ(relus.size(), 42u);
    EXPECT_EQ(relus.back().depart, historique_partie[42].depart);
    EXPECT_EQ(relus.back().arrivee, historique_partie[42].arrivee);

    // Emptying entry 3 leaves entries 1 and 2 as the whole text, even though coup_courant is still
    // 60.
    historique_partie[3].depart = 0;
    f->Nouvelle_ouv();
    EXPECT_EQ(Form3->Nouvelle_Ouverture->Text(), " 1- 5  2- 6 ");
}

TEST_F(Bibliotheque, EngineAsksTheListOfTheSideToMove)
{
    // The two lists differ so that asking the wrong one shows. At the first move black's list
    // would give 23-20 alone, and after 23-20 white's list would give 10-14 alone.
    Form2->Liste_Ouvertures->Items().Assign(lignes({"22-19 11-15 ", "23-20 10-14 "}));
    Form3->Liste_Ouvertures->Items().Assign(lignes({"23-20 10-14 ", "23-20 12-16 "}));

    jouer_partie({});
    trait = 0;
    hote().chercher_coups_bibliotheque();
    EXPECT_EQ(candidats(), (V{"22-19", "23-20"}));

    jouer_partie({{23, 20}});
    trait = 1;
    hote().chercher_coups_bibliotheque();
    EXPECT_EQ(candidats(), (V{"10-14", "12-16"}));
}

// Plays the shown move on damier and in the record, as the game does.
void jouer(int de, int a)
{
    const std::uint8_t camp = trait;
    const int n = compter_coups(camp);
    for (int i = 0; i < n; ++i) {
        // The first index is 1 for white and black alike; it does not select the side.
        const Coup& c = listes_coups[1][i];
        if (c.depart == case_interne(de) && c.arrivee == case_interne(a)) {
            damier[c.arrivee] = damier[c.depart];
            damier[c.depart] = vide;
            ++coup_courant;
            historique_partie[coup_courant].depart = c.depart;
            historique_partie[coup_courant].arrivee = c.arrivee;
            trait = static_cast<std::uint8_t>(1 - camp);
            compter_pieces();
            return;
        }
    }
    FAIL() << de << "-" << a << " is not legal";
}

TEST_F(Bibliotheque, ThinkDriverAnswersFromTheBookWithoutSearching)
{
    ASSERT_TRUE(f->Introduction());
    // The fixture's lists: white "22-18 11-15", "23-19 10-14"; black "21-17 12-16".
    jouer_partie({});
    position_initiale();
    trait = 0;
    // A fixed seed makes the draws repeatable, so the 40 tries below do not vary from run to run
    // on one C library.
    std::srand(7);
    std::vector<std::string> joues;
    for (int essai = 0; essai < 40; ++essai) {
        // The test never plays the returned move, so each try starts again from the first move of
        // the game.
        const std::uint8_t r = reflechir(0);
        // The result is an index into listes_coups[1], so the range is checked before it is used.
        ASSERT_LT(r, max_coups_liste);
        // A node count of zero is the sign that the answer came from the book and no search ran.
        EXPECT_EQ(noeuds, 0u);
        const Coup& c = listes_coups[1][r];
        joues.push_back(nom(c.depart, c.arrivee));
    }
    std::sort(joues.begin(), joues.end());
    // unique removes only neighbouring repeats, which is why the list is sorted first. Both of
    // white's book moves must remain, showing that the choice varies.
    joues.erase(std::unique(joues.begin(), joues.end()), joues.end());
    EXPECT_EQ(joues, (V{"22-18", "23-19"}));

    // Black answers white's 21-17 from its own list.
    jouer(21, 17);
    const std::uint8_t r = reflechir(1);
    ASSERT_LT(r, max_coups_liste);
    EXPECT_EQ(noeuds, 0u);
    EXPECT_EQ(nom(listes_coups[1][r].depart, listes_coups[1][r].arrivee), "12-16");

    // Out of the book the driver searches.
    jouer(12, 16);
    // White's lines open with 22-18 and 23-19, so none matches a game begun with 21-17 and the
    // search must run. The forced depth of 2 keeps it short; the setting is global and goes back
    // to 0 straight after the call.
    profondeur_imposee = 2;
    const std::uint8_t cherche = reflechir(0);
    profondeur_imposee = 0;
    EXPECT_LT(cherche, max_coups_liste);
    EXPECT_GT(noeuds, 0u);
}

TEST_F(Bibliotheque, ShippedListsAnswerTheFirstMovesFromTheBook)
{
    ASSERT_TRUE(f->Introduction());
    const fs::path livres = fs::path(TAVELIN_SOURCE_DIR) / "data" / "ouvertures";
    // Replaces the fixture's short lists with the shipped ones, so the answers below come from the
    // real files.
    Form2->Liste_Ouvertures->Items().LoadFromFile((livres / fichier_ouvertures_blancs).string());
    Form3->Liste_Ouvertures->Items().LoadFromFile((livres / fichier_ouvertures_noirs).string());
    jouer_partie({});
    position_initiale();
    trait = 0;
    std::srand(11);
    const std::uint8_t r = reflechir(0);
    ASSERT_LT(r, max_coups_liste);
    EXPECT_EQ(noeuds, 0u);
    // A copy, not a reference: jouer calls compter_coups, which fills listes_coups again while the
    // move is still needed for the message at the end.
    const Coup blanc = listes_coups[1][r];
    jouer(numero_affiche(blanc.depart), numero_affiche(blanc.arrivee));
    const std::uint8_t n = reflechir(1);
    ASSERT_LT(n, max_coups_liste);
    EXPECT_EQ(noeuds, 0u) << "black answers " << nom(blanc.depart, blanc.arrivee) << " from its list";
}

// ---- changing the active library -----------------------------------------------------------------

class ChangerBibliotheque : public OuverturesGardees {
protected:
    // The base fixture is set up first, as the relative file names below are resolved against the
    // current folder. The two list texts are kept as the state that a cancelled or failed change
    // must leave.
    void SetUp() override
    {
        OuverturesGardees::SetUp();
        const fs::path d = dossier_programme();
        Form2->Liste_Ouvertures->Items().LoadFromFile("ouvert_b.ouv");
        Form3->Liste_Ouvertures->Items().LoadFromFile("ouvert_n.ouv");
        liste_b_ = Form2->Liste_Ouvertures->Items().Text();
        liste_n_ = Form3->Liste_Ouvertures->Items().Text();
        // "bob": a naive change of the first "b" of the path would look for nob_b.ouv.
        ecrire_octets(d / "Parametres" / "bob.ovv", "");
        // White's lines are deliberately out of order, 23-20 before 21-18, so that the sorting
        // done by the list box can be seen.
        ecrire_octets(d / "Parametres" / "bob_b.ouv", "23-20  9-13 \r\n21-18 10-14 \r\n");
        ecrire_octets(d / "Parametres" / "bob_n.ouv", "22-19 12-16 \r\n");
    }
    void TearDown() override
    {
        // remove accepts a file that is not there, which matters because one test alone creates
        // bob.txt and others delete a list themselves.
        for (const char* n : {"bob.ovv", "bob_b.ouv", "bob_n.ouv", "bob.txt"})
            fs::remove(dossier_programme() / "Parametres" / n);
        OuverturesGardees::TearDown();
    }

    // Nothing changed: the lists, the active files and the current folder.
    void rien_ne_change()
    {
        const fs::path d = dossier_programme();
        EXPECT_EQ(Form2->Liste_Ouvertures->Items().Text(), liste_b_);
        EXPECT_EQ(Form3->Liste_Ouvertures->Items().Text(), liste_n_);
        EXPECT_EQ(lire(d / "ouvert_b.ouv"), actif_b_);
        EXPECT_EQ(lire(d / "ouvert_n.ouv"), actif_n_);
        EXPECT_EQ(GetCurrentDir(), d.string());
        EXPECT_EQ(f->OpenDialog1->InitialDir(), d.string());
    }

    std::string liste_b_, liste_n_;
};

TEST_F(ChangerBibliotheque, ChosenLibraryBecomesTheActiveOne)
{
    const fs::path d = dossier_programme();
    // The answer is queued before the click, since the dialogue takes it while the handler runs.
    ScriptDialogues::PushFile((d / "Parametres" / "bob.ovv").string());
    f->Changerbibliothqueouvertures1Click();

    const ShownDialogue* dlg = ScriptDialogues::Last();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->kind, ShownDialogue::OpenFile);
    EXPECT_EQ(dlg->filter, "Fichiers d'ouvertures (*.ovv)|*.OVV| ");
    EXPECT_EQ(dlg->initialDir, (d / "Parametres").string());

    // The lists take their list boxes' order, and so do the rewritten active files.
    EXPECT_EQ(Form2->Liste_Ouvertures->Items().Lines(), (V{"21-18 10-14 ", "23-20  9-13 "}));
    EXPECT_EQ(Form3->Liste_Ouvertures->Items().Lines(), V{"22-19 12-16 "});
    EXPECT_EQ(lire(d / "ouvert_b.ouv"), "21-18 10-14 \r\n23-20  9-13 \r\n");
    EXPECT_EQ(lire(d / "ouvert_n.ouv"), "22-19 12-16 \r\n");
    int actifs = 0;   // one spelling for each active list
    // Names are compared without regard to case. On a file system that tells cases apart, writing
    // "ouvert_b.ouv" beside "Ouvert_b.ouv" would leave two files and a count of 2.
    for (const fs::directory_entry& e : fs::directory_iterator(d))
        actifs += SameText(e.path().filename().string(), "Ouvert_b.ouv") ? 1 : 0;
    EXPECT_EQ(actifs, 1);
    // The dialogue opened in Parametres, yet the current folder and the dialogue's starting folder
    // must both be the program's again afterwards.
    EXPECT_EQ(GetCurrentDir(), d.string());
    EXPECT_EQ(f->OpenDialog1->InitialDir(), d.string());
    EXPECT_TRUE(boites().empty());
}

// Calls the handler directly, so EFOpenError reaches the test instead of ending in a message box.
// After each attempt the lists, files and folders are compared with the state kept by SetUp.
TEST_F(ChangerBibliotheque, CancelOrAFaultyChoiceChangesNothing)
{
    const fs::path p = dossier_programme() / "Parametres";
    ScriptDialogues::PushCancel();
    f->Changerbibliothqueouvertures1Click();
    rien_ne_change();

    // Not a library's handle.
    ecrire_octets(p / "bob.txt", "");
    ScriptDialogues::PushFile((p / "bob.txt").string());
    EXPECT_THROW(f->Changerbibliothqueouvertures1Click(), EFOpenError);
    rien_ne_change();

    // Black's list is missing: white's, already readable, is not taken either.
    fs::remove(p / "bob_n.ouv");
    ScriptDialogues::PushFile((p / "bob.ovv").string());
    EXPECT_THROW(f->Changerbibliothqueouvertures1Click(), EFOpenError);
    rien_ne_change();
}

TEST_F(ChangerBibliotheque, MenuItemReportsAFileErrorInTheStandardBox)
{
    const fs::path p = dossier_programme() / "Parametres";
    fs::remove(p / "bob_b.ouv");
    ScriptDialogues::PushFile((p / "bob.ovv").string());
    // Going through the menu item's own Click turns the exception into a box, so nothing is thrown
    // here and the text can be checked.
    f->Changerbibliothqueouvertures1->Click();
    ASSERT_EQ(boites().size(), 1u);
    EXPECT_NE(boites()[0].find("Impossible d'ouvrir le fichier"), std::string::npos) << boites()[0];
    EXPECT_NE(boites()[0].find("bob_b.ouv"), std::string::npos) << boites()[0];
    rien_ne_change();
}

} // namespace
} // namespace essai
