#include "engine/fichier_binaire.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FermerFichier {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

} // namespace

bool lire_fichier_complet(const char* chemin, void* dest, std::size_t n)
{
    Fichier f(std::fopen(chemin, "rb"));
    if (!f)
        return false;
    // Read into a buffer of our own first: a file that ends early must change nothing.
    std::unique_ptr<unsigned char[]> tampon(new (std::nothrow) unsigned char[n]);
    if (!tampon)
        return false;
    if (std::fread(tampon.get(), 1, n, f.get()) != n)
        return false;
    std::memcpy(dest, tampon.get(), n);
    return true;
}

bool ecrire_fichier_complet(const char* chemin, const void* source, std::size_t n)
{
    std::string temporaire = std::string(chemin) + ".XXXXXX";
    const int fd = ::mkstemp(temporaire.data());
    if (fd < 0)
        return false;
    Fichier f(::fdopen(fd, "wb"));
    if (!f) {
        ::close(fd);
        std::remove(temporaire.c_str());
        return false;
    }
    bool ok = std::fwrite(source, 1, n, f.get()) == n;
    ok = std::fflush(f.get()) == 0 && ok;
    ok = ok && ::fsync(fd) == 0;
    ok = std::fclose(f.release()) == 0 && ok;
    // mkstemp creates the file for its owner only; give it the usual permissions.
    const mode_t masque = ::umask(0);
    ::umask(masque);
    ok = ok && ::chmod(temporaire.c_str(), 0666 & ~masque) == 0;
    ok = ok && std::rename(temporaire.c_str(), chemin) == 0;
    if (!ok)
        std::remove(temporaire.c_str());
    return ok;
}
