/*
 * Keeps a registry of keys and values in memory and in one REGEDIT4 text file. Constructing a
 * TRegistry parses that file into its own Hive, or fills in a starting set instead. OpenKey then
 * chooses the key that the value methods work on, held as the index openKey_ into the hive's list.
 * Value changes, CreateKey and DeleteKey follow one path: copy the hive, change it, write the
 * whole text through SaveOrRestore, and on a failed write put the copy back and throw.
 */
#include "platform/system/registry.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/system/text.h"
#include "platform/system/cp1252.h"
#include "platform/system/drives.h"
#include "platform/system/paths.h"

namespace {

// For a string, data is the unescaped text. Otherwise it is whatever followed the equals sign,
// such as dword:0000000a, kept as written so that kinds this code does not interpret survive a
// load and a save.
struct Value {
    std::string name;    // "" for the default value ("@")
    bool isString = true;
    std::string data;
};

struct RootEntry {
    const char* name;
    HKEY key;
};
constexpr RootEntry kRoots[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKEY_USERS", HKEY_USERS},
};

const char* RootName(HKEY root)
{
    for (const RootEntry& entry : kRoots)
        if (entry.key == root)
            return entry.name;
    return "";
}

// A quoted REGEDIT4 string from text[at] (the opening quote), with \\ and \" unescaped; npos
// in `end` when it does not close.
std::string Unquote(std::string_view text, std::size_t at, std::size_t& end)
{
    std::string out;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        // The character after a backslash is taken as it is, so an escaped quote does not end the
        // string.
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[++i];
        } else if (text[i] == '"') {
            end = i + 1;
            return out;
        } else {
            out += text[i];
        }
    }
    end = std::string_view::npos;
    return out;
}

// A REGEDIT4 string: \\ and \" escaped; a line break would end the entry, so it is a blank.
std::string Quote(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c == '\r' || c == '\n' ? ' ' : c;
    }
    return out + "\"";
}

// A key path's components are not empty and hold no control character.
bool IsKeyPath(std::string_view path)
{
    if (path.empty())
        return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = path.find('\\', start);
        const std::string_view part = path.substr(start, cut == std::string_view::npos ? cut : cut - start);
        // Two backslashes in a row, or one at either end, leave an empty part.
        if (part.empty())
            return false;
        // A key is written as one line between square brackets, which Parse recognises by its
        // first and last character, so brackets and line breaks are refused in a name.
        for (char c : part)
            if (static_cast<unsigned char>(c) < 0x20 || c == '[' || c == ']')
                return false;
        if (cut == std::string_view::npos)
            return true;
        start = cut + 1;
    }
}

} // namespace

// The keys form a flat list of full paths, not a tree; levels are found by comparing path text.
// The order is that of adding, and Text writes it out the same way. openKey_ holds a position in
// this list, so appending keeps it valid and removing may not.
struct TRegistry::Hive {
    struct Key {
        std::string path;   // root name + '\' + key path
        std::vector<Value> values;
    };
    std::vector<Key> keys;

    // A linear search without regard to case; -1 when no entry has the path.
    int Find(std::string_view path) const
    {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (SameText(keys[i].path, std::string(path)))
                return static_cast<int>(i);
        return -1;
    }

    // Whether key lies below path (a subkey at any depth, not path itself).
    static bool IsStrictlyBelow(std::string_view key, std::string_view path)
    {
        // The character after the prefix must be a backslash, or Software would seem to contain
        // SoftwareOld. The size test comes first so that this character exists.
        return key.size() > path.size() && key[path.size()] == '\\' && SameText(key.substr(0, path.size()), path);
    }

    // A key exists as well when only keys below it are written out.
    bool HasKeyOrBelow(std::string_view path) const
    {
        if (Find(path) >= 0)
            return true;
        for (const Key& key : keys)
            if (IsStrictlyBelow(key.path, path))
                return true;
        return false;
    }

    // Makes the key and each missing level above it, parents first.
    int EnsureWithParents(const std::string& path)
    {
        // For HKEY_CURRENT_USER\Software\App the cuts give the root and then Software, and the
        // call after the loop adds App.
        for (std::size_t cut = path.find('\\'); cut != std::string::npos; cut = path.find('\\', cut + 1))
            if (Find(path.substr(0, cut)) < 0 && cut > 0)
                Ensure(path.substr(0, cut));
        Ensure(path);
        return Find(path);
    }

    std::string Text() const
    {
        std::string out = "REGEDIT4\r\n";
        for (const Key& key : keys) {
            out += "\r\n[" + key.path + "]\r\n";
            for (const Value& value : key.values) {
                out += value.name.empty() ? std::string("@") : Quote(value.name);
                out += "=" + (value.isString ? Quote(value.data) : value.data) + "\r\n";
            }
        }
        return out;
    }

    // The reference holds only until another key is appended, which may move the whole list.
    Key& Ensure(const std::string& path)
    {
        const int at = Find(path);
        if (at >= 0)
            return keys[static_cast<std::size_t>(at)];
        keys.push_back({path, {}});
        return keys.back();
    }

    // A line "name"="text", @="text", "name"=dword:0000000a or any other data (not a string).
    void AddValueLine(Key& key, std::string_view line)
    {
        Value value;
        std::size_t end = 0;
        if (line[0] == '@') {
            end = 1;
        } else {
            value.name = Unquote(line, 0, end);
            if (end == std::string_view::npos)
                return;
        }
        // A line without an equals sign right after the name is dropped whole, as is one whose
        // quote does not close.
        if (end >= line.size() || line[end] != '=')
            return;
        const std::string_view data = line.substr(end + 1);
        if (!data.empty() && data[0] == '"') {
            value.data = Unquote(data, 0, end);
            if (end == std::string_view::npos)
                return;
        } else {
            value.isString = false;
            value.data = std::string(data);
        }
        AddValue(key, value);
    }

    // Sets the value of its name (the first spelling of the name stays).
    static void AddValue(Key& key, const Value& value)
    {
        for (Value& old : key.values)
            if (SameText(old.name, value.name)) {
                old.isString = value.isString;
                old.data = value.data;
                return;
            }
        key.values.push_back(value);
    }

    void Parse(std::string_view text)
    {
        Key* current = nullptr;
        while (!text.empty()) {
            // Either character ends a line, so CRLF yields an extra empty line, which passes
            // neither test below.
            const std::size_t cut = text.find_first_of("\r\n");
            std::string_view line = text.substr(0, cut);
            text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
            // line becomes a view of utf8, which lives to the end of this pass; Ensure and
            // AddValueLine copy what they keep.
            const std::string utf8 = TextLineToUtf8(line);
            line = utf8;
            // Value lines before the first key header have no key and are skipped. current stays
            // valid between headers because only Ensure appends keys, and its result replaces the
            // pointer.
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
                current = &Ensure(std::string(line.substr(1, line.size() - 2)));
            else if (current && !line.empty() && (line[0] == '"' || line[0] == '@'))
                AddValueLine(*current, line);
        }
    }

    void SeedFreshMachine()
    {
        for (const RootEntry& root : kRoots)
            Ensure(root.name);
        const std::string currentVersion = std::string("HKEY_LOCAL_MACHINE\\") + kCurrentVersionKey;
        // Work on shell must be finished before the next EnsureWithParents, which can move the
        // list and leave the reference dangling.
        Key& shell = keys[static_cast<std::size_t>(EnsureWithParents(std::string("HKEY_CURRENT_USER\\") + kShellFoldersKey))];
        for (const ShellFolder& folder : DefaultShellFolders())
            shell.values.push_back({folder.valueName, true, folder.path});
        Key& version = keys[static_cast<std::size_t>(EnsureWithParents(currentVersion))];
        version.values.push_back({"ProgramFilesDir", true, kProgramFilesFolder});
        version.values.push_back({"CommonFilesDir", true, kCommonFilesFolder});
        for (std::string_view key : {kAppPathsKey, kSharedDllsKey, kUninstallKey}) {
            // Stored paths carry no trailing backslash, since FullPath strips it from what callers
            // ask for; with one left on, Find would not match.
            if (key.back() == '\\')
                key.remove_suffix(1);
            Ensure("HKEY_LOCAL_MACHINE\\" + std::string(key));
        }
    }

    // Takes out the key and every key below it; false when none was there.
    bool RemoveWithSubkeys(std::string_view path)
    {
        const auto below = [path](const Key& key) {
            return SameText(key.path, std::string(path)) || IsStrictlyBelow(key.path, path);
        };
        // remove_if keeps the order of the keys that stay but shifts them down, so positions taken
        // earlier may no longer hold.
        const auto end = std::remove_if(keys.begin(), keys.end(), below);
        const bool removed = end != keys.end();
        keys.erase(end, keys.end());
        return removed;
    }
};

bool RootKeyOfName(std::string_view Name, HKEY& Root)
{
    // The name must match in case as well; Root is left alone when none does.
    for (const RootEntry& entry : kRoots)
        if (Name == entry.name) {
            Root = entry.key;
            return true;
        }
    return false;
}

std::string RegistryHivePath()
{
    return DriveRoot() + "/registry.reg";
}

TRegistry::TRegistry() : hive_(std::make_unique<Hive>())
{
    std::string text;
    // A hive seeded here stays in memory until the first save; constructing writes no file.
    if (FileExists(RegistryHivePath()) && ReadWholeFile(RegistryHivePath(), text))
        hive_->Parse(text);
    else
        hive_->SeedFreshMachine();
}

// Defined here because the unique_ptr must see the whole Hive to delete it.
TRegistry::~TRegistry() = default;

std::string TRegistry::FullPath(const std::string& Key) const
{
    std::string_view path = Key;
    if (!path.empty() && path[0] == '\\')
        path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    if (!IsKeyPath(path))
        return {};
    std::string full = RootName(RootKey);
    if (!path.empty())
        full += "\\" + std::string(path);
    return full;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key)
{
    return OpenKey(Key, false);
}

bool TRegistry::KeyExists(const std::string& Key) const
{
    const std::string full = FullPath(Key);
    return !full.empty() && hive_->HasKeyOrBelow(full);
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate)
{
    // Cleared first, so a failed open leaves no key open rather than the previous one.
    openKey_ = -1;
    const std::string full = FullPath(Key);
    if (full.empty())
        return false;
    openKey_ = hive_->Find(full);
    // A key known only through its subkeys gets an entry of its own even without CanCreate, since
    // openKey_ needs a position to point at. Keys added here reach the file with the next save,
    // not now.
    if (openKey_ < 0 && (CanCreate || hive_->HasKeyOrBelow(full)))
        openKey_ = hive_->EnsureWithParents(full);
    return openKey_ >= 0;
}

void TRegistry::CreateKey(const std::string& Key)
{
    const std::string full = FullPath(Key);
    if (full.empty())
        throw ERegistryException("Failed to create key " + Key);
    if (hive_->Find(full) >= 0)
        return;
    // openKey_ needs no care here: new keys go to the end, and restoring the copy brings back the
    // old positions.
    const Hive before = *hive_;
    hive_->EnsureWithParents(full);
    SaveOrRestore(before, "Failed to create key " + Key);
}

// Before has to be copied ahead of the change, so that a failed write undoes the change in memory
// too; the old file stays as it was.
void TRegistry::SaveOrRestore(const Hive& Before, const std::string& Error)
{
    if (!WriteFileReplacing(RegistryHivePath(), hive_->Text())) {
        *hive_ = Before;
        throw ERegistryException(Error);
    }
}

void TRegistry::Write(const std::string& Name, bool IsString, const std::string& Data)
{
    if (openKey_ < 0)
        throw ERegistryException("Failed to set data for '" + Name + "'");
    const Hive before = *hive_;
    // A value of the same name is overwritten even when its kind differs, so a number can replace
    // a string.
    hive_->AddValue(hive_->keys[static_cast<std::size_t>(openKey_)], {Name, IsString, Data});
    SaveOrRestore(before, "Failed to set data for '" + Name + "'");
}

bool TRegistry::DeleteValue(const std::string& Name)
{
    if (openKey_ < 0)
        throw ERegistryException("Failed to delete value '" + Name + "'");
    // This also guarantees that find_if below finds an entry; erase must not be given the end
    // position.
    if (!ValueExists(Name))
        return false;
    const Hive before = *hive_;
    std::vector<Value>& values = hive_->keys[static_cast<std::size_t>(openKey_)].values;
    values.erase(std::find_if(values.begin(), values.end(),
                              [&](const Value& value) { return SameText(value.name, Name); }));
    SaveOrRestore(before, "Failed to delete value '" + Name + "'");
    return true;
}

bool TRegistry::DeleteKey(const std::string& Key)
{
    const std::string full = FullPath(Key);
    if (full.find('\\') == std::string::npos)   // refused, or the root itself
        return false;
    // Removal shifts positions, so the open key is remembered by its path and looked up again
    // afterwards, which gives -1 if it was deleted itself. When the save fails, the exception
    // leaves openKey_ untouched, and that fits the restored list.
    const std::string openPath = openKey_ >= 0 ? hive_->keys[static_cast<std::size_t>(openKey_)].path : "";
    const Hive before = *hive_;
    if (!hive_->RemoveWithSubkeys(full))
        return false;
    SaveOrRestore(before, "Failed to delete key " + Key);
    openKey_ = openPath.empty() ? -1 : hive_->Find(openPath);
    return true;
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value)
{
    Write(Name, true, Value);
}

void TRegistry::WriteInteger(const std::string& Name, std::int32_t Value)
{
    char data[16];
    // The number takes eight digits, as ReadInteger demands: 10 gives dword:0000000a and -1 gives
    // dword:ffffffff. With the NUL that is 15 characters, within the 16 of data.
    std::snprintf(data, sizeof data, "dword:%08x", static_cast<std::uint32_t>(Value));
    Write(Name, false, data);
}

std::int32_t TRegistry::ReadInteger(const std::string& Name) const
{
    if (openKey_ >= 0)
        for (const Value& value : hive_->keys[static_cast<std::size_t>(openKey_)].values) {
            if (!SameText(value.name, Name))
                continue;
            const std::string_view data = value.data;
            // The min keeps substr from throwing on data shorter than the six characters of the
            // prefix.
            const std::string_view digits = data.substr(std::min<std::size_t>(data.size(), 6));
            if (value.isString || data.substr(0, 6) != "dword:" || digits.size() != 8 ||
                digits.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
                break;
            // Read as unsigned and then converted, so ffffffff comes back as -1.
            return static_cast<std::int32_t>(std::stoul(std::string(digits), nullptr, 16));
        }
    // A missing value or no open key ends here too, not just data of another kind.
    throw ERegistryException("Invalid data type for '" + Name + "'");
}

void TRegistry::CloseKey()
{
    openKey_ = -1;
}

bool TRegistry::ValueExists(const std::string& Name) const
{
    if (openKey_ < 0)
        return false;
    for (const Value& value : hive_->keys[static_cast<std::size_t>(openKey_)].values)
        if (SameText(value.name, Name))
            return true;
    return false;
}

std::string TRegistry::ReadString(const std::string& Name) const
{
    // No open key or no such value gives an empty string, the same as a stored empty one;
    // ValueExists tells them apart. A value that is not a string throws instead.
    if (openKey_ < 0)
        return {};
    for (const Value& value : hive_->keys[static_cast<std::size_t>(openKey_)].values) {
        if (!SameText(value.name, Name))
            continue;
        if (!value.isString)
            throw ERegistryException("Invalid data type for '" + Name + "'");
        return value.data;
    }
    return {};
}
