/*
 * Puts new contents in a temporary file beside the target and renames it over the target, so a
 * reader sees the old file or the new one, not a mixture. The constructor creates the temporary
 * file, Write fills it and Commit finishes it; the stored state makes later steps refuse once one
 * has failed. Group replacement prepares all its files this way before committing the first.
 * Separate helpers open regular files without blocking and look through /proc for other users of a
 * file.
 */
#include "platform/system/files.h"

#include "platform/system/paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives "." so that the temporary file still gets
// a usable folder.
std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t usualMode()
{
    // The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A folder, or a regular file without write permission for anyone or for this user.
bool mayNotReplace(const struct stat& st, const std::string& target)
{
    if (S_ISDIR(st.st_mode))
        return true;
    // Both tests are needed: access() grants root writing even on a file of mode 0444, which the
    // permission bits still refuse.
    return S_ISREG(st.st_mode) && ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0);
}

// Failures are ignored: the rename has happened, and some file systems cannot flush a folder.
void flushFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// The state starts as CreateFailed, so an early return needs to set it only for another outcome.
FileReplacement::FileReplacement(const std::string& target) : target_(target), state_(Outcome::CreateFailed)
{
    // A link at the target is replaced itself, so its mode tells nothing.
    mode_t mode = usualMode();
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0) {
        if (mayNotReplace(st, target)) {
            state_ = Outcome::Protected;
            return;
        }
        if (S_ISREG(st.st_mode))
            mode = st.st_mode & 0777;
    }
    // The name stays hidden and short enough to be a valid name beside a long one.
    const std::string folder = folderOf(target);
    // "/etc/app.conf" gives "/etc/.app.conf.XXXXXX". Staying in the target's folder keeps the
    // rename on one file system, and the name takes at most 1 + 200 + 7 = 208 bytes.
    std::string pattern = (folder == "/" ? "" : folder) + "/." + nameOf(target).substr(0, 200) + ".XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);   // O_CREAT | O_EXCL: never through a link
    if (fd_ < 0)
        return;
    // mkostemp has written the chosen name into the pattern. It is recorded only now, so discard()
    // cannot unlink a file that this object did not create.
    temp_ = pattern;
    // mkostemp creates the file with mode 0600, so the wanted mode is set explicitly, and fchmod
    // is not subject to the umask.
    if (::fchmod(fd_, mode) != 0) {
        discard();
        return;
    }
    state_ = Outcome::Open;
}

FileReplacement::~FileReplacement()
{
    if (state_ != Outcome::Done)
        discard();
}

// Can run twice, from a failed step and again from the destructor, because it resets both the
// descriptor and the name.
void FileReplacement::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
}

bool FileReplacement::Write(const void* data, std::size_t size)
{
    if (state_ != Outcome::Open)
        return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        // A signal before any byte was written is no failure; the same piece is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes for a non-empty request counts as failure too, or the loop might not end.
        if (n <= 0) {
            state_ = Outcome::WriteFailed;
            return false;
        }
        // write() may take only part of the data, so the loop goes on with the rest.
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

FileReplacement::Outcome FileReplacement::Commit()
{
    // A second call, or one after a failed Write, reports the earlier outcome and touches nothing.
    if (state_ != Outcome::Open)
        return state_;
    // The new contents reach the disk before they take the target's name.
    const bool flushed = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    // Cleared even when close fails, so that discard() does not close the same number again.
    fd_ = -1;
    if (!flushed || !closed) {
        state_ = Outcome::WriteFailed;
        discard();
        return state_;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        state_ = Outcome::RenameFailed;
        discard();
        return state_;
    }
    temp_.clear();
    state_ = Outcome::Done;
    flushFolder(folderOf(target_));
    return state_;
}

bool ReplaceFileContents(const std::string& target, const void* data, std::size_t size)
{
    FileReplacement out(target);
    return out.Write(data, size) && out.Commit() == FileReplacement::Outcome::Done;
}

int OpenRegularFile(const std::string& path)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    // The check is on the open descriptor, not the path, so it concerns the very file that will be
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close(), which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    // O_NONBLOCK was wanted only for the opening; the caller gets a descriptor without it.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

namespace {

// A mapping line of /proc/PID/maps: "start-end perms offset major:minor inode path".
bool MappingIsFile(const std::string& line, dev_t device, ino_t inode)
{
    unsigned major = 0, minor = 0;
    unsigned long long node = 0;
    // Skipped fields are not counted, hence 3. The device numbers are hexadecimal and the inode
    // decimal: "08:10 1234" is major 8, minor 16, inode 1234.
    if (std::sscanf(line.c_str(), "%*s %*s %*s %x:%x %llu", &major, &minor, &node) != 3)
        return false;
    return node == inode && makedev(major, minor) == device;
}

// Compares device and inode rather than names, so a file opened through another hard link is found
// as well.
bool ProcessHolds(const std::string& process, dev_t device, ino_t inode)
{
    const std::string fds = process + "/fd";
    if (DIR* dir = ::opendir(fds.c_str())) {
        bool held = false;
        while (const dirent* entry = ::readdir(dir)) {
            struct stat st;
            if (entry->d_name[0] != '.' && ::stat((fds + "/" + entry->d_name).c_str(), &st) == 0 &&
                st.st_dev == device && st.st_ino == inode) {
                held = true;
                break;
            }
        }
        ::closedir(dir);
        if (held)
            return true;
    }
    // A mapping outlives the descriptor it was made from, as with loaded libraries, so the
    // descriptors alone do not settle it.
    std::FILE* maps = std::fopen((process + "/maps").c_str(), "re");
    if (!maps)
        return false;
    bool mapped = false;
    char line[4096];
    while (!mapped && std::fgets(line, sizeof line, maps))
        mapped = MappingIsFile(line, device, inode);
    std::fclose(maps);
    return mapped;
}

} // namespace

bool ReplaceFilesTogether(const std::vector<FileContents>& files)
{
    std::vector<std::unique_ptr<FileReplacement>> news;
    for (const FileContents& f : files) {
        auto r = std::make_unique<FileReplacement>(f.target);
        // Write fails first when the constructor did, so fsync is not reached with a descriptor of
        // -1.
        if (!r->Write(f.contents.data(), f.contents.size()) || ::fsync(r->Handle()) != 0)
            return false;   // the new files are removed; no target was touched
        news.push_back(std::move(r));
    }
    // Old contents are read just before the renames, for putting them back.
    std::vector<std::optional<std::string>> olds;
    for (const FileContents& f : files) {
        std::string old;
        olds.push_back(ReadWholeFile(f.target, old) ? std::optional<std::string>(std::move(old)) : std::nullopt);
    }
    for (std::size_t i = 0; i < news.size(); ++i) {
        if (news[i]->Commit() == FileReplacement::Outcome::Done)
            continue;
        // Only targets before i were renamed; the failed one still has its old file. The temporary
        // files not yet committed go with their objects.
        for (std::size_t k = 0; k < i; ++k) {
            if (olds[k])
                ReplaceFileContents(files[k].target, olds[k]->data(), olds[k]->size());
            else
                ::unlink(files[k].target.c_str());
        }
        return false;
    }
    return true;
}

bool FileHeldByAnotherProcess(const std::string& path)
{
    struct stat target;
    if (::stat(path.c_str(), &target) != 0)
        return false;
    const std::string self = std::to_string(::getpid());
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool held = false;
    while (!held) {
        const dirent* entry = ::readdir(proc);
        if (!entry)
            break;
        const std::string pid = entry->d_name;
        // Only entries made wholly of digits are processes; this also passes over names such as
        // "self".
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == self)
            continue;
        held = ProcessHolds("/proc/" + pid, target.st_dev, target.st_ino);
    }
    ::closedir(proc);
    return held;
}
