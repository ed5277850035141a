// Scripted message boxes, file dialogs and printing to PDF.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/forms/forms.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"

namespace fs = std::filesystem;

namespace {

// The fixture gives a test an empty script and a working folder of its own, so that the relative
// names used below, such as "sauve/partie1.dam", resolve against a known tree.
class Dialogs : public testing::Test {
protected:
    void SetUp() override
    {
        // The script is static state shared by the tests. Answers left queued by one test would be
        // taken by the next, and the counts and the first shown entry are read as if nothing had
        // happened before.
        ScriptDialogues::Reset();
        saved = GetCurrentDir();
        // The process id keeps two runs of the binary at the same time out of each other's folder.
        root = (fs::temp_directory_path() / ("tavelin_dlg_" + std::to_string(::getpid()))).string();
        fs::remove_all(root);
        fs::create_directories(root + "/Sauve");
        ASSERT_TRUE(SetCurrentDir(root));
    }
    void TearDown() override
    {
        // The process leaves the folder before it is deleted. TearDown also runs when the
        // assertion in SetUp fails, and saved is already filled by then.
        SetCurrentDir(saved);
        fs::remove_all(root);
        ScriptDialogues::Reset();
    }
    std::string saved, root;
};

} // namespace

TEST_F(Dialogs, MessageBoxesTakeQueuedAnswersThenTheirDefault)
{
    EXPECT_TRUE(ScriptDialogues::Active());   // offscreen: never a real modal
    // One answer is queued for five boxes. The first takes it; the others fall back to their
    // default button, which is the first of the set unless MB_DEFBUTTON2 moves it, as from Yes to
    // No.
    ScriptDialogues::PushAnswer(IDNO);
    EXPECT_EQ(MessageBox("Abandonner ?", "Tavelin", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox("Encore ?", "Tavelin", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBox("Encore ?", "Tavelin", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox("Info", "Tavelin", MB_OK), IDOK);
    EXPECT_EQ(MessageBox("Info", "Tavelin", MB_RETRYCANCEL), IDRETRY);
    // Boxes answered by default are recorded like the one answered from the queue, and index 0 is
    // the oldest.
    ASSERT_EQ(ScriptDialogues::Count(ShownDialogue::MessageBox), 5);
    EXPECT_EQ(ScriptDialogues::Shown()[0].text, "Abandonner ?");
    EXPECT_EQ(ScriptDialogues::Shown()[0].caption, "Tavelin");
    EXPECT_EQ(ScriptDialogues::Shown()[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION));
}

TEST_F(Dialogs, OpenDialogGivesTheScriptedFileAndChangesFolder)
{
    TOpenDialog dlg;
    dlg.setFilter("Parties (*.dam)|*.dam|Tous les fichiers|*.*");
    // The folder on disk is "Sauve". The record further down still holds "sauve", so it shows what
    // the caller set and not what it resolved to.
    dlg.setInitialDir("sauve");
    dlg.setFileName("*.dam");
    dlg.setDefaultExt("dam");
    // The temporary stream is destroyed at the end of this statement, so the file is closed and on
    // disk before the dialog looks for it.
    std::ofstream(root + "/Sauve/Partie1.DAM") << "x";

    ScriptDialogues::PushFile("sauve/partie1.dam");
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), "Sauve/Partie1.DAM");   // resolved to the file on disk
    const ShownDialogue* shown = ScriptDialogues::Last();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->kind, ShownDialogue::OpenFile);
    EXPECT_EQ(shown->fileName, "");                   // a wildcard presets no name
    EXPECT_EQ(shown->initialDir, "sauve");
    EXPECT_EQ(shown->filter, "Parties (*.dam)|*.dam|Tous les fichiers|*.*");
    // Like the classic dialog, the chosen file's folder is now current.
    EXPECT_EQ(fs::path(GetCurrentDir()).filename().string(), "Sauve");

    // The accepted dialog moved into Sauve. Going back to the root first lets the later check show
    // that a cancelled dialog does not move the current folder.
    SetCurrentDir(root);
    ScriptDialogues::PushCancel();
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), "Sauve/Partie1.DAM");
    // Both sides are made canonical because the temporary folder may itself be reached through a
    // symbolic link.
    EXPECT_EQ(fs::canonical(GetCurrentDir()), fs::canonical(root));
    EXPECT_FALSE(dlg.Execute());   // nothing queued: cancelled, not blocked
}

TEST_F(Dialogs, SaveDialogAddsTheDefaultExtension)
{
    TSaveDialog dlg;
    dlg.setDefaultExt("dam");
    dlg.setFileName("partie");
    // With this flag the current folder stays at the root although the file chosen next lies in
    // Sauve.
    dlg.setOptions(ofNoChangeDir);
    ScriptDialogues::PushFile(root + "/Sauve/nouvelle");
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), root + "/Sauve/nouvelle.dam");
    EXPECT_EQ(ScriptDialogues::Last()->kind, ShownDialogue::SaveFile);
    EXPECT_EQ(ScriptDialogues::Last()->fileName, "partie");
    EXPECT_EQ(fs::canonical(GetCurrentDir()), fs::canonical(root));

    ScriptDialogues::PushFile("texte.txt");
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), "texte.txt");   // an extension is kept
}

// What the toolkit's own save dialog showed while it was open.
struct DialogueVu {
    std::string titre, regarder_dans, annuler;
    int colonnes = 0, colonnes_coupees = 0, largeur_colonnes = 0, largeur_liste = 0;
    bool defilement = false;
    // The test must check this flag first: when the list was not found the other fields keep their
    // zeros, and zero cut columns or 0 <= 0 would pass unnoticed.
    bool vu = false;
};

// The sum of the widths of the list's columns.
int largeur_des_colonnes(QHeaderView* entete)
{
    // A hidden section has size 0 in Qt, so it adds nothing to the sum.
    int l = 0;
    for (int c = 0; c < entete->count(); ++c)
        l += entete->sectionSize(c);
    return l;
}

// How many of the columns after the name are narrower than what they show.
int colonnes_coupees(QTreeView* liste)
{
    QHeaderView* entete = liste->header();
    int n = 0;
    for (int c = 1; c < entete->count(); ++c) {
        // A column needs the larger of its header's and its contents' width: with hints of 60 and
        // 85, a section of 80 counts as cut. The cast is needed because QTreeView makes
        // sizeHintForColumn protected while its base class leaves it public; the call is virtual
        // and still reaches the tree view.
        const int voulu = std::max(entete->sectionSizeHint(c), static_cast<QAbstractItemView*>(liste)->sizeHintForColumn(c));
        n += entete->sectionSize(c) < voulu;
    }
    return n;
}

// Looks at the open file dialog once its list holds the folder's file and its columns are laid
// out (the toolkit reads the folder and lays the columns out in its own time), takes its picture
// and closes it; after a few seconds it looks at what there is.
void regarder_dialogue(DialogueVu& vu, int essais = 250)
{
    // Execute blocks in its own event loop, so the look is a timer set beforehand that fires
    // inside that loop. Each retry sets another one: 250 retries of 20 ms make about five seconds.
    // vu is held by reference and must outlive the last retry.
    QTimer::singleShot(20, [&vu, essais] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QTreeView* liste = d ? d->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        // The order matters: the list is tested for null before its model and header are used.
        const bool pret = liste && liste->model()->rowCount(liste->rootIndex()) > 0 &&
                          largeur_des_colonnes(liste->header()) <= liste->viewport()->width() &&
                          colonnes_coupees(liste) == 0;
        if (!pret && essais > 0) {
            regarder_dialogue(vu, essais - 1);
            return;
        }
        // Without a list the dialog is still rejected, so that Execute returns and the test fails
        // on vu.vu instead of hanging.
        if (!liste) {
            if (d)
                d->reject();
            return;
        }
        vu.vu = true;
        vu.titre = d->windowTitle().toStdString();
        if (auto* l = d->findChild<QLabel*>(QStringLiteral("lookInLabel")))
            vu.regarder_dans = l->text().toStdString();
        if (auto* b = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
            vu.annuler = b->button(QDialogButtonBox::Cancel)->text().toStdString();
        QHeaderView* entete = liste->header();
        vu.colonnes = entete->count() - entete->hiddenSectionCount();
        vu.largeur_colonnes = largeur_des_colonnes(entete);
        vu.colonnes_coupees = colonnes_coupees(liste);
        vu.largeur_liste = liste->viewport()->width();
        // A scroll bar with a maximum above 0 means that part of the columns lies outside the
        // viewport.
        vu.defilement = liste->horizontalScrollBar()->maximum() > 0;
        const fs::path photos = fs::path(TAVELIN_BINARY_DIR) / "screenshots";
        fs::create_directories(photos);
        d->grab().save(QString::fromStdString((photos / "dialogue_enregistrer.png").string()));
        // Rejecting comes last, after the measurements and the picture. It ends the modal loop and
        // makes Execute return false.
        d->reject();
    });
}

// The toolkit's own dialog, as a user meets it: in French once the toolkit's texts are, and with
// every column of the file list whole.
TEST_F(Dialogs, SaveDialogSpeaksTheInterfaceLanguageAndShowsEveryColumn)
{
    ASSERT_TRUE(Application->setToolkitLanguage("fr"));
    std::ofstream(root + "/Sauve/une partie au nom assez long pour la colonne.dam") << "partie";
    // With the script switched off, Execute opens the toolkit's dialog instead of taking an answer
    // from the queue.
    ScriptDialogues::SetActive(false);
    TSaveDialog d;
    d.setInitialDir(root + "/Sauve");
    d.setFilter("Parties (*.dam)|*.dam");
    d.setDefaultExt("dam");
    DialogueVu vu;
    // This has to come before Execute, which does not return until the dialog is closed.
    regarder_dialogue(vu);
    EXPECT_FALSE(d.Execute());

    ASSERT_TRUE(vu.vu);
    EXPECT_EQ(vu.titre, "Enregistrer sous");
    EXPECT_EQ(vu.annuler, "Annuler");
    EXPECT_EQ(vu.regarder_dans.find("Look in"), std::string::npos) << vu.regarder_dans;
    EXPECT_EQ(vu.colonnes, 4);
    EXPECT_EQ(vu.colonnes_coupees, 0);
    EXPECT_LE(vu.largeur_colonnes, vu.largeur_liste);
    EXPECT_FALSE(vu.defilement);
}

TEST(FileMasks, MatchWithoutRegardToCase)
{
    // A mask must cover the whole name, so "*.dam" refuses "partie.damx". A question mark stands
    // for exactly one character, and "*.*" also takes a name without a dot.
    struct Case { const char* mask; const char* name; bool match; } cases[] = {
        {"*.dam", "partie.dam", true}, {"*.dam", "PARTIE.DAM", true}, {"*.dam", "partie.damx", false},
        {"*.*", "sansext", true}, {"*.bmp", "1pba.BMP", true}, {"?pba.bmp", "1pba.bmp", true},
        {"?pba.bmp", "12pba.bmp", false}, {"lecon*.txt", "Lecon12.TXT", true}, {"*.ovv", "a.ovv.bak", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskMatches(c.mask, c.name), c.match) << c.mask << " " << c.name;
    const std::string filter = "Images|*.bmp;*.BMP|Textes (*.txt)|*.txt";
    // Filter entries are numbered from 1, and an entry's masks are split at the semicolons with
    // their case and order kept. An index past the last entry gives an empty list.
    EXPECT_EQ(FilterMasks(filter, 1), std::vector<std::string>({"*.bmp", "*.BMP"}));
    EXPECT_EQ(FilterMasks(filter, 2), std::vector<std::string>({"*.txt"}));
    EXPECT_TRUE(FilterMasks(filter, 3).empty());
    // The extension may be given with or without its dot. In the next case the dot in "dir.d"
    // belongs to the folder, so the file still gets its extension.
    EXPECT_EQ(AddDefaultExt("a", ".txt"), "a.txt");
    EXPECT_EQ(AddDefaultExt("dir.d/a", "txt"), "dir.d/a.txt");
}

TEST_F(Dialogs, PrinterWritesAPdfFile)
{
    TPrintDialog dlg;
    ScriptDialogues::PushCancel();
    EXPECT_FALSE(dlg.Execute());
    ScriptDialogues::PushPrint(root + "/partie.pdf");
    ASSERT_TRUE(dlg.Execute());
    // The dialog hands its result over through the object that Printer() returns: the output file
    // chosen there is read back here.
    TPrinter* p = Printer();
    EXPECT_EQ(p->OutputFileName(), root + "/partie.pdf");
    // An A4 page is 210 mm wide, about 2480 pixels at 300 dpi, which leaves room for margins above
    // this bound.
    EXPECT_GT(p->PageWidth(), 2000);    // A4 at 300 dpi, less the margins
    EXPECT_GT(p->PageHeight(), p->PageWidth());
    p->setTitle("Partie");
    p->BeginDoc();
    EXPECT_TRUE(p->Printing());
    p->Canvas().Font().setSize(12);
    const int h = p->Canvas().TextHeight("String Grid Printout");
    // At 300 dpi a 12 point font is 50 pixels high, against 16 at 96 dpi, so 30 tells the two
    // resolutions apart.
    EXPECT_GT(h, 30);   // printer pixels, not screen pixels
    p->Canvas().TextOut(100, 100, "1. 22-18 10-14");
    p->Canvas().Rectangle(100, 200, 600, 400);
    p->NewPage();
    EXPECT_EQ(p->PageNumber(), 2);
    p->Canvas().TextOut(100, 100, "page 2");
    // The document must be ended before the file is read back below.
    p->EndDoc();
    EXPECT_FALSE(p->Printing());
    std::ifstream in(root + "/partie.pdf", std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}
