// The kinds of picture file the program writes, told by the file's name.
#pragma once

#include <string>
#include <string_view>

namespace rw {

enum class CaptureFormat { Bmp, Png, Unknown };

// A capture ending in .png (any case) is a PNG; one ending in .bmp, or whose
// name has no extension, a BMP as the captures always were; any other
// extension is none of them.
CaptureFormat captureFormatOf(std::string_view path);

// "save%d.bmp", the Insert key's capture for the given counter, or
// "save%d.png" for a PNG one.
std::string captureFileName(int saveCounter, CaptureFormat format = CaptureFormat::Bmp);

// Whether the name ends in .gif (any case), as a recording's must.
bool isGifName(std::string_view path);

}  // namespace rw
