// Fuzzes the install script reader and the path macros: the input is a script's bytes. Every
// section and key named by its own lines is read, listed, read as a [Files] value and written
// back; every line is expanded as a path value, turned into a proposed destination and mapped
// onto the drives. Checked: lines never hold a line end or NUL, saving and reading again gives
// the same lines, a written key reads back, a macro grows a value only by its folder, and a
// mapped path stays under the drive root.
#include "installer/wyUtils.h"
#include "installer/ztMain.h"

#include "platform/forms/classes.h"
#include "platform/forms/graphics.h"
#include "platform/system/drives.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxQueries = 24;
constexpr std::size_t kMaxMapped = 8;   // mapping reads folders: the slow part

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_insfile: %s\n", what);
        std::abort();
    }
}

// The section a line names: the text inside its brackets, or the line itself.
std::string SectionOf(const std::string& line)
{
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
        return line.substr(1, line.size() - 2);
    return line;
}

void QuerySections(TInsFile& file)
{
    const std::vector<std::string> lines = file.Lines;
    std::string section;
    for (std::size_t i = 0; i < lines.size() && i < kMaxQueries; ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '[') {
            section = SectionOf(line);
            TStringList keys, values;
            file.ReadSection(section, keys);
            file.ReadSectionValues(section, values);
            Check(keys.Count() == values.Count(), "keys and values differ in number");
            for (int k = 0; k < keys.Count(); ++k)
                Check(LineHoldsKey(values.Strings(k), keys.Strings(k)), "a listed line lacks its key");
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = file.ReadString(section, key, "\x01");
        (void)file.ReadBool(section, key, false);
        (void)file.ReadInteger(section, key, -1);
        std::int32_t number = 0;
        (void)TryStrToInt(value, number);
        TFilesEntry entry;
        try {
            if (ReadFilesEntry(value, entry))
                Check(entry.FileName.find_first_of("\\:") == std::string::npos, "a file name keeps a folder");
        } catch (const EConvertError&) {
        }
        if (key.empty() || key[0] != '[') {
            file.WriteString(section, key, value + "+");
            Check(file.ReadString(section, key, "") == value + "+", "a written key does not read back");
        }
    }
}

void ExpandLines(const std::vector<std::string>& lines)
{
    TForm1 form;
    form.DestDir = lines.size() > 1 ? lines[1] : "C:\\Game";
    form.WindowsDir = "C:\\Windows";
    form.SystemDir = "C:\\Windows\\System";
    form.CommonFilesDir = "C:\\Program Files\\Common Files";
    form.SourceDir = "/media/cdrom/";
    const std::size_t growth = form.DestDir.size() * 2 + form.SystemDir.size() +
                               form.WindowsDir.size() + form.CommonFilesDir.size() +
                               form.SourceDir.size();
    for (std::size_t i = 0; i < lines.size() && i < kMaxQueries; ++i) {
        std::string value = lines[i];
        form.ExpandPathMacros(value);
        Check(value.size() <= lines[i].size() + growth, "a macro grew a value beyond its folder");
        const std::string proposal = DefaultDirFolder(lines[i], "C:\\Program Files\\");
        if (i >= kMaxMapped)
            continue;
        for (const std::string& path : {value, proposal}) {
            const HostPath host = MapDrivePath(path, true);
            if (host.ok())
                Check(host.path.rfind(DriveRoot() + "/", 0) == 0 &&
                          host.path.find("/../") == std::string::npos,
                      "a mapped path leaves the drive root");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static char root[] = "/tmp/fuzz_insfile_XXXXXX";
    if (!::mkdtemp(root))
        std::abort();
    SetDriveRoot(root);
    PrepareDrives();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TInsFile file(DriveRoot() + "/never/install.dat");
    file.Lines = TInsFile::SplitLines(text);
    for (const std::string& line : file.Lines)
        Check(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, "a line holds a line end");
    Check(TInsFile::SplitLines(TInsFile::JoinLines(file.Lines)) == file.Lines, "saved lines read back otherwise");

    ExpandLines(file.Lines);
    QuerySections(file);
    Check(TInsFile::SplitLines(TInsFile::JoinLines(file.Lines)) == file.Lines, "written lines read back otherwise");
    file.Modified = false;
    return 0;
}
