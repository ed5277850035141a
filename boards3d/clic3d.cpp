// Presses on the drawn board and the export of its picture.
//
// A press on Image5 is posted to the game loop as the flat board's click on the same square: the
// click processing knows only the flat board's coordinates. Each place of the picture is taken as
// a 60 x 60 box from its corner in x_cases_3d / y_cases_3d; the boxes of neighbouring rows overlap,
// and a press there belongs to the lower row, whose squares are drawn over the upper row's boxes.
#include "boards3d/clic3d.h"

#include "game/Unit1.h"
#include "game/retour_dossier.h"
#include "platform/system/paths.h"

namespace {

constexpr int cote_boite = 60;

bool entre(int v, int debut)
{
    return debut < v && v < debut + cote_boite;
}

} // namespace

std::uint8_t place_sous_pression(int X, int Y)
{
    // The row of the press is the lowest one whose box holds Y. Were a press in the overlap but
    // beside every square of that row (on a light square) handed to the row above, it would play
    // a square the player did not press: it gets none.
    int rangee = -1;
    for (int r = 0; r < 8; ++r)
        if (entre(Y, y_cases_3d[4 * r + 1]))
            rangee = r;
    if (rangee < 0)
        return 0;
    std::uint8_t place = 0;
    for (int s = 4 * rangee + 1; s <= 4 * rangee + 4; ++s)
        if (entre(X, x_cases_3d[s]))
            place = static_cast<std::uint8_t>(s);
    return place;
}

PointClic point_clic_place(std::uint8_t place)
{
    // (0, 0) lies off the flat board: the click processing finds no square there.
    if (place < 1 || place > 32)
        return {0, 0};
    const int r = (place - 1) / 4, m = (place - 1) % 4;
    return {115 * (m + 1) - (r % 2 == 1 ? 58 : 0), 58 * (r + 1)};
}

void TForm1::DamierImage1Click(TComponent*, TMouseButton, TShiftState, int X, int Y)
{
    if (tour_ordinateur != 0 && (mode_partie != 0 || !Arretrflexionparclicsouris1->Checked()))
        return;
    clic_en_attente = 1;
    arret = 1;
    const PointClic p = point_clic_place(place_sous_pression(X, Y));
    clic_x = p.x;
    clic_y = p.y;
}

void TForm1::Editerlimagefichierbmp1Click(TComponent*)
{
    SaveDialog1->setFilter("Picture (*.bmp)|*.BMP| ");
    SaveDialog1->setDefaultExt("bmp");
    SaveDialog1->setFileName("*.bmp");
    // The dialog makes the chosen file's folder current; the game's own files are relative to
    // the program folder, so it is put back before anything else.
    const std::string dossier = GetCurrentDir();
    const bool choisi = SaveDialog1->Execute();
    SetCurrentDir(dossier);
    if (!choisi || Image5->Picture().Empty())
        return;
    const std::string& depart = SaveDialog1->InitialDir();
    Image5->Picture().SaveToFile(chemin_choisi(SaveDialog1, depart.empty() ? dossier : depart));
}
