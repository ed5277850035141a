// The archive reader on archives that Python's zipfile and Info-ZIP's zip make at test time:
// single files, a launcher with the archive from byte 65536, volumes cut by split, and the ways
// an entry can fail.
#include "installer/VQZip.h"
#include "support_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A file that can't be opened reads as empty instead of throwing, so a comparison with non-empty
// contents simply fails.
Bytes ReadBytes(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

void WriteBytes(const fs::path& p, const Bytes& b)
{
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// ASSERT_EQ returns from this helper alone: the failure is recorded with its command, but the
// calling test goes on.
void Shell(const std::string& command)
{
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Names of the direct children, files and folders alike, without descending. As a set they compare
// without regard to the order in which the folder lists them. A folder that doesn't exist throws.
std::set<std::string> Listing(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// Sources of every archive: text, a large incompressible file, an empty file, a small one.
const std::map<std::string, Bytes>& Sources()
{
    // Built once and shared by the tests. The map sorts by name, which is not the order of the
    // entries in an archive: there the indexes are 0 text.txt, 1 large.bin, 2 empty.txt, 3
    // mixed.dat and 4 UNINSTAL.EXE.
    static const std::map<std::string, Bytes> files = {
        {"text.txt", SampleData("text", 300000, 11)},
        {"large.bin", SampleData("random", 1200000, 12)},
        {"empty.txt", {}},
        {"mixed.dat", SampleData("mixed", 150000, 13)},
        {"UNINSTAL.EXE", SampleData("text", 5000, 14)},
    };
    return files;
}

// Gives each test a folder of its own with the sources written to Src, plus helpers that build
// archives from them and cut these into volumes. Both archive makers list the files in the same
// order, so a test can use an entry's index whichever made the archive.
class ZipTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name into the pattern, so this has to be a writable array and
        // not a literal.
        char pattern[] = "/tmp/vqzip-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Dir = pattern;
        Src = Dir / "src";
        // Out is named but not created: many tests leave it to the reader to make, and those that
        // need something in it beforehand create it themselves.
        Out = Dir / "out";
        fs::create_directories(Src);
        for (const auto& [name, data] : Sources())
            WriteBytes(Src / name, data);
    }
    // remove_all removes a symbolic link itself and doesn't follow it, which matters because one
    // test puts a link back to Dir inside Dir.
    void TearDown() override { fs::remove_all(Dir); }

    // Python's zipfile: text and mixed deflated, the rest stored, in this order.
    fs::path PythonZip()
    {
        fs::path zip = Dir / "python.zip";
        std::ofstream s(Dir / "make.py");
        s << "import zipfile, sys\n"
             "S, D = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED\n"
             "with zipfile.ZipFile(sys.argv[2], 'w') as z:\n"
             "    for name, m in [('text.txt', D), ('large.bin', S), ('empty.txt', D),\n"
             "                    ('mixed.dat', D), ('UNINSTAL.EXE', S)]:\n"
             "        z.write(sys.argv[1] + '/' + name, name, compress_type=m)\n";
        // The script has to be flushed to disk before python3 reads it.
        s.close();
        Shell("python3 " + (Dir / "make.py").string() + " " + Src.string() + " " + zip.string());
        return zip;
    }

    // Info-ZIP's zip, deflating everything but the empty file, or with Store everything stored.
    fs::path InfoZip(bool store = false)
    {
        // The two variants have different names, so one test can hold both at once.
        fs::path zip = Dir / (store ? "infozip0.zip" : "infozip.zip");
        // -X leaves out the extra file attributes and -D the folder entries, so the archive holds
        // just the five files named.
        Shell("cd " + Src.string() + " && zip -q -X -D " + (store ? "-0 " : "") + zip.string() +
              " text.txt large.bin empty.txt mixed.dat UNINSTAL.EXE");
        return zip;
    }

    // Python archive with names chosen by the test, each holding a few bytes.
    fs::path NamedZip(const std::vector<std::string>& names)
    {
        fs::path zip = Dir / "named.zip";
        std::ofstream s(Dir / "named.py");
        // A ZipInfo made by hand keeps names such as "../evil.txt" and "/abs.txt" as they are,
        // whereas ZipFile.write would strip a leading slash. The entry's data repeats its name, so
        // a test can tell which entry a file came from.
        s << "import zipfile, sys\n"
             "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
             "    for n in sys.argv[2:]:\n"
             "        z.writestr(zipfile.ZipInfo(n), b'payload of ' + n.encode())\n";
        s.close();
        std::string cmd = "python3 " + (Dir / "named.py").string() + " " + zip.string();
        // In single quotes the shell passes backslashes on unchanged; a name must not contain a
        // single quote itself.
        for (const auto& n : names)
            cmd += " '" + n + "'";
        Shell(cmd);
        return zip;
    }

    // Cuts Archive into volumes disk.d01... of Size bytes in their own folder.
    fs::path Split(const fs::path& archive, std::size_t size)
    {
        fs::path vols = Dir / "vols";
        fs::create_directories(vols);
        // Two-digit suffixes counted from 1 allow 99 volumes. split doesn't remove volumes of an
        // earlier cut, so a test that cuts again clears the folder first, or a stale disk.dNN
        // could follow the last new one.
        Shell("cd " + vols.string() + " && split -b " + std::to_string(size) +
              " -d -a 2 --numeric-suffixes=1 " + archive.string() + " disk.d");
        return vols / "disk.d01";
    }

    // Cuts Archive into volumes disk.d01... at the given offsets (the first 0, the last its end).
    fs::path CutVolumes(const Bytes& archive, const std::vector<std::int64_t>& cuts)
    {
        // Volume v takes the bytes from cuts[v] up to but not including cuts[v + 1], so n offsets
        // make n - 1 volumes and the offsets must not descend. For example {0, 500, 900} gives
        // disk.d01 with 500 bytes and disk.d02 with 400.
        fs::path vols = Dir / "vols";
        fs::create_directories(vols);
        // Comparing v + 1 avoids cuts.size() - 1, which would wrap around for an empty list.
        for (std::size_t v = 0; v + 1 < cuts.size(); ++v) {
            char name[32];
            std::snprintf(name, sizeof name, "disk.d%.2zu", v + 1);
            WriteBytes(vols / name, Bytes(archive.begin() + cuts[v], archive.begin() + cuts[v + 1]));
        }
        return vols / "disk.d01";
    }

    // Expects every source to be in Out, byte for byte.
    void ExpectAllExtracted()
    {
        for (const auto& [name, data] : Sources()) {
            // Checked before the contents, since a missing file reads as empty and would pass for
            // empty.txt.
            ASSERT_TRUE(fs::exists(Out / name)) << name;
            // Compared inside EXPECT_TRUE, so a mismatch prints the name and not up to 1200000
            // bytes.
            EXPECT_TRUE(ReadBytes(Out / name) == data) << name << " differs";
        }
        // The count catches leftovers such as temporary files, which the loop over the sources
        // can't see.
        EXPECT_EQ(Listing(Out).size(), Sources().size()) << "stray files in the output";
    }

    fs::path Dir, Src, Out;
};

// The sibling volume "disk.dNN", counting the requests.
struct Volumes {
    int Requests = 0;
    // Far above the 99 volumes Split can make, so nothing is refused unless a test lowers it.
    int RefuseFrom = 1000;
    // The volume numbers asked for, in order, including those that were refused.
    std::vector<int> Asked;
    // The name comes in as the path of the current volume and goes out as that of the requested
    // one; an empty name means there is none. Asked for disk 2 with ".../disk.d01", it cuts at the
    // last dot and gives ".../disk.d02".
    void operator()(int disk, std::string& name)
    {
        ++Requests;
        Asked.push_back(disk);
        char ext[8];
        std::snprintf(ext, sizeof ext, ".d%.2d", disk);
        std::string next = name.substr(0, name.find_last_of('.')) + ext;
        // fs::exists is also true for a FIFO, so one standing at the next name is handed over; the
        // FIFO test relies on that.
        name = (disk >= RefuseFrom || !fs::exists(next)) ? std::string() : next;
    }
};

std::int64_t DataOffset(const fs::path& archive, const TFileItem& item);
void Patch(const fs::path& archive, std::int64_t offset, const Bytes& bytes);

// The local headers of the volumes from First, each next volume handed over when asked for.
std::unique_ptr<TZipFile> ScanVolumes(const fs::path& first)
{
    auto scan = std::make_unique<TZipFile>(first.string());
    // The reader gets a temporary here, so its counts can't be looked at afterwards. Tests that
    // check the requests pass std::ref to a Volumes of their own.
    scan->OnNextDisk = Volumes{};
    scan->ScanLocalHeaders();
    return scan;
}

// A reader for extraction with the entries of a scan (the scan reader has moved past them).
std::unique_ptr<TZipFile> ReaderWithEntriesOf(const fs::path& first, TZipFile& scan)
{
    auto zip = std::make_unique<TZipFile>(first.string());
    // The header offsets in the entries are counted from the start of the file, so the new reader
    // needs the same base as the scan.
    zip->BaseOffset = scan.BaseOffset;
    // Each item is copied, so destinations and skip marks set on the new reader don't reach the
    // scan, and one scan can serve several readers.
    for (int i = 0; i < scan.Entries.Count(); ++i)
        zip->Entries.Add(scan.Entries.Strings(i),
                         std::make_unique<TFileItem>(*scan.Entries.Objects(i)));
    // Progress is a percentage of this total, so without it the counts of the new reader would
    // have nothing to be measured against.
    zip->TotalBytes = scan.TotalBytes;
    return zip;
}

// Uses EXPECT, so one failed entry doesn't hide the results of those after it. Entries go in index
// order, which for a scanned archive is also the order of their offsets.
void ExtractAll(TZipFile& zip, const fs::path& out)
{
    zip.DefaultDestPath = out.string() + "/";
    for (int i = 0; i < zip.Entries.Count(); ++i)
        EXPECT_TRUE(zip.ExtractFile(i)) << zip.Entries.Strings(i) << ": "
                                        << ZipErrorName(zip.LastError) << " "
                                        << InflateResultName(zip.LastInflate);
}

TEST_F(ZipTest, ExtractsArchivesOfPythonAndInfoZip)
{
    struct Maker {
        fs::path Archive;
        std::vector<int> Methods;
    };
    // 8 is deflate and 0 is stored. The makers differ on two files: zipfile was told to store
    // large.bin and still marks the empty file as deflated, while zip deflates large.bin and
    // stores the empty file.
    for (const Maker& m : {Maker{PythonZip(), {8, 0, 8, 8, 0}}, Maker{InfoZip(), {8, 8, 0, 8, 8}},
                           Maker{InfoZip(true), {0, 0, 0, 0, 0}}}) {
        const fs::path& archive = m.Archive;
        SCOPED_TRACE(archive.filename().string());
        // The three archives extract to the same folder; without this, files of the previous round
        // would satisfy the checks.
        fs::remove_all(Out);
        TZipFile zip(archive.string());
        zip.ScanLocalHeaders();
        ASSERT_EQ(zip.Entries.Count(), 5);
        EXPECT_EQ(zip.Entries.Objects(0)->HeaderOffset, 0);
        EXPECT_EQ(zip.Entries.Strings(1), "large.bin");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(zip.Entries.Objects(i)->Method, m.Methods[i]) << i;
        ExtractAll(zip, Out);
        ExpectAllExtracted();
        // The date comes from the header: the source's time, to the two seconds DOS keeps.
        auto source = fs::last_write_time(Src / "text.txt");
        auto written = fs::last_write_time(Out / "text.txt");
        // The difference is taken as absolute because an odd second may have been rounded either
        // way.
        EXPECT_LE(std::chrono::abs(source - written), std::chrono::seconds(2));
    }
}

TEST_F(ZipTest, ArchiveInTheLauncherFromByte65536)
{
    Bytes launcher = SampleData("random", 65536, 21);
    Bytes zip = ReadBytes(PythonZip());
    launcher.insert(launcher.end(), zip.begin(), zip.end());
    fs::path path = Dir / "INSTALL.EXE";
    WriteBytes(path, launcher);

    TZipFile reader(path.string());
    // Has to be set before the scan, which starts reading at this offset.
    reader.BaseOffset = 65536;
    reader.ScanLocalHeaders();
    ASSERT_EQ(reader.Entries.Count(), 5) << "the scan stops at the central directory";
    // Offsets count from the start of the launcher file and not from the start of the archive
    // inside it.
    EXPECT_EQ(reader.Entries.Objects(0)->HeaderOffset, 65536);
    // The entry is stored as UNINSTAL.EXE, so this also checks that the lookup ignores case.
    int uninstaller = reader.Entries.IndexOf("uninstal.exe");
    ASSERT_EQ(uninstaller, 4);
    reader.SetDestPath(uninstaller, (Dir / "app").string() + "/");
    ASSERT_TRUE(reader.ExtractFile(uninstaller));
    EXPECT_TRUE(ReadBytes(Dir / "app" / "UNINSTAL.EXE") == Sources().at("UNINSTAL.EXE"));
    // The destination stays the folder that was set; extraction doesn't append the file name to
    // it.
    EXPECT_EQ(reader.Entries.Objects(uninstaller)->DestPath, (Dir / "app").string() + "/");

    // A launcher file has no volume number: nothing follows it.
    TZipFile again(path.string());
    again.BaseOffset = 65536;
    again.ScanLocalHeaders();
    ExtractAll(again, Out);
    ExpectAllExtracted();

    EXPECT_TRUE(again.ScanComplete);

    // Without the central directory the scan stops quietly at the end of the file.
    const TFileItem& last = *again.Entries.Objects(4);
    // The last entry's data offset plus its compressed size is the byte where the central
    // directory begins, so the cut leaves all five entries whole and nothing after them.
    fs::resize_file(path, static_cast<std::uintmax_t>(DataOffset(path, last) + last.CompSize));
    TZipFile cut(path.string());
    cut.BaseOffset = 65536;
    cut.ScanLocalHeaders();
    EXPECT_EQ(cut.Entries.Count(), 5);
    EXPECT_TRUE(cut.ScanComplete);

    // A damaged header ends the scan too, but the owner can tell.
    Patch(path, again.Entries.Objects(2)->HeaderOffset + 1, {'X'});
    TZipFile damaged(path.string());
    damaged.BaseOffset = 65536;
    damaged.ScanLocalHeaders();
    EXPECT_EQ(damaged.Entries.Count(), 2);
    EXPECT_FALSE(damaged.ScanComplete);
}

TEST_F(ZipTest, ArchiveWithoutEntries)
{
    // Such an archive consists of the end record alone. The scan meets it where the first header
    // would be and must take it for a proper end, not for damage.
    Shell("python3 -c \"import zipfile, sys; zipfile.ZipFile(sys.argv[1], 'w').close()\" " +
          (Dir / "none.zip").string());
    TZipFile zip((Dir / "none.zip").string());
    zip.ScanLocalHeaders();
    EXPECT_EQ(zip.Entries.Count(), 0);
    EXPECT_TRUE(zip.ScanComplete);
}

TEST_F(ZipTest, VolumesCutAnywhere)
{
    fs::path archive = InfoZip();
    // The small size makes dozens of volumes with cuts at uneven places, the large one just a few,
    // so entries both span many volumes and share one.
    for (std::size_t size : {30011u, 65536u, 400000u}) {
        SCOPED_TRACE(size);
        fs::remove_all(Dir / "vols");
        fs::remove_all(Out);
        fs::path first = Split(archive, size);

        auto scan = ScanVolumes(first);
        ASSERT_EQ(scan->Entries.Count(), 5);

        auto zip = ReaderWithEntriesOf(first, *scan);
        Volumes volumes;
        // std::ref keeps the counts in the local object; passed by value, the reader would count
        // in a copy.
        zip->OnNextDisk = std::ref(volumes);
        std::vector<int> progress;
        zip->OnProgress = [&](int p) { progress.push_back(p); };
        ExtractAll(*zip, Out);
        ExpectAllExtracted();

        // Division rounded up: an archive of 1400000 bytes in volumes of 400000 gives (1400000 +
        // 399999) / 400000 = 4.
        const int count = static_cast<int>((fs::file_size(archive) + size - 1) / size);
        // Every volume holding entry data is asked for once, in order, and never skipped.
        for (std::size_t i = 0; i < volumes.Asked.size(); ++i)
            EXPECT_EQ(volumes.Asked[i], static_cast<int>(i) + 2);
        // An upper bound and not an equality: the last volumes may hold nothing but the central
        // directory, and extraction has no need of those.
        EXPECT_LE(volumes.Requests, count - 1);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        ASSERT_FALSE(progress.empty());
        // The total is the one the scan added up, so extracting all entries has to end at exactly
        // 100.
        EXPECT_EQ(progress.back(), 100);
    }
}

TEST_F(ZipTest, HeaderManyVolumesAheadIsReached)
{
    // large.bin is stored: skipping it puts the next header about forty volumes ahead.
    fs::path first = Split(PythonZip(), 30000);
    auto scan = ScanVolumes(first);
    ASSERT_EQ(scan->Entries.Count(), 5);
    auto zip = ReaderWithEntriesOf(first, *scan);
    Volumes volumes;
    zip->OnNextDisk = std::ref(volumes);
    // A skipped entry succeeds without reading, so the reader stays near the end of text.txt. The
    // 1200000 stored bytes ahead of it fill 1200000 / 30000 = 40 volumes, which the next real
    // extraction has to pass.
    zip->Entries.Objects(1)->Skip = true;
    zip->DefaultDestPath = Out.string() + "/";
    ASSERT_TRUE(zip->ExtractFile(0));
    ASSERT_TRUE(zip->ExtractFile(1));
    EXPECT_FALSE(fs::exists(Out / "large.bin"));
    // Requests made while extracting text.txt are taken off, so that what remains is the cost of
    // reaching mixed.dat.
    const int before = volumes.Requests;
    ASSERT_TRUE(zip->ExtractFile(3)) << ZipErrorName(zip->LastError);
    // Set somewhat below the forty volumes, so the check doesn't hang on where exactly the headers
    // fall.
    EXPECT_GE(volumes.Requests - before, 35);
    EXPECT_TRUE(ReadBytes(Out / "mixed.dat") == Sources().at("mixed.dat"));
}

TEST_F(ZipTest, HeadersAndNamesCrossVolumes)
{
    fs::path archive = PythonZip();
    TZipFile scan(archive.string());
    scan.ScanLocalHeaders();
    ASSERT_EQ(scan.Entries.Count(), 5);
    const std::int64_t h1 = scan.Entries.Objects(1)->HeaderOffset;
    const std::int64_t h3 = scan.Entries.Objects(3)->HeaderOffset;
    // Cut inside the second header, inside its name, right before the fourth header and right
    // after it, so that its data starts a volume.
    Bytes all = ReadBytes(archive);
    // Six offsets make five volumes. The fixed part of a header is 30 bytes, so h1 + 10 falls
    // inside it and h1 + 33 three bytes into the name "large.bin". The second volume is thus 23
    // bytes long, and the fourth holds one header with its name and no data.
    const std::vector<std::int64_t> cuts = {0, h1 + 10, h1 + 33, h3,
                                            DataOffset(archive, *scan.Entries.Objects(3)),
                                            static_cast<std::int64_t>(all.size())};
    fs::path first = CutVolumes(all, cuts);
    auto volScan = ScanVolumes(first);
    ASSERT_EQ(volScan->Entries.Count(), 5);
    // Offsets found over the volumes run on from one to the next, so they equal those of the uncut
    // archive.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(volScan->Entries.Objects(i)->HeaderOffset, scan.Entries.Objects(i)->HeaderOffset);
    auto zip = ReaderWithEntriesOf(first, *volScan);
    Volumes volumes;
    zip->OnNextDisk = std::ref(volumes);
    ExtractAll(*zip, Out);
    ExpectAllExtracted();
    // Even the tiny volumes are asked for once each, and none is asked for again after a header
    // was put together from two of them.
    EXPECT_EQ(volumes.Asked, (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(ZipTest, WriteErrorFailsTheEntry)
{
    fs::path archive = PythonZip();
    TZipFile zip(archive.string());
    zip.ScanLocalHeaders();
    fs::create_directories(Out);
    // An older file at the target shows whether a failed extraction touches it.
    WriteBytes(Out / "large.bin", Text("old"));
    zip.DefaultDestPath = Out.string() + "/";
    // Extracted before the limit is set, because its 300000 bytes would exceed it as well.
    ASSERT_TRUE(zip.ExtractFile(0));
    // Files of this process may not grow past 100000 bytes while large.bin is written.
    struct rlimit saved;
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. When it is ignored, the write past the limit fails with
    // an error instead, which is the case to be tested.
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // The soft limit alone is lowered; the hard limit stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 100000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked after the limit and the handler are restored, so a failing
    // check doesn't write its message under the limit.
    const bool ok = zip.ExtractFile(1);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(zip.LastError, TZipError::WriteFailed);
    // The limit struck after 100000 bytes had been written, so the new data can't have gone
    // straight into the old file.
    EXPECT_TRUE(ReadBytes(Out / "large.bin") == Text("old"));
    EXPECT_EQ(Listing(Out), (std::set<std::string>{"text.txt", "large.bin"}));
}

TEST_F(ZipTest, RefusedVolumeFailsCleanlyAndKeepsTheOldFile)
{
    // large.bin is stored by zipfile and deflated by zip; either way it runs from the first or
    // second volume to about the fourteenth, and volume 5 is refused in its middle.
    for (bool python : {true, false}) {
        SCOPED_TRACE(python ? "zipfile" : "zip");
        // Both rounds use the same folders, and volumes or files of the first would falsify the
        // second.
        fs::remove_all(Dir / "vols");
        fs::remove_all(Out);
        fs::remove_all(Dir / "out2");
        fs::path first = Split(python ? PythonZip() : InfoZip(), 100000);
        auto scan = ScanVolumes(first);
        ASSERT_EQ(scan->Entries.Count(), 5);

        auto zip = ReaderWithEntriesOf(first, *scan);
        Volumes volumes;
        // Volumes 2 to 4 are still handed over, so text.txt succeeds and large.bin has already
        // written part of its data when the refusal comes.
        volumes.RefuseFrom = 5;
        zip->OnNextDisk = std::ref(volumes);
        fs::create_directories(Out);
        WriteBytes(Out / "large.bin", Text("old version"));
        zip->DefaultDestPath = Out.string() + "/";
        ASSERT_TRUE(zip->ExtractFile(0));
        EXPECT_FALSE(zip->ExtractFile(1));
        EXPECT_TRUE(zip->ReadAborted);
        EXPECT_EQ(zip->LastError, TZipError::ReadAborted);
        EXPECT_TRUE(ReadBytes(Out / "large.bin") == Text("old version"));
        // The listing shows that the data written before the refusal was cleaned up.
        EXPECT_EQ(Listing(Out), (std::set<std::string>{"text.txt", "large.bin"}));
        // The reader has no volume left: later entries fail too, and say why.
        EXPECT_FALSE(zip->ExtractFile(3));
        EXPECT_FALSE(zip->HasVolume());

        // Refused while seeking to a header: nothing is created at all.
        auto again = ReaderWithEntriesOf(first, *scan);
        Volumes refuse;
        refuse.RefuseFrom = 2;
        again->OnNextDisk = std::ref(refuse);
        again->DefaultDestPath = (Dir / "out2").string() + "/";
        EXPECT_FALSE(again->ExtractFile(3));
        EXPECT_TRUE(again->ReadAborted);
        EXPECT_FALSE(fs::exists(Dir / "out2" / "mixed.dat"));

        // Without a next-disk handler a numbered volume is simply the last one.
        auto alone = ReaderWithEntriesOf(first, *scan);
        alone->DefaultDestPath = (Dir / "out2").string() + "/";
        EXPECT_FALSE(alone->ExtractFile(3));
        EXPECT_EQ(alone->LastError, TZipError::ReadAborted);
        EXPECT_FALSE(fs::exists(Dir / "out2" / "mixed.dat"));
    }
}

// Patches Archive at Offset with Bytes.
void Patch(const fs::path& archive, std::int64_t offset, const Bytes& bytes)
{
    Bytes b = ReadBytes(archive);
    // The bytes replace those at the offset and have to lie wholly inside the file; its length
    // doesn't change, so the offsets of a scan made before stay valid.
    std::copy(bytes.begin(), bytes.end(), b.begin() + offset);
    WriteBytes(archive, b);
}

// Offset of an entry's data: after its header, name and extra field.
std::int64_t DataOffset(const fs::path& archive, const TFileItem& item)
{
    Bytes b = ReadBytes(archive);
    const std::uint8_t* h = b.data() + item.HeaderOffset;
    // The fixed part of a local header is 30 bytes, with the name length at byte 26 and the extra
    // field's length at byte 28, both low byte first. For "text.txt" without an extra field the
    // data starts at 30 + 8 + 0 = 38 bytes after the header offset.
    return item.HeaderOffset + 30 + (h[26] | h[27] << 8) + (h[28] | h[29] << 8);
}

using Damage = std::function<void(const fs::path&, TFileItem&)>;

// A change to the entry's fields alone.
Damage Fields(void (*change)(TFileItem&))
{
    // Takes a plain function pointer, to which a lambda without captures converts, and ignores the
    // archive, so the file on disk stays intact.
    return [change](const fs::path&, TFileItem& i) { change(i); };
}

// A change with the entry's CRC cleared, so that the reader has only the damage itself to find.
Damage WithoutCrc(Damage change)
{
    return [change](const fs::path& a, TFileItem& i) {
        // Cleared before the change runs. With the CRC in place, most of these cases could be
        // caught by the checksum and the size and decoding checks would go untested.
        i.Crc = 0;
        change(a, i);
    };
}
Damage FieldsWithoutCrc(void (*change)(TFileItem&)) { return WithoutCrc(Fields(change)); }

// One way to break an entry. Apply may alter the archive file, the item, or both; the test then
// expects exactly the one error named.
struct Corruption {
    const char* Name;
    int Entry;  // index in the Python archive
    Damage Apply;
    TZipError Expected;
};

class CorruptEntry : public ZipTest, public testing::WithParamInterface<Corruption> {};

// The order matters: the intact archive is scanned first to get right offsets, then a copy of one
// item is damaged together with the file, and only then is the archive opened again by a reader
// that knows this single entry.
TEST_P(CorruptEntry, FailsAndLeavesTheOldFileAlone)
{
    const Corruption& c = GetParam();
    fs::path archive = PythonZip();
    TZipFile scan(archive.string());
    scan.ScanLocalHeaders();
    ASSERT_EQ(scan.Entries.Count(), 5);
    TFileItem item = *scan.Entries.Objects(c.Entry);
    c.Apply(archive, item);

    TZipFile zip(archive.string());
    const int index = zip.Entries.Add(item.EntryName, std::make_unique<TFileItem>(item));
    fs::create_directories(Out);
    // The reader writes an entry under the last part of its name, so the old file has to stand
    // there to be in its way.
    const std::string name = FileNamePart(item.EntryName);
    WriteBytes(Out / name, Text("old"));
    zip.DefaultDestPath = Out.string() + "/";
    EXPECT_FALSE(zip.ExtractFile(index));
    // Compared as names, so a failure prints readable words instead of enum numbers.
    EXPECT_STREQ(ZipErrorName(zip.LastError), ZipErrorName(c.Expected));
    EXPECT_TRUE(ReadBytes(Out / name) == Text("old"));
    EXPECT_EQ(Listing(Out), std::set<std::string>{name}) << "a partial file was left behind";
}

// The same change gives different errors depending on what is left to notice it. A stored byte
// changed keeps all sizes right, so the CRC alone finds it. Deflate data 100 bytes short breaks
// off before its end and fails to decode, while 10 bytes too many leave input over after a clean
// end, a size error. An offset one byte off finds no signature, whereas one at 2^30 finds no data
// at all.
const Corruption kCorruptions[] = {
    {"stored byte changed", 1,
     [](const fs::path& a, TFileItem& i) { Patch(a, DataOffset(a, i) + 70000, {0x55, 0xAA}); },
     TZipError::CrcMismatch},
    {"deflate data damaged without a CRC", 0,
     WithoutCrc([](const fs::path& a, TFileItem& i) { Patch(a, DataOffset(a, i) + 100, Bytes(40, 0xFF)); }),
     TZipError::DecodeFailed},
    {"deflate data cut short without a CRC", 3, FieldsWithoutCrc([](TFileItem& i) { i.CompSize -= 100; }),
     TZipError::DecodeFailed},
    {"compressed size too large without a CRC", 3, FieldsWithoutCrc([](TFileItem& i) { i.CompSize += 10; }),
     TZipError::SizeMismatch},
    {"size too small without a CRC", 0, FieldsWithoutCrc([](TFileItem& i) { i.Size -= 1; }),
     TZipError::SizeMismatch},
    {"size too large without a CRC", 1, FieldsWithoutCrc([](TFileItem& i) { i.Size += 1; }),
     TZipError::SizeMismatch},
    {"CRC of an empty entry", 2, Fields([](TFileItem& i) { i.Crc = 0x12345678; }), TZipError::CrcMismatch},
    {"unknown method", 0, Fields([](TFileItem& i) { i.Method = 12; }), TZipError::BadMethod},
    {"encrypted", 0, Fields([](TFileItem& i) { i.Flags |= 1; }), TZipError::Unsupported},
    {"header offset off the archive", 3, Fields([](TFileItem& i) { i.HeaderOffset += 1; }),
     TZipError::BadHeader},
    {"header offset past the end", 3, Fields([](TFileItem& i) { i.HeaderOffset = 1 << 30; }),
     TZipError::ReadAborted},
    {"archive cut inside the data without a CRC", 1,
     WithoutCrc([](const fs::path& a, TFileItem& i) {
         // Leaves 500000 of the 1200000 stored bytes, so the header is still good and the reader
         // runs out in the middle of the data.
         fs::resize_file(a, static_cast<std::uintmax_t>(DataOffset(a, i) + 500000));
     }),
     TZipError::ReadAborted},
};

INSTANTIATE_TEST_SUITE_P(Archives, CorruptEntry, testing::ValuesIn(kCorruptions),
                         [](const testing::TestParamInfo<Corruption>& info) {
                             std::string n;
                             // Test names may hold only letters, digits and underscores, so
                             // "unknown method" becomes unknown_method. Two descriptions that
                             // differ only in punctuation would clash.
                             for (const char* p = info.param.Name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST_F(ZipTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    // The first six must be refused, the last two accepted. "sub/../up.txt" would end up inside
    // the folder after all but is refused for its "..", and "../" covers a folder entry.
    fs::path archive = NamedZip({"../evil.txt", "/abs.txt", "sub/../up.txt", "C:drive.txt",
                                 "..\\back.txt", "../", "sub/ok.txt", "plain.txt"});
    TZipFile zip(archive.string());
    zip.ScanLocalHeaders();
    ASSERT_EQ(zip.Entries.Count(), 8);
    // Two levels below Dir, so that a file escaping by one level would show up in the listing of
    // "deep".
    fs::path dest = Dir / "deep" / "dest";
    zip.DefaultDestPath = dest.string() + "/";
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(zip.ExtractFile(i)) << zip.Entries.Strings(i);
        EXPECT_EQ(zip.LastError, TZipError::UnsafeName) << zip.Entries.Strings(i);
    }
    EXPECT_TRUE(zip.ExtractFile(6));
    EXPECT_TRUE(zip.ExtractFile(7));
    // The folder part of "sub/ok.txt" is dropped: the file lands directly in dest and no "sub" is
    // made.
    EXPECT_EQ(Listing(dest), (std::set<std::string>{"ok.txt", "plain.txt"}));
    EXPECT_EQ(Listing(Dir / "deep"), std::set<std::string>{"dest"});
    EXPECT_TRUE(ReadBytes(dest / "ok.txt") == Text("payload of sub/ok.txt"));
}

TEST_F(ZipTest, FolderEntriesOfZipRecursiveMakeTheirFolderAndTheFilesGoOn)
{
    // zip -r stores "docs/" and "docs/aide/" as entries of their own before the files.
    fs::create_directories(Src / "docs" / "aide");
    WriteBytes(Src / "docs" / "lisez.txt", Text("lisez-moi"));
    WriteBytes(Src / "docs" / "aide" / "regles.txt", Text("les regles"));
    fs::path archive = Dir / "recursive.zip";
    Shell("cd " + Src.string() + " && zip -q -r " + archive.string() + " docs");
    TZipFile zip(archive.string());
    zip.ScanLocalHeaders();
    std::set<std::string> names;
    for (int i = 0; i < zip.Entries.Count(); ++i)
        names.insert(zip.Entries.Strings(i));
    // Compared as a set, because the test doesn't depend on the order in which zip walks the
    // folders.
    ASSERT_EQ(names, (std::set<std::string>{"docs/", "docs/aide/", "docs/lisez.txt", "docs/aide/regles.txt"}));
    ExtractAll(zip, Out);
    // Here too just the last part of a name counts, so "docs/aide/" becomes "aide" beside "docs"
    // and not inside it.
    EXPECT_EQ(Listing(Out), (std::set<std::string>{"docs", "aide", "lisez.txt", "regles.txt"}));
    EXPECT_TRUE(fs::is_directory(Out / "docs"));
    EXPECT_TRUE(fs::is_directory(Out / "aide"));
    EXPECT_TRUE(ReadBytes(Out / "regles.txt") == Text("les regles"));

    // Extracting again keeps the folders; a file or a link standing at a folder's name is not
    // taken for it, and a folder entry's name obeys the rules of a file's.
    ExtractAll(zip, Out);
    fs::path other = Dir / "other";
    fs::create_directories(other);
    WriteBytes(other / "docs", Text("a file"));
    // The link points to an existing folder, so a check that follows links would accept it as the
    // folder wanted.
    fs::create_symlink(Dir, other / "aide");
    zip.DefaultDestPath = other.string() + "/";
    for (int i = 0; i < zip.Entries.Count(); ++i) {
        if (!IsFolderEntryName(zip.Entries.Strings(i)))
            continue;
        // The earlier extraction filled in each entry's destination. Unless it is cleared, the new
        // default is not used and the folders would be found in Out.
        zip.Entries.Objects(i)->DestPath.clear();
        EXPECT_FALSE(zip.ExtractFile(i)) << zip.Entries.Strings(i);
        EXPECT_EQ(zip.LastError, TZipError::FolderFailed);
    }
    EXPECT_TRUE(ReadBytes(other / "docs") == Text("a file"));
    EXPECT_TRUE(fs::is_symlink(other / "aide"));
}

TEST_F(ZipTest, AFifoIsNoVolume)
{
    // Opening a FIFO for reading would wait for a writer: it must be refused at once.
    fs::path fifo = Dir / "disk.d01";
    // The numbered name makes it look like the first volume of a set.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    TZipFile zip(fifo.string());
    EXPECT_FALSE(zip.HasVolume());
    zip.ScanLocalHeaders();
    EXPECT_EQ(zip.Entries.Count(), 0);

    // Nor is one handed over as the next volume.
    fs::path archive = InfoZip(true);
    fs::path first = Split(archive, 400000);
    // Uncompressed, text.txt takes most of volume 1 and large.bin runs on to about 1500000 bytes,
    // so the scan has to go past volume 2 to find the third header.
    fs::remove(first.parent_path() / "disk.d02");
    ASSERT_EQ(::mkfifo((first.parent_path() / "disk.d02").c_str(), 0644), 0);
    auto scan = ScanVolumes(first);
    // ReadAborted tells this apart from an archive that simply ended, and the scan must not count
    // as complete.
    EXPECT_TRUE(scan->ReadAborted);
    EXPECT_FALSE(scan->ScanComplete);
}

TEST_F(ZipTest, ReplacesAFileButNotALinkTargetOrAReadOnlyFile)
{
    fs::path archive = PythonZip();
    TZipFile zip(archive.string());
    zip.ScanLocalHeaders();
    fs::create_directories(Out);
    // A link at the target is replaced itself; the file it points to is not written through.
    WriteBytes(Dir / "elsewhere", Text("keep me"));
    fs::create_symlink(Dir / "elsewhere", Out / "text.txt");
    WriteBytes(Out / "mixed.dat", Text("old"));
    ::chmod((Out / "mixed.dat").c_str(), 0444);
    zip.DefaultDestPath = Out.string() + "/";
    EXPECT_TRUE(zip.ExtractFile(0));
    // The link has given way to a regular file, which shows that the new file was put in its place
    // and not written through it.
    EXPECT_FALSE(fs::is_symlink(Out / "text.txt"));
    EXPECT_TRUE(ReadBytes(Out / "text.txt") == Sources().at("text.txt"));
    EXPECT_TRUE(ReadBytes(Dir / "elsewhere") == Text("keep me"));
    // Replacing a file is governed by the folder's permissions, so a read-only mode alone wouldn't
    // stop it; the reader has to refuse of its own accord, before anything is left in the folder.
    EXPECT_FALSE(zip.ExtractFile(3));
    EXPECT_EQ(zip.LastError, TZipError::CreateFailed);
    EXPECT_TRUE(ReadBytes(Out / "mixed.dat") == Text("old"));
    EXPECT_EQ(Listing(Out), (std::set<std::string>{"text.txt", "mixed.dat"}));
}

TEST_F(ZipTest, EntriesGivenByTheOwner)
{
    fs::path archive = InfoZip();
    TZipFile scan(archive.string());
    scan.ScanLocalHeaders();
    ASSERT_EQ(scan.Entries.Count(), 5);

    TZipFile zip(archive.string());
    std::int64_t total = 0;
    // Added in reverse, so index i of the scan becomes 4 - i here: 0 is UNINSTAL.EXE, 3 is
    // large.bin and 4 is text.txt.
    for (int i = 4; i >= 0; --i) {
        // Script entries know the header's length, so the header is not read again.
        auto item = std::make_unique<TFileItem>(*scan.Entries.Objects(i));
        // The length covers the fixed 30 bytes, the name and the extra field, so offset plus
        // HeaderSize is where the data starts.
        item->HeaderSize =
            static_cast<std::int32_t>(DataOffset(archive, *item) - item->HeaderOffset);
        // DOS attributes: 1 is read-only, given to UNINSTAL.EXE, and 32 is the archive bit, given
        // to the rest.
        item->Attributes = i == 4 ? 1 : 32;
        total += item->CompSize;
        // Copied first, because the item that owns the name is moved away in the same call.
        std::string key = item->EntryName;
        zip.Entries.Add(key, std::move(item));
    }
    zip.TotalBytes = total;
    zip.DefaultDestPath = Out.string() + "/";
    zip.SetDestPath(0, (Dir / "tools").string() + "/");
    // An index outside the list is ignored.
    zip.SetDestPath(99, "/nowhere/");
    // In ascending order of header offset, as the reader only moves forward.
    for (int i = 4; i >= 0; --i)
        ASSERT_TRUE(zip.ExtractFile(i)) << ZipErrorName(zip.LastError);
    // An entry without a destination of its own takes over the default when it is extracted.
    EXPECT_EQ(zip.Entries.Objects(1)->DestPath, Out.string() + "/");
    EXPECT_TRUE(ReadBytes(Dir / "tools" / "UNINSTAL.EXE") == Sources().at("UNINSTAL.EXE"));
    // The read-only attribute of the entry has become a file without write permission for its
    // owner.
    EXPECT_EQ(fs::status(Dir / "tools" / "UNINSTAL.EXE").permissions() & fs::perms::owner_write,
              fs::perms::none);
    EXPECT_TRUE(ReadBytes(Out / "text.txt") == Sources().at("text.txt"));
    // 5 is one past the last index, and -1 below is the other edge.
    EXPECT_FALSE(zip.ExtractFile(5));
    EXPECT_EQ(zip.LastError, TZipError::BadIndex);
    EXPECT_FALSE(zip.ExtractFile(-1));

    // A skipped entry succeeds without touching anything.
    zip.Entries.Objects(3)->Skip = true;
    // No header can be read at -5, so success proves that Skip is looked at before the offset.
    zip.Entries.Objects(3)->HeaderOffset = -5;
    fs::remove(Out / "large.bin");
    EXPECT_TRUE(zip.ExtractFile(3));
    EXPECT_FALSE(fs::exists(Out / "large.bin"));
}

TEST_F(ZipTest, ProgressCountsEntryDataChunks)
{
    // One stored entry of three 32768-byte chunks, reported against a total of 200000.
    WriteBytes(Src / "chunks.bin", SampleData("random", 3 * 32768, 5));
    Shell("cd " + Src.string() + " && zip -q -0 -X " + (Dir / "c.zip").string() + " chunks.bin");
    TZipFile zip((Dir / "c.zip").string());
    zip.ScanLocalHeaders();
    ASSERT_EQ(zip.Entries.Count(), 1);
    // Replaces the total of the scan, so the percentages come out uneven and show the rounding.
    zip.TotalBytes = 200000;
    std::vector<int> progress;
    zip.OnProgress = [&](int p) { progress.push_back(p); };
    zip.DefaultDestPath = Out.string();
    ASSERT_TRUE(zip.ExtractFile(0));
    // One report per chunk, rounded down: 3276800 / 200000 = 16.4, 6553600 / 200000 = 32.8 and
    // 9830400 / 200000 = 49.2.
    EXPECT_EQ(progress, (std::vector<int>{16, 32, 49}));

    // Past 2^31 / 100 bytes the product does not overflow.
    zip.DoneBytes = 21474837;
    zip.TotalBytes = 2147483647;
    progress.clear();
    ASSERT_TRUE(zip.ExtractFile(0));
    EXPECT_EQ(progress, (std::vector<int>{1, 1, 1}));
}

TEST_F(ZipTest, MissingOrEmptyFirstFile)
{
    WriteBytes(Dir / "empty.zip", {});
    for (const char* name : {"missing.zip", "empty.zip"}) {
        TZipFile zip((Dir / name).string());
        EXPECT_FALSE(zip.HasVolume());
        // An empty file is treated like a missing one: no volume is open and the name is blank.
        EXPECT_EQ(zip.ArchiveName(), "");
        zip.ScanLocalHeaders();
        EXPECT_EQ(zip.Entries.Count(), 0);
        // An entry put in by hand gets past the empty scan, so ExtractFile itself has to notice
        // that there is nothing to read from and must not create the file.
        auto item = std::make_unique<TFileItem>();
        item->EntryName = "a.txt";
        item->CompSize = item->Size = 3;
        zip.Entries.Add("a.txt", std::move(item));
        zip.DefaultDestPath = Out.string() + "/";
        EXPECT_FALSE(zip.ExtractFile(0));
        EXPECT_FALSE(fs::exists(Out / "a.txt"));
    }
}

TEST(Crc32, MatchesZlib)
{
    // The checksum needs no archive, so a path that doesn't exist will do.
    TZipFile zip("/nonexistent/archive");
    for (const char* kind : {"text", "random", "zeros"}) {
        Bytes data = SampleData(kind, 100003, 2);
        // The caller sets the start value and inverts the result at the end; zlib's crc32 does
        // both inside, hence the final XOR in the comparison.
        std::uint32_t crc = 0xFFFFFFFF;
        // The first 50003 bytes go in as a block, which updates crc in place, and the other 50000
        // one at a time, where the new value is returned. Both forms have to carry on the same
        // running value.
        zip.UpdateCrc(data.data(), 50003, crc);
        for (std::size_t i = 50003; i < data.size(); ++i)
            crc = zip.UpdateCrcByte(data[i], crc);
        EXPECT_EQ(crc ^ 0xFFFFFFFFu, ::crc32(0, data.data(), static_cast<uInt>(data.size())))
            << kind;
    }
}

TEST(Folders, ForceDirectoriesCreatesTheMissingParents)
{
    char pattern[] = "/tmp/vqzip-dirs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    fs::create_directory(root + "/A");
    EXPECT_FALSE(DirectoryExists(root + "/A/B/C/"));
    ForceDirectories(root + "/A/B/C/");
    EXPECT_TRUE(DirectoryExists(root + "/A/B"));
    EXPECT_TRUE(DirectoryExists(root + "/A/B/C/"));
    // Paths with nothing to create must come back without an error or endless climbing to a
    // parent.
    ForceDirectories("");
    ForceDirectories("/");
    WriteBytes(root + "/file", Text("x"));
    EXPECT_FALSE(DirectoryExists(root + "/file"));
    // A file stands where a parent folder is needed. The call must return without throwing, and
    // the caller learns of it by asking DirectoryExists.
    ForceDirectories(root + "/file/sub/");
    EXPECT_FALSE(DirectoryExists(root + "/file/sub"));
    fs::remove_all(root);
}

TEST_F(ZipTest, ToolExtractsVolumesAndReportsFailures)
{
    // Runs the built command-line tool, so its output lines and its exit status are checked along
    // with the reader.
    const std::string tool = std::string(TAVELIN_TOOLS_DIR) + "/unzip-volumes";
    fs::path first = Split(InfoZip(), 77777);
    Shell(tool + " " + first.string() + " " + Out.string() + " > " + (Dir / "log").string());
    ExpectAllExtracted();
    Bytes log = ReadBytes(Dir / "log");
    const std::string text(log.begin(), log.end());
    EXPECT_NE(text.find("ok large.bin 1200000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ok empty.txt 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("extracted 5 failed 0\n"), std::string::npos) << text;

    // Without volume 4 the entries that reach it fail, and the tool says so in its status.
    fs::remove(first.parent_path() / "disk.d04");
    fs::remove_all(Out);
    // Run through std::system and not Shell, which would count the expected non-zero status as a
    // failure of the test.
    const std::string run = tool + " " + first.string() + " " + Out.string() + " > " +
                            (Dir / "log2").string();
    EXPECT_NE(std::system(run.c_str()), 0);
    log = ReadBytes(Dir / "log2");
    const std::string text2(log.begin(), log.end());
    EXPECT_NE(text2.find("fail large.bin read-aborted\n"), std::string::npos) << text2;
    // text.txt comes first in the archive and, deflated, ends before volume 4, so it is still
    // extracted.
    EXPECT_NE(text2.find("ok text.txt 300000\n"), std::string::npos) << text2;

    // A missing volume that holds only later headers hides those entries: still a failure.
    fs::remove_all(Dir / "vols");
    fs::remove_all(Out);
    const fs::path python = PythonZip();
    TZipFile scan(python.string());
    scan.ScanLocalHeaders();
    ASSERT_EQ(scan.Entries.Count(), 5);
    const Bytes all = ReadBytes(python);
    // Volume 1 ends right before the fourth header; volume 2 holds mixed.dat, UNINSTAL.EXE and the
    // central directory.
    first = CutVolumes(all, {0, scan.Entries.Objects(3)->HeaderOffset,
                             static_cast<std::int64_t>(all.size())});
    fs::remove(first.parent_path() / "disk.d02");
    const std::string hidden = tool + " " + first.string() + " " + Out.string() + " > " +
                               (Dir / "log4").string();
    EXPECT_NE(std::system(hidden.c_str()), 0);
    log = ReadBytes(Dir / "log4");
    const std::string text4(log.begin(), log.end());
    // The two hidden entries can't be counted, since the scan never saw them. The missing volume
    // itself is reported as the one failure.
    EXPECT_NE(text4.find("ok empty.txt 0\nfail disk.d02 missing-volume\nextracted 3 failed 1\n"),
              std::string::npos)
        << text4;

    // A damaged header stops the scan: the entries after it are missed, and that is a failure.
    fs::remove_all(Out);
    // Byte 2 belongs to the four-byte signature, so the header is no longer recognized. The scan
    // ends after three entries, and the damage counts as one failure.
    Patch(python, scan.Entries.Objects(3)->HeaderOffset + 2, {0});
    const std::string damaged = tool + " " + python.string() + " " + Out.string() + " > " +
                                (Dir / "log5").string();
    EXPECT_NE(std::system(damaged.c_str()), 0);
    log = ReadBytes(Dir / "log5");
    const std::string text5(log.begin(), log.end());
    EXPECT_NE(text5.find("fail python.zip bad-header\nextracted 3 failed 1\n"), std::string::npos)
        << text5;

    // The archive in a launcher.
    Bytes launcher = SampleData("random", 65536, 22);
    // The archive made by InfoZip at the start of this test is still in Dir.
    Bytes zip = ReadBytes(Dir / "infozip.zip");
    launcher.insert(launcher.end(), zip.begin(), zip.end());
    WriteBytes(Dir / "INSTALL.EXE", launcher);
    fs::remove_all(Out);
    Shell(tool + " --launcher " + (Dir / "INSTALL.EXE").string() + " " + Out.string() + " > " +
          (Dir / "log3").string());
    ExpectAllExtracted();
}

}  // namespace
