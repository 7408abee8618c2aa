/*
 * Turns raw bytes into text that can be printed, and reads such text back. escapedtext and
 * printablebytes share one loop and differ in whether quotes and backslashes are marked;
 * unquotedtext undoes the marked form. shellquoted stands apart and follows the shell's rules.
 */
#include "model/escape.h"

#include <cstring>

namespace zandrel {

void puthex(std::string& out, unsigned char c) {
  static const char hex[] = "0123456789abcdef";
  out += hex[c >> 4];
  out += hex[c & 15];
}

std::string hexbytes(const unsigned char* p, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) puthex(out, p[i]);
  return out;
}

int hexdigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

namespace {

// The bytes as printable text; marks: a backslash and a double quote too
// get a backslash before them, so the text can stand between quotes.
std::string printed(const unsigned char* p, size_t n, bool marks) {
  std::string text;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = p[i];
    if (marks && (c == '\\' || c == '"')) {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      text += "\\x";
      puthex(text, c);
    }
  }
  return text;
}

const unsigned char* bytesof(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

std::string escapedtext(const unsigned char* p, int n) {
  while (n > 0 && p[n - 1] == 0) --n;
  // A field of nothing but zero bytes gives an empty text, and a negative n counts as 0.
  return printed(p, n > 0 ? n : 0, true);
}

std::string escapedname(std::string_view name) {
  return escapedtext(bytesof(name), static_cast<int>(name.size()));
}

std::string printablebytes(std::string_view value) {
  return printed(bytesof(value), value.size(), false);
}

std::string shellquoted(const std::string& word) {
  // strchr also finds the zero that ends its list, so a zero byte is ruled out before the call.
  auto plain = [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c && std::strchr("%+,-./:=@_", c));
  };
  // An empty word needs its quotes, or the shell would drop it.
  bool asis = !word.empty();
  for (unsigned char c : word) asis = asis && plain(c);
  if (asis) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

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
    // The last character is the closing quote, so a backslash just before it has nothing to
    // escape.
    if (i + 2 >= n) return false;
    char e = quoted[++i];
    if (e == '\\' || e == '"') {
      bytes += e;
      continue;
    }
    // i stands on the x here; both digits have to come before the closing quote.
    if (e != 'x' || i + 3 >= n) return false;
    int hi = hexdigit(quoted[i + 1]), lo = hexdigit(quoted[i + 2]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

}  // namespace zandrel
