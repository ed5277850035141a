// Merolin, the game. The program folder is made current first, since every data file is read
// from it; then the application, its title and help file, the seven windows in their order and
// the message loop.
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "game/Unit5.h"
#include "game/Unit6.h"
#include "game/Unit7.h"
#include "platform/system/paths.h"

int main(int argc, char** argv)
{
    std::error_code erreur;
    const std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe", erreur);
    if (!erreur)
        SetCurrentDir(programme.parent_path().string());

    try {
        Application->Initialize(argc, argv);
        Application->setTitle("Tavelin 3D Analyse");
        Application->setHelpFile("Tavelin.hlp");
        installer_hote_fenetre();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->CreateForm(Form3);
        Application->CreateForm(Form4);
        Application->CreateForm(Form5);
        Application->CreateForm(Form6);
        Application->CreateForm(Form7);
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    // The windows live to the end of the process; ending here, as the game's other ways out do,
    // keeps the application object from being torn down under them.
    terminer_programme(0);
}
