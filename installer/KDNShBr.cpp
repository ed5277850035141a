/*
 * Lets the user pick a folder and translates between drive-letter paths and host paths on either
 * side of the dialogue. Execute maps the starting folder to the host, gets a host folder from the
 * scripted answers or from Qt, and converts it back with WindowsPathOfHost. Both results are set
 * before the selection callback runs.
 */
#include "installer/KDNShBr.h"

#include <cctype>
#include <filesystem>

#include <QFileDialog>

#include "platform/system/drives.h"
#include "platform/system/script.h"

namespace fs = std::filesystem;

std::string WindowsPathOfHost(const std::string& LinuxPath)
{
    std::error_code error;
    // Both paths have links and ".." resolved first, because lexically_relative compares text
    // only.
    const fs::path root = fs::weakly_canonical(DriveRoot(), error);
    const fs::path path = fs::weakly_canonical(LinuxPath, error);
    const fs::path relative = path.lexically_relative(root);
    const std::string text = relative.generic_string();
    // "." is the root itself, which belongs to no drive; a leading ".." lies outside it.
    if (error || text.empty() || text == "." || text.rfind("..", 0) == 0)
        return {};
    const std::size_t slash = text.find('/');
    const std::string drive = text.substr(0, slash);
    if (drive.size() != 1 || !std::isalpha(static_cast<unsigned char>(drive[0])))
        return {};
    std::string windows = std::string(1, static_cast<char>(std::toupper(drive[0]))) + ":\\";
    // "c/Jeux/A" has its slash at 1, giving "C:\" plus "Jeux/A"; a bare "c" stays "C:\".
    if (slash != std::string::npos)
        windows += text.substr(slash + 1);
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    // Stops at three characters so that "C:\" keeps the backslash that makes it a root.
    while (windows.size() > 3 && windows.back() == '\\')
        windows.pop_back();
    return windows;
}

bool TShellBrowser::Execute()
{
    Selected.clear();
    SelectedDisplayName.clear();
    // A drive alone ("C:") is its root.
    const bool driveAlone = !InitialPath.empty() && InitialPath.back() == ':';
    const HostPath initial = MapDrivePath(driveAlone ? InitialPath + "\\" : InitialPath, true);
    const std::string start = initial.ok() ? initial.path : DriveRoot();
    std::string chosen;
    bool accepted = false;
    if (ScriptDialogues::Active()) {
        ShownDialogue record;
        record.kind = ShownDialogue::OpenFile;
        record.caption = Caption.empty() ? Prompt : Caption;
        record.initialDir = start;
        accepted = ScriptDialogues::answerFileDialog(record, chosen);
    } else {
        if (OnInitialize)
            OnInitialize();
        const QString folder = QFileDialog::getExistingDirectory(
            nullptr, QString::fromStdString(Caption.empty() ? Prompt : Caption),
            QString::fromStdString(start), QFileDialog::ShowDirsOnly);
        // Qt returns a null string on cancel.
        accepted = !folder.isEmpty();
        chosen = folder.toStdString();
    }
    if (!accepted || chosen.empty())
        return false;
    Selected = WindowsPathOfHost(chosen);
    SelectedDisplayName = fs::path(chosen).filename().string();
    // A folder outside the drives is reported by its display name, flagged true.
    if (OnSelChange)
        OnSelChange(Selected.empty() ? SelectedDisplayName : Selected, Selected.empty());
    return true;
}
