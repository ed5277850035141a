// The developer tool "dama": one program, one subcommand per file. Each subcommand registers
// itself with a static Commande object, so adding one needs no edit elsewhere.
#pragma once

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

struct Commande {
    // Runs the subcommand with the words after its name; returns the exit status.
    using Execution = int (*)(const Arguments& arguments);
    Commande(const char* nom, const char* usage, Execution executer);
};
