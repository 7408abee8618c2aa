#include "screens/getnumber.h"

#include <strings.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "model/fields.h"

namespace zandrel {

namespace {

bool isdigit(char c) { return c >= '0' && c <= '9'; }

// Past any bound a caller passes: a longer number is simply out of range.
constexpr long long toolarge = 1LL << 40;

}  // namespace

bool parseint(const char* line, long long& value) {
  if (line[0] != '\0' && !isdigit(line[0])) return false;
  long long v = 0;
  for (const char* p = line; isdigit(*p); ++p) {
    v = v * 10 + (*p - '0');
    if (v > toolarge) v = toolarge;
  }
  value = v;
  return true;
}

// The first character must lie between '-' and '9': a minus sign, a point,
// a slash or a digit. Only decimal text is taken (sign, digits, point,
// exponent); whatever cannot start a number gives 0, as a lone "-" does.
// Hexadecimal text is not taken: "0x10" is the 0 before the x.
bool parsefloat(const char* line, double& value) {
  if (line[0] != '\0' && (line[0] < '-' || line[0] > '9')) return false;
  const char* p = line;
  std::string text;
  if (*p == '-') text += *p++;
  // The standard conversion reads "-inf" and "-nan" as such: never a value.
  if (!strncasecmp(p, "inf", 3) || !strncasecmp(p, "nan", 3)) {
    value = NAN;
    return true;
  }
  bool digits = false;
  while (isdigit(*p)) text += *p++, digits = true;
  if (*p == '.') {
    text += *p++;
    while (isdigit(*p)) text += *p++, digits = true;
  }
  if (!digits) {
    value = 0;
    return true;
  }
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (isdigit(*q)) {
      text.append(p, q);
      while (isdigit(*q)) text += *q++;
    }
  }
  value = std::strtod(text.c_str(), nullptr);
  return true;
}

int getint(int upper, int lower) {
  int x = curx(), y = cury();
  long long value = -1;
  while (value > upper || value < lower) {
    moveto(x, y);
    char line[lineroom + 1];
    readline(line, sizeof line);
    parseint(line, value);
  }
  return static_cast<int>(value);
}

float getfloat(int upper, int lower) {
  int x = curx(), y = cury();
  double hi = upper, lo = lower;
  double value = lo - 1;
  // A value that is not finite (1e999 overflows) is never in range: ask again.
  while (!std::isfinite(value) || value > hi || value < lo) {
    moveto(x, y);
    char line[lineroom + 1];
    readline(line, sizeof line);
    parsefloat(line, value);
  }
  return static_cast<float>(value);
}

void getcode(unsigned char* rec, const fielddef& f) {
  int n = getint(f.entries(), 0);
  if (n != 0) setbyte(rec, f.at, f.code(n));
}

}  // namespace zandrel
