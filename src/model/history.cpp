/*
 * Keeps two bounded stacks of whole missions, one to undo and one to redo. A recorded change
 * stores only the mission from before it; the edited one enters the history when undo swaps it
 * out. Undo and redo are the same exchange with the stacks traded, so both need the current
 * mission passed in.
 */
#include "model/history.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zandrel {

namespace {

template <typename T, std::size_t n>
bool same(const T (&a)[n], const T (&b)[n]) {
  return std::memcmp(a, b, sizeof a) == 0;
}

}  // namespace

// Member by member: the value has padding, whose bytes mean nothing.
bool samemission(const missiondata& a, const missiondata& b) {
  // A member added to missiondata must be added here too, or a difference in it goes unseen.
  return same(a.header, b.header) && same(a.textfinish, b.textfinish) && same(a.ships, b.ships) &&
         same(a.objects, b.objects) && same(a.buf, b.buf) && same(a.obj, b.obj) &&
         same(a.rawfile, b.rawfile) && same(a.currentfile, b.currentfile) &&
         same(a.brieffile, b.brieffile) && same(a.bships, b.bships) && a.binfo == b.binfo &&
         a.bstart == b.bstart && a.blen == b.blen && same(a.brief, b.brief) &&
         same(a.spaceout, b.spaceout) && a.inst == b.inst && same(a.flight, b.flight) &&
         a.page == b.page && same(a.story, b.story) && a.briefloaded == b.briefloaded &&
         a.briefcut == b.briefcut;
}

void history::changed(const missiondata& before, std::string what) {
  // The undone steps follow from a state this change has replaced, so redoing one would drop the
  // change.
  undone.clear();
  if (done.size() == depth) done.pop_front();
  done.push_back({before, std::move(what)});
}

std::string history::swap(std::deque<step>& from, std::deque<step>& to, missiondata& now) {
  if (from.empty()) return "";
  step s = std::move(from.back());
  from.pop_back();
  // With A edited to B, done holds A: undo puts A in now and leaves B in the step for redo.
  std::swap(s.other, now);
  if (to.size() == depth) to.pop_front();
  to.push_back(std::move(s));
  return to.back().what;
}

std::string history::undo(missiondata& now) { return swap(done, undone, now); }
std::string history::redo(missiondata& now) { return swap(undone, done, now); }

void history::clear() {
  done.clear();
  undone.clear();
}

}  // namespace zandrel
