#pragma once
// A screen's table of keys checked line by line: a key pressed by its code
// as the tables name it, and the screen's F1 panel read back, the line its
// help gives to some keys and whether that line tells what they do.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/screen.h"
#include "console/scripted.h"

namespace zandrel {

// A key by its code, an extended one as extkey(scan).
inline void press(scriptedkeyboard& k, int code) {
  if (code & 0x100)
    k.extended(code & 0xFF);
  else
    k.press(code);
}

// The line of the panel whose keys column holds keys, from its keys on, or
// empty.
inline std::string helpline(const screen& panel, const char* keys) {
  auto row = [&](int r) {
    std::string t;
    for (int c = 1; c <= screen::width; ++c) t += static_cast<char>(panel.at(c, r).ch);
    return t;
  };
  for (int r = 1; r <= screen::height; ++r) {
    size_t col = row(r).find(" Keys: ");
    if (col == std::string::npos) continue;  // the keys stand under the title
    for (int l = r + 1; l <= screen::height; ++l) {
      std::string text = row(l).substr(col);
      if (text.rfind(std::string(keys) + "  ", 0) == 0) return text;
    }
  }
  return {};
}

// The line names keys and then, after the blanks, does.
inline ::testing::AssertionResult tells(const screen& panel, const char* keys, const char* does) {
  std::string line = helpline(panel, keys);
  if (line.empty()) return ::testing::AssertionFailure() << "no line for " << keys;
  size_t at = line.find_first_not_of(' ', std::string(keys).size());
  if (at == std::string::npos || line.compare(at, std::strlen(does), does) != 0)
    return ::testing::AssertionFailure() << "the line reads \"" << line << "\"";
  return ::testing::AssertionSuccess();
}

}  // namespace zandrel
