// Where the square pictures of the drawn boards stand and what their files are called: the
// start-up fills the board's position table from here, the picture-set loaders read the names,
// and the picture generator cuts and writes the pictures at the same places under the same names.
#pragma once

#include <cstdint>
#include <string>

// Top-left corner of each place on the board picture (index = place 1..32, 0 unused). Four places
// to a row, eight rows from the top; y is the row's, x falls from right to left within the row.
// One table serves all eight styles.
inline constexpr std::int32_t x_positions_3d[33] = {0,
    538, 438, 335, 234, 596, 491, 386, 281, 546, 438, 330, 221, 607, 495, 383, 271,
    553, 437, 321, 205, 618, 498, 378, 258, 560, 436, 312, 187, 632, 502, 373, 244};
inline constexpr std::int32_t y_positions_3d[33] = {0,
    57, 57, 57, 57, 93, 93, 93, 93, 133, 133, 133, 133, 173, 173, 173, 173,
    219, 219, 219, 219, 263, 263, 263, 263, 316, 316, 316, 316, 370, 370, 370, 370};

// Name prefix of a square picture by content code (empty, white man, white king, black man,
// black king).
inline constexpr const char* prefixes_cases_3d[5] = {"pv", "pb", "db", "pn", "dn"};

// The file of content's picture at place in the set of folder Images{chiffre}i:
// {prefix}{chiffre}_{place}i.bmp, the place without leading zeros.
inline std::string nom_image_case_3d(int contenu, int chiffre, int place)
{
    return std::string(prefixes_cases_3d[contenu]) + std::to_string(chiffre) + "_" + std::to_string(place) + "i.bmp";
}
