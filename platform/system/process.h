// Starting programs and opening documents, always with an argument vector, never a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Starts argv[0] (searched on PATH) with the other arguments, detached; false when it cannot start.
bool StartProgram(const std::vector<std::string>& argv, const std::string& workingFolder = "");
// Opens a document with the desktop's handler (xdg-open).
bool OpenDocument(const std::string& path);
// Opens a text file in a text editor: xdg-open, else the first editor found on PATH.
bool OpenTextFile(const std::string& path);
// Splits a command line into arguments: blanks separate, double quotes group, "" inside quotes
// is a quote. No other character is special.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// Test seam: when set, every start goes to it instead (argv, working folder).
void SetProgramStarter(std::function<bool(const std::vector<std::string>&, const std::string&)> starter);
