#pragma once
// The undo history of the mission: the mission as it was before each change,
// newest last, and the changes undone, ready to be redone. A change is named
// by what the user did ("Edit Ships"). Each step holds a whole mission value,
// which is fixed in size, and at most `depth` steps are kept each way, so the
// history's memory is bounded.

#include <deque>
#include <string>

#include "model/mission.h"

namespace zandrel {

// The two values hold the same mission: every byte of the images, the names
// and the briefing model.
bool samemission(const missiondata& a, const missiondata& b);

class history {
 public:
  static constexpr std::size_t depth = 100;

  // The mission was changed from before by what: a step to undo. Clears what
  // could be redone. When the history is full the oldest step goes.
  void changed(const missiondata& before, std::string what);
  // Takes back the newest change: now becomes the mission before it, and the
  // name of the change is returned. Empty (now untouched) when there is none.
  std::string undo(missiondata& now);
  // Makes the newest undone change again.
  std::string redo(missiondata& now);
  // A new mission: nothing to undo or redo.
  void clear();

  std::size_t undoable() const { return done.size(); }
  std::size_t redoable() const { return undone.size(); }

 private:
  struct step {
    missiondata other;  // the mission on the other side of the change
    std::string what;
  };
  static std::string swap(std::deque<step>& from, std::deque<step>& to, missiondata& now);

  std::deque<step> done, undone;
};

}  // namespace zandrel
