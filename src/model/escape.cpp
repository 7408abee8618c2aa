#include "model/escape.h"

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

std::string escapedname(const std::string& name) {
  return escapedtext(reinterpret_cast<const unsigned char*>(name.data()),
                     static_cast<int>(name.size()));
}

}  // namespace zandrel
