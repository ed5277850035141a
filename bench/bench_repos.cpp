// CPU time of the game loop while the player thinks: the program folder's window on the flat
// board, the player to move, thinking on the player's time off, nothing clicked. Measures one
// second of warm-up and then `secondes` seconds (default 10; first argument), and prints the CPU
// time used and its share of one core, from getrusage and from /proc/self/stat.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/Unit1.h"
#include "game/fenetres.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"

namespace {

double cpu_getrusage()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// utime + stime of /proc/self/stat, in seconds.
double cpu_proc()
{
    std::ifstream f("/proc/self/stat");
    std::string ligne;
    std::getline(f, ligne);
    std::istringstream champs(ligne.substr(ligne.rfind(')') + 2));
    std::string champ;
    long long utime = 0, stime = 0;
    for (int i = 3; champs >> champ; ++i) {
        if (i == 14)
            utime = std::stoll(champ);
        if (i == 15) {
            stime = std::stoll(champ);
            break;
        }
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

struct Mesure {
    double rusage, proc;
    std::chrono::steady_clock::time_point quand;
    static Mesure maintenant() { return {cpu_getrusage(), cpu_proc(), std::chrono::steady_clock::now()}; }
};

} // namespace

int main(int argc, char** argv)
{
    const int secondes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The program folder as the build made it, seen through links from a folder of this run's
    // own, with empty opening lists where the build has none (they play no part when idle).
    namespace fs = std::filesystem;
    const fs::path source = TAVELIN_PROGRAM_DIR;
    if (!fs::is_directory(source)) {
        std::fprintf(stderr, "no program folder %s\n", TAVELIN_PROGRAM_DIR);
        return 1;
    }
    const fs::path dossier = fs::temp_directory_path() / ("bench-repos-" + std::to_string(getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    for (const fs::directory_entry& e : fs::directory_iterator(source))
        fs::create_symlink(e.path(), dossier / e.path().filename());
    for (const char* liste : {"Ouvert_b.ouv", "Ouvert_n.ouv"})
        if (!fs::exists(source / liste))
            std::ofstream(dossier / liste).flush();
    SetCurrentDir(dossier.string());
    Application->Initialize(argc, argv);
    ScriptDialogues::SetActive(true);
    creer_fenetres();
    Form1->Show();
    Form1->SpeedButton6Click();
    if (Form1->Intro) {
        std::fprintf(stderr, "the flat board did not start\n");
        for (const ShownDialogue& d : ScriptDialogues::Shown())
            std::fprintf(stderr, "%s: %s\n", d.caption.c_str(), d.text.c_str());
        return 1;
    }
    Form1->Rflexionsurtempsadverse1->setChecked(false);

    Mesure debut{}, fin{};
    auto* depart = new TTimer(Form1);
    depart->setInterval(1000);
    depart->OnTimer = [&] {
        depart->setEnabled(false);
        debut = Mesure::maintenant();
    };
    auto* arrivee = new TTimer(Form1);
    arrivee->setInterval(1000 * (secondes + 1));
    arrivee->OnTimer = [&] {
        arrivee->setEnabled(false);
        fin = Mesure::maintenant();
        quitter_boucle_de_jeu();
    };
    boucle_de_jeu(Form1);

    const double mur = std::chrono::duration<double>(fin.quand - debut.quand).count();
    const double cpu = fin.rusage - debut.rusage;
    const double cpu_stat = fin.proc - debut.proc;
    std::printf("idle game loop over %.2f s: CPU %.1f ms (getrusage) = %.3f%% of a core; "
                "%.0f ms (/proc/self/stat) = %.2f%%\n",
                mur, cpu * 1000, 100 * cpu / mur, cpu_stat * 1000, 100 * cpu_stat / mur);
    std::fflush(stdout);
    fs::remove_all(dossier);
    terminer_programme(0);
}
