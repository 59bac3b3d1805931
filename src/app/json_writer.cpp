/*
 * Builds JSON text in one string as calls arrive. Each begin call pushes a pair of flags for the
 * new container and each end call pops them, so begin and end calls must nest and pair up. Every
 * member goes through separator, which writes the comma, then a space or a newline, then the
 * quoted key. An object or array placed inside an array switches that array from one line to one
 * line per member.
 */
#include "app/json_writer.h"

#include <cmath>
#include <cstdio>

namespace rw {

// Outside any container nothing is written before a member. Items 1 and 2 in a compact array give
// "1, 2". In an object two levels deep, each member starts on a new line indented by four spaces.
void JsonWriter::separator(std::string_view key, bool scalar) {
  if (!first_.empty()) {
    // Arrays of numbers stay on one line; anything else gets a line each.
    if (!scalar) compact_.back() = false;
    if (!first_.back()) out_ += ',';
    if (compact_.back()) {
      if (!first_.back()) out_ += ' ';
    } else {
      out_ += '\n';
      out_.append(first_.size() * 2, ' ');
    }
    first_.back() = false;
  }
  if (!key.empty()) {
    quoted(key);
    out_ += ": ";
  }
}

void JsonWriter::quoted(std::string_view s) {
  out_ += '"';
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out_ += buf;
    } else {
      out_ += ch;
    }
  }
  out_ += '"';
}

void JsonWriter::beginObject(std::string_view key) {
  separator(key, false);
  out_ += '{';
  first_.push_back(true);
  compact_.push_back(false);
}

void JsonWriter::endObject() {
  // A first_ flag that is still true means no member was written, so an empty object closes on the
  // same line as {}.
  const bool empty = first_.back();
  first_.pop_back();
  compact_.pop_back();
  if (!empty) {
    out_ += '\n';
    out_.append(first_.size() * 2, ' ');
  }
  out_ += '}';
  // Only the outermost object ends with a newline.
  if (first_.empty()) out_ += '\n';
}

void JsonWriter::beginArray(std::string_view key) {
  separator(key, false);
  out_ += '[';
  first_.push_back(true);
  compact_.push_back(true);
}

void JsonWriter::endArray() {
  const bool empty = first_.back();
  const bool compact = compact_.back();
  first_.pop_back();
  compact_.pop_back();
  // A compact array closes right after its last number, as [1, 2].
  if (!empty && !compact) {
    out_ += '\n';
    out_.append(first_.size() * 2, ' ');
  }
  out_ += ']';
}

void JsonWriter::value(std::string_view key, int v) { value(key, static_cast<long long>(v)); }

void JsonWriter::value(std::string_view key, long long v) {
  separator(key, true);
  out_ += std::to_string(v);
}

void JsonWriter::value(std::string_view key, double v) {
  separator(key, true);
  if (!std::isfinite(v)) {
    out_ += "null";  // JSON has no infinities; none is expected in the state
    return;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  out_ += buf;
}

void JsonWriter::value(std::string_view key, std::string_view v) {
  separator(key, true);
  quoted(v);
}

}  // namespace rw
