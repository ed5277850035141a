/*
 * Keeps one process-wide script: a queue of message box answers, a second queue for file and print
 * dialogs, and a record of the dialogues answered. The Push functions fill the queues from the
 * back. Each answer function takes the front entry, or falls back to a default when its queue is
 * empty, and then appends the dialogue with its answer to the record that Shown, Count and Last
 * read.
 */
#include "platform/system/script.h"

#include <QGuiApplication>

#include <deque>
#include <optional>

#include "platform/system/msgbox.h"

namespace {

struct FileAnswer {
    bool accept = false;
    std::string path;
};

struct Script {
    // Empty until SetActive is called; from then on its value, true or false, overrides the
    // platform check.
    std::optional<bool> forced;
    std::deque<int> answers;
    std::deque<FileAnswer> files;   // file and print dialogs share the queue of accept/cancel
    std::vector<ShownDialogue> shown;
};

Script& script()
{
    static Script s;
    return s;
}

} // namespace

bool ScriptDialogues::Active()
{
    if (script().forced)
        return *script().forced;
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

void ScriptDialogues::SetActive(bool on) { script().forced = on; }

// Leaves forced alone, so a script switched on or off stays that way across resets.
void ScriptDialogues::Reset()
{
    script().answers.clear();
    script().files.clear();
    script().shown.clear();
}

void ScriptDialogues::PushAnswer(int id) { script().answers.push_back(id); }
void ScriptDialogues::PushFile(const std::string& path) { script().files.push_back({true, path}); }
void ScriptDialogues::PushCancel() { script().files.push_back({false, {}}); }
void ScriptDialogues::PushPrint(const std::string& pdfPath) { script().files.push_back({true, pdfPath}); }

const std::vector<ShownDialogue>& ScriptDialogues::Shown() { return script().shown; }

int ScriptDialogues::Count(ShownDialogue::Kind kind)
{
    int n = 0;
    for (const ShownDialogue& d : script().shown)
        n += d.kind == kind;
    return n;
}

// Null when nothing was shown. The pointer leads into the record's vector, so the next answered
// dialogue or a Reset can invalidate it.
const ShownDialogue* ScriptDialogues::Last()
{
    return script().shown.empty() ? nullptr : &script().shown.back();
}

int ScriptDialogues::answerMessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    ShownDialogue d;
    d.kind = ShownDialogue::MessageBox;
    d.text = text;
    d.caption = caption;
    d.flags = flags;
    if (!script().answers.empty()) {
        d.answer = script().answers.front();
        script().answers.pop_front();
    } else {
        d.answer = DefaultAnswer(flags);
    }
    script().shown.push_back(d);
    return d.answer;
}

bool ScriptDialogues::answerFileDialog(ShownDialogue record, std::string& chosen)
{
    // A fresh FileAnswer has accept false, so an empty queue comes out as a cancel.
    FileAnswer a;
    if (!script().files.empty()) {
        a = script().files.front();
        script().files.pop_front();
    }
    record.answer = a.accept ? 1 : 0;
    record.answerFile = a.path;
    script().shown.push_back(record);
    // After a cancel, chosen still holds what the caller put there.
    if (a.accept)
        chosen = a.path;
    return a.accept;
}

// Draws on the same queue as the file dialogs, so answers must be pushed in the order the dialogs
// will appear.
bool ScriptDialogues::answerPrintDialog(std::string& pdfPath)
{
    ShownDialogue d;
    d.kind = ShownDialogue::Print;
    return answerFileDialog(d, pdfPath);
}
