#pragma once
// Reading a listing back into a mission: lines as the listing prints them
// (any subset, in any order; blank lines and lines starting with '#' are
// skipped), each field set through the rules of fieldrules.h, the bytes
// lines first. A field's line whose value is what the field shows already
// changes nothing, so a listing applied to the mission it came from, or with
// its bytes lines, leaves every byte as the bytes lines say.

#include <string>
#include <vector>

#include "model/mission.h"

namespace zandrel {

struct listingline {
  int number = 0;  // from 1, for the messages
  std::string text;
};
// The lines of a text, numbered from 1; a line may end in "\r\n".
std::vector<listingline> listinglines(const std::string& text);

struct listingfault {
  int line = 0;
  std::string text;  // "ship group 2 level: \"Admiral\" is not a level (...)"
};

// Applies the lines to m, all or nothing: with any fault m is as it was,
// and every wrong line is told, in the order of the lines. Briefing lines
// need a briefing (briefing true).
std::vector<listingfault> applylisting(missiondata& m, const std::vector<listingline>& lines,
                                       bool briefing);

}  // namespace zandrel
