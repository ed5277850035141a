/*
 * Finds files and folders whose names may differ in case from those on disk, and does the file
 * work on the result. Functions that touch a given path on disk send it through ResolvePath first,
 * while the Extract functions and ChangeFileExt only cut strings. A directory search collects its
 * matches once in FindFirst, and FindNext then hands them out from the record.
 */
#include "platform/system/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/system/files.h"
#include "platform/system/masks.h"
#include "platform/system/text.h"

namespace fs = std::filesystem;

namespace {

// Runs of separators give no empty parts and a leading one leaves no trace, so the caller must
// remember whether the path was absolute: "/a//b" gives "a" and "b".
std::vector<std::string> splitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!cur.empty())
                parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    return parts;
}

} // namespace

std::string ResolvePath(const std::string& path)
{
    if (path.empty())
        return path;
    std::string normal = path;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    std::error_code ec;
    // A path that exists as spelled needs no folder scan and comes back with only its backslashes
    // turned.
    if (fs::exists(normal, ec))
        return normal;
    const bool absolute = normal[0] == '/';
    std::string result = absolute ? "/" : "";
    bool missing = false;   // once a component is missing, the rest stays as given
    for (const std::string& part : splitComponents(normal)) {
        std::string next = result + part;
        // Dot components are kept as they are, since a folder scan does not list them.
        if (!missing && part != "." && part != ".." && !fs::exists(next, ec)) {
            const fs::path folder = result.empty() ? fs::path(".") : fs::path(result);
            std::string found;
            for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
                const std::string name = it->path().filename().string();
                // An exact name wins over one that differs in case. It can turn up here although
                // exists said no, because exists follows links and a link may point nowhere. Among
                // several inexact matches the last one listed is taken.
                if (SameText(name, part)) {
                    found = name;
                    if (name == part)
                        break;
                }
            }
            if (found.empty())
                missing = true;
            else
                next = result + found;
        }
        result = next + "/";
    }
    // Each component added a slash, so the last one goes unless the caller wrote it:
    // "parametres/defaut.par" has become "Parametres/defaut.par/" by now.
    if (!result.empty() && result.back() == '/' && normal.back() != '/' && result.size() > 1)
        result.pop_back();
    return result;
}

std::string GetCurrentDir()
{
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

bool SetCurrentDir(const std::string& path)
{
    return ::chdir(ResolvePath(path).c_str()) == 0;
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(ResolvePath(path), ec);
}

bool DirectoryExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(ResolvePath(path), ec);
}

std::FILE* OpenFile(const std::string& path, const char* mode)
{
    const std::string resolved = ResolvePath(path);
    // Modes that can write, "r+" included, go straight to fopen; only plain reading takes the
    // regular-file check.
    if (mode[0] != 'r' || std::string(mode).find('+') != std::string::npos)
        return std::fopen(resolved.c_str(), mode);
    const int fd = OpenRegularFile(resolved);
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::fdopen(fd, mode);
    // fdopen takes over the descriptor only when it succeeds, so a failure has to close it here.
    if (!f)
        ::close(fd);
    return f;
}

bool ReadWholeFile(const std::string& path, std::string& contents)
{
    std::FILE* f = OpenFile(path, "rb");
    if (!f)
        return false;
    std::string read;
    char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        read.append(chunk, n);
    // fread returns 0 at the end and on an error alike; ferror tells them apart, and contents is
    // left alone on failure.
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    if (ok)
        contents = std::move(read);
    return ok;
}

bool WriteFileReplacing(const std::string& path, const std::string& contents)
{
    return ReplaceFileContents(ResolvePath(path), contents.data(), contents.size());
}

bool WriteFilesReplacing(std::vector<FileContents> files)
{
    for (FileContents& f : files)
        f.target = ResolvePath(f.target);
    return ReplaceFilesTogether(files);
}

std::string ExtractFileName(const std::string& path)
{
    const auto p = path.find_last_of("/\\");
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string ExtractFilePath(const std::string& path)
{
    const auto p = path.find_last_of("/\\");
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string ExtractFileExt(const std::string& path)
{
    const std::string name = ExtractFileName(path);
    // Searching the bare name keeps a dot in a folder name from counting: "dir.d/file" has no
    // extension.
    const auto p = name.find_last_of('.');
    return p == std::string::npos ? std::string() : name.substr(p);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext)
{
    const std::string name = ExtractFileName(path);
    const auto p = name.find_last_of('.');
    // Only the extension's length comes off the whole path, so the folder stays: "dir.d/a.txt" has
    // 11 characters and loses 5 - 1 = 4, which leaves "dir.d/a".
    const std::string stem = p == std::string::npos ? path : path.substr(0, path.size() - (name.size() - p));
    return stem + ext;
}

std::string IncludeTrailingPathDelimiter(const std::string& path)
{
    if (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        return path;
    return path + "/";
}

int FindFirst(const std::string& pattern, int attr, TSearchRec& rec)
{
    rec = TSearchRec();
    rec.wanted = attr;
    std::string folder = ExtractFilePath(pattern);
    const std::string mask = ExtractFileName(pattern);
    rec.folder = folder.empty() ? std::string() : ResolvePath(folder);
    if (!rec.folder.empty() && rec.folder.back() != '/')
        rec.folder += '/';
    std::error_code ec;
    for (fs::directory_iterator it(rec.folder.empty() ? fs::path(".") : fs::path(rec.folder), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool dir = it->is_directory(ec);
        // Of the attribute bits only faDirectory filters; plain files are listed whatever attr
        // says.
        if (dir && !(attr & faDirectory))
            continue;
        if (MaskMatches(mask, name))
            rec.pending.push_back(name);
    }
    std::sort(rec.pending.begin(), rec.pending.end());
    std::reverse(rec.pending.begin(), rec.pending.end());   // taken from the back
    return FindNext(rec);
}

int FindNext(TSearchRec& rec)
{
    if (rec.pending.empty())
        return 18;   // no more files
    rec.Name = rec.pending.back();
    rec.pending.pop_back();
    std::error_code ec;
    // Attributes and size are read now, not in FindFirst, so a file removed in between is still
    // reported, with size 0.
    const fs::path full = fs::path(rec.folder.empty() ? "." : rec.folder) / rec.Name;
    rec.Attr = fs::is_directory(full, ec) ? faDirectory : faArchive;
    rec.Size = rec.Attr == faDirectory ? 0 : static_cast<std::int64_t>(fs::file_size(full, ec));
    if (ec)
        rec.Size = 0;
    return 0;
}

void FindClose(TSearchRec& rec)
{
    rec.pending.clear();
}
