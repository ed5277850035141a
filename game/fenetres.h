// The program's seven windows.
#pragma once

// Installs the window's engine host, then creates the seven windows in their order (the first is
// the main window).
void creer_fenetres();
