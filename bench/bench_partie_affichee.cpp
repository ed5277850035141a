// Drawing against searching over a whole computer-against-computer game at the lowest level, the
// window on the offscreen platform. For each half-move: the CPU time of the process outside the
// search (drawing, pumping, the toolkit's helper threads) and in it (the main thread from the
// search's start to its end, less the pumps it made), and the threads the process runs. At the end
// the totals, the drawing's share and the threads the process ever ran.
//
// Time is a manual tick source moved on by 20 ms at every pump, and the random numbers are seeded
// once the game is set up, so the game is the same from run to run. The search's end is seen at
// the first pump outside it: the first square drawn after it counts with the search. Runs in a
// folder of its own that sees the generated program folder through links.
#include <QWidget>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/hote.h"
#include "game/Unit1.h"
#include "game/fenetres.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"
#include "platform/system/sound.h"
#include "platform/system/ticks.h"

namespace {

namespace fs = std::filesystem;

double secondes_cpu(clockid_t horloge)
{
    timespec t{};
    clock_gettime(horloge, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double cpu_processus() { return secondes_cpu(CLOCK_PROCESS_CPUTIME_ID); }
double cpu_fil_principal() { return secondes_cpu(CLOCK_THREAD_CPUTIME_ID); }

// The process's threads now; each one's id goes into `vus`, its name into `noms` when given.
int compter_fils(std::set<int>& vus, std::map<std::string, int>* noms = nullptr)
{
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (const dirent* e = readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            vus.insert(std::atoi(e->d_name));
            ++n;
            if (noms) {
                std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
                std::string nom;
                std::getline(comm, nom);
                ++(*noms)[nom];
            }
        }
        closedir(d);
    }
    return n;
}

// The window's host, with the search's main-thread CPU time counted: from its first call of a
// search to the first pump outside any search, less the time in the pumps it made.
class HoteChronometre : public HoteMoteur {
public:
    explicit HoteChronometre(HoteMoteur& fenetre) : fenetre_(fenetre) {}
    void afficher_erreur(const std::string& t) override { fenetre_.afficher_erreur(t); }
    void pomper_messages() override
    {
        debuter();
        const double avant = cpu_fil_principal();
        ++dans_pompe_;
        fenetre_.pomper_messages();
        --dans_pompe_;
        pompes_ += cpu_fil_principal() - avant;
    }
    void afficher_horloge(int s) override { fenetre_.afficher_horloge(s); }
    void vider_lignes_calcul() override { fenetre_.vider_lignes_calcul(); }
    void ajouter_ligne_calcul(const std::string& l) override { fenetre_.ajouter_ligne_calcul(l); }
    void vider_lignes_racine() override
    {
        debuter();
        fenetre_.vider_lignes_racine();
    }
    void remplacer_ligne_racine(int i, const std::string& l) override { fenetre_.remplacer_ligne_racine(i, l); }
    void chercher_coups_bibliotheque() override
    {
        debuter();
        fenetre_.chercher_coups_bibliotheque();
    }

    // Called at every pump of the game loop: a search under way is over unless it is pumping.
    void pompe_de_la_boucle()
    {
        if (en_recherche_ && dans_pompe_ == 0) {
            en_recherche_ = false;
            recherche_ += cpu_fil_principal() - debut_ - pompes_;
        }
    }
    // The search's CPU seconds so far.
    double recherche() const { return recherche_; }

private:
    void debuter()
    {
        if (en_recherche_)
            return;
        en_recherche_ = true;
        debut_ = cpu_fil_principal();
        pompes_ = 0;
    }

    HoteMoteur& fenetre_;
    bool en_recherche_ = false;
    int dans_pompe_ = 0;
    double debut_ = 0, pompes_ = 0, recherche_ = 0;
};

// A folder of the bench's own: links to the program folder's entries, without its saved games.
fs::path preparer_dossier()
{
    const fs::path dossier = fs::temp_directory_path() / ("tavelin-bench-partie-" + std::to_string(getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier / "Sauve");
    for (const fs::directory_entry& e : fs::directory_iterator(TAVELIN_PROGRAM_DIR))
        if (e.path().filename() != "Sauve" && e.path().filename() != "last32.dam")
            fs::create_symlink(e.path(), dossier / e.path().filename());
    return dossier;
}

// Runs `etape` from the game loop's pumps until it returns false.
void repeter(std::function<bool()> etape)
{
    Application->Post([etape] {
        if (etape())
            repeter(etape);
    });
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!fs::is_directory(TAVELIN_PROGRAM_DIR)) {
        std::fprintf(stderr, "no program folder %s\n", TAVELIN_PROGRAM_DIR);
        return 1;
    }
    const fs::path dossier = preparer_dossier();
    SetCurrentDir(dossier.string());
    if (const char* manquant = fichier_demarrage_manquant()) {
        std::fprintf(stderr, "the program folder lacks %s\n", manquant);
        return 1;
    }
    ScriptDialogues::SetActive(true);
    SetSoundRecorder([](const std::string&) {});
    ManualTicks temps;
    SetTickSource(&temps);

    Application->Initialize(argc, argv);
    creer_fenetres();
    HoteChronometre chrono(hote());
    installer_hote(&chrono);
    Form1->setWindowState(wsNormal);
    Form1->Show();
    Application->ProcessMessages();

    Form1->SpeedButton6->Click();
    if (Form1->Intro) {
        std::fprintf(stderr, "the flat board did not start\n");
        return 1;
    }
    Form1->Rflexionsurtempsadverse1->setChecked(false);
    Form1->Dcomposerlesprises1->setChecked(false);
    Form1->Dbutant1->Click();
    Form1->Ordinateurcontreordinateur1->Click();
    std::srand(1);

    std::set<int> fils_vus;
    int demi_coup = coup_courant;
    double cpu_avant = cpu_processus(), recherche_avant = chrono.recherche();
    double total_hors = 0, total_recherche = 0;
    const double cpu_debut = cpu_avant;
    const auto debut = std::chrono::steady_clock::now();
    const auto limite = debut + std::chrono::minutes(10);

    std::printf("%9s %12s %12s %8s\n", "half-move", "outside ms", "search ms", "threads");
    const auto noter = [&] {
        const double cpu = cpu_processus(), recherche = chrono.recherche();
        const double dans = recherche - recherche_avant, hors = (cpu - cpu_avant) - dans;
        std::printf("%9d %12.1f %12.1f %8d\n", demi_coup + 1, 1000 * hors, 1000 * dans, compter_fils(fils_vus));
        total_hors += hors;
        total_recherche += dans;
        cpu_avant = cpu;
        recherche_avant = recherche;
    };
    repeter([&] {
        temps.Advance(20);
        chrono.pompe_de_la_boucle();
        const bool fini = Form1->fin_de_parties->Visible() || std::chrono::steady_clock::now() > limite;
        if (coup_courant != demi_coup || fini) {
            noter();
            demi_coup = coup_courant;
        }
        if (fini)
            quitter_boucle_de_jeu();
        return !fini;
    });
    boucle_de_jeu(Form1);

    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    const double cpu = cpu_processus() - cpu_debut;
    std::printf("\n%d half-moves, %s\n", int(coup_courant), Form1->qui_gagne->Caption().c_str());
    std::printf("wall time %.1f s, CPU time %.1f s\n", secondes, cpu);
    std::printf("outside the search %8.1f s (%4.1f%%)\n", total_hors, cpu > 0 ? 100 * total_hors / cpu : 0.0);
    std::printf("in the search      %8.1f s (%4.1f%%)\n", total_recherche,
                cpu > 0 ? 100 * total_recherche / cpu : 0.0);
    std::map<std::string, int> noms;
    std::printf("threads: %d now, %zu ever seen; now:", compter_fils(fils_vus, &noms), fils_vus.size());
    for (const auto& [nom, n] : noms)
        std::printf(" %s x%d", nom.c_str(), n);
    std::printf("\n");
    std::fflush(stdout);
    SetTickSource(nullptr);
    fs::remove_all(dossier);
    // Ends as the game does, without unwinding the windows.
    terminer_programme(0);
}
