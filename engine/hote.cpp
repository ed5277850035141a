/*
 * Keeps the current host in a pointer that is never null, so hote() can dereference it unchecked.
 */
#include "engine/hote.h"

#include <cstdio>

namespace {
HoteMoteur hote_console;
HoteMoteur* hote_courant = &hote_console;
} // namespace

void HoteMoteur::afficher_erreur(const std::string& texte)
{
    std::fprintf(stderr, "Erreur: %s\n", texte.c_str());
}

HoteMoteur& hote()
{
    return *hote_courant;
}

void installer_hote(HoteMoteur* h)
{
    hote_courant = h ? h : &hote_console;
}
