// Helpers for the platform tests: pumping the event loop and sending user input.
#pragma once

#include <functional>

class QWidget;

// Pumps events until `done` holds or about five seconds pass; returns `done()`.
bool pumpUntil(const std::function<bool()>& done);
// Pumps whatever is pending, a few rounds (posted calls may post more).
void pumpAll();
void sendMouseClick(QWidget* w, int x, int y);
void sendMousePress(QWidget* w, int x, int y);
void sendKey(QWidget* w, int key, int modifiers);
