/*
 * Sets up an installation that a test can drive without real media: the constructor fills the form
 * and the global run state, and the destructor clears the hooks and dialogs again. A test makes
 * the archive first, may then cut it into volumes, and can put the returned values into the script
 * it writes. Results are read back through Host, which turns a drive path into a Linux one.
 * FileHolder stands apart and keeps a file in use from a child process.
 */
#include "support_install.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "installer/VQZip.h"
#include "installer/wyUtils.h"
#include "platform/forms/classes.h"
#include "platform/system/script.h"

namespace fs = std::filesystem;

std::string FileText(const fs::path& Path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& Path, const std::string& Text)
{
    fs::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary | std::ios::trunc) << Text;
}

TestInstallation::TestInstallation()
{
    ScriptDialogues::SetActive(true);
    ScriptDialogues::Reset();
    Media = fs::path(Root.path()) / "media";
    fs::create_directories(Media);
    Progress = ProgressHooks();
    // The hooks capture this and Progress outlives the object, so the destructor has to replace
    // them.
    Progress.SetPosition = [this](int p) { Positions.push_back(p); };
    Progress.SetLabel = [this](const std::string& s) { Labels.push_back(s); };
    Form.InitSystemFolders();
    Form.SourceDir = Media.string() + "/";
    Form.DestDir = "C:\\Program Files\\Game";
    Form.AppName = "Tavelin";
    Form.FileList = std::make_unique<TFileList>();
    Form.RegisterList = std::make_unique<TStringList>();
    TitleWarning = "Warning";
    TitleProgression = "Progression";
    ArchiveInLauncher = false;
}

TestInstallation::~TestInstallation()
{
    // The log and the script are let go while the hooks still point to a live object. Root is
    // declared first and so is destroyed last, after Form.
    Form.UninstFile.reset();
    Form.InsFile.reset();
    Progress = ProgressHooks();
    ScriptDialogues::Reset();
}

std::vector<std::string> TestInstallation::MakeArchive(const std::vector<PayloadFile>& Files)
{
    // Each file goes in as data named after its source's file-name part; the script prints
    // one [Files] value per entry, with the offsets and lengths of the archive it wrote.
    const fs::path dir = Media / "payload";
    fs::create_directories(dir);
    std::ostringstream list;
    for (std::size_t i = 0; i < Files.size(); ++i) {
        WriteText(dir / std::to_string(i), Files[i].Data);
        // Tabs and line ends separate the fields, so Source and Folder must hold neither.
        list << Files[i].Source << '\t' << (Files[i].Deflated ? 8 : 0) << '\t' << Files[i].Register
             << '\t' << Files[i].Folder << '\n';
    }
    WriteText(dir / "list", list.str());
    // The distance from local header to data is 30 plus the name and extra lengths read from that
    // header: game.dll with no extra field gives 38, written as 26 in hex. The plain size is
    // decimal, while the packed size, offset and CRC are hex.
    WriteText(dir / "make.py",
              "import sys, zipfile, struct\n"
              "d = sys.argv[1]\n"
              "rows = [l.rstrip('\\n').split('\\t') for l in open(d + '/list')]\n"
              "out = open(d + '/values', 'w')\n"
              "with zipfile.ZipFile(sys.argv[2], 'w') as z:\n"
              "    for i, (src, method, reg, folder) in enumerate(rows):\n"
              "        name = src.replace('\\\\', '/').split('/')[-1]\n"
              "        info = zipfile.ZipInfo(name, (2001, 5, 20, 12, 30, 0))\n"
              "        info.compress_type = int(method)\n"
              "        z.writestr(info, open(d + '/' + str(i), 'rb').read())\n"
              "with open(sys.argv[2], 'rb') as f:\n"
              "    data = f.read()\n"
              "with zipfile.ZipFile(sys.argv[2]) as z:\n"
              "    for (src, method, reg, folder), info in zip(rows, z.infolist()):\n"
              "        o = info.header_offset\n"
              "        n, e = struct.unpack('<HH', data[o + 26:o + 30])\n"
              "        y, mo, da, h, mi, s = info.date_time\n"
              "        dos = (y - 1980) << 25 | mo << 21 | da << 16 | h << 11 | mi << 5 | s // 2\n"
              "        fields = [info.file_size, '%X' % dos, 0, 0, '%X' % info.compress_size, '%X' % o,\n"
              "                  '20', '%X' % info.CRC, '%X' % (30 + n + e), '%X' % info.compress_type]\n"
              "        if reg == '1':\n"
              "            fields.append(1)\n"
              "        out.write(src + ';;' + folder + ';' + ';'.join(str(f) for f in fields) + '\\n')\n");
    const std::string command = "python3 " + (dir / "make.py").string() + " " + dir.string() + " " +
                                (Media / "payload.zip").string();
    if (std::system(command.c_str()) != 0)
        return {};
    std::vector<std::string> values;
    std::istringstream in(FileText(dir / "values"));
    for (std::string line; std::getline(in, line);)
        values.push_back(line);
    return values;
}

int TestInstallation::SplitIntoVolumes(std::size_t Size)
{
    const std::string command = "cd " + Media.string() + " && split -b " + std::to_string(Size) +
                                " -d -a 2 --numeric-suffixes=1 payload.zip disk.d";
    if (std::system(command.c_str()) != 0)
        return 0;
    int count = 0;
    // Numbers below ten get a leading zero to match split's two digits. 2500 bytes cut at 1000
    // give disk.d01 to disk.d03, and the missing disk.d04 ends the count.
    while (fs::exists(Media / ("disk.d" + std::string(count < 9 ? "0" : "") + std::to_string(count + 1))))
        ++count;
    return count;
}

void TestInstallation::WriteScript(const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& line : Lines)
        text += line + "\r\n";
    // The text has to be on disk before the reader opens it.
    WriteText(Media / "install.dat", text);
    Form.InsFile = std::make_unique<TInsFile>((Media / "install.dat").string());
}

void TestInstallation::KeepUninstallLog()
{
    Form.Uninstall = true;
    // The folder must exist before the log is opened in it, so DestDir has to be settled before
    // this call.
    ForceDirectories(Host(Form.DestDir));
    Form.OpenUninstallLog();
}

std::string TestInstallation::Host(const std::string& WindowsPath) const
{
    return MapDrivePath(WindowsPath).path;
}

std::string TestInstallation::ReadHost(const std::string& WindowsPath) const
{
    return FileText(Host(WindowsPath));
}

std::vector<std::string> TestInstallation::SectionLines(const std::string& WindowsPath,
                                                        const std::string& Section) const
{
    TInsFile file(Host(WindowsPath));
    TStringList lines;
    file.ReadSectionValues(Section, lines);
    return lines.Lines();
}

FileHolder::FileHolder(const std::string& path, bool mapOnly)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    pid_ = ::fork();
    if (pid_ == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        bool ok = fd >= 0;
        if (ok && mapOnly) {
            // The descriptor is closed after the mapping, so that the mapping alone keeps the file
            // in use.
            ok = ::mmap(nullptr, 1, PROT_READ, MAP_SHARED, fd, 0) != MAP_FAILED;
            ::close(fd);
        }
        const char byte = ok ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    // With the parent's write end closed, the read returns 0 if the fork failed or the child died
    // early. Otherwise it waits for the answer, so held() is settled when the constructor returns.
    char byte = 0;
    ::close(ready[1]);
    held_ = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
}

FileHolder::~FileHolder()
{
    // The wait makes sure that the child, and its hold on the file, is gone before the destructor
    // returns.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}
