// Fuzzes the Deflate decoder (checked against zlib) and the archive reader (scan and extraction
// of every entry, from one file or from three volumes). The first byte picks the mode.
#include "installer/Inflate.h"
#include "installer/VQZip.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxOut = 1 << 22;

// zlib's raw inflate of the same bytes: true with Out when the stream ends within kMaxOut.
bool ZlibInflate(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out)
{
    static std::vector<std::uint8_t> buffer(kMaxOut);
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        abort();
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    int r = inflate(&z, Z_FINISH);
    out.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(z.total_out));
    inflateEnd(&z);
    return r == Z_STREAM_END;
}

void FuzzInflate(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> ours;
    TInflateResult r = InflateBuffer(data, size, ours, kMaxOut);
    std::vector<std::uint8_t> theirs;
    bool zlibOk = ZlibInflate(data, size, theirs);
    if (r == TInflateResult::OutputRefused)
        return;
    if ((r == TInflateResult::Ok) != zlibOk) {
        std::fprintf(stderr, "decoder says %s, zlib %s\n", InflateResultName(r),
                     zlibOk ? "ok" : "error");
        abort();
    }
    if (zlibOk && ours != theirs)
        abort();
}

// The working folder, removed when the fuzzer exits (kept alive past static destruction).
const fs::path& Root()
{
    static const fs::path* root = [] {
        fs::path base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        auto* p = new fs::path(base / ("fuzz-zip-" + std::to_string(::getpid())));
        fs::create_directories(*p / "dest");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Root(), ec);
        });
        return p;
    }();
    return *root;
}

void Write(const fs::path& p, const std::uint8_t* data, std::size_t size)
{
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzArchive(const std::uint8_t* data, std::size_t size, bool volumes)
{
    const fs::path& root = Root();
    fs::path first;
    if (volumes && size >= 2) {
        // Three volumes, cut where the next two bytes say.
        const std::size_t rest = size - 2;
        const std::size_t a = data[0] * rest / 255;
        const std::size_t b = a + data[1] * (rest - a) / 255;
        data += 2;
        size = rest;
        Write(root / "disk.d01", data, a);
        Write(root / "disk.d02", data + a, b - a);
        Write(root / "disk.d03", data + b, size - b);
        first = root / "disk.d01";
    } else {
        Write(root / "archive.zip", data, size);
        first = root / "archive.zip";
    }
    auto next = [](int disk, std::string& name) {
        char ext[8];
        std::snprintf(ext, sizeof ext, ".d%.2d", disk);
        std::string wanted = name.substr(0, name.find_last_of('.')) + ext;
        name = fs::exists(wanted) ? wanted : std::string();
    };

    TZipFile scan(first.string());
    scan.OnNextDisk = next;
    scan.ScanLocalHeaders();

    TZipFile zip(first.string());
    zip.OnNextDisk = next;
    zip.DefaultDestPath = (root / "dest").string() + "/";
    zip.OnProgress = [](int p) {
        if (p < 0 || p > 100)
            abort();
    };
    for (int i = 0; i < scan.Entries.Count() && i < 16; ++i) {
        auto item = std::make_unique<TFileItem>(*scan.Entries.Objects(i));
        // Every other entry comes with its header's length, as the install script gives it.
        const std::size_t at = static_cast<std::size_t>(item->HeaderOffset);
        if (i % 2 == 1 && at + 30 <= size)
            item->HeaderSize = 30 + (data[at + 26] | data[at + 27] << 8) +
                               (data[at + 28] | data[at + 29] << 8);
        zip.Entries.Add(scan.Entries.Strings(i), std::move(item));
    }
    zip.TotalBytes = scan.TotalBytes;
    for (int i = 0; i < zip.Entries.Count(); ++i) {
        if (zip.ExtractFile(i)) {
            // A file that was written has exactly its recorded size.
            const TFileItem& item = *zip.Entries.Objects(i);
            fs::path out = root / "dest" / FileNamePart(item.EntryName);
            if (!fs::is_regular_file(out) || fs::file_size(out) != item.Size)
                abort();
        }
    }
    // Nothing may appear outside the destination folder.
    for (const auto& e : fs::directory_iterator(root)) {
        std::string n = e.path().filename().string();
        if (n != "dest" && n != "archive.zip" && n.rfind("disk.d0", 0) != 0) {
            std::fprintf(stderr, "stray file %s\n", n.c_str());
            abort();
        }
    }
    for (const auto& e : fs::directory_iterator(root / "dest"))
        fs::remove_all(e.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    switch (data[0] % 3) {
    case 0: FuzzInflate(data + 1, size - 1); break;
    case 1: FuzzArchive(data + 1, size - 1, false); break;
    default: FuzzArchive(data + 1, size - 1, true); break;
    }
    return 0;
}
