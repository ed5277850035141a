// Runs the built tools (dama and the others) as a developer does and collects what it prints.
#pragma once

#include <string>

struct Sortie {
    std::string texte;  // standard output and error together
    int statut;
};

// Runs the built tool nom with the given (single-quoted, test-owned) arguments.
Sortie outil(const std::string& nom, const std::string& arguments);
// Runs dama with the given (single-quoted, test-owned) arguments.
Sortie dama(const std::string& arguments);
