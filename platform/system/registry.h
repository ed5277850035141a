// The registry: a text hive in the drive root ("registry.reg", in the REGEDIT4 form that
// Windows' own export writes: keys in brackets under their root's full name, then "name"="text"
// strings and "name"=dword:0000000a integers, @ for the default value), read and written through
// an accessor in the classic shape.
//
// While the hive file does not exist, the registry holds what a fresh machine has: the four
// roots, the user's "Shell Folders", the Program Files and Common Files folders (all on drive
// C:, drives.h) and the empty "App Paths", "SharedDLLs" and "Uninstall" keys, every level of
// them written out.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr HKEY HKEY_USERS = 0x80000003;

inline constexpr const char* kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
// The machine's keys of installed programs, each below kCurrentVersionKey; the parents of
// entries end with their backslash.
inline constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
inline constexpr const char* kSharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
inline constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The root of its full name ("HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
// "HKEY_USERS"), letter case counting; false for any other text.
bool RootKeyOfName(std::string_view Name, HKEY& Root);

// A value that is read as another type than it holds, a key that cannot be created, or a hive
// that cannot be written.
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The hive file of the current drive root.
std::string RegistryHivePath();

class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey = HKEY_CURRENT_USER;

    // Opens an existing key of RootKey (its path without regard to case, '\' between
    // components, one leading '\' allowed). False when it does not exist.
    bool OpenKeyReadOnly(const std::string& Key);
    // Opens Key, creating it with every missing level when CanCreate. False when it does not
    // exist and may not be made, or when its path is no key's (an empty or control-character
    // component).
    bool OpenKey(const std::string& Key, bool CanCreate);
    // Creates Key with its missing levels (an existing key is kept). Throws ERegistryException
    // when it cannot.
    void CreateKey(const std::string& Key);
    bool KeyExists(const std::string& Key) const;
    void CloseKey();
    bool ValueExists(const std::string& Name) const;
    // The string value Name of the open key; "" when there is none. A value of another type
    // raises ERegistryException.
    std::string ReadString(const std::string& Name) const;
    // The 32-bit integer value Name; a value of another type, or none, raises
    // ERegistryException.
    std::int32_t ReadInteger(const std::string& Name) const;
    // Sets a value of the open key and rewrites the hive file whole (beside it, then renamed
    // over it). Throws ERegistryException without an open key or when the file cannot be
    // written; the value stays unchanged then.
    void WriteString(const std::string& Name, const std::string& Value);
    void WriteInteger(const std::string& Name, std::int32_t Value);
    // Removes value Name ("" the default value) of the open key and rewrites the hive like a
    // write. False when the key has no such value; throws like a write.
    bool DeleteValue(const std::string& Name);
    // Removes Key of RootKey with every key below it and rewrites the hive like a write; the
    // open key is closed when it was among them. False when the key does not exist or the path
    // names no key below the root (the root itself is never removed); throws like a write.
    bool DeleteKey(const std::string& Key);

    struct Hive;

private:
    std::string FullPath(const std::string& Key) const;   // "" for a path that names no key
    void Write(const std::string& Name, bool IsString, const std::string& Data);
    // Writes the hive file whole; when it cannot, puts Before back and throws Error.
    void SaveOrRestore(const Hive& Before, const std::string& Error);

    std::unique_ptr<Hive> hive_;
    int openKey_ = -1;   // index in the hive, -1 when closed
};
