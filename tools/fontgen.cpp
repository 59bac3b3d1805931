// relwaves_fontgen: builds the program's three bitmap fonts in code page 437
// layout and writes them as a C++ source file.
//
//   relwaves_fontgen OUTPUT.cpp VGA16.psf VGA16-EXTRA.psf VGA8.psf VGA8-EXTRA.psf 5x8.pcf
//
// The 8x16 and 8x8 fonts come from Linux console fonts (PSF, version 1 or 2,
// with a Unicode table); the 6x8 font comes from the X misc-fixed 5x8 font
// (PCF, Unicode encoded), each glyph put in a 6x8 cell, with the few signs
// that font draws in a shape of its own redrawn in the PC's shape. The input
// files are already decompressed.
//
// Every code page 437 byte is looked up by the Unicode character it shows,
// in the fonts of its size in the order given. The console fonts cannot all
// be taken at their word:
// - a 512-glyph console font shows some characters with the glyph of a
//   neighbour (the double box lines with the single ones, the triangles with
//   the arrows); a glyph image that two code page 437 bytes would share is
//   not used, and the next font is asked;
// - the Greek letters of the 8-pixel VGA console fonts are wrong glyphs (Θ is
//   drawn as ╚, α as ß, π as ≡); the 8x8 font takes them, and the few signs
//   those fonts lack (₧ ∞ ∩ ≡), from the 8x16 glyphs brought down to 8 rows.
// When a font lacks a character, a look-alike in the same font is tried before
// the next font (◀ for ►, a mirrored ¬ for ⌐). The generated file names the
// source of every glyph in a comment.

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bounds-checked little- and big-endian reads from a file image.
class Reader {
 public:
  Reader(const Bytes& data, std::string name) : data_(data), name_(std::move(name)) {}

  std::uint8_t u8(std::size_t at) const {
    if (at >= data_.size()) throw std::runtime_error(name_ + ": truncated file");
    return data_[at];
  }
  std::uint32_t u16(std::size_t at, bool bigEndian) const {
    const std::uint32_t a = u8(at), b = u8(at + 1);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  }
  std::uint32_t u32(std::size_t at, bool bigEndian) const {
    const std::uint32_t lo = u16(at, bigEndian), hi = u16(at + 2, bigEndian);
    return bigEndian ? (lo << 16 | hi) : (hi << 16 | lo);
  }
  std::int32_t s16(std::size_t at, bool bigEndian) const {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(at, bigEndian)));
  }
  std::size_t size() const { return data_.size(); }
  const std::string& name() const { return name_; }

 private:
  const Bytes& data_;
  std::string name_;
};

// A glyph as rows of one byte, bit 7 the leftmost pixel.
using Glyph = std::vector<std::uint8_t>;

// Glyph lookup by Unicode character in a font.
class GlyphSource {
 public:
  explicit GlyphSource(std::string name) : name_(std::move(name)) {}
  virtual ~GlyphSource() = default;
  virtual std::optional<Glyph> glyph(char32_t cp) const = 0;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// ---------------------------------------------------------------------------
// PSF console fonts, 8 pixels wide.

class ConsoleFont : public GlyphSource {
 public:
  // `badGreek`: the font's Greek letters are not to be used (see main).
  ConsoleFont(const Bytes& data, const std::string& name, bool badGreek = false)
      : GlyphSource(name), badGreek_(badGreek) {
    const Reader r(data, name);
    std::size_t glyphStart = 0;
    std::size_t glyphCount = 0;
    std::size_t glyphSize = 0;
    bool hasTable = false;
    bool psf2 = false;
    if (r.size() >= 4 && r.u8(0) == 0x36 && r.u8(1) == 0x04) {
      // PSF1: mode byte (bit 0: 512 glyphs, bits 1-2: Unicode table), glyph height.
      const std::uint8_t mode = r.u8(2);
      height_ = r.u8(3);
      width_ = 8;
      glyphStart = 4;
      glyphCount = (mode & 0x01) ? 512 : 256;
      glyphSize = static_cast<std::size_t>(height_);
      hasTable = (mode & 0x06) != 0;
    } else if (r.size() >= 32 && r.u32(0, false) == 0x864AB572u) {
      psf2 = true;
      glyphStart = r.u32(8, false);
      hasTable = (r.u32(12, false) & 1u) != 0;
      glyphCount = r.u32(16, false);
      glyphSize = r.u32(20, false);
      height_ = static_cast<int>(r.u32(24, false));
      width_ = static_cast<int>(r.u32(28, false));
    } else {
      throw std::runtime_error(name + ": not a PSF font");
    }
    if (width_ != 8) throw std::runtime_error(name + ": glyphs are not 8 pixels wide");
    if (glyphSize != static_cast<std::size_t>(height_))
      throw std::runtime_error(name + ": unexpected glyph size");
    if (!hasTable) throw std::runtime_error(name + ": the font has no Unicode table");
    if (glyphStart + glyphCount * glyphSize > r.size())
      throw std::runtime_error(name + ": truncated glyph data");

    glyphs_.assign(data.begin() + static_cast<std::ptrdiff_t>(glyphStart),
                   data.begin() + static_cast<std::ptrdiff_t>(glyphStart + glyphCount * glyphSize));
    std::size_t at = glyphStart + glyphCount * glyphSize;
    for (std::size_t g = 0; g < glyphCount; ++g) {
      // Each glyph lists the single characters it shows, then possibly
      // character sequences (after a separator), up to a terminator. Only the
      // single characters matter here; the first glyph naming one wins.
      bool inSequences = false;
      while (true) {
        char32_t cp = 0;
        if (psf2) {
          const std::uint8_t lead = r.u8(at);
          if (lead == 0xFF) {
            ++at;
            break;
          }
          if (lead == 0xFE) {
            inSequences = true;
            ++at;
            continue;
          }
          cp = decodeUtf8(r, at);
        } else {
          const std::uint32_t unit = r.u16(at, false);
          at += 2;
          if (unit == 0xFFFF) break;
          if (unit == 0xFFFE) {
            inSequences = true;
            continue;
          }
          cp = unit;
        }
        if (!inSequences) glyphOf_.emplace(cp, g);
      }
    }
    findSharedGlyphs();
  }

  int height() const { return height_; }

  std::optional<Glyph> glyph(char32_t cp) const override {
    if (badGreek_ && isGreek(cp)) return std::nullopt;
    const auto it = glyphOf_.find(cp);
    if (it == glyphOf_.end() || shared_.count(glyphAt(it->second))) return std::nullopt;
    return glyphAt(it->second);
  }

 private:
  Glyph glyphAt(std::size_t index) const {
    const auto first = glyphs_.begin() + static_cast<std::ptrdiff_t>(index) * height_;
    return Glyph(first, first + height_);
  }

  static bool isGreek(char32_t cp) { return (cp >= 0x0370 && cp <= 0x03FF) || cp == 0x2126; }

  // Finds the glyph images that stand for two different code page 437 bytes:
  // the font draws one of them with a stand-in (possibly through a copy of
  // the glyph). Blank glyphs (space and no-break space) may be shared.
  void findSharedGlyphs() {
    std::map<Glyph, int> codeOf;
    for (const auto& [cp, index] : glyphOf_) {
      const int code = rw::unicodeToCp437(cp);
      if (code < 0 || (badGreek_ && isGreek(cp))) continue;
      const Glyph g = glyphAt(index);
      bool blank = true;
      for (std::uint8_t row : g) blank = blank && row == 0;
      if (blank) continue;
      const auto [it, added] = codeOf.emplace(g, code);
      if (!added && it->second != code) shared_.insert(g);
    }
  }

  static char32_t decodeUtf8(const Reader& r, std::size_t& at) {
    const std::uint8_t lead = r.u8(at++);
    int extra = 0;
    char32_t cp = lead;
    if (lead >= 0xF0) {
      extra = 3;
      cp = lead & 0x07u;
    } else if (lead >= 0xE0) {
      extra = 2;
      cp = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
      extra = 1;
      cp = lead & 0x1Fu;
    }
    for (int i = 0; i < extra; ++i) cp = cp << 6 | (r.u8(at++) & 0x3Fu);
    return cp;
  }

  int width_ = 0;
  int height_ = 0;
  Bytes glyphs_;
  bool badGreek_;
  std::map<char32_t, std::size_t> glyphOf_;
  std::set<Glyph> shared_;
};

// ---------------------------------------------------------------------------
// PCF X fonts, each glyph placed in a cell with a fixed baseline.

class PcfFont : public GlyphSource {
 public:
  PcfFont(const Bytes& data, const std::string& name, int cellWidth, int cellHeight, int baseline)
      : GlyphSource(name), cellWidth_(cellWidth), cellHeight_(cellHeight), baseline_(baseline) {
    const Reader r(data, name);
    if (r.size() < 8 || r.u8(0) != 0x01 || r.u8(1) != 'f' || r.u8(2) != 'c' || r.u8(3) != 'p')
      throw std::runtime_error(name + ": not a PCF font");
    // The table of contents is little-endian: type, format, size, offset.
    const std::uint32_t tableCount = r.u32(4, false);
    std::map<std::uint32_t, std::size_t> tableAt;
    for (std::uint32_t i = 0; i < tableCount; ++i) {
      const std::size_t entry = 8 + 16 * static_cast<std::size_t>(i);
      tableAt[r.u32(entry, false)] = r.u32(entry + 12, false);
    }
    constexpr std::uint32_t kMetrics = 1u << 2, kBitmaps = 1u << 3, kEncodings = 1u << 5;
    for (std::uint32_t type : {kMetrics, kBitmaps, kEncodings}) {
      if (!tableAt.count(type)) throw std::runtime_error(name + ": a PCF table is missing");
    }
    readMetrics(r, tableAt[kMetrics]);
    readBitmaps(r, tableAt[kBitmaps]);
    readEncodings(r, tableAt[kEncodings]);
  }

  std::optional<Glyph> glyph(char32_t cp) const override {
    const auto it = glyphOf_.find(cp);
    if (it == glyphOf_.end()) return std::nullopt;
    const Metrics& m = metrics_.at(it->second);
    const Bytes& rows = bitmaps_.at(it->second);
    const int inkWidth = m.rightBearing - m.leftBearing;
    const int inkHeight = m.ascent + m.descent;
    const int rowBytes = rowStride(inkWidth);
    Glyph cell(static_cast<std::size_t>(cellHeight_), 0);
    // The baseline row is the lowest row above the baseline: a glyph rising
    // `ascent` pixels starts at baseline + 1 - ascent.
    const int top = baseline_ + 1 - m.ascent;
    for (int y = 0; y < inkHeight; ++y) {
      for (int x = 0; x < inkWidth; ++x) {
        const std::size_t byte = static_cast<std::size_t>(y * rowBytes + x / 8);
        if (byte >= rows.size()) throw std::runtime_error("PCF glyph data out of range");
        if (!((rows[byte] >> (7 - x % 8)) & 1)) continue;
        const int cx = m.leftBearing + x;
        const int cy = top + y;
        if (cx < 0 || cx >= cellWidth_ || cy < 0 || cy >= cellHeight_) {
          std::fprintf(stderr, "relwaves_fontgen: U+%04X has a pixel outside the %dx%d cell\n",
                       static_cast<unsigned>(cp), cellWidth_, cellHeight_);
          continue;
        }
        cell[static_cast<std::size_t>(cy)] |= static_cast<std::uint8_t>(0x80u >> cx);
      }
    }
    return cell;
  }

 private:
  struct Metrics {
    int leftBearing = 0;
    int rightBearing = 0;
    int width = 0;
    int ascent = 0;
    int descent = 0;
  };

  // Format word of a PCF table (always little-endian) and the bits that
  // describe the rest of the table.
  static std::uint32_t formatAt(const Reader& r, std::size_t at) { return r.u32(at, false); }
  static bool bigEndian(std::uint32_t format) { return (format & 4u) != 0; }

  int rowStride(int inkWidth) const {
    const int bytes = (inkWidth + 7) / 8;
    return (bytes + glyphPad_ - 1) / glyphPad_ * glyphPad_;
  }

  void readMetrics(const Reader& r, std::size_t at) {
    const std::uint32_t format = formatAt(r, at);
    const bool be = bigEndian(format);
    if (format & 0x100u) {  // compressed: five unsigned bytes offset by 0x80
      const std::size_t count = static_cast<std::uint16_t>(r.u16(at + 4, be));
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = at + 6 + 5 * i;
        auto value = [&](std::size_t k) { return static_cast<int>(r.u8(p + k)) - 0x80; };
        metrics_.push_back({value(0), value(1), value(2), value(3), value(4)});
      }
    } else {
      const std::size_t count = r.u32(at + 4, be);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = at + 8 + 12 * i;
        metrics_.push_back(
            {r.s16(p, be), r.s16(p + 2, be), r.s16(p + 4, be), r.s16(p + 6, be), r.s16(p + 8, be)});
      }
    }
  }

  void readBitmaps(const Reader& r, std::size_t at) {
    const std::uint32_t format = formatAt(r, at);
    const bool be = bigEndian(format);
    const bool msbFirst = (format & 8u) != 0;
    glyphPad_ = 1 << (format & 3u);
    const int scanUnit = 1 << ((format >> 4) & 3u);
    const std::size_t count = r.u32(at + 4, be);
    if (count != metrics_.size()) throw std::runtime_error(r.name() + ": glyph count mismatch");
    const std::size_t offsets = at + 8;
    const std::size_t sizes = offsets + 4 * count;
    const std::size_t dataSize = r.u32(sizes + 4 * (format & 3u), be);
    const std::size_t dataStart = sizes + 16;
    for (std::size_t i = 0; i < count; ++i) {
      const Metrics& m = metrics_[i];
      const std::size_t length = static_cast<std::size_t>(
          rowStride(m.rightBearing - m.leftBearing) * (m.ascent + m.descent));
      const std::size_t offset = r.u32(offsets + 4 * i, be);
      if (offset + length > dataSize) throw std::runtime_error(r.name() + ": bad bitmap offset");
      Bytes rows(length);
      for (std::size_t k = 0; k < length; ++k) {
        // Bring the data to most significant bit and byte first: bytes are
        // stored in scan units whose byte order may differ from the bit order.
        std::size_t source = k;
        if (scanUnit > 1 && be != msbFirst) {
          const std::size_t unit = static_cast<std::size_t>(scanUnit);
          source = k / unit * unit + (unit - 1 - k % unit);
        }
        std::uint8_t b = r.u8(dataStart + offset + source);
        if (!msbFirst) b = reverseBits(b);
        rows[k] = b;
      }
      bitmaps_.push_back(std::move(rows));
    }
  }

  void readEncodings(const Reader& r, std::size_t at) {
    const std::uint32_t format = formatAt(r, at);
    const bool be = bigEndian(format);
    const std::uint32_t minByte2 = r.u16(at + 4, be), maxByte2 = r.u16(at + 6, be);
    const std::uint32_t minByte1 = r.u16(at + 8, be), maxByte1 = r.u16(at + 10, be);
    const std::size_t indices = at + 14;
    const std::uint32_t span = maxByte2 - minByte2 + 1;
    for (std::uint32_t b1 = minByte1; b1 <= maxByte1; ++b1) {
      for (std::uint32_t b2 = minByte2; b2 <= maxByte2; ++b2) {
        const std::size_t slot = (b1 - minByte1) * span + (b2 - minByte2);
        const std::uint32_t index = r.u16(indices + 2 * slot, be);
        if (index == 0xFFFF || index >= metrics_.size()) continue;
        glyphOf_.emplace(static_cast<char32_t>(b1 << 8 | b2), index);
      }
    }
  }

  static std::uint8_t reverseBits(std::uint8_t b) {
    std::uint8_t out = 0;
    for (int i = 0; i < 8; ++i) out = static_cast<std::uint8_t>(out << 1 | ((b >> i) & 1));
    return out;
  }

  int cellWidth_;
  int cellHeight_;
  int baseline_;
  int glyphPad_ = 1;
  std::vector<Metrics> metrics_;
  std::vector<Bytes> bitmaps_;
  std::map<char32_t, std::size_t> glyphOf_;
};

// ---------------------------------------------------------------------------
// Code page 437 fonts.

struct LookAlike {
  char32_t cp;
  bool mirrored;  // drawn left to right reversed
};

// Look-alikes tried, in order, when a font lacks the character of a byte.
const std::map<char32_t, std::vector<LookAlike>>& lookAlikes() {
  static const std::map<char32_t, std::vector<LookAlike>> table = {
      {0x25BA, {{0x25B6, false}, {0x25B8, false}}},  // ► : ▶ ▸
      {0x25C4, {{0x25C0, false}, {0x25C2, false}}},  // ◄ : ◀ ◂
      {0x25B2, {{0x25B4, false}}},                   // ▲ : ▴
      {0x25BC, {{0x25BE, false}}},                   // ▼ : ▾
      {0x00A0, {{0x0020, false}}},                   // no-break space : space
      {0x2219, {{0x00B7, false}}},                   // ∙ : ·
      {0x00B5, {{0x03BC, false}}},                   // µ : μ
      {0x03A9, {{0x2126, false}}},                   // Ω : ohm sign
      {0x00DF, {{0x03B2, false}}},                   // ß : β
      {0x2310, {{0x00AC, true}}},                    // ⌐ : ¬ mirrored
  };
  return table;
}

struct CodePageFont {
  std::string symbol;
  std::string description;
  int width = 8;
  int height = 16;
  int baseline = 0;
  std::array<Glyph, 256> glyphs;
  std::array<std::string, 256> notes;
};

// The glyphs of a built 8x16 font brought down to 8 rows, for the 8x8 font:
// the 16-row glyph's rows 2..13 (capitals from row 2 to the baseline on row
// 11, descenders below) are taken singly or by pairs (OR) so that the capitals
// fill rows 0..6, the baseline falls on row 6 and descenders on row 7, as in
// the 8x8 PC font.
class ReducedFont : public GlyphSource {
 public:
  explicit ReducedFont(const CodePageFont& tall)
      : GlyphSource(tall.description + " reduced to 8 rows"), tall_(tall) {}

  std::optional<Glyph> glyph(char32_t cp) const override {
    const int code = rw::unicodeToCp437(cp);
    if (code <= 0) return std::nullopt;
    const Glyph& g = tall_.glyphs[static_cast<std::size_t>(code)];
    static constexpr std::array<std::array<int, 2>, 8> kRows = {
        {{2, 2}, {3, 4}, {5, 5}, {6, 7}, {8, 8}, {9, 10}, {11, 11}, {12, 13}}};
    Glyph out;
    for (const auto& [a, b] : kRows)
      out.push_back(static_cast<std::uint8_t>(g[static_cast<std::size_t>(a)] |
                                              g[static_cast<std::size_t>(b)]));
    return out;
  }

 private:
  const CodePageFont& tall_;
};

// The X 5x8 font draws a few small signs in a shape of its own that reads as
// another sign at this size: its full stop is a three-pixel cross (a plus
// sign), its bullet operator another cross, its degree sign a diamond. The PC
// draws a full stop as a square dot on the baseline, the bullet operator as
// a square dot at mid-height and the degree sign as a small ring at the top.
// These signs are taken from other glyphs of the same font: the lower dot of
// the colon (rows 4 to 7), lowered or raised, and the white bullet (a ring)
// raised to the top of the cell.
class PcShapedSigns : public GlyphSource {
 public:
  explicit PcShapedSigns(const GlyphSource& font)
      : GlyphSource(font.name() + ", redrawn in the PC's shape"), font_(font) {}

  std::optional<Glyph> glyph(char32_t cp) const override {
    struct Sign {
      char32_t cp;
      char32_t from;
      int firstRow;  // rows of `from` above it are left out
      int shift;     // rows down (negative: up)
    };
    static constexpr Sign kSigns[] = {
        {U'.', U':', 4, 0},             // full stop: the colon's lower dot
        {U'\u2219', U':', 4, -2},       // bullet operator: that dot at mid-height
        {U'\u00B0', U'\u25E6', 0, -3},  // degree sign: the white bullet raised
    };
    for (const Sign& s : kSigns) {
      if (s.cp != cp) continue;
      const std::optional<Glyph> from = font_.glyph(s.from);
      if (!from) return std::nullopt;
      Glyph out(from->size(), 0);
      for (int row = s.firstRow; row < static_cast<int>(from->size()); ++row) {
        const int to = row + s.shift;
        const std::uint8_t bits = (*from)[static_cast<std::size_t>(row)];
        if (to < 0 || to >= static_cast<int>(out.size())) {
          if (bits) throw std::runtime_error(name() + ": a redrawn sign leaves its cell");
          continue;
        }
        out[static_cast<std::size_t>(to)] = bits;
      }
      return out;
    }
    return std::nullopt;
  }

 private:
  const GlyphSource& font_;
};

std::uint8_t mirror(std::uint8_t row, int width) {
  std::uint8_t out = 0;
  for (int x = 0; x < width; ++x) {
    if ((row >> (7 - x)) & 1) out = static_cast<std::uint8_t>(out | (0x80u >> (width - 1 - x)));
  }
  return out;
}

std::string hexCode(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

CodePageFont buildFont(const std::vector<const GlyphSource*>& sources, std::string symbol,
                       std::string description, int width, int height) {
  CodePageFont font;
  font.symbol = std::move(symbol);
  font.description = std::move(description);
  font.width = width;
  font.height = height;
  std::string missing;
  for (int code = 0; code < 256; ++code) {
    const std::size_t slot = static_cast<std::size_t>(code);
    Glyph& out = font.glyphs[slot];
    if (code == 0) {  // byte 0 draws a blank cell
      out.assign(static_cast<std::size_t>(height), 0);
      font.notes[slot] = "blank";
      continue;
    }
    const char32_t cp = rw::cp437ToUnicode(static_cast<std::uint8_t>(code));
    std::vector<LookAlike> candidates = {{cp, false}};
    if (const auto it = lookAlikes().find(cp); it != lookAlikes().end())
      candidates.insert(candidates.end(), it->second.begin(), it->second.end());
    std::optional<Glyph> g;
    // A look-alike in a font of the PC's design is better than the exact
    // character in a font of another design: the fonts come first.
    for (const GlyphSource* source : sources) {
      for (const LookAlike& candidate : candidates) {
        g = source->glyph(candidate.cp);
        if (!g) continue;
        if (candidate.mirrored) {
          for (std::uint8_t& row : *g) row = mirror(row, width);
        }
        font.notes[slot] = hexCode("U+%04X", static_cast<unsigned>(cp));
        if (candidate.cp != cp) {
          font.notes[slot] += hexCode(" as U+%04X", static_cast<unsigned>(candidate.cp));
          if (candidate.mirrored) font.notes[slot] += " mirrored";
        }
        font.notes[slot] += " from " + source->name();
        break;
      }
      if (g) break;
    }
    if (!g) {
      missing += hexCode(" U+%04X", static_cast<unsigned>(cp));
      continue;
    }
    out = std::move(*g);
    // Keep the pixels of the cell only.
    const std::uint8_t mask = static_cast<std::uint8_t>(0xFF00u >> width);
    for (std::uint8_t& row : out) row &= mask;
  }
  if (!missing.empty())
    throw std::runtime_error("no glyph for the " + font.description + " for" + missing);

  // The baseline is the lowest row of the capital H, which sits on it.
  font.baseline = -1;
  const Glyph& h = font.glyphs['H'];
  for (int row = 0; row < height; ++row) {
    if (h[static_cast<std::size_t>(row)]) font.baseline = row;
  }
  if (font.baseline < 0) throw std::runtime_error(font.description + ": blank H");
  return font;
}

// In a cell wider than the source glyphs, lines and blocks would stop short of
// the right edge and leave gaps between neighbouring cells. Each column right
// of the source width repeats the column two places to its left: lines
// continue, and shading patterns keep their checkerboard.
void widenBoxDrawing(CodePageFont& font, int sourceWidth) {
  for (int code = 0xB0; code <= 0xDF; ++code) {
    for (std::uint8_t& row : font.glyphs[static_cast<std::size_t>(code)]) {
      for (int x = sourceWidth; x < font.width; ++x) {
        if ((row >> (7 - (x - 2))) & 1) row = static_cast<std::uint8_t>(row | (0x80u >> x));
      }
    }
  }
}

void writeFont(std::ostream& out, const CodePageFont& font) {
  out << "// " << font.description << ": " << font.width << "x" << font.height
      << " pixels, baseline on row " << font.baseline << ".\n";
  out << "constexpr std::uint8_t " << font.symbol << "[256 * " << font.height << "] = {\n";
  for (int code = 0; code < 256; ++code) {
    const std::size_t slot = static_cast<std::size_t>(code);
    out << "   ";
    for (std::uint8_t row : font.glyphs[slot]) out << hexCode(" 0x%02X,", row);
    out << "  // " << hexCode("0x%02X", static_cast<unsigned>(code)) << " " << font.notes[slot]
        << "\n";
  }
  out << "};\n\n";
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr,
                 "usage: %s OUTPUT.cpp VGA16.psf VGA16-EXTRA.psf VGA8.psf VGA8-EXTRA.psf "
                 "5x8.pcf\n",
                 argv[0]);
    return 2;
  }
  const std::string output = argv[1];
  try {
    const ConsoleFont vga16(readFile(argv[2]), baseName(argv[2]));
    const ConsoleFont vga16Extra(readFile(argv[3]), baseName(argv[3]));
    // The Greek letters of the 8-pixel console fonts are not used (see top).
    const ConsoleFont vga8(readFile(argv[4]), baseName(argv[4]), true);
    const ConsoleFont vga8Extra(readFile(argv[5]), baseName(argv[5]), true);
    constexpr int kSmallBaseline = 6;
    const PcfFont small(readFile(argv[6]), baseName(argv[6]), 6, 8, kSmallBaseline);
    for (const ConsoleFont* f : {&vga16, &vga16Extra}) {
      if (f->height() != 16) throw std::runtime_error(f->name() + " is not 16 pixels high");
    }
    for (const ConsoleFont* f : {&vga8, &vga8Extra}) {
      if (f->height() != 8) throw std::runtime_error(f->name() + " is not 8 pixels high");
    }

    CodePageFont fonts[3];
    fonts[0] = buildFont({&vga16, &vga16Extra}, "kVga8x16Glyphs", "8x16 font", 8, 16);
    if (fonts[0].baseline != 11) throw std::runtime_error("the 8x16 glyphs do not sit on row 11");
    // What the 8-pixel console fonts lack or show wrongly comes from the 8x16
    // glyphs brought down to 8 rows.
    const ReducedFont reduced(fonts[0]);
    fonts[1] = buildFont({&vga8, &vga8Extra, &reduced}, "kVga8x8Glyphs", "8x8 font", 8, 8);
    const PcShapedSigns smallSigns(small);
    fonts[2] = buildFont({&smallSigns, &small}, "kSmall6x8Glyphs", "6x8 font", 6, 8);
    widenBoxDrawing(fonts[2], 5);
    if (fonts[2].baseline != kSmallBaseline)
      throw std::runtime_error("the 6x8 glyphs do not sit on their baseline");

    std::ostringstream out;
    out << "// Generated at build time by relwaves_fontgen; do not edit.\n"
           "// Glyphs of the three PC fonts in code page 437 order, one byte a row,\n"
           "// bit 7 the leftmost pixel.\n\n"
           "#include \"platform/fonts.h\"\n\n"
           "namespace rw {\n\nnamespace {\n\n";
    for (const CodePageFont& font : fonts) writeFont(out, font);
    out << "}  // namespace\n\n"
           "const BitmapFont& fontFor(FontId id) {\n";
    const char* names[] = {"kVga8x16", "kVga8x8", "kSmall6x8"};
    for (int i = 0; i < 3; ++i) {
      out << "  static constexpr BitmapFont " << names[i] << "{" << fonts[i].width << ", "
          << fonts[i].height << ", " << fonts[i].baseline << ", " << fonts[i].symbol << "};\n";
    }
    out << "  switch (id) {\n"
           "    case FontId::Vga8x16:\n      return kVga8x16;\n"
           "    case FontId::Vga8x8:\n      return kVga8x8;\n"
           "    case FontId::Small6x8:\n      return kSmall6x8;\n"
           "  }\n"
           "  return kVga8x16;\n"
           "}\n\n"
           "}  // namespace rw\n";

    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (!file) throw std::runtime_error("cannot write " + output);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "relwaves_fontgen: %s\n", e.what());
    std::remove(output.c_str());
    return 1;
  }
  return 0;
}
