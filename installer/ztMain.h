// ztMain: the installer's main window TForm1 and the state that every step of the run shares.
//
// For now TForm1 holds the run state, the system folders, the message boxes and the path
// macros; its window comes with the installer's windows.
//
// Paths in the state are Windows paths on the drive map of platform/system/drives.h (folders
// such as "C:\Windows"); SourceDir is the launcher's own Linux folder.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "installer/wyUtils.h"

class TMainWindow;
class TProgForm;
class TStringList;

// ---- process-wide values ------------------------------------------------------------------------

extern std::string TempDir;   // with a trailing backslash
extern std::string TitleInformation, TitleError, TitleWarning, TitleProgression;
extern bool ArchiveInLauncher;
extern TProgForm* ProgForm;

// What the steps show in the progress window and how they let the windows run: the windows fill
// these in; each that is left empty does nothing.
struct ProgressHooks {
    std::function<void(const std::string& Caption)> SetCaption;
    std::function<void(const std::string& Text)> SetLabel;
    std::function<void(int Percent)> SetPosition;   // the bar, 0 to 100
    std::function<void()> Repaint;
    std::function<void()> BringToFront;
    std::function<void()> ProcessMessages;          // lets pending window messages run
    std::function<void(int Milliseconds)> Pause;    // keeps a label on screen a moment

    void Caption(const std::string& Text) const { if (SetCaption) SetCaption(Text); }
    void Label(const std::string& Text) const { if (SetLabel) SetLabel(Text); }
    void Position(int Percent) const { if (SetPosition) SetPosition(Percent); }
    void Paint() const { if (Repaint) Repaint(); }
    void Front() const { if (BringToFront) BringToFront(); }
    void Pump() const { if (ProcessMessages) ProcessMessages(); }
    void Wait(int Milliseconds) const { if (Pause) Pause(Milliseconds); }
    // A step's caption and label, painted at once.
    void ShowStep(const std::string& CaptionText, const std::string& LabelText) const
    {
        Caption(CaptionText);
        Label(LabelText);
        Paint();
    }
};
extern ProgressHooks Progress;

// One file to install, from one [Files] line. Date is the DOS date-time of the line.
struct TInstallObj : TFilesEntry {
    enum : std::uint8_t { Absent = 0, Replace = 1, InUse = 2, Skip = 3 };
    std::uint8_t State = Absent;
};

// The file list: the target path (a Windows path) of each file with the record it owns, in the
// order of the script.
class TFileList {
public:
    int Count() const { return static_cast<int>(Items.size()); }
    const std::string& Strings(int Index) const { return Items.at(Index).first; }
    TInstallObj& Objects(int Index) const { return *Items.at(Index).second; }
    void Add(std::string Path, std::unique_ptr<TInstallObj> Item)
    {
        Items.emplace_back(std::move(Path), std::move(Item));
    }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TInstallObj>>> Items;
};

// Size in bytes of an existing file (a Windows path), 0 when there is none. Throws EFOpenError
// when the file exists but cannot be opened for reading.
std::int32_t FileSizeByName(const std::string& Path);
// The name an in-use file's replacement waits under: the extension becomes ".~" and its first
// two characters ("Game.dll" gives "Game.~dl").
std::string InUseTempName(const std::string& Path);
// Name without the characters that Windows refuses in a file name, and without dots.
std::string CleanLinkName(const std::string& Name);
// Does what the next start of Windows does with the [Rename] lines of "WININIT.INI" in
// WindowsFolder: each waiting file (the value) is moved over its target (the key), both through
// the drive map. The lines go from the file (the file too once it holds nothing else), except
// those whose move failed, which wait for the next time; a line whose paths the drive map
// refuses is dropped. A file that cannot be read or rewritten stays as it is. Notes every
// failure on standard error; false when there was one.
bool CarryOutRestartRenames(const std::string& WindowsFolder);
// Calls DllRegisterServer of the library at Windows path FileName; True when it returns 0.
bool RegisterServer(const std::string& FileName);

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

// The Linux path of a Windows path on the drive map; "" (noted on standard error) for a path
// that would leave the drive root.
std::string HostPathOf(const std::string& WindowsPath);
// True when a Windows path names an existing file (not a folder) on the drive map.
bool IsExistingFile(const std::string& WindowsPath);
// The folder part of a Windows path with its backslash (or colon), and the name after it.
std::string WindowsFolderOf(const std::string& Path);
std::string WindowsNameOf(const std::string& Path);

// The drive part of a path: "C:" of "C:\...", "\\server\share" of a network path, else "".
std::string ExtractFileDrive(const std::string& Path);

class TForm1 {
public:
    TForm1();
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The whole installation run: Params are the command-line parameters (the launcher's
    // path first), EngineDir the folder holding the engine and "install.dat". Returns the exit
    // status: 0 after a run that reached its end (installed or not), 1 after a stop or an error.
    int Run(const std::vector<std::string>& Params, const std::string& EngineDir);
    // True when the script's ID is the checksum of AppName, AppTitle and AppCopyright.
    bool CheckScriptId(std::int32_t Id);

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

    // ---- the program files ----
    // Fills FileList from [Files], deciding each file's state, and adjusts TotalSize.
    void BuildFileList();
    // False after the SizeError box: the destination drive has less free space than TotalSize.
    bool CheckDiskSpace();
    // Extracts every file of FileList, writes the uninstall log's file and folder lines and the
    // restart renames. False after a failure (with its box, unless the reading was stopped).
    bool CopyFiles();
    // True when the file (a Windows path) cannot be replaced now: it cannot be opened for
    // reading and writing, it is read-only, or another process holds it open or mapped.
    bool IsFileInUse(const std::string& Path) const;
    void ZipProgress(int Percent);
    // The archive reader's request for volume DiskNumber: FileName (the current volume's Linux
    // path) becomes the next one's, or "" when the user gives up at the prompt.
    void ZipNextDisk(int DiskNumber, std::string& FileName);

    // ---- shortcuts ----
    // The program group and the shortcuts of [Icons]; False only when the group folder cannot
    // be made.
    bool CreateLinks();
    // One shortcut of an [Icons] value in Folder; Number 1 or 2 marks a copy's log key.
    bool CreateShellLink(const std::string& Value, const std::string& Folder, int Number);

    // ---- registry ----
    bool UpdateRegistry();
    void RegisterActiveX();

    // ---- the restart ----
    // With renames pending, asks the script's Reboot question; a Yes carries them out now,
    // which is all a restart of Windows would do for this installation.
    void AskRestart();

    // The run state; every field starts empty, 0, false or null.
    std::string LauncherPath;                // command-line parameter 1, a Linux path
    std::string SourceDir;                   // with a trailing separator
    std::string WindowsDir, SystemDir;       // no trailing backslash
    std::string ProgramFilesDir;             // with a trailing backslash
    std::string ProgramsDir, StartMenuDir, DesktopDir, SendToDir, StartupDir;
    std::string CommonFilesDir;
    std::unique_ptr<TInsFile> InsFile;
    std::unique_ptr<TFileList> FileList;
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
    bool InstallDone = false;
    std::string EngineFolder;                // with a trailing '/'
    std::unique_ptr<TMainWindow> Window;

private:
    void RunSteps();
    void AskParameters();
    // Shows the message Key (when not empty), then leaves the steps for the common end.
    [[noreturn]] void EndRun(const std::string& Key = "", const std::string& Caption = "",
                             unsigned Flags = 0, const std::vector<std::string>& Values = {});
    // Extracts one entry of the launcher's own archive into a Linux folder (a Program
    // executable); failures are silent.
    void ExtractFromLauncher(const std::string& EntryName, const std::string& Folder, bool Program = false);
    std::vector<std::string> ProgramGroups() const;
    // Starts a command line in Folder; false when it does not start.
    bool WinExec(const std::string& CommandLine, const std::string& Folder);
    // Frees what the run made and shows InstallError when nothing was installed; returns an
    // error raised while saving the uninstall log.
    std::exception_ptr CommonEnd();
    std::unique_ptr<TProgForm> Progress_;
};

extern TForm1* Form1;
