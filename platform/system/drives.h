// Drives: the installer's Windows paths on folders under one root.
//
// The installer never touches the real system. Drive "X:" is the folder "X" under the drive
// root; "C:" always exists and holds the Windows, system, temporary, Program Files and shell
// folders, made the first time the drives are used. A Windows path ("C:\Program Files\Game",
// '\' or '/', any letter case) maps to the file under the root; a path that could leave it (a
// ".." step, an absolute Linux path, no drive, a drive without a folder, a name Windows would
// refuse, a link that points out) is refused, and the refusal is noted on standard error.
//
// The root is, in this order: the one set by SetDriveRoot (the "--root" option), the
// environment variable SUDREX_ROOT, $XDG_DATA_HOME/Sudrex, ~/.local/share/Sudrex.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kDriveRootVariable = "SUDREX_ROOT";
inline constexpr const char* kDriveRootOption = "--root";

// The root folder (absolute, no trailing '/').
std::string DriveRoot();
// Sets the root for the rest of the process; "" returns to the environment's choice. A relative
// path is taken from the current folder now.
void SetDriveRoot(const std::string& folder);
// Takes "--root DIR" or "--root=DIR" out of the arguments (argument 0 is the program) and sets
// the root from it. False when the option lacks its folder; the arguments are then unchanged.
bool TakeDriveRootOption(std::vector<std::string>& args);

// Why a Windows path was refused.
enum class DriveRefusal {
    None,
    NoDrive,       // relative, root-relative ("\Game") or a network path
    LinuxPath,     // an absolute Linux path
    UnknownDrive,  // a drive letter without a folder under the root
    ParentStep,    // a ".." component
    BadName,       // a component with a character Windows refuses in names
    LeavesRoot,    // resolves, through a link, to a place outside the root
};
const char* DriveRefusalName(DriveRefusal why);

struct HostPath {
    std::string path;                        // the Linux path; "" when refused
    DriveRefusal refusal = DriveRefusal::None;
    bool ok() const { return refusal == DriveRefusal::None; }
};

// The Linux path of a Windows path under the root, each component found without regard to
// case; a trailing separator stays as '/'. A refusal is noted on standard error unless quiet.
HostPath MapDrivePath(std::string_view windowsPath, bool quiet = false);

// The folders that "C:" holds, as Windows paths without a trailing backslash.
inline constexpr const char* kWindowsFolder = "C:\\Windows";
inline constexpr const char* kSystemFolder = "C:\\Windows\\System";
inline constexpr const char* kTempFolder = "C:\\Windows\\Temp";
inline constexpr const char* kProgramFilesFolder = "C:\\Program Files";
inline constexpr const char* kCommonFilesFolder = "C:\\Program Files\\Common Files";

// The user's shell folders, by their registry value name ("Programs", "Desktop" ...).
struct ShellFolder {
    const char* valueName;
    const char* path;
};
const std::vector<ShellFolder>& DefaultShellFolders();

// Makes the root, "C" and every folder above when missing (done by every function below and
// by MapDrivePath; cheap once done for a root). False when the root cannot be made.
bool PrepareDrives();

// The classic buffer calls: the folder as a Windows path copied into buffer (NUL-terminated)
// and its length; when it does not fit, the size needed with the NUL and nothing copied.
// The temporary folder ends with a backslash, the other two do not.
std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t size);
std::uint32_t GetSystemDirectoryA(char* buffer, std::uint32_t size);
std::uint32_t GetTempPathA(std::uint32_t size, char* buffer);

// The free bytes of the file system that holds Linux folder `folder`, asked with statvfs (in
// full: a 64-bit count). False when the query fails.
bool FreeBytesOfFolder(const std::string& folder, std::uint64_t& bytes);
// The free space of drive `letter` ('A'..'Z'): the file system of its folder under the root.
// False for a letter outside A..Z, a drive without a folder, or a failed query.
bool GetDiskFreeBytes(char letter, std::uint64_t& bytes);
// Tests put a small file system of their own in place of the real query; nullptr restores it.
void SetFreeSpaceProbe(bool (*probe)(const std::string& folder, std::uint64_t& bytes));
