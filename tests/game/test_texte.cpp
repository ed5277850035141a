// The game as text: the export's exact bytes, reading games back from text (the reader's table of
// cases, then the menu handler with the list of games, illegal moves and noise).
#include "support_programme.h"
#include "support_texte.h"

#include <algorithm>
#include <functional>

#include "engine/hote.h"

#include "game/lecture_texte.h"

namespace essai {
namespace {

// Checks how a draughts game passes to text and back. The export tests play moves in the window,
// save through a scripted file dialogue and compare the resulting text. The reader tests work
// without the window: texte_a_importer normalises raw text, lister_parties names the games in it
// and lire_partie extracts one as pairs of squares. The import tests run the menu handler and
// check the game's globals, the move list and the message boxes. Where an import must change
// nothing, etat() is taken before it and compared afterwards.
class TexteExport : public PartieLegale {};

TEST_F(TexteExport, WritesTheExampleGameByteForByte)
{
    // Won by white and shown at half-move 11: white's sixth move is left out.
    const char* coups[] = {"23-20", "10-14", "20-15", "11x20", "24x15", "12x19",
                           "22x15", "14-19", "27-23", "06-11", "23-18", "11-15"};
    // The texts have a fixed width: two digits, a separator at index 2, two digits. Low squares
    // therefore need their leading zero, as in "06-11", and an 'x' alone marks a capture.
    for (const std::string c : coups)
        jouer_avec_prises(case_montree(c.substr(0, 2)), case_montree(c.substr(3, 2)),
                          c[2] == 'x' ? std::vector<int>{32} : std::vector<int>{});
    // Twelve half-moves were played, so one step back shows eleven. The eleventh is white's and
    // has no black reply on show, which is why the export stops after five full moves.
    f->reprise();
    ASSERT_EQ(coup_courant, 11);
    resultat_partie = 2;
    // The reference is found from the source directory, so the comparison does not depend on the
    // current directory, which the next check covers separately.
    EXPECT_EQ(exporter("exemple.txt"), lire(fs::path(TAVELIN_SOURCE_DIR) / "tests/game/donnees/partie_exemple.txt"));
    EXPECT_EQ(GetCurrentDir(), dossier_programme().string());
    EXPECT_EQ(f->SaveDialog1->InitialDir(), dossier_programme().string());
    EXPECT_EQ(ScriptDialogues::Last()->filter, "Fichiers texte (*.txt)|*.TXT|Fichiers commentaires (*.damt)|*.DAMT");
}

TEST_F(TexteExport, HeaderByResultAndMoveLinesOfFourUpToTheShownHalfMove)
{
    struct Cas {
        std::int32_t resultat;
        int joues, montre;
        std::string en_tete;
        // One entry per expected line of moves, giving the number of full moves on it. With 15
        // half-moves shown there are seven full moves, split 4 and 3, and white's unanswered
        // eighth is left out; with 6 shown there is one line of three.
        std::vector<int> coups_par_ligne;
    };
    const Cas cas[] = {
        {2, 0, 0, "50%-Tavelin  2-0", {}},
        {1, 1, 1, "50%-Tavelin  1-1", {}},
        {0, 14, 14, "50%-Tavelin  0-2", {4, 3}},
        {3, 15, 15, "50%-Tavelin ", {4, 3}},
        {3, 16, 6, "50%-Tavelin ", {3}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.en_tete + " " + std::to_string(c.montre));
        // One window serves all the cases, so the board and the list are reset each time. The
        // percent sign in white's name must reach the header unchanged.
        f->remplir();
        f->ListBox1->Items().Clear();
        f->Nom_blanc->setCaption("50%");
        ASSERT_EQ(jouer_partie_legale(c.joues), c.joues);
        while (coup_courant > c.montre)
            f->reprise();
        resultat_partie = c.resultat;
        const std::string texte = exporter("entete.txt");
        std::vector<std::string> lignes;
        // Only text ended by CR LF becomes a line. A last line without its line end would be
        // missing here and fail the size check below.
        for (std::size_t p = 0, q; (q = texte.find("\r\n", p)) != std::string::npos; p = q + 2)
            lignes.push_back(texte.substr(p, q - p));
        ASSERT_EQ(lignes.size(), 2 + c.coups_par_ligne.size());
        EXPECT_EQ(lignes[0], c.en_tete);
        EXPECT_EQ(lignes[1], "Tavelin144");
        // Runs on from one line to the next: with {4, 3} the first line joins list rows 0 to 3 and
        // the second rows 4 to 6, each followed by two blanks.
        int numero = 1;
        for (std::size_t l = 0; l < c.coups_par_ligne.size(); ++l) {
            std::string attendu;
            for (int k = 0; k < c.coups_par_ligne[l]; ++k)
                attendu += f->ListBox1->Items().Strings(numero++ - 1) + "  ";
            EXPECT_EQ(lignes[2 + l], attendu);
        }
    }
}

TEST_F(TexteExport, CancelWritesNothingAndAFileThatCannotBeMadeSaysSo)
{
    jouer_partie_legale(4);
    // The answer is queued before the click because the handler asks for its file name while it
    // runs.
    ScriptDialogues::PushCancel();
    f->Crerunfichiertexte1Click();
    EXPECT_TRUE(boites().empty());

    // A directory already holding the chosen name makes opening the file for writing fail,
    // whatever the user's rights.
    const std::string dossier = fichier_texte("dossier.txt");
    fs::create_directories(dossier);
    ScriptDialogues::PushFile(dossier);
    f->Crerunfichiertexte1Click();
    EXPECT_EQ(boites(), std::vector<std::string>({"Erreur: Impossible d'ouvrir ce fichier"}));
    EXPECT_TRUE(fs::is_directory(dossier));
    EXPECT_EQ(GetCurrentDir(), dossier_programme().string());
}

TEST_F(TexteExport, ExportThenImportGivesBackTheGame)
{
    // An even number matters: the export drops a white move without a reply, so an odd count could
    // not come back whole.
    ASSERT_EQ(jouer_partie_legale(60), 60);
    // One name has an accent and the other a single blank inside. Both must survive, although two
    // blanks separate the names from the result in the header.
    f->Nom_blanc->setCaption("Élodie");
    f->Nom_noir->setCaption("Jean Marc");
    resultat_partie = 2;
    const std::string texte = exporter("aller-retour.txt");
    const Etat avant = etat();
    // Boards are kept as 32-byte strings starting at element 1, since element 0 is not a playing
    // square.
    std::vector<std::string> plateaux;
    for (int h = 0; h <= coup_courant; ++h)
        plateaux.emplace_back(reinterpret_cast<const char*>(historique_partie[h].damier + 1), 32);

    // Wipes the game and the name first, so that the equalities below can come only from the
    // import.
    f->remplir();
    f->ListBox1->Items().Clear();
    f->Nom_blanc->setCaption("x");
    importer("aller-retour.txt", texte);
    EXPECT_EQ(etat(), avant);
    for (int h = 0; h <= coup_courant; ++h)
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(historique_partie[h].damier + 1), 32), plateaux[h]) << h;
    EXPECT_EQ(lire_nom(nom_blancs), "Élodie");
    EXPECT_EQ(f->B3D->Caption(), "Élodie");
    EXPECT_EQ(f->N3D->Caption(), "Jean Marc");
    EXPECT_EQ(mode_partie, 0);
    EXPECT_EQ(tour_ordinateur, 0);
}

// ---- the reader -----------------------------------------------------------------------------

struct CasLecture {
    const char* nom;
    std::string texte;
    // Counts the games from 0, in the order in which lister_parties returns them.
    int choix;
    std::string blancs, noirs;
    // Departure and arrival, white and black in turn. A square that cannot be read is 0, so
    // "23-D4" gives {0, 18}, and a white move without a reply is followed by {0, 0}.
    std::vector<std::pair<int, int>> demi_coups;   // board squares
};

// Squares of the examples by their shown names: 23 is square 22, 19 is 18, 10 is 11, 14 is 15.
const CasLecture cas_lecture[] = {
    {"numbers", "Dupont-Durand\r\n1.23-19 10-14\r\n", 0, "Dupont", "Durand", {{22, 18}, {11, 15}}},
    {"algebraic", "Dupont-Durand\r\n1.C3-D4 F6-E5\r\n", 0, "Dupont", "Durand", {{22, 18}, {11, 15}}},
    {"mixed notations read as algebraic", "A-B\r\n1.23-D4 F6-14\r\n", 0, "A", "B", {{0, 18}, {11, 0}}},
    {"landings of a capture", "A-B\r\n1.22-18 11-15\r\n2.18x11x04 ", 0, "A", "B",
     {{23, 19}, {10, 14}, {19, 1}, {0, 0}}},
    {"algebraic chain with dashes", "A-B\r\n1.C3-E5-G7 B6xD4xF2\r\n", 0, "A", "B", {{22, 8}, {9, 27}}},
    {"a shown chain with dashes stops", "A-B\r\n1.22-15-08\r\n", 0, "A", "B", {{23, 14}, {0, 0}}},
    {"one-digit squares after a blank", "A-B\r\n1. 9-13 22-18  9-13\r\n", 0, "A", "B", {{12, 16}, {23, 19}}},
    {"one digit without a blank", "A-B\r\n1.9-13 10-14\r\n", 0, "A", "B", {{0, 0}, {0, 0}}},
    {"white at the very end", "A-B\r\n1.23-19", 0, "A", "B", {{22, 18}, {0, 0}}},
    {"the export's header and marker", "Inconnu-Tavelin  2-0\r\nTavelin144\r\n 1.23-19 10-14  \r\n", 0,
     "Inconnu", "Tavelin", {{22, 18}, {11, 15}}},
    {"a header without result", "Inconnu-Tavelin \r\nTavelin144\r\n", 0, "Inconnu", "Tavelin", {}},
    {"moves without header", "1.23-19 10-14\r\n", 0, "", "", {{22, 18}, {11, 15}}},
    {"long names keep 19 characters", "Abcdefghijklmnopqrstuvwxyz-Éàèùâêîôûçëïüÿœæ\r\n", 0,
     "Abcdefghijklmnopqrs", "Éàèùâêîôûçëïüÿœæ", {}},
    {"second of three games", "A-B\r\n1.23-19\r\n\r\nC-D\r\n1.24-20 10-14\r\n \r\nE-F\r\n1.21-17\r\n", 1,
     "C", "D", {{21, 17}, {11, 15}}},
    {"third game after a one-character line", "A-B\r\n1.23-19\r\n\r\nC-D\r\n\r\n\r\n*\r\nE-F\r\n1.21-17\r\n", 2,
     "E", "F", {{24, 20}, {0, 0}}},
    {"unix line ends", "A-B\n1.23-19\n\nC-D\n1.24-20 10-14\n", 1, "C", "D", {{21, 17}, {11, 15}}},
    {"tags, comments and variations",
     "[Event \"Club\"]\r\n[White \"Rossi\"]\r\n[Black \"Bianchi\"]\r\n[Result \"2-0\"]\r\n\r\n"
     "1. 23-19 {a usual start.} 10-14 (1... 11-15 2. 19x10) 2. 24-20 {2. 21-17} 1... 14x23 2-0\r\n\r\n"
     "[White \"Verdi\"]\r\n[Black \"Neri\"]\r\n\r\n1. 22-18\r\n",
     0, "Rossi", "Bianchi", {{22, 18}, {11, 15}, {21, 17}, {0, 0}, {15, 22}, {0, 0}}},
    {"second tagged game", "[White \"Rossi\"]\r\n\r\n1. 23-19\r\n\r\n[White \"Verdi\"]\r\n[Black \"Neri\"]\r\n\r\n1. 22-18\r\n",
     1, "Verdi", "Neri", {{23, 19}, {0, 0}}},
};

TEST(LectureTexte, TableOfTexts)
{
    for (const CasLecture& c : cas_lecture) {
        SCOPED_TRACE(c.nom);
        // The reader and the list both get the normalised text, as their game indexes must agree.
        const std::string texte = texte_a_importer(c.texte);
        PartieImportee p;
        ASSERT_TRUE(lire_partie(texte, c.choix, p));
        EXPECT_EQ(p.noms.blancs, c.blancs);
        EXPECT_EQ(p.noms.noirs, c.noirs);
        std::vector<std::pair<int, int>> lus;
        for (int k = 0; k < p.nb; ++k)
            lus.emplace_back(p.de[k], p.a[k]);
        EXPECT_EQ(lus, c.demi_coups);
        const std::vector<NomsPartie> liste = lister_parties(texte);
        // Must stop the test, because the next line indexes the list with the same choice.
        ASSERT_GT(liste.size(), static_cast<std::size_t>(c.choix));
        EXPECT_EQ(liste[c.choix].blancs, c.blancs);
    }
}

TEST(LectureTexte, LimitsOfTheTextTheGamesAndTheHalfMoves)
{
    EXPECT_EQ(texte_a_importer(std::string(70000, 'a')).size(), 64000u);
    // The explicit length 14 carries the zero byte into the string; the text ends there and the
    // move behind it is lost.
    EXPECT_EQ(texte_a_importer(std::string("A-B\r\n\0 1.23-19", 14)), "A-B\r\n");
    // Lone CR and lone LF become CR LF, while an existing pair is not doubled. The single byte
    // 0xE9 comes out as é in UTF-8.
    EXPECT_EQ(texte_a_importer("a\rb\nc\r\n\xe9t\xe9"), "a\r\nb\r\nc\r\nété");

    std::string partie = "A-B\r\n";
    // 200 numbered moves make 400 half-moves, well over the 250 that are kept.
    for (int i = 1; i <= 200; ++i)
        partie += std::to_string(i) + ".23-19 10-14 ";
    PartieImportee p;
    ASSERT_TRUE(lire_partie(texte_a_importer(partie), 0, p));
    EXPECT_EQ(p.nb, 250);

    std::string parties;
    for (int i = 0; i < 60; ++i)
        parties += "J" + std::to_string(i) + "-X\r\n1.23-19\r\n\r\n";
    EXPECT_EQ(lister_parties(texte_a_importer(parties)).size(), 50u);
    // Index 50 is the first one past the list's limit. The refusal must also clear p, which still
    // holds the 250 half-moves read above.
    EXPECT_FALSE(lire_partie(texte_a_importer(parties), 50, p));
    EXPECT_EQ(p.nb, 0);
}

// ---- the menu handler ---------------------------------------------------------------------

class TexteImport : public PartieLegale {};

TEST_F(TexteImport, AnIllegalHalfMoveIsSkippedAndTheNextTriedForTheSameSide)
{
    // Two white first moves of the generator, in shown names; "01-05" is no move of white's.
    compter_coups(0);
    const Coup premier = listes_coups[1][0];
    const std::string blanc = std::string(noms_cases[premier.depart]) + "-" + noms_cases[premier.arrivee];
    // The legal move stands where black's reply would be, yet white plays it, because the skipped
    // half-move did not pass the turn.
    importer("illegal.txt", "Un-Deux\r\n1.01-05 " + blanc + "\r\n");
    // The blank at the end of the row is where black's reply will go; a row with both moves has
    // none.
    EXPECT_EQ(lignes_liste(f->ListBox1), std::vector<std::string>({" 1." + blanc + " "}));
    EXPECT_EQ(coup_courant, 1);
    EXPECT_EQ(dernier_coup, 1);
    EXPECT_EQ(trait, 1);
    EXPECT_EQ(damier_affiche[premier.arrivee], pion_blanc);
    EXPECT_EQ(damier_affiche[premier.depart], vide);
    EXPECT_EQ(f->Nom_blanc->Caption(), "Un");
    EXPECT_EQ(f->Nom_noir->Caption(), "Deux");
    EXPECT_EQ(ScriptDialogues::Last()->filter,
              "Fichiers texte (*.txt)|*.TXT|Fichiers doc (*.doc)|*.DOC|Fichiers PDN (*.pdn)|*.PDN");
    EXPECT_EQ(GetCurrentDir(), dossier_programme().string());
}

TEST_F(TexteImport, SeveralGamesWaitForTheChoiceInTheList)
{
    const std::string fichier = "Alpha-Beta\r\n1.23-19\r\n\r\nGamma-Delta\r\n1.24-20 10-14\r\n";
    struct Cas {
        std::function<void()> choisir;
        bool importe;
    };
    // Filled by the posted callback while the panel is open and checked only after the import has
    // returned.
    std::vector<std::string> etiquettes;
    bool panneau_visible = false;
    const Cas cas[] = {
        {[&] { f->ListBox16->setItemIndex(1); f->ListBox16Click(); }, true},
        {[&] { f->ListBox16->setItemIndex(-1); f->ListBox16Click(); }, false},
        {[&] { f->ListBox16->setItemIndex(0); f->ListeCancelClick(); }, false},
    };
    for (const Cas& c : cas) {
        jouer_partie_legale(3);
        const Etat avant = etat();
        // Posted before the import starts, since the handler waits for a choice and the callback
        // has to make it from inside that wait.
        Application->Post([&] {
            panneau_visible = f->Panel2->Visible();
            etiquettes = lignes_liste(f->ListBox16);
            // c refers to the array element itself, so comparing addresses picks out the first
            // case and the picture is taken once.
            if (&c == &cas[0])
                photographier(f, "liste_parties.png");
            c.choisir();
        });
        importer("deux.txt", fichier);
        EXPECT_TRUE(panneau_visible);
        EXPECT_FALSE(f->Panel2->Visible());
        EXPECT_EQ(etiquettes, std::vector<std::string>({" 1:Alpha", " 2:Gamma"}));
        if (c.importe) {
            EXPECT_EQ(f->Nom_blanc->Caption(), "Gamma");
            EXPECT_EQ(lignes_liste(f->ListBox1), std::vector<std::string>({" 1.24-20 10-14"}));
        } else {
            EXPECT_EQ(etat(), avant);
        }
    }
}

TEST_F(TexteImport, NoiseOrAMissingFileLeavesTheGameAsItWas)
{
    jouer_partie_legale(5);
    const Etat avant = etat();
    // Binary bytes and prose, as a picture or a letter opened by mistake.
    std::string bruit = "\x89PNG\x1a\x02\x7f";
    // 37 and 128 have no common factor, so the bytes run through all values from 0x80 to 0xFF
    // (0x80, 0xA5, 0xCA...). None is zero, which would cut the text short before the prose.
    for (int i = 0; i < 2000; ++i)
        bruit += static_cast<char>(0x80 + (i * 37) % 128);
    bruit += "\r\nLorem ipsum dolor sit amet. Consectetur adipiscing elit...\r\n\r\n(x) {y} [z]\r\n";
    importer("bruit.txt", bruit);
    EXPECT_EQ(etat(), avant);
    EXPECT_EQ(boites(), std::vector<std::string>({"Erreur: Aucune partie lisible dans ce fichier"}));

    ScriptDialogues::Reset();
    ScriptDialogues::SetActive(true);
    // The path is queued by hand because importer is given a text for its file, and here the file
    // must not exist.
    ScriptDialogues::PushFile(dossier_textes() + "/absent.txt");
    f->Ouvrirunfichiertexte1Click();
    EXPECT_EQ(etat(), avant);
    EXPECT_EQ(boites(), std::vector<std::string>({"Erreur: Impossible d'ouvrir ce fichier"}));
    EXPECT_EQ(GetCurrentDir(), dossier_programme().string());
}

// Records at the search's pumps whether a text file could be opened: reading one lists moves
// in the search's own root list.
class HoteMenus : public HoteMoteur {
public:
    // Called during the search, so each entry is the menu item's state at one pump.
    void pomper_messages() override { ouvrir_texte.push_back(Form1->Ouvrirunfichiertexte1->Enabled()); }
    std::vector<bool> ouvrir_texte;
};

TEST_F(TexteImport, ReadingAGameIsLockedWhileTheComputerThinks)
{
    f->Niveau01Click();
    // The search works on damier, so the shown position is copied there first.
    std::memcpy(damier, damier_affiche, sizeof damier);
    tour_ordinateur = 1;
    HoteMenus hote;
    installer_hote(&hote);
    ordinateur_joue(f);
    // The host is a local object, so it must be taken out before the test ends and its address
    // becomes invalid.
    installer_hote(nullptr);
    // Without at least one pump the count of zero below would prove nothing.
    ASSERT_FALSE(hote.ouvrir_texte.empty());
    EXPECT_EQ(std::count(hote.ouvrir_texte.begin(), hote.ouvrir_texte.end(), true), 0);
    EXPECT_TRUE(f->Ouvrirunfichiertexte1->Enabled());
}

} // namespace
} // namespace essai
