// Presses on the drawn board turned into the flat board's clicks (boards3d/clic3d.cpp).
#pragma once

#include <cstdint>

// The place 1..32 of the drawn board under the press (X, Y) in picture pixels, from the boxes of
// x_cases_3d / y_cases_3d; 0 when the press is on no square.
std::uint8_t place_sous_pression(int X, int Y);

// The flat board's click coordinates (clic_x already mirrored, clic_y) that the click processing
// maps back to place 1..32; for any other value a point that gives no square.
struct PointClic {
    std::int32_t x, y;
};
PointClic point_clic_place(std::uint8_t place);
