// The drawn boards in the generated program folder: for each style, choosing it (its picture set
// and background read from disk as the reload rules ask), choosing it again, redrawing one square
// (what a move draws, square by square), redrawing the whole board, and one paint of the board
// picture on the screen. Prints milliseconds. Run it with QT_QPA_PLATFORM=offscreen where there is
// no display.
#include <QWidget>

#include <chrono>
#include <cstdio>

#include "boards3d/images3d.h"
#include "game/Unit1.h"
#include "game/fenetres.h"
#include "platform/system/paths.h"
#include "platform/system/script.h"

namespace {

using Horloge = std::chrono::steady_clock;

template <class F> double ms_par_fois(int fois, F&& travail)
{
    const auto debut = Horloge::now();
    for (int i = 0; i < fois; ++i)
        travail(i);
    return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count() / fois;
}

} // namespace

int main(int argc, char** argv)
{
    if (!SetCurrentDir(TAVELIN_PROGRAM_DIR)) {
        std::fprintf(stderr, "no program folder %s\n", TAVELIN_PROGRAM_DIR);
        return 1;
    }
    ScriptDialogues::SetActive(true);
    Application->Initialize(argc, argv);
    creer_fenetres();
    Form1->setWindowState(wsNormal);
    Form1->Show();
    if (!Form1->Introduction())
        terminer_programme(1);
    charge3d(Form1);
    Application->ProcessMessages();

    std::printf("style  choose_ms  again_ms  square_us  board_ms  paint_ms\n");
    for (int style = 1; style <= 8; ++style) {
        const double choix = ms_par_fois(1, [&](int) { Form1->choisir_style_3d(style); });
        const double encore = ms_par_fois(3, [&](int) { Form1->choisir_style_3d(style); });
        const double carre = ms_par_fois(3200, [&](int i) {
            const int s = i % 32 + 1;
            dessiner_case(Form1, static_cast<std::uint8_t>(s), damier_affiche[s]);
        });
        const double plateau = ms_par_fois(20, [&](int) { Form1->placer_pions(); });
        const double peinture = ms_par_fois(20, [&](int) { Form1->Image5->Widget()->grab(); });
        std::printf("%5d  %9.2f  %8.2f  %9.1f  %8.2f  %8.2f\n", style, choix, encore, carre * 1000.0, plateau,
                    peinture);
    }
    std::printf("set loads %u, background loads %u\n", nb_jeux_3d_charges, nb_fonds_3d_charges);
    terminer_programme(0);   // the game's own way out: the windows are not unwound
}
