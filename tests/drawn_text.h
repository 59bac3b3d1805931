// Checks what a surface shows against a text drawn afresh, for tests of
// texts that the program writes.
#pragma once

#include <algorithm>
#include <string_view>

#include "platform/surface.h"
#include "platform/text.h"

namespace rw::test {

// True when the surface already shows `text` at (x, y) in `style`: drawing
// it once more over a copy changes no pixel. Texts with a background
// colour fill their whole cells, so a missing or different text shows.
inline bool showsText(const Surface& surface, int x, int y, std::string_view text,
                      const TextStyle& style) {
  Surface copy = surface;
  drawText(copy, x, y, text, style);
  const auto size =
      static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(surface.height());
  return std::equal(surface.pixels(), surface.pixels() + size, copy.pixels());
}

}  // namespace rw::test
