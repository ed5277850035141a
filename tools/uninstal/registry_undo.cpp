/*
 * Takes back the registry changes an uninstall log lists, one line at a time. UndoRegistry walks
 * three sections in a fixed order and hands each line to the handler of its kind, all sharing one
 * TRegistry that must have no key open between lines. Shared counts decide which files the caller
 * keeps or deletes, so it has to run before files are removed. A line that cannot be carried out
 * is counted and the walk goes on.
 */
#include "tools/uninstal/registry_undo.h"

#include <cstdio>
#include <string_view>

#include "installer/wyUtils.h"
#include "platform/forms/classes.h"
#include "platform/system/drives.h"
#include "platform/system/registry.h"
#include "platform/system/text.h"

namespace fs = std::filesystem;

namespace {

// "ROOT\path": the root (its name spelled exactly) and the path after it, which must not be
// empty. False for anything else.
bool SplitRoot(std::string_view Text, HKEY& Root, std::string& Path)
{
    // The first backslash ends the root, so "ROOT\a\b" gives the path "a\b".
    const std::size_t cut = Text.find('\\');
    if (cut == std::string_view::npos)
        return false;
    Path = std::string(Text.substr(cut + 1));
    return RootKeyOfName(Text.substr(0, cut), Root) && !Path.empty();
}

void Refuse(RegistryUndo& Undo, const LogLine& Line, const char* Why)
{
    std::fprintf(stderr, "uninstal: %s: %s\n", Line.Text().c_str(), Why);
    ++Undo.refused;
}

// The last backslash parts the key from the value's name: "ROOT\Soft\App\Version" opens Soft\App
// and deletes Version. "ROOT\Version" is refused, as nothing is left for a key path.
void UndoValue(TRegistry& Reg, RegistryUndo& Undo, const LogLine& Line)
{
    HKEY root = 0;
    std::string path;
    const std::size_t cut = Line.value.find_last_of('\\');
    if (cut == std::string::npos || !SplitRoot(std::string_view(Line.value).substr(0, cut), root, path)) {
        Refuse(Undo, Line, "no value of a key below a root");
        return;
    }
    Reg.RootKey = root;
    // A key that does not open is passed over without counting as refused.
    if (Reg.OpenKeyReadOnly(path))
        Reg.DeleteValue(Line.value.substr(cut + 1));
    Reg.CloseKey();
}

void UndoKey(TRegistry& Reg, RegistryUndo& Undo, const LogLine& Line)
{
    HKEY root = 0;
    std::string path;
    if (!SplitRoot(Line.value, root, path)) {
        Refuse(Undo, Line, "no key below a root");
        return;
    }
    Reg.RootKey = root;
    Reg.DeleteKey(path);
}

void UndoSharedCount(TRegistry& Reg, RegistryUndo& Undo, const LogLine& Line)
{
    // Here the file's path is the left side of the line, not its value.
    const std::string& file = Line.key;
    if (!MapDrivePath(file).ok()) {
        Refuse(Undo, Line, "no file on the drives");
        return;
    }
    Reg.RootKey = HKEY_LOCAL_MACHINE;
    if (!Reg.OpenKeyReadOnly(kSharedDllsKey) || !Reg.ValueExists(file)) {
        // Nobody's count is left to lower: whoever else uses the file is unknown, so it stays.
        Refuse(Undo, Line, "no shared count in the registry; the file stays");
        Undo.keptFiles.push_back(file);
        Reg.CloseKey();
        return;
    }
    const std::int32_t count = Reg.ReadInteger(file);
    // A count of 3 is written back as 2 and the file stays; a count of 1 or less loses its value
    // and the file is released.
    if (count > 1) {
        Reg.WriteInteger(file, count - 1);
        Undo.keptFiles.push_back(file);
    } else {
        Reg.DeleteValue(file);
        Undo.releasedFiles.push_back(file);
    }
    Reg.CloseKey();
}

} // namespace

std::vector<LogLine> LogLines(const TInsFile& Log, const std::string& Section)
{
    TStringList keys, lines;
    Log.ReadSection(Section, keys);
    Log.ReadSectionValues(Section, lines);
    std::vector<LogLine> out;
    for (const std::string& key : keys.Lines())
        out.push_back({Section, key, SectionValue(lines, key)});
    return out;
}

RegistryUndo UndoRegistry(const TInsFile& Log)
{
    RegistryUndo undo;
    TRegistry reg;
    // One signature for all handlers lets a single loop serve them with the same error handling.
    const struct {
        const char* section;
        void (*undo)(TRegistry&, RegistryUndo&, const LogLine&);
    } kinds[] = {
        {"Reg_CreateValue", UndoValue},
        {"Reg_CreateKey", UndoKey},
        {"Reg_SharedDLLs", UndoSharedCount},
    };
    for (const auto& kind : kinds)
        for (const LogLine& line : LogLines(Log, kind.section)) {
            try {
                kind.undo(reg, undo, line);
            } catch (const ERegistryException& e) {
                // The exception skipped the handler's own CloseKey, and the next line needs the
                // object closed.
                reg.CloseKey();
                Refuse(undo, line, e.what());
            }
        }
    return undo;
}

// Self must still exist when this runs, because the entry is matched by comparing files on the
// disk.
void RemoveUninstallEntry(const TInsFile& Log, const fs::path& Self)
{
    const std::string name = Log.ReadString("Application", "Name", "");
    // With an empty name the key would be the bare kUninstallKey prefix, not one program's entry.
    if (name.empty())
        return;
    TRegistry reg;
    reg.RootKey = HKEY_LOCAL_MACHINE;
    const std::string key = kUninstallKey + name;
    try {
        if (!reg.OpenKeyReadOnly(key))
            return;
        const HostPath uninstaller = MapDrivePath(reg.ReadString("UninstallString"), true);
        reg.CloseKey();
        // With an error code, equivalent answers false for a file it cannot examine instead of
        // throwing an exception that the catch below does not take.
        std::error_code error;
        // Another installation of the same name keeps its entry.
        if (uninstaller.ok() && fs::equivalent(uninstaller.path, Self, error))
            reg.DeleteKey(key);
    } catch (const ERegistryException& e) {
        std::fprintf(stderr, "uninstal: the entry %s stays: %s\n", key.c_str(), e.what());
    }
}
