#pragma once

#include "ui/color.h"

namespace view {

// The key colours of the shared drawings (technique pictures and ring figures): hair, outfit,
// hair shade, outfit shade. Recolouring replaces pixels of exactly these colours; the bout
// screen's key strip `Img_cmoto` shows them top to bottom.
inline constexpr ui::Color kKeyColours[4] = {0x0000FF, 0x00FF00, 0x0000CE, 0x009400};

// The colour sheet `Img_csaki`: for each portrait index, the hair colour (row 0) and the outfit
// colour (row 1) its boxer wears.
inline constexpr ui::Color kColourSheet[8][2] = {
    {0xFF8200, 0xFF4E23}, {0xB071FE, 0x8DF900}, {0xB96701, 0x2F86FF}, {0xFC344C, 0x62007E},
    {0x9BA100, 0xECEDED}, {0xABD7FC, 0xC7D200}, {0x00FE6B, 0xFF28C8}, {0xFE006A, 0xF9FF62}};

}  // namespace view
