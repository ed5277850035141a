/*
 * Asks for the destination folder and the program group. The caller fills in the texts and the
 * proposed folder, runs the dialog modally and reads the two edits back when the result is mrOk.
 * The OK button carries that result in its design row, and its click handler withdraws it when the
 * destination is refused. Browsing and the group list only fill in the edits.
 */
#include "installer/ztParam.h"

#include <cctype>

#include "installer/ztMain.h"
#include "installer/ztMain_window.h"
#include "platform/forms/application.h"
#include "platform/forms/cursor.h"
#include "platform/forms/design.h"
#include "platform/system/drives.h"
#include "platform/system/msgbox.h"
#include "platform/system/paths.h"

// Shared by all dialogs of this type; when set, Run posts it so that it can act on the open
// dialog.
std::function<void(TParamDlg&)> TParamDlg::Answer;

namespace {

const DesignRow kParamDesign[] = {
    {"ParamDlg", DesignKind::Form, "", 0, 0, 364, 261, "", {.font = "MS Sans Serif", .fontSize = 8}},
    {"Label1", DesignKind::Label, "", 8, 10, 0, 0, ""},
    {"Edit1", DesignKind::Edit, "", 8, 28, 345, 21, "", {.tab = 2}},
    {"BtnBrowse", DesignKind::Button, "", 276, 54, 75, 25, "", {.tab = 3}},
    {"Label2", DesignKind::Label, "", 8, 80, 0, 0, ""},
    {"Edit2", DesignKind::Edit, "", 8, 98, 233, 21, "", {.tab = 4}},
    {"ListBox1", DesignKind::ListBox, "", 8, 122, 233, 97, "", {.tab = 5}},
    {"Bevel1", DesignKind::Bevel, "", 4, 224, 353, 2, ""},
    {"OKBtn", DesignKind::Button, "", 199, 232, 75, 25, "", {.tab = 0, .modalResult = mrOk}},
    {"CancelBtn", DesignKind::Button, "", 279, 232, 75, 25, "", {.tab = 1, .modalResult = mrCancel}},
};

// A Windows path's existing folder on the drive map.
bool IsExistingFolder(const std::string& WindowsPath)
{
    const HostPath host = MapDrivePath(WindowsPath, true);
    return host.ok() && DirectoryExists(host.path);
}

} // namespace

// Removes the accelerator marks from a caption: "&Folder" gives "Folder" and "A && B" gives "A &
// B". An "&" at the very end is kept, as no character follows it.
std::string LabelText(const std::string& Caption)
{
    std::string text;
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == '&' && i + 1 < Caption.size())
            ++i;
        text += Caption[i];
    }
    return text;
}

TParamDlg::TParamDlg(TComponent* Owner) : TForm(Owner)
{
    LoadDesign(kParamDesign);
    bind("Label1", Label1);
    bind("Edit1", Edit1);
    bind("BtnBrowse", BtnBrowse);
    bind("Label2", Label2);
    bind("Edit2", Edit2);
    bind("ListBox1", ListBox1);
    bind("OKBtn", OKBtn);
    bind("CancelBtn", CancelBtn);
    setClientWidth(364);
    setClientHeight(261);
    OKBtn->setDefault(true);
    CancelBtn->setCancel(true);
    OnShow = [this] { FormShow(); };
    ListBox1->OnClick = [this] { ListBox1Click(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
    BtnBrowse->OnClick = [this] { BtnBrowseClick(); };
}

int TParamDlg::Run()
{
    CentreOnScreen(*this);
    // Posted before ShowModal, because that call does not return until the dialog is closed.
    if (Answer)
        Application->Post([this] { Answer(*this); });
    return ShowModal();
}

void TParamDlg::FormShow()
{
    SetScreenCursor(crDefault);
}

void TParamDlg::ListBox1Click()
{
    const int index = ListBox1->ItemIndex();
    // The index is negative when no row is selected, and the edit then keeps its text.
    if (index >= 0 && index < ListBox1->Items().Count())
        Edit2->setText(ListBox1->Items().Strings(index));
}

// Shows the message, restores the proposed folder and resets the modal result to mrNone, which
// keeps the dialog open for another try.
void TParamDlg::RefuseDestination(const std::string& Key, const std::vector<std::string>& Values)
{
    Form1->ShowScriptMessage(Key, TitleWarning, MB_ICONWARNING, Values);
    Edit1->setText(ProposedDir);
    Edit1->SetFocus();
    setModalResult(mrNone);
}

void TParamDlg::OKBtnClick()
{
    if (Edit1->Text().empty())
        RefuseDestination("NoDest", {});
    // Read again, since a refusal just above has replaced the edit's text with the proposal.
    const std::string text = Edit1->Text();
    const char drive = text.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    // The amount is not used here: the call only shows whether the drive answers. RunSteps checks
    // the space later.
    std::uint64_t free = 0;
    // The drive letter must be followed by ":" to name a drive here.
    if (text.size() < 2 || text[1] != ':' || !GetDiskFreeBytes(drive, free))
        RefuseDestination("DriveError", {std::string(1, drive) + ":"});
}

void TParamDlg::BtnBrowseClick()
{
    std::string folder = Edit1->Text();
    std::string kept;
    // Climbs to the nearest existing folder and keeps the rest. With "C:\Apps\New" where only
    // C:\Apps exists, the cut is at 7, kept is "\New" and the picker opens at C:\Apps; choosing
    // D:\Games gives "D:\Games\New". Starting at size - 2 steps over a trailing backslash, so that
    // each round moves up a level.
    while (!folder.empty() && !IsExistingFolder(folder)) {
        const std::size_t cut = folder.size() >= 2 ? folder.find_last_of(":\\", folder.size() - 2)
                                                   : std::string::npos;
        if (cut == std::string::npos) {
            // Nothing of it exists: the picker opens at the drives and keeps the whole text.
            kept = folder.empty() || folder[0] == '\\' ? Edit1->Text() : "\\" + Edit1->Text();
            folder.clear();
            break;
        }
        kept = Edit1->Text().substr(cut);
        folder.erase(cut + 1);
    }
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    ShellBrowser1.InitialPath = folder;
    if (ShellBrowser1.Execute())
        Edit1->setText(ShellBrowser1.SelectedPath() + kept);
}
