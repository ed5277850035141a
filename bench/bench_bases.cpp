// Endgame tables: how long the generator takes to build all nineteen (run as the build runs it,
// into a scratch folder), how long loading them takes, and how fast the search's probe is.
#include "engine/bases.h"

#include "engine/damier.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using horloge = std::chrono::steady_clock;

namespace {

double secondes_depuis(horloge::time_point debut)
{
    return std::chrono::duration<double>(horloge::now() - debut).count();
}

// Runs the generator into dossier with its output silenced; returns its exit status.
int generer(const std::string& outil, const std::string& dossier)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        execl(outil.c_str(), outil.c_str(), dossier.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int statut = 0;
    waitpid(pid, &statut, 0);
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 1;
}

} // namespace

int main()
{
    const std::string outil = (fs::path(TAVELIN_PROGRAM_DIR) / ".." / "tools" / "bases").lexically_normal().string();
    char modele[] = "/tmp/tavelin-bench-bases-XXXXXX";
    if (!mkdtemp(modele)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dossier = modele;

    constexpr int tours = 3;
    double meilleur = 1e9, total = 0;
    for (int t = 0; t < tours; ++t) {
        const auto debut = horloge::now();
        if (generer(outil, dossier) != 0) {
            std::fprintf(stderr, "bench_bases: %s failed\n", outil.c_str());
            return 1;
        }
        const double s = secondes_depuis(debut);
        meilleur = std::min(meilleur, s);
        total += s;
    }
    std::printf("generation of the nineteen tables: best %.3f s, mean %.3f s over %d runs\n", meilleur, total / tours,
                tours);

    definir_repertoire_bases(dossier);
    auto debut = horloge::now();
    constexpr int chargements = 20;
    for (int i = 0; i < chargements; ++i)
        charger_bases_finales();
    std::printf("loading: %.2f ms a load\n", 1000 * secondes_depuis(debut) / chargements);

    // Probes of a largest table: every position of two white kings against a black man and king,
    // probed at four plies (white to move at the odd ones, black at the even ones).
    long sondes = 0, somme = 0;
    debut = horloge::now();
    for (int ply = 3; ply <= 6; ++ply)
        pour_chaque_position_base(TableFinale::ddopd, [&](const std::uint8_t* cases) {
            std::memcpy(damier, cases, sizeof damier);
            compter_pieces();
            std::int16_t score;
            if (sonder_bases_finales(0, static_cast<std::int8_t>(ply), score))
                somme += score;
            ++sondes;
        });
    const double s = secondes_depuis(debut);
    std::printf("probes: %ld in %.3f s, %.1f million a second (checksum %ld)\n", sondes, s, sondes / s / 1e6, somme);
    fs::remove_all(dossier);
    return 0;
}
