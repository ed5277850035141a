// The program files: the file list and its decisions, the disk-space check, the copying with
// its volume prompt, the uninstall log's file and folder lines and the restart renames.
#include "installer/ztMain.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "installer/VQZip.h"
#include "platform/forms/classes.h"
#include "platform/forms/cursor.h"
#include "platform/system/drives.h"
#include "platform/system/files.h"
#include "platform/system/msgbox.h"
#include "platform/system/paths.h"
#include "platform/system/text.h"

namespace {

// The DOS date-time of a file's last write, in local time.
std::int32_t ClampToInt32(std::int64_t v)
{
    // Values beyond the 32-bit range stop at its ends instead of wrapping: 3,000,000,000 becomes
    // 2,147,483,647, where a plain cast would give a negative size.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

std::string KiloBytes(std::int64_t bytes)
{
    // Adding half a kilobyte first rounds to the nearest: 1535 bytes give "1", 1536 give "2".
    return std::to_string((bytes + 512) / 1024);
}

} // namespace

std::int32_t FileSizeByName(const std::string& Path)
{
    const std::string host = HostPathOf(Path);
    struct stat st;
    // A path the drive map refuses counts as absent. This test comes before the open, so that only
    // a file that is really there can lead to EFOpenError.
    if (host.empty() || ::stat(host.c_str(), &st) != 0)
        return 0;
    const int fd = OpenRegularFile(host);
    if (fd < 0)
        throw EFOpenError("Impossible d'ouvrir le fichier " + Path);
    // The size is read again through the descriptor, so it belongs to the file that was opened
    // even if the path changed after the first look.
    const bool sized = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!sized)
        throw EFOpenError("Impossible d'ouvrir le fichier " + Path);
    return ClampToInt32(st.st_size);
}

std::string InUseTempName(const std::string& Path)
{
    const std::string folder = WindowsFolderOf(Path);
    const std::string name = Path.substr(folder.size());
    // Only the name is searched, so a dot in a folder does no harm. The last dot counts:
    // "read.me.txt" gives "read.me.~tx", and "README", without one, gives "README.~".
    const std::size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1, 2);
    return folder + stem + ".~" + extension;
}

bool TForm1::IsFileInUse(const std::string& Path) const
{
    const std::string host = HostPathOf(Path);
    if (host.empty())
        return true;
    // Without O_CREAT or O_TRUNC the probe neither makes nor empties a file. A missing file also
    // answers true, so callers must check first that it exists.
    const int fd = ::open(host.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return true;
    struct stat st;
    // The mode is tested as well because root can open a file for writing that has no write bit
    // set.
    const bool readOnly = ::fstat(fd, &st) != 0 || (st.st_mode & 0222) == 0;
    ::close(fd);
    return readOnly || FileHeldByAnotherProcess(host);
}

void TForm1::BuildFileList()
{
    if (!FileList)
        FileList = std::make_unique<TFileList>();
    TStringList keys, lines;
    InsFile->ReadSection("Files", keys);
    InsFile->ReadSectionValues("Files", lines);
    // The sum runs in 64 bits and is narrowed once after the loop, so no step on the way can
    // overflow.
    std::int64_t total = TotalSize;
    for (const std::string& key : keys.Lines()) {
        auto item = std::make_unique<TInstallObj>();
        // A line that cannot be read gets no place in FileList, so positions there can differ from
        // those in the section.
        if (!ReadFilesEntry(SectionValue(lines, key), *item))
            continue;
        std::string folder = item->DestFolder;
        ExpandPathMacros(folder);
        if (!folder.empty() && folder.back() != '\\')
            folder += '\\';
        const std::string target = folder + item->FileName;
        // The reference stays valid after the move below: only the pointer changes hands, while
        // the record keeps its address and FileList owns it.
        TInstallObj& obj = *item;
        FileList->Add(target, std::move(item));
        if (folder.empty()) {
            obj.State = TInstallObj::Skip;
            total -= obj.Size;
            continue;
        }
        const std::string host = HostPathOf(target);
        struct stat st;
        // A new file keeps the state Absent, and its size stays in the total.
        if (host.empty() || ::stat(host.c_str(), &st) != 0)
            continue;
        // This test comes before the dates, so an in-use file is queued for the restart whatever
        // its age. The old file stays on disk beside the waiting one, and its size is added to the
        // total.
        if (IsFileInUse(target)) {
            obj.State = TInstallObj::InUse;
            total += FileSizeByName(target);
        } else if (DosDateTimeOf(st.st_mtime) > obj.Date) {
            // Only a strictly newer file on disk is kept; one with the same date is replaced. DOS
            // date-times hold the year in their top bits, so they compare as numbers.
            obj.State = TInstallObj::Skip;
            total -= obj.Size;
        } else {
            obj.State = TInstallObj::Replace;
        }
    }
    TotalSize = ClampToInt32(total);
}

bool TForm1::CheckDiskSpace()
{
    if (TotalSize == 0 || DestDir.empty())
        return true;
    std::uint64_t free = 0;
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(DestDir[0])));
    // When the free space cannot be found out, the installation goes on.
    if (!GetDiskFreeBytes(drive, free))
        return true;
    // Skipped files can bring TotalSize below zero. Without the floor of 0, the unsigned cast
    // would turn -1 into a huge need and refuse every drive.
    if (free >= static_cast<std::uint64_t>(std::max<std::int32_t>(TotalSize, 0)))
        return true;
    ShowScriptMessage("SizeError", TitleWarning, MB_ICONWARNING,
                      {KiloBytes(TotalSize), KiloBytes(static_cast<std::int64_t>(free))});
    return false;
}

void TForm1::ZipProgress(int Percent)
{
    Progress.Position(Percent);
    Progress.Paint();
}

void TForm1::ZipNextDisk(int DiskNumber, std::string& FileName)
{
    char extension[16];
    // At least two digits: volume 2 turns "disk.d01" into "disk.d02", volume 12 into "disk.d12".
    std::snprintf(extension, sizeof extension, ".d%.2d", DiskNumber);
    const std::string wanted = ChangeFileExt(FileName, extension);
    const std::string prompt = FormatMessage(Message("NextDisk"), {std::to_string(DiskNumber)});
    // A volume already in place is taken without a prompt. Otherwise the box returns after each OK
    // until the file appears or the user cancels.
    while (!FileExists(wanted)) {
        SetScreenCursor(crDefault);
        const int answer = MessageBox(prompt, Title("NextDisk"), MB_OKCANCEL);
        SetScreenCursor(crHourGlass);
        if (answer == IDCANCEL) {
            FileName.clear();
            return;
        }
    }
    FileName = wanted;
    Progress.Front();
    Progress.Paint();
    Progress.Pump();
}

namespace {

// The reader's entry for one file of the list; its folder is mapped onto the drives (an item
// whose folder would leave them gets none, and fails unless it is skipped).
std::unique_ptr<TFileItem> EntryFor(const std::string& Target, const TInstallObj& Obj,
                                    std::int64_t BaseOffset, bool& Mapped)
{
    auto entry = std::make_unique<TFileItem>();
    // A file in use is extracted beside its target under the waiting name, so the old one is not
    // touched before the rename.
    const std::string named = Obj.State == TInstallObj::InUse ? InUseTempName(Target) : Target;
    entry->EntryName = WindowsNameOf(named);
    Mapped = false;
    // Mapped stays false for a skipped file too, so the caller must look at the state along with
    // it.
    if (Obj.State != TInstallObj::Skip) {
        const std::string folder = HostPathOf(WindowsFolderOf(Target));
        Mapped = !folder.empty();
        entry->DestPath = Mapped ? IncludeTrailingPathDelimiter(folder) : std::string();
    }
    entry->CompSize = static_cast<std::uint32_t>(Obj.CompSize);
    entry->Size = static_cast<std::uint32_t>(Obj.Size);
    entry->Method = static_cast<std::uint16_t>(Obj.Method);
    entry->FileDate = Obj.Date;
    entry->Crc = Obj.Crc;
    entry->Attributes = static_cast<std::uint32_t>(Obj.Attributes);
    // Offsets in the list count from the start of the archive, which lies further on when it is
    // inside the launcher. Widening before the addition keeps the sum in 64 bits.
    entry->HeaderOffset = static_cast<std::int64_t>(Obj.Offset) + BaseOffset;
    entry->HeaderSize = Obj.HeaderSize;
    entry->Skip = Obj.State == TInstallObj::Skip;
    return entry;
}

} // namespace

bool TForm1::CopyFiles()
{
    const std::string archive = ArchiveInLauncher ? LauncherPath : SourceDir + "disk.d01";
    if (!FileExists(archive)) {
        ShowScriptMessage("FileNotFound", TitleWarning, MB_ICONWARNING, {archive});
        return false;
    }
    SetScreenCursor(crHourGlass);
    // The destructor restores the arrow on every way out, exceptions included.
    struct NormalCursorOnExit {
        ~NormalCursorOnExit() { SetScreenCursor(crDefault); }
    } normalCursor;

    std::vector<std::string> renames;
    TZipFile zip(archive);
    // This must be set before the loop below, since EntryFor adds it to each offset.
    if (ArchiveInLauncher)
        zip.BaseOffset = kLauncherArchiveOffset;
    std::vector<bool> mapped(static_cast<std::size_t>(FileList->Count()));
    std::int64_t total = 0;
    // Every file gets an entry, skipped ones too, so that index p means the same file in FileList,
    // zip.Entries and mapped.
    for (int p = 0; p < FileList->Count(); ++p) {
        const std::string& target = FileList->Strings(p);
        const TInstallObj& obj = FileList->Objects(p);
        bool folderMapped = false;
        zip.Entries.Add(WindowsNameOf(target), EntryFor(target, obj, zip.BaseOffset, folderMapped));
        mapped[static_cast<std::size_t>(p)] = folderMapped;
        if (obj.State == TInstallObj::InUse)
            renames.push_back(target);
        if (obj.State != TInstallObj::Skip)
            total += obj.CompSize;
    }
    zip.TotalBytes = total;
    zip.OnProgress = [this](int percent) { ZipProgress(percent); };
    zip.OnNextDisk = [this](int disk, std::string& name) { ZipNextDisk(disk, name); };
    if (!RegisterList)
        RegisterList = std::make_unique<TStringList>();
    RegisterList->Clear();
    std::vector<std::string> folders;

    for (int p = 0; p < FileList->Count(); ++p) {
        const std::string& target = FileList->Strings(p);
        const TInstallObj& obj = FileList->Objects(p);
        Progress.Label(target);
        Progress.Paint();
        const bool refused = obj.State != TInstallObj::Skip && !mapped[static_cast<std::size_t>(p)];
        // A failure returns at once: files already extracted stay, and the folder lines and
        // restart renames, written after this loop, are left out.
        if (refused || !zip.ExtractFile(p)) {
            SetScreenCursor(crDefault);
            if (refused || !zip.ReadAborted)
                ShowScriptMessage("CopyError", TitleWarning, MB_ICONWARNING, {target});
            return false;
        }
        if (!Uninstall || obj.DestFolder.empty() || WindowsFolderOf(target).empty() ||
            !FileExists(HostPathOf(target)))
            continue;
        if (obj.Register)
            RegisterList->Add(target);
        if (obj.State == TInstallObj::InUse)
            continue;
        // The key is the position in FileList, so the numbers can have gaps where files were
        // passed over.
        UninstFile->WriteString("Files", std::to_string(p), target);
        const std::string folder = WindowsFolderOf(target);
        // Folders are compared without regard to case, so "C:\App\" and "c:\app\" give one line.
        if (std::none_of(folders.begin(), folders.end(),
                         [&](const std::string& f) { return SameText(f, folder); }))
            folders.push_back(folder);
    }

    if (Uninstall && !folders.empty()) {
        // Sorting puts a folder ahead of those inside it: "C:\App\" comes before "C:\App\Data\".
        std::sort(folders.begin(), folders.end(),
                  [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
        for (std::size_t i = 0; i < folders.size(); ++i)
            UninstFile->WriteString("Folders", std::to_string(i), folders[i]);
    }
    if (!renames.empty()) {
        const std::string wininit = WindowsDir + "\\WININIT.INI";
        const std::string host = HostPathOf(wininit);
        if (host.empty())
            throw EFCreateError("Impossible de créer le fichier " + wininit);
        TInsFile profile(host);
        // The target is the key and the waiting name the value, the layout CarryOutRestartRenames
        // reads.
        for (const std::string& target : renames)
            profile.WriteString("Rename", target, InUseTempName(target));
        profile.Save();
        // Set only after the save, so an exception there leaves no restart question for renames
        // that were not written.
        RenamesPending = true;
    }
    return true;
}
