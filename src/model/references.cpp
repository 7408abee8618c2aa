/*
 * Repairs the group references of the records left after a delete. Each reference goes through one
 * rule, which keeps, clears or renumbers it and adds to a shared tally; the caller resets
 * dependent fields only when told the reference was cleared.
 */
#include "model/references.h"

#include "model/fields.h"
#include "model/grouprules.h"

namespace zandrel {

namespace {

enum class after { kept, cleared, renumbered };

after follow(unsigned char* rec, int at, int index, int count, followed& f) {
  int to = getbyte(rec, at);
  // The count from before the delete keeps the old last group valid: with 5 groups and index 2, a
  // stored 4 becomes 3 and a 1 stays.
  if (!namesgroup(rec, at) || !groupexists(to, count) || to < index) return after::kept;
  if (to == index) {
    setnoref(rec, at);
    ++f.cleared;
    return after::cleared;
  }
  setref(rec, at, to - 1);
  ++f.renumbered;
  return after::renumbered;
}

void followgroup(unsigned char* rec, int index, int count, followed& f) {
  using namespace shipfield;
  if (follow(rec, arriveafter, index, count, f) == after::cleared) setbyte(rec, arrivecond, 0);
  if (follow(rec, mothership, index, count, f) == after::cleared) {
    setbyte(rec, warpin, 1);
    setbyte(rec, warpout, 1);
  }
  bool first = follow(rec, target1, index, count, f) == after::cleared;
  // Followed before the move below, so the reference moved up is already renumbered.
  follow(rec, target2, index, count, f);
  // The order prompt never stores a second target without a first.
  if (first && namesgroup(rec, target2)) {
    rec[target1] = rec[target2];
    rec[target1 + 1] = rec[target2 + 1];
    setnoref(rec, target2);
  }
}

}  // namespace

followed followdelete(missiondata& m, int index, int count) {
  followed f;
  for (int i = 0; i < m.ships[0]; ++i) followgroup(m.buf[i], index, count, f);
  return f;
}

}  // namespace zandrel
