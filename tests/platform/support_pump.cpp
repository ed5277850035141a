/*
 * Runs the application's event loop and feeds widgets with input for the tests. The pump functions
 * work through the global Application, which must exist first; the send functions build Qt events
 * and deliver them directly with sendEvent, not through the queue, so the widget has handled them
 * on return.
 */
#include "support_pump.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>

#include "platform/forms/application.h"

bool pumpUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end)
        Application->HandleMessage(10);
    // Asked once more, so a condition met in the last round before the time limit still counts.
    return done();
}

void pumpAll()
{
    for (int i = 0; i < 5; ++i)
        Application->ProcessMessages();
}

void sendMousePress(QWidget* w, int x, int y)
{
    const QPointF local(x, y);
    QMouseEvent press(QEvent::MouseButtonPress, local, w->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void sendMouseClick(QWidget* w, int x, int y)
{
    sendMousePress(w, x, y);
    const QPointF local(x, y);
    // The buttons still held are none, since the left one has just gone up.
    QMouseEvent release(QEvent::MouseButtonRelease, local, w->mapToGlobal(local), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void sendKey(QWidget* w, int key, int modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(w, &release);
}
