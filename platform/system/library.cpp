/*
 * Loads a library, runs one of its functions and unloads it, writing the status only when the
 * function ran.
 */
#include "platform/system/library.h"

#include <dlfcn.h>

LibraryCall CallLibraryStatusFunction(const std::string& file, const char* name, std::int32_t& status)
{
    // A name without a '/' would send the loader down its search path.
    const std::string path = file.find('/') == std::string::npos ? "./" + file : file;
    // RTLD_NOW makes unresolved symbols fail here rather than during the call.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return LibraryCall::NoLibrary;
    using StatusFunction = std::int32_t (*)();
    void* symbol = ::dlsym(library, name);
    LibraryCall outcome = LibraryCall::NoExport;
    if (symbol) {
        status = reinterpret_cast<StatusFunction>(symbol)();
        outcome = LibraryCall::Called;
    }
    ::dlclose(library);
    return outcome;
}
