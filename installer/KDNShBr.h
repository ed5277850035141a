// KDNShBr: the folder picker. It shows the toolkit's folder dialog over the drive map's root
// and gives the chosen folder back as a Windows path on the drives.
#pragma once

#include <functional>
#include <string>

enum TShellBrowserOption : unsigned {
    shbBrowseForComputer = 0x1000,
    shbBrowseForPrinter = 0x2000,
    shbDontGoBelowDomain = 0x0002,
    shbReturnFSAncestors = 0x0008,
    shbReturnOnlyFSDirs = 0x0001,
    shbStatusText = 0x0004,
};
using TShellBrowserOptions = unsigned;   // a set of TShellBrowserOption

class TShellBrowser {
public:
    TShellBrowser() = default;

    // True when a folder was chosen: SelectedPath holds it ("" for one outside the drives),
    // SelectedName its name. False on cancel, both emptied. Offscreen the scripted dialogues
    // answer it (a Linux path, as a file dialog's).
    bool Execute();
    void SetCaption(const std::string& Text) { Caption = Text; }
    void SetStatusText(const std::string& Text) { StatusText = Text; }

    std::string InitialPath;   // a Windows path
    std::string RootPath;      // "", "mycomputer" or a Windows path; the drive root otherwise
    std::string Prompt;
    std::string Caption;
    std::string StatusText;
    TShellBrowserOptions Options = shbReturnFSAncestors | shbReturnOnlyFSDirs;
    std::function<void()> OnInitialize;
    std::function<void(const std::string& NewFolder, bool IsDisplayName)> OnSelChange;

    const std::string& SelectedPath() const { return Selected; }
    const std::string& SelectedName() const { return SelectedDisplayName; }

private:
    std::string Selected, SelectedDisplayName;
};

// The Windows path of a Linux path under the drive root ("<root>/C/Jeux" gives "C:\Jeux"),
// "" for one outside it.
std::string WindowsPathOfHost(const std::string& LinuxPath);
