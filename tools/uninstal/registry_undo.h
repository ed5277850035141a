// What an uninstall log records of the registry, taken back out of the hive.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class TInsFile;

// One key=value line of a log section.
struct LogLine {
    std::string section, key, value;
    std::string Text() const { return "[" + section + "] " + key + "=" + value; }
};
std::vector<LogLine> LogLines(const TInsFile& Log, const std::string& Section);

struct RegistryUndo {
    // Shared files that other programs still count: they stay on the disk.
    std::vector<std::string> keptFiles;
    // Shared files whose count reached zero: they go, whether or not [Files] lists them.
    std::vector<std::string> releasedFiles;
    int refused = 0;   // lines that name no key of a root, or that could not be carried out
};

// Removes the values of [Reg_CreateValue] and the keys of [Reg_CreateKey] with their subkeys,
// and lowers each count of [Reg_SharedDLLs] by one, taking it out at zero. A line that names a
// root itself, has an empty key path or an unknown root is refused (noted on standard error)
// and the others go on. Keys that value lines name stay.
RegistryUndo UndoRegistry(const TInsFile& Log);

// Removes the program's entry in the list of installed programs, the key named after the log's
// [Application] Name, when its UninstallString is the uninstaller at Self.
void RemoveUninstallEntry(const TInsFile& Log, const std::filesystem::path& Self);
