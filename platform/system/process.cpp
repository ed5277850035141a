/*
 * Starts other programs detached and picks one to open a document or a text file. Starts go
 * through StartProgram, or straight to the replacement starter when one is set, which then
 * receives the arguments in place of a launch. SplitCommandLine stands apart and only turns text
 * into an argument list.
 */
#include "platform/system/process.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "platform/system/paths.h"

namespace {

// Held in a function so that it is built on first use, whatever order other static objects start
// in.
std::function<bool(const std::vector<std::string>&, const std::string&)>& starter()
{
    static std::function<bool(const std::vector<std::string>&, const std::string&)> s;
    return s;
}

bool onPath(const std::string& program)
{
    return !QStandardPaths::findExecutable(QString::fromStdString(program)).isEmpty();
}

} // namespace

void SetProgramStarter(std::function<bool(const std::vector<std::string>&, const std::string&)> s)
{
    starter() = std::move(s);
}

bool StartProgram(const std::vector<std::string>& argv, const std::string& workingFolder)
{
    if (argv.empty() || argv[0].empty())
        return false;
    if (starter())
        return starter()(argv, workingFolder);
    QStringList args;
    for (std::size_t i = 1; i < argv.size(); ++i)
        args << QString::fromStdString(argv[i]);
    const QString folder = workingFolder.empty() ? QString() : QString::fromStdString(ResolvePath(workingFolder));
    return QProcess::startDetached(QString::fromStdString(argv[0]), args, folder);
}

bool OpenDocument(const std::string& path)
{
    return StartProgram({"xdg-open", ResolvePath(path)});
}

bool OpenTextFile(const std::string& path)
{
    const std::string file = ResolvePath(path);
    // Asked first, so that the result does not depend on which programs the machine has installed.
    if (starter())
        return starter()({"xdg-open", file}, "");
    // Success means that xdg-open started, not that it found a program for the file.
    if (onPath("xdg-open") && StartProgram({"xdg-open", file}))
        return true;
    static const char* const kEditors[] = {
        "gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed", "featherpad", "leafpad", "geany",
    };
    for (const char* editor : kEditors)
        if (onPath(editor) && StartProgram({editor, file}))
            return true;
    if (onPath("xterm")) {
        // These editors need a terminal; the first one installed decides, with no second try if
        // xterm fails to start.
        for (const char* console : {"nano", "vi"})
            if (onPath(console))
                return StartProgram({"xterm", "-e", console, file});
    }
    return false;
}

std::vector<std::string> SplitCommandLine(const std::string& line)
{
    std::vector<std::string> args;
    std::string cur;
    // have records that an argument has begun even if it is still empty, so a "" b gives three
    // arguments.
    bool inQuotes = false, have = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // Inside quotes a doubled quote is text: "say ""hi""" becomes say "hi".
            if (inQuotes && i + 1 < line.size() && line[i + 1] == '"') {
                cur += '"';
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            have = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (have)
                args.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    // The last argument has no blank after it; an unclosed quote simply runs to the end of the
    // line.
    if (have)
        args.push_back(cur);
    return args;
}
