// uninstal: removes what the log beside it lists: the registry entries, the installed files,
// the shortcuts, then the folders that are left empty (deepest first), the log, the uninstaller
// itself and its entry in the list of installed programs. A shared file goes only when no other
// program counts it any more. It asks the log's confirmation first; "--yes" answers it,
// "--root DIR" chooses the drives.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "installer/wyUtils.h"
#include "installer/ztMain.h"
#include "platform/forms/application.h"
#include "platform/system/drives.h"
#include "platform/system/msgbox.h"
#include "platform/system/text.h"
#include "tools/uninstal/registry_undo.h"

namespace fs = std::filesystem;

namespace {

// Removes one file of the log; false when it is still there.
bool RemoveFile(const std::string& WindowsPath)
{
    const HostPath host = MapDrivePath(WindowsPath);
    std::error_code error;
    return host.ok() && (fs::remove(host.path, error) || !fs::exists(host.path, error));
}

bool Holds(const std::vector<std::string>& Paths, const std::string& Path)
{
    return std::any_of(Paths.begin(), Paths.end(), [&](const std::string& p) { return SameText(p, Path); });
}

bool IsBelow(const fs::path& Path, const fs::path& Folder)
{
    const fs::path relative = Path.lexically_relative(Folder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// Removes each of Folders (Windows paths) that is empty, deepest first, and the folders the
// installation made between them and the program folder, which the log does not name.
void RemoveEmptyFolders(const std::vector<std::string>& Folders, const fs::path& ProgramFolder)
{
    std::error_code error;
    const fs::path program = fs::weakly_canonical(ProgramFolder, error);
    std::vector<fs::path> hosts;
    for (const std::string& folder : Folders) {
        const HostPath host = MapDrivePath(folder);
        if (!host.ok())
            continue;
        const fs::path path = fs::weakly_canonical(host.path, error);
        hosts.push_back(path);
        for (fs::path up = path.parent_path(); IsBelow(up, program); up = up.parent_path())
            hosts.push_back(up);
    }
    std::sort(hosts.begin(), hosts.end(),
              [](const fs::path& a, const fs::path& b) { return a.native().size() > b.native().size(); });
    for (const fs::path& folder : hosts)
        if (fs::is_empty(folder, error))
            fs::remove(folder, error);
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
    const RegistryUndo registry = UndoRegistry(log);
    int left = 0;
    for (const LogLine& file : LogLines(log, "Files"))
        if (!Holds(registry.keptFiles, file.value))
            left += !RemoveFile(file.value);
    for (const std::string& path : registry.releasedFiles)
        left += !RemoveFile(path);
    std::vector<std::string> folders;
    for (const LogLine& folder : LogLines(log, "Folders"))
        folders.push_back(folder.value);
    // A shortcut's folder goes too once it is empty: the program group has no line of its own.
    for (const LogLine& link : LogLines(log, "Icons")) {
        left += !RemoveFile(link.value);
        folders.push_back(WindowsFolderOf(link.value));
    }
    RemoveEmptyFolders(folders, self.parent_path());
    RemoveUninstallEntry(log, self);
    fs::remove(logPath, error);
    fs::remove(self, error);
    fs::remove(self.parent_path(), error);   // only when it is empty now
    if (left)
        std::fprintf(stderr, "uninstal: %d files could not be removed\n", left);
    std::printf("%s\n", log.ReadString("Messages", "Done", "Done").c_str());
    // The toolkit stays up to the end of the process.
    std::fflush(nullptr);
    std::_Exit(left || registry.refused ? 1 : 0);
}
