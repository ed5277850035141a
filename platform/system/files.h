// Opening a file for reading, and replacing a file whole.
//
// A replacement never writes into the file it replaces: the new contents go to a file of their
// own beside it, created exclusively under a fresh name (a file or a link already standing at
// that name is never opened), flushed to the disk, and renamed over the target; the folder is
// flushed last so the new name lasts too. A failed replacement leaves the target as it was and
// removes its new file. The new file takes the target's permission bits, or the usual ones for a
// file that did not exist. A target that may not be replaced (a folder, or a file its user cannot
// write, such as a read-only one) is refused before anything is created.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class FileReplacement {
public:
    enum class Outcome {
        Open,          // the new file is ready for writing
        Done,          // committed: the target holds the new contents
        Protected,     // the target may not be replaced; nothing was created
        CreateFailed,  // no new file could be made beside the target
        WriteFailed,   // writing or flushing the new file failed
        RenameFailed,  // the finished file could not take the target's name
    };

    explicit FileReplacement(const std::string& target);
    ~FileReplacement();   // an uncommitted new file is removed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    Outcome State() const { return state_; }
    // The new file's descriptor while it is open; -1 otherwise.
    int Handle() const { return fd_; }
    bool Write(const void* data, std::size_t size);
    // Flushes, closes and renames the new file over the target.
    Outcome Commit();

private:
    void discard();

    std::string target_, temp_;
    int fd_ = -1;
    Outcome state_;
};

// Replaces `target` with `size` bytes; true when the target holds them.
bool ReplaceFileContents(const std::string& target, const void* data, std::size_t size);

// Files that change together: every new file is written and flushed before the first one takes
// its target's name, so a full disk or a write error changes none of them. Should a later rename
// fail, the targets already replaced get their old contents back (or are removed when they did
// not exist before). True when every target holds its new contents.
struct FileContents {
    std::string target;
    std::string contents;
};
bool ReplaceFilesTogether(const std::vector<FileContents>& files);

// Opens an existing file for reading without waiting on it: a FIFO, a device or a folder is
// refused as unreadable (-1, errno EINVAL), so that reading one never hangs.
int OpenRegularFile(const std::string& path);

// True when a process other than this one holds the file open or has it mapped, as its open
// descriptors and mappings under /proc show (processes of other users that /proc hides from us
// do not count).
bool FileHeldByAnotherProcess(const std::string& path);
