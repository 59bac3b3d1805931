/*
 * Keeps 256 RGB entries, each flagged used or free. allocate reuses an entry of the same colour,
 * or else takes a free one, or else shares the nearest. revision_ grows at each change that may
 * recolour an entry.
 */
#include "platform/palette.h"

#include <limits>

namespace rw {

Palette::Palette() { releaseAll(); }

void Palette::releaseAll() {
  ++revision_;
  used_.fill(false);
  entries_.fill(Rgb{});
  entries_[Black] = Rgb{0, 0, 0};
  entries_[White] = Rgb{255, 255, 255};
  used_[Black] = true;
  used_[White] = true;
}

Colour Palette::allocate(Rgb rgb) {
  for (int i = 0; i < Size; ++i) {
    if (used_[i] && entries_[i] == rgb) return i;
  }
  for (int i = 0; i < Size; ++i) {
    if (!used_[i]) {
      used_[i] = true;
      entries_[i] = rgb;
      ++revision_;
      return i;
    }
  }
  // Full: share the nearest colour rather than fail.
  int best = Black;
  // Squared RGB distance is enough for comparing: {10, 0, 0} is 100 from black. Only a strictly
  // smaller distance replaces best, so ties keep the lower index.
  long bestDistance = std::numeric_limits<long>::max();
  for (int i = 0; i < Size; ++i) {
    const long dr = long{entries_[i].r} - rgb.r;
    const long dg = long{entries_[i].g} - rgb.g;
    const long db = long{entries_[i].b} - rgb.b;
    const long d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

Colour Palette::allocate(int r, int g, int b) {
  return allocate(Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                      static_cast<std::uint8_t>(b)});
}

Rgb Palette::rgbOf(Colour index) const {
  // An index outside 0..255 reads as black.
  if (index < 0 || index >= Size) return Rgb{};
  return entries_[index];
}

int Palette::usedCount() const {
  int n = 0;
  for (bool u : used_) n += u ? 1 : 0;
  return n;
}

}  // namespace rw
