// The application object: title, help file, forms, the message loop and the error box.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"

class QApplication;

class TApplication {
public:
    TApplication();
    ~TApplication();

    // Creates the toolkit application when none exists yet (tests make their own).
    void Initialize(int& argc, char** argv);

    const std::string& Title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const std::string& HelpFile() const { return helpFile_; }
    void setHelpFile(const std::string& file) { helpFile_ = file; }
    // Passes the help file, the command and its data to the help system, the main form as the
    // viewer's owner; false when the help system could not show the file.
    bool HelpCommand(unsigned command, unsigned long data);
    std::string ExeName() const;

    // Creates a form; the first one created becomes the main form.
    template <class T> void CreateForm(T*& reference)
    {
        reference = new T(nullptr);
        addForm(reference);
    }
    void addForm(TForm* form);
    TForm* MainForm() const { return mainForm_; }
    void setMainForm(TForm* form) { mainForm_ = form; }
    const std::vector<TForm*>& Forms() const { return forms_; }

    // Shows the main form and runs the message loop until Terminate.
    void Run();
    // True while Run's message loop runs.
    bool Running() const { return running_; }
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Dispatches every pending event, posted calls and timers included; re-entrant.
    void ProcessMessages();
    // Waits for at least one event (or `maxMs`, if >= 0), then dispatches what is pending.
    void HandleMessage(int maxMs = -1);

    // Runs a handler: an exception that escapes it shows the error box (EAbort stays silent),
    // and the program goes on. Returns false when the handler ended by an exception.
    bool Call(const std::function<void()>& handler) noexcept;
    // Queues a call to run from the top of the event loop, through Call.
    void Post(std::function<void()> call);

    // The standard error box: the text with a full stop, the application title as caption, a
    // stop icon, OK.
    void ShowException(const std::exception& e);
    void ShowException(const std::string& message);

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

    // The toolkit's own texts (file dialogs, standard buttons) in the interface language, by its
    // code ("fr", "en", "nl", "pt", "es", "it"); they replace those of the previous call. Returns
    // false when the toolkit has no texts for it: they stay as they were.
    bool setToolkitLanguage(const std::string& code);

    bool ShowHint() const { return showHint_; }
    void setShowHint(bool s) { showHint_ = s; }

private:
    void installKeyFilter();
    std::unique_ptr<QApplication> ownApp_;
    std::string title_;
    std::string helpFile_;
    std::vector<TForm*> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool running_ = false;
    bool showHint_ = true;
    bool filterInstalled_ = false;
};

extern TApplication* Application;
