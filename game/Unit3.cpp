/*
 * Hands TForm2 black's settings: the two file names swapped and blancs false.
 */
#include "game/Unit3.h"

#include "game/bibliotheque.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(TComponent* owner)
    : TForm2(owner, {"Form3", "Black", "Ouvertures (Noirs)", true, 120, 211, 797, 569, 4,
                     fichier_ouvertures_noirs, fichier_ouvertures_blancs, false})
{
}
