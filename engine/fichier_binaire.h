// Whole-file reads and writes for the engine's binary tables. A read fills the caller's buffer only
// when the file holds at least the bytes asked for; a write replaces the file through the system
// layer's FileReplacement (a new file beside it renamed over it once every byte is on disk; a
// read-only file is refused), so a failed write leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

struct FermerFichier {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

// Opens a file for reading; null when it is missing or no regular file (a FIFO or a device put in
// a file's place is refused at once instead of waiting for a writer).
Fichier ouvrir_lecture(const char* chemin);

// Reads the first n bytes of the file into dest. Returns false, with dest untouched, when the file
// cannot be opened, is no regular file or holds fewer than n bytes.
bool lire_fichier_complet(const char* chemin, void* dest, std::size_t n);
// The same for a file that must hold exactly n bytes: a longer one is refused too.
bool lire_fichier_exact(const char* chemin, void* dest, std::size_t n);
// Writes n bytes from source as the whole content of the file. Returns false when any step fails;
// the old file, if any, is then unchanged and no temporary file is left behind.
bool ecrire_fichier_complet(const char* chemin, const void* source, std::size_t n);
