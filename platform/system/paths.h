// Paths: case-insensitive resolution, the current folder, file tests and directory search.
//
// Names in the program's data are case-insensitive while Linux names are not: every component
// whose exact name is missing is looked up without regard to case, so "parametres/defaut.par"
// finds "Parametres/defaut.par". A backslash separates components like '/'.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/system/files.h"

// The path with every existing component spelled as on disk; components that do not exist
// (a file about to be created) stay as given.
std::string ResolvePath(const std::string& path);

std::string GetCurrentDir();
bool SetCurrentDir(const std::string& path);   // resolved; false when it fails

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// fopen on the resolved path; for reading, only a regular file opens (a FIFO or a device is
// refused at once rather than waited on).
std::FILE* OpenFile(const std::string& path, const char* mode);
// Reads a whole regular file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& contents);
// Replaces the resolved file with contents as FileReplacement does (platform/system/files.h);
// false, with the old file as it was, when the file may not or could not be replaced.
bool WriteFileReplacing(const std::string& path, const std::string& contents);
// Replaces the resolved files as one change, as ReplaceFilesTogether does.
bool WriteFilesReplacing(std::vector<FileContents> files);

std::string ExtractFileName(const std::string& path);
std::string ExtractFilePath(const std::string& path);   // with its trailing '/'
std::string ExtractFileExt(const std::string& path);    // with the dot, "" when none
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string IncludeTrailingPathDelimiter(const std::string& path);

// Directory search in the classic shape: returns 0 on a match, non-zero when there is none.
// The pattern's folder is resolved; its name part is a wildcard matched without regard to case.
enum : int { faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faDirectory = 0x10, faArchive = 0x20, faAnyFile = 0x3F };
struct TSearchRec {
    std::string Name;
    std::int64_t Size = 0;
    int Attr = 0;
    std::vector<std::string> pending;   // the remaining matches, in name order
    std::string folder;
    int wanted = 0;
};
int FindFirst(const std::string& pattern, int attr, TSearchRec& rec);
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);
