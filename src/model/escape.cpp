#include "model/escape.h"

#include <cstring>

namespace zandrel {

std::string escapedtext(const unsigned char* p, int n) {
  while (n > 0 && p[n - 1] == 0) --n;
  static const char hex[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < n; ++i) {
    unsigned char c = p[i];
    if (c == '\\' || c == '"') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      text += "\\x";
      text += hex[c >> 4];
      text += hex[c & 15];
    }
  }
  return text;
}

std::string shellquoted(const std::string& word) {
  auto plain = [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c && std::strchr("%+,-./:=@_", c));
  };
  bool asis = !word.empty();
  for (unsigned char c : word) asis = asis && plain(c);
  if (asis) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace zandrel
