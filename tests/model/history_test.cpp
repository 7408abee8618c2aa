// The undo history on its own: its limit and the order of its steps.

#include <gtest/gtest.h>

#include <string>

#include "model/history.h"

using namespace zandrel;

namespace {

// The number goes into two header bytes, low byte first, so number() can read it back: 300 is
// stored as 44 and 1.
missiondata numbered(int n) {
  missiondata m;
  m.header[1] = static_cast<unsigned char>(n);
  m.header[3] = static_cast<unsigned char>(n >> 8);
  return m;
}

int number(const missiondata& m) { return m.header[1] | m.header[3] << 8; }

}  // namespace

TEST(History, KeepsTheNewestStepsUpToItsDepth) {
  history h;
  const int made = static_cast<int>(history::depth) + 5;
  // Each call hands over the mission as it was before the step, so "step 7" carries number 7 and
  // the state after the last step exists only in now.
  for (int i = 0; i < made; ++i) h.changed(numbered(i), "step " + std::to_string(i));
  missiondata now = numbered(made);
  for (int i = made - 1; i >= made - static_cast<int>(history::depth); --i) {
    ASSERT_EQ(h.undo(now), "step " + std::to_string(i));
    ASSERT_EQ(number(now), i);
  }
  EXPECT_EQ(h.undo(now), "") << "the oldest steps are gone";
  // An undo with nothing left leaves the mission alone: with five steps more than the depth, it
  // stays at number 5.
  EXPECT_EQ(number(now), made - static_cast<int>(history::depth));
  for (int i = made - static_cast<int>(history::depth); i < made; ++i) {
    // Redoing step i brings back the state after it, hence i + 1.
    ASSERT_EQ(h.redo(now), "step " + std::to_string(i));
    ASSERT_EQ(number(now), i + 1);
  }
  EXPECT_EQ(h.redo(now), "");
}

TEST(History, ANewChangeClearsRedoAndClearEmptiesBoth) {
  history h;
  missiondata now = numbered(2);
  h.changed(numbered(0), "a");
  h.changed(numbered(1), "b");
  EXPECT_EQ(h.undo(now), "b");
  // The undo put number 1 into now. Recording "c" drops the undone "b", which leaves "a" and "c"
  // to undo.
  h.changed(now, "c");
  EXPECT_EQ(h.redoable(), 0u);
  EXPECT_EQ(h.undoable(), 2u);
  h.clear();
  EXPECT_EQ(h.undo(now), "");
  EXPECT_EQ(h.redo(now), "");
}

TEST(History, SameMissionComparesEveryPart) {
  missiondata a, b;
  EXPECT_TRUE(samemission(a, b));
  b.brief[4999] = 1;
  EXPECT_FALSE(samemission(a, b));
  b = a;
  b.obj[99][69] = 1;
  EXPECT_FALSE(samemission(a, b));
  b = a;
  b.briefcut = true;
  EXPECT_FALSE(samemission(a, b));
}
