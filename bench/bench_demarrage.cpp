// Start-up of the game in the generated program folder: the steps of the program's entry up to
// the intro screen on the window, then the flat-board button's work up to the drawn initial
// position (start-up with its data files, the drawn board's square pictures, the flat board).
// Prints milliseconds per step. Run it with QT_QPA_PLATFORM=offscreen where there is no display.
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "boards3d/images3d.h"
#include "game/Unit1.h"
#include "game/fenetres.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"

namespace {

using Horloge = std::chrono::steady_clock;

double ms_depuis(Horloge::time_point debut)
{
    return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}

// Milliseconds from the process's start to now, from /proc (resolution: one clock tick).
double ms_depuis_lancement()
{
    std::ifstream stat("/proc/self/stat");
    std::string ligne;
    std::getline(stat, ligne);
    const std::size_t fin_nom = ligne.rfind(')');
    if (fin_nom == std::string::npos)
        return -1;
    std::istringstream champs(ligne.substr(fin_nom + 2));
    std::string champ;
    // Fields after the name start at field 3 (state); the start time is field 22.
    for (int i = 3; i < 22 && champs >> champ; ++i) {
    }
    unsigned long long debut = 0;
    if (!(champs >> debut))
        return -1;
    timespec maintenant{};
    clock_gettime(CLOCK_BOOTTIME, &maintenant);
    const double tics = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (maintenant.tv_sec + maintenant.tv_nsec / 1e9 - debut / tics) * 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    const double avant_main = ms_depuis_lancement();
    if (!SetCurrentDir(TAVELIN_PROGRAM_DIR)) {
        std::fprintf(stderr, "no program folder %s\n", TAVELIN_PROGRAM_DIR);
        return 1;
    }
    if (const char* manquant = fichier_demarrage_manquant())
        std::fprintf(stderr, "note: the program folder lacks %s; the 2D button will stop there\n",
                     manquant);
    ScriptDialogues::SetActive(true);

    auto t = Horloge::now();
    Application->Initialize(argc, argv);
    Application->setTitle("Tavelin 3D Analyse");
    Application->setHelpFile("Tavelin.hlp");
    const double initialisation = ms_depuis(t);

    t = Horloge::now();
    creer_fenetres();
    const double fenetres = ms_depuis(t);

    t = Horloge::now();
    Form1->setWindowState(wsNormal);
    Form1->Show();
    Application->ProcessMessages();
    Form1->Widget()->grab();   // one full paint of the intro screen
    const double intro = ms_depuis(t);
    const double total_intro = ms_depuis_lancement();

    // The flat-board button without its game loop.
    t = Horloge::now();
    const bool demarre = Form1->Introduction();
    const double introduction = ms_depuis(t);
    double images_3d = 0, damier_2d = 0;
    if (demarre) {
        t = Horloge::now();
        charge3d(Form1);
        images_3d = ms_depuis(t);
        t = Horloge::now();
        Form1->Damier2D1Click();
        Form1->Intro->Free();
        Application->ProcessMessages();
        Form1->Widget()->grab();
        damier_2d = ms_depuis(t);
    }

    std::printf("process start to main           %8.1f ms (clock-tick resolution)\n", avant_main);
    std::printf("application object                %8.1f ms\n", initialisation);
    std::printf("seven windows created             %8.1f ms\n", fenetres);
    std::printf("intro screen shown and painted    %8.1f ms\n", intro);
    std::printf("process start to intro screen     %8.1f ms\n", total_intro);
    std::printf("Introduction (data files, tables) %8.1f ms%s\n", introduction,
                demarre ? "" : " (stopped: a file is missing)");
    std::printf("drawn board's square pictures     %8.1f ms\n", images_3d);
    std::printf("flat board chosen and painted     %8.1f ms\n", damier_2d);
    // Ends as the game does, without unwinding the windows.
    terminer_programme(0);
}
