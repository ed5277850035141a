/*
 * Holds an INI-like text as a plain vector of lines and decodes the values found in it. Loading
 * runs from the raw bytes through SplitLines into Lines, and lookups scan Lines from the header
 * that FindSection returns, so there is no index to keep in step with edits. The writers change
 * Lines and set Modified; Save, or the destructor, turns the lines back into bytes through
 * JoinLines. The free functions turn value text into numbers, dates and [Files] records, with
 * TryStrToInt and TakeField as the common base, or answer questions about the system from its
 * locale and registry.
 */
#include "installer/wyUtils.h"

#include <algorithm>
#include <cstdio>

#include "platform/forms/classes.h"
#include "platform/system/cp1252.h"
#include "platform/system/locale.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"

// ---- the file's text ----------------------------------------------------------------------------

std::vector<std::string> TInsFile::SplitLines(std::string_view Text)
{
    // Without a NUL, find returns npos and substr keeps the whole text.
    Text = Text.substr(0, Text.find('\0'));
    std::vector<std::string> lines;
    while (!Text.empty()) {
        // "a\r\n\nb" gives "a", "" and "b". A line break at the very end adds no empty line,
        // because the loop stops once Text is empty.
        const std::size_t end = Text.find_first_of("\r\n");
        lines.push_back(TextLineToUtf8(Text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        // CR LF has to count as one break: taken as two, it would put an empty line after each
        // line, and WriteString ends its search at an empty line. compare clamps its length, so a
        // lone CR as the last byte is fine.
        const std::size_t next = Text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        Text.remove_prefix(next);
    }
    return lines;
}

std::string TInsFile::JoinLines(const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& line : Lines) {
        // Windows-1252 unless it cannot hold the line or its bytes would read back as UTF-8.
        const std::string single = Utf8ToCp1252(line);
        // The round trip shows whether the conversion lost a character.
        const bool holds = Cp1252ToUtf8(single) == line;
        // SplitLines keeps valid UTF-8 as it is, so the single-byte form must not look like UTF-8.
        // "é" becomes the byte E9, which is not valid UTF-8 alone, and is written so. "Ã©" would
        // become C3 A9 and be read back as "é", so that line stays in UTF-8. For plain ASCII both
        // forms are equal.
        text += holds && (single == line || !IsValidUtf8(single)) ? single : line;
        text += "\r\n";
    }
    return text;
}

TInsFile::TInsFile(const std::string& FileName) : FileName(FileName)
{
    // Modified stays false here, so merely opening a missing file does not create it.
    if (!FileExists(FileName))
        return;
    std::string text;
    if (!ReadWholeFile(FileName, text))
        throw EFOpenError("Impossible d'ouvrir le fichier " + FileName);
    Lines = SplitLines(text);
}

TInsFile::~TInsFile()
{
    if (!Modified)
        return;
    // A destructor is noexcept by default, so an Exception leaving it would terminate the program.
    try {
        Save();
    } catch (const Exception& e) {
        std::fprintf(stderr, "Sudrex: %s\n", e.what());
    }
}

void TInsFile::Save()
{
    if (!WriteFileReplacing(FileName, JoinLines(Lines)))
        throw EFCreateError("Impossible de créer le fichier " + FileName);
    // Reached only after a successful write. After a failure the flag stays set, and the
    // destructor tries once more.
    Modified = false;
}

// ---- matching -----------------------------------------------------------------------------------

bool LineHoldsKey(std::string_view Line, std::string_view Key)
{
    const std::size_t equals = Line.find('=');
    // Comparing the position first also rejects a line without "=", since npos is no key length.
    // "Name =x" does not hold "Name": its "=" is at 5, not 4.
    return equals == Key.size() && SameText(std::string(Line.substr(0, equals)), std::string(Key));
}

int TInsFile::FindSection(const std::string& Section) const
{
    // With two sections of the same name the first one answers; the second stays out of reach
    // until the first is erased.
    const std::string header = "[" + Section + "]";
    for (std::size_t i = 0; i < Lines.size(); ++i)
        if (SameText(Lines[i], header))
            return static_cast<int>(i);
    return -1;
}

void TInsFile::EraseSection(const std::string& Section)
{
    const int header = FindSection(Section);
    if (header < 0)
        return;
    const auto begin = Lines.begin() + header;
    // The search starts after the header, which would otherwise match itself.
    const auto end = std::find_if(begin + 1, Lines.end(),
                                  [](const std::string& line) { return !line.empty() && line[0] == '['; });
    // Must be worked out before the erase, which invalidates both iterators.
    const bool last = end == Lines.end();
    Lines.erase(begin, end);
    // The blank line that set off a last section goes with it.
    while (last && !Lines.empty() && Lines.back().empty())
        Lines.pop_back();
    Modified = true;
}

int TInsFile::FindKey(const std::string& Section, const std::string& Key) const
{
    const int header = FindSection(Section);
    if (header < 0)
        return -1;
    // Empty lines do not end the search here, so keys after a gap in the section are still found.
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < Lines.size(); ++i) {
        if (!Lines[i].empty() && Lines[i][0] == '[')
            break;
        if (LineHoldsKey(Lines[i], Key))
            return static_cast<int>(i);
    }
    return -1;
}

// ---- reading ------------------------------------------------------------------------------------

std::string TInsFile::ReadString(const std::string& Section, const std::string& Key,
                                 const std::string& Default) const
{
    const int line = FindKey(Section, Key);
    if (line < 0)
        return Default;
    const std::string& text = Lines[static_cast<std::size_t>(line)];
    // FindKey has matched the line, so it has an "=". The value is cut at the first one: it may
    // contain more of them, and its blanks are kept.
    return text.substr(text.find('=') + 1);
}

bool TInsFile::ReadBool(const std::string& Section, const std::string& Key, bool Default) const
{
    // Asking FindKey first tells an absent key, which gives Default, from an empty value, which is
    // true.
    if (FindKey(Section, Key) < 0)
        return Default;
    return ReadString(Section, Key, "") != "0";
}

std::int32_t TInsFile::ReadInteger(const std::string& Section, const std::string& Key,
                                   std::int32_t Default) const
{
    if (FindKey(Section, Key) < 0)
        return Default;
    std::int32_t value = 0;
    return TryStrToInt(ReadString(Section, Key, ""), value) ? value : Default;
}

// Shared walk of the two section readers: take receives a line and the position of its first "="
// and returns the text to add. For "Name=Foo" ReadSection adds "Name" and ReadSectionValues the
// whole line. A repeated key is listed each time it occurs.
template <typename Take>
void TInsFile::ListSection(const std::string& Section, TStrings& List, Take take) const
{
    // Cleared before the lookup, so a missing section leaves an empty list and not the caller's
    // old entries.
    List.Clear();
    const int header = FindSection(Section);
    if (header < 0)
        return;
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < Lines.size(); ++i) {
        const std::string& line = Lines[i];
        if (!line.empty() && line[0] == '[')
            break;
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            List.Add(take(line, equals));
    }
}

void TInsFile::ReadSection(const std::string& Section, TStrings& List) const
{
    ListSection(Section, List, [](const std::string& line, std::size_t equals) {
        return line.substr(0, equals);
    });
}

void TInsFile::ReadSectionValues(const std::string& Section, TStrings& List) const
{
    ListSection(Section, List, [](const std::string& line, std::size_t) { return line; });
}

// ---- writing ------------------------------------------------------------------------------------

namespace {

// A line break or NUL inside a written text would start a line of its own when the file is
// read again (a value could forge entries of the log): each becomes a blank.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return text;
}

} // namespace

void TInsFile::WriteString(const std::string& Section, const std::string& Key,
                           const std::string& Value)
{
    // Set even when the value turns out to be the same as before.
    Modified = true;
    const std::string line = OneLine(Key + "=" + Value);
    const int header = FindSection(Section);
    if (header < 0) {
        // A blank line sets the new section off from what precedes it; an empty file starts
        // directly with the header.
        if (!Lines.empty())
            Lines.emplace_back();
        Lines.push_back(OneLine("[" + Section + "]"));
        Lines.push_back(line);
        return;
    }
    std::size_t at = static_cast<std::size_t>(header) + 1;
    // With "[A]", "x=1", "", "[B]", writing y to A stops at index 2 and inserts before the blank
    // line. A key that stands after a blank line is not replaced: the new line goes in above it,
    // and readers then find the new one first.
    while (at < Lines.size() && !Lines[at].empty() && Lines[at][0] != '[') {
        if (LineHoldsKey(Lines[at], Key)) {
            Lines[at] = line;
            return;
        }
        ++at;
    }
    Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(at), line);
}

void TInsFile::WriteInteger(const std::string& Section, const std::string& Key, std::int32_t Value)
{
    WriteString(Section, Key, std::to_string(Value));
}

// ---- conversions and system helpers -------------------------------------------------------------

bool TryStrToInt(std::string_view Text, std::int32_t& Value)
{
    // Only spaces are skipped; a tab makes the conversion fail. Value is left untouched on each
    // failing path.
    const std::size_t at = Text.find_first_not_of(' ');
    if (at == std::string_view::npos)
        return false;
    Text.remove_prefix(at);
    std::uint32_t pattern = 0;
    if (Text[0] == '$') {
        Text.remove_prefix(1);
        // Eight digits fill the 32 bits exactly; a ninth would shift the first one out.
        if (Text.empty() || Text.size() > 8)
            return false;
        for (char c : Text) {
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0)
                return false;
            // "$1F" gives 1, then 1 * 16 + 15 = 31.
            pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
        }
        Value = static_cast<std::int32_t>(pattern);
        return true;
    }
    const bool negative = Text[0] == '-';
    if (Text[0] == '-' || Text[0] == '+')
        Text.remove_prefix(1);
    if (Text.empty())
        return false;
    std::int64_t magnitude = 0;
    for (char c : Text) {
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is. The sign is applied later, so "-2147483648" is refused, while "$80000000" yields
        // that value.
        if (magnitude > 2147483647)
            return false;
    }
    Value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

namespace {

std::int32_t ConvertField(const std::string& Text, bool Hexadecimal)
{
    // The prefix sends the text down TryStrToInt's hexadecimal branch. An empty field throws in
    // either base, and a blank before the digits passes only in a decimal one.
    const std::string text = Hexadecimal ? "$" + Text : Text;
    std::int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + text + "' n'est pas une valeur entière correcte");
    return value;
}

} // namespace

std::string TakeField(std::string& Rest, bool& Present)
{
    const std::size_t semicolon = Rest.find(';');
    // Present tells an empty field, as in ";5", from a missing one; both return "".
    Present = semicolon != std::string::npos;
    if (!Present)
        return {};
    std::string field = Rest.substr(0, semicolon);
    Rest.erase(0, semicolon + 1);
    return field;
}

std::uint32_t DosDateTimeOf(std::time_t When)
{
    std::tm local {};
    // tm_year counts from 1900, so 80 is 1980, the first year the format can express.
    if (!::localtime_r(&When, &local) || local.tm_year < 80)
        return 0;
    // 15 March 2024, 10:20:30 packs as year 44, month 3, day 15, hour 10, minute 20 and 15
    // two-second steps: 0x586F528F.
    return static_cast<std::uint32_t>((local.tm_year - 80) << 25 | (local.tm_mon + 1) << 21 |
                                      local.tm_mday << 16 | local.tm_hour << 11 |
                                      local.tm_min << 5 | local.tm_sec / 2);
}

bool IsValidDosDateTime(std::uint32_t DateTime)
{
    // February has its leap length here; the 29th is checked against the year separately. The
    // month test comes first in the condition below, so the index stays within the table.
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const unsigned date = DateTime >> 16, time = DateTime & 0xFFFF;
    const unsigned year = 1980 + (date >> 9), month = (date >> 5) & 15, day = date & 31;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month < 1 || month > 12 || day < 1 || day > static_cast<unsigned>(kDays[month - 1]) ||
        (month == 2 && day == 29 && !leap))
        return false;
    // Seconds are stored halved, so 29 stands for 58 and is the highest valid step.
    return (time >> 11) < 24 && ((time >> 5) & 63) < 60 && (time & 31) < 30;
}

bool ReadFilesEntry(const std::string& Value, TFilesEntry& Entry)
{
    const std::size_t split = Value.find(";;");
    if (split == std::string::npos)
        return false;
    // Clears what a reused Entry held from an earlier value.
    Entry = TFilesEntry();
    const std::string source = Value.substr(0, split);
    const std::size_t nameStart = source.find_last_of("\\:");
    Entry.FileName = nameStart == std::string::npos ? source : source.substr(nameStart + 1);
    std::string rest = Value.substr(split + 2);
    bool present = false;
    Entry.DestFolder = TakeField(rest, present);

    // Fields 3 to 11, each only when a ";" ends it.
    struct Field {
        bool hexadecimal;
        std::int32_t* target;
    };
    // The table's targets are all signed 32-bit, so the two unsigned members are read through
    // these and copied after the loop.
    std::int32_t date = 0, crc = 0;
    // The order of the rows is the order of the fields in the value, so a row cannot be moved.
    const Field fields[] = {
        {false, &Entry.Size}, {true, &date}, {false, &Entry.Number1}, {false, &Entry.Number2},
        {true, &Entry.CompSize}, {true, &Entry.Offset}, {true, &Entry.Attributes}, {true, &crc},
        {true, &Entry.HeaderSize},
    };
    for (const Field& field : fields) {
        // "C:\src\a.txt;;D;5;8" gives file a.txt, folder D and size 5. No ";" follows the 8, so
        // the other eight fields stay 0 and the 8 is left for the method.
        const std::string text = TakeField(rest, present);
        if (!present)
            continue;
        *field.target = ConvertField(text, field.hexadecimal);
        // Only a date that is present is checked: a written "0" throws, as month 0 is invalid,
        // while a missing date stays 0.
        if (field.target == &date && !IsValidDosDateTime(static_cast<std::uint32_t>(date)))
            throw EConvertError("'" + text + "' n'est pas une date correcte");
    }
    Entry.Date = static_cast<std::uint32_t>(date);
    Entry.Crc = static_cast<std::uint32_t>(crc);

    // What remains is the method, and after a ";" the register flag.
    const std::string method = TakeField(rest, present);
    // With a ";" the method was cut off and rest is the flag; without one, rest is the method
    // itself. A value with nothing after ";;" therefore throws here.
    Entry.Method = static_cast<std::int16_t>(ConvertField(present ? method : rest, true));
    std::int32_t flag = 0;
    // Unlike the other fields, a flag that is no number does not throw; it counts as not set.
    Entry.Register = present && TryStrToInt(rest, flag) && flag != 0;
    return true;
}

bool IsFrenchSystem()
{
    char name[8] = {};
    // When the locale call fails, the system counts as not French.
    if (GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SABBREVLANGNAME, name, sizeof name) == 0)
        return false;
    // Only the language of France: French in Belgium, Canada or Switzerland is "FRB", "FRC", "FRS".
    return SameText(name, "fra");
}

std::string GetShellFolder(int Number)
{
    // Number is the index into this table, and InitSystemFolders passes literal numbers such as 5
    // for "Start Menu", so the order must stay.
    static const char* const kValueNames[] = {
        "Programs", "Desktop", "Personal", "Recent", "SendTo", "Start Menu", "Startup",
        "Templates", "Fonts", "AppData", "Cache", "Cookies", "Favorites", "History", "NetHood",
        "ProgramFilesDir", "CommonFilesDir",
    };
    if (Number < 0 || Number > 16)
        return {};
    TRegistry registry;
    // The last two names are values of the machine's key, the ones before them of the current
    // user's.
    const bool machine = Number >= 15;
    registry.RootKey = machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    if (!registry.OpenKeyReadOnly(machine ? kCurrentVersionKey : kShellFoldersKey))
        return {};
    return registry.ReadString(kValueNames[Number]);
}

std::string SectionValue(const TStrings& Lines, const std::string& Key)
{
    for (const std::string& line : Lines.Lines())
        if (LineHoldsKey(line, Key))
            return line.substr(Key.size() + 1);
    // LineHoldsKey has placed the "=" right at Key.size(), so the value starts one character
    // later. A key with an empty value and a missing key both give "".
    return {};
}
