/*
 * Builds the move lists first, then the evaluation terms' catalogues.
 */
#include "engine/moteur.h"

#include "engine/coups.h"
#include "engine/termes/termes.h"

void initialiser_moteur()
{
    init_listes_coups();
    initialiser_termes();
}
