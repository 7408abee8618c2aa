// Choosing and reading a mission: the start name, the directory listing and
// its two prompts, the tour table, names found without regard to case, and
// every way a load can fail without leaving two missions mixed.

#include "screens/loaddialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "editors/groupops.h"
#include "faultinjection.h"
#include "files/readpath.h"
#include "files/tours.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// Everything a load may change, to see that a failed one changed nothing.
struct snapshot {
  // Raw copies of the mission images and the clipboard, whole arrays at full capacity. Records
  // beyond the current counts are compared too, so a failed load that touched only a surplus group
  // would still show.
  bytes images;
  // The three names joined with bars. Each is read up to its terminator, so stale bytes behind a
  // shorter name make no difference.
  std::string names;
  // The briefing side is kept apart from the images so that a test can ask about it alone, as the
  // one with a missing briefing does when it wants these bytes all zero.
  bytes model;
  bool loaded;

  // Everything is copied by value, so the snapshot stays as it was while later loads change the
  // session. The start name is left out on purpose of comparison: trying it uses it up, whether or
  // not the load succeeds.
  explicit snapshot(const sessiondata& session) {
    const missiondata& current = session.mission;
    // Appends n raw bytes. The callers pass sizeof of the member itself, which gives the full size
    // only while these members are arrays; a member turned into a pointer would silently be
    // compared by a few bytes.
    auto add = [](bytes& to, const void* p, size_t n) {
      auto b = static_cast<const unsigned char*>(p);
      to.insert(to.end(), b, b + n);
    };
    add(images, current.header, sizeof current.header);
    add(images, current.textfinish, sizeof current.textfinish);
    add(images, current.ships, sizeof current.ships);
    add(images, current.objects, sizeof current.objects);
    add(images, current.buf, sizeof current.buf);
    add(images, current.obj, sizeof current.obj);
    add(images, session.clip, sizeof session.clip);
    names = std::string(current.rawfile) + "|" + current.currentfile + "|" + current.brieffile;
    add(model, current.bships, sizeof current.bships);
    add(model, &current.binfo, sizeof current.binfo);
    add(model, &current.bstart, sizeof current.bstart);
    add(model, &current.blen, sizeof current.blen);
    add(model, current.brief, sizeof current.brief);
    add(model, current.spaceout, sizeof current.spaceout);
    add(model, &current.inst, sizeof current.inst);
    add(model, current.flight, sizeof current.flight);
    add(model, &current.page, sizeof current.page);
    add(model, current.story, sizeof current.story);
    loaded = current.briefloaded;
  }
  // Member by member: images, names, model and flag must all agree. A field added to the mission
  // is not covered until the constructor copies it.
  bool operator==(const snapshot&) const = default;
};

// Negative, so that neither can be mistaken for an exit status such as the 0 that a typed exit
// gives.
constexpr int returned = -1;  // load() results other than an exit status
constexpr int keysran = -2;

// Each test gets its own scripted session and scratch directory. The tests write and look up files
// by relative name, so they count on starting with no mission files about.
struct LoadTest : ::testing::Test {
  scriptedsession session;
  // A shorthand for the session's mission. It must stay declared after session, because members
  // are initialised in the order of declaration and this one binds to part of it.
  missiondata& current = session.mission;
  scratchdir dir;
  // The briefing model is cleared before and after each test, so that no test sees texts read by
  // another.
  LoadTest() { resetbriefing(current); }
  ~LoadTest() override { resetbriefing(current); }

  // Runs one load and turns its three ways of ending into a number: an ordinary return, a script
  // that ran out of keys, or a leave with its status. Running out is used deliberately: a script
  // that stops at a prompt gives keysran and leaves that prompt on the screen to be checked.
  int load() {
    try {
      loadfile(session);
      return returned;
    } catch (const leaving& l) {
      // Running out of keys is told by its own flag and is looked at first, so it is never
      // reported as an exit status.
      return l.keysout ? keysran : l.status;
    }
  }

  // A mission of s ship groups and o object groups, with a briefing unless
  // told otherwise; its file bytes are returned.
  bytes mission(const std::string& base, int s, int o, int tag = 0, bool briefing = true,
                const std::string& ext = ".xwi", const std::string& bext = ".brf") {
    // The tag varies the contents, so that two missions with the same counts can still be told
    // apart by their bytes.
    bytes m = missionbytes(s, o, 1, tag);
    writefile(base + ext, m);
    // The 3 and the 400 come back after a load as bships[0] and binfo, and the title carries the
    // base name, so a briefing can be traced to its file.
    if (briefing) writefile(base + bext, briefingbytes(3, 400, titlerecord("Title " + base), 1002));
    return m;
  }

  // The mission "prev" loaded by start name: what a failed load must keep.
  void loadprevious() {
    mission("prev", 4, 3, 50);
    // Going by the start name needs no keys, which leaves the script empty for the test that
    // follows.
    std::strcpy(session.startfile, "prev");
    // A failed ASSERT here returns from this helper only; the calling test goes on with the
    // failure already recorded.
    ASSERT_EQ(load(), returned);
    ASSERT_STREQ(current.currentfile, "prev.xwi");
    ASSERT_TRUE(current.briefloaded);
    // A mark on the otherwise untouched clipboard, so that a load that cleared it would differ
    // from the snapshot.
    session.clip[0] = 0x5A;
    resetconsole();
  }

  // True if the rows from fromrow down to 25 hold nothing but blanks. Starting at 9 passes over
  // the tour prompts, which stand on row 8, and so asks whether a message followed them.
  bool screenblank(int fromrow = 1) {
    for (int row = fromrow; row <= 25; ++row)
      if (rowtext(row) != std::string(80, ' ')) return false;
    return true;
  }

  // Gives the whole first row that holds the text, or an empty string if none does, so that a
  // caller can search the same row for the rest of a message.
  std::string screenfind(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
      if (rowtext(row).find(text) != std::string::npos) return rowtext(row);
    return "";
  }
};

// The images hold the file's mission: header, message, counts and groups.
void expectheld(const missiondata& current, const bytes& m) {
  // The file is a run of fixed parts: 10 header bytes, 192 of message text, two count pairs at 202
  // and 204, then from 206 the ship groups of 148 bytes and the object groups of 70.
  EXPECT_TRUE(std::equal(current.header, current.header + 10, m.begin()));
  EXPECT_TRUE(
      std::equal(&current.textfinish[0][0], &current.textfinish[0][0] + 192, m.begin() + 10));
  EXPECT_EQ(current.ships[0], m[202]);
  EXPECT_EQ(current.ships[1], m[203]);
  EXPECT_EQ(current.objects[0], m[204]);
  EXPECT_EQ(current.objects[1], m[205]);
  // Only the low byte of each count is used to walk the groups. That is enough because the loads
  // that succeed hold at most 20 and 100, while both bytes are compared above.
  int s = m[202], o = m[204];
  for (int i = 0; i < s; ++i)
    EXPECT_TRUE(std::equal(current.buf[i], current.buf[i] + 148, m.begin() + shipat(i))) << i;
  // The object groups follow the last ship group in the file, so their place depends on s, whereas
  // in memory they have an array of their own.
  for (int j = 0; j < o; ++j)
    EXPECT_TRUE(std::equal(current.obj[j], current.obj[j] + 70, m.begin() + objat(s, j))) << j;
}

}  // namespace

TEST_F(LoadTest, StartNameLoadsWithoutAnyDialogue) {
  bytes m = mission("alpha", 3, 2);
  std::strcpy(session.startfile, "alpha");
  // Two keys that nobody should read. Both still waiting after the load proves that no prompt took
  // one.
  session.keys.type("zz");
  EXPECT_EQ(load(), returned);
  EXPECT_EQ(session.keys.left(), 2u);
  EXPECT_TRUE(screenblank());
  // The start name is emptied once used, so the next load opens the dialogue instead of the same
  // mission again.
  EXPECT_STREQ(session.startfile, "");
  EXPECT_STREQ(current.rawfile, "alpha");
  EXPECT_STREQ(current.currentfile, "alpha.xwi");
  EXPECT_STREQ(current.brieffile, "alpha.brf");
  expectheld(current, m);
  EXPECT_TRUE(current.briefloaded);
  EXPECT_EQ(current.binfo, 400);
  EXPECT_EQ(current.bships[0], 3);
  // The title record's marker at index 2; the title's own text begins at index 3.
  EXPECT_EQ(current.brief[2], '>');
}

// Both start names must fail for different reasons, one for want of a file and one for its length,
// and both must end in the same dialogue.
TEST_F(LoadTest, StartNameThatDoesNotOpenStartsTheDialogueOnce) {
  for (const char* start : {"nothere", "elevenchars"}) {  // the second is no base name
    SCOPED_TRACE(start);
    resetconsole();
    // The file for the eleven-letter name does exist, so only the limit on the length of a base
    // name can keep it from opening.
    mission("elevenchars", 1, 0);
    std::strcpy(session.startfile, start);
    // Choosing the tour and answering both numbers with a bare Enter ends the dialogue without
    // opening or reporting anything, which leaves the prompts readable on the screen.
    session.keys.type("t\r\r");  // tour 0: no entry
    EXPECT_EQ(load(), returned);
    EXPECT_STREQ(session.startfile, "");
    EXPECT_STREQ(current.currentfile, "");
    EXPECT_EQ(rowtext(2).substr(29, 12), "Load Mission");
    EXPECT_EQ(rowtext(4).substr(0, 38), " Load by (F)ilename or (T)our-number? ");
  }
  // Once tried, the start name is not pending any more, even if it now opens.
  mission("nothere", 1, 0);
  // The start name was emptied by the failed try. With the file now present, a name still pending
  // would load it and currentfile would no longer be empty.
  resetconsole();
  session.keys.type("t\r\r");
  EXPECT_EQ(load(), returned);
  EXPECT_STREQ(current.currentfile, "");
}

TEST_F(LoadTest, FOrCapitalFChooseTheFileNameAnyOtherKeyTheTour) {
  struct keycase {
    int key;
    bool byname;
  };
  // Only the first answer is scripted, so the load stops at the next prompt and the screen tells
  // which way it went. Enter and Esc are no way out here: they choose the tour like any other key.
  for (const auto& c :
       {keycase{'f', true}, keycase{'F', true}, keycase{'t', false}, keycase{'T', false},
        keycase{key::enter, false}, keycase{'x', false}, keycase{key::esc, false}}) {
    SCOPED_TRACE(c.key);
    resetconsole();
    session.keys.press(c.key);
    EXPECT_EQ(load(), keysran);
    if (c.byname) {
      // Row strings count from 0 and screen columns from 1, so substr(14) below begins at column
      // 15.
      EXPECT_EQ(rowtext(1).substr(0, 28), " Directory listing of *.xwi:");
      EXPECT_EQ(rowtext(22).substr(14, 32), "Enter filename (no extensions): ");
    } else {
      EXPECT_EQ(rowtext(8).substr(9, 6), "Tour: ");
    }
  }
}

// Checks the layout of the listing by position. A column ends when the cursor has passed row 20,
// not after a count of 18 names, and the difference shows only where a name wraps.
TEST_F(LoadTest, ListingFillsColumnsOfEighteenAndTestsTheCursorRow) {
  char name[16];
  for (int k = 0; k < 40; ++k) {
    std::snprintf(name, sizeof name, "m%02d.xwi", k);
    // Empty files will do, since nothing is opened for the listing to show a name.
    writefile(name, {});
  }
  session.keys.type("f");
  EXPECT_EQ(load(), keysran);
  for (int k = 0; k < 40; ++k) {
    // Columns start 15 apart and fill rows 3 to 20. Name 17 stands at column 1, row 20; name 18 at
    // column 16, row 3; name 39 at column 31, row 6.
    int col = k < 18 ? 1 : k < 36 ? 16 : 31;
    int row = 3 + (k < 18 ? k : k < 36 ? k - 18 : k - 36);
    // Each entry is written with a blank before it, so the name itself begins one column further
    // right.
    std::snprintf(name, sizeof name, " m%02d.xwi", k);
    EXPECT_EQ(rowtext(row).substr(col - 1, 8), name) << k;
  }
  // Of 40 names, 36 fill two columns and four go to the third, on rows 3 to 6, so row 7 is still
  // blank there.
  EXPECT_EQ(rowtext(7).substr(30, 8), "        ");
  EXPECT_EQ(rowtext(2), std::string(80, ' '));

  // Further columns: 46, 61, 76, then 65 and 80 by turns. At 76 every name
  // wraps onto the next row, so the cursor row ends that column a row early.
  for (int k = 40; k < 110; ++k) {
    // These sort after the m names and carry on their count, so the number in a name is also its
    // place in the listing: n054 is the 55th entry.
    std::snprintf(name, sizeof name, "n%03d.xwi", k);
    writefile(name, {});
  }
  resetconsole();
  session.keys.type("f");
  EXPECT_EQ(load(), keysran);
  // Three full columns take 54 names, 0 to 53, so n054 heads the fourth.
  EXPECT_EQ(rowtext(3).substr(45, 9), " n054.xwi");
  EXPECT_EQ(rowtext(6).substr(60, 9), " n075.xwi");  // rows 3 to 5 lie under column 65
  EXPECT_EQ(rowtext(3).substr(75, 5), " n090");
  // At column 76 only five characters fit, and the rest of the name falls onto the next row. After
  // n106 on row 19 the cursor is already on row 20, so this column holds 17 names, 90 to 106,
  // instead of 18.
  EXPECT_EQ(rowtext(19).substr(75, 5), " n106");
  EXPECT_EQ(rowtext(20).substr(75, 5), "     ");
  // The names go on at column 65, where they overwrite the ends of the entries that began at
  // column 61 on the same rows.
  EXPECT_EQ(rowtext(3).substr(64, 9), " n107.xwi");
  EXPECT_EQ(rowtext(5).substr(64, 9), " n109.xwi");
}

// Sets names that should be listed beside near misses: a hidden file, other extensions, and
// entries of the right name that are not regular files.
TEST_F(LoadTest, ListingShowsVisibleRegularFilesOfEitherCaseByteForByte) {
  for (const char* n : {"b.xwi", "UPPER.XWI", "Mixed.Xwi", ".hidden.xwi", "other.brf", "b.xwi.bak",
                        "e\x1b[2J\n.xwi"})
    writefile(n, {});
  ASSERT_EQ(mkdir("dir.xwi", 0755), 0);
  // A link is judged by what it leads to: this one reaches a regular file and is listed, the next
  // leads nowhere and is not.
  ASSERT_EQ(symlink("b.xwi", "link.xwi"), 0);
  ASSERT_EQ(symlink("nothing", "dead.xwi"), 0);
  // Opening a pipe to read waits for a writer, so a listing that tried to open it would hang here.
  ASSERT_EQ(mkfifo("pipe.xwi", 0644), 0);
  session.keys.type("f");
  EXPECT_EQ(load(), keysran);
  EXPECT_EQ(rowtext(3).substr(0, 7), " b.xwi ");
  // The name holds an escape sequence that would clear a real terminal, and a line feed. Each byte
  // must land in one cell as a plain character, and the next name must still be on the very next
  // row.
  const unsigned char escaped[] = {' ', 'e', 0x1b, '[', '2', 'J', '\n', '.', 'x', 'w', 'i', ' '};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(thescreen().at(1 + k, 4).ch, escaped[k]) << k;
  EXPECT_EQ(rowtext(5).substr(0, 10), " link.xwi ");
  // The order takes no account of case: by byte values the two names with capitals would have come
  // first.
  EXPECT_EQ(rowtext(6).substr(0, 11), " Mixed.Xwi ");
  EXPECT_EQ(rowtext(7).substr(0, 11), " UPPER.XWI ");
  EXPECT_EQ(rowtext(8), std::string(80, ' '));
}

// Goes from a single file in another case, which is simply taken, to two files that differ only in
// case, where an exact spelling decides and nothing else may.
TEST_F(LoadTest, NamesAreFoundWithoutRegardToCase) {
  bytes m = mission("DEFECT", 2, 1, 0, true, ".XWI", ".BRF");
  // The third script reaches the same files through the tour table, whose entry for tour 1,
  // mission 1 is spelled in lower case.
  for (const char* keys : {"fDefect\r", "fdefect\r", "t1\r1\r"}) {  // typed, or tour 1 mission 1
    SCOPED_TRACE(keys);
    resetconsole();
    // Each pass must start over: names and images left by the pass before would satisfy the checks
    // even if this load did nothing.
    session.fresh();
    resetbriefing(current);
    session.keys.type(keys);
    EXPECT_EQ(load(), returned);
    EXPECT_STREQ(current.currentfile, "DEFECT.XWI");
    EXPECT_STREQ(current.brieffile, "DEFECT.BRF");
    expectheld(current, m);
    EXPECT_TRUE(current.briefloaded);
  }
  // Where names differ only in case, the exact one wins; without one, which
  // was meant cannot be told: the names are shown and none opens.
  bytes lower = mission("same", 1, 0, 1), upper = mission("Same", 1, 0, 2);
  session.keys.type("fsame\r");
  EXPECT_EQ(load(), returned);
  EXPECT_STREQ(current.currentfile, "same.xwi");
  expectheld(current, lower);
  session.keys.type("fSame\r");
  EXPECT_EQ(load(), returned);
  EXPECT_STREQ(current.currentfile, "Same.xwi");
  expectheld(current, upper);
  // Neither file is spelled this way, so the load names both and waits for a key. The script has
  // none left, which stops it with the message still on the screen.
  session.keys.type("fSAME\r");
  EXPECT_EQ(load(), keysran);
  EXPECT_NE(screenrows().find("Names that differ only in case: Same.xwi, same.xwi."),
            std::string::npos)
      << screenrows();
  session.keys.type("fSAME\rx").line("nope").type("x");  // the names, then the last chance
  EXPECT_EQ(load(), returned);
  EXPECT_EQ(session.keys.left(), 0u);
  EXPECT_STREQ(current.currentfile, "Same.xwi");
  expectheld(current, upper);
}

TEST_F(LoadTest, CompetingNamesLeaveNothingBehindTheLastChance) {
  mission("same", 1, 0, 1);
  mission("Same", 1, 0, 2);
  session.keys.type("fSAME\rx");  // the names told, then the second prompt
  EXPECT_EQ(load(), keysran);
  // The whole row is compared, so a leftover of the longer message that stood there before would
  // be seen behind the prompt.
  EXPECT_EQ(rowtrimmed(24), "              Invaild, enter new name or type exit to quit.");
}

TEST_F(LoadTest, BriefingIsTheOneSpelledAsTheMissionFile) {
  // Two pairs whose names differ only in case: each mission file takes the
  // briefing of its own spelling, whatever the case of the extension.
  bytes upper = mission("DEFECT", 2, 1, 1, true, ".xwi", ".BRF");
  bytes mixed = mission("Defect", 3, 0, 2, true, ".XWI", ".brf");
  // A third spelling that belongs to neither mission. Its ship count and title differ, so it must
  // not be picked for either.
  writefile("defect.brf", briefingbytes(5, 400, titlerecord("Lower"), 1002));
  for (const char* typed : {"DEFECT", "Defect"}) {
    SCOPED_TRACE(typed);
    session.keys.type("f").line(typed);
    EXPECT_EQ(load(), returned);
    std::string base = typed;
    EXPECT_STREQ(current.brieffile, (base + (base == "DEFECT" ? ".BRF" : ".brf")).c_str());
    expectheld(current, base == "DEFECT" ? upper : mixed);
    EXPECT_TRUE(current.briefloaded);
  }
  // Without a briefing of its own spelling, the only one in another case is taken.
  bytes alone = mission("Solo", 1, 0, 3, false);
  writefile("SOLO.brf", briefingbytes(5, 400, titlerecord("Other"), 1002));
  session.keys.type("f").line("Solo");
  EXPECT_EQ(load(), returned);
  EXPECT_STREQ(current.brieffile, "SOLO.brf");
  EXPECT_TRUE(current.briefloaded);
  EXPECT_EQ(std::memcmp(current.brief + 3, "Other", 5), 0);
  // Two of its own spelling but for the extension's case, and neither exact.
  mission("Twin", 1, 0, 4, true, ".xwi", ".BRF");
  // The mission asks for Twin.brf. Twin.BRF and Twin.Brf match it equally well, so neither is
  // read, and the x answers the message about them.
  writefile("Twin.Brf", briefingbytes(5, 400, titlerecord("Twin"), 1002));
  session.keys.type("f").line("Twin").type("x");
  EXPECT_EQ(load(), returned);
  EXPECT_FALSE(current.briefloaded);
  EXPECT_NE(screenrows().find("Names that differ only in case: Twin.BRF, Twin.Brf."),
            std::string::npos)
      << screenrows();
}

// Reads each pair by two routes, the editor's dialogue and readbypath, and requires the same
// briefing from both.
TEST_F(LoadTest, TheOnlyBriefingInAnotherCaseIsTakenByTheEditorAndTheListingAlike) {
  struct casecase {
    const char* typed;
    const char* missionfile;
    const char* briefingfile;
  };
  const casecase cases[] = {
      {"leia", "leia.xwi", "LEIA.BRF"},
      {"LEIA", "LEIA.XWI", "leia.brf"},
      {"alpha", "ALPHA.XWI", "alpha.brf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missionfile);
    // The directory is emptied for each case. Otherwise leia.xwi and LEIA.XWI would lie side by
    // side and the second case would test competing names instead.
    for (const auto& name : dirnames()) unlink(name.c_str());
    writefile(c.missionfile, missionbytes(2, 1));
    writefile(c.briefingfile, briefingbytes(3, 400, titlerecord("Theirs"), 1002));
    resetbriefing(current);
    session.keys.type("f").line(c.typed);
    EXPECT_EQ(load(), returned);
    EXPECT_STREQ(current.brieffile, c.briefingfile);
    EXPECT_TRUE(current.briefloaded);
    EXPECT_EQ(screenrows().find("Unable to locate"), std::string::npos) << screenrows();
    // A mission of its own for the second route, so that its result can be laid beside the
    // session's.
    static missiondata listed;
    pathread r = readbypath(c.typed, listed);
    EXPECT_TRUE(r.briefing);
    // The whole text area is compared, not only the title.
    EXPECT_EQ(std::memcmp(listed.brief, current.brief, sizeof listed.brief), 0);
    resetconsole();
  }
}

TEST_F(LoadTest, TourAndMissionNumbersOpenTheTableName) {
  struct tourcase {
    const char* keys;
    const char* base;
  };
  // Each script is the tour and then the mission number: t2 and 11 look up leia in the table.
  const tourcase cases[] = {
      {"t2\r11\r", "leia"}, {"t1\r12\r", "max20"}, {"t3\r14\r", "dstar3"}, {"t3\r1\r", "defend2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    resetconsole();
    bytes m = mission(c.base, 1, 1);
    session.keys.type(c.keys);
    EXPECT_EQ(load(), returned);
    EXPECT_EQ(rowtext(8).substr(9, 6), "Tour: ");
    // Both prompts share row 8: Tour begins at column 10 and Mission at column 20, leaving room
    // for the first answer between them.
    EXPECT_EQ(rowtext(8).substr(19, 9), "Mission: ");
    EXPECT_STREQ(current.rawfile, c.base);
    EXPECT_EQ(std::string(current.currentfile), std::string(c.base) + ".xwi");
    EXPECT_EQ(std::string(current.brieffile), std::string(c.base) + ".brf");
    expectheld(current, m);
  }
}

// Spells the whole table out again, so a slip in any entry shows. Tours 1 and 2 end at mission 12
// and tour 3 at 14; zero, negative and large numbers must give no entry rather than read outside
// the table.
TEST(TourTable, EveryTourAndMissionNumberGivesItsBaseName) {
  const struct {
    int tour, mission;
    const char* base;  // nullptr: no entry
  } table[] = {
      {1, 1, "defect"},
      {2, 1, "starsndb"},
      {3, 1, "defend2"},
      {1, 2, "id-recon"},
      {2, 2, "rescue1"},
      {3, 2, "yraid"},
      {1, 3, "wxrgard1"},
      {2, 3, "ystrike5"},
      {3, 3, "max14"},
      {1, 4, "wxprot2"},
      {2, 4, "wycapt2"},
      {3, 4, "max17"},
      {1, 5, "attackxy"},
      {2, 5, "max9"},
      {3, 5, "wyresc3"},
      {1, 6, "max13"},
      {2, 6, "crndrft1"},
      {3, 6, "dolvy1"},
      {1, 7, "max10"},
      {2, 7, "max18"},
      {3, 7, "dolvy2"},
      {1, 8, "attack3"},
      {2, 8, "max1"},
      {3, 8, "dolvy3"},
      {1, 9, "sullust"},
      {2, 9, "std1"},
      {3, 9, "assault2"},
      {1, 10, "ack-hard"},
      {2, 10, "std2"},
      {3, 10, "max19"},
      {1, 11, "cygnus"},
      {2, 11, "leia"},
      {3, 11, "defend1"},
      {1, 12, "max20"},
      {2, 12, "intcep1"},
      {3, 12, "dstar1"},
      {1, 13, nullptr},
      {2, 13, nullptr},
      {3, 13, "dstar2"},
      {1, 14, nullptr},
      {2, 14, nullptr},
      {3, 14, "dstar3"},
      // Outside the three tours: numbers the prompts let through and beyond.
      {1, 15, nullptr},
      {2, 15, nullptr},
      {3, 15, nullptr},
      {0, 0, nullptr},
      {0, 1, nullptr},
      {0, 14, nullptr},
      {1, 0, nullptr},
      {2, 0, nullptr},
      {3, 0, nullptr},
      {4, 1, nullptr},
      {-1, 1, nullptr},
      {1, -1, nullptr},
      {3, 255, nullptr},
      {32767, 1, nullptr},
  };
  for (const auto& e : table) {
    SCOPED_TRACE(testing::Message() << "tour " << e.tour << " mission " << e.mission);
    // EXPECT_STREQ takes two null pointers as equal and a null beside a string as different, so
    // missing entries need no case of their own.
    EXPECT_STREQ(tourmission(e.tour, e.mission), e.base);
  }
}

TEST_F(LoadTest, TourPairWithoutAnEntryChangesNothingAndSaysNothing) {
  loadprevious();
  // A file is made for every entry of the table. If one of the pairs below were taken for a
  // neighbouring entry, the load would succeed and the snapshot would differ.
  for (int t = 1; t <= 3; ++t)
    for (int n = 1; n <= 14; ++n) mission(tourmission(t, n) ? tourmission(t, n) : "unused", 1, 0);
  // The last script leaves both numbers empty, which counts as tour 0.
  for (const char* keys : {"t1\r13\r", "t3\r0\r", "t0\r5\r", "t2\r14\r", "t\r\r"}) {
    SCOPED_TRACE(keys);
    snapshot before{session};
    resetconsole();
    session.keys.type(keys);
    EXPECT_EQ(load(), returned);
    EXPECT_TRUE(snapshot(session) == before);
    EXPECT_TRUE(screenblank(9));
  }
}

TEST_F(LoadTest, TourMissionFileMissingIsReported) {
  loadprevious();
  snapshot before{session};
  // Tour 1, mission 2 is id-recon, for which no file was made. The script is run first without a
  // closing key, to see the message, then with one.
  session.keys.type("t1\r2\r");
  EXPECT_EQ(load(), keysran) << "the message stays until a key";
  EXPECT_EQ(rowtext(9).substr(0, 51), "Unable to read from file: No such file or directory");
  session.keys.type("t1\r2\rx");
  EXPECT_EQ(load(), returned);
  EXPECT_EQ(session.keys.left(), 0u);
  EXPECT_TRUE(snapshot(session) == before);
}

// Follows the word exit through both prompts, with a mission of that very name on disk so that the
// two readings of the word can be told apart.
TEST_F(LoadTest, SecondPromptIsTheLastChanceAndExitThereEnds) {
  bytes good = mission("good", 2, 0);
  mission("exit", 1, 1, 3);

  session.keys.type("fnope\rgood\r");
  EXPECT_EQ(load(), returned);
  // The misspelling is the program's own text, kept on purpose.
  EXPECT_EQ(rowtext(24).substr(14, 46), "Invaild, enter new name or type exit to quit. ");
  // The second answer is typed after the prompt on row 22, where the first one stood, and not
  // behind the message on row 24.
  EXPECT_EQ(rowtext(22).substr(14, 37), "Enter filename (no extensions): good ");
  EXPECT_STREQ(current.currentfile, "good.xwi");
  expectheld(current, good);

  // At the first prompt exit is just a name.
  resetconsole();
  session.keys.type("fexit\r");
  EXPECT_EQ(load(), returned);
  EXPECT_STREQ(current.currentfile, "exit.xwi");

  // At the second it ends the program, in lower case only.
  snapshot before{session};
  session.keys.type("fnope\rexit\rmore");
  EXPECT_EQ(load(), 0);
  // All four letters of the last word are still waiting: leaving takes no key beyond the Enter.
  EXPECT_EQ(session.keys.left(), 4u);
  EXPECT_TRUE(snapshot(session) == before);
  while (session.keys.left()) readkey();
  // Any other second answer is a name, and there is no third prompt: the
  // failure is told until a key.
  session.keys.type("fnope\rnope2\rmore");
  EXPECT_EQ(load(), returned);
  // Of the four letters one is gone, taken by the message about the second failure.
  EXPECT_EQ(session.keys.left(), 3u);
  EXPECT_EQ(rowtext(23).substr(14, 51), "Unable to read from file: No such file or directory");
  EXPECT_TRUE(snapshot(session) == before);
  while (session.keys.left()) readkey();
  session.keys.type("fnope\rEXIT\rmore");  // found as exit.xwi, without regard to case
  EXPECT_EQ(load(), returned);
  EXPECT_EQ(session.keys.left(), 4u);
  // rawfile keeps the name as typed, while currentfile has the spelling found on disk.
  EXPECT_STREQ(current.rawfile, "EXIT");
  EXPECT_STREQ(current.currentfile, "exit.xwi");
}

// The files behind these names exist wherever possible, so that the rule on names and not a
// missing file is what stops them.
TEST_F(LoadTest, NamesThatCannotBeBaseNamesDoNotOpen) {
  mission("tenchars10", 1, 0);
  mission("elevenchars", 1, 0);
  ASSERT_EQ(mkdir("sub", 0755), 0);
  // Nine characters, within the allowed length, and the file is there: only the slash can be the
  // reason for refusing it.
  mission("sub/inner", 1, 0);
  loadprevious();
  snapshot before{session};
  const std::string longname(60, 'q');
  const char* names[][2] = {
      {"elevenchars", "tenchars10x"},  // never cut down to another file's name
      {"sub/inner", "../x"},
      {longname.c_str(), ""},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n[0]);
    resetconsole();
    // Two answers, both of which must fail, and an x for the message that follows the second.
    session.keys.type("f").line(n[0]).line(n[1]).type("x");
    EXPECT_EQ(load(), returned);
    EXPECT_EQ(session.keys.left(), 0u);
    EXPECT_EQ(rowtext(24).substr(14, 8), "Invaild,");
    EXPECT_TRUE(snapshot(session) == before);
  }
}

TEST_F(LoadTest, TooManyGroupsAreRefusedAndTheMissionBeforeStays) {
  loadprevious();
  struct countcase {
    int s, o;
  };
  // One over each limit by itself, and then the largest value a single byte can hold for both.
  for (const auto& c : {countcase{21, 0}, countcase{0, 101}, countcase{255, 255}}) {
    SCOPED_TRACE(c.s);
    snapshot before{session};
    resetconsole();
    bytes m = missionbytes(0, 0);
    m[202] = static_cast<unsigned char>(c.s);
    m[204] = static_cast<unsigned char>(c.o);
    // The file is 206 + 37740 + 17850 = 55796 bytes long, so no count tried here can fail for want
    // of data. The refusal has to come from the count itself.
    m.resize(206 + 148 * 255 + 70 * 255, 0x33);  // records enough for any count
    writefile("big.xwi", m);
    writefile("big.brf", briefingbytes(3, 400, titlerecord("Big"), 1002));
    session.keys.type("fbig\r").type("k");
    EXPECT_EQ(load(), returned);
    EXPECT_EQ(session.keys.left(), 0u) << "the message waits for a key";
    EXPECT_NE(screenfind("Too many groups").find("at most 20 and 100"), std::string::npos);
    EXPECT_TRUE(snapshot(session) == before);
  }
  // The capacities themselves load.
  bytes full = mission("full", 20, 100);
  // Exactly 20 and 100 must pass, which pins the limits from the other side.
  session.keys.type("ffull\r");
  EXPECT_EQ(load(), returned);
  EXPECT_STREQ(current.currentfile, "full.xwi");
  expectheld(current, full);
}

TEST_F(LoadTest, ReadThatYieldsNothingEndsTheLoadAndTheMissionBeforeStays) {
  struct failcase {
    const char* name;
    bytes file;
    const char* message;
  };
  bytes twoofthree = missionbytes(3, 0);
  // Cut where the third ship group would begin, at byte 206 + 2 * 148 = 502. The read for that
  // group then yields no bytes at all, which is what counts as a failure.
  twoofthree.resize(shipat(2));
  bytes oneoftwo = missionbytes(1, 2);
  oneoftwo.resize(objat(1, 1));
  const failcase cases[] = {
      {"an empty file", {}, "Unable to read: No data available"},
      {"S = 3 with two ship groups", twoofthree, "Unable to read from file: No data available"},
      {"O = 2 with one object group", oneoftwo, "Unable to read from file: No data available"},
  };
  loadprevious();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    snapshot before{session};
    resetconsole();
    writefile("bad.xwi", c.file);
    // A sound briefing lies beside the bad mission. Had it been read before the mission was known
    // to be good, the model would differ from the snapshot.
    writefile("bad.brf", briefingbytes(3, 400, titlerecord("Bad"), 1002));
    session.keys.type("fbad\r");
    EXPECT_EQ(load(), keysran) << "the message stays until a key";
    EXPECT_EQ(rowtext(23).substr(0, std::strlen(c.message)), c.message);
    session.keys.type("fbad\rx");
    EXPECT_EQ(load(), returned);
    EXPECT_EQ(session.keys.left(), 0u);
    EXPECT_TRUE(snapshot(session) == before);
  }
}

// The counterpart to the test above: a read that gives some bytes, but fewer than a record, is
// accepted.
TEST_F(LoadTest, PartOfARecordIsTakenAsFarAsItGoes) {
  loadprevious();
  // Copied out before the load, because buf[0] is about to be partly overwritten.
  bytes old(current.buf[0], current.buf[0] + 148);
  bytes m = missionbytes(1, 0);
  // The file ends at byte 306, 100 bytes into its only ship group.
  m.resize(shipat(0) + 100);
  writefile("part.xwi", m);
  session.keys.type("fpart\rx");
  EXPECT_EQ(load(), returned);  // no briefing: the key x goes on
  EXPECT_STREQ(current.currentfile, "part.xwi");
  EXPECT_TRUE(std::equal(current.buf[0], current.buf[0] + 100, m.begin() + shipat(0)));
  // The last 48 bytes of the group are still those of the mission loaded before.
  EXPECT_TRUE(std::equal(current.buf[0] + 100, current.buf[0] + 148, old.begin() + 100));
}

// The previous mission's briefing texts are not the new mission's: the model
// is left empty, as no briefing was read.
TEST_F(LoadTest, MissingBriefingLeavesTheNewMissionAnEmptyModel) {
  loadprevious();
  snapshot before{session};
  auto empty = [](const bytes& model) {
    return std::all_of(model.begin(), model.end(), [](unsigned char b) { return b == 0; });
  };
  // The model must hold something beforehand, or finding it empty afterwards would prove nothing.
  ASSERT_FALSE(empty(before.model));
  bytes m = mission("nobrief", 2, 1, 9, false);
  session.keys.type("fnobrief\r").press(key::enter);
  EXPECT_EQ(load(), returned);
  EXPECT_NE(screenfind("   Unable to locate mission briefing."), "");
  EXPECT_STREQ(current.currentfile, "nobrief.xwi");
  // The briefing's name is set although there is no such file.
  EXPECT_STREQ(current.brieffile, "nobrief.brf");
  expectheld(current, m);
  EXPECT_FALSE(current.briefloaded);
  EXPECT_TRUE(empty(snapshot(session).model));

  // At the same message an e ends the program with status 0 instead of going on.
  session.keys.type("fnobrief\re");
  EXPECT_EQ(load(), 0);
}

// Loads a mission of 3 and 2 groups and then one of 1 and 0. The counts alone decide what belongs
// to the mission; the records beyond them are left as they were.
TEST_F(LoadTest, LaterLoadKeepsSurplusRecordsAndTheClipboard) {
  bytes a = mission("a", 3, 2, 0), b = mission("b", 1, 0, 40);
  std::strcpy(session.startfile, "a");
  ASSERT_EQ(load(), returned);
  session.clip[7] = 0x77;
  session.keys.type("fb\r");
  ASSERT_EQ(load(), returned);
  expectheld(current, b);
  EXPECT_TRUE(std::equal(current.buf[1], current.buf[1] + 148, a.begin() + shipat(1)));
  EXPECT_TRUE(std::equal(current.buf[2], current.buf[2] + 148, a.begin() + shipat(2)));
  // The first mission had three ship groups, hence the 3 in the file offset, while in memory the
  // object group is simply number 1.
  EXPECT_TRUE(std::equal(current.obj[1], current.obj[1] + 70, a.begin() + objat(3, 1)));
  EXPECT_EQ(session.clip[7], 0x77);
}
