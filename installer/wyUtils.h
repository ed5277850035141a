// wyUtils: the reader and writer of the install script and the uninstall log, and the
// installer's small system helpers.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

class TStrings;

// An INI-like text file kept whole as its lines, with its own matching rules:
//  - a section starts at the first line equal to "[name]" without regard to case (the whole
//    line: no blanks) and runs to the next line starting with "[";
//  - a line holds key K when its text before the first "=" is K without regard to case, so
//    blanks before a key hide it and "FileName" never answers for "Name";
//  - readers skip empty lines, the writer stops at the first one, so a new key goes to the end
//    of the section's first block.
//
// Format notes: the file is single-byte Windows-1252 text; lines end at CR, LF or CR LF, and a
// NUL byte ends the text. In memory the lines are UTF-8 (a line that is already valid UTF-8 is
// taken as such). Saving writes each line with CR LF, in Windows-1252 when it can hold the line
// and its bytes do not read back as UTF-8, else in UTF-8, so every line reads back as it was.
// A line break or NUL in a written section, key or value is stored as a blank.
class TInsFile {
public:
    // Loads FileName (a Linux path) when it exists; a missing file is an empty list that is
    // created when first saved. Throws EFOpenError when the file exists but cannot be read.
    explicit TInsFile(const std::string& FileName);
    // Saves when Modified; an error is reported on standard error (call Save to see it).
    ~TInsFile();
    TInsFile(const TInsFile&) = delete;
    TInsFile& operator=(const TInsFile&) = delete;

    std::string ReadString(const std::string& Section, const std::string& Key,
                           const std::string& Default) const;
    // False only for the value "0"; an empty value is true.
    bool ReadBool(const std::string& Section, const std::string& Key, bool Default) const;
    // The value by TryStrToInt; the default when it is absent or does not convert.
    std::int32_t ReadInteger(const std::string& Section, const std::string& Key,
                             std::int32_t Default) const;
    void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);
    void WriteInteger(const std::string& Section, const std::string& Key, std::int32_t Value);
    // The keys (text before the first "=", blanks kept) of the section's lines with "=".
    void ReadSection(const std::string& Section, TStrings& List) const;
    // The section's lines with "=", whole.
    void ReadSectionValues(const std::string& Section, TStrings& List) const;
    // Takes out the section's header and its lines, up to the next header (and the blank lines
    // before it when it was the last section); sets Modified when there was one.
    void EraseSection(const std::string& Section);

    // Writes the lines to FileName through a temporary file and clears Modified. Throws
    // EFCreateError when it cannot.
    void Save();

    // The lines of a file's text, by the format notes above.
    static std::vector<std::string> SplitLines(std::string_view Text);
    // The bytes that Save writes for these lines.
    static std::string JoinLines(const std::vector<std::string>& Lines);

    const std::string FileName;
    std::vector<std::string> Lines;
    bool Modified = false;

private:
    int FindSection(const std::string& Section) const;   // index of the header, -1 if none
    int FindKey(const std::string& Section, const std::string& Key) const;
    template <typename Take>
    void ListSection(const std::string& Section, TStrings& List, Take take) const;
};

// True when Line holds Key: its text before the first "=" equals Key without regard to case.
bool LineHoldsKey(std::string_view Line, std::string_view Key);

// A 32-bit integer from a script value: leading spaces, then an optional sign and decimal
// digits (magnitude at most 2147483647) or "$" and one to eight hexadecimal digits (a bit
// pattern: "$FFFFFFFF" is -1), and nothing after. False for anything else.
bool TryStrToInt(std::string_view Text, std::int32_t& Value);

// One [Files] value of the script: source path ";;" destination folder, then ";"-separated
// size, date, two unused numbers, compressed size, header offset, attributes, CRC-32, header
// length and method, and an optional register flag. Decimal fields: size, the two numbers and
// the flag; the others are hexadecimal without a prefix.
struct TFilesEntry {
    std::string FileName;     // the source path's file-name part (after its last '\' or ':')
    std::string DestFolder;   // as written, macros unexpanded; "" when the value has none
    std::int32_t Size = 0;
    std::uint32_t Date = 0;   // DOS date-time, the date in the high 16 bits
    std::int32_t Number1 = 0, Number2 = 0;
    std::int32_t CompSize = 0, Offset = 0, Attributes = 0;
    std::uint32_t Crc = 0;    // 0: not checked
    std::int32_t HeaderSize = 0;   // 0: read from the local header
    std::int16_t Method = 0;  // 0 stored, 8 deflated
    bool Register = false;
};

// The text of Rest up to its next ";", which is taken off; "" and Rest unchanged (and Present
// false) when it has none.
std::string TakeField(std::string& Rest, bool& Present);

// Reads a [Files] value. False for a value without ";;" (the line is skipped). The fields are
// taken strictly one after another: a field is the text up to the next ";", and where none
// follows it stays 0 and the text goes on to the next field, so a missing field shifts the rest.
// Throws EConvertError for a field that is not a number in its base or a date that is no
// valid DOS date-time.
bool ReadFilesEntry(const std::string& Value, TFilesEntry& Entry);
// True for a DOS date-time of a real moment (1980-2107, seconds in steps of two).
bool IsValidDosDateTime(std::uint32_t DateTime);
// A moment as a DOS date-time in local time; 0 before 1980.
std::uint32_t DosDateTimeOf(std::time_t When);

// True when the system's language is French, whatever the country.
bool IsFrenchSystem();

// The user's shell folder Number (0 "Programs" ... 14 "NetHood", 15 "ProgramFilesDir",
// 16 "CommonFilesDir") from the registry; "" when the key or the value is missing or Number is
// outside 0..16. A value that is not a string raises ERegistryException.
std::string GetShellFolder(int Number);

// The value of Key in a section's key=value lines: that of the first line holding the key
// (without regard to case); "" when none does.
std::string SectionValue(const TStrings& Lines, const std::string& Key);
