// PNG pictures of the 8-bit screen: an indexed-colour PNG, 8 bits a pixel,
// whose colour table is the palette of the moment. Lossless and small, for
// handouts and web pages.
#pragma once

#include <string>

#include "platform/palette.h"
#include "platform/surface.h"

namespace rw {

// Writes the whole surface with its palette (all 256 entries) to path, whole
// or not at all (see writeOutputFile). False with the reason in error.
bool writePngFile(const std::string& path, const Surface& surface, const Palette& palette,
                  std::string& error);

}  // namespace rw
