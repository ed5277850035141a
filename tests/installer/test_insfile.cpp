// The install script and uninstall log reader: its matching rules, the values' conversions,
// where the writer puts a line, the file's text on disk, and malformed scripts.
#include "installer/wyUtils.h"

#include "platform/forms/classes.h"
#include "platform/forms/graphics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets an empty folder of its own, and every file name in the tests is taken relative to
// it. Locals of a test body are destroyed before TearDown runs, so a TInsFile that saves itself on
// destruction still finds the folder there.
class InsFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown removes whole.
        folder = fs::temp_directory_path() / ("sudrex_insfile_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string PathOf(const std::string& name) const { return (folder / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned. Binary mode keeps the CR and LF bytes
        // exactly as given.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return PathOf(name);
    }
    std::string Bytes(const std::string& name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A file holding these lines, for reading.
    std::unique_ptr<TInsFile> Script(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        // Every script goes to the same name and overwrites the one before. That works in a loop
        // because the TInsFile reads its lines when it is constructed.
        return std::make_unique<TInsFile>(Write("install.dat", text));
    }

    fs::path folder;
};

// Copies the list into a vector, which a single EXPECT_EQ can compare and print in full on
// failure.
std::vector<std::string> Listed(const TStrings& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Strings(i));
    return out;
}

// A header has to be the whole line, brackets included. Only letter case is forgiven: a blank
// before, inside or after the brackets makes it another line, so the key under it is not found and
// the default comes back.
TEST_F(InsFileTest, SectionHeadersMatchWholeLinesWithoutRegardToCase)
{
    struct Case {
        const char* header;
        bool answers;
    } cases[] = {
        {"[Application]", true}, {"[APPLICATION]", true}, {"[application]", true},
        {"[ Application]", false}, {" [Application]", false}, {"[Application] ", false},
        {"[Application", false}, {"Application", false}, {"[Applications]", false},
    };
    for (const Case& c : cases) {
        auto file = Script({c.header, "Name=Tavelin"});
        EXPECT_EQ(file->ReadString("Application", "Name", "none"), c.answers ? "Tavelin" : "none")
            << c.header;
    }
}

// The key is everything before the first equals sign, compared without case and without trimming.
// "Title=a=b;c" therefore gives "a=b;c", while "Title =x" has the key "Title " and gives the
// default. "title=" counts as found: its value is empty, and the default is not used.
TEST_F(InsFileTest, ALineHoldsAKeyByItsWholeTextBeforeTheFirstEquals)
{
    struct Case {
        const char* line;
        const char* value;   // what ReadString(.., "Title", "none") gives
    } cases[] = {
        {"Title=Dames", "Dames"},
        {"TITLE=Dames", "Dames"},
        {"title=", ""},
        {"Title=a=b;c", "a=b;c"},
        {"TitleColor=255", "none"},
        {"SubTitle=x", "none"},
        {" Title=x", "none"},
        {"Title =x", "none"},
        {"Title", "none"},
        {"=Title", "none"},
    };
    for (const Case& c : cases) {
        auto file = Script({"[Application]", c.line});
        EXPECT_EQ(file->ReadString("Application", "Title", "none"), c.value) << c.line;
    }
    // Here the matching rule is called directly, once with a key that starts with a letter outside
    // ASCII, and once with a key that is only the tail of the line's key and so must not match.
    EXPECT_TRUE(LineHoldsKey("Ümlaut=1", "Ümlaut"));
    EXPECT_FALSE(LineHoldsKey("FileName=x", "Name"));
}

// "[files]" repeats the header in another case. It ends the first block and is never searched
// itself, so C=4 stays invisible. Of the two A lines the first one wins in ReadString, although
// the listings give both.
TEST_F(InsFileTest, OnlyTheFirstSectionAndTheFirstKeyCount)
{
    auto file = Script({"[Files]", "A=1", "", "B=2", "A=3", "[files]", "C=4", "[Other]", "C=5"});
    EXPECT_EQ(file->ReadString("Files", "A", ""), "1");
    EXPECT_EQ(file->ReadString("Files", "B", ""), "2");   // after an empty line: still found
    EXPECT_EQ(file->ReadString("Files", "C", "none"), "none");
    EXPECT_EQ(file->ReadString("Other", "C", ""), "5");
    EXPECT_EQ(file->ReadString("Missing", "A", "none"), "none");

    TStringList list;
    // One list serves all three calls, so the expected contents also show that each call replaces
    // what the list held. For a missing section that leaves it empty.
    file->ReadSection("FILES", list);
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"A", "B", "A"}));
    file->ReadSectionValues("Files", list);
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"A=1", "B=2", "A=3"}));
    file->ReadSection("Missing", list);
    EXPECT_EQ(list.Count(), 0);
}

// Keys are listed with their blanks, as " Jeu " shows, and a line that starts with the equals sign
// counts as an entry with an empty key. The "stale" entry has to vanish in the first listing.
TEST_F(InsFileTest, ListingsKeepBlanksAndSkipLinesWithoutEquals)
{
    auto file = Script({"[Icons]", " Jeu =x;y", "comment", "", "=empty key", "[Next]", "Z=1"});
    TStringList list;
    list.Add("stale");
    file->ReadSection("Icons", list);
    EXPECT_EQ(Listed(list), (std::vector<std::string>{" Jeu ", ""}));
    file->ReadSectionValues("Icons", list);
    EXPECT_EQ(Listed(list), (std::vector<std::string>{" Jeu =x;y", "=empty key"}));
}

// Only the exact text "0" is false; "00", " 0" and even "false" are true. A present key with an
// empty value is true as well, whatever the default is. The default decides only when the key is
// absent.
TEST_F(InsFileTest, BooleansAreFalseOnlyForZero)
{
    struct Case {
        const char* line;
        bool byDefaultFalse;
        bool byDefaultTrue;
    } cases[] = {
        {"Uninstall=0", false, false}, {"Uninstall=1", true, true},
        {"Uninstall=", true, true},    {"Uninstall=false", true, true},
        {"Uninstall=00", true, true},  {"Uninstall= 0", true, true},
        {"Other=0", false, true},
    };
    for (const Case& c : cases) {
        auto file = Script({"[Application]", c.line});
        EXPECT_EQ(file->ReadBool("Application", "Uninstall", false), c.byDefaultFalse) << c.line;
        EXPECT_EQ(file->ReadBool("Application", "Uninstall", true), c.byDefaultTrue) << c.line;
    }
}

// Leading spaces are skipped, but a leading tab or a trailing space refuses the text. Hexadecimal
// covers all 32 bits and takes them as a signed number, so $FFFFFFFF gives -1, and nine digits are
// too many. Decimal has a symmetrical range: -2147483647 converts and -2147483648 does not. A sign
// in front of the dollar is refused.
TEST(TryStrToInt, DecimalAndDollarHexadecimalOnly)
{
    struct Case {
        const char* text;
        bool converts;
        std::int32_t value;
    } cases[] = {
        {"8388608", true, 8388608},     {"$800000", true, 8388608},   {"$00ffFF", true, 65535},
        {"  -12", true, -12},           {"+7", true, 7},              {"\t42", false, 0},
        {"$FFFFFFFF", true, -1},        {"$80000000", true, INT32_MIN}, {"2147483647", true, INT32_MAX},
        {"-2147483647", true, -INT32_MAX}, {"000012", true, 12},
        {"2147483648", false, 0},       {"-2147483648", false, 0},    {"$123456789", false, 0},
        {"0x800000", false, 0},         {"800000h", false, 0},        {"12 ", false, 0},
        {"", false, 0},                 {"   ", false, 0},            {"$", false, 0},
        {"-", false, 0},                {"-$10", false, 0},           {"1e3", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = 0;
        EXPECT_EQ(TryStrToInt(c.text, value), c.converts) << c.text;
        // After a refusal nothing is expected of the output variable, so callers should rely on
        // the result alone.
        if (c.converts) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// A value that is present but does not convert is treated like a missing one. "12 " fails on its
// trailing space and gives -5; the empty AppExeIndex gives -1.
TEST_F(InsFileTest, IntegersThatDoNotConvertTakeTheDefault)
{
    auto file = Script({"[Application]", "Colors=$800000", "TotalSize=12 ", "AppExeIndex=",
                        "TitleColor=65535"});
    EXPECT_EQ(file->ReadInteger("Application", "Colors", 0), 0x800000);
    EXPECT_EQ(file->ReadInteger("Application", "TitleColor", 0), 0x00FFFF);
    EXPECT_EQ(file->ReadInteger("Application", "TotalSize", -5), -5);
    EXPECT_EQ(file->ReadInteger("Application", "AppExeIndex", -1), -1);
    EXPECT_EQ(file->ReadInteger("Application", "Missing", 3), 3);
}

// The first block ends at an empty line, at the next header or at the end of the file. In
// {"[Files]", "A=1", "", "3=b"} the key 3 lies behind the empty line, so the new line goes in
// before that line and the old one stays. A replaced line takes the caller's spelling of the key,
// while an existing header keeps its own. A new section is set off by an empty line unless the
// file was empty.
TEST_F(InsFileTest, WriterReplacesTheKeyOrInsertsAtTheEndOfTheFirstBlock)
{
    struct Case {
        std::vector<std::string> before;
        const char* section;
        const char* key;
        std::vector<std::string> after;
    } cases[] = {
        {{}, "Files", "3", {"[Files]", "3=new"}},
        {{"[Application]", "Name=x"}, "Files", "3", {"[Application]", "Name=x", "", "[Files]", "3=new"}},
        {{"[Files]", "13=a", "3=b"}, "Files", "3", {"[Files]", "13=a", "3=new"}},
        {{"[Files]", "13=a"}, "Files", "3", {"[Files]", "13=a", "3=new"}},
        {{"[FILES]", "3=b"}, "files", "3", {"[FILES]", "3=new"}},
        {{"[Files]", "A=1", "", "3=b"}, "Files", "3", {"[Files]", "A=1", "3=new", "", "3=b"}},
        {{"[Files]", "A=1", "[Next]", "B=2"}, "Files", "3", {"[Files]", "A=1", "3=new", "[Next]", "B=2"}},
        {{"[Files]", "", "[Files]", "3=b"}, "Files", "3", {"[Files]", "3=new", "", "[Files]", "3=b"}},
        {{"[Files]", "Key=old"}, "Files", "KEY", {"[Files]", "KEY=new"}},
    };
    for (const Case& c : cases) {
        // No file of this name exists, so the object starts without lines and each row can put its
        // own in directly.
        TInsFile file(PathOf("none.dat"));
        file.Lines = c.before;
        file.WriteString(c.section, c.key, "new");
        EXPECT_EQ(file.Lines, c.after) << c.before.size() << " lines before, key " << c.key;
        EXPECT_TRUE(file.Modified);
        // A modified file is written when it is destroyed. Clearing the flag keeps the rows from
        // leaving a none.dat behind, which the next row would then load.
        file.Modified = false;
    }
}

// Reading goes past empty lines and writing does not, so the two could disagree. They don't,
// because the inserted line comes earlier: the lines become [Files], A=1, 3=-42, an empty one,
// 3=old, and the reader stops at the first 3.
TEST_F(InsFileTest, ReadersFindTheWrittenLineFirst)
{
    TInsFile file(PathOf("none.dat"));
    file.Lines = {"[Files]", "A=1", "", "3=old"};
    EXPECT_EQ(file.ReadString("Files", "3", ""), "old");
    file.WriteInteger("Files", "3", -42);
    EXPECT_EQ(file.ReadString("Files", "3", ""), "-42");
    EXPECT_EQ(file.ReadInteger("Files", "3", 0), -42);
    file.Modified = false;
}

TEST_F(InsFileTest, MissingFileReadsEmptyAndIsCreatedWhenSaved)
{
    const std::string path = PathOf("uninstal.dat");
    {
        // The inner braces matter: saving happens in the destructor, so the file on disk can be
        // checked only after the object has gone.
        TInsFile file(path);
        EXPECT_TRUE(file.Lines.empty());
        EXPECT_FALSE(file.Modified);
        EXPECT_EQ(file.ReadString("Application", "Name", "Corvane 3"), "Corvane 3");
    }
    EXPECT_FALSE(fs::exists(path)) << "an unchanged file is never written";
    {
        TInsFile file(path);
        file.WriteString("Application", "Name", "Tavelin");
        file.WriteString("Titles", "Uninstall", "Désinstaller");
    }
    // Texts are UTF-8 in memory and Windows-1252 on disk, where é is the single byte E9. Reading
    // the file again has to give back the UTF-8 text.
    EXPECT_EQ(Bytes("uninstal.dat"),
              "[Application]\r\nName=Tavelin\r\n\r\n[Titles]\r\nUninstall=D\xe9sinstaller\r\n");
    TInsFile again(path);
    EXPECT_EQ(again.ReadString("Titles", "Uninstall", ""), "Désinstaller");
}

TEST_F(InsFileTest, SavingRewritesEveryLineWithCrLf)
{
    // The text mixes LF, a lone CR and CR LF, and its last line has no end. Each form ends one
    // line, so "\r\n\n" gives one line end and then one empty line.
    const std::string path = Write("log.dat", "[Files]\n0=C:\\a\r1=C:\\b\r\n\n[Folders]\n0=C:\\");
    {
        TInsFile file(path);
        EXPECT_EQ(file.Lines, (std::vector<std::string>{"[Files]", "0=C:\\a", "1=C:\\b", "",
                                                         "[Folders]", "0=C:\\"}));
        // Without a change the file would keep its mixed line ends. This write marks it modified,
        // and the save then rewrites all of it. Key 2 goes in before the empty line, at the end of
        // the [Files] block.
        file.WriteString("Files", "2", "C:\\c");
    }
    EXPECT_EQ(Bytes("log.dat"), "[Files]\r\n0=C:\\a\r\n1=C:\\b\r\n2=C:\\c\r\n\r\n[Folders]\r\n0=C:\\\r\n");
}

// The encoding is chosen line by line. Byte 96 is the en dash and EA is ê in Windows-1252, and
// neither makes valid UTF-8 there, while the Warning line is valid UTF-8 and is kept. When
// writing, characters that Windows-1252 lacks, such as 日本, put only their own line into UTF-8.
TEST_F(InsFileTest, TextIsWindows1252AndUtf8LinesAreKept)
{
    auto file = std::make_unique<TInsFile>(
        Write("install.dat", "[Titles]\r\nError=Erreur \x96 arr\xeat\r\nWarning=Déjà vu\r\n"));
    EXPECT_EQ(file->ReadString("Titles", "Error", ""), "Erreur – arrêt");
    EXPECT_EQ(file->ReadString("Titles", "Warning", ""), "Déjà vu");
    EXPECT_EQ(TInsFile::JoinLines({"Name=arrêt", "Dest=C:\\日本"}), "Name=arr\xeat\r\nDest=C:\\日本\r\n");
    // "Ã©" in Windows-1252 is the UTF-8 of "é": such a line is written in UTF-8.
    for (std::vector<std::string> lines : {std::vector<std::string>{"Name=Ã©té", "x=a€", ""},
                                           std::vector<std::string>{"D=C:\\Jeux\\Ã‰crans"}})
        EXPECT_EQ(TInsFile::SplitLines(TInsFile::JoinLines(lines)), lines);
}

// Each CR, LF or NUL becomes one space, so "\r\n" leaves two. Otherwise the text after the break
// would be read back as a header or entry of its own, here a second [Files] section.
TEST_F(InsFileTest, LineBreaksInWrittenTextsStayInTheirLine)
{
    TInsFile file(PathOf("none.dat"));
    file.WriteString("Icons", "Jeu\r\n[Files]\r\n0", "C:\\x\n0=C:\\Windows\\win.ini");
    // The explicit length is needed, because a string built from the plain literal would stop at
    // the NUL.
    file.WriteString("Reg\nistry", "0", std::string("a\0b", 3));
    EXPECT_EQ(file.Lines, (std::vector<std::string>{"[Icons]", "Jeu  [Files]  0=C:\\x 0=C:\\Windows\\win.ini",
                                                     "", "[Reg istry]", "0=a b"}));
    EXPECT_EQ(TInsFile::SplitLines(TInsFile::JoinLines(file.Lines)), file.Lines);
    file.Modified = false;
}

// No malformed text raises an error; it just yields fewer entries. Strings with a NUL inside are
// given with their length (31 and 28 bytes), so that the text behind the NUL is really in the file
// and can be seen to be ignored.
TEST_F(InsFileTest, MalformedScriptsReadByTheSameRules)
{
    // Long enough to show that neither the line nor the value is cut at a fixed buffer size.
    const std::string longValue(200000, 'x');
    const struct Case {
        const char* what;
        std::string text;
        std::string name;   // ReadString("Application", "Name", "none")
        std::vector<std::string> keys;   // ReadSection("Application")
    } cases[] = {
        {"no sections", "Name=a\r\nTitle=b\r\n", "none", {}},
        {"duplicate keys", "[Application]\r\nName=a\r\nname=b\r\nNAME=c", "a", {"Name", "name", "NAME"}},
        {"a very long line", "[Application]\r\nName=" + longValue, longValue, {"Name"}},
        {"no final line end", "[Application]\r\nName=end", "end", {"Name"}},
        {"a NUL ends the text", std::string("[Application]\r\nName=a\0\r\nTitle=b", 31), "a", {"Name"}},
        {"binary junk", std::string("\xff\xfe[\x01\x80\x81]\r\r\r\n\n=\x9d\x00[Application]", 28),
         "none", {}},
        {"header without end", "[Application\r\nName=a", "none", {}},
        {"only line ends", "\r\n\r\r\n\n", "none", {}},
        {"empty", "", "none", {}},
    };
    for (const Case& c : cases) {
        TInsFile file(Write("install.dat", c.text));
        EXPECT_EQ(file.ReadString("Application", "Name", "none"), c.name) << c.what;
        TStringList keys;
        file.ReadSection("Application", keys);
        EXPECT_EQ(Listed(keys), c.keys) << c.what;
        // Reading alone must not mark the file as modified, or a damaged script would be rewritten
        // on destruction.
        EXPECT_FALSE(file.Modified) << c.what;
    }
}

// The folder "gone" does not exist. Opening still succeeds, because a missing file just reads as
// empty, and the error comes only with Save. The flag stays set, as the lines have not reached the
// disk; it is cleared by hand so that the destructor does not try to write again.
TEST_F(InsFileTest, LogThatCannotBeWrittenRaisesAndStaysModified)
{
    TInsFile file(PathOf("gone/uninstal.dat"));
    file.WriteString("Application", "Name", "Tavelin");
    EXPECT_THROW(file.Save(), EFCreateError);
    EXPECT_TRUE(file.Modified);
    file.Modified = false;
}

// A missing file is taken as empty, but one that exists and can't be opened has to raise. Taking
// it as empty would let a later save lose its contents.
TEST_F(InsFileTest, FileThatCannotBeReadRaises)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const std::string path = Write("locked.dat", "[A]\r\nB=1\r\n");
    fs::permissions(path, fs::perms::none);
    EXPECT_THROW(TInsFile file(path), EFOpenError);
}

} // namespace

namespace {

// The name is what follows the last backslash or colon of the source path. The size is decimal,
// while date, packed size, offset, attributes, CRC and header size are hexadecimal without a
// prefix: 200 gives 512 and 20 gives 32. The register flag comes last and may be left out.
TEST(ReadFilesEntry, FieldsInTheirOrderAndBase)
{
    TFilesEntry entry;
    ASSERT_TRUE(ReadFilesEntry("C:\\build\\game.exe;;<\\>\\<Application>;1024;2AB463C0;0;0;200;0;20;0;0;8", entry));
    EXPECT_EQ(entry.FileName, "game.exe");
    EXPECT_EQ(entry.DestFolder, "<\\>\\<Application>");
    EXPECT_EQ(entry.Size, 1024);
    EXPECT_EQ(entry.Date, 0x2AB463C0u);   // 20 May 2001 12:30:00
    EXPECT_EQ(entry.CompSize, 512);
    EXPECT_EQ(entry.Offset, 0);
    EXPECT_EQ(entry.Attributes, 32);
    EXPECT_EQ(entry.Crc, 0u);
    EXPECT_EQ(entry.HeaderSize, 0);
    EXPECT_EQ(entry.Method, 8);
    EXPECT_FALSE(entry.Register);

    ASSERT_TRUE(ReadFilesEntry("A:dames.dll;;<\\>\\<Windows>\\<System>;2048;2AB463C0;7;9;400;1A0;21;"
                               "CBF43926;3E;8;1", entry));
    EXPECT_EQ(entry.FileName, "dames.dll");
    EXPECT_EQ(entry.Number1, 7);
    EXPECT_EQ(entry.Number2, 9);
    EXPECT_EQ(entry.Offset, 0x1A0);
    EXPECT_EQ(entry.Crc, 0xCBF43926u);
    EXPECT_EQ(entry.HeaderSize, 0x3E);
    EXPECT_TRUE(entry.Register);
}

TEST(ReadFilesEntry, RegisterFlagMissingFieldsAndBadValues)
{
    const std::string head = "x.dll;;C:\\Dir;10;2AB463C0;0;0;A;0;20;0;0;";
    // There are two kinds of failure. A value without ";;" is no file entry and returns false; a
    // value that has it but holds a bad number or date raises EConvertError. The register flag is
    // more lenient: text that isn't a number, or an empty one, just counts as not set.
    struct Case {
        std::string value;
        bool read;
        bool converts;
        bool registers;
    } cases[] = {
        {"no double semicolon;C:\\;1", false, true, false},
        {head + "8;0", true, true, false},
        {head + "8;12", true, true, true},
        {head + "8;yes", true, true, false},
        {head + "8;", true, true, false},
        {head + "0", true, true, false},
        {head + "Z", true, false, false},
        {head, true, false, false},                                    // no method
        {"x.dll;;C:\\Dir;10;2AB463C0;0;0;A;0;20;0;8", true, true, false},   // one short: shifted
        {"x.dll;;C:\\Dir;ten;2AB463C0;0;0;A;0;20;0;0;8", true, false, false},
        {"x.dll;;C:\\Dir;10;0;0;0;A;0;20;0;0;8", true, false, false},       // date 0
        {"x.dll;;C:\\Dir;10;2AB4FFFF;0;0;A;0;20;0;0;8", true, false, false}, // 31:63:62
        {"x.dll;;C:\\Dir;10;0x2AB463C0;0;0;A;0;20;0;0;8", true, false, false},
    };
    for (const Case& c : cases) {
        // A new entry for every row, so that a Register flag set by one row can't show up in the
        // next.
        TFilesEntry entry;
        if (!c.converts) {
            EXPECT_THROW(ReadFilesEntry(c.value, entry), EConvertError) << c.value;
            continue;
        }
        EXPECT_EQ(ReadFilesEntry(c.value, entry), c.read) << c.value;
        EXPECT_EQ(entry.Register, c.registers) << c.value;
    }
}

// With a single field after ";;" that field is the method, not the folder. The other fields keep
// their initial values, so the date stays 0 here, although a 0 written in the date field is
// refused.
TEST(ReadFilesEntry, AValueWithoutFolderLeavesItEmpty)
{
    TFilesEntry entry;
    ASSERT_TRUE(ReadFilesEntry("readme.txt;;8", entry));
    EXPECT_EQ(entry.DestFolder, "");
    EXPECT_EQ(entry.Method, 8);
    EXPECT_EQ(entry.Date, 0u);
    EXPECT_THROW(ReadFilesEntry("readme.txt;;", entry), EConvertError);   // no method
}

// The high word holds the years since 1980 in 7 bits, the month in 4 and the day in 5; the low
// word holds hours in 5, minutes in 6 and half seconds in 5. 2AB4 gives 21, 5 and 20, so 20 May
// 2001, and 63C0 gives 12, 30 and 0. The bit fields have room for values no clock shows: 1E in the
// seconds is 30 times 2, or 60.
TEST(IsValidDosDateTime, RealMomentsOnly)
{
    struct Case {
        std::uint32_t value;
        bool valid;
    } cases[] = {
        {0x2AB463C0, true},   // 2001-05-20 12:30:00
        {0x00210000, true},   // 1980-01-01 00:00:00
        {0xFF9FBF7D, true},   // 2107-12-31 23:59:58
        {0x00000000, false},  // month 0
        {0x00200000, false},  // day 0
        {0x01A00000 | 0x1D, false},   // 1980-13-00
        {0x285D0000, true},   // 2000-02-29
        {0x265D0000, false},  // 1999-02-29
        {0x2AB4C000, false},  // 24:00
        {0x2AB40780, false},  // 00:60
        {0x2AB4001E, false},  // 60 seconds
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidDosDateTime(c.value), c.valid) << std::hex << c.value;
}

} // namespace
