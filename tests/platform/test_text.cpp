// Windows-1252 conversions, fixed fields, and string lists through files (CR LF, UTF-8 written,
// Windows-1252 lines still read).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/forms/classes.h"
#include "platform/system/cp1252.h"

namespace {

// Gives each test an empty folder; the name and the process id together keep tests and processes
// apart.
std::string tempDir(const char* name)
{
    const auto dir = std::filesystem::temp_directory_path() / ("tavelin_text_" + std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Binary mode lets the CR LF pairs through as they are on disk. A file that cannot be opened reads
// as an empty string.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(Cp1252, KnownCharacters)
{
    struct Case { const char* utf8; const char* bytes; } cases[] = {
        {"é", "\xE9"}, {"È", "\xC8"}, {"ç", "\xE7"}, {"€", "\x80"}, {"Œ", "\x8C"}, {"’", "\x92"},
        {"Ÿ", "\x9F"}, {"ñ", "\xF1"}, {"Giù", "Gi\xF9"}, {"Entraînement", "Entra\xEEnement"},
        {"Paramétrage", "Param\xE9trage"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8) << c.utf8;
    }
    EXPECT_EQ(Utf8ToCp1252("a中b"), "a?b");   // no code for it
    EXPECT_EQ(Utf8ToCp1252("a中b", '_'), "a_b");
}

TEST(Cp1252, EveryByteRoundTrips)
{
    std::string all;
    // The range takes in the five codes that Windows-1252 leaves undefined, such as 0x81; they
    // must survive the round trip too.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Cp1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Cp1252, Utf8Validity)
{
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("été €"));
    EXPECT_FALSE(IsValidUtf8("\xE9t\xE9"));       // Windows-1252 text
    EXPECT_FALSE(IsValidUtf8("\xC3"));            // cut sequence
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));        // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));    // surrogate
    // A line that is not valid UTF-8 is taken as Windows-1252; a valid one is left alone.
    EXPECT_EQ(TextLineToUtf8("\xE9t\xE9"), "été");
    EXPECT_EQ(TextLineToUtf8("été"), "été");
}

TEST(Cp1252, FixedFieldsAreCappedByBytes)
{
    char field[4];
    // The filler makes visible which bytes the copy writes, the zeros after a short text included.
    std::memset(field, 'x', sizeof field);
    CopyToField1252("éèàù", field, sizeof field);
    // The text takes 4 bytes in Windows-1252, but the last place is kept for the zero, so 3
    // letters fit. The length is given because the literal contains a zero.
    EXPECT_EQ(std::string(field, 4), std::string("\xE9\xE8\xE0\0", 4));
    EXPECT_EQ(FromField1252(field, sizeof field), "éèà");

    CopyToField1252("ab", field, sizeof field);
    EXPECT_EQ(std::string(field, 4), std::string("ab\0\0", 4));
    // Passing false gives up the terminator, so all 4 bytes hold text.
    CopyToField1252("abcdef", field, sizeof field, false);
    EXPECT_EQ(std::string(field, 4), "abcd");
    EXPECT_EQ(FromField1252(field, sizeof field), "abcd");   // no terminator: the whole field

    EXPECT_EQ(TruncateUtf8("aé", 2), "a");     // never half a character
    EXPECT_EQ(TruncateUtf8("aé", 3), "aé");
    // The euro sign takes 3 bytes: with the a before it that makes 4, over the limit of 3, so it
    // is dropped whole.
    EXPECT_EQ(TruncateUtf8("a€b", 3), "a");
    EXPECT_EQ(TruncateUtf8("abc", 0), "");
}

TEST(Strings, EditsAndLookups)
{
    TStringList l;
    EXPECT_EQ(l.Add("b"), 0);
    l.Insert(0, "a");
    l.Add("Name=Valeur");
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Strings(0), "a");
    // Lookups ignore case, for whole lines here and for the name before the equals sign below.
    EXPECT_EQ(l.IndexOf("B"), 1);
    EXPECT_EQ(l.Values("name"), "Valeur");
    // A name not yet in the list is added as a new line at the end.
    l.setValues("Other", "1");
    EXPECT_EQ(l.Strings(3), "Other=1");
    l.Delete(0);
    EXPECT_EQ(l.Strings(0), "b");
    EXPECT_THROW(l.Strings(9), EStringListError);
    EXPECT_THROW(l.Delete(-1), EStringListError);
    // Replaces the whole list. The quotes hold the space inside one item, and writing the list
    // back quotes only that item.
    l.setCommaText("un,\"deux trois\",quatre");
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Strings(1), "deux trois");
    EXPECT_EQ(l.CommaText(), "un,\"deux trois\",quatre");
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(Strings, SortedListsInsertInPlace)
{
    TStringList l;
    l.setSorted(true);
    l.Add("Tavelin");
    l.Add("inconnu");
    l.Add("Alice");
    ASSERT_EQ(l.Count(), 3);
    // The order ignores case: by byte value the small i of "inconnu" would come after the T of
    // "Tavelin".
    EXPECT_EQ(l.Strings(0), "Alice");
    EXPECT_EQ(l.Strings(1), "inconnu");
    EXPECT_EQ(l.Strings(2), "Tavelin");
}

TEST(Strings, FilesUseCrLfAndUtf8)
{
    const std::string dir = tempDir("save");
    TStringList l;
    l.Add("1. 22-18 10-14");
    l.Add("Réflexion");
    l.Add("");
    l.SaveToFile(dir + "/ouvert_b.ouv");
    // Every item ends with CR LF, the empty last one included. The literal is split after \xA9
    // because the f that follows would be read as another hex digit.
    EXPECT_EQ(readBytes(dir + "/ouvert_b.ouv"), "1. 22-18 10-14\r\nR\xC3\xA9" "flexion\r\n\r\n");

    TStringList back;
    back.LoadFromFile(dir + "/ouvert_b.ouv");
    // The final CR LF closes the last item and does not add a fourth.
    EXPECT_EQ(back.Lines(), l.Lines());
}

TEST(Strings, ReaderFallsBackToCp1252PerLine)
{
    const std::string dir = tempDir("load");
    // One file mixes a byte order mark, a UTF-8 line, a Windows-1252 line ended by LF alone and a
    // last line without an end. The mark must not show up in the first line.
    std::ofstream(dir + "/mixed.txt", std::ios::binary) << "\xEF\xBB\xBF" "d\xC3\xA9j\xC3\xA0\r\n\xE9t\xE9\nlast";
    TStringList l;
    l.LoadFromFile(dir + "/mixed.txt");
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Strings(0), "déjà");
    EXPECT_EQ(l.Strings(1), "été");    // an older file's line
    EXPECT_EQ(l.Strings(2), "last");   // no final line end
}

TEST(Strings, MissingFileRaisesAndKeepsTheLines)
{
    TStringList l;
    l.Add("kept");
    try {
        l.LoadFromFile("/nonexistent/joueurs.dat");
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Impossible d'ouvrir le fichier /nonexistent/joueurs.dat");
    }
    // The failed load must not have cleared the list first.
    EXPECT_EQ(l.Count(), 1);
    EXPECT_THROW(l.SaveToFile("/nonexistent/x.txt"), EFCreateError);
}
