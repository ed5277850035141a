/*
 * Serves compiled-in pictures by name as 32-bit RGB images.
 */
#include "game/ressources/tavelin_resources.h"

#include <QString>
#include <QtGlobal>

void charger_ressources()
{
    // Q_INIT_RESOURCE must stay outside any namespace.
    Q_INIT_RESOURCE(tavelin_resources);
}

QImage image_integree(const std::string& nom)
{
    // The static's initialiser registers the resources on the first call only.
    static const bool charge = (charger_ressources(), true);
    (void)charge;
    return QImage(QStringLiteral(":/") + QString::fromStdString(nom)).convertToFormat(QImage::Format_RGB32);
}
