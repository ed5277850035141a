#include "platform/system/registry.h"

#include <string_view>
#include <vector>

#include "platform/system/text.h"
#include "platform/system/cp1252.h"
#include "platform/system/drives.h"
#include "platform/system/paths.h"

namespace {

struct Value {
    std::string name;    // "" for the default value ("@")
    bool isString = true;
    std::string data;
};

const char* RootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    }
    return "";
}

// A quoted REGEDIT4 string from text[at] (the opening quote), with \\ and \" unescaped; npos
// in `end` when it does not close.
std::string Unquote(std::string_view text, std::size_t at, std::size_t& end)
{
    std::string out;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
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

} // namespace

struct TRegistry::Hive {
    struct Key {
        std::string path;   // root name + '\' + key path
        std::vector<Value> values;
    };
    std::vector<Key> keys;

    int Find(std::string_view path) const
    {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (SameText(keys[i].path, std::string(path)))
                return static_cast<int>(i);
        return -1;
    }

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
        for (Value& old : key.values)
            if (SameText(old.name, value.name)) {
                old = value;
                return;
            }
        key.values.push_back(value);
    }

    void Parse(std::string_view text)
    {
        Key* current = nullptr;
        while (!text.empty()) {
            const std::size_t cut = text.find_first_of("\r\n");
            std::string_view line = text.substr(0, cut);
            text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
            const std::string utf8 = TextLineToUtf8(line);
            line = utf8;
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
                current = &Ensure(std::string(line.substr(1, line.size() - 2)));
            else if (current && !line.empty() && (line[0] == '"' || line[0] == '@'))
                AddValueLine(*current, line);
        }
    }

    void SeedFreshMachine()
    {
        Key& shell = Ensure(std::string("HKEY_CURRENT_USER\\") + kShellFoldersKey);
        for (const ShellFolder& folder : DefaultShellFolders())
            shell.values.push_back({folder.valueName, true, folder.path});
        Key& version = Ensure(std::string("HKEY_LOCAL_MACHINE\\") + kCurrentVersionKey);
        version.values.push_back({"ProgramFilesDir", true, kProgramFilesFolder});
        version.values.push_back({"CommonFilesDir", true, kCommonFilesFolder});
    }
};

std::string RegistryHivePath()
{
    return DriveRoot() + "/registry.reg";
}

TRegistry::TRegistry() : hive_(std::make_unique<Hive>())
{
    std::string text;
    if (FileExists(RegistryHivePath()) && ReadWholeFile(RegistryHivePath(), text))
        hive_->Parse(text);
    else
        hive_->SeedFreshMachine();
}

TRegistry::~TRegistry() = default;

bool TRegistry::OpenKeyReadOnly(const std::string& Key)
{
    std::string_view path = Key;
    if (!path.empty() && path[0] == '\\')
        path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    std::string full = RootName(RootKey);
    if (!path.empty())
        full += "\\" + std::string(path);
    openKey_ = hive_->Find(full);
    return openKey_ >= 0;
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
