/*
 * Registers the compiled Qt resources; Q_INIT_RESOURCE must be used outside any namespace.
 */
#include "tools/images/ressources/tavelin_resources.h"

#include <QtGlobal>

void charger_ressources()
{
    Q_INIT_RESOURCE(tavelin_resources);
}
