// What the generator tools share: the check of their command line and the report of a file they
// could not write.
#pragma once

#include <cstdio>
#include <string>

namespace outil {

// True when the tool was given exactly `nombre` arguments; otherwise prints "usage: <usage>" on
// stderr, and the tool ends with status 2.
inline bool arguments(int argc, int nombre, const char* usage)
{
    if (argc == nombre + 1)
        return true;
    std::fprintf(stderr, "usage: %s\n", usage);
    return false;
}

// Gives back ecrit, having printed "<nom_outil>: cannot write <chemin>" on stderr when it is false.
inline bool ecriture(bool ecrit, const char* nom_outil, const std::string& chemin)
{
    if (!ecrit)
        std::fprintf(stderr, "%s: cannot write %s\n", nom_outil, chemin.c_str());
    return ecrit;
}

} // namespace outil
