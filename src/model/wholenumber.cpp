/*
 * Reads decimal text strictly, judging its length before any arithmetic, so the value never passes
 * 999999999.
 */
#include "model/wholenumber.h"

namespace zandrel {

bool wholenumber(std::string_view s, long& n, size_t most, bool sign) {
  size_t i = sign && !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  // The first test refuses an empty text or a lone sign, and keeps the subtractions after it from
  // wrapping.
  if (s.size() <= i || s.size() - i > most || s.size() - i > mostdigits) return false;
  long value = 0;
  for (size_t k = i; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return false;
    value = value * 10 + (s[k] - '0');
  }
  n = s[0] == '-' ? -value : value;
  return true;
}

int countfrom1(std::string_view s, size_t most) {
  long n = 0;
  if (s.empty() || s[0] == '0' || !wholenumber(s, n, most, false)) return 0;
  return static_cast<int>(n);
}

}  // namespace zandrel
