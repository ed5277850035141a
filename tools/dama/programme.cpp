/*
 * Finds the program folder, makes it current and then loads the engine's tables and parameters.
 * The steps in preparer_moteur are ordered: the user's path is resolved against the original
 * folder, and engine loading starts only once the folder change has succeeded.
 */
#include "programme.h"

#include "engine/apprentissage.h"
#include "engine/hachage.h"
#include "engine/moteur.h"
#include "engine/parametres.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string dossier_programme()
{
    if (const char* d = std::getenv("TAVELIN_PROGRAMME"))
        return d;
    std::error_code ec;
    const auto outil = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto dossier = ec ? std::filesystem::path(".") : outil.parent_path();
    // For /x/build/tools/dama this gives /x/build/Tavelin. If the link cannot be read, the result
    // is ../Tavelin, relative to the current folder.
    return (dossier / ".." / "Tavelin").lexically_normal().string();
}

std::string chemin_absolu(const std::string& chemin)
{
    std::error_code ec;
    const auto absolu = std::filesystem::absolute(chemin, ec);
    return ec ? chemin : absolu.string();
}

bool preparer_moteur(const std::string& parametres)
{
    // The default name stays relative on purpose: it is resolved inside the program folder after
    // the change.
    const std::string fichier = parametres.empty() ? "Parametres/defaut.par" : chemin_absolu(parametres);
    std::error_code ec;
    std::filesystem::current_path(dossier_programme(), ec);
    if (ec) {
        std::fprintf(stderr, "dama: no program folder %s\n", dossier_programme().c_str());
        return false;
    }
    initialiser_moteur();
    init_hachage();
    charger_ital();
    if (!charger_parametres(fichier.c_str())) {
        std::fprintf(stderr, "dama: cannot read parameters %s\n", fichier.c_str());
        return false;
    }
    return true;
}
