// The compact notation in which the scripted key sequences are written, and
// its reader, usable at compile time so that a malformed script fails the
// build.
//
// Entries are separated by spaces or line ends. Each entry is code×count
// (the × is U+00D7, two bytes in UTF-8), followed by /w when a wait of w
// whole seconds comes after the sends. The code is one printable character
// standing for itself, a key name (Up, Right, F4, F5), or a hexadecimal code
// written 0x followed by one to four hexadecimal digits (0x2A, 0x308).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/platform.h"

namespace rw {

struct NotatedStep {
  int code = 0;
  int count = 0;
  int waitSeconds = 0;
};

namespace notation {

// Above this, a count or a wait is taken for a typing error.
inline constexpr int LargestNumber = 99999;

// The value of `digits` read as a decimal number, or -1 if it is empty, holds
// anything but digits, or exceeds LargestNumber.
constexpr int decimal(std::string_view digits) {
  if (digits.empty()) return -1;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    if (value > LargestNumber) return -1;
  }
  return value;
}

// The value of one hexadecimal digit, or -1.
constexpr int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The command code a name stands for, or -1.
constexpr int codeOf(std::string_view name) {
  if (name.size() == 1) {
    const int c = static_cast<unsigned char>(name[0]);
    return c > ' ' && c < 0x7F ? c : -1;
  }
  if (name == "Up") return key::Up;
  if (name == "Right") return key::Right;
  if (name == "F4") return key::F4;
  if (name == "F5") return key::F5;
  if (name.size() < 3 || name.size() > 6 || name[0] != '0' || name[1] != 'x') return -1;
  int value = 0;
  for (const char c : name.substr(2)) {
    const int digit = hexDigit(c);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

inline constexpr std::string_view Times = "\xC3\x97";  // ×

}  // namespace notation

// Reads one entry into `step`; false, leaving `step` alone, if the entry is
// malformed.
constexpr bool readEntry(std::string_view entry, NotatedStep& step) {
  const std::size_t times = entry.find(notation::Times);
  if (times == std::string_view::npos) return false;
  const int code = notation::codeOf(entry.substr(0, times));
  const std::string_view rest = entry.substr(times + notation::Times.size());
  const std::size_t slash = rest.find('/');
  const int count = notation::decimal(rest.substr(0, slash));
  const int wait = slash == std::string_view::npos ? 0 : notation::decimal(rest.substr(slash + 1));
  if (code < 0 || count < 0 || wait < 0) return false;
  step = NotatedStep{code, count, wait};
  return true;
}

// A script of N steps as read from its notation. `entries` counts every entry
// found, also beyond N; `firstBadEntry` is the index of the first malformed
// entry, -1 if there is none. The script is sound when `entries` is N and
// `firstBadEntry` is -1.
template <std::size_t N>
struct NotatedScript {
  std::array<NotatedStep, N> steps{};
  int entries = 0;
  int firstBadEntry = -1;

  constexpr bool sound() const { return firstBadEntry < 0 && entries == static_cast<int>(N); }
};

template <std::size_t N>
constexpr NotatedScript<N> readScript(std::string_view text) {
  NotatedScript<N> script;
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n')) ++at;
    if (at == text.size()) break;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
    NotatedStep step;
    if (!readEntry(text.substr(at, end - at), step) && script.firstBadEntry < 0) {
      script.firstBadEntry = script.entries;
    }
    if (script.entries < static_cast<int>(N)) {
      script.steps[static_cast<std::size_t>(script.entries)] = step;
    }
    ++script.entries;
    at = end;
  }
  return script;
}

}  // namespace rw
