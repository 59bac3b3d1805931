#include "app/json_writer.h"

#include <cmath>
#include <cstdio>

namespace rw {

void JsonWriter::separator(std::string_view key) {
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
    out_ += '\n';
    out_.append(first_.size() * 2, ' ');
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
  separator(key);
  out_ += '{';
  first_.push_back(true);
}

void JsonWriter::endObject() {
  const bool empty = first_.back();
  first_.pop_back();
  if (!empty) {
    out_ += '\n';
    out_.append(first_.size() * 2, ' ');
  }
  out_ += '}';
  if (first_.empty()) out_ += '\n';
}

void JsonWriter::beginArray(std::string_view key) {
  separator(key);
  out_ += '[';
  first_.push_back(true);
}

void JsonWriter::endArray() {
  const bool empty = first_.back();
  first_.pop_back();
  if (!empty) {
    out_ += '\n';
    out_.append(first_.size() * 2, ' ');
  }
  out_ += ']';
}

void JsonWriter::value(std::string_view key, int v) { value(key, static_cast<long long>(v)); }

void JsonWriter::value(std::string_view key, long long v) {
  separator(key);
  out_ += std::to_string(v);
}

void JsonWriter::value(std::string_view key, double v) {
  separator(key);
  if (!std::isfinite(v)) {
    out_ += "null";  // JSON has no infinities; none is expected in the state
    return;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  out_ += buf;
}

void JsonWriter::value(std::string_view key, std::string_view v) {
  separator(key);
  quoted(v);
}

}  // namespace rw
