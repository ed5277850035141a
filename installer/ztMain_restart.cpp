// The restart that files in use wait for: nothing restarts the system here, so the renames that
// Windows would do at its next start are carried out when the user agrees, or else at the next
// start of the installer.
#include "installer/ztMain.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/forms/classes.h"
#include "platform/system/drives.h"
#include "platform/system/msgbox.h"

namespace fs = std::filesystem;

namespace {

bool CarryOutRenamesOf(const std::string& ProfilePath)
{
    std::error_code error;
    TInsFile profile(ProfilePath);
    TStringList keys, lines;
    profile.ReadSection("Rename", keys);
    profile.ReadSectionValues("Rename", lines);
    if (keys.Count() == 0)
        return true;
    std::vector<std::pair<std::string, std::string>> waiting;
    bool allDone = true;
    for (const std::string& target : keys.Lines()) {
        const std::string temporary = SectionValue(lines, target);
        const HostPath to = MapDrivePath(target);
        const HostPath from = MapDrivePath(temporary);
        if (!to.ok() || !from.ok()) {
            std::fprintf(stderr, "Sudrex: rename %s=%s refused\n", target.c_str(), temporary.c_str());
            allDone = false;
            continue;
        }
        if (!fs::exists(from.path, error))
            continue;   // nothing waits under that name any more
        fs::rename(from.path, to.path, error);
        if (error) {
            std::fprintf(stderr, "Sudrex: cannot move %s over %s: %s\n", temporary.c_str(), target.c_str(),
                         error.message().c_str());
            waiting.emplace_back(target, temporary);
            allDone = false;
        }
    }
    profile.EraseSection("Rename");
    for (const auto& [target, temporary] : waiting)
        profile.WriteString("Rename", target, temporary);
    const bool empty = std::all_of(profile.Lines.begin(), profile.Lines.end(),
                                   [](const std::string& line) { return line.empty(); });
    if (empty) {
        profile.Modified = false;
        fs::remove(ProfilePath, error);
    } else {
        profile.Save();
    }
    return allDone;
}

} // namespace

bool CarryOutRestartRenames(const std::string& WindowsFolder)
{
    const HostPath host = MapDrivePath(WindowsFolder + "\\WININIT.INI", true);
    std::error_code error;
    if (!host.ok() || !fs::is_regular_file(host.path, error))
        return true;
    // A file that cannot be read or rewritten keeps its lines for the next time.
    try {
        return CarryOutRenamesOf(host.path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Sudrex: %s\n", e.what());
        return false;
    }
}

void TForm1::AskRestart()
{
    if (!RenamesPending)
        return;
    if (ShowScriptMessage("Reboot", Title("Reboot"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CarryOutRestartRenames(WindowsDir);
    RenamesPending = false;
}
