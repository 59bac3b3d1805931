// The code page 437 character set of the PC, with the capitals À È Ì Ò Ù Á
// Í Ó Ú in place of its first nine symbols (☺ to ○): which Unicode
// character each byte shows, and back.
#pragma once

#include <cstdint>

namespace rw {

// The character drawn for a code page 437 byte. Byte 0 gives U+0000 (a blank
// cell); bytes 0x01..0x1F and 0x7F give the PC's graphic symbols, not control
// characters; 0xFF is the no-break space.
char32_t cp437ToUnicode(std::uint8_t code);

// The code page 437 byte that shows a character, or -1 when the code page has
// no place for it. Besides the exact characters of the table, a few look-alikes
// map to the same byte: ◀ and ▶ (0x11, 0x10), β (0xE1), μ (0xE6), Ω ohm sign
// (0xEA).
int unicodeToCp437(char32_t cp);

}  // namespace rw
