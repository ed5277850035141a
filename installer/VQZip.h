// VQZip: the installer's archive reader.
//
// The archive is a run of ZIP local entries (header, name, extra field, data) read one after
// another; the central directory is never consulted. It is one file, optionally starting at a
// base offset (the archive appended to the launcher at byte 65536), or a byte stream cut into
// volumes "disk.d01", "disk.d02"... that the owner hands over one by one through OnNextDisk.
// Offsets are positions in the whole stream, counted from byte 0 of the first file.
//
// Entries come from ScanLocalHeaders or from the owner. ExtractFile writes one entry beside its
// target under a temporary name, checks size and CRC-32, and only then renames it over the
// target, so a failed entry leaves any old file as it was and nothing half-written.
#pragma once

#include "installer/Inflate.h"
#include "platform/system/paths.h"

class FileReplacement;

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where the archive appended to the launcher starts.
inline constexpr std::int64_t kLauncherArchiveOffset = 65536;

// An attribute bit beyond the DOS byte: the file is a program (what ".exe" told Windows), so it
// is extracted executable wherever it is readable.
inline constexpr std::uint32_t kExecutableAttribute = 0x8000;

// One archive entry.
class TFileItem {
public:
    std::string EntryName;         // name in the archive; its file-name part names the output
    std::string DestPath;          // output folder ("/" at the end); empty: DefaultDestPath
    std::uint32_t CompSize = 0;    // bytes of data in the archive
    std::uint32_t Size = 0;        // bytes once extracted; the output must have exactly this
    std::uint16_t Flags = 0;       // general-purpose flags of the header
    std::uint16_t Method = 0;      // 0 stored, 8 deflated
    std::uint32_t FileDate = 0;    // MS-DOS time (low 16 bits) and date (high 16 bits)
    std::uint32_t Crc = 0;         // CRC-32 of the data; 0 means not checked
    std::uint32_t Attributes = 0;  // DOS attributes; 1 (read-only) makes the file read-only,
                                   // kExecutableAttribute makes it a program
    bool Skip = false;             // ExtractFile does nothing and succeeds
    std::int64_t HeaderOffset = 0; // offset of the local header in the stream
    std::int32_t HeaderSize = 0;   // 30 + name + extra; 0 or less: read from the header
};

// The reader's entries: a list of keys each with the item it owns, in insertion order; equal
// keys are allowed and the first match wins a look-up, which ignores ASCII letter case.
class TZipEntries {
public:
    int Add(std::string Key, std::unique_ptr<TFileItem> Item);
    int IndexOf(std::string_view Key) const;
    int Count() const { return static_cast<int>(Items.size()); }
    const std::string& Strings(int Index) const { return Items.at(Index).first; }
    TFileItem* Objects(int Index) const { return Items.at(Index).second.get(); }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TFileItem>>> Items;
};

// Why the last ExtractFile failed.
enum class TZipError {
    None,
    BadIndex,      // no entry with that index
    BadMethod,     // neither stored nor deflated
    Unsupported,   // encrypted, or sizes only after the data
    UnsafeName,    // absolute, "..", a drive, or no file name: would leave the folder
    SeekFailed,    // the header offset is not in the archive
    BadHeader,     // no local header at the entry's offset
    ReadAborted,   // a volume ended early, or the next one was refused or could not be opened
    FolderFailed,  // the destination folder does not exist and cannot be made
    CreateFailed,  // the temporary output file cannot be created, or the target is protected
    WriteFailed,   // writing the output failed
    DecodeFailed,  // the Deflate data is bad (LastInflate says how)
    SizeMismatch,  // the output or the compressed data does not have the recorded size
    CrcMismatch,   // the output's CRC-32 differs from the entry's
    CommitFailed,  // the finished file could not be moved over the target
};

// Short lower-case name of an error, for messages and tool output ("crc-mismatch").
const char* ZipErrorName(TZipError Error);

class TZipFile : private TInflateIo {
public:
    // Opens the first file of the archive. A missing or empty file leaves the reader without a
    // volume (nothing scanned, every extraction fails); one that exists but cannot be opened
    // is also reported through ZipMessageBox.
    explicit TZipFile(const std::string& FileName);
    ~TZipFile();
    TZipFile(const TZipFile&) = delete;
    TZipFile& operator=(const TZipFile&) = delete;

    // Adds an entry per local header from BaseOffset on, until something that is not a local
    // header. Entries found before the stop stay; ScanComplete tells whether the stop was the
    // archive's own end.
    void ScanLocalHeaders();
    // Writes entry Index to DestPath + the file-name part of EntryName. True on success and for
    // an entry marked Skip; false with LastError (and ReadAborted) telling why.
    bool ExtractFile(int Index);
    // Sets the DestPath of entry Index; an index outside the list does nothing.
    void SetDestPath(int Index, const std::string& Path);

    // CRC-32 of ISO 3309 / ITU-T V.42, as ZIP uses it.
    void MakeCrcTable();
    std::uint32_t UpdateCrcByte(std::uint8_t B, std::uint32_t Crc) const;
    void UpdateCrc(const std::uint8_t* Buffer, std::size_t Count, std::uint32_t& Crc) const;

    bool HasVolume() const { return ArchiveHandle >= 0; }
    const std::string& ArchiveName() const { return CurrentName; }

    // Set by the owner.
    std::int64_t BaseOffset = 0;  // where the archive starts in the first file
    std::string DefaultDestPath;
    std::int64_t TotalBytes = 0;  // denominator of the progress percentage
    // Asked for volume DiskNumber; FileName holds the current volume's path and must be set to
    // the next one's, or to "" to give up.
    std::function<void(int DiskNumber, std::string& FileName)> OnNextDisk;
    // Percentage of TotalBytes read so far, after every read of entry data.
    std::function<void(int Percent)> OnProgress;
    TZipEntries Entries;

    // Read by the owner.
    // The last scan stopped at the central directory, at the end record of an archive without
    // entries, or where the data ended (or the owner gave no next volume): not on a damaged or
    // cut header.
    bool ScanComplete = false;
    bool ReadAborted = false;
    TZipError LastError = TZipError::None;
    TInflateResult LastInflate = TInflateResult::Ok;
    std::int64_t DoneBytes = 0;  // entry data read by this reader over all extractions

private:
    std::size_t ReadInput(const std::uint8_t*& Data) override;
    bool WriteOutput(const std::uint8_t* Data, std::size_t Count) override;

    bool OpenVolume(const std::string& Name, bool Report);
    void CloseVolume();
    bool NextVolume();
    bool SeekStart(std::int64_t Distance);
    bool SeekCurrent(std::int64_t Distance);
    std::size_t ReadStream(std::uint8_t* Buffer, std::size_t Count);
    bool ReadLocalHeader();
    void ReportProgress();
    bool CopyStored();
    bool Inflate();
    bool SeekToData(const TFileItem& Item);
    bool WriteEntryData(const TFileItem& Item);
    void StampOutput(const TFileItem& Item);
    bool Fail(TZipError Error);

    int ArchiveHandle = -1;
    std::string CurrentName;
    int DiskNumber = -1;          // number of the open volume, -1 when it has none
    std::int64_t Position = 0;    // read position in the current volume
    std::int64_t VolumeSize = 0;
    std::int64_t VolumeOffset = 0;  // stream offset of the current volume's first byte
    std::int64_t Remaining = 0;     // entry data not yet read
    int OutHandle = -1;                  // the output file's descriptor during an extraction
    FileReplacement* Output = nullptr;   // the output file during an extraction
    std::uint64_t Written = 0;
    std::uint32_t ExpectedSize = 0;
    bool OutputFailed = false;
    bool OutputTooLong = false;
    std::uint32_t Crc = 0;
    std::uint32_t CrcTable[8][256];  // [0] is the byte table
    std::uint8_t InBuf[32768];
    TInflater Decoder;
};

// Shows a reader's message (the one box of TZipFile's constructor). The installer points it at
// its message box; by default it writes to standard error.
extern std::function<void(const std::string& Text, const std::string& Caption)> ZipMessageBox;

// Creates Path and its missing parents; the caller checks the outcome with DirectoryExists.
void ForceDirectories(const std::string& Path);
// True when an entry name stays inside the destination folder: not absolute, no drive, no ".."
// part, and a file name after its last separator.
bool IsSafeEntryName(std::string_view Name);
// A folder entry, as zip -r stores each folder: its name ends in "/" (or "\\"). Extracting one
// creates the folder of its own name (the file-name part of the name without the ending
// separators) in the destination, under the same rules as a file's name, and writes nothing.
bool IsFolderEntryName(std::string_view Name);
// The text after the last "/", "\" or ":" of an entry name.
std::string FileNamePart(std::string_view Name);
inline int MinInt(int A, int B) { return A < B ? A : B; }
