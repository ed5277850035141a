// Merolin, the game. The program folder is made current first, since every data file is read
// from it, and its folder of saved games made when missing; then the application, its title and help file, the seven windows in their order and
// the message loop.
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "game/Unit1.h"
#include "game/fenetres.h"
#include "platform/system/paths.h"

int main(int argc, char** argv)
{
    std::error_code erreur;
    const std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe", erreur);
    if (!erreur)
        SetCurrentDir(programme.parent_path().string());
    // "Sauver" and "Ouvrir" start in "Sauve": a program folder without it gets it back.
    if (!DirectoryExists("Sauve"))
        std::filesystem::create_directory("Sauve", erreur);

    try {
        Application->Initialize(argc, argv);
        Application->setToolkitLanguage("fr");   // the interface starts in French
        Application->setTitle("Tavelin 3D Analyse");
        Application->setHelpFile("Tavelin.hlp");
        creer_fenetres();
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    // The windows live to the end of the process; ending here, as the game's other ways out do,
    // keeps the application object from being torn down under them.
    terminer_programme(0);
}
