// Scripted dialogues: tests queue the answers of message boxes, file dialogs and the print
// dialog, and read back what was shown. The script is active when switched on or whenever Qt
// runs on the offscreen platform, so no modal box ever waits for a user there. An empty queue
// answers a message box with its default button and cancels a file or print dialog.
#pragma once

#include <string>
#include <vector>

struct ShownDialogue {
    enum Kind { MessageBox, OpenFile, SaveFile, Print };
    Kind kind = MessageBox;
    std::string text;          // message box text
    std::string caption;       // message box caption / dialog title
    unsigned flags = 0;        // message box flags
    std::string filter;        // file dialogs
    std::string initialDir;
    std::string fileName;      // the preset name
    std::string defaultExt;
    int answer = 0;            // message box: IDOK...; dialogs: 1 accepted, 0 cancelled
    std::string answerFile;    // the file name given back
};

class ScriptDialogues {
public:
    static bool Active();
    static void SetActive(bool on);          // force on (or off: real dialogs even offscreen)
    static void Reset();                     // empties the queues and the record

    static void PushAnswer(int id);          // next message box returns id
    static void PushFile(const std::string& path);   // next file dialog accepts path
    static void PushCancel();                // next file or print dialog is cancelled
    static void PushPrint(const std::string& pdfPath);   // next print dialog accepts, to this file

    static const std::vector<ShownDialogue>& Shown();
    static int Count(ShownDialogue::Kind kind);
    static const ShownDialogue* Last();

    // Used by the layer: the scripted answer for a box or a dialog (records it).
    static int answerMessageBox(const std::string& text, const std::string& caption, unsigned flags);
    static bool answerFileDialog(ShownDialogue record, std::string& chosen);
    static bool answerPrintDialog(std::string& pdfPath);
};
