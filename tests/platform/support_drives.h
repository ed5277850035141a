// A drive root in a fresh temporary folder for the length of one test; the folder is removed
// and the root given back to the environment afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/system/drives.h"

class TemporaryDriveRoot {
public:
    TemporaryDriveRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sudrex_root_XXXXXX").string();
        root_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        SetDriveRoot(root_);
    }
    ~TemporaryDriveRoot()
    {
        SetDriveRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TemporaryDriveRoot(const TemporaryDriveRoot&) = delete;
    TemporaryDriveRoot& operator=(const TemporaryDriveRoot&) = delete;

    const std::string& path() const { return root_; }
    // A file under the root (path relative to it, '/' between components) with this text.
    void WriteFile(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path full = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }

private:
    std::string root_;
};
