// A small streaming JSON writer for the state dump: objects, arrays, ints,
// and doubles written with 17 significant digits so they read back exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rw {

class JsonWriter {
 public:
  void beginObject(std::string_view key = {});
  void endObject();
  void beginArray(std::string_view key = {});
  void endArray();

  void value(std::string_view key, int v);
  void value(std::string_view key, long long v);
  void value(std::string_view key, double v);
  void value(std::string_view key, std::string_view v);
  // Unnamed values, inside arrays.
  void item(int v) { value({}, v); }
  void item(double v) { value({}, v); }

  const std::string& text() const { return out_; }

 private:
  void separator(std::string_view key, bool scalar);
  void quoted(std::string_view s);

  std::string out_;
  std::vector<bool> first_;    // per open container: no member written yet
  std::vector<bool> compact_;  // per open container: written on one line
};

}  // namespace rw
