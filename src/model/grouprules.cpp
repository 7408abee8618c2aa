/*
 * Compares a ship group's low bytes, or plain numbers, to answer yes or no; only keepplayer
 * changes the record.
 */
#include "model/grouprules.h"

#include "model/fields.h"
#include "model/shipgroup.h"

namespace zandrel {

using namespace shipfield;

bool hasspecialcargo(const unsigned char* rec) { return textlen(rec, specialcargo) > 0; }

bool specialshown(const unsigned char* rec) {
  return getbyte(rec, specialship) <= getbyte(rec, shipcount);
}

bool specialpastcraft(const unsigned char* rec) {
  int special = getbyte(rec, specialship);
  // Craft are numbered from 0 here, so with 3 craft and a cargo text, 2 passes and 3 is warned of.
  return special >= getbyte(rec, shipcount) && hasspecialcargo(rec) && special != nospecial;
}

// A nonzero player craft in the first group is kept even when it exceeds the craft count;
// playerpastcraft detects that.
void keepplayer(unsigned char* rec, bool first) {
  if (!first)
    setbyte(rec, playership, 0);
  else if (getbyte(rec, playership) == 0)
    setbyte(rec, playership, 1);
}

bool playerpastcraft(const unsigned char* rec) {
  return getbyte(rec, playership) > getbyte(rec, shipcount);
}

bool groupexists(int index, int count) { return index < count; }

bool takestarget(int order) { return order != 11 && order != 12; }

bool arrivesafter(const unsigned char* rec) { return namesgroup(rec, arriveafter); }

}  // namespace zandrel
