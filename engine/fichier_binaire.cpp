/*
 * Both reads open through OpenRegularFile and share lire_debut, which fills a private buffer and
 * copies it to the caller only after the last check passes.
 */
#include "engine/fichier_binaire.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

#include "platform/system/files.h"

Fichier ouvrir_lecture(const char* chemin)
{
    const int fd = OpenRegularFile(chemin);
    if (fd < 0)
        return nullptr;
    Fichier f(::fdopen(fd, "rb"));
    // fdopen owns the descriptor only on success, so after a failure it must be closed here.
    if (!f)
        ::close(fd);
    return f;
}

namespace {

bool lire_debut(std::FILE* f, void* dest, std::size_t n, bool exact)
{
    // Read into a buffer of our own first: a file that ends early must change nothing.
    std::unique_ptr<unsigned char[]> tampon(new (std::nothrow) unsigned char[n]);
    if (!tampon)
        return false;
    if (std::fread(tampon.get(), 1, n, f) != n)
        return false;
    // End of file shows only on a read past the data: with n = 8, a 9-byte file passes fread and
    // fails here.
    if (exact && std::fgetc(f) != EOF)
        return false;
    std::memcpy(dest, tampon.get(), n);
    return true;
}

} // namespace

bool lire_fichier_complet(const char* chemin, void* dest, std::size_t n)
{
    Fichier f = ouvrir_lecture(chemin);
    return f && lire_debut(f.get(), dest, n, false);
}

bool lire_fichier_exact(const char* chemin, void* dest, std::size_t n)
{
    Fichier f = ouvrir_lecture(chemin);
    return f && lire_debut(f.get(), dest, n, true);
}

bool ecrire_fichier_complet(const char* chemin, const void* source, std::size_t n)
{
    return ReplaceFileContents(chemin, source, n);
}
