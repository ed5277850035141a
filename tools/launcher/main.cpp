// The install media's launcher: starts "Sudrex" from its own folder with the launcher's path as
// the only parameter, and reports when it cannot.
#include <climits>
#include <cstdio>
#include <cerrno>
#include <cstring>

#include <unistd.h>

int main()
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 1;
    self[length] = '\0';
    char engine[PATH_MAX];
    std::snprintf(engine, sizeof engine, "%s", self);
    char* slash = std::strrchr(engine, '/');
    if (!slash || static_cast<std::size_t>(slash - engine) + 8 >= sizeof engine)
        return 1;
    std::strcpy(slash + 1, "Sudrex");
    char* const argv[] = {engine, self, nullptr};
    ::execv(engine, argv);
    std::fprintf(stderr, "Cannot start %s: %s\n", engine, std::strerror(errno));
    return 1;
}
