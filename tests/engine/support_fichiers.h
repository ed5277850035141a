// Files read and written whole, and an engine host that keeps the errors it is shown.
#pragma once

#include "engine/hote.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fichiers_essai {

struct HoteErreurs : HoteMoteur {
    std::vector<std::string> erreurs;
    void afficher_erreur(const std::string& texte) override { erreurs.push_back(texte); }
};

// Empty when the file is missing.
inline std::vector<unsigned char> lire(const std::filesystem::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void ecrire(const std::filesystem::path& chemin, const std::vector<unsigned char>& octets)
{
    std::ofstream(chemin, std::ios::binary)
        .write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
}

} // namespace fichiers_essai
