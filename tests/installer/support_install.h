// A test installation: a temporary drive root, the run state as the run leaves it before the
// copying steps, an install script written by the test, and ZIP archives made by Python's
// zipfile together with the [Files] values that describe their entries.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "installer/ztMain.h"
#include "tests/platform/support_drives.h"

struct PayloadFile {
    std::string Source;     // source path in the media builder's tree ("bin\\game.dll")
    std::string Data;
    bool Deflated = true;
    bool Register = false;
    std::string Folder = "<\\>\\<Application>";   // destination folder of the [Files] value
};

class TestInstallation {
public:
    TestInstallation();
    ~TestInstallation();

    // The archive of Files as "payload.zip" in the media folder; returns their [Files] values.
    std::vector<std::string> MakeArchive(const std::vector<PayloadFile>& Files);
    // Cuts the payload into media/disk.d01, disk.d02 ... of Size bytes; returns their count.
    int SplitIntoVolumes(std::size_t Size);
    // Writes install.dat from its lines and opens it as the run's script.
    void WriteScript(const std::vector<std::string>& Lines);
    // Opens the uninstall log in DestDir, as the run does with Uninstall on.
    void KeepUninstallLog();

    // The Linux path of a Windows path on the drives.
    std::string Host(const std::string& WindowsPath) const;
    std::string ReadHost(const std::string& WindowsPath) const;
    // The lines of a section of a file the run wrote (the log, WININIT.INI), "key=value".
    std::vector<std::string> SectionLines(const std::string& WindowsPath, const std::string& Section) const;

    TemporaryDriveRoot Root;
    std::filesystem::path Media;   // the launcher's folder
    TForm1 Form;
    std::vector<int> Positions;    // what the progress bar showed
    std::vector<std::string> Labels;
};

// A child process that holds a file open, or only mapped, until it is stopped.
class FileHolder {
public:
    explicit FileHolder(const std::string& path, bool mapOnly = false);
    ~FileHolder();
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;
    bool held() const { return held_; }

private:
    int pid_ = -1;
    bool held_ = false;
};

std::string FileText(const std::filesystem::path& Path);
void WriteText(const std::filesystem::path& Path, const std::string& Text);
