// The registry step: the application key, App Paths, the file association, the shared-library
// counts, the uninstall entry and the script's [Registry] lines; then the self-registration of
// the libraries the script marks.
#include "installer/ztMain.h"

#include <string_view>

#include "platform/forms/classes.h"
#include "platform/system/library.h"
#include "platform/system/registry.h"

namespace {

// Cuts a key path at its first backslash: "Corp\App" gives "Corp". Without a backslash, find
// returns npos and substr yields the whole text.
std::string FirstLevel(const std::string& Key)
{
    return Key.substr(0, Key.find('\\'));
}

} // namespace

// Success needs three things: a path that maps to a host file, an entry point that could be
// called, and a returned status of 0. The status starts at -1, so it cannot pass for success
// before the call has set it.
bool RegisterServer(const std::string& FileName)
{
    const std::string host = HostPathOf(FileName);
    std::int32_t status = -1;
    return !host.empty() &&
           CallLibraryStatusFunction(host, "DllRegisterServer", status) == LibraryCall::Called &&
           status == 0;
}

// RunSteps calls this after the files are copied and the links made. The uninstall log is written
// only behind a test of Uninstall, under which RunSteps opens it, or of the pointer itself. Both
// returns give true; the exceptions thrown here end up in Run, which shows them after CommonEnd.
bool TForm1::UpdateRegistry()
{
    Progress.ShowStep(TitleProgression, Message("ModifyingReg"));
    Progress.Wait(300);
    TRegistry reg;

    // The application key.
    if (!RegAppKey.empty()) {
        const struct {
            bool wanted;
            HKEY root;
            const char* logKey;
            const char* logRoot;
        } places[] = {
            {RegAppKeyLocal, HKEY_LOCAL_MACHINE, "RegAppKeyLocal", "HKEY_LOCAL_MACHINE\\Software\\"},
            {RegAppKeyUser, HKEY_CURRENT_USER, "RegAppKeyUser", "HKEY_CURRENT_USER\\Software\\"},
        };
        for (const auto& place : places) {
            if (!place.wanted)
                continue;
            reg.RootKey = place.root;
            reg.CreateKey("SOFTWARE\\" + RegAppKey);
            // Only the first level of the key is logged: "Corp\App" under the local root gives
            // HKEY_LOCAL_MACHINE\Software\Corp. Without RegAppKeyDelete the key is created but not
            // logged here.
            if (Uninstall && RegAppKeyDelete)
                UninstFile->WriteString("Reg_CreateKey", place.logKey, place.logRoot + FirstLevel(RegAppKey));
        }
    }

    // App Paths and the file association of the main file.
    if (AppExeIndex >= 0) {
        // RunSteps reads -1 when the script names no main file, and the outer test skips that
        // case. An index past the end of the list throws before the later entries are written.
        if (AppExeIndex >= FileList->Count())
            throw EStringListError("List index out of bounds (" + std::to_string(AppExeIndex) + ")");
        const std::string mainFile = FileList->Strings(AppExeIndex);
        if (RegDefAppPath || !RegAppPath.empty()) {
            reg.RootKey = HKEY_LOCAL_MACHINE;
            const std::string key = kAppPathsKey + WindowsNameOf(mainFile);
            if (reg.OpenKey(key, true)) {
                reg.WriteString("", mainFile);
                if (!RegAppPath.empty()) {
                    std::string path = RegAppPath;
                    ExpandPathMacros(path);
                    reg.WriteString("Path", path);
                }
                reg.CloseKey();
                if (Uninstall)
                    UninstFile->WriteString("Reg_CreateKey", "RegAppPath", "HKEY_LOCAL_MACHINE\\" + key);
            }
        }
        if (!RegAssociatedExt.empty()) {
            reg.RootKey = HKEY_CLASSES_ROOT;
            // "doc" becomes ".doc", while a text that already holds a dot is used as it stands.
            const std::string extension =
                RegAssociatedExt.find('.') == std::string::npos ? "." + RegAssociatedExt : RegAssociatedExt;
            if (reg.OpenKey(extension, true)) {
                // The extension's default value names the AppName key, and the document type, icon
                // and open command are then stored under that key.
                reg.WriteString("", AppName);
                reg.CloseKey();
                if (Uninstall)
                    UninstFile->WriteString("Reg_CreateKey", "AssociatedExt", "HKEY_CLASSES_ROOT\\" + extension);
                if (reg.OpenKey(AppName, true)) {
                    reg.WriteString("", RegDocType.empty() ? "Fichier " + AppName : RegDocType);
                    reg.CloseKey();
                    if (Uninstall)
                        UninstFile->WriteString("Reg_CreateKey", "AppID", "HKEY_CLASSES_ROOT\\" + AppName);
                    if (reg.OpenKey(AppName + "\\DefaultIcon", true)) {
                        reg.WriteString("", mainFile + ",0");
                        reg.CloseKey();
                    }
                    if (reg.OpenKey(AppName + "\\Shell\\Open\\Command", true)) {
                        reg.WriteString("", mainFile + " %1");
                        reg.CloseKey();
                    }
                }
            }
        }
    }

    // The shared-library counts, raised whether or not the registration succeeds.
    if (RegisterList && RegisterList->Count() > 0) {
        reg.RootKey = HKEY_LOCAL_MACHINE;
        // Passing false opens the key without creating it, so where it is absent no count is
        // raised and nothing is logged.
        if (reg.OpenKey(kSharedDllsKey, false)) {
            for (const std::string& file : RegisterList->Lines()) {
                // A missing value counts as 0. A library counted 2 is stored as 3 and logged with
                // 2, the count before this installation.
                const std::int32_t former = reg.ValueExists(file) ? reg.ReadInteger(file) : 0;
                reg.WriteInteger(file, former + 1);
                if (UninstFile)
                    UninstFile->WriteString("Reg_SharedDLLs", file, std::to_string(former));
            }
            reg.CloseKey();
        }
    }

    // The entry in the list of installed programs.
    const std::string uninstaller = DestDir + "\\uninstal.exe";
    // ExtractFromLauncher returns quietly when the archive has no uninstaller, so the file itself
    // is tested before an entry points to it.
    if (Uninstall && IsExistingFile(uninstaller)) {
        reg.RootKey = HKEY_LOCAL_MACHINE;
        if (reg.OpenKey(kUninstallKey + AppName, true)) {
            reg.WriteString("DisplayName", AppName);
            reg.WriteString("UninstallString", uninstaller);
            reg.CloseKey();
        }
    }

    // The script's own lines.
    TStringList keys, lines;
    InsFile->ReadSection("Registry", keys);
    if (keys.Count() == 0)
        return true;
    InsFile->ReadSectionValues("Registry", lines);
    for (int i = 0; i < keys.Count(); ++i) {
        // The log entry is named by the line's position in the section, so skipped lines leave
        // gaps in the numbers.
        const std::string index = std::to_string(i);
        std::string value = SectionValue(lines, keys.Strings(i));
        const std::size_t slash = value.find('\\');
        if (value.empty() || value.find("HKEY_") == std::string::npos || slash == std::string::npos)
            continue;
        const std::string rootName = value.substr(0, slash);
        // A line of no known root would write under whichever root came before it.
        if (!RootKeyOfName(rootName, reg.RootKey))
            continue;
        value.erase(0, slash + 1);
        const std::size_t semicolon = value.find(';');
        // A line without a semicolon asks for a key alone. One trailing backslash is dropped, and
        // a line that names just the root is left with nothing and skipped.
        if (semicolon == std::string::npos) {
            if (!value.empty() && value.back() == '\\')
                value.pop_back();
            if (value.empty())
                continue;
            reg.CreateKey(value);
            if (Uninstall)
                UninstFile->WriteString("Reg_CreateKey", index, rootName + "\\" + value);
            continue;
        }
        // The search runs backwards from the first semicolon, so backslashes in the data do not
        // count. In "Software\Foo\Name;C:\Bar" the semicolon is at 17 and the cut at 12, giving
        // the key "Software\Foo", a name of 17 - 12 - 1 = 4 characters and the data "C:\Bar".
        const std::size_t nameCut = value.rfind('\\', semicolon);
        if (nameCut == std::string::npos || nameCut == 0)
            continue;
        const std::string keyPath = value.substr(0, nameCut);
        const std::string valueName = value.substr(nameCut + 1, semicolon - nameCut - 1);
        std::string data = value.substr(semicolon + 1);
        // This must be asked before CreateKey, after which the key exists in either case. A new
        // key is logged as a key; in an older key, only a value that was not there before is
        // logged.
        const bool created = !reg.KeyExists(keyPath);
        if (created) {
            reg.CreateKey(keyPath);
            if (Uninstall)
                UninstFile->WriteString("Reg_CreateKey", index, rootName + "\\" + keyPath);
        }
        if (!reg.OpenKey(keyPath, false))
            throw ERegistryException("Failed to create key " + keyPath);
        if (!created && Uninstall && !reg.ValueExists(valueName))
            UninstFile->WriteString("Reg_CreateValue", index, rootName + "\\" + keyPath + "\\" + valueName);
        ExpandPathMacros(data);
        reg.WriteString(valueName, data);
        reg.CloseKey();
    }
    Progress.Wait(300);
    return true;
}

// Runs after UpdateRegistry and works through the same RegisterList. A library that is missing or
// fails to register is passed over without a message, and only successes reach the log, named by
// their list position.
void TForm1::RegisterActiveX()
{
    if (!RegisterList || RegisterList->Count() == 0)
        return;
    Progress.ShowStep(TitleProgression, Message("RegisterActiveX"));
    Progress.Wait(300);
    for (int i = 0; i < RegisterList->Count(); ++i) {
        const std::string& file = RegisterList->Strings(i);
        if (file.empty() || !IsExistingFile(file))
            continue;
        if (RegisterServer(file) && Uninstall)
            UninstFile->WriteString("ActiveX", std::to_string(i), file);
    }
}
