// The registry: a text hive in the drive root ("registry.reg", in the REGEDIT4 form that
// Windows' own export writes), read through an accessor in the classic shape.
//
// While the hive file does not exist, the registry holds what a fresh machine has: the user's
// "Shell Folders" and the Program Files and Common Files folders, all on drive C: (drives.h).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr HKEY HKEY_USERS = 0x80000003;

inline constexpr const char* kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* kCurrentVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

// A value that is read as another type than it holds.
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
    void CloseKey();
    bool ValueExists(const std::string& Name) const;
    // The string value Name of the open key; "" when there is none. A value of another type
    // raises ERegistryException.
    std::string ReadString(const std::string& Name) const;

    struct Hive;

private:
    std::unique_ptr<Hive> hive_;
    int openKey_ = -1;   // index in the hive, -1 when closed
};
