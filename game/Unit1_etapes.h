// The timed steps of a move shown on the board, shared by the player's and the computer's moves.
#pragma once

#include <cstdint>

class TForm1;

// Waits on the steady clock until the moment `jusqua` (milliseconds of MonotonicMs).
void attendre_jusqua(std::int64_t jusqua);
void attendre(int ms);
// One pump of a move display. A restart of the loop (generation g is gone), or a handler that put
// another position on the board meanwhile (navigation, a game read), abandons the move by throwing
// RelanceBoucle: it belongs to the position that is gone.
void pomper_une_fois(std::uint32_t g);
// Shows piece c stepping through the landings chemin[1..p-1] of a multiple capture, half a second
// each, then on arrivee for a second after the last step.
void montrer_etapes_prise(TForm1* f, std::uint32_t g, const std::uint8_t* chemin, int p, std::uint8_t arrivee,
                          std::uint8_t c);
