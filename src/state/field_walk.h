// Walks the fields of the state's records, as each record lists them once in
// its visitFields() beside its declaration, and hands what it finds to a
// writer: the state dump writes JSON with it, the tests flatten the state to
// named values with it.
//
// A record lists its fields with
//   v("name", field)              a number, flag, text, array or record
//   v.list("name", array, count)  the first count entries of a fixed list
//   v.colour("name", colour)      a palette index, recorded as its RGB
//   v.colours("name", array)      an array of them
// Fields are handed over by const reference, so that a reader that owns
// the state (the scene reader) may fill the same fields through the same
// lists.
// A Writer provides
//   beginObject(name), endObject(), beginArray(name), endArray(),
//   number(name, int | long long | double), text(name, std::string_view),
//   colour(name, Colour)
// where name is empty for the entries of an array.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/surface.h"
#include "state/index.h"
#include "waves/wave_profiles.h"

namespace rw {

namespace field_walk_detail {
template <typename T>
struct IsSequence : std::false_type {};
template <typename T, std::size_t N>
struct IsSequence<std::array<T, N>> : std::true_type {};
template <typename T>
struct IsSequence<std::vector<T>> : std::true_type {};
template <typename T, std::size_t N>
struct IsSequence<std::span<T, N>> : std::true_type {};
}  // namespace field_walk_detail

template <typename Writer>
class FieldWalk {
 public:
  explicit FieldWalk(Writer& out) : out_(out) {}

  template <typename T>
  void operator()(std::string_view name, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      out_.number(name, value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, WaveFunction>) {
      // A profile is recorded as the built-in slot whose profile it is, -1
      // for any other (a mouse-drawn lookup).
      out_.number(name, builtinSlotOf(value));
    } else if constexpr (std::is_enum_v<T>) {
      out_.number(name, static_cast<int>(value));
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      out_.number(name, static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>) {
      out_.number(name, value);
    } else if constexpr (std::is_same_v<T, std::string_view>) {
      out_.text(name, value);
    } else if constexpr (field_walk_detail::IsSequence<T>::value) {
      out_.beginArray(name);
      for (const auto& entry : value) (*this)({}, entry);
      out_.endArray();
    } else {
      out_.beginObject(name);
      visitFields(value, *this);
      out_.endObject();
    }
  }

  template <typename T, std::size_t N>
  void list(std::string_view name, const std::array<T, N>& values, int count) {
    out_.beginArray(name);
    for (int i = 0; i < count && i < static_cast<int>(N); ++i) {
      (*this)({}, values[idx(i)]);
    }
    out_.endArray();
  }

  void colour(std::string_view name, const Colour& c) { out_.colour(name, c); }

  template <std::size_t N>
  void colours(std::string_view name, const std::array<Colour, N>& values) {
    out_.beginArray(name);
    for (Colour c : values) out_.colour({}, c);
    out_.endArray();
  }

 private:
  Writer& out_;
};

// The text of a fixed character buffer, up to its first NUL.
template <std::size_t N>
std::string_view bufferText(const std::array<char, N>& buffer) {
  std::size_t length = 0;
  while (length < N && buffer[length] != '\0') ++length;
  return {buffer.data(), length};
}

}  // namespace rw
