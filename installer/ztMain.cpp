/*
 * Keeps the installer's global state and does the text and path work around an installation:
 * captions and messages, macro expansion, host paths and the start of the uninstall log.
 * InitSystemFolders has to run before ExpandPathMacros, which also needs DestDir and SourceDir,
 * because the macros are replaced by whatever these members hold at that moment. Title and Message
 * ask the script first and fall back on the built-in tables, so they also work with no script
 * loaded. OpenUninstallLog comes once DestDir is known and copies the texts from those sources
 * into the log.
 */
#include "installer/ztMain.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include <sys/stat.h>

#include "installer/ztMain_window.h"
#include "installer/ztProg.h"
#include "platform/forms/classes.h"
#include "platform/forms/cursor.h"
#include "platform/system/drives.h"
#include "platform/system/msgbox.h"
#include "platform/system/ticks.h"

std::string TempDir;
std::string TitleInformation, TitleError, TitleWarning, TitleProgression;
bool ArchiveInLauncher = false;
TProgForm* ProgForm = nullptr;
// Until the windows take them over, the hooks only pause.
ProgressHooks Progress = [] {
    ProgressHooks hooks;
    hooks.Pause = SleepMs;
    return hooks;
}();
// Does not own the form: main points it at a TForm1 on its own stack.
TForm1* Form1 = nullptr;

namespace {

// Both pointers refer to string literals, so a text returned by Lookup stays valid to the end of
// the program.
struct BuiltInText {
    const char* key;
    const char* text;
};

const BuiltInText kTitles[] = {
    {"Information", "Information"},
    {"Error", "Error"},
    {"Warning", "Warning"},
    {"Progression", "Progression"},
    {"Params", "Installation parameters"},
    {"DestFolder", "&Destination:"},
    {"GroupFolder", "&Program group:"},
    {"BtnBrowse", "&Browse..."},
    {"BtnContinue", "C&ontinue"},
    {"BtnCancel", "&Cancel"},
    {"Copying", "Copying files"},
    {"NextDisk", "Next disk"},
    {"Uninstall", "Uninstall"},
    {"Confirmation", "Confirmation"},
    {"Reboot", "Reboot"},
};

// FormatMessage fills the placeholders by position, so a script's replacement text must keep their
// order: in SizeError the space needed comes first, then the space free.
const BuiltInText kInstallMessages[] = {
    {"InstallError", "Installation interrupted"},
    {"IncompleteDAT", "Incomplete data"},
    {"InvalidDAT", "Corrupted data"},
    {"FolderError", "Cannot create folder %s"},
    {"SizeError", "Espace insuffisant (%d nécessaires, %d libres)"},
    {"FileNotFound", "File %s not found"},
    {"CopyError", "Error uncompressing %s"},
    {"CreatingLinks", "Creating links"},
    {"RegisterActiveX", "Reigistering ActiveX"},
    {"ModifyingReg", "Updating registry"},
    {"EndInstall", "Installation completed"},
    {"CmdLineError", "Cannot run %s"},
    {"NextDisk", "Please insert disk #%d"},
    {"NoDest", "Destination needed"},
    {"DriveError", "Drive %s does not exist"},
    {"Reboot", "Reboot now?"},
};

template <std::size_t N>
const char* Lookup(const BuiltInText (&table)[N], const std::string& key)
{
    // The comparison respects case, unlike the script's own key matching. An unknown key gives
    // nullptr, which Title and Message turn into "".
    for (const BuiltInText& row : table)
        if (key == row.key)
            return row.text;
    return nullptr;
}

// Replaces the first Macro of S by Folder; false when S has none.
bool ReplaceFirst(std::string& S, std::string_view Macro, const std::string& Folder)
{
    const std::size_t at = S.find(Macro);
    if (at == std::string::npos)
        return false;
    S.replace(at, Macro.size(), Folder);
    return true;
}

// A folder of the platform's buffer calls, through a buffer of 260 characters.
template <typename Call>
std::string SystemFolder(Call call)
{
    // Zeroed, so a call that writes nothing yields "". strnlen keeps the read inside the buffer
    // even if no NUL was written.
    char buffer[260] = {};
    call(buffer, static_cast<std::uint32_t>(sizeof buffer));
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

} // namespace

const char* TitleDefault(const std::string& Key)
{
    return Lookup(kTitles, Key);
}

const char* InstallMessageDefault(const std::string& Key)
{
    return Lookup(kInstallMessages, Key);
}

std::string FormatMessage(const std::string& Pattern, const std::vector<std::string>& Values)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
        // A "%" at the very end gets NUL as its mark and is copied as it stands.
        const char mark = i + 1 < Pattern.size() ? Pattern[i + 1] : '\0';
        if (Pattern[i] == '%' && mark == '%') {
            out += '%';
            ++i;
        } else if (Pattern[i] == '%' && (mark == 's' || mark == 'd') && next < Values.size()) {
            // %s and %d are treated alike, as the values are already text: "%s of %d, 100%%" with
            // "a" and "b" gives "a of b, 100%". Inserted values are not scanned again, so a "%" in
            // a path does no harm. Once the values run out, further placeholders stay in the text.
            out += Values[next++];
            ++i;
        } else {
            out += Pattern[i];
        }
    }
    return out;
}

std::string ExtractFileDrive(const std::string& Path)
{
    if (Path.size() >= 2 && Path[1] == ':')
        return Path.substr(0, 2);
    if (Path.size() >= 2 && Path[0] == '\\' && Path[1] == '\\') {
        // "\\server\share": up to the separator after the share
        const std::size_t server = Path.find('\\', 2);
        // No separator after the server, or an empty server name, means there is no share to
        // return.
        if (server == std::string::npos || server == 2)
            return {};
        // "\\srv\data\dir" gives "\\srv\data"; when nothing follows the share, npos keeps the
        // whole path.
        const std::size_t share = Path.find('\\', server + 1);
        return Path.substr(0, share);
    }
    return {};
}

std::string DefaultDirFolder(const std::string& V, const std::string& ProgramFilesDir)
{
    const std::string drive = ExtractFileDrive(ProgramFilesDir);
    // Lowercased byte by byte, so the length does not change and a position found here is valid in
    // V too.
    std::string lowered = V;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view programFiles = "<program files>\\";
    // The macro is matched with its backslash because ProgramFilesDir, as InitSystemFolders builds
    // it, already ends in one: "<Program Files>\App" becomes "C:\Program Files\App".
    if (const std::size_t at = lowered.find(programFiles); at != std::string::npos)
        return V.substr(0, at) + ProgramFilesDir + V.substr(at + programFiles.size());
    // The drive written in the script gives way to that of the program files: "D:\Games" becomes
    // "C:\Games" when those are on C:.
    if (const std::size_t at = V.find(":\\"); at != std::string::npos)
        return drive + V.substr(at + 1);
    if (!V.empty() && V[0] == '\\')
        return drive + V;
    // A bare name goes under the root, "App" to "C:\App"; an empty V gives "C:\".
    return drive + "\\" + V;
}

std::string HostPathOf(const std::string& WindowsPath)
{
    return MapDrivePath(WindowsPath).path;
}

bool IsExistingFile(const std::string& WindowsPath)
{
    const std::string host = HostPathOf(WindowsPath);
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts, while a folder does not.
    return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string WindowsFolderOf(const std::string& Path)
{
    // The separator stays with the folder, so WindowsFolderOf and WindowsNameOf together give back
    // Path: "C:\a\b.txt" splits into "C:\a\" and "b.txt", "C:b.txt" into "C:" and "b.txt".
    const std::size_t cut = Path.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : Path.substr(0, cut + 1);
}

std::string WindowsNameOf(const std::string& Path)
{
    return Path.substr(WindowsFolderOf(Path).size());
}

TForm1::TForm1() = default;
// main leaves through _Exit while its form still exists, so this does not run there. The uninstall
// log must be saved, or UninstFile released, during the run.
TForm1::~TForm1() = default;

void TForm1::InitSystemFolders()
{
    WindowsDir = SystemFolder(GetWindowsDirectoryA);
    SystemDir = SystemFolder(GetSystemDirectoryA);
    // GetTempPathA takes the size first, so the lambda swaps the arguments into the order
    // SystemFolder uses.
    TempDir = SystemFolder([](char* buffer, std::uint32_t size) { return GetTempPathA(size, buffer); });
    ProgramsDir = GetShellFolder(0);
    // Only this folder gets a closing backslash; DefaultDirFolder appends names straight to it.
    ProgramFilesDir = GetShellFolder(15) + "\\";
    StartMenuDir = GetShellFolder(5);
    DesktopDir = GetShellFolder(1);
    SendToDir = GetShellFolder(4);
    StartupDir = GetShellFolder(6);
    CommonFilesDir = GetShellFolder(16);
}

void TForm1::ExpandPathMacros(std::string& S) const
{
    ReplaceFirst(S, "<\\>\\<Application>", DestDir);
    // Must come before the plain Windows macro, which is its beginning: the other way round,
    // "\<System>" would be left in the path.
    ReplaceFirst(S, "<\\>\\<Windows>\\<System>", SystemDir);
    ReplaceFirst(S, "<\\>\\<Windows>", WindowsDir);
    ReplaceFirst(S, "<\\>\\<Common files>", CommonFilesDir);
    // A "<\>" that no macro above took stands for the root of the destination's drive.
    if (ReplaceFirst(S, "<\\>", "")) {
        // With DestDir "D:\App", "<\>\Data" has become "\Data" and now gets "D:" in front. A
        // DestDir without a colon, such as a network path, adds nothing.
        if (const std::size_t colon = DestDir.find(':'); colon != std::string::npos)
            S.insert(0, DestDir, 0, colon + 1);
    }
    ReplaceFirst(S, "<Source>", SourceDir);
}

std::string TForm1::Title(const std::string& Key) const
{
    const char* builtIn = TitleDefault(Key);
    const std::string fallback = builtIn ? builtIn : "";
    // A key that the script holds with an empty value wins over the built-in text, and the title
    // is then empty.
    return InsFile ? InsFile->ReadString("Titles", Key, fallback) : fallback;
}

std::string TForm1::Message(const std::string& Key) const
{
    const char* builtIn = InstallMessageDefault(Key);
    const std::string fallback = builtIn ? builtIn : "";
    return InsFile ? InsFile->ReadString("Install Messages", Key, fallback) : fallback;
}

int TForm1::ShowScriptMessage(const std::string& Key, const std::string& Caption, unsigned Flags,
                              const std::vector<std::string>& Values)
{
    // The normal pointer is shown while the box waits for an answer. Afterwards the hourglass is
    // set whatever the cursor was before, so a caller that is not busy must reset it.
    SetScreenCursor(crDefault);
    const int answer = MessageBox(FormatMessage(Message(Key), Values), Caption, Flags);
    SetScreenCursor(crHourGlass);
    return answer;
}

void TForm1::OpenUninstallLog()
{
    const std::string logPath = DestDir + "\\uninstal.dat";
    const HostPath host = MapDrivePath(logPath);
    if (!host.ok())
        throw EFCreateError("Impossible de créer le fichier " + logPath);
    // A log left by an earlier installation is loaded, not replaced: its other entries stay, and
    // the keys written below are updated in place.
    UninstFile = std::make_unique<TInsFile>(host.path);
    UninstFile->WriteString("Application", "Name", AppName);
    // Title resolves each text now, so the log carries the script's wording or the built-in one
    // and does not need the script later.
    for (const char* key : {"Uninstall", "Confirmation", "Information", "Warning"})
        UninstFile->WriteString("Titles", key, Title(key));
    // Uninstall messages have no built-in defaults here, so without a script the log gets just the
    // name and titles.
    if (!InsFile)
        return;
    TStringList keys;
    InsFile->ReadSection("Uninstall Messages", keys);
    for (int i = 0; i < keys.Count(); ++i) {
        // Looked up by key, so a key listed twice yields its first value both times.
        const std::string value = InsFile->ReadString("Uninstall Messages", keys.Strings(i), "");
        if (!value.empty())
            UninstFile->WriteString("Messages", keys.Strings(i), value);
    }
}
