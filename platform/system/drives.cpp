/*
 * Maps Windows drive paths onto a host folder that holds one subfolder per drive letter, and
 * answers Windows directory and free-space queries from the same layout. A path is first checked
 * as text, then the C tree is prepared, and last the resolved location is compared with the root,
 * so a symbolic link leading outside is refused. Refusals travel back as a value in HostPath
 * instead of an exception. The chosen root, the last prepared root and the free-space probe are
 * process-wide state.
 */
#include "platform/system/drives.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/statvfs.h>

#include "platform/system/paths.h"

namespace fs = std::filesystem;

namespace {

// Empty means that no folder was chosen and the environment decides. Being local to the function,
// the string is constructed on first use, even if that happens during static initialization.
std::string& ChosenRoot()
{
    static std::string root;
    return root;
}

std::string EnvironmentRoot()
{
    if (const char* named = std::getenv(kDriveRootVariable); named && *named)
        return named;
    // A relative XDG_DATA_HOME is passed over, as the XDG convention asks, and HOME is tried next.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::string(data) + "/Sudrex";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/Sudrex";
}

std::string Absolute(const std::string& folder)
{
    std::error_code ec;
    std::string path = fs::absolute(folder, ec).lexically_normal().string();
    if (ec)
        path = folder;
    // Callers append "/C" and the like, so the trailing slash goes: "/srv/a/../b/" ends as
    // "/srv/b". A lone "/" stays.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Gives the letter in upper case, so "c:\x" and "C:\x" reach the same drive folder, or 0 when the
// path does not start with a letter and a colon.
char DriveLetterOf(std::string_view path)
{
    if (path.size() < 2 || path[1] != ':')
        return 0;
    const char c = path[0];
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    return c >= 'A' && c <= 'Z' ? c : 0;
}

// The characters that Windows refuses in a file or folder name.
bool IsValidName(std::string_view name)
{
    // Control characters are tested first because strchr would also match a 0 byte, at the end of
    // its list. UTF-8 bytes from 0x80 up pass.
    for (unsigned char c : name)
        if (c < 0x20 || std::strchr("<>:\"|?*", c))
            return false;
    return true;
}

void Note(std::string_view windowsPath, DriveRefusal why)
{
    // A string_view need not end in 0, hence the explicit length.
    std::fprintf(stderr, "Sudrex: path refused (%s): %.*s\n", DriveRefusalName(why),
                 static_cast<int>(windowsPath.size()), windowsPath.data());
}

// The path under the root, or the refusal, without noting it.
HostPath Map(std::string_view windowsPath)
{
    HostPath out;
    // Only a single leading slash counts as a Linux path; "//server/share" falls through and is
    // refused as having no drive.
    if (!windowsPath.empty() && windowsPath[0] == '/' &&
        (windowsPath.size() == 1 || windowsPath[1] != '/')) {
        out.refusal = DriveRefusal::LinuxPath;
        return out;
    }
    const char letter = DriveLetterOf(windowsPath);
    if (!letter) {
        out.refusal = DriveRefusal::NoDrive;
        return out;
    }
    // Splitting drops a trailing separator, so it is remembered here and put back at the end.
    const bool folderForm = windowsPath.size() > 2 && IsSeparator(windowsPath.back());
    std::string relative;
    // Parsing starts right after the colon whether or not a separator follows, so "C:Temp" and
    // "C:\Temp" map alike: there is no current folder per drive.
    std::size_t start = 2;
    while (start <= windowsPath.size()) {
        std::size_t end = start;
        while (end < windowsPath.size() && !IsSeparator(windowsPath[end]))
            ++end;
        const std::string_view part = windowsPath.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            out.refusal = DriveRefusal::ParentStep;
            return out;
        }
        if (!IsValidName(part)) {
            out.refusal = DriveRefusal::BadName;
            return out;
        }
        relative += '/';
        relative += part;
    }
    // Must come before the folder test below, so that C exists under a fresh root. Other letters
    // count as drives only if their folder is already there. A failed preparation shows up in that
    // same test.
    PrepareDrives();
    const std::string root = DriveRoot();
    const std::string drive = root + "/" + letter;
    std::error_code ec;
    if (!fs::is_directory(drive, ec)) {
        out.refusal = DriveRefusal::UnknownDrive;
        return out;
    }
    std::string path = relative.empty() ? drive : ResolvePath(drive + relative);
    // weakly_canonical resolves links in the part that exists and keeps the rest, so a file yet to
    // be created can be mapped. If this call fails, its empty result fails the prefix test below.
    const std::string real = fs::weakly_canonical(path, ec).string();
    const std::string realRoot = fs::weakly_canonical(root, ec).string();
    // A matching prefix is not enough: with root "/srv/x", the path "/srv/xy/a" also begins with
    // it, but the next character is 'y' and not a slash.
    if (ec || real.compare(0, realRoot.size(), realRoot) != 0 ||
        (real.size() > realRoot.size() && real[realRoot.size()] != '/')) {
        out.refusal = DriveRefusal::LeavesRoot;
        return out;
    }
    if (folderForm || relative.empty())
        path += '/';
    out.path = path;
    return out;
}

// Follows the Windows convention: the length without the final 0 on success, else the size needed
// including it, with the buffer untouched. A 10-character text needs size 11 and then returns 10;
// size 10 returns 11.
std::uint32_t CopyOut(const std::string& text, char* buffer, std::uint32_t size)
{
    const auto length = static_cast<std::uint32_t>(text.size());
    if (!buffer || size <= length)
        return length + 1;
    std::memcpy(buffer, text.c_str(), length + 1);
    return length;
}

} // namespace

std::string DriveRoot()
{
    return Absolute(ChosenRoot().empty() ? EnvironmentRoot() : ChosenRoot());
}

void SetDriveRoot(const std::string& folder)
{
    // Made absolute now, so a later change of working directory does not move the root. An empty
    // folder goes back to the environment's choice.
    ChosenRoot() = folder.empty() ? std::string() : Absolute(folder);
}

// Removes the first root option, in its two-argument or "=" form, so later argument handling does
// not meet it. Returns false only when the option has no folder, leaving args unchanged; an absent
// option is a success. The search skips args[0], the program name.
bool TakeDriveRootOption(std::vector<std::string>& args)
{
    const std::string option = kDriveRootOption;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == option) {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return false;
            SetDriveRoot(args[i + 1]);
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            return true;
        }
        if (args[i].rfind(option + "=", 0) == 0) {
            const std::string folder = args[i].substr(option.size() + 1);
            if (folder.empty())
                return false;
            SetDriveRoot(folder);
            args.erase(args.begin() + static_cast<long>(i));
            return true;
        }
    }
    return true;
}

const char* DriveRefusalName(DriveRefusal why)
{
    switch (why) {
    case DriveRefusal::None: return "none";
    case DriveRefusal::NoDrive: return "no drive";
    case DriveRefusal::LinuxPath: return "Linux path";
    case DriveRefusal::UnknownDrive: return "unknown drive";
    case DriveRefusal::ParentStep: return "parent step";
    case DriveRefusal::BadName: return "bad name";
    case DriveRefusal::LeavesRoot: return "leaves the root";
    }
    return "?";
}

HostPath MapDrivePath(std::string_view windowsPath, bool quiet)
{
    HostPath out = Map(windowsPath);
    if (!out.ok() && !quiet)
        Note(windowsPath, out.refusal);
    return out;
}

// A Windows 98 machine's layout.
const std::vector<ShellFolder>& DefaultShellFolders()
{
    static const std::vector<ShellFolder> folders = {
        {"Programs", "C:\\Windows\\Start Menu\\Programs"},
        {"Desktop", "C:\\Windows\\Desktop"},
        {"Personal", "C:\\My Documents"},
        {"Recent", "C:\\Windows\\Recent"},
        {"SendTo", "C:\\Windows\\SendTo"},
        {"Start Menu", "C:\\Windows\\Start Menu"},
        {"Startup", "C:\\Windows\\Start Menu\\Programs\\Startup"},
        {"Templates", "C:\\Windows\\ShellNew"},
        {"Fonts", "C:\\Windows\\Fonts"},
        {"AppData", "C:\\Windows\\Application Data"},
        {"Cache", "C:\\Windows\\Temporary Internet Files"},
        {"Cookies", "C:\\Windows\\Cookies"},
        {"Favorites", "C:\\Windows\\Favorites"},
        {"History", "C:\\Windows\\History"},
        {"NetHood", "C:\\Windows\\NetHood"},
    };
    return folders;
}

bool PrepareDrives()
{
    static std::string preparedRoot;
    const std::string root = DriveRoot();
    std::error_code ec;
    // Repeated calls for the same root cost one folder test; a changed root or a vanished C folder
    // has the tree built again.
    if (preparedRoot == root && fs::is_directory(root + "/C", ec))
        return true;
    auto make = [&](const char* windowsFolder) {
        std::string path = root + "/C";
        // Skips the drive's two characters, so each name must start with "C:": "C:\Windows\Fonts"
        // becomes "/C/Windows/Fonts" under the root.
        for (const char* p = windowsFolder + 2; *p; ++p)
            path += *p == '\\' ? '/' : *p;
        fs::create_directories(path, ec);
    };
    fs::create_directories(root + "/C", ec);
    for (const char* folder : {kWindowsFolder, kSystemFolder, kTempFolder, kProgramFilesFolder,
                               kCommonFilesFolder})
        make(folder);
    for (const ShellFolder& folder : DefaultShellFolders())
        make(folder.path);
    // Only the C folder decides the result; a failure to create one of the others is not reported.
    if (!fs::is_directory(root + "/C", ec))
        return false;
    preparedRoot = root;
    return true;
}

std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size)
{
    PrepareDrives();
    return CopyOut(kWindowsFolder, buffer, size);
}

std::uint32_t GetSystemDirectoryA(char* buffer, std::uint32_t size)
{
    PrepareDrives();
    return CopyOut(kSystemFolder, buffer, size);
}

// The size comes first here, unlike in the two calls above, and the path ends in a backslash, both
// as in Windows.
std::uint32_t GetTempPathA(std::uint32_t size, char* buffer)
{
    PrepareDrives();
    return CopyOut(std::string(kTempFolder) + "\\", buffer, size);
}

namespace {

bool (*freeSpaceProbe)(const std::string&, std::uint64_t&) = FreeBytesOfFolder;

} // namespace

bool FreeBytesOfFolder(const std::string& folder, std::uint64_t& bytes)
{
    // The struct keyword is required because statvfs also names the function.
    struct statvfs fs;
    if (::statvfs(folder.c_str(), &fs) != 0)
        return false;
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. Both are
    // widened before multiplying, so the product is computed in 64 bits.
    bytes = static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
    return true;
}

bool GetDiskFreeBytes(char letter, std::uint64_t& bytes)
{
    if (letter < 'A' || letter > 'Z')
        return false;
    // Quiet, so that asking about a letter without a folder just returns false and writes no note.
    const HostPath drive = MapDrivePath(std::string(1, letter) + ":\\", true);
    return drive.ok() && freeSpaceProbe(drive.path, bytes);
}

void SetFreeSpaceProbe(bool (*probe)(const std::string& folder, std::uint64_t& bytes))
{
    // Null restores the real measurement, so the pointer can always be called.
    freeSpaceProbe = probe ? probe : FreeBytesOfFolder;
}
