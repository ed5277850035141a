// Runs the built dama tool as a developer does and collects what it prints.
#pragma once

#include <string>

struct Sortie {
    std::string texte;  // standard output and error together
    int statut;
};

// Runs dama with the given (single-quoted, test-owned) arguments.
Sortie dama(const std::string& arguments);
