// What the subcommands that search need around the engine: the program folder with its data
// files, and the engine's tables loaded from it.
#pragma once

#include <string>

// build/Tavelin beside build/tools, or the folder named by TAVELIN_PROGRAMME.
std::string dossier_programme();
// Makes the program folder current (the engine reads its files from there), allocates the
// transposition table and the move lists, reads the key file, the learning table and the
// parameters (the program's default file when parametres is empty). Returns false with a message
// on standard error when the parameters cannot be read.
bool preparer_moteur(const std::string& parametres);
// A path given on the command line, made absolute before the current folder changes.
std::string chemin_absolu(const std::string& chemin);
