#pragma once
// Whole numbers as a listing line or a value writes them. One rule for
// every length: more digits than a field could take are refused, never
// wrapped (an answer of twenty digits is past any long).

#include <cstddef>
#include <string_view>

namespace zandrel {

// The most digits any number takes: every field's range fits in them, and
// no number of them overflows.
constexpr size_t mostdigits = 9;

// Decimal digits and nothing else, a sign first where sign is true, at
// most most digits (never more than mostdigits); false for anything else.
bool wholenumber(std::string_view s, long& n, size_t most = mostdigits, bool sign = true);

// A number counted from 1 as the listing writes a group's or a line's:
// digits without a leading zero, at most most of them; 0 for none.
int countfrom1(std::string_view s, size_t most);

}  // namespace zandrel
