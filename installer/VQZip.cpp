// VQZip: archive volumes, local headers, stored copy, CRC-32 and the output file of an entry.
#include "installer/VQZip.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/files.h"
#include "platform/system/text.h"

std::function<void(const std::string& Text, const std::string& Caption)> ZipMessageBox =
    [](const std::string& text, const std::string& caption) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    };

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndRecordSignature = 0x06054B50;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kChunk = 32768;
constexpr int kLastDisk = 99;
// Encrypted data (bits 0 and 6) and sizes written after the data (bit 3) cannot be read here.
constexpr std::uint16_t kUnsupportedFlags = 0x0001 | 0x0008 | 0x0040;

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// The volume number of a file: the third and fourth characters of its extension, the dot being
// the first ("disk.d01" is 1); -1 when they are not a number.
int VolumeNumberOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return -1;
    std::string digits = path.substr(dot).substr(std::min<std::size_t>(2, path.size() - dot), 2);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(digits);
}

bool IsSeparator(char c) { return c == '/' || c == '\\' || c == ':'; }

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// MS-DOS date and time, read as local time; -1 when they are no valid date.
std::time_t DosDateToTime(std::uint32_t dos)
{
    std::tm t{};
    t.tm_sec = static_cast<int>(dos & 0x1F) * 2;
    t.tm_min = static_cast<int>(dos >> 5 & 0x3F);
    t.tm_hour = static_cast<int>(dos >> 11 & 0x1F);
    t.tm_mday = static_cast<int>(dos >> 16 & 0x1F);
    t.tm_mon = static_cast<int>(dos >> 21 & 0x0F) - 1;
    t.tm_year = static_cast<int>(dos >> 25 & 0x7F) + 80;
    t.tm_isdst = -1;
    if (t.tm_mday < 1 || t.tm_mon < 0 || t.tm_mon > 11 || t.tm_hour > 23 || t.tm_min > 59 ||
        t.tm_sec > 59)
        return -1;
    return std::mktime(&t);
}

}  // namespace

const char* ZipErrorName(TZipError error)
{
    switch (error) {
    case TZipError::None: return "none";
    case TZipError::BadIndex: return "bad-index";
    case TZipError::BadMethod: return "bad-method";
    case TZipError::Unsupported: return "unsupported";
    case TZipError::UnsafeName: return "unsafe-name";
    case TZipError::SeekFailed: return "seek-failed";
    case TZipError::BadHeader: return "bad-header";
    case TZipError::ReadAborted: return "read-aborted";
    case TZipError::FolderFailed: return "folder-failed";
    case TZipError::CreateFailed: return "create-failed";
    case TZipError::WriteFailed: return "write-failed";
    case TZipError::DecodeFailed: return "decode-failed";
    case TZipError::SizeMismatch: return "size-mismatch";
    case TZipError::CrcMismatch: return "crc-mismatch";
    case TZipError::CommitFailed: return "commit-failed";
    }
    return "unknown";
}

// ---- Entries ----------------------------------------------------------------------------------

int TZipEntries::Add(std::string Key, std::unique_ptr<TFileItem> Item)
{
    Items.emplace_back(std::move(Key), std::move(Item));
    return Count() - 1;
}

int TZipEntries::IndexOf(std::string_view Key) const
{
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (SameText(Items[i].first, Key))
            return static_cast<int>(i);
    return -1;
}

// ---- Names and folders ------------------------------------------------------------------------

std::string FileNamePart(std::string_view Name)
{
    std::size_t i = Name.size();
    while (i > 0 && !IsSeparator(Name[i - 1]))
        --i;
    return std::string(Name.substr(i));
}

bool IsFolderEntryName(std::string_view Name)
{
    return !Name.empty() && (Name.back() == '/' || Name.back() == '\\');
}

namespace {

std::string_view WithoutTrailingSeparators(std::string_view Name)
{
    while (!Name.empty() && (Name.back() == '/' || Name.back() == '\\'))
        Name.remove_suffix(1);
    return Name;
}

}  // namespace

bool IsSafeEntryName(std::string_view Name)
{
    if (Name.empty() || Name.front() == '/' || Name.front() == '\\')
        return false;
    if (Name.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= Name.size()) {
        std::size_t end = Name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = Name.size();
        if (Name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    std::string file = FileNamePart(Name);
    return !file.empty() && file != "." && file != "..";
}

namespace {

// Creates the folder of a folder entry. One that is there already is kept; anything else at its
// name (a file, a link) is not taken for it.
bool MakeFolder(const std::string& Path)
{
    struct stat st;
    if (::lstat(Path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    return ::mkdir(Path.c_str(), 0777) == 0;
}

}  // namespace

void ForceDirectories(const std::string& Path)
{
    if (Path.empty())
        return;
    std::string dir = Path;
    if (dir.back() == '/')
        dir.pop_back();
    if (dir.empty() || DirectoryExists(dir))
        return;
    std::size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos)
        ForceDirectories(dir.substr(0, slash + 1));
    ::mkdir(dir.c_str(), 0777);
}

// ---- Reader and volumes -----------------------------------------------------------------------

TZipFile::TZipFile(const std::string& FileName)
{
    MakeCrcTable();
    struct stat st;
    if (::stat(FileName.c_str(), &st) != 0)
        return;
    if (OpenVolume(FileName, true))
        DiskNumber = VolumeNumberOf(FileName);
}

TZipFile::~TZipFile()
{
    CloseVolume();
}

// Opens Name as the current volume; an empty file or one that cannot be opened leaves the
// reader without a volume.
bool TZipFile::OpenVolume(const std::string& Name, bool Report)
{
    int fd = OpenRegularFile(Name);
    if (fd < 0) {
        if (Report)
            ZipMessageBox(Name, "Couldn't open...");
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size == 0) {
        ::close(fd);
        return false;
    }
    ArchiveHandle = fd;
    CurrentName = Name;
    VolumeSize = st.st_size;
    Position = 0;
    return true;
}

void TZipFile::CloseVolume()
{
    if (ArchiveHandle >= 0)
        ::close(ArchiveHandle);
    ArchiveHandle = -1;
}

// Moves on to the next volume, which the owner names through OnNextDisk. A first file without
// a volume number, volume 99, a missing handler, a refusal or a file that cannot be opened
// ends the archive here and sets ReadAborted; past a refusal the reader has no volume.
bool TZipFile::NextVolume()
{
    if (ArchiveHandle < 0 || DiskNumber < 0 || DiskNumber >= kLastDisk || !OnNextDisk) {
        ReadAborted = true;
        return false;
    }
    const std::int64_t left = VolumeSize;
    CloseVolume();
    std::string name = CurrentName;
    OnNextDisk(DiskNumber + 1, name);
    CurrentName.clear();
    if (name.empty() || !OpenVolume(name, false)) {
        DiskNumber = -1;
        ReadAborted = true;
        return false;
    }
    ++DiskNumber;
    VolumeOffset += left;
    return true;
}

// Sets the read position Distance bytes from the start of the current volume. A target past
// its end goes on through as many volumes as it takes; one at the very end stays there.
bool TZipFile::SeekStart(std::int64_t Distance)
{
    if (ArchiveHandle < 0 || Distance < 0)
        return false;
    while (Distance > VolumeSize) {
        Distance -= VolumeSize;
        if (!NextVolume())
            return false;
    }
    Position = Distance;
    return true;
}

bool TZipFile::SeekCurrent(std::int64_t Distance)
{
    return SeekStart(Position + Distance);
}

// Reads up to Count bytes of the stream, going on into the following volumes. Fewer bytes
// come only when ReadAborted is set: the stream or a volume ended, or a read failed.
std::size_t TZipFile::ReadStream(std::uint8_t* Buffer, std::size_t Count)
{
    std::size_t got = 0;
    while (got < Count) {
        if (ArchiveHandle < 0) {
            ReadAborted = true;
            break;
        }
        if (Position >= VolumeSize) {
            if (!NextVolume())
                break;
            continue;
        }
        std::size_t want =
            static_cast<std::size_t>(std::min<std::int64_t>(Count - got, VolumeSize - Position));
        ssize_t n = ::pread(ArchiveHandle, Buffer + got, want, Position);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ReadAborted = true;  // the volume is shorter than it was, or unreadable
            break;
        }
        Position += n;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

// ---- Local headers ----------------------------------------------------------------------------
// Format notes: signature 50 4B 03 04, then version (2), flags (2), method (2), DOS time (2) and
// date (2), CRC-32 (4), compressed (4) and uncompressed size (4), name length n (2), extra
// length m (2); the name, the extra field and CompSize bytes of data follow. The name ends at
// its first zero byte; a header, its name or its data may each cross into the next volume.

bool TZipFile::ReadLocalHeader()
{
    const std::int64_t offset = VolumeOffset + Position;
    std::uint8_t h[kLocalHeaderSize] = {};
    const std::size_t got = ReadStream(h, sizeof h);
    if (got != sizeof h || Le32(h) != kLocalHeaderSignature) {
        // The end record of an archive without entries is shorter than a local header.
        ScanComplete = got == 0 || (got >= 4 && (Le32(h) == kCentralHeaderSignature ||
                                                 Le32(h) == kEndRecordSignature));
        return false;
    }
    const std::uint16_t nameLength = Le16(h + 26);
    const std::uint16_t extraLength = Le16(h + 28);
    std::string name(nameLength, '\0');
    if (ReadStream(reinterpret_cast<std::uint8_t*>(name.data()), nameLength) != nameLength)
        return false;
    name.resize(std::strlen(name.c_str()));
    if (name.empty())
        return false;
    if (extraLength != 0 && !SeekCurrent(extraLength))
        return false;

    auto item = std::make_unique<TFileItem>();
    item->EntryName = name;
    item->Flags = Le16(h + 6);
    item->Method = Le16(h + 8);
    item->FileDate = Le32(h + 10);
    item->Crc = Le32(h + 14);
    item->CompSize = Le32(h + 18);
    item->Size = Le32(h + 22);
    item->Attributes = 32;
    item->HeaderOffset = offset;
    TotalBytes += item->CompSize;
    Entries.Add(name, std::move(item));
    return true;
}

void TZipFile::ScanLocalHeaders()
{
    ScanComplete = false;
    if (!SeekStart(BaseOffset))
        return;
    while (ReadLocalHeader()) {
        if (!SeekCurrent(Entries.Objects(Entries.Count() - 1)->CompSize))
            break;
    }
}

void TZipFile::SetDestPath(int Index, const std::string& Path)
{
    if (Index >= 0 && Index < Entries.Count())
        Entries.Objects(Index)->DestPath = Path;
}

// ---- CRC-32 -----------------------------------------------------------------------------------

// Format notes: the reflected polynomial 0xEDB88320; the register starts at 0xFFFFFFFF and its
// complement is the CRC. Tables 1 to 7 advance the register over 8 bytes at a time ("slicing by
// eight"): table k gives the effect of a byte followed by k zero bytes.
void TZipFile::MakeCrcTable()
{
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        CrcTable[0][n] = c;
    }
    for (int k = 1; k < 8; ++k)
        for (std::uint32_t n = 0; n < 256; ++n)
            CrcTable[k][n] = (CrcTable[k - 1][n] >> 8) ^ CrcTable[0][CrcTable[k - 1][n] & 0xFF];
}

std::uint32_t TZipFile::UpdateCrcByte(std::uint8_t B, std::uint32_t Crc) const
{
    return CrcTable[0][(Crc ^ B) & 0xFF] ^ (Crc >> 8);
}

void TZipFile::UpdateCrc(const std::uint8_t* Buffer, std::size_t Count, std::uint32_t& Crc) const
{
    const auto& t = CrcTable;
    std::uint32_t c = Crc;
    for (; Count >= 8; Buffer += 8, Count -= 8) {
        const std::uint32_t lo = c ^ Le32(Buffer);
        const std::uint32_t hi = Le32(Buffer + 4);
        c = t[7][lo & 0xFF] ^ t[6][lo >> 8 & 0xFF] ^ t[5][lo >> 16 & 0xFF] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFF] ^ t[2][hi >> 8 & 0xFF] ^ t[1][hi >> 16 & 0xFF] ^ t[0][hi >> 24];
    }
    for (std::size_t i = 0; i < Count; ++i)
        c = UpdateCrcByte(Buffer[i], c);
    Crc = c;
}

// ---- Entry data -------------------------------------------------------------------------------

void TZipFile::ReportProgress()
{
    if (!OnProgress || TotalBytes <= 0)
        return;
    std::int64_t percent = DoneBytes * 100 / TotalBytes;
    OnProgress(static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100)));
}

// The output side of an entry: every byte goes through the CRC, and no more than the entry's
// size is ever written, so a stream that decodes too long stops at once.
bool TZipFile::WriteOutput(const std::uint8_t* Data, std::size_t Count)
{
    if (Count > ExpectedSize - Written) {
        OutputTooLong = true;
        return false;
    }
    if (!Output->Write(Data, Count)) {
        OutputFailed = true;
        return false;
    }
    UpdateCrc(Data, Count, Crc);
    Written += Count;
    return true;
}

// The decoder's input: the entry's data in pieces of at most 32768 bytes, never past its end.
std::size_t TZipFile::ReadInput(const std::uint8_t*& Data)
{
    if (Remaining <= 0)
        return 0;
    std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(Remaining, kChunk));
    std::size_t got = ReadStream(InBuf, want);
    Remaining = got < want ? 0 : Remaining - static_cast<std::int64_t>(got);
    DoneBytes += static_cast<std::int64_t>(got);
    ReportProgress();
    Data = InBuf;
    return got;
}

bool TZipFile::CopyStored()
{
    while (Remaining > 0) {
        std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(Remaining, kChunk));
        std::size_t got = ReadStream(InBuf, want);
        Remaining -= static_cast<std::int64_t>(got);
        DoneBytes += static_cast<std::int64_t>(got);
        ReportProgress();
        if (got < want) {
            Remaining = 0;
            return Fail(TZipError::ReadAborted);
        }
        if (!WriteOutput(InBuf, got))
            return Fail(OutputTooLong ? TZipError::SizeMismatch : TZipError::WriteFailed);
    }
    return true;
}

bool TZipFile::Inflate()
{
    LastInflate = Decoder.Run(*this);
    if (ReadAborted)
        return Fail(TZipError::ReadAborted);
    if (LastInflate == TInflateResult::OutputRefused)
        return Fail(OutputTooLong ? TZipError::SizeMismatch : TZipError::WriteFailed);
    if (LastInflate != TInflateResult::Ok)
        return Fail(TZipError::DecodeFailed);
    // Data left after the last block means the recorded compressed size is wrong.
    if (Decoder.UnusedInput() > 0 || Remaining > 0)
        return Fail(TZipError::SizeMismatch);
    return true;
}

bool TZipFile::Fail(TZipError Error)
{
    LastError = Error;
    return false;
}

// ---- Extraction -------------------------------------------------------------------------------

// Moves to the first byte of the entry's data: past the header whose length the owner gave, or
// past the header found at the entry's offset.
bool TZipFile::SeekToData(const TFileItem& Item)
{
    auto seekFailed = [this] {
        return Fail(ReadAborted ? TZipError::ReadAborted : TZipError::SeekFailed);
    };
    if (!SeekStart(Item.HeaderOffset - VolumeOffset))
        return seekFailed();
    if (Item.HeaderSize > 0)
        return SeekCurrent(Item.HeaderSize) || seekFailed();
    std::uint8_t h[kLocalHeaderSize];
    if (ReadStream(h, sizeof h) != sizeof h)
        return Fail(TZipError::ReadAborted);
    if (Le32(h) != kLocalHeaderSignature)
        return Fail(TZipError::BadHeader);
    return SeekCurrent(std::int64_t{Le16(h + 26)} + Le16(h + 28)) || seekFailed();
}

// Writes the entry's data to OutHandle and checks that it has the recorded size and CRC-32.
bool TZipFile::WriteEntryData(const TFileItem& Item)
{
    Crc = 0xFFFFFFFF;
    Remaining = Item.CompSize;
    Written = 0;
    ExpectedSize = Item.Size;
    OutputFailed = OutputTooLong = false;
    if (Item.CompSize > 0 && !(Item.Method == 0 ? CopyStored() : Inflate()))
        return false;
    if (Written != Item.Size)
        return Fail(TZipError::SizeMismatch);
    if (Item.Crc != 0 && Item.Crc != (Crc ^ 0xFFFFFFFFu))
        return Fail(TZipError::CrcMismatch);
    return true;
}

// Gives the output the entry's date and, with the read-only attribute, takes away its write
// permissions. Failures are ignored.
void TZipFile::StampOutput(const TFileItem& Item)
{
    std::time_t when = DosDateToTime(Item.FileDate);
    if (when != -1) {
        struct timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_NOW;
        times[1].tv_sec = when;
        times[1].tv_nsec = 0;
        ::futimens(OutHandle, times);
    }
    struct stat st;
    if (!(Item.Attributes & (1 | kExecutableAttribute)) || ::fstat(OutHandle, &st) != 0)
        return;
    mode_t mode = st.st_mode & 07777;
    if (Item.Attributes & kExecutableAttribute)
        mode |= (mode & 0444) >> 2;
    if (Item.Attributes & 1)
        mode &= ~mode_t{0222};
    ::fchmod(OutHandle, mode);
}

bool TZipFile::ExtractFile(int Index)
{
    LastError = TZipError::None;
    LastInflate = TInflateResult::Ok;
    if (Index < 0 || Index >= Entries.Count())
        return Fail(TZipError::BadIndex);
    TFileItem& item = *Entries.Objects(Index);
    if (item.Skip)
        return true;
    if (item.Method != 0 && item.Method != 8)
        return Fail(TZipError::BadMethod);
    if (item.Flags & kUnsupportedFlags)
        return Fail(TZipError::Unsupported);
    const bool folderEntry = IsFolderEntryName(item.EntryName);
    const std::string_view named = WithoutTrailingSeparators(item.EntryName);
    if (!IsSafeEntryName(named))
        return Fail(TZipError::UnsafeName);
    if (folderEntry && item.CompSize > 0)
        return Fail(TZipError::SizeMismatch);   // a folder holds no data
    ReadAborted = false;
    if (!folderEntry && !SeekToData(item))
        return false;

    if (item.DestPath.empty())
        item.DestPath = DefaultDestPath;
    const std::string name = FileNamePart(named);
    const std::string target = JoinPath(item.DestPath, name);
    const std::string folder = item.DestPath.empty() ? std::string(".") : item.DestPath;
    if (!DirectoryExists(folder))
        ForceDirectories(folder);
    if (!DirectoryExists(folder))
        return Fail(TZipError::FolderFailed);
    if (folderEntry)
        return MakeFolder(target) || Fail(TZipError::FolderFailed);

    // The data goes to a new file beside the target, which it replaces only once complete.
    FileReplacement output(target);
    if (output.State() != FileReplacement::Outcome::Open)
        return Fail(TZipError::CreateFailed);
    Output = &output;
    OutHandle = output.Handle();
    bool ok = WriteEntryData(item);
    // An empty entry keeps the current date and normal attributes.
    if (ok && item.CompSize > 0)
        StampOutput(item);
    if (ok) {
        const FileReplacement::Outcome outcome = output.Commit();
        if (outcome == FileReplacement::Outcome::RenameFailed)
            ok = Fail(TZipError::CommitFailed);
        else if (outcome != FileReplacement::Outcome::Done)
            ok = Fail(TZipError::WriteFailed);
    }
    Output = nullptr;
    OutHandle = -1;
    return ok;
}
