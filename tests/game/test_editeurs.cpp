// The two opening-list editors: their design, adding and deleting lines in the live book, cancel,
// saving under a library name through the save dialog, and the menu items that open them.
#include "support_unit1.h"

#include "support_programme.h"

#include "game/bibliotheque.h"

namespace essai {
namespace {

using V = std::vector<std::string>;

// Drives the two opening-list editors and checks their lists, the files on disk and the windows'
// visibility. SetUp loads white's list into Form2 and black's into Form3 from the active files; a
// test then edits through the real controls with ajouter and choisir, and saves or cancels.
// actif_b_ and actif_n_ hold the active files' starting content, so equality with them means that
// file was left as it was. The save dialog is answered from a script, so the answer has to be
// pushed before the save button is clicked. Error messages are read back through boites().
class Editeurs : public OuverturesGardees {
protected:
    void SetUp() override
    {
        OuverturesGardees::SetUp();
        lire_repertoire(repertoire_depart);
        // The names are relative, so this relies on the current directory being the program
        // folder. It gives the tests a known start: two lines for white, one for black.
        Form2->Liste_Ouvertures->Items().LoadFromFile("ouvert_b.ouv");
        Form3->Liste_Ouvertures->Items().LoadFromFile("ouvert_n.ouv");
    }
    void TearDown() override
    {
        // Libraries saved by one test would otherwise still be there for the next; the
        // cancelled-save test counts on finding defaut.par alone.
        for (const fs::directory_entry& e : fs::directory_iterator(dossier_programme() / "Parametres"))
            if (e.path().filename() != "defaut.par")
                fs::remove(e.path());
        OuverturesGardees::TearDown();
    }

    // Form3 passes as a TForm2 too, so these helpers serve both editors.
    static V lignes(TForm2* e) { return e->Liste_Ouvertures->Items().Lines(); }

    // Types a line into the edit field and presses "Ajouter".
    static void ajouter(TForm2* e, const std::string& ligne)
    {
        e->Nouvelle_Ouverture->setText(ligne);
        e->Valide_Ouverture->Click();
    }
    static void choisir(TForm2* e, int i)
    {
        // The selection is set first because the click handler, called here directly, copies the
        // selected line into the edit field.
        e->Liste_Ouvertures->setItemIndex(i);
        e->Liste_OuverturesClick();
    }

    // The main window's analysis lines, which the handle file receives.
    std::string lignes_analyse()
    {
        // Returns what the .ovv file must contain after a save: the one line put in the list box
        // with its CRLF, or an empty text when the window has no such list box.
        TListBox* l = f->find<TListBox>("ListBox6");
        if (!l)
            return "";
        l->Items().Clear();
        l->Items().Add("analyse 1");
        return "analyse 1\r\n";
    }

};

TEST_F(Editeurs, DesignOfBothWindows)
{
    struct Cas {
        TForm2* e;
        const char* titre;
        const char* legende;
        bool fiche_visible;
        const char* propre;
    };
    // The two windows differ at design time in more than their texts: white's sheet starts hidden
    // and black's starts visible.
    for (const Cas& c : {Cas{Form2, "White", "Ouvertures (Blancs)", false, "Ouvert_b.ouv"},
                         Cas{Form3, "Black", "Ouvertures (Noirs)", true, "Ouvert_n.ouv"}}) {
        EXPECT_EQ(c.e->Caption(), c.titre);
        EXPECT_FALSE(c.e->Visible());
        EXPECT_EQ(c.e->WindowState(), wsMaximized);
        EXPECT_EQ(c.e->Fiche_Ouvertures->Caption(), c.legende);
        EXPECT_EQ(c.e->Fiche_Ouvertures->Visible(), c.fiche_visible) << c.titre;
        EXPECT_TRUE(c.e->Fiche_Ouvertures->Font().Style() & fsBold);
        EXPECT_EQ(c.e->Nouvelle_Ouverture->Text(), "Nouvelle_Ouverture");
        EXPECT_EQ(c.e->Valide_Ouverture->Caption(), "Ajouter");
        EXPECT_EQ(c.e->Valide_Ouverture->Hint(), "Ajouter l'ouverture ci-dessus dans la liste ci-dessous");
        EXPECT_EQ(c.e->Effacer->Caption(), "Effacer");
        EXPECT_EQ(c.e->Effacer->Hint(), "Effacer l'ouverture ci-dessus (et la même dessous)");
        EXPECT_TRUE(c.e->Liste_Ouvertures->Sorted());
        EXPECT_EQ(c.e->BitBtn1->Caption(), "Enregistrer");
        EXPECT_TRUE(c.e->BitBtn1->Default());
        EXPECT_EQ(c.e->BitBtn2->Kind(), bkCancel);
        EXPECT_EQ(c.e->BitBtn3->Caption(), "Construire et enregistrer");
        EXPECT_FALSE(c.e->BitBtn3->Visible());
        EXPECT_EQ(std::string(c.e->fichier_propre()), c.propre);
    }
}

TEST_F(Editeurs, AddAndDeleteChangeTheLiveBook)
{
    // Fixture: white's list "22-18 11-15 ", "23-19 10-14 " (without the final spaces).
    ajouter(Form2, "21-18 12-16 ");
    // Entered twice on purpose: the sorted list keeps duplicates, while the book must count the
    // move once.
    ajouter(Form2, "21-18 12-16 ");
    EXPECT_EQ(lignes(Form2), (V{"21-18 12-16 ", "21-18 12-16 ", "22-18 11-15", "23-19 10-14"}));
    coup_courant = 0;
    trait = 0;
    chercher_coups_bibliotheque();
    // Four lines, but three different first moves for white: 21-18 (twice), 22-18 and 23-19. No
    // save has taken place, so the search must be reading the editor's list and not the file.
    EXPECT_EQ(nb_coups_livre, 3) << "the added line counts at once, its twin once";

    // "Effacer" with nothing selected only empties the edit field.
    Form2->Liste_Ouvertures->setItemIndex(-1);
    // With index -1 there is no line to remove, so the four lines must survive.
    Form2->Effacer->Click();
    EXPECT_EQ(Form2->Nouvelle_Ouverture->Text(), "");
    EXPECT_EQ(lignes(Form2).size(), 4u);

    // A clicked line comes into the edit field; "Effacer" then removes it.
    choisir(Form2, 2);
    // Index 2 is counted in sorted order: the two 21-18 twins take 0 and 1, which puts 22-18 at 2.
    EXPECT_EQ(Form2->Nouvelle_Ouverture->Text(), "22-18 11-15");
    Form2->Effacer->Click();
    EXPECT_EQ(Form2->Nouvelle_Ouverture->Text(), "");
    EXPECT_EQ(lignes(Form2), (V{"21-18 12-16 ", "21-18 12-16 ", "23-19 10-14"}));
    EXPECT_EQ(lignes(Form3), V{"21-17 12-16"}) << "the other colour's list is left alone";
    EXPECT_TRUE(boites().empty());
}

// Leaves both an added and a deleted line unsaved, so that a reload has to undo each kind of edit.
// Sorting puts 24-20 last, hence index 0 is the original 22-18 line.
TEST_F(Editeurs, CancelGoesBackToTheActiveFileAndClosesBoth)
{
    f->Ouverturespourlesblancs1Click();
    Form3->Show();
    ajouter(Form2, "24-20 12-16 ");
    choisir(Form2, 0);
    Form2->Effacer->Click();
    f->Fichier1->setVisible(false);
    f->XSpecial1->setEnabled(false);
    f->Onglet->setVisible(false);

    // The menu, the special item and the tabs were put out of use just before, so finding them
    // back below shows that cancel sets the main window up again.
    Form2->BitBtn2->Click();
    EXPECT_TRUE(boites().empty());
    EXPECT_EQ(lignes(Form2), (V{"22-18 11-15", "23-19 10-14"}));
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(Form3->Visible());
    EXPECT_EQ(GetCurrentDir(), dossier_programme().string());
    EXPECT_TRUE(f->Visible());
    EXPECT_TRUE(f->Fichier1->Visible());
    EXPECT_TRUE(f->XSpecial1->Enabled());
    EXPECT_TRUE(f->Onglet->Visible());
    EXPECT_EQ(lire(dossier_programme() / "ouvert_b.ouv"), actif_b_) << "cancel writes nothing";
}

// Closing differs from cancelling: the list is not reloaded, and the menu hidden here beforehand
// stays hidden.
TEST_F(Editeurs, CloseBoxOnlyHidesTheWindowAndKeepsTheEdits)
{
    f->Ouverturespourlesnoirs1Click();
    f->Fichier1->setVisible(false);
    ajouter(Form3, "22-19 10-14 ");
    Form3->Close();
    EXPECT_FALSE(Form3->Visible());
    EXPECT_EQ(lignes(Form3), (V{"21-17 12-16", "22-19 10-14 "}));
    EXPECT_FALSE(f->Fichier1->Visible()) << "the main window is not set up again";
    EXPECT_EQ(lire(dossier_programme() / "ouvert_n.ouv"), actif_n_);
}

TEST_F(Editeurs, CancelKeepsTheListWhenItsFileCannotBeRead)
{
    ajouter(Form3, "22-19 10-14 ");
    const V avant = lignes(Form3);
    Form3->Show();
    {
        // The inner block limits the guard's life to the click, so the file is missing just while
        // cancel tries to reload it.
        FichierRetire retire("ouvert_n.ouv");
        Form3->BitBtn2->Click();
    }
    ASSERT_EQ(boites().size(), 1u);
    EXPECT_NE(boites()[0].find("Impossible d'ouvrir le fichier Ouvert_n.ouv"), std::string::npos) << boites()[0];
    // The unsaved line is still there, so a failed reload must not have emptied the list first.
    EXPECT_EQ(lignes(Form3), avant);
    EXPECT_TRUE(Form3->Visible()) << "the window stays open with its edits";
}

TEST_F(Editeurs, SaveWritesTheLibraryAndTheActiveList)
{
    const fs::path d = dossier_programme();
    const std::string analyse = lignes_analyse();
    f->Ouverturespourlesblancs1Click();
    ajouter(Form2, "21-18 12-16 ");
    // The name is given without an extension; the save derives base.ovv, base_b.ouv and base_n.ouv
    // from it.
    ScriptDialogues::PushFile((d / "Parametres" / "base").string());
    Form2->BitBtn1->Click();
    EXPECT_TRUE(boites().empty()) << boites().front();

    const ShownDialogue* dlg = ScriptDialogues::Last();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->kind, ShownDialogue::SaveFile);
    EXPECT_EQ(dlg->filter, "Fichiers d'ouvertures (*.ovv)|*.OVV| ");
    EXPECT_EQ(dlg->initialDir, (d / "Parametres").string());

    // The added line sorts first and keeps its final space, while the lines read from the file
    // have none. The same text must reach both the library and the active file.
    const std::string blancs = "21-18 12-16 \r\n22-18 11-15\r\n23-19 10-14\r\n";
    EXPECT_EQ(lire(d / "Parametres" / "base.ovv"), analyse);
    EXPECT_EQ(lire(d / "Parametres" / "base_b.ouv"), blancs);
    EXPECT_EQ(lire(d / "Parametres" / "base_n.ouv"), actif_n_);
    EXPECT_EQ(lire(d / "ouvert_b.ouv"), blancs);
    EXPECT_EQ(lire(d / "ouvert_n.ouv"), actif_n_);
    EXPECT_EQ(lignes(Form2), (V{"21-18 12-16 ", "22-18 11-15", "23-19 10-14"}));
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(Form2->Fiche_Ouvertures->Visible());
    EXPECT_FALSE(Form3->Visible());
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(GetCurrentDir(), d.string());
}

// A lower-case .ovv is taken off the chosen name, as noir.ovv gives noir_n.ouv in the next test.
// Capitals do not match, so BASE.OVV stays whole and gets a second extension.
TEST_F(Editeurs, ExtensionInCapitalsIsPartOfTheName)
{
    const fs::path p = dossier_programme() / "Parametres";
    ScriptDialogues::PushFile((p / "BASE.OVV").string());
    Form2->BitBtn1->Click();
    EXPECT_TRUE(fs::exists(p / "BASE.OVV.ovv"));
    EXPECT_EQ(lire(p / "BASE.OVV_b.ouv"), Form2->Liste_Ouvertures->Items().Text());
    EXPECT_EQ(lire(p / "BASE.OVV_n.ouv"), actif_n_);
}

// Saving one colour takes the other colour's half from its active file. White's unsaved 24-20 must
// therefore be absent from noir_b.ouv yet remain in Form2's list.
TEST_F(Editeurs, BlackSaveCopiesWhitesFileNotWhitesLiveList)
{
    const fs::path d = dossier_programme();
    ajouter(Form2, "24-20 12-16 ");   // unsaved white edit
    const V blancs_vivants = lignes(Form2);
    f->Ouverturespourlesnoirs1Click();
    ajouter(Form3, "22-19 10-14 ");
    ScriptDialogues::PushFile((d / "Parametres" / "noir.ovv").string());
    Form3->BitBtn1->Click();
    EXPECT_TRUE(boites().empty()) << boites().front();

    const std::string noirs = "21-17 12-16\r\n22-19 10-14 \r\n";
    EXPECT_EQ(lire(d / "Parametres" / "noir_n.ouv"), noirs);
    EXPECT_EQ(lire(d / "Parametres" / "noir_b.ouv"), actif_b_);
    EXPECT_EQ(lire(d / "ouvert_n.ouv"), noirs);
    EXPECT_EQ(lire(d / "ouvert_b.ouv"), actif_b_);
    EXPECT_EQ(lignes(Form2), blancs_vivants);
    EXPECT_EQ(lignes(Form3), (V{"21-17 12-16", "22-19 10-14 "}));
    EXPECT_FALSE(Form3->Visible());
}

TEST_F(Editeurs, CancelledSaveDialogKeepsTheEditsAndWritesNothing)
{
    const fs::path d = dossier_programme();
    f->Ouverturespourlesblancs1Click();
    ajouter(Form2, "21-18 12-16 ");
    ScriptDialogues::PushCancel();
    Form2->BitBtn1->Click();
    // Two lines from the file plus the unsaved one: unlike the Cancel button, a cancelled dialog
    // does not reload the list, though the window closes all the same.
    EXPECT_EQ(lignes(Form2).size(), 3u);
    EXPECT_EQ(lire(d / "ouvert_b.ouv"), actif_b_);
    int fichiers = 0;
    for ([[maybe_unused]] const fs::directory_entry& e : fs::directory_iterator(d / "Parametres"))
        ++fichiers;
    EXPECT_EQ(fichiers, 1) << "only defaut.par";
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(GetCurrentDir(), d.string());
}

TEST_F(Editeurs, SaveFailingOnAFileChangesNothing)
{
    const fs::path d = dossier_programme();
    f->Ouverturespourlesblancs1Click();
    ajouter(Form2, "21-18 12-16 ");
    const V avant = lignes(Form2);
    ScriptDialogues::PushFile((d / "Parametres" / "base.ovv").string());
    {
        // The file taken away is black's, which a white save needs for the library's other half.
        // The failure must show before anything is written: neither base.ovv nor base_b.ouv may be
        // left behind.
        FichierRetire retire("ouvert_n.ouv");
        Form2->BitBtn1->Click();
    }
    ASSERT_EQ(boites().size(), 1u);
    EXPECT_NE(boites()[0].find("Ouvert_n.ouv"), std::string::npos) << boites()[0];
    EXPECT_FALSE(fs::exists(d / "Parametres" / "base.ovv"));
    EXPECT_FALSE(fs::exists(d / "Parametres" / "base_b.ouv"));
    EXPECT_EQ(lire(d / "ouvert_b.ouv"), actif_b_);
    EXPECT_EQ(lignes(Form2), avant);
    // The editor stays open after a failed save, so the edits can be saved again.
    EXPECT_TRUE(Form2->Visible());
    EXPECT_TRUE(Form2->Fiche_Ouvertures->Visible());
    EXPECT_EQ(GetCurrentDir(), d.string());
}

TEST_F(Editeurs, MenuItemsOpenTheEditorsWithTheGameReady)
{
    std::memset(historique_partie, 0, sizeof historique_partie);
    // One half-move is on record. It is stored in internal squares, hence the conversion, and must
    // come back in the edit field as "22-19 ", ready to be continued.
    historique_partie[1].depart = case_interne(22);
    historique_partie[1].arrivee = case_interne(19);
    coup_courant = 1;
    ajouter(Form2, "24-20 12-16 ");   // an unsaved edit gives way to the active file

    f->Ouverturespourlesblancs1->Click();
    EXPECT_TRUE(Form2->Visible());
    EXPECT_TRUE(Form2->Fiche_Ouvertures->Visible());
    EXPECT_EQ(lignes(Form2), (V{"22-18 11-15", "23-19 10-14"}));
    EXPECT_EQ(Form2->Nouvelle_Ouverture->Text(), "22-19 ");
    // Opening white's editor fills black's edit field as well, before that window is shown.
    EXPECT_EQ(Form3->Nouvelle_Ouverture->Text(), "22-19 ");

    f->Ouverturespourlesnoirs1->Click();
    EXPECT_TRUE(Form3->Visible());
    EXPECT_EQ(lignes(Form3), V{"21-17 12-16"});
    EXPECT_TRUE(boites().empty());
}

TEST_F(Editeurs, Screenshot)
{
    Form2->Liste_Ouvertures->Items().LoadFromFile((fs::path(TAVELIN_SOURCE_DIR) / "data" / "ouvertures" /
                                                   fichier_ouvertures_blancs).string());
    coup_courant = 0;
    f->Ouverturespourlesblancs1Click();
    // Loaded after the opening, because opening the editor replaces the list with the active
    // file's lines.
    Form2->Liste_Ouvertures->Items().LoadFromFile((fs::path(TAVELIN_SOURCE_DIR) / "data" / "ouvertures" /
                                                   fichier_ouvertures_blancs).string());
    // The design state is maximized; the window goes back to normal so that the bounds set next
    // give the picture its size.
    Form2->setWindowState(wsNormal);
    Form2->SetBounds(0, 0, 799, 567);
    Application->ProcessMessages();
    photographier(Form2, "editeur_blancs.png");
}

} // namespace
} // namespace essai
