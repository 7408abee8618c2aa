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

std::string escapedname(const std::string& name) {
  return escapedtext(reinterpret_cast<const unsigned char*>(name.data()),
                     static_cast<int>(name.size()));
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

namespace {

int hexdigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool unquotedtext(const std::string& quoted, std::string& bytes) {
  size_t n = quoted.size();
  if (n < 2 || quoted[0] != '"' || quoted[n - 1] != '"') return false;
  bytes.clear();
  for (size_t i = 1; i + 1 < n; ++i) {
    char c = quoted[i];
    if (c == '"') return false;
    if (c != '\\') {
      bytes += c;
      continue;
    }
    if (i + 2 >= n) return false;
    char e = quoted[++i];
    if (e == '\\' || e == '"') {
      bytes += e;
      continue;
    }
    if (e != 'x' || i + 3 >= n) return false;
    int hi = hexdigit(quoted[i + 1]), lo = hexdigit(quoted[i + 2]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

}  // namespace zandrel
