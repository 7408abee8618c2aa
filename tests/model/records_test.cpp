// Field access on the group records in place: only the bytes a field owns
// change, whichever record (buf, obj or clip) it is done on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editors/groupops.h"
#include "model/coordinates.h"
#include "model/fields.h"
#include "model/mission.h"
#include "model/session.h"

using namespace zandrel;

namespace {

// Records as a file might leave them: every byte set, none of them zero.
struct RecordsTest : ::testing::Test {
  // The session is declared ahead of the reference into it because members are built in
  // declaration order. GoogleTest makes a new fixture for each test, so no record carries over
  // from one test to the next.
  sessiondata session;  // a fresh one for each test
  missiondata& current = session.mission;
  unsigned char loaded[shipfield::size];
  void SetUp() override {
    // The `| 1` makes every byte odd, so none can be zero even where the sum wraps past 255. A
    // write that clears a byte it does not own therefore shows up as a difference.
    for (int i = 0; i < shipfield::size; ++i)
      loaded[i] = static_cast<unsigned char>(0x81 + 7 * i) | 1;
    std::memcpy(current.buf[3], loaded, shipfield::size);
    std::memcpy(session.clip, loaded, shipfield::size);
    // The object record takes the front part of the same pattern, so objfield::size must not
    // exceed shipfield::size or this copy would read past the end of loaded.
    std::memcpy(current.obj[42], loaded, objfield::size);
  }
};

// One write to try on a record, with every byte it is expected to set. A byte missing from owned
// must keep its loaded value, so a two-byte field lists both bytes even when one of them is 0.
struct writecase {
  const char* name;
  std::function<void(unsigned char*)> write;
  std::vector<std::pair<int, int>> owned;  // offset, value afterwards
};

// Checks the listed bytes against their values first, then compares all other bytes below size
// with the loaded pattern. The set only serves to tell the two groups apart in the second pass.
void expectonly(const unsigned char* rec, const unsigned char* loaded, int size,
                const writecase& c) {
  std::set<int> owned;
  for (auto [at, value] : c.owned) {
    owned.insert(at);
    EXPECT_EQ(rec[at], value) << "byte " << at;
  }
  for (int i = 0; i < size; ++i)
    if (!owned.count(i)) {
      EXPECT_EQ(rec[i], loaded[i]) << "byte " << i << " no field owns";
    }
}

TEST_F(RecordsTest, ShipFieldWritesChangeOnlyTheirOwnBytes) {
  using namespace shipfield;
  // The 26-letter text is cut to 'a' to 'o' in the first 15 bytes, and byte 15 of the field
  // becomes the NUL.
  std::vector<std::pair<int, int>> text15;
  for (int i = 0; i < 15; ++i) text15.push_back({cargo + i, 'a' + i});
  text15.push_back({cargo + 15, 0});
  std::vector<std::pair<int, int>> emptied;
  for (int i = 0; i < 16; ++i) emptied.push_back({designation + i, 0});
  // Coordinates are little-endian signed words, and the expected values fit a coarse step of 1.6
  // km and a fine step of 0.006 km. For 2.0, one coarse step leaves 0.4, which holds 66 whole fine
  // steps, giving bytes 66 and 1. For -2.0 the word is -(256 + 66) = -322, or 0xFEBE, stored as BE
  // FE. Positions count from 1, two bytes apart: at(xpos, 1) is byte 72, at(posused, 3) byte 118.
  const writecase cases[] = {
      {"a byte field keeps its high byte",
       [](unsigned char* r) { setbyte(r, side, 3); },
       {{52, 3}}},
      {"the word at 140 is no field: goal beside it",
       [](unsigned char* r) { setbyte(r, goal, 16); },
       {{142, 16}}},
      {"a group reference writes index and 0",
       [](unsigned char* r) { setref(r, target1, 5); },
       {{144, 5}, {145, 0}}},
      {"no group is 0xFFFF",
       [](unsigned char* r) { setnoref(r, mothership); },
       {{66, 0xFF}, {67, 0xFF}}},
      {"a coordinate word writes fine then coarse",
       [](unsigned char* r) { setkm(r, at(ypos, 7), -2.0f); },
       {{98, 0xBE}, {99, 0xFE}}},
      {"location X", [](unsigned char* r) { setkm(r, at(xpos, 1), 2.0f); }, {{72, 66}, {73, 1}}},
      {"a position in use", [](unsigned char* r) { setbyte(r, at(posused, 3), 1); }, {{118, 1}}},
      {"a long text keeps 15 characters and a NUL",
       [](unsigned char* r) { settext(r, cargo, "abcdefghijklmnopqrstuvwxyz"); }, text15},
      {"an empty text empties all 16 bytes", [](unsigned char* r) { settext(r, designation, ""); },
       emptied},
      {"a short text",
       [](unsigned char* r) { settext(r, specialcargo, "Ion"); },
       {{32, 'I'},
        {33, 'o'},
        {34, 'n'},
        {35, 0},
        {36, 0},
        {37, 0},
        {38, 0},
        {39, 0},
        {40, 0},
        {41, 0},
        {42, 0},
        {43, 0},
        {44, 0},
        {45, 0},
        {46, 0},
        {47, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (unsigned char* rec : {current.buf[3], session.clip}) {
      // The pattern is restored before each write. Otherwise bytes set by an earlier case would
      // count as changes made by this one.
      std::memcpy(rec, loaded, shipfield::size);
      c.write(rec);
      expectonly(rec, loaded, shipfield::size, c);
    }
    // The neighbouring records are never reached.
    for (int i : {2, 4})
      EXPECT_EQ(std::count(current.buf[i], current.buf[i] + shipfield::size, 0), shipfield::size);
  }
}

// The same check for object records. Here size is objfield::size, through the using directive. Y
// at -0.5 is 83 whole fine steps below zero, so the word is -83, or 0xFFAD, stored as AD FF.
TEST_F(RecordsTest, ObjectFieldWritesChangeOnlyTheirOwnBytes) {
  using namespace objfield;
  const writecase cases[] = {
      {"type", [](unsigned char* r) { setbyte(r, objtype, 30); }, {{50, 30}}},
      {"owner", [](unsigned char* r) { setbyte(r, owner, 2); }, {{52, 2}}},
      {"layout", [](unsigned char* r) { setbyte(r, layout, 3); }, {{54, 3}}},
      {"quantity 0 is a value", [](unsigned char* r) { setbyte(r, quantity, 0); }, {{56, 0}}},
      {"X", [](unsigned char* r) { setkm(r, objx, 2.0f); }, {{58, 66}, {59, 1}}},
      {"Y", [](unsigned char* r) { setkm(r, objy, -0.5f); }, {{60, 0xAD}, {61, 0xFF}}},
      {"Z", [](unsigned char* r) { setkm(r, objz, 0.0f); }, {{62, 0}, {63, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::memcpy(current.obj[42], loaded, size);
    c.write(current.obj[42]);
    expectonly(current.obj[42], loaded, size, c);
    // A write running over the end of the record would land in the next one, which must still be
    // all zero.
    EXPECT_EQ(std::count(current.obj[43], current.obj[43] + size, 0), size);
  }
}

TEST_F(RecordsTest, ReadsTakeTheLowByteTheWordOrTheText) {
  using namespace shipfield;
  unsigned char* r = current.buf[3];
  // The two bytes are set directly rather than by setbyte, so that the high byte is known to be
  // non-zero while getbyte must still return 3.
  r[side] = 3;
  r[side + 1] = 0x7F;  // a high byte from the file
  EXPECT_EQ(getbyte(r, side), 3);
  setref(r, arriveafter, 40);
  EXPECT_EQ(getword(r, arriveafter), 40u);
  setnoref(r, arriveafter);
  EXPECT_EQ(getword(r, arriveafter), 0xFFFFu);
  // Reading a reference by its low byte alone gives 255 for no group, so only the word read tells
  // it apart from an index of 255.
  EXPECT_EQ(getbyte(r, arriveafter), 0xFF);
  r[target2] = 0x34;
  r[target2 + 1] = 0x12;
  EXPECT_EQ(getword(r, target2), 0x1234u);
  // The word 0xFFC0 is -64 when read as signed, and 64 fine steps of 0.006 km make 0.384 km. Read
  // as unsigned, it would be a large positive distance.
  r[at(zpos, 2)] = 0xC0;
  r[at(zpos, 2) + 1] = 255;
  EXPECT_FLOAT_EQ(getkm(r, at(zpos, 2)), -0.384f);
}

TEST_F(RecordsTest, ALoadedTextOfSixteenCharactersStaysUntilRetyped) {
  using namespace shipfield;
  unsigned char* r = current.buf[3];
  // Copied in directly because settext keeps at most 15 characters and so could not produce a full
  // field without a NUL. textlen has to stop at the field width here instead of running on into
  // the next field.
  std::memcpy(r + designation, "ABCDEFGHIJKLMNOP", 16);
  EXPECT_EQ(textlen(r, designation), 16);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(r + designation), 16), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(r[cargo], loaded[cargo]);  // the next field is not part of it
  // Writing the very same text back is not neutral: the sixteenth character gives way to the NUL.
  settext(r, designation, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(textlen(r, designation), 15);
  EXPECT_EQ(r[designation + 15], 0);
  settext(r, designation, "Red");
  EXPECT_EQ(textlen(r, designation), 3);
}

// Reads the built-in templates with the same accessors as loaded records, so a template whose
// bytes do not match the field offsets fails here.
TEST_F(RecordsTest, TemplatesReadThroughTheFields) {
  using namespace shipfield;
  const unsigned char* s = defaultship.data();
  EXPECT_EQ(textlen(s, designation), 9);
  EXPECT_EQ(getbyte(s, crafttype), 4);
  EXPECT_EQ(getbyte(s, specialship), 9);
  EXPECT_EQ(getword(s, arriveafter), unsigned(noref));
  EXPECT_EQ(getword(s, target2), unsigned(noref));
  // This is what 2.0 km becomes once stored: 1.6 + 66 * 0.006 = 1.996. The rest of the division is
  // dropped, so a typed coordinate may read back slightly nearer to zero.
  EXPECT_FLOAT_EQ(getkm(s, at(ypos, 1)), 1.996f);
  EXPECT_FLOAT_EQ(getkm(s, at(xpos, 7)), 0.384f);
  EXPECT_FLOAT_EQ(getkm(s, at(ypos, 7)), -0.384f);
  const unsigned char* o = defaultobject.data();
  EXPECT_FLOAT_EQ(getkm(o, objfield::objx), 1.6f);
  EXPECT_FLOAT_EQ(getkm(o, objfield::objy), 0.0f);
  // One coarse step and 32 fine ones: 1.6 + 32 * 0.006 = 1.792.
  EXPECT_FLOAT_EQ(getkm(o, objfield::objz), 1.792f);
}

}  // namespace
