// Shared libraries: calling a self-registration entry point of a library file.
#pragma once

#include <cstdint>
#include <string>

enum class LibraryCall {
    Called,     // the function ran; its status is in `status`
    NoLibrary,  // the file does not load as a shared library
    NoExport,   // the library has no function of that name
};

// Loads the library at Linux path `file` (exactly that file, never one found on a search path),
// calls its exported function `name` (no arguments, a 32-bit status) and unloads it again.
LibraryCall CallLibraryStatusFunction(const std::string& file, const char* name, std::int32_t& status);
