// System services: case-insensitive paths, the current folder, directory search, WAV files,
// program start and the tick count.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/forms/classes.h"
#include "platform/forms/graphics.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/system/sound.h"
#include "platform/system/ticks.h"

namespace fs = std::filesystem;

namespace {

// A program folder with mixed-case names, made current for the test.
class ProgramFolder : public testing::Test {
protected:
    // Names on disk mix cases on purpose, so a test that asks in another case passes only if the
    // lookup ignores case.
    void SetUp() override
    {
        // The current folder belongs to the whole process, so it is kept here for TearDown to
        // restore.
        saved = GetCurrentDir();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = (fs::temp_directory_path() / ("tavelin_sys_" + std::to_string(::getpid()))).string();
        // A folder left by an earlier run with the same id would upset the tests that count
        // entries.
        fs::remove_all(root);
        fs::create_directories(root + "/Parametres");
        fs::create_directories(root + "/Images1i");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(root + "/Parametres/defaut.par") << "values";
        std::ofstream(root + "/Images1i/1pba.BMP") << "x";
        std::ofstream(root + "/Images1i/1cache.BMP") << "x";
        std::ofstream(root + "/Images1i/notes.txt") << "x";
        ASSERT_TRUE(SetCurrentDir(root));
    }
    void TearDown() override
    {
        // Step out before deleting, or the process would be left in a folder that no longer
        // exists.
        SetCurrentDir(saved);
        fs::remove_all(root);
    }
    std::string saved, root;
};

// Builds a WAV image in memory: 12 bytes of RIFF header, a 24-byte fmt chunk, then the data chunk,
// so the samples start at byte 44. With junkFirst a LIST chunk comes before fmt. A nonzero claimed
// is written as the data size in place of the true one, while the bytes appended stay the same.
std::vector<std::uint8_t> wav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              const std::vector<std::uint8_t>& data, bool junkFirst = false, std::uint32_t claimed = 0)
{
    std::vector<std::uint8_t> out;
    auto str = [&](const char* s) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i])); };
    // Low byte first, as RIFF wants: 11025 is 0x2B11 and goes out as 11 2B 00 00.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(v & 0xFF); out.push_back(v >> 8); };
    str("RIFF");
    // The RIFF size stays 0, so the parses that succeed below also show that ParseWav does not
    // depend on it.
    u32(0);
    str("WAVE");
    if (junkFirst) {
        str("LIST");
        // The size leaves out the pad byte: a reader has to skip 4 bytes, not 3, to land on the
        // fmt chunk.
        u32(3);
        out.insert(out.end(), {1, 2, 3, 0});   // odd size, padded
    }
    str("fmt ");
    u32(16);
    u16(tag);
    u16(channels);
    u32(rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    str("data");
    u32(claimed ? claimed : static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace

TEST_F(ProgramFolder, ComponentsResolveWithoutRegardToCase)
{
    // A relative path stays relative and backslashes become slashes. Parts found on disk take
    // their disk spelling; a part that is not found keeps the spelling asked for.
    struct Case { const char* asked; const char* found; } cases[] = {
        {"parametres/defaut.par", "Parametres/defaut.par"},
        {"PARAMETRES/DEFAUT.PAR", "Parametres/defaut.par"},
        {"parametres\\defaut.par", "Parametres/defaut.par"},
        {"images1i/1pba.bmp", "Images1i/1pba.BMP"},
        {"Parametres/defaut.par", "Parametres/defaut.par"},
        {"parametres/nouveau.par", "Parametres/nouveau.par"},   // a new file in an existing folder
        {"absent/x.par", "absent/x.par"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(c.asked), c.found) << c.asked;
    // The same lookup must work from an absolute path.
    EXPECT_EQ(ResolvePath(root + "/parametres/defaut.par"), root + "/Parametres/defaut.par");
    EXPECT_TRUE(FileExists("parametres/DEFAUT.par"));
    EXPECT_TRUE(DirectoryExists("images1I"));
    EXPECT_FALSE(FileExists("parametres/autre.par"));
}

TEST_F(ProgramFolder, FileUsersOpenThroughTheResolution)
{
    std::FILE* f = OpenFile("parametres/defaut.par", "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    TStringList lines;
    lines.LoadFromFile("PARAMETRES/defaut.par");
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.Strings(0), "values");

    TBitmap bmp(2, 2);
    // The file does not exist yet: its folder takes the disk spelling Images1i, while the new name
    // keeps the capital it was given.
    bmp.SaveToFile("images1i/Saved.bmp");
    EXPECT_TRUE(fs::exists(root + "/Images1i/Saved.bmp"));
    TBitmap back;
    back.LoadFromFile("IMAGES1I/saved.BMP");
    EXPECT_EQ(back.Width(), 2);
}

TEST_F(ProgramFolder, CurrentFolderChanges)
{
    ASSERT_TRUE(SetCurrentDir("parametres"));
    // The folder reached reports its disk spelling, not the one asked for.
    EXPECT_EQ(fs::path(GetCurrentDir()).filename().string(), "Parametres");
    EXPECT_TRUE(FileExists("defaut.par"));
    EXPECT_FALSE(SetCurrentDir("nowhere"));
    // The absolute root works from whatever folder the steps above ended in.
    ASSERT_TRUE(SetCurrentDir(root));
    // Both sides are made canonical because the temporary folder may itself be reached through a
    // link.
    EXPECT_EQ(fs::canonical(GetCurrentDir()), fs::canonical(root));
}

TEST_F(ProgramFolder, DirectorySearchMatchesMasksWithoutCase)
{
    TSearchRec rec;
    std::vector<std::string> names;
    // A return of 0 means that rec holds a match, so the loop ends on the first other value.
    // Folders are taken out of the attributes asked for.
    for (int r = FindFirst("images1i/*.bmp", faAnyFile & ~faDirectory, rec); r == 0; r = FindNext(rec))
        names.push_back(rec.Name);
    FindClose(rec);
    // The order counts too: 1cache comes before 1pba although it was created after it. The mask
    // leaves out notes.txt.
    EXPECT_EQ(names, std::vector<std::string>({"1cache.BMP", "1pba.BMP"}));
    EXPECT_NE(FindFirst("parametres/*.ouv", faAnyFile, rec), 0);
}

TEST_F(ProgramFolder, ReplacingWriteLeavesNoTemporary)
{
    ASSERT_TRUE(WriteFileReplacing("parametres/defaut.par", "new"));
    std::string s;
    ASSERT_TRUE(ReadWholeFile("Parametres/defaut.par", s));
    EXPECT_EQ(s, "new");
    int files = 0;
    for (const auto& e : fs::directory_iterator(root + "/Parametres"))
        files += e.is_regular_file();
    // SetUp put one file here. A second would be a forgotten temporary, or a copy under the
    // spelling asked for.
    EXPECT_EQ(files, 1);
}

// Permission bits of a file, not following a link.
mode_t modeOf(const std::string& path)
{
    struct stat st;
    // A failed lstat gives 0, which equals none of the modes the tests expect.
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST_F(ProgramFolder, AReplacementNeverWritesThroughALinkPlantedBesideTheTarget)
{
    // Links wait where a temporary name could be guessed: the save must go around them.
    std::ofstream(root + "/outside") << "keep me";
    // The three names are simple variations on the target's own, each leading to a file outside
    // the folder.
    for (const char* planted : {"/Parametres/defaut.par.tmp~", "/Parametres/defaut.par~", "/Parametres/.defaut.par"})
        fs::create_symlink(root + "/outside", root + planted);
    ASSERT_TRUE(WriteFileReplacing("parametres/defaut.par", "new"));
    std::string s;
    ASSERT_TRUE(ReadWholeFile(root + "/outside", s));
    EXPECT_EQ(s, "keep me");
    // The target must be a file of its own; one of the planted links moved over it would also read
    // back as "new".
    EXPECT_FALSE(fs::is_symlink(root + "/Parametres/defaut.par"));
    ASSERT_TRUE(ReadWholeFile(root + "/Parametres/defaut.par", s));
    EXPECT_EQ(s, "new");
    int links = 0;
    for (const auto& e : fs::directory_iterator(root + "/Parametres"))
        links += e.is_symlink();
    // All three links are still there, so the save neither used nor removed them.
    EXPECT_EQ(links, 3);
}

TEST_F(ProgramFolder, AReplacementKeepsThePermissionsAndRefusesWhatItMayNotReplace)
{
    const std::string target = root + "/Parametres/defaut.par";
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(WriteFileReplacing(target, "second"));
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(modeOf(target) & 07777, 0640u);

    // The umask can only be read by setting it, so it is changed and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(WriteFileReplacing(root + "/nouveau.par", "new"));
    // A new file gets the usual creation mode: with a umask of 022, 0666 becomes 0644.
    EXPECT_EQ(modeOf(root + "/nouveau.par") & 07777, 0666u & ~mask);

    // A read-only file and a folder stay as they were, and nothing is left beside them.
    ::chmod(target.c_str(), 0444);
    // Renaming over a file needs write permission on its folder only, so the file's own read-only
    // mode has to be checked for this to be refused.
    EXPECT_FALSE(WriteFileReplacing(target, "third"));
    std::string s;
    ASSERT_TRUE(ReadWholeFile(target, s));
    EXPECT_EQ(s, "second");
    EXPECT_EQ(modeOf(target) & 07777, 0444u);
    EXPECT_FALSE(WriteFileReplacing(root + "/Images1i", "over a folder"));
    EXPECT_TRUE(fs::is_directory(root + "/Images1i"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root + "/Parametres"), fs::directory_iterator()), 1);
}

// Files that change together: all of them or none.
TEST_F(ProgramFolder, FilesReplacedTogetherChangeAllOrNone)
{
    std::ofstream(root + "/noms.dat") << "old names";
    std::ofstream(root + "/points.dat") << "old points";
    // The list mixes a relative name in another case, an absolute one and a file that does not
    // exist yet.
    ASSERT_TRUE(WriteFilesReplacing({{"NOMS.DAT", "names"}, {root + "/points.dat", "points"}, {root + "/new.dat", "new"}}));
    std::string s;
    ASSERT_TRUE(ReadWholeFile(root + "/noms.dat", s));
    EXPECT_EQ(s, "names");
    ASSERT_TRUE(ReadWholeFile(root + "/points.dat", s));
    EXPECT_EQ(s, "points");
    // The first entry went into noms.dat instead of creating a second file beside it.
    EXPECT_FALSE(fs::exists(root + "/NOMS.DAT"));
    EXPECT_TRUE(fs::exists(root + "/new.dat"));

    // The last one may not be replaced: the others keep their contents and nothing is left over.
    const auto entries = [this] { return std::distance(fs::directory_iterator(root), fs::directory_iterator()); };
    // Counted after the first batch, so new.dat is included.
    const auto before = entries();
    ::chmod((root + "/points.dat").c_str(), 0444);
    // The read-only file stands last, so the entries before it are already acceptable when the
    // refusal comes.
    EXPECT_FALSE(WriteFilesReplacing({{root + "/noms.dat", "second names"}, {root + "/new.dat", "x"}, {root + "/points.dat", "p"}}));
    ASSERT_TRUE(ReadWholeFile(root + "/noms.dat", s));
    EXPECT_EQ(s, "names");
    ASSERT_TRUE(ReadWholeFile(root + "/new.dat", s));
    EXPECT_EQ(s, "new");
    EXPECT_EQ(entries(), before);
    ::chmod((root + "/points.dat").c_str(), 0644);
}

TEST_F(ProgramFolder, OnlyARegularFileOpensForReading)
{
    // A writer holds the FIFO open, so that an open that waits for one returns here instead of
    // hanging the test; a FIFO must be refused all the same.
    const std::string fifo = root + "/Parametres/tube.par";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // On Linux, opening a FIFO for both reading and writing does not wait for another process.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    // A FIFO, a folder and a device. On Linux fopen accepts a folder for reading and only the
    // reads fail, so the null has to come from a check of the file type.
    for (const std::string& path : {fifo, root + "/Images1i", std::string("/dev/null")}) {
        std::FILE* f = OpenFile(path, "rb");
        EXPECT_EQ(f, nullptr) << path;
        if (f)
            std::fclose(f);
    }
    ::close(writer);
    // Without a writer the same refusal comes at once.
    std::string s;
    EXPECT_FALSE(ReadWholeFile("parametres/TUBE.par", s));
    EXPECT_FALSE(ReadWholeFile(fifo, s));
    std::FILE* f = OpenFile("parametres/defaut.par", "rb");
    ASSERT_NE(f, nullptr);
    // An ordinary file still opens, with its first byte, the v of "values", unread.
    EXPECT_EQ(std::fgetc(f), 'v');
    std::fclose(f);
}

TEST(PathNames, Pieces)
{
    EXPECT_EQ(ExtractFileName("Sauve/partie.dam"), "partie.dam");
    EXPECT_EQ(ExtractFilePath("Sauve/partie.dam"), "Sauve/");
    EXPECT_EQ(ExtractFileExt("Sauve/partie.dam"), ".dam");
    // The dot belongs to the folder, so the name has no extension.
    EXPECT_EQ(ExtractFileExt("Sauve.d/partie"), "");
    EXPECT_EQ(ChangeFileExt("Sauve/partie.dam", ".txt"), "Sauve/partie.txt");
    // With no extension to replace, the new one is appended.
    EXPECT_EQ(ChangeFileExt("partie", ".txt"), "partie.txt");
}

TEST(Wav, ParsesPcmLayouts)
{
    WavSound s;
    const auto mono8 = wav(1, 1, 11025, 8, {128, 200, 56});
    ASSERT_EQ(ParseWav(mono8.data(), mono8.size(), s), WavError::None);
    EXPECT_EQ(s.channels, 1);
    EXPECT_EQ(s.sampleRate, 11025);
    EXPECT_EQ(s.bitsPerSample, 8);
    // Frames are the data bytes divided by the bytes per frame: 3 / 1 here, 8 / 4 = 2 for the
    // stereo case below.
    EXPECT_EQ(s.frames(), 3u);

    const auto stereo16 = wav(1, 2, 44100, 16, {1, 0, 2, 0, 3, 0, 4, 0}, true);
    ASSERT_EQ(ParseWav(stereo16.data(), stereo16.size(), s), WavError::None);
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.frames(), 2u);
    // The samples are kept as raw bytes: index 6 is the low byte of the fourth 16-bit value.
    // Finding 4 there shows that the padded chunk was skipped exactly.
    EXPECT_EQ(s.samples[6], 4);

    // A data size past the end keeps the whole frames that are there.
    const auto cut = wav(1, 2, 22050, 16, {1, 0, 2, 0, 3, 0}, false, 4000);
    ASSERT_EQ(ParseWav(cut.data(), cut.size(), s), WavError::None);
    // The header claims 4000 bytes but 6 follow: one frame of 4, and the 2 left over are dropped.
    EXPECT_EQ(s.frames(), 1u);
}

TEST(Wav, RefusesWhatIsNotPcmWave)
{
    WavSound s;
    auto bytes = wav(1, 1, 8000, 8, {1});
    // The cuts follow the layout built by wav: 10 bytes end inside the WAVE tag, 12 end just
    // before fmt, and 36 end just after it, before the data chunk.
    struct Case { std::vector<std::uint8_t> data; WavError want; } cases[] = {
        {wav(3, 1, 8000, 32, {0, 0, 0, 0}), WavError::NotPcm},
        {wav(1, 3, 8000, 8, {0, 0, 0}), WavError::BadFormat},
        {wav(1, 1, 8000, 12, {0, 0}), WavError::BadFormat},
        {std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10), WavError::NotRiff},
        {std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 36), WavError::NoData},
        {std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12), WavError::NoFormat},
    };
    for (auto& c : cases)
        EXPECT_EQ(ParseWav(c.data.data(), c.data.size(), s), c.want) << WavErrorText(c.want);
    // Byte 8 is the W of WAVE, after the RIFF tag and its size.
    bytes[8] = 'X';
    EXPECT_EQ(ParseWav(bytes.data(), bytes.size(), s), WavError::NotWave);
}

TEST_F(ProgramFolder, PlaybackReturnsQuietly)
{
    // 80 one-byte frames at 8000 a second; 128 is the middle level of unsigned 8-bit sound, hence
    // silence.
    const auto bytes = wav(1, 1, 8000, 8, std::vector<std::uint8_t>(80, 128));   // 10 ms
    std::ofstream(root + "/Son.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_FALSE(sndPlaySound("absent.wav", SND_SYNC));
    sndPlaySound("son.wav", SND_SYNC);   // plays, or returns false without a device; never hangs

    std::vector<std::string> played;
    // With a recorder set the call must succeed with or without a device, and the recorder
    // receives the resolved name.
    SetSoundRecorder([&](const std::string& f) { played.push_back(f); });
    EXPECT_TRUE(sndPlaySound("son.wav", SND_SYNC));
    // The recorder refers to the local list, so it must be taken away before the test ends.
    SetSoundRecorder(nullptr);
    EXPECT_EQ(played, std::vector<std::string>({"Son.wav"}));
}

TEST(Process, CommandLinesSplitWithoutAShell)
{
    struct Case { const char* line; std::vector<std::string> args; } cases[] = {
        {"notepad lecon.txt", {"notepad", "lecon.txt"}},
        {"  \"C:/Program Files/x.exe\"  -a ", {"C:/Program Files/x.exe", "-a"}},
        {"run \"say \"\"hi\"\"\" ; rm -rf x", {"run", "say \"hi\"", ";", "rm", "-rf", "x"}},
        {"a \"\" b", {"a", "", "b"}},
        {"", {}},
    };
    // Runs of spaces separate arguments, except inside quotes. A doubled quote inside quotes
    // stands for one quote, and an empty pair gives an empty argument. A semicolon is plain text,
    // as no shell reads the line.
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

TEST(Process, StartsGoThroughTheStarter)
{
    std::vector<std::vector<std::string>> started;
    SetProgramStarter([&](const std::vector<std::string>& argv, const std::string&) {
        started.push_back(argv);
        return true;
    });
    EXPECT_TRUE(OpenTextFile("lecon 1.txt"));
    EXPECT_TRUE(StartProgram({"prog", "a b"}));
    EXPECT_FALSE(StartProgram({}));
    SetProgramStarter(nullptr);
    // Two starts for three calls: the empty argument list was refused before it reached the
    // starter.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], std::vector<std::string>({"xdg-open", "lecon 1.txt"}));
    EXPECT_EQ(started[1], std::vector<std::string>({"prog", "a b"}));

    // The starter is gone, so these are real starts: a bare name is found, and a program that does
    // not exist is reported to the caller.
    EXPECT_TRUE(StartProgram({"true"}));
    EXPECT_FALSE(StartProgram({"/nonexistent/program"}));
}

TEST(Ticks, ClocksMoveForward)
{
    const std::int64_t t0 = MonotonicMs();
    const std::uint32_t k0 = GetTickCount();
    SleepMs(20);
    EXPECT_GE(MonotonicMs() - t0, 20);
    // The unsigned difference stays right when the 32-bit count wraps: from 0xFFFFFFF8 to
    // 0x0000000C is 20.
    EXPECT_GE(static_cast<std::uint32_t>(GetTickCount() - k0), 20u);
}
