// The BMP writer: a rectangle of an 8-bit surface and its palette as an
// uncompressed 256-colour Windows bitmap (the Insert key's captures).
#pragma once

#include <string>

#include "platform/palette.h"
#include "platform/surface.h"

namespace rw {

// Writes the rectangle (x1, y1)-(x2, y2) of surface to fileName as an 8-bit
// BMP. The corners are ordered and clamped to the surface's clip box; the
// stored picture is W' = (x2 - x1) rounded up to a multiple of 4 columns
// from x1, and H = y2 - y1 rows from y1 + H (the first stored, bottom of the
// bitmap) up to y1 + 1 (row y1 itself is left out). Pixels outside the
// surface are stored as 0. The palette entries are palette.rgbOf(0..255).
//
// True when the whole file was written, false otherwise: when the clamped
// rectangle holds no pixel to store (W' or H is 0) or when the file cannot
// be written, with the reason in error. The file is
// written whole or not at all (see writeOutputFile): after a failure an
// existing file keeps its old content.
[[nodiscard]] bool saveScreenBmp(const std::string& fileName, const Surface& surface,
                                 const Palette& palette, int x1, int y1, int x2, int y2,
                                 std::string& error);

}  // namespace rw
