// unzip-volumes [--launcher] ARCHIVE_OR_FIRST_VOLUME DESTDIR
//
// Scans the archive's local headers (through "disk.d01" and the volumes after it in the same
// folder, or from byte 65536 of a launcher with --launcher), extracts every entry into DESTDIR
// with the installer's reader and prints "ok NAME SIZE" or "fail NAME REASON" per entry, then
// "extracted N failed M". A volume that the scan needed but did not find is reported as
// "fail disk.dNN missing-volume", a scan stopped by a damaged header as "fail ARCHIVE
// bad-header". Exit status 0 only when nothing failed.
#include "installer/VQZip.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <sys/stat.h>

namespace {

// Hands the reader the volume after the current one in the same folder (its extension becomes
// ".dNN") and remembers the name of one that was asked for but is not there.
struct NextVolumeBeside {
    std::string Missing;

    void operator()(int diskNumber, std::string& fileName)
    {
        std::size_t slash = fileName.find_last_of('/');
        std::size_t dot = fileName.find_last_of('.');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
            dot = fileName.size();
        char ext[16];
        std::snprintf(ext, sizeof ext, ".d%.2d", diskNumber);
        std::string wanted = fileName.substr(0, dot) + ext;
        struct stat st;
        if (::stat(wanted.c_str(), &st) == 0) {
            fileName = wanted;
        } else {
            Missing = wanted.substr(slash == std::string::npos ? 0 : slash + 1);
            fileName.clear();
        }
    }
};

int Usage()
{
    std::fprintf(stderr, "usage: unzip-volumes [--launcher] ARCHIVE_OR_FIRST_VOLUME DESTDIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int arg = 1;
    bool launcher = false;
    if (arg < argc && std::strcmp(argv[arg], "--launcher") == 0) {
        launcher = true;
        ++arg;
    }
    if (argc - arg != 2 || argv[arg][0] == '\0' || argv[arg + 1][0] == '\0')
        return Usage();
    const std::string archive = argv[arg];
    std::string dest = argv[arg + 1];
    if (dest.back() != '/')
        dest += '/';

    // The reader only moves forward through the volumes, so the scan has a reader of its own
    // and the extraction starts again from the first file.
    TZipFile scan(archive);
    if (!scan.HasVolume()) {
        std::fprintf(stderr, "unzip-volumes: cannot read %s\n", archive.c_str());
        return 1;
    }
    scan.BaseOffset = launcher ? kLauncherArchiveOffset : 0;
    NextVolumeBeside scanVolumes;
    scan.OnNextDisk = std::ref(scanVolumes);
    scan.ScanLocalHeaders();

    TZipFile zip(archive);
    zip.BaseOffset = scan.BaseOffset;
    zip.OnNextDisk = NextVolumeBeside();
    zip.DefaultDestPath = dest;
    for (int i = 0; i < scan.Entries.Count(); ++i)
        zip.Entries.Add(scan.Entries.Strings(i),
                        std::make_unique<TFileItem>(*scan.Entries.Objects(i)));
    zip.TotalBytes = scan.TotalBytes;
    ForceDirectories(dest);

    int extracted = 0;
    int failed = 0;
    for (int i = 0; i < zip.Entries.Count(); ++i) {
        const TFileItem& item = *zip.Entries.Objects(i);
        if (zip.ExtractFile(i)) {
            std::printf("ok %s %u\n", item.EntryName.c_str(), item.Size);
            ++extracted;
        } else {
            if (zip.LastError == TZipError::DecodeFailed)
                std::printf("fail %s %s:%s\n", item.EntryName.c_str(), ZipErrorName(zip.LastError),
                            InflateResultName(zip.LastInflate));
            else
                std::printf("fail %s %s\n", item.EntryName.c_str(), ZipErrorName(zip.LastError));
            ++failed;
        }
    }
    // A volume missing under the scan, or a damaged header, hides the entries after it: that
    // is a failure too.
    if (!scanVolumes.Missing.empty()) {
        std::printf("fail %s missing-volume\n", scanVolumes.Missing.c_str());
        ++failed;
    } else if (!scan.ScanComplete) {
        const std::string name = archive.substr(archive.find_last_of('/') + 1);
        std::printf("fail %s bad-header\n", name.c_str());
        ++failed;
    }
    std::printf("extracted %d failed %d\n", extracted, failed);
    return failed == 0 ? 0 : 1;
}
