// uninstal: removes what the log beside it lists: the installed files, the shortcuts, then the
// folders that are left empty (deepest first) and the log and the uninstaller themselves. It
// asks the log's confirmation first; "--yes" answers it, "--root DIR" chooses the drives.
// Registry entries stay as they are.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "installer/wyUtils.h"
#include "installer/ztMain.h"
#include "platform/forms/application.h"
#include "platform/forms/classes.h"
#include "platform/system/drives.h"
#include "platform/system/msgbox.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Values(const TInsFile& Log, const std::string& Section)
{
    TStringList keys;
    Log.ReadSection(Section, keys);
    std::vector<std::string> values;
    for (const std::string& key : keys.Lines())
        values.push_back(Log.ReadString(Section, key, ""));
    return values;
}

// Removes one file of the log; false when it is still there.
bool RemoveFile(const std::string& WindowsPath)
{
    const HostPath host = MapDrivePath(WindowsPath);
    std::error_code error;
    return host.ok() && (fs::remove(host.path, error) || !fs::exists(host.path, error));
}

} // namespace

int main(int argc, char** argv)
{
    Application->Initialize(argc, argv);
    std::vector<std::string> args(argv, argv + argc);
    if (!TakeDriveRootOption(args))
        return 2;
    const bool confirmed = std::find(args.begin(), args.end(), "--yes") != args.end();
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path logPath = self.parent_path() / "uninstal.dat";
    if (error || !fs::exists(logPath)) {
        std::fprintf(stderr, "uninstal: no uninstal.dat beside the program\n");
        return 1;
    }
    const TInsFile log(logPath.string());
    const std::string title = log.ReadString("Titles", "Uninstall", "Uninstall");
    const std::string question = log.ReadString("Messages", "Confirm", "Remove the program and all its components?");
    if (!confirmed && MessageBox(question, title, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    int left = 0;
    for (const std::string& path : Values(log, "Files"))
        left += !RemoveFile(path);
    std::vector<std::string> folders = Values(log, "Folders");
    // A shortcut's folder goes too once it is empty: the program group has no line of its own.
    for (const std::string& path : Values(log, "Icons")) {
        left += !RemoveFile(path);
        folders.push_back(WindowsFolderOf(path));
    }
    std::sort(folders.begin(), folders.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& folder : folders)
        if (const HostPath host = MapDrivePath(folder); host.ok() && fs::is_empty(host.path, error))
            fs::remove(host.path, error);
    fs::remove(logPath, error);
    fs::remove(self, error);
    fs::remove(self.parent_path(), error);   // only when it is empty now
    if (left)
        std::fprintf(stderr, "uninstal: %d files could not be removed\n", left);
    std::printf("%s\n", log.ReadString("Messages", "Done", "Done").c_str());
    // The toolkit stays up to the end of the process.
    std::fflush(nullptr);
    std::_Exit(left ? 1 : 0);
}
