// The mouse cursors: the arrow, or the hourglass while the program works. A control shows its own
// (crDefault: its parent's); the screen cursor stands over every window.
#pragma once

enum TCursor : int { crDefault = 0, crArrow = -2, crHourGlass = -11 };

TCursor ScreenCursor();
// Shows the cursor over every window of the program (nothing without a GUI application).
void SetScreenCursor(TCursor cursor);
