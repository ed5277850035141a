/*
 * Keeps at most one override cursor of its own on Qt's stack: the previous one is popped before
 * the next is pushed, and crDefault pushes none.
 */
#include "platform/forms/cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
TCursor current = crDefault;
}

TCursor ScreenCursor()
{
    return current;
}

void SetScreenCursor(TCursor cursor)
{
    if (cursor == current)
        return;
    if (qGuiApp) {
        if (current != crDefault)
            QGuiApplication::restoreOverrideCursor();
        if (cursor != crDefault)
            QGuiApplication::setOverrideCursor(
                QCursor(cursor == crHourGlass ? Qt::WaitCursor : Qt::ArrowCursor));
    }
    current = cursor;
}
