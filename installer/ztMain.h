// ztMain: the installer's main window TForm1 and the state that every step of the run shares.
//
// For now TForm1 holds the run state, the system folders, the message boxes and the path
// macros; its window comes with the installer's windows.
//
// Paths in the state are Windows paths on the drive map of platform/system/drives.h (folders
// such as "C:\Windows"); SourceDir is the launcher's own Linux folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "installer/wyUtils.h"

class TProgForm;
class TStringList;

// ---- process-wide values ------------------------------------------------------------------------

extern std::string TempDir;   // with a trailing backslash
extern std::string TitleInformation, TitleError, TitleWarning, TitleProgression;
extern bool ArchiveInLauncher;
extern TProgForm* ProgForm;

// The built-in texts of the script's [Titles] and [Install Messages] keys; nullptr for a key
// that has none.
const char* TitleDefault(const std::string& Key);
const char* InstallMessageDefault(const std::string& Key);

// Puts Values into Pattern in their order, one at each "%s" or "%d"; "%%" is one "%". Text
// from the script never acts as a format of its own: a missing value leaves its mark as it
// stands and an extra value is dropped.
std::string FormatMessage(const std::string& Pattern, const std::vector<std::string>& Values);

// The DefaultDir rule: the script's proposed destination V as a folder on the drive of the
// Program Files folder (ProgramFilesDir, with its trailing backslash).
std::string DefaultDirFolder(const std::string& V, const std::string& ProgramFilesDir);

// The drive part of a path: "C:" of "C:\...", "\\server\share" of a network path, else "".
std::string ExtractFileDrive(const std::string& Path);

class TForm1 {
public:
    TForm1();
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // WindowsDir, SystemDir, TempDir and the shell folders, read once at the run's start.
    void InitSystemFolders();
    // Replaces the path macros of one script value, each at its first place.
    void ExpandPathMacros(std::string& S) const;

    // The script's [Titles] or [Install Messages] text of Key, or its built-in one.
    std::string Title(const std::string& Key) const;
    std::string Message(const std::string& Key) const;
    // The message box of a step: the [Install Messages] text of Key filled with Values, under
    // Caption, with the arrow cursor while it is up and the hourglass after. Returns the answer.
    int ShowScriptMessage(const std::string& Key, const std::string& Caption, unsigned Flags,
                          const std::vector<std::string>& Values = {});

    // Opens "uninstal.dat" in DestDir (loading the one an earlier installation left) and
    // writes its first lines: [Application] Name, [Titles] Uninstall, Confirmation,
    // Information and Warning, and [Messages] with every non-empty [Uninstall Messages] key.
    // Throws EFCreateError when DestDir is not on the drive map.
    void OpenUninstallLog();

    // The run state; every field starts empty, 0, false or null.
    std::string SourceDir;                   // with a trailing separator
    std::string WindowsDir, SystemDir;       // no trailing backslash
    std::string ProgramFilesDir;             // with a trailing backslash
    std::string ProgramsDir, StartMenuDir, DesktopDir, SendToDir, StartupDir;
    std::string CommonFilesDir;
    std::unique_ptr<TInsFile> InsFile;
    std::unique_ptr<TStringList> FileList;
    std::string AppName, AppTitle, AppCopyright;
    std::int32_t BackColor = 0;              // 0x00BBGGRR
    bool Gradient = false;
    bool HasRed = false, HasGreen = false, HasBlue = false;
    std::string DestDir, GroupName;
    bool Uninstall = false;
    std::int32_t AppExeIndex = 0;
    std::string RegAppKey, RegAppPath, RegAssociatedExt, RegDocType;
    bool RegAppKeyLocal = false, RegAppKeyUser = false, RegAppKeyDelete = false;
    bool RegDefAppPath = false;
    std::int32_t TotalSize = 0;
    std::unique_ptr<TStringList> RegisterList;
    bool RenamesPending = false;
    std::unique_ptr<TInsFile> UninstFile;
};

extern TForm1* Form1;
