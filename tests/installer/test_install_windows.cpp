// The installer's windows: the main window's gradient, the parameter dialog's checks and its
// folder picker, the script's scrambled ID, pictures of the three windows and of the restart
// question.
#include <gtest/gtest.h>

#include <filesystem>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QPixmap>
#include <QWidget>

#include "installer/ScriptId.h"
#include "installer/ztMain.h"
#include "installer/ztMain_window.h"
#include "installer/ztParam.h"
#include "installer/ztProg.h"
#include "platform/forms/application.h"
#include "platform/system/drives.h"
#include "platform/system/msgbox.h"
#include "platform/system/script.h"
#include "tests/platform/support_drives.h"

namespace fs = std::filesystem;

namespace {

// Pending events are processed first so that layout and painting are done before the grab. The
// ASSERT macros leave this function alone; the calling test goes on after a failure here.
void Photograph(TForm& form, const std::string& name)
{
    const fs::path folder = fs::path(TAVELIN_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    QApplication::processEvents();
    const QPixmap picture = form.Widget()->grab();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.save(QString::fromStdString((folder / name).string())));
}

// Root is declared before Run, so the drives exist before the form is built and outlast it. Form1
// points at Run for the length of a test, which lets the windows be tried without a whole
// installation.
class InstallWindows : public testing::Test {
protected:
    void SetUp() override
    {
        ScriptDialogues::SetActive(true);
        ScriptDialogues::Reset();
        Form1 = &Run;
        // Comes after Root has been set up, so the folders it looks for are those of the temporary
        // drives.
        Run.InitSystemFolders();
        TitleWarning = "Attention";
    }
    void TearDown() override
    {
        Form1 = nullptr;
        ScriptDialogues::Reset();
    }
    TemporaryDriveRoot Root;
    TForm1 Run;
};

// One window to paint and the colours expected at chosen rows. With gradient false the plain fill
// must remain.
struct GradientCase {
    int height;
    TColor color;
    bool gradient;
    std::vector<std::pair<int, TColor>> pixels;   // row, colour at the left edge
};

// The band height is the window height divided by 256 and rounded up: 3 for 768 and 600 rows, 2
// for 400. A row's level is its number divided by that height, so row 302 gives 100. The colour
// merely selects the channels: a blue of 128 still runs up to 255.
TEST_F(InstallWindows, TheGradientRunsFromBlackToTheColoursFullChannels)
{
    const std::vector<GradientCase> cases = {
        // 256 bands of 3 pixels fill 768 rows exactly.
        {768, RGB(0, 0, 128), true, {{0, RGB(0, 0, 0)}, {302, RGB(0, 0, 100)}, {767, RGB(0, 0, 255)}}},
        // At 600 rows the last band painted is 200, its top row 600 off the window.
        {600, RGB(0, 0, 128), true, {{597, RGB(0, 0, 199)}, {599, RGB(0, 0, 199)}}},
        // Bands of 2 below 513 rows; all three channels: grey.
        {400, RGB(10, 20, 30), true, {{0, RGB(0, 0, 0)}, {201, RGB(100, 100, 100)}}},
        {768, RGB(0, 128, 0), false, {{0, RGB(0, 128, 0)}, {767, RGB(0, 128, 0)}}},
    };
    for (const GradientCase& c : cases) {
        SCOPED_TRACE(c.height);
        Run.Gradient = c.gradient;
        // Red is the lowest byte, then green, then blue, and >> binds tighter than &. RGB(0, 0,
        // 128) is 0x800000, so HasBlue alone is set.
        Run.HasRed = (c.color & 0xFF) != 0;
        Run.HasGreen = (c.color >> 8 & 0xFF) != 0;
        Run.HasBlue = (c.color >> 16 & 0xFF) != 0;
        TMainWindow window(Run);
        window.setColor(c.color);
        window.SetBounds(0, 0, 1024, c.height);
        window.Canvas().Brush().setColor(c.color);
        // The window is never shown, so the test lays down the background itself. FormPaint then
        // paints over it or, without a gradient, has to leave it alone.
        window.Canvas().FillRect(Rect(0, 0, 1024, c.height));
        window.FormPaint();
        for (const auto& [row, colour] : c.pixels)
            EXPECT_EQ(window.Canvas().Pixels(0, row), colour) << "row " << row;
    }
}

TEST_F(InstallWindows, TheMainWindowCoversTheScreenWithItsTextsLaidOut)
{
    Run.Gradient = true;
    Run.HasBlue = true;
    TMainWindow window(Run);
    window.SetTexts("Tavelin 3D Analyse", "Le jeu de dames italiennes : jouez contre l'ordinateur, analysez vos "
                    "parties, rejouez les ouvertures et résolvez les problèmes.",
                    "© 2026 les auteurs de Tavelin", "Cliquez sur Continuer pour installer Tavelin.");
    // The colours have blue in the high byte: dark blue, yellow and white.
    window.ShowColors(0x800000, 0x00FFFF, 0xFFFFFF);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window.Width(), screen.width());
    EXPECT_EQ(window.Height(), screen.height());
    // Expected positions are derived from the window's own size, so the test holds on a screen of
    // any resolution: at a client height of 600 the top is 510.
    EXPECT_EQ(window.Cp->Top(), window.ClientHeight() - 90);
    EXPECT_EQ(window.Comm2->Width(), window.ClientWidth() - 56);
    EXPECT_EQ(window.Titre1->Caption(), window.Titre2->Caption());
    EXPECT_FALSE(window.Image1->Picture().Bitmap().Empty());   // the built-in logo
    Photograph(window, "installer_main.png");
}

TEST_F(InstallWindows, TheDestinationIsRefusedWhenEmptyOrOnAMissingDrive)
{
    TParamDlg dlg(nullptr);
    // The folder that a refused entry is replaced with, so it must be set before the first click.
    dlg.ProposedDir = "C:\\Program Files\\Tavelin";
    struct Case {
        std::string typed;
        std::vector<std::string> boxes;
    };
    // The first character is taken as the drive letter and shown in upper case. A network path
    // therefore fails as drive "\", since it begins with a backslash.
    const std::vector<Case> cases = {
        {"", {"Destination needed"}},
        {"q:\\games", {"Drive Q: does not exist"}},
        {"\\\\server\\share\\games", {"Drive \\: does not exist"}},
        {"C:\\Jeux\\Tavelin", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptDialogues::Reset();
        dlg.Edit1->setText(c.typed);
        dlg.OKBtn->Click();
        std::vector<std::string> shown;
        for (const ShownDialogue& box : ScriptDialogues::Shown())
            shown.push_back(box.text);
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(dlg.ModalResult(), c.boxes.empty() ? mrOk : mrNone);
        // A refusal puts the proposed folder back into the field; an accepted path stays as typed.
        EXPECT_EQ(dlg.Edit1->Text(), c.boxes.empty() ? c.typed : dlg.ProposedDir);
    }
    dlg.ListBox1->Items().Add("");
    dlg.ListBox1->Items().Add("Jeux");
    dlg.ListBox1->setItemIndex(1);
    // Choosing an existing group copies its name into the group field. The handler is called
    // directly, as no mouse click happens here.
    dlg.ListBox1Click();
    EXPECT_EQ(dlg.Edit2->Text(), "Jeux");
}

TEST_F(InstallWindows, BrowsingKeepsThePartThatDoesNotExistBelowTheChosenFolder)
{
    // Makes the one folder on C: that the typed paths partly exist in, and the folder on D: that
    // the picker will return.
    fs::create_directories(MapDrivePath("C:\\Apps").path);
    fs::create_directories(Root.path() + "/D/Work");
    TParamDlg dlg(nullptr);
    struct Case {
        std::string typed;
        bool choose;
        std::string opensAt;   // Windows path of the folder the picker opens at
        std::string result;
    };
    // In the first row "C:\Apps" is the deepest folder that exists, so the picker opens there and
    // the rest, "Tools\Game", is appended to the chosen "D:\Work". A path that exists in full has
    // no rest, and a cancelled picker leaves the text unchanged.
    const std::vector<Case> cases = {
        {"C:\\Apps\\Tools\\Game", true, "C:\\Apps", "D:\\Work\\Tools\\Game"},
        {"C:\\Apps", true, "C:\\Apps", "D:\\Work"},
        {"C:\\Apps\\Game", false, "C:\\Apps", "C:\\Apps\\Game"},
        {"C:\\Game", true, "C:", "D:\\Work\\Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptDialogues::Reset();
        if (c.choose)
            ScriptDialogues::PushFile(Root.path() + "/D/Work");
        else
            ScriptDialogues::PushCancel();
        dlg.Edit1->setText(c.typed);
        dlg.BtnBrowseClick();
        // Fatal, because the next check dereferences the pointer.
        ASSERT_NE(ScriptDialogues::Last(), nullptr);
        // Appending an empty element ends both paths with one slash, so a trailing slash on either
        // side makes no difference.
        EXPECT_EQ(fs::path(ScriptDialogues::Last()->initialDir).lexically_normal() / "",
                  fs::path(MapDrivePath(c.opensAt + "\\").path).lexically_normal() / "");
        EXPECT_EQ(dlg.Edit1->Text(), c.result);
    }
    dlg.setCaption("Installation de Tavelin");
    // A label shows its text as it is, so LabelText takes out the & that marks the shortcut letter
    // and turns && into a single &. The buttons below get their captions with the mark.
    dlg.Label1->setCaption(LabelText("&Dossier d'installation :"));
    dlg.Label2->setCaption(LabelText("&Groupe de programmes :"));
    EXPECT_EQ(LabelText("&Noirs && &Blancs"), "Noirs & Blancs");
    dlg.BtnBrowse->setCaption("&Parcourir...");
    dlg.OKBtn->setCaption("C&ontinuer");
    dlg.CancelBtn->setCaption("&Annuler");
    dlg.Edit1->setText("C:\\Program Files\\Tavelin");
    dlg.Edit2->setText("Tavelin");
    for (const char* group : {"Tavelin", "Accessoires", "Jeux"})
        dlg.ListBox1->Items().Add(group);
    dlg.Show();
    Photograph(dlg, "installer_parameters.png");
}

TEST_F(InstallWindows, TheProgressWindowShowsWhatTheStepsReport)
{
    TProgForm form(nullptr);
    // The installation steps know just these functions, not the window: ShowStep sets caption and
    // label, Position sets the bar.
    const ProgressHooks hooks = form.Hooks();
    hooks.ShowStep("Copie des fichiers", "C:\\Program Files\\Tavelin\\Parametres\\defaut.par");
    hooks.Position(42);
    EXPECT_EQ(form.Caption(), "Copie des fichiers");
    EXPECT_EQ(form.Label1->Caption(), "C:\\Program Files\\Tavelin\\Parametres\\defaut.par");
    EXPECT_EQ(form.ProgressBar1->Position(), 42);
    form.Show();
    Photograph(form, "installer_progress.png");
}

TEST(ScriptId, TheScrambledTextDecodesBackAndTheChecksumTellsFieldsApart)
{
    // Seventy digits fit no integer type, so this also shows that the encoding works on text of
    // free length and not on a number.
    for (const std::string& text : std::vector<std::string>{"0", "1234567890", "-2147483648", std::string(70, '7')})
        EXPECT_EQ(DecodeScriptValue(EncodeScriptValue(text)), text);
    // A single digit is not a full group and decodes to nothing instead of throwing.
    EXPECT_EQ(DecodeScriptValue("7"), "");
    EXPECT_EQ(DecodeScriptValue(EncodeScriptValue("12") + "0"), "12");   // a last group of one digit
    EXPECT_THROW(DecodeScriptValue("12G4"), EConvertError);
    // The same words in different fields must give different results, so a checksum over the
    // joined text would not do. The next check does the same for a trailing space.
    EXPECT_NE(ScriptChecksum("Tavelin", "Jeu", ""), ScriptChecksum("Tavelin", "", "Jeu"));
    EXPECT_NE(ScriptChecksum("Tavelin", "Jeu", ""), ScriptChecksum("Tavelin ", "Jeu", ""));
    // Even empty fields give a positive number, which keeps a real checksum apart from the ID 0
    // that a run reports as incomplete data.
    EXPECT_GT(ScriptChecksum("", "", ""), 0);
}

TEST_F(InstallWindows, TheRestartQuestionIsAYesNoBoxWithTheScriptsTexts)
{
    Run.InsFile = std::make_unique<TInsFile>(TAVELIN_SOURCE_DIR "/data/media/install.dat");
    Run.RenamesPending = true;
    // Lets the real message box open, which the scripted dialogues would otherwise replace.
    ScriptDialogues::SetActive(false);
    QString caption, text;
    bool asks = false;
    // AskRestart blocks until the box is closed, so the inspection is queued beforehand and runs
    // from the box's own event loop. The lambda holds references to the locals above, which are
    // still alive then.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If no box is open, the locals keep their empty values and the checks after AskRestart
        // fail.
        if (!box)
            return;
        caption = box->windowTitle();
        text = box->text();
        asks = box->icon() == QMessageBox::Question && box->button(QMessageBox::Yes) != nullptr;
        const fs::path folder = fs::path(TAVELIN_BINARY_DIR) / "screenshots";
        fs::create_directories(folder);
        box->grab().save(QString::fromStdString((folder / "sudrex_redemarrage.png").string()));
        // Ends the modal loop so that AskRestart can return. Text, icon and picture must be taken
        // before this click.
        box->button(QMessageBox::No)->click();
    });
    Run.AskRestart();
    ScriptDialogues::SetActive(true);
    EXPECT_EQ(caption.toStdString(), "Redémarrage");
    EXPECT_EQ(text.toStdString(), "Certains fichiers étaient en cours d'utilisation : ils ne seront remplacés qu'au "
                                  "redémarrage. Redémarrer maintenant ?");
    EXPECT_TRUE(asks);
    EXPECT_TRUE(Run.RenamesPending);   // No: the renames still wait
}

} // namespace
