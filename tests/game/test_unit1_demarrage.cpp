// Start-up from the intro screen, and the two ways out of the program.
#include "support_programme.h"
#include "support_unit1.h"

#include <unistd.h>

namespace essai {
namespace {


using Demarrage = Fenetre;

// Pins the starting state that the failure tests below check again: Tag 0 with Intro showing means
// the game has not started, and a successful Introduction sets Tag to 1 and hides Intro.
TEST_F(Demarrage, BeforeStartUpOnlyHelpMenuAndIntroShow)
{
    EXPECT_EQ(f->Tag(), 0);
    EXPECT_TRUE(f->Intro->Visible());
    EXPECT_TRUE(f->Aide1->Visible());
    // The same nine menus are expected visible after Introduction, so a menu added to one list
    // belongs in the other too.
    for (TMenuItem* m : {f->Fichier1, f->Edition1, f->Affichage1, f->Joueurs1, f->Niveau1,
                         f->Ouvertures1, f->Analyse2, f->Apprentissage1, f->Options1})
        EXPECT_FALSE(m->Visible()) << m->Name();
    EXPECT_TRUE(f->Timer1->Enabled());
    EXPECT_EQ(f->Timer1->Interval(), 1000);
    // Comparing the whole list of checked names proves two things at once: Damier3D1 carries the
    // mark, and the other eight board styles do not.
    EXPECT_EQ(coches({f->Damier2D1, f->Damier3D1, f->Damier3D2, f->Damier3D3, f->Damier3D4,
                      f->Damier3D5, f->Damier3D6, f->Damier3D7, f->Damier3D8}),
              std::vector<std::string>{"Damier3D1"});
}

TEST_F(Demarrage, IntroductionSetsUpTheGame)
{
    // ASSERT ends the test here on failure, since the checks below read state that a refused start
    // does not set up.
    ASSERT_TRUE(f->Introduction());
    // The message after << is built only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(boites().empty()) << boites().front();

    EXPECT_EQ(f->Tag(), 1);
    EXPECT_FALSE(f->Intro->Visible());
    EXPECT_FALSE(f->Alphabeticalnumber1->Visible());
    EXPECT_EQ(f->Label5->Caption(), "TAVELIN 3D");
    EXPECT_EQ(f->Label6->Caption(), "Version 7.00");
    EXPECT_TRUE(f->Panel10->Visible());
    EXPECT_EQ(f->Nouvelle_partie->ActivePage(), f->Entrainement);
    EXPECT_EQ(f->Onglet->ActivePage(), f->Liste);
    for (TMenuItem* m : {f->Fichier1, f->Edition1, f->Affichage1, f->Joueurs1, f->Niveau1,
                         f->Ouvertures1, f->Analyse2, f->Apprentissage1, f->Options1})
        EXPECT_TRUE(m->Visible()) << m->Name();
    // The list type is spelled out because a braced list of different control pointer types cannot
    // be deduced; the menu loops do without it as their items share one type.
    for (TControl* c : std::initializer_list<TControl*>{f->Panel6, f->Panel7, f->ListBox1,
                                                        f->ListBox2, f->Joue, f->Onglet})
        EXPECT_TRUE(c->Visible()) << c->Name();
    EXPECT_EQ(std::string(repertoire_depart), GetCurrentDir());

    // Position, level, sides and names.
    for (int s = 1; s <= 32; ++s)
        EXPECT_EQ(damier_affiche[s], s <= 12 ? pion_noir : s >= 21 ? pion_blanc : vide) << s;
    // Trait 0 is White's turn. With the computer on black (couleur_ordinateur 1), the person moves
    // first, hence tour_ordinateur 0.
    EXPECT_EQ(trait, 0);
    EXPECT_EQ(niveau, 5);
    EXPECT_EQ(temps_periode, 160);
    EXPECT_EQ(temps_limite, 178);
    EXPECT_EQ(f->Nbminutes->Text(), "3");
    EXPECT_TRUE(f->Niveau05->Checked());
    EXPECT_EQ(tour_ordinateur, 0);
    EXPECT_EQ(adversaire_ordinateur, 1);
    EXPECT_EQ(couleur_ordinateur, 1);
    EXPECT_EQ(bibliotheques_actives, 1);
    EXPECT_EQ(resultat_partie, 3);
    EXPECT_EQ(f->Nom_noir->Caption(), "Tavelin");
    EXPECT_EQ(f->N3D->Caption(), "Tavelin : ");
    EXPECT_EQ(f->Nom_blanc->Caption(), "Inconnu");
    EXPECT_EQ(f->B3D->Caption(), "Inconnu : ");
    EXPECT_EQ(f->Couleurordi->Caption(), "Ordinateur noir");
    // The first record entry holds the start as it is shown: going back to it, or resuming the
    // automatic save, keeps the computer on black and the names.
    const FichePosition& debut = historique_partie[0];
    EXPECT_EQ(debut.couleur_ordinateur, 1);
    // EXPECT_STREQ compares the characters of the stored names; EXPECT_EQ on C strings would
    // compare addresses.
    EXPECT_STREQ(debut.nom_noirs, "Tavelin");
    EXPECT_STREQ(debut.nom_blancs, "Inconnu");
    EXPECT_EQ(debut.damier[1], pion_noir);
    EXPECT_EQ(debut.damier[32], pion_blanc);
    EXPECT_EQ(temps_blancs, 0);
    EXPECT_EQ(temps_noirs, 0);
    EXPECT_EQ(style_damier, 0);
    EXPECT_EQ(x_cases_3d[1], 538);
    EXPECT_EQ(y_cases_3d[1], 57);
    EXPECT_EQ(x_cases_3d[28], 187);
    EXPECT_EQ(y_cases_3d[28], 316);
    EXPECT_EQ(x_cases_3d[32], 244);
    EXPECT_EQ(y_cases_3d[32], 370);
    // A null entry must end the test here, because the next check draws its pixel from one of
    // these bitmaps.
    for (TBitmap* b : f->images_2d)
        ASSERT_NE(b, nullptr);
    EXPECT_EQ(f->images_2d[TForm1::image_case_claire]->Canvas().Pixels(30, 30), coul_case_claire);
}

TEST_F(Demarrage, IntroductionLoadsTheEngineData)
{
    ASSERT_TRUE(f->Introduction());
    // Key file and an empty transposition table of 100 units.
    EXPECT_EQ(aleas_hachage[33], mot_cle(33));
    // Both key tables come from one run of words: the control keys start where the nb_aleas hash
    // keys end, so entry 33 here is word nb_aleas + 33.
    EXPECT_EQ(aleas_controle[33], mot_cle(nb_aleas + 33));
    // Size 100 with shift 2 is the pair that the menu item N15Mo1 sets.
    EXPECT_EQ(taille_hachage, 100);
    EXPECT_EQ(decalage_hachage, 2);
    ASSERT_NE(table_transposition, nullptr);
    EXPECT_EQ(entrees_en_service(), 100u * entrees_par_unite);
    // Looks at one entry in 997 across the part in use, enough to notice a table that was not
    // emptied without reading all of it.
    for (std::uint32_t i = 0; i < entrees_en_service(); i += 997)
        ASSERT_EQ(table_transposition[i].type, 0) << i;
    // Learning table, parameters, opening lists, endgame databases.
    EXPECT_EQ(table_apprentissage[7].cle, cle_apprise);
    EXPECT_EQ(table_apprentissage[7].score, score_appris);
    EXPECT_EQ(tables_pions_phase[0][1], octet_parametre(1));
    // The file holds rows of 33 bytes, one per phase, so [phase][square] is byte phase * 33 +
    // square: [0][1] is byte 1 and [7][32] is byte 263.
    EXPECT_EQ(tables_pions_phase[7][32], octet_parametre(7 * 33 + 32));
    // The cast to a signed byte turns a file byte above 127 into the negative weight it stands
    // for.
    EXPECT_EQ(poids_temps[7], static_cast<std::int8_t>(octet_parametre(302)));
    // The count is asserted first because the next line indexes the list.
    ASSERT_EQ(Form2->Liste_Ouvertures->Items().Count(), 2);
    EXPECT_EQ(Form2->Liste_Ouvertures->Items()[0], "22-18 11-15");   // the list box keeps its lines sorted
    ASSERT_EQ(Form3->Liste_Ouvertures->Items().Count(), 1);
    EXPECT_EQ(Form3->Liste_Ouvertures->Items()[0], "21-17 12-16");
    EXPECT_EQ(bases_finales_chargees, 1);
    EXPECT_TRUE(table_finale_chargee(TableFinale::ddopd));
}

// A missing style picture is not an error: start-up succeeds and just the matching menu item is
// greyed.
TEST_F(Demarrage, StyleItemIsDisabledOnlyWhenItsPictureIsMissing)
{
    {
        // The picture is away only inside this block, so it is back in place before the checks
        // run.
        FichierRetire retire("damier5i.bmp");
        ASSERT_TRUE(f->Introduction());
    }
    EXPECT_FALSE(f->Damier3D5->Enabled());
    for (TMenuItem* m : {f->Damier2D1, f->Damier3D1, f->Damier3D2, f->Damier3D3, f->Damier3D4,
                         f->Damier3D6, f->Damier3D7, f->Damier3D8})
        EXPECT_TRUE(m->Enabled()) << m->Name();
}

// Counterpart of the test above: it shows that the disabled item there comes from the missing
// picture and is not its normal state.
TEST_F(Demarrage, AllStylesStayEnabledWithAllPictures)
{
    ASSERT_TRUE(f->Introduction());
    for (TMenuItem* m : {f->Damier3D1, f->Damier3D2, f->Damier3D3, f->Damier3D4, f->Damier3D5,
                         f->Damier3D6, f->Damier3D7, f->Damier3D8})
        EXPECT_TRUE(m->Enabled()) << m->Name();
}

// A missing data file is named in the error box and the intro screen stays usable.
class FichierManquant : public Fenetre, public ::testing::WithParamInterface<const char*> {};

// The parameter serves twice, as the file to take away and as the end of the expected message.
TEST_P(FichierManquant, LeavesTheIntroScreenAsItWas)
{
    {
        FichierRetire retire(GetParam());
        EXPECT_FALSE(f->Introduction());
    }
    ASSERT_EQ(boites().size(), 1u);
    EXPECT_EQ(boites()[0], std::string("Erreur: Impossible d'ouvrir ce fichier : ") + GetParam());
    EXPECT_EQ(f->Tag(), 0);
    EXPECT_TRUE(f->Intro->Visible());
    EXPECT_FALSE(f->Fichier1->Visible());
    // Panel10 and Onglet show after a successful start, so finding them hidden proves that the
    // failed one did not stop half-way through the display.
    EXPECT_FALSE(f->Panel10->Visible());
    EXPECT_FALSE(f->Onglet->Visible());

    // Once the file is back, the same screen starts the game.
    ScriptDialogues::Reset();
    // Runs on the same form as the failed attempt, so whatever Introduction did before refusing
    // must not block a second call.
    ASSERT_TRUE(f->Introduction());
    EXPECT_TRUE(boites().empty());
}

// These names are compared letter for letter with the message, so their case and slashes must
// match the path the program opens.
INSTANTIATE_TEST_SUITE_P(Fichiers, FichierManquant,
                         ::testing::Values("hashkey33.dat", "ouvert_b.ouv", "ouvert_n.ouv",
                                           "Images1i/1pba.BMP", "Images1i/1cache.BMP"));

// Without the learning table or the default parameters the box is shown and the game starts: the
// learning table empty, the parameters as they were before the load.
class FichierFacultatif : public Fenetre, public ::testing::WithParamInterface<const char*> {};

TEST_P(FichierFacultatif, OnlyShowsTheBoxAndTheGameStarts)
{
    // Tells the two parameters apart: without ital.dat the learning table must end empty, without
    // defaut.par the parameters must stay untouched.
    const bool sans_table = std::string(GetParam()) == "ital.dat";
    // Zeroes are a known starting point: if the parameters are not loaded, [7][32] is still 0 at
    // the end, otherwise it is byte 263 of the file.
    std::memset(tables_pions_phase, 0, sizeof tables_pions_phase);
    // Plants a learnt entry beforehand, so a score of 0 at the end can only come from start-up
    // emptying the table.
    table_apprentissage[7] = {cle_apprise, score_appris, {0, 0}};
    bool ok;
    {
        // The result is kept in a variable declared outside the block, so it can be checked after
        // the file has returned.
        FichierRetire retire(GetParam());
        ok = f->Introduction();
    }
    EXPECT_TRUE(ok);
    // Comparing the whole list also proves that a single box was shown. Unlike the box for a
    // required file, this one does not name the file.
    EXPECT_EQ(boites(), std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
    EXPECT_EQ(f->Tag(), 1);
    EXPECT_FALSE(f->Intro->Visible());
    EXPECT_TRUE(f->Fichier1->Visible());
    EXPECT_TRUE(f->Onglet->Visible());
    EXPECT_EQ(bases_finales_chargees, 1);
    EXPECT_EQ(table_apprentissage[7].score, sans_table ? 0 : score_appris);
    EXPECT_EQ(tables_pions_phase[7][32], sans_table ? octet_parametre(7 * 33 + 32) : 0);
}

INSTANTIATE_TEST_SUITE_P(Fichiers, FichierFacultatif,
                         ::testing::Values("ital.dat", "Parametres/defaut.par"));

TEST_F(Demarrage, AProgramFolderTooLongToKeepIsRefused)
{
    // The path is looked at before any file: the folder may as well be empty.
    const fs::path racine = fs::temp_directory_path() / ("tavelin-long-" + std::to_string(::getpid()));
    // Two folders of 120 letters are used because one path component is commonly limited to 255
    // bytes. Together with "programme" and the separators they add 252 characters to the root's
    // own length.
    const fs::path dossier = racine / std::string(120, 'l') / std::string(120, 'm') / "programme";
    fs::create_directories(dossier);
    // Checks the test's own premise. A path exactly as long as the array is already too long,
    // since the closing zero needs a byte.
    ASSERT_GE(dossier.string().size(), sizeof repertoire_depart);
    ASSERT_TRUE(SetCurrentDir(dossier.string()));
    const bool ok = f->Introduction();
    // The working folder is restored before the tree is deleted, and both before the first check,
    // so a failed expectation cannot leave the process inside a removed folder.
    SetCurrentDir(dossier_programme().string());
    fs::remove_all(racine);

    EXPECT_FALSE(ok);
    ASSERT_EQ(boites().size(), 1u);
    EXPECT_EQ(boites()[0], "Erreur: Dossier du programme trop long : " + dossier.string());
    EXPECT_TRUE(f->Intro->Visible());
    EXPECT_EQ(f->Tag(), 0);
}

TEST_F(Demarrage, DamagedPictureIsNamedAndStartUpStops)
{
    bool ok;
    {
        // The text begins with BM, the signature of a bitmap file, so the damage lies in what
        // follows it.
        FichierAbime abime(dossier_programme() / "Images1i" / "1dna.bmp", "BM not a bitmap");
        ok = f->Introduction();
    }

    EXPECT_FALSE(ok);
    ASSERT_EQ(boites().size(), 1u);
    // Searches for the file name alone, leaving the rest of the message free to change.
    EXPECT_NE(boites()[0].find("Images1i/1dna.bmp"), std::string::npos) << boites()[0];
    EXPECT_TRUE(f->Intro->Visible());
    EXPECT_EQ(f->Tag(), 0);
}

TEST_F(Demarrage, FlatBoardButtonShowsTheInitialPositionAndFreesTheIntro)
{
    // Introduction is not called first: the button has to do the whole start-up itself.
    f->SpeedButton6Click();
    EXPECT_TRUE(boites().empty()) << boites().front();
    // The intro controls are gone here, not just hidden as after Introduction, so code running
    // later must not go through either pointer.
    EXPECT_EQ(f->Intro, nullptr);
    EXPECT_EQ(f->SpeedButton6, nullptr);
    EXPECT_FALSE(f->Panel10->Visible());
    EXPECT_EQ(coches({f->Damier2D1, f->Damier3D1, f->Damier3D2, f->Damier3D3, f->Damier3D4,
                      f->Damier3D5, f->Damier3D6, f->Damier3D7, f->Damier3D8}),
              std::vector<std::string>{"Damier2D1"});
    EXPECT_TRUE(f->Ouvertures1->Enabled());
    EXPECT_TRUE(f->Numroterlescase1->Enabled());
    // Every 3D square picture is there, since every drawing updates the drawn board too.
    for (int c = 0; c < 5; ++c)
        for (int s = 1; s <= 32; ++s)
            ASSERT_NE(f->images_3d[c][s], nullptr) << c << " " << s;
    ASSERT_NE(f->fond_3d, nullptr);
    // The board: black men on top, white men at the bottom, empty squares between.
    EXPECT_EQ(pixel(379 + 30, 25 + 30), coul_pion_noir);    // square 1
    // Squares are 60 pixels wide and the board starts at (79, 25): 445 is 25 + 7 * 60, the bottom
    // row. Adding 30 to each coordinate reaches the middle of the square.
    EXPECT_EQ(pixel(79 + 30, 445 + 30), coul_pion_blanc);   // square 32
    // 439 is 79 + 6 * 60 and 205 is 25 + 3 * 60, so this is column 6 of row 3, counted from 0.
    EXPECT_EQ(pixel(439 + 30, 205 + 30), coul_case_vide);   // square 13
    EXPECT_EQ(pixel(79 + 30, 25 + 30), coul_case_claire);
    EXPECT_EQ(f->minblanc->Caption(), "0");
    EXPECT_TRUE(f->Niveau05->Checked());
}

TEST_F(Demarrage, FlatBoardButtonWithoutTheDrawnBoardPicturesKeepsTheIntro)
{
    {
        // The flat board does not show this picture, yet start-up needs it because every drawing
        // also updates the drawn board.
        FichierRetire retire("Images1i/dn1_32i.bmp");
        f->SpeedButton6Click();
    }
    ASSERT_EQ(boites().size(), 1u);
    EXPECT_EQ(boites()[0], "Erreur: Impossible d'ouvrir ce fichier : Images1i/dn1_32i.bmp");
    // The button frees Intro on success, so the pointer is asserted before it is used.
    ASSERT_NE(f->Intro, nullptr);
    EXPECT_TRUE(f->Intro->Visible());
    EXPECT_EQ(f->Tag(), 0);
}

TEST_F(Demarrage, FlatBoardButtonWithADamagedSquarePictureKeepsTheIntro)
{
    {
        FichierAbime abime(dossier_programme() / "Images1i" / "pb1_5i.bmp", "BM not a bitmap");
        // The click goes through Application->Call because the box expected here is the
        // application's own, not one that start-up words itself with "Erreur: ".
        Application->Call([this] { f->SpeedButton6Click(); });
    }

    // The library's own text, as the application's error box shows it.
    ASSERT_EQ(boites().size(), 1u);
    EXPECT_EQ(ScriptDialogues::Last()->text, "Image bitmap incorrecte.");
    ASSERT_NE(f->Intro, nullptr);
    EXPECT_TRUE(f->Intro->Visible());
    EXPECT_EQ(f->Tag(), 0);
    EXPECT_FALSE(f->Fichier1->Visible());

    // The same button works once the picture is sound again.
    ScriptDialogues::Reset();
    f->SpeedButton6Click();
    EXPECT_TRUE(boites().empty());
    EXPECT_EQ(f->Intro, nullptr);
}

// The two ways out end the process; they run in a child process.
using Sortie = Fenetre;

// EXPECT_EXIT runs quitter in a child process. The parent goes on with its memory unchanged and
// can judge the save only through the file left on disk.
TEST_F(Sortie, QuitterWritesTheAutomaticSaveAndEndsWithCodeZero)
{
    ASSERT_TRUE(f->Introduction());
    f->English1->setChecked(true);
    f->Franais1->setChecked(false);
    // A typed number that is not confirmed: the save must hold these 12 minutes while the level
    // stays 5 with its times 160 and 178.
    f->Nbminutes->setText("12");
    coup_courant = 0;
    trait = 0;
    EXPECT_EXIT(f->quitter(), ::testing::ExitedWithCode(0), "");

    std::string octets;
    ASSERT_TRUE(ReadWholeFile("last32.dam", octets));
    // The size is asserted before the copy and the fixed offsets below, which would read past the
    // end of a shorter file.
    ASSERT_EQ(octets.size(), static_cast<std::size_t>(taille_fichier_partie));
    FichePosition e[taille_historique];
    std::memcpy(e, octets.data(), sizeof e);
    EXPECT_EQ(e[0].damier[0], 0);               // dernier_coup
    EXPECT_EQ(e[0].damier[1], pion_noir);
    EXPECT_EQ(e[0].damier[32], pion_blanc);
    // The last history entries carry settings instead of positions, so their fields hold values
    // unrelated to their names, such as the level in arrivee.
    EXPECT_EQ(e[253].temps_blancs, 12);          // minutes of "Autre"
    EXPECT_EQ(e[253].temps_noirs, 100);          // table size
    EXPECT_EQ(e[254].depart, 1);                 // English
    EXPECT_EQ(e[254].arrivee, 5);                // level
    EXPECT_EQ(e[254].temps_blancs, 160);
    EXPECT_EQ(e[254].temps_noirs, 178);
    EXPECT_EQ(octets[22440], 0);                 // coup_courant
    EXPECT_EQ(octets[22441], 0);                 // trait
}

TEST_F(Sortie, QuitterWithoutALanguageCheckedKeepsTheLanguage)
{
    ASSERT_TRUE(f->Introduction());
    // With no language item checked there is nothing to read the choice from, so quitter has to
    // fall back on langue, set to 4 below.
    for (int l = 0; l < 6; ++l)
        article_langue(f, l)->setChecked(false);
    langue = 4;
    EXPECT_EXIT(f->quitter(), ::testing::ExitedWithCode(0), "");
    std::string octets;
    ASSERT_TRUE(ReadWholeFile("last32.dam", octets));
    ASSERT_EQ(octets.size(), static_cast<std::size_t>(taille_fichier_partie));
    EXPECT_EQ(static_cast<std::uint8_t>(octets[22386]), 4);
}

TEST_F(Sortie, QuitterEndsWithCodeZeroWhenTheSaveCannotBeWritten)
{
    ASSERT_TRUE(f->Introduction());
    // A folder of the same name makes the file impossible to create, whatever rights the user
    // running the tests has.
    fs::create_directory(dossier_programme() / "last32.dam");   // a folder in the way
    EXPECT_EXIT(f->quitter(), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::is_directory(dossier_programme() / "last32.dam"));
    // Removed by hand because a folder left here would block the save in later tests.
    fs::remove(dossier_programme() / "last32.dam");
}

TEST_F(Sortie, ClosingOutsideAMatchEndsWithoutSaving)
{
    ASSERT_TRUE(f->Introduction());
    mode_partie = 0;
    TCloseAction action = caFree;
    // exiter ends the process itself outside a match, so this call too needs a child process.
    EXPECT_EXIT(f->exiter(action), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(FileExists("last32.dam"));
}

TEST_F(Sortie, ClosingDuringOrJustAfterAMatchKeepsTheWindow)
{
    ASSERT_TRUE(f->Introduction());
    // Mode 1 is a match in progress and 5 one that has just ended, the value the time control sets
    // when a clock passes the limit.
    for (std::uint8_t m : {1, 5}) {
        mode_partie = m;
        // Starts from caFree, so the caNone expected below can only have been set by exiter.
        TCloseAction action = caFree;
        f->exiter(action);
        // The cast prints the mode as a number; a std::uint8_t would be streamed as a character.
        EXPECT_EQ(action, caNone) << int(m);
    }
    EXPECT_FALSE(FileExists("last32.dam"));
}

} // namespace
} // namespace essai
