// Shortcuts: the program group under the Programs folder and one ".lnk" file per [Icons] line,
// with its copies in the Startup folder and in the place the line's flags choose.
#include "installer/ztMain.h"

#include <string_view>

#include "installer/VQZip.h"
#include "platform/forms/classes.h"
#include "platform/forms/cursor.h"
#include "platform/system/msgbox.h"
#include "platform/system/shelllink.h"

namespace {

// The next field of an [Icons] value, whether or not a ";" ends it.
std::string TakeField(std::string& Rest)
{
    bool present = false;
    return ::TakeField(Rest, present);
}

// Splits a target field into the target and its arguments: a quoted path ends at its closing
// quote when a blank follows, an unquoted one at its first blank.
void SplitTarget(std::string& Target, std::string& Arguments)
{
    Arguments.clear();
    if (!Target.empty() && Target[0] == '"') {
        const std::size_t close = Target.find('"', 1);
        if (close != std::string::npos && close + 1 < Target.size() && Target[close + 1] == ' ') {
            Arguments = Target.substr(close + 2);
            Target.erase(close + 1);
        }
    } else if (const std::size_t blank = Target.find(' '); blank != std::string::npos) {
        Arguments = Target.substr(blank + 1);
        Target.erase(blank);
    }
    if (!Target.empty() && Target.front() == '"')
        Target.erase(0, 1);
    if (!Target.empty() && Target.back() == '"')
        Target.pop_back();
}

// The location flags: the integer after the value's last ";", 0 when there is none.
std::int32_t LocationFlags(const std::string& Value)
{
    const std::size_t cut = Value.rfind(';');
    std::int32_t flags = 0;
    if (cut == std::string::npos || !TryStrToInt(std::string_view(Value).substr(cut + 1), flags))
        return 0;
    return flags;
}

constexpr std::size_t kMaxLinkPath = 259;   // the shell's path buffer, less its terminator

// The UTF-16 length of a UTF-8 text: one unit a character, two beyond the first plane.
std::size_t Utf16Length(std::string_view Text)
{
    std::size_t units = 0;
    for (unsigned char c : Text)
        units += ((c & 0xC0) != 0x80) + (c >= 0xF0);
    return units;
}

} // namespace

std::string CleanLinkName(const std::string& Name)
{
    std::string out;
    for (char c : Name)
        if (std::string_view("*./:<>?\\|").find(c) == std::string_view::npos)
            out += c;
    return out;
}

bool TForm1::CreateShellLink(const std::string& Value, const std::string& Folder, int Number)
{
    std::string rest = Value;
    std::string caption = TakeField(rest);
    bool hasTarget = false;
    std::string target = TakeField(rest, hasTarget);
    // A value without a target field would give a shortcut to nothing.
    if (!hasTarget)
        return false;
    std::string arguments;
    SplitTarget(target, arguments);
    ExpandPathMacros(target);
    if (!arguments.empty())
        ExpandPathMacros(arguments);
    if (target.empty() || !IsExistingFile(target))
        return false;

    TShellLink link;
    link.SetPath(target);
    if (!arguments.empty())
        link.SetArguments(arguments);
    if (caption.empty())
        caption = WindowsNameOf(target);
    link.SetDescription(caption);

    std::string iconFile = TakeField(rest);
    if (!iconFile.empty())
        ExpandPathMacros(iconFile);
    const std::string indexText = TakeField(rest);
    std::int32_t iconIndex = 0;
    if (!indexText.empty() && !TryStrToInt(indexText, iconIndex))
        return false;
    if (!iconFile.empty())
        link.SetIconLocation(iconFile, iconIndex);
    else if (iconIndex > 0)
        link.SetIconLocation(target, iconIndex);

    std::string workFolder = TakeField(rest);
    if (!workFolder.empty()) {
        ExpandPathMacros(workFolder);
        link.SetWorkingDirectory(workFolder);
    }
    const std::string showText = TakeField(rest);
    std::int32_t show = SW_SHOW;
    if (!showText.empty() && !TryStrToInt(showText, show))
        show = 0;
    link.SetShowCmd(show);

    const std::string linkPath = Folder + "\\" + CleanLinkName(caption) + ".lnk";
    if (Utf16Length(linkPath) > kMaxLinkPath)
        return false;
    // As the shell's save, a failure here is not looked at.
    if (const std::string host = HostPathOf(linkPath); !host.empty())
        link.Save(host);
    if (Uninstall)
        UninstFile->WriteString("Icons", Number > 0 ? caption + std::to_string(Number) : caption,
                                linkPath);
    return true;
}

bool TForm1::CreateLinks()
{
    if (GroupName.empty() || ProgramsDir.empty())
        return true;
    Progress.Caption(TitleProgression);
    Progress.Label(Message("CreatingLinks"));
    Progress.Position(0);
    Progress.Paint();

    TStringList keys, lines;
    InsFile->ReadSection("Icons", keys);
    if (keys.Count() == 0)
        return true;
    InsFile->ReadSectionValues("Icons", lines);

    const std::string group = ProgramsDir + "\\" + GroupName;
    const std::string host = HostPathOf(group);
    if (!host.empty() && !DirectoryExists(host))
        ForceDirectories(host);
    if (host.empty() || !DirectoryExists(host)) {
        SetScreenCursor(crDefault);
        MessageBox(FormatMessage(Message("FolderError"), {group}), TitleWarning, MB_ICONWARNING | MB_OK);
        return false;
    }

    const std::string* copyFolders[] = {&ProgramsDir, &StartMenuDir, &SendToDir, &DesktopDir};
    const int count = keys.Count();
    for (int i = 0; i < count; ++i) {
        Progress.Position((i + 1) * 100 / count);
        Progress.Paint();
        Progress.Pump();
        const std::string value = SectionValue(lines, keys.Strings(i));
        if (!CreateShellLink(value, group, 0))
            continue;
        std::int32_t flags = LocationFlags(value);
        if (flags >= 16) {
            CreateShellLink(value, StartupDir, 1);
            flags %= 16;
        }
        if (flags >= 1 && flags <= 4)
            CreateShellLink(value, *copyFolders[flags - 1], 2);
    }
    return true;
}
