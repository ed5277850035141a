// The help system: a help file is a folder of HTML pages that the build generates, found by the
// file's name ("Tavelin.hlp" is the folder "Aide/Tavelin" of the program folder), and shown in one
// viewer window with its contents page, links, back and forward, and a search over its pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QWidget;

// The commands of the help interface that the program uses.
enum : unsigned { HELP_QUIT = 2, HELP_CONTENTS = 3 };

// The folder generated for a help file's name, relative to the current folder: "Aide/" and the
// name without its ".hlp". Empty for a name that holds a folder or is no help file name.
std::string HelpFolderFor(const std::string& helpFile);

// Runs a help command on a help file: HELP_QUIT closes the viewer, any other shows the file's
// contents page (the pages have no numbered topics). A file that is missing
// gets the help system's own box and false; the caller goes on.
bool WinHelp(QWidget* owner, const std::string& helpFile, unsigned command, unsigned long data);

class HelpViewerWindow;

// The viewer window, for the program and for tests to drive as a reader would.
class HelpViewer {
public:
    HelpViewer();
    ~HelpViewer();

    // Opens a generated help folder on its contents page; false when it has none.
    bool open(const std::string& folder);
    const std::string& folder() const { return folder_; }

    // The file name of the page shown ("index.html" for the contents page).
    std::string currentPage() const;
    std::string windowTitle() const;
    std::string pageText() const;
    // The links of the page shown, as written in it.
    std::vector<std::string> links() const;
    // Follows a link of the page shown; links out of the help folder are not followed.
    bool followLink(const std::string& href);
    void showContents();
    bool back();
    bool forward();

    struct Found {
        std::string page;
        std::string title;
    };
    // The pages whose text holds every word of the query, in their order in the folder; they
    // fill the results list beside the page.
    std::vector<Found> search(const std::string& query);
    // Shows one of the results of the last search with its first match selected.
    bool openResult(int index);

    QWidget* widget() const;
    void show(QWidget* owner);

private:
    std::string folder_;
    std::unique_ptr<HelpViewerWindow> window_;
};

// The one viewer the help commands show, made on first use; null before.
HelpViewer* ShownHelpViewer();
