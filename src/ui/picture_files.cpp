#include "ui/picture_files.h"

#include <cctype>
#include <string>

namespace rw {
namespace {

// The extension of the file's own name, lower case, without its dot; empty
// when there is none (a leading dot starts a hidden name, not an extension).
std::string extensionOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string ext(name.substr(dot + 1));
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext;
}

}  // namespace

CaptureFormat captureFormatOf(std::string_view path) {
  const std::string ext = extensionOf(path);
  if (ext.empty() || ext == "bmp") return CaptureFormat::Bmp;
  if (ext == "png") return CaptureFormat::Png;
  return CaptureFormat::Unknown;
}

std::string captureFileName(int saveCounter, CaptureFormat format) {
  return "save" + std::to_string(saveCounter) + (format == CaptureFormat::Png ? ".png" : ".bmp");
}

bool isGifName(std::string_view path) { return extensionOf(path) == "gif"; }

}  // namespace rw
