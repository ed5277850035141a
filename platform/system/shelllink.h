// Shell links: ".lnk" files in the documented Windows shell-link binary format, written in the
// shape of the shell-link object (set the properties, then save).
//
// The file holds the header, a link-info block naming the target as a local path on a fixed
// drive (no item-ID list: the shell resolves such links from the path), and the string data
// (description, working directory, arguments, icon location) in UTF-16.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int SW_SHOW = 5;

class TShellLink {
public:
    // Texts are UTF-8 Windows paths and words, as the installer holds them.
    void SetPath(const std::string& path) { path_ = path; }
    void SetArguments(const std::string& arguments) { arguments_ = arguments; }
    void SetDescription(const std::string& description) { description_ = description; }
    void SetIconLocation(const std::string& file, int index)
    {
        iconFile_ = file;
        iconIndex_ = index;
    }
    void SetWorkingDirectory(const std::string& folder) { workingDirectory_ = folder; }
    void SetShowCmd(int show) { showCmd_ = show; }

    // The bytes of the ".lnk" file.
    std::string Bytes() const;
    // Writes the file (a Linux path) whole, replacing one that is there; false when it cannot.
    bool Save(const std::string& file) const;

private:
    std::string path_, arguments_, description_, iconFile_, workingDirectory_;
    int iconIndex_ = 0;
    int showCmd_ = 1;
};
