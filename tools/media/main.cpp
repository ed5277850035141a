// media: writes install media. Every file under a program folder goes into a ZIP archive of
// local entries; the script template gets one [Files] line per file, the total size and the
// scrambled ID of its name, title and copyright. The archive is appended to the launcher at
// byte 65536, or cut into volumes disk.d01, disk.d02 ... beside it (the launcher then carries
// only its extra entries, such as the uninstaller and the logo).
//
//   media --folder DIR --script TEMPLATE --launcher PATH --engine PATH --out DIR
//         [--volume-size BYTES] [--extra NAME=PATH]... [--main-file NAME]
// --main-file names the program (a path in the folder) that the registry step points at.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <zlib.h>

#include "installer/ScriptId.h"
#include "installer/VQZip.h"
#include "installer/wyUtils.h"

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string name;       // in the archive, '/' between folders
    std::string source;     // the script's source path, '\' between folders
    std::string folder;     // the script's destination folder
    std::uint32_t size = 0, compSize = 0, crc = 0, dosTime = 0, offset = 0, headerSize = 0;
    std::uint32_t attributes = 0x20;   // archive
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void Put16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}
void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::string RawDeflate(const std::string& data)
{
    z_stream z {};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

std::uint32_t DosTimeOf(const fs::path& path)
{
    struct stat st {};
    const std::uint32_t when = ::stat(path.c_str(), &st) == 0 ? DosDateTimeOf(st.st_mtime) : 0;
    return when != 0 ? when : 0x00210000;   // else 1980-01-01
}

// The fields that a local header and its central record share: flags, method (deflated), the
// DOS time, CRC-32, both sizes and the name's length.
void PutSharedFields(std::string& out, const Entry& e)
{
    Put16(out, 0);
    Put16(out, 8);
    Put32(out, e.dosTime);
    Put32(out, e.crc);
    Put32(out, e.compSize);
    Put32(out, e.size);
    Put16(out, static_cast<std::uint32_t>(e.name.size()));
}

// Appends one local entry (header, name, deflated data) to the archive.
void AddEntry(std::string& archive, Entry& e, const std::string& data)
{
    const std::string packed = RawDeflate(data);
    e.size = static_cast<std::uint32_t>(data.size());
    e.compSize = static_cast<std::uint32_t>(packed.size());
    e.crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()),
                                             static_cast<uInt>(data.size())));
    e.offset = static_cast<std::uint32_t>(archive.size());
    e.headerSize = static_cast<std::uint32_t>(30 + e.name.size());
    Put32(archive, 0x04034B50);
    Put16(archive, 20);
    PutSharedFields(archive, e);
    Put16(archive, 0);
    archive += e.name;
    archive += packed;
}

// The central directory and its end record, so that common tools read the archive too.
void FinishArchive(std::string& archive, const std::vector<Entry>& entries)
{
    const std::uint32_t start = static_cast<std::uint32_t>(archive.size());
    for (const Entry& e : entries) {
        Put32(archive, 0x02014B50);
        Put16(archive, 20);
        Put16(archive, 20);
        PutSharedFields(archive, e);
        for (int i = 0; i < 4; ++i)
            Put16(archive, 0);   // extra, comment, disk, internal attributes
        Put32(archive, 0);       // external attributes
        Put32(archive, e.offset);
        archive += e.name;
    }
    const std::uint32_t size = static_cast<std::uint32_t>(archive.size()) - start;
    Put32(archive, 0x06054B50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, static_cast<std::uint32_t>(entries.size()));
    Put16(archive, static_cast<std::uint32_t>(entries.size()));
    Put32(archive, size);
    Put32(archive, start);
    Put16(archive, 0);
}

std::string FilesValue(const Entry& e)
{
    char fields[160];
    std::snprintf(fields, sizeof fields, "%u;%X;0;0;%X;%X;%X;%X;%X;8", e.size, e.dosTime, e.compSize,
                  e.offset, e.attributes, e.crc, e.headerSize);
    return e.source + ";;" + e.folder + ";" + fields;
}

// The launcher padded to the archive's offset, then the archive.
std::string LauncherWith(const std::string& launcher, const std::string& archive)
{
    constexpr auto offset = static_cast<std::size_t>(kLauncherArchiveOffset);
    if (launcher.size() > offset)
        throw std::runtime_error("the launcher is larger than 65536 bytes");
    return launcher + std::string(offset - launcher.size(), '\0') + archive;
}

struct Options {
    fs::path folder, script, launcher, engine, out;
    std::size_t volumeSize = 0;
    std::string mainFile;
    std::vector<std::pair<std::string, fs::path>> extras;
};

bool ParseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--folder") o.folder = value;
        else if (key == "--script") o.script = value;
        else if (key == "--launcher") o.launcher = value;
        else if (key == "--engine") o.engine = value;
        else if (key == "--out") o.out = value;
        else if (key == "--main-file") o.mainFile = value;
        else if (key == "--volume-size") o.volumeSize = std::stoul(value);
        else if (key == "--extra" && value.find('=') != std::string::npos)
            o.extras.emplace_back(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
        else
            return false;
    }
    return argc % 2 == 1 && !o.folder.empty() && !o.script.empty() && !o.launcher.empty() &&
           !o.engine.empty() && !o.out.empty();
}

void Build(const Options& o)
{
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(o.folder))
        if (item.is_regular_file())
            files.push_back(item.path());
    std::sort(files.begin(), files.end());

    std::string archive;
    std::vector<Entry> entries;
    std::int64_t total = 0;
    for (const fs::path& file : files) {
        Entry e;
        e.name = fs::relative(file, o.folder).generic_string();
        e.source = e.name;
        for (char& c : e.source)
            if (c == '/')
                c = '\\';
        const fs::path parent = fs::path(e.name).parent_path();
        e.folder = "<\\>\\<Application>";
        for (const fs::path& part : parent)
            e.folder += "\\" + part.string();
        e.dosTime = DosTimeOf(file);
        if ((fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none)
            e.attributes |= kExecutableAttribute;
        AddEntry(archive, e, ReadFile(file));
        entries.push_back(e);
        total += e.size;
    }

    fs::create_directories(o.out);
    TInsFile script(o.script.string());
    TInsFile media((o.out / "install.dat").string());
    media.Lines = script.Lines;
    const std::string id = std::to_string(ScriptChecksum(
        media.ReadString("Application", "Name", "Corvane 3"), media.ReadString("Application", "Title", "Installation"),
        media.ReadString("Application", "Copyright", "")));
    media.WriteString("Application", "ID", EncodeScriptValue(id));
    media.WriteInteger("Application", "TotalSize", static_cast<std::int32_t>(total));
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == o.mainFile)
            media.WriteInteger("Application", "AppExeIndex", static_cast<std::int32_t>(i));
    for (std::size_t i = 0; i < entries.size(); ++i)
        media.WriteString("Files", "F" + std::to_string(i), FilesValue(entries[i]));
    media.Save();

    // The launcher's own entries follow the files (single file) or stand alone (volumes).
    std::string launcherArchive = o.volumeSize ? std::string() : archive;
    std::vector<Entry> launcherEntries = o.volumeSize ? std::vector<Entry>() : entries;
    for (const auto& [name, path] : o.extras) {
        Entry e;
        e.name = name;
        e.dosTime = DosTimeOf(path);
        AddEntry(launcherArchive, e, ReadFile(path));
        launcherEntries.push_back(e);
    }
    FinishArchive(launcherArchive, launcherEntries);
    WriteFile(o.out / "INSTALL", LauncherWith(ReadFile(o.launcher), launcherArchive));
    fs::permissions(o.out / "INSTALL", fs::perms::owner_all | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec);
    fs::copy_file(o.engine, o.out / "Sudrex", fs::copy_options::overwrite_existing);
    if (o.volumeSize) {
        FinishArchive(archive, entries);
        for (std::size_t at = 0, n = 1; at < archive.size(); at += o.volumeSize, ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "disk.d%02zu", n);
            WriteFile(o.out / name, archive.substr(at, o.volumeSize));
        }
    }
    std::printf("%zu files, %lld bytes, into %s\n", entries.size(), static_cast<long long>(total),
                o.out.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: media --folder DIR --script TEMPLATE --launcher PATH --engine PATH "
                             "--out DIR [--volume-size BYTES] [--extra NAME=PATH]... [--main-file NAME]\n");
        return 2;
    }
    try {
        Build(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "media: %s\n", e.what());
        return 1;
    }
    return 0;
}
