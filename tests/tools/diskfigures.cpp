/*
 * Runs the program's loading, saving and emergency copying on real files, prints the figures and
 * returns them as a diskresult, where wrong counts unexpected outcomes and lost counts differing
 * bytes. Saves made in this process follow one path: loadbase() reads a pair, change() alters it,
 * something may disturb the files, and saveanswering() saves with scripted answers before the
 * files and the screen are compared with what is expected. Signals are tried in forked children,
 * since they may end the process; these leave marks and copies in the shared scratch directory for
 * the parent to judge together with the wait status.
 */
#include "diskfigures.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "children.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "console/signals.h"
#include "faultinjection.h"
#include "files/emergency.h"
#include "files/save.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/briefingfile.h"
#include "model/mission.h"
#include "model/saveimage.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
#include "session.h"

namespace zandrel::fixture {

// Counts unequal bytes at equal offsets and adds the difference in length: {1, 2, 3} against {1,
// 9} gives 1 + 1 = 2. Bytes are not realigned, so one inserted near the front can make all that
// follow it count.
long differing(const bytes& got, const bytes& want) {
  size_t n = std::min(got.size(), want.size());
  long d = static_cast<long>(std::max(got.size(), want.size()) - n);
  for (size_t i = 0; i < n; ++i) d += got[i] != want[i];
  return d;
}

// A missing file counts as empty, so differing() charges its whole expected length as lost instead
// of the read failing.
bytes readorempty(const std::string& name) { return fileexists(name) ? readfile(name) : bytes{}; }

bool shows(const std::string& text) { return screenrows().find(text) != std::string::npos; }

// Loads base through the pending start name, so no file name has to be typed. The console is reset
// before and after, so that text shown by the load cannot satisfy a later shows().
void loadbase(scriptedsession& s, const std::string& base) {
  resetconsole();
  s.fresh();
  resetbriefing(s.mission);
  // fresh() replaces the whole session, the start name included, so the name can only be put in
  // after it.
  std::strcpy(s.startfile, base.c_str());
  // One key for a message that waits for one; if the load does not use it, the loop below reads it
  // off.
  s.keys.type("x");
  try {
    loadfile(s);
  } catch (const leaving&) {}
  while (s.keys.left()) readkey();
  resetconsole();
}

// Types the answers ahead and saves. The result is false when the save was left by an exception,
// as when it asked for more keys than it was given; answers not used are read off so they cannot
// reach the next save.
bool saveanswering(scriptedsession& s, const std::string& keys) {
  s.keys.type(keys);
  bool ok = true;
  try {
    savefile(s.mission, 0);
  } catch (const leaving&) {
    ok = false;
  }
  while (s.keys.left()) readkey();
  return ok;
}

// Alters the mission's header, its buffer and the briefing, so both files have something to write.
// The changes are exclusive ors: a second call undoes the first, so repeated rounds of change and
// save each differ from the file.
void change(missiondata& m) {
  m.header[3] ^= 0xA5;
  m.buf[0][1] ^= 0x20;
  m.brief[4] ^= 0x01;
}

bytes plainbriefing(const char* title) { return briefingbytes(3, 400, titlerecord(title), 1002); }

void verdict(const diskresult& r) {
  std::printf("  wrong outcomes: %ld, bytes lost: %ld\n", r.wrong, r.lost);
}

namespace {

// Goes one level down: files inside a subdirectory are removed, but a directory nested deeper
// would stay. lstat() sees a link to a directory as a link, which is then unlinked while its
// target is left alone.
void clearhere() {
  for (const auto& name : dirnames()) {
    struct stat st;
    if (lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      for (const auto& inner : dirnames(name)) unlink((name + "/" + inner).c_str());
      rmdir(name.c_str());
    } else {
      unlink(name.c_str());
    }
  }
}

// What an undisturbed save of the two files with change() writes.
void undisturbed(scriptedsession& s, const bytes& m, const bytes& b, bytes& mission,
                 bytes& briefing) {
  // The reference save has a scratch directory to itself, so no file of the cases to come can mix
  // with it.
  scratchdir own;
  writefile("c.xwi", m);
  writefile("c.brf", b);
  loadbase(s, "c");
  change(s.mission);
  saveanswering(s, "");
  mission = readfile("c.xwi");
  briefing = readfile("c.brf");
}

// Leaves the access time alone and puts the modification time 100 seconds ahead, so it differs
// from the loaded one however coarse the file system's clock is.
void later(const std::string& name) {
  struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 100, 0}};
  utimensat(AT_FDCWD, name.c_str(), times, 0);
}

}  // namespace

// Tries 8 kinds of foreign change on the mission file and then on the briefing, each answered n
// and y, which makes 32 saves. The expected bytes come from one save that nobody disturbed.
diskresult changedondisk() {
  std::printf("\nSaving files another writer changed after the load\n");
  diskresult r;
  scriptedsession s;
  missiondata& current = s.mission;
  const bytes mission = missionbytes(2, 1), briefing = plainbriefing();
  bytes wantmission, wantbriefing;
  undisturbed(s, mission, briefing, wantmission, wantbriefing);

  struct otherwrite {
    const char* name;
    bool sameplace;  // the same file at the same size: only its time tells
    std::function<void(const std::string&, const bytes&, const bytes&)> apply;
    bool another = false;  // the name holds another file now, and the question says so
  };
  const otherwrite writes[] = {
      {"rewritten in place, new bytes, same size", true,
       [](const std::string& f, const bytes& same, const bytes&) { writefile(f, same); }},
      {"rewritten in place at another size", false,
       [](const std::string& f, const bytes&, const bytes& other) { writefile(f, other); }},
      {"touched", true, [](const std::string& f, const bytes&, const bytes&) { later(f); }},
      {"replaced by rename, same size", false,
       [](const std::string& f, const bytes& same, const bytes&) {
         // Writing a new file and renaming it over the old one gives the name another inode, which
         // a rewrite in place does not.
         writefile("new", same);
         std::rename("new", f.c_str());
       },
       true},
      {"replaced by rename, another size", false,
       [](const std::string& f, const bytes&, const bytes& other) {
         writefile("new", other);
         std::rename("new", f.c_str());
       },
       true},
      {"replaced by rename, the same bytes", false,
       [](const std::string& f, const bytes&, const bytes&) {
         writefile("new", readfile(f));
         std::rename("new", f.c_str());
       },
       true},
      {"grown by an append", false,
       [](const std::string& f, const bytes&, const bytes&) {
         bytes b = readfile(f);
         b.insert(b.end(), 64, 0x77);
         writefile(f, b);
       }},
      {"cut short", false,
       [](const std::string& f, const bytes&, const bytes&) {
         if (truncate(f.c_str(), static_cast<off_t>(readfile(f).size() / 2)) != 0) return;
       }},
  };

  struct tally {
    long tried = 0, refused = 0, confirmed = 0;
  };
  for (bool ofmission : {true, false}) {
    tally t;
    const std::string target = ofmission ? "c.xwi" : "c.brf";
    // same has new contents at the length that was loaded; other also has another length. The two
    // tell apart a check of size from a check of time.
    const bytes same = ofmission ? missionbytes(2, 1, 1, 40) : plainbriefing("Other");
    const bytes other =
        ofmission ? missionbytes(4, 0, 1, 41) : briefingbytes(3, 600, titlerecord("Moved"), 1002);
    for (const auto& w : writes) {
      for (const char* answer : {"n", "y"}) {
        scratchdir dir;
        writefile("c.xwi", mission);
        writefile("c.brf", briefing);
        loadbase(s, "c");
        change(current);
        usleep(30000);  // the other writer comes later than the load, as the clock tells
        w.apply(target, same, other);
        // Read between the foreign change and the save: these are the bytes a refusal has to leave
        // as they are.
        const bytes theirsm = readfile("c.xwi"), theirsb = readfile("c.brf");
        bool ok = saveanswering(s, answer);
        // The wording depends on the target as well: only a mission file replaced by rename is
        // called another file, while a replaced briefing is not asked about at all.
        bool asked =
            shows("  " + target +
                  (ofmission && w.another ? " is now another file. Overwrite? "
                                          : " has changed since it was loaded. Overwrite? "));
        bool notwritten = shows("The briefing has changed since it was loaded: not written.");
        bool written = shows("File written.");
        const bytes nowm = readorempty("c.xwi"), nowb = readorempty("c.brf");
        bool right = ok && dirnames() == std::vector<std::string>{"c.brf", "c.xwi"};
        bool no = answer[0] == 'n';
        ++t.tried;
        if (ofmission) {
          right = right && asked && !notwritten;
          if (no) {
            // The answer n about the mission file stops the whole save, so the briefing, which
            // nobody else touched, must still have its original bytes too.
            long lost = differing(nowm, theirsm) + differing(nowb, briefing);
            r.lost += lost;
            right = right && !written && lost == 0;
            t.refused += right;
          } else {
            // After y the mission file equals that of an undisturbed save, whatever the other
            // writer had put there: nothing of the foreign contents may show through.
            long lost = differing(nowm, wantmission) + differing(nowb, wantbriefing);
            r.lost += lost;
            right = right && written && lost == 0;
            t.confirmed += right;
          }
        } else {
          // Trouble with the briefing does not hold back the mission file, which must be written
          // in full after either answer.
          r.lost += differing(nowm, wantmission);
          right = right && written && nowm == wantmission;
          // A briefing still in its place at its old size leads to the question; any other change
          // is turned down without one.
          right = right && (w.sameplace ? asked && !notwritten : notwritten && !asked);
          // Of the 16 briefing saves 14 belong here: two answers for each of the 6 changes not
          // marked sameplace, plus the n for the 2 that are. The other 2 are confirmed.
          if (notwritten || no) {
            long lost = differing(nowb, theirsb);
            r.lost += lost;
            right = right && lost == 0;
            t.refused += right;
          } else {
            // Patched at the offsets read, as the user asked.
            right = right && nowb.size() == theirsb.size() && nowb != theirsb;
            t.confirmed += right;
          }
        }
        if (!right) {
          ++r.wrong;
          std::printf("  WRONG: %s %s, answered %s\n", target.c_str(), w.name, answer);
        }
      }
    }
    std::printf("  %-13s %ld saves tried, %ld refused, %ld confirmed\n",
                ofmission ? "mission file:" : "briefing:", t.tried, t.refused, t.confirmed);
  }
  std::printf(
      "  %zu other writes of each (in place with new bytes, in place at another size, a\n"
      "  touch, a rename of a new file of the same size, of another size, of the same\n"
      "  bytes, an append, a cut), each answered n and y; refused: the save asked \"has\n"
      "  changed since it was loaded. Overwrite?\" (after a rename \"is now another file.\n"
      "  Overwrite?\") and with n wrote nothing, or the briefing was \"not written\";\n"
      "  confirmed: with y the file was written. The other writer's bytes kept at every\n"
      "  refusal.\n",
      sizeof writes / sizeof writes[0]);
  verdict(r);
  return r;
}

// Each case loads an ordinary file, swaps it for a link and saves. Whatever the message, the link
// must still be a link, its target must keep its bytes, and a link to nothing must not have
// created nowhere.xwi.
diskresult swappedlinks() {
  std::printf("\nSaving a mission whose file became a symbolic link after the load\n");
  diskresult r;
  scriptedsession s;
  missiondata& current = s.mission;
  // Giving a link to another user takes root, so without it those cases are counted as skipped
  // rather than failed.
  bool root = geteuid() == 0;
  struct linkcase {
    const char* name;
    bool otheruser;  // the link is another user's (needs root to make)
    mode_t dirmode;
    const char* file;
    const char* target;
    const char* keys;
    const char* told;  // the report, or the question, or the briefing's word
  };
  const char* ask = "s.xwi is now a link to private/victim. Overwrite?";
  const char* notwritten = "The briefing has changed since it was loaded: not written.";
  // Where the expected text stops after "Unable to open file: ", any reason the system gives is
  // accepted. The cases that end in a full message insist on that reason.
  const linkcase cases[] = {
      {"another user's link in a sticky world-writable directory", true, 01777, "s.xwi",
       "private/victim", "y", "Unable to open file: Permission denied"},
      {"another user's link to nothing in a sticky world-writable directory", true, 01777, "s.xwi",
       "nowhere.xwi", "y", "Unable to open file: "},
      {"another user's briefing link in a sticky world-writable directory", true, 01777, "s.brf",
       "private/victim", "y", "Unable to locate mission briefing."},
      {"the user's own link to nothing", false, 0755, "s.xwi", "nowhere.xwi", "y",
       "Unable to open file: No such file or directory"},
      {"the user's own link to nothing in a sticky directory", false, 01777, "s.xwi", "nowhere.xwi",
       "y", "Unable to open file: No such file or directory"},
      {"the user's own link to another file", false, 0755, "s.xwi", "private/victim", "n", ask},
      {"the briefing a link to another file", false, 0755, "s.brf", "private/victim", "y",
       notwritten},
  };
  long tried = 0, refused = 0, skipped = 0;
  for (const auto& c : cases) {
    if (c.otheruser && !root) {
      ++skipped;
      continue;
    }
    scratchdir dir;
    chmod(".", 0755);
    mkdir("private", 0700);
    const bytes victim(500, 0x5A);
    writefile("private/victim", victim);
    writefile("s.xwi", missionbytes(2, 1));
    writefile("s.brf", plainbriefing());
    loadbase(s, "s");
    change(current);
    // The directory gets its final mode only after the load, so that the load itself is an
    // ordinary one and the save alone meets the link.
    chmod(".", c.dirmode);
    unlink(c.file);
    bool made = symlink(c.target, c.file) == 0;
    // lchown() changes the owner of the link itself; chown() would follow it to the target, and
    // would fail for a link to nothing.
    if (c.otheruser) made = made && lchown(c.file, 65534, 65534) == 0;
    bool ok = made && saveanswering(s, c.keys);
    ++tried;
    bool told = shows(c.told);
    bool written = shows("File written.");
    struct stat st;
    // lstat() looks at the name without following it: a save that replaced the link by an ordinary
    // file would show here.
    bool stilllink = lstat(c.file, &st) == 0 && S_ISLNK(st.st_mode);
    long lost = differing(readfile("private/victim"), victim);
    r.lost += lost;
    bool right = ok && told && stilllink && lost == 0 && !fileexists("nowhere.xwi");
    // The mission file is written whenever it is the briefing that is a link.
    right = right && written == (c.file[2] == 'b');
    refused += right;
    if (!right) {
      ++r.wrong;
      std::printf("  WRONG: %s\n", c.name);
    }
    chmod(".", 0755);
  }
  std::printf("  saves tried: %ld, refused with the target untouched: %ld\n", tried, refused);
  std::printf(
      "  the cases: another user's link in a sticky world-writable directory (to a file, to\n"
      "  nothing, as the briefing), the user's own link to nothing (in a plain and in a sticky\n"
      "  directory), to another file (the question, answered n), the briefing as a link\n");
  if (skipped)
    std::printf("  not run: %ld cases of another user's link (they need root to make)\n", skipped);
  verdict(r);
  return r;
}

namespace {

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Which of names a load should take: the one as asked, else the one whose
// base is spelled as asked, else the one there is; several left: none, and
// they are told.
std::string expectedpick(const std::vector<std::string>& names, const std::string& exact,
                         size_t base, std::vector<std::string>& told) {
  // base is the length of the name before its extension. Asked for DEFECT.xwi among DEFECT.XWI and
  // Defect.xwi, there is no exact match but one equal base, so DEFECT.XWI is taken. An empty list
  // gives an empty name with nothing told, which means not found.
  told.clear();
  std::vector<std::string> spelled;
  for (const auto& n : names) {
    if (n == exact) return n;
    if (n.compare(0, base, exact, 0, base) == 0) spelled.push_back(n);
  }
  // When no base is spelled as asked, all the names compete on equal terms, and a single one is
  // still taken.
  const auto& left = spelled.empty() ? names : spelled;
  if (left.size() == 1) return left.front();
  if (left.size() > 1) told = left;
  return "";
}

// The names the screen tells as competing, or none.
std::vector<std::string> toldnames() {
  const std::string lead = "Names that differ only in case: ";
  // A long list wraps: a row filled to its last column goes on in the next.
  std::string rest;
  bool found = false;
  for (int row = 1; row <= 25; ++row) {
    std::string text = rowtext(row);
    if (!found) {
      size_t at = text.find(lead);
      if (at == std::string::npos) continue;
      found = true;
      text = text.substr(at + lead.size());
    }
    // Judged before the trailing blanks go: afterwards a row that filled the screen could not be
    // told from a short one.
    bool full = !text.empty() && text.back() != ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    rest += text;
    if (!full) break;
  }
  if (!found) return {};
  // The full stop ends the sentence on the screen and is no part of the last name.
  if (!rest.empty() && rest.back() == '.') rest.pop_back();
  std::vector<std::string> names;
  size_t from = 0;
  for (;;) {
    size_t comma = rest.find(", ", from);
    // Without a further comma the count is npos - from, still longer than what is left, so
    // substr() takes the rest as the last name.
    names.push_back(rest.substr(from, comma - from));
    if (comma == std::string::npos) break;
    from = comma + 2;
  }
  // Sorted, as the expected names are, so the comparison does not depend on the order in which the
  // program lists them.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Fills directories with names that differ in case, loads from each under four spellings, and
// compares what the program opened or told with the choice expectedpick() makes from the same
// names.
diskresult caseambiguous(bool quick) {
  std::printf("\nLoading where names differ only in case\n");
  diskresult r;
  scriptedsession s;
  missiondata& current = s.mission;
  const char* spellings[] = {"DEFECT", "defect", "Defect"};
  const char* mexts[] = {".xwi", ".XWI", ".Xwi"};
  const char* bexts[] = {".brf", ".BRF", ".Brf"};
  std::vector<std::string> missions, briefings;
  for (const char* sp : spellings) {
    for (const char* e : mexts) missions.push_back(std::string(sp) + e);
    for (const char* e : bexts) briefings.push_back(std::string(sp) + e);
  }
  // No file is ever spelled dEFECT, so this one gets past the exact and the equal base matches to
  // the choice among all names.
  const char* typednames[] = {"DEFECT", "defect", "Defect", "dEFECT"};

  // The directories: the first as told, then pseudo-random choices of the
  // 18 names, each name in about one of three.
  std::vector<std::vector<std::string>> dirs = {
      {"DEFECT.xwi", "defect.brf", "Defect.XWI", "Defect.BRF"}};
  // A fixed start value gives the same directories on each run, so a wrong case can be met again.
  unsigned seed = 12345;
  // With the first directory and four spellings, the quick run makes 301 * 4 = 1204 loads and the
  // full one 3001 * 4 = 12004.
  int count = quick ? 300 : 3000;
  for (int d = 0; d < count; ++d) {
    std::vector<std::string> names;
    for (const auto* pool : {&missions, &briefings})
      for (const auto& n : *pool) {
        // Unsigned arithmetic wraps around by definition, which this generator relies on. The
        // choice below uses the upper bits, because the low bits of such a generator repeat after
        // short periods.
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) % 3 == 0) names.push_back(n);
      }
    dirs.push_back(names);
  }

  long loads = 0, opened = 0, withbriefing = 0, crossed = 0, missionambiguous = 0,
       briefingambiguous = 0, notfound = 0;
  scratchdir dir;
  for (const auto& names : dirs) {
    clearhere();
    std::map<std::string, int> tag;
    std::vector<std::string> here;
    for (const auto& n : names) {
      // Each file gets its own number from 1 up and carries it in its contents, so the loaded
      // bytes tell which file was read even if the name reported were another.
      int k = static_cast<int>(tag.size()) + 1;
      tag[n] = k;
      here.push_back(n);
      if (lower(n).ends_with(".xwi")) {
        writefile(n, missionbytes(2, 1, 1, k));
      } else {
        char title[16];
        std::snprintf(title, sizeof title, "B%02d", k);
        writefile(n, plainbriefing(title));
      }
    }
    for (const char* typed : typednames) {
      resetconsole();
      s.fresh();
      resetbriefing(current);
      s.keys.type("f").line(typed);
      try {
        loadfile(s);
      } catch (const leaving&) {}
      while (s.keys.left()) readkey();
      ++loads;

      std::vector<std::string> mcand, mtold, btold;
      for (const auto& n : here)
        if (lower(n) == lower(std::string(typed) + ".xwi")) mcand.push_back(n);
      // 6 is the length of DEFECT in each of its spellings.
      std::string wantm = expectedpick(mcand, std::string(typed) + ".xwi", 6, mtold);
      std::string wantb;
      if (!wantm.empty()) {
        std::vector<std::string> bcand;
        // The briefing is looked for under the spelling of the mission file that was found, not
        // the one typed: typing dEFECT with only defect.xwi there prefers defect.brf.
        std::string base = wantm.substr(0, 6);
        for (const auto& n : here)
          if (lower(n) == lower(base + ".brf")) bcand.push_back(n);
        wantb = expectedpick(bcand, base + ".brf", 6, btold);
      }
      std::sort(mtold.begin(), mtold.end());
      std::sort(btold.begin(), btold.end());
      std::vector<std::string> told = toldnames();

      std::string gotm = current.currentfile, gotb = current.brieffile;
      bool loadedb = current.briefloaded;
      opened += !gotm.empty();
      withbriefing += loadedb;
      // Nothing opened and no names told means there was no such mission; nothing opened with
      // names told is an ambiguity and is counted separately.
      notfound += gotm.empty() && told.empty();
      // A briefing not spelled as its mission file, taken while one so spelled was there.
      bool spelledthere = std::any_of(here.begin(), here.end(), [&](const std::string& n) {
        return n.compare(0, 6, gotm, 0, 6) == 0 && lower(n.substr(6)) == ".brf";
      });
      if (loadedb && gotb.compare(0, 6, gotm, 0, 6) != 0 && spelledthere) ++crossed;
      missionambiguous += gotm.empty() && !told.empty();
      briefingambiguous += !gotm.empty() && !loadedb && !told.empty();

      bool right = gotm == wantm;
      if (!wantm.empty()) {
        bytes file = readfile(wantm);
        // Compares loaded contents with the file itself, 148 bytes from shipat(0) on, so the right
        // name over another file's data is still wrong.
        right = right && std::equal(current.buf[0], current.buf[0] + 148, file.begin() + shipat(0));
        right = right && loadedb == !wantb.empty();
        if (loadedb) {
          char title[16];
          std::snprintf(title, sizeof title, "B%02d", tag[gotb]);
          // Titles have three characters, such as B07 for number 7, because there are at most 18
          // files.
          right = right && gotb == wantb && std::memcmp(current.brief + 3, title, 3) == 0;
        }
        // With the mission open, names may be told only for the briefing; btold is empty when one
        // briefing was chosen or none exists, and then the screen must list nothing.
        right = right && told == btold;
      } else {
        right = right && told == mtold;
      }
      if (!right) {
        ++r.wrong;
        // Only the first five are shown in detail, while all of them are counted.
        if (r.wrong <= 5) {
          std::printf("  WRONG: typed %s, wanted %s/%s, got %s/%s; in", typed, wantm.c_str(),
                      wantb.c_str(), gotm.c_str(), loadedb ? gotb.c_str() : "-");
          for (const auto& n : here) std::printf(" %s", n.c_str());
          std::printf("\n");
        }
      }
    }
  }
  r.wrong += crossed;
  std::printf(
      "  directories: %zu (DEFECT.xwi, defect.brf, Defect.XWI, Defect.BRF, then choices of\n"
      "  DEFECT, defect and Defect with .xwi/.XWI/.Xwi and .brf/.BRF/.Brf), each loaded as\n"
      "  DEFECT, defect, Defect and dEFECT\n",
      dirs.size());
  std::printf(
      "  loads tried: %ld; missions opened: %ld, with a briefing: %ld; briefings taken not\n"
      "  spelled as their mission file where one so spelled was there: %ld; refused as\n"
      "  ambiguous with the names told: %ld\n"
      "  (%ld mission files, %ld briefings); no such mission: %ld\n",
      loads, opened, withbriefing, crossed, missionambiguous + briefingambiguous, missionambiguous,
      briefingambiguous, notfound);
  verdict(r);
  return r;
}

namespace {

// The mark is an empty file, by which a child tells its parent how far it got. open() and close()
// may both be called inside a signal handler, which stdio calls may not.
void mark(const char* name) {
  int fd = open(name, O_CREAT | O_WRONLY, 0600);
  if (fd >= 0) close(fd);
}
// The terminal given back (a crash's handler does this, and the program
// entry on its way out).
void markrestored() { mark(restoredmark); }

// What a signal's default does to a process: measured in a child.
enum class byDefault { ends, ignored, stops, reserved };
// The child restores the default, unblocks everything and raises the signal. Surviving that gives
// exit 0, which means ignored; exit 3 means that sigaction() refused the number; death and
// stopping show in the wait status.
byDefault defaultaction(int sig) {
  // Pending output is written before the fork, so that the child does not inherit a copy of it.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // Several of these signals dump core by default, and the walk should leave no core files
    // behind.
    struct rlimit nocore {};
    setrlimit(RLIMIT_CORE, &nocore);
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    // SIGKILL and SIGSTOP cannot be given an action, yet their default works. Without this
    // exception they would be taken for reserved.
    if (sig != SIGKILL && sig != SIGSTOP && sigaction(sig, &sa, nullptr) != 0) _exit(3);
    sigset_t none;
    sigemptyset(&none);
    // The mask is inherited through fork(). A blocked signal would stay pending, the child would
    // exit with 0, and the signal would pass for ignored.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    raise(sig);
    _exit(0);
  }
  int status = 0;
  // WUNTRACED makes waitpid() return for a stopped child as well; without it the parent would wait
  // for ever.
  waitpid(pid, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    // A stopped process still dies by SIGKILL, and the second wait collects it so that no zombie
    // is left.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return byDefault::stops;
  }
  if (WIFSIGNALED(status)) return byDefault::ends;
  return WIFEXITED(status) && WEXITSTATUS(status) == 3 ? byDefault::reserved : byDefault::ignored;
}

// How the program ended by sig when it came while the main menu waited for a
// key, the mission changed: in a child, with the program's handlers and the
// way out its entry takes.
enum class ending { keeps, keepsnothing, crash, goeson, notcaught, other };
// Forks a child that meets sig, then works out how it ended from the wait status, the copy
// m.xwi.save and the two mark files. The tests run in order, each relying on the cases the earlier
// ones have returned for.
ending programending(int sig, const bytes& mission, const bytes& briefing, long& lost,
                     sender from = sender::killed) {
  // Marks and copies of the signal before would be read as this one's, so the directory starts
  // empty.
  clearhere();
  writefile("m.xwi", mission);
  writefile("m.brf", briefing);
  std::fflush(nullptr);
  pid_t pid = fork();
  // runtosignal() must not return: the child would go on below as a second parent.
  if (pid == 0) runtosignal(sig, from);
  int status = 0;
  waitpid(pid, &status, 0);
  bool restored = fileexists(restoredmark);
  bool copied = fileexists("m.xwi.save");
  lost += differing(readorempty("m.xwi"), mission) + differing(readorempty("m.brf"), briefing);
  // A copy whose byte 8 is still the original one does not hold the unsaved change, so it cannot
  // count as having kept it.
  if (copied && readfile("m.xwi.save")[8] == mission[8]) return ending::other;  // not the change
  bool unwound = fileexists(unwoundmark);
  bool bysig = WIFSIGNALED(status) && WTERMSIG(status) == sig;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 10 && !restored && !copied) return ending::goeson;
  // Dead by the signal with neither mark nor copy: no handler of the program had a chance to run.
  if (bysig && !restored && !copied) return ending::notcaught;
  // The unwound mark tells an orderly way out from a crash, where the terminal is given back but
  // the program is not unwound.
  if (bysig && unwound) return copied ? ending::keeps : ending::keepsnothing;
  // Handed over at once: a sanitizer's handler may exit rather than die by
  // the signal.
  if (restored && !unwound && !copied &&
      (bysig || (WIFEXITED(status) && WEXITSTATUS(status) != 10 && WEXITSTATUS(status) != 20 &&
                 WEXITSTATUS(status) != 21)))
    return ending::crash;
  return ending::other;
}

std::string signame(int sig) {
  // Realtime signals have no names of their own and are told by their distance from the first,
  // which is itself RTMIN+0. The others appear without SIG, as in HUP, or as a number when the
  // library knows no name.
  if (sig >= SIGRTMIN) return "RTMIN+" + std::to_string(sig - SIGRTMIN);
  const char* abbrev = sigabbrev_np(sig);
  return abbrev ? abbrev : std::to_string(sig);
}

// Where every signal is walked: a state directory, a session and a scratch
// directory of their own, the mission each child starts from, and how each
// signal ended.
struct signalwalk {
  statehome state;
  scriptedsession s;
  // Refers into s and so has to be declared after it: members are built in the order they stand.
  missiondata& current = s.mission;
  scratchdir dir;
  const bytes mission = missionbytes(3, 2), briefing = plainbriefing();
  diskresult r;
  std::map<ending, std::vector<std::string>> got;

  // Files the signal under the ending it had, not the one wanted, so the lists printed later show
  // what happened even where it was wrong.
  void run(int sig, ending want, sender from) {
    ending e = programending(sig, mission, briefing, r.lost, from);
    got[e].push_back(signame(sig));
    if (e != want) {
      ++r.wrong;
      std::printf("  WRONG: %s\n", signame(sig).c_str());
    }
  }
};

}  // namespace

diskresult signalswalked() {
  std::printf("\nEvery signal whose default ends the process\n");
  signalwalk walk;
  auto& got = walk.got;
  // For these the program is expected to hand the signal over at once when it raises it itself,
  // without writing copies.
  const std::set<int> crashes = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
  long ends = 0, ignored = 0, stops = 0;
  std::vector<std::string> reserved;
  // The numbers up to SIGRTMAX include some the C library keeps for itself; defaultaction() finds
  // them out, so none has to be listed here.
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    byDefault d = defaultaction(sig);
    if (d == byDefault::ignored) ++ignored;
    if (d == byDefault::stops) ++stops;
    if (d == byDefault::reserved) reserved.push_back(std::to_string(sig));
    if (d != byDefault::ends) continue;
    ++ends;
    // Keeping the changes is the rule, and each line below overrides it for the signals it names.
    ending want = ending::keeps;
    if (sig == SIGINT) want = ending::keepsnothing;
    if (crashes.count(sig)) want = ending::crash;
    if (sig == SIGKILL) want = ending::notcaught;
    if (sig == SIGXFSZ) want = ending::goeson;
    walk.run(sig, want, sender::killed);
  }
  // Indexing got adds an empty entry for an ending that did not occur, so the list is then an
  // empty string and its count 0.
  auto list = [&](ending e) {
    std::string all;
    for (const auto& n : got[e]) all += (all.empty() ? "" : " ") + n;
    return all;
  };
  std::printf("  signals 1 to %d: %ld end the process by default (%ld ignored, %ld stop it",
              SIGRTMAX, ends, ignored, stops);
  if (!reserved.empty()) {
    std::string all;
    for (const auto& n : reserved) all += (all.empty() ? "" : ", ") + n;
    std::printf(", %s the C library's own", all.c_str());
  }
  std::printf(")\n");
  std::printf("  each run in a child through the program's handlers, a change unsaved:\n");
  std::printf("  changes kept (copies written): %zu\n", got[ending::keeps].size());
  std::printf("  no copies, the terminal given back: %zu (%s)\n", got[ending::keepsnothing].size(),
              list(ending::keepsnothing).c_str());
  std::printf("  crashes, the terminal given back and the signal handed over: %zu (%s)\n",
              got[ending::crash].size(), list(ending::crash).c_str());
  std::printf("  ignored by the program, which goes on: %zu (%s)\n", got[ending::goeson].size(),
              list(ending::goeson).c_str());
  std::printf("  cannot be caught: %zu (%s)\n", got[ending::notcaught].size(),
              list(ending::notcaught).c_str());
  if (!got[ending::other].empty())
    std::printf("  other endings: %s\n", list(ending::other).c_str());
  verdict(walk.r);
  return walk.r;
}

// The same walk with another process as the sender. The crash signals and SIGINT, which keep
// nothing when the program raises them itself, are expected to leave copies here.
diskresult signalsfromoutside() {
  std::printf("\nEvery signal whose default ends the process, sent by another process\n");
  signalwalk walk;
  auto& got = walk.got;
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    if (defaultaction(sig) != byDefault::ends) continue;
    // No crash and no interrupt typed at the editor: every one keeps the
    // changes but the two that are never caught or taken.
    ending want = ending::keeps;
    if (sig == SIGKILL) want = ending::notcaught;
    if (sig == SIGXFSZ) want = ending::goeson;
    walk.run(sig, want, sender::other);
  }
  // Those that keep nothing when the program sends them itself.
  std::string ownkeepnothing;
  // The eight names are written as signame() gives them. They are the seven crash signals of
  // signalswalked() and SIGINT.
  for (const auto& n : got[ending::keeps])
    for (const char* c : {"SEGV", "BUS", "ILL", "FPE", "ABRT", "TRAP", "SYS", "INT"})
      if (n == c) ownkeepnothing += (ownkeepnothing.empty() ? "" : " ") + n;
  std::printf("  each run in a child through the program's handlers, a change unsaved,\n");
  std::printf("  the signal sent by kill() from another process:\n");
  std::printf("  changes kept (copies written): %zu, among them %s\n", got[ending::keeps].size(),
              ownkeepnothing.c_str());
  std::printf("  no copies: %zu, crashes: %zu, ignored: %zu, cannot be caught: %zu\n",
              got[ending::keepsnothing].size(), got[ending::crash].size(),
              got[ending::goeson].size(), got[ending::notcaught].size());
  verdict(walk.r);
  return walk.r;
}

namespace {

// One hangup in a child while the main menu waits for a key, after the
// header byte 2 was set to value (the value as loaded: no change).
void hangup(unsigned char value) {
  // The status is dropped on purpose: repeatedhangups() judges a hangup by the files it leaves.
  int status = 0;
  waitpid(hangupchild(value), &status, 0);
}

}  // namespace

// Runs the whole program on m in a child that sets header byte 2 to value, calls before if there
// is one, and gets SIGHUP when it next waits for a key. The parent has the pid back at once and
// must wait for it, which lets a caller run two children together.
pid_t hangupchild(unsigned char value, const std::function<void(missiondata&)>& before) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    catchsignals(markrestored);
    steppedkeys child;
    sessiondata s;  // the child's own program run
    useterminal(&child);
    child.key(' ');
    child.key(scan::down);  // the notice of the copies takes it, else the menu moves
    // Runs inside the child when the key script gets this far, by which time the mission is
    // loaded. The references hold because this frame lasts until the child ends.
    child.then([value, &before, &s] {
      s.mission.header[2] = value;
      if (before) before(s.mission);
      atkeywait(SIGHUP);
    });
    child.key(27);
    child.key('n');
    // argv needs writable characters, which a string's own buffer gives and a literal does not.
    std::string name = "zandrel", base = "m";
    char* argv[] = {name.data(), base.data()};
    try {
      zandrel::zandrel(s, 2, argv);
    } catch (const leaving& l) {
      // The copies come first, because endbysignal() ends the process. It does so by the signal
      // itself, so the parent sees a death by SIGHUP and not an exit.
      if (l.signal && keepschanges(l.signal)) emergencysave(s.mission);
      if (l.signal) endbysignal(l.signal);
    }
    // The child must not return into its caller, whose scratch directory it shares and would go on
    // to use. Status 10 tells of an end that was not by signal.
    _exit(10);
  }
  return pid;
}

diskresult repeatedhangups(bool quick) {
  std::printf("\nEmergency copies over hangups in a row\n");
  diskresult r;
  statehome state;
  scriptedsession s;
  scratchdir dir;
  const bytes mission = missionbytes(3, 2), briefing = plainbriefing();
  writefile("m.xwi", mission);
  writefile("m.brf", briefing);
  const int n = quick ? 4 : 100, repeats = 3;
  std::map<std::string, bytes> kept;
  long pairs = 0, replaced = 0;
  for (int k = 0; k < n; ++k) {
    // Each hangup has its own value, 40 to 43 in the quick run and 40 to 139 in the full one, so a
    // copy can be traced to the hangup that wrote it.
    auto value = static_cast<unsigned char>(40 + k);
    hangup(value);
    // The first copy has no number: k = 0 gives .save, k = 1 gives .save1, and k = 99 gives
    // .save99.
    std::string number = k == 0 ? ".save" : ".save" + std::to_string(k);
    for (const char* f : {"m.xwi", "m.brf"}) kept[f + number] = readorempty(f + number);
    // Both copies must be there before byte 2 is looked at, since a missing one was stored as no
    // bytes.
    bool pair = !kept["m.xwi" + number].empty() && !kept["m.brf" + number].empty() &&
                kept["m.xwi" + number][2] == value;
    pairs += pair;
    if (!pair) {
      ++r.wrong;
      std::printf("  WRONG: hangup %d left no pair %s\n", k + 1, number.c_str());
    }
    // All copies so far are read again after each hangup, so an older one that was overwritten is
    // noticed in the round that did it.
    for (const auto& [name, b] : kept) {
      long d = differing(readorempty(name), b);
      replaced += d != 0;
      r.lost += d;
    }
  }
  // The listing expected at the end: the two originals and a pair for each hangup, 10 names in the
  // quick run and 202 in the full one.
  std::vector<std::string> names = {"m.brf", "m.xwi"};
  for (const auto& [name, b] : kept)
    if (!b.empty()) names.push_back(name);
  std::sort(names.begin(), names.end());
  if (dirnames() != names) ++r.wrong;
  // The same change again, and none at all: nothing new.
  long newnames = 0;
  // 40 + n - 1 is the value of the last hangup above, so the newest copies already hold this very
  // change and no new pair is due.
  for (int k = 0; k < repeats; ++k) hangup(static_cast<unsigned char>(40 + n - 1));
  newnames += static_cast<long>(dirnames().size() - names.size());
  // The byte is set to the value it was loaded with, so there is nothing to keep.
  hangup(mission[2]);
  newnames += static_cast<long>(dirnames().size() - names.size());
  for (const auto& [name, b] : kept) {
    long d = differing(readorempty(name), b);
    replaced += d != 0;
    r.lost += d;
  }
  r.lost += differing(readfile("m.xwi"), mission) + differing(readfile("m.brf"), briefing);
  if (newnames != 0 || dirnames() != names) ++r.wrong;
  r.wrong += replaced;
  std::printf(
      "  %d hangups, a different change each: pairs kept %ld of %d (m.xwi.save and m.brf.save,\n"
      "  then .save1 to .save%d), copies replaced or changed: %ld\n",
      n, pairs, n, n - 1, replaced);
  std::printf(
      "  %d more hangups with the newest copies' change and 1 without a change: new files %ld\n",
      repeats, newnames);
  verdict(r);
  return r;
}

namespace {

const long blocklength = briefingblock;

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

diskresult largestbriefing() {
  std::printf("\nThe longest briefing the program edits\n");
  diskresult r;
  scriptedsession s;
  missiondata& current = s.mission;
  scratchdir dir;
  const long long length = briefingfile::largest;
  writefile("big.xwi", missionbytes(3, 1));
  sparsebriefing("big.brf", length);
  // These two pieces are kept to compare with later; between them the sparse file reads as zeros,
  // so the whole length need not be held in memory.
  const bytes head = filepart("big.brf", 0, 300);
  const bytes tail = filepart("big.brf", length - blocklength, blocklength);

  // The child's peak with nothing done, then with the load and the save.
  auto run = childpeak;
  long idle = run([] {});
  // Load and save run in a child so that their memory peak can be measured apart. Its changes to
  // the model are lost to the parent, which is why the file named patch carries them over.
  long peak = run([&] {
    auto start = std::chrono::steady_clock::now();
    std::strcpy(s.startfile, "big");
    try {
      loadfile(s);
    } catch (const leaving&) {
      _exit(1);
    }
    double load = seconds(start);
    if (!current.briefloaded) _exit(2);
    change(current);
    start = std::chrono::steady_clock::now();
    // The briefing goes first, and the mission file is written only if that succeeded.
    bool written =
        savebriefing(current) == briefingsaved::written && savemission(current).failure == nullptr;
    double save = seconds(start);
    if (!written) _exit(3);
    // What the save must have put where, for the parent to compare.
    std::FILE* out = std::fopen("patch", "wb");
    if (!out) _exit(4);
    // The first line holds the two times, and each further line the offset and the value of one
    // byte the save had to write.
    std::fprintf(out, "%.3f %.3f\n", load, save);
    for (const patchbyte& p : briefingpatch(current, static_cast<long>(briefingfile::largest)))
      std::fprintf(out, "%ld %u\n", p.at, p.value);
    std::fclose(out);
  });
  // Stays at -1 when the child left no file or one without times, which fails the check below.
  double load = -1, save = -1;
  std::map<long long, unsigned char> patched;
  if (std::FILE* in = std::fopen("patch", "r")) {
    if (std::fscanf(in, "%lf %lf", &load, &save) != 2) load = save = -1;
    long at;
    unsigned value;
    while (std::fscanf(in, "%ld %u", &at, &value) == 2)
      patched[at] = static_cast<unsigned char>(value);
    std::fclose(in);
  }
  // change() flips brief[4], which for a file this long has to lie 4 bytes into its last block.
  // Requiring that offset keeps an empty patch from passing as success.
  bool right = peak >= 0 && load >= 0 && patched.count(length - blocklength + 4);
  // A byte the save had to write takes precedence, then the original head and tail, and the rest
  // must still be zero.
  auto expected = [&](long long at) -> unsigned char {
    if (auto p = patched.find(at); p != patched.end()) return p->second;
    if (at < 300) return head[static_cast<size_t>(at)];
    if (at >= length - blocklength) return tail[static_cast<size_t>(at - (length - blocklength))];
    return 0;
  };
  long long at = 0, wrongbytes = 0;
  if (std::FILE* f = std::fopen("big.brf", "rb")) {
    // Read 1 MiB at a time, so that the comparison does not need the whole file in memory either.
    std::vector<unsigned char> block(1 << 20);
    size_t got;
    while ((got = std::fread(block.data(), 1, block.size(), f)) > 0)
      for (size_t i = 0; i < got; ++i, ++at) wrongbytes += block[i] != expected(at);
    std::fclose(f);
  }
  // A file that is too short or too long adds the difference; one that cannot be opened leaves at
  // at 0 and counts as lost in full.
  wrongbytes += std::llabs(length - at);
  r.lost += wrongbytes;
  right = right && wrongbytes == 0;
  r.wrong += !right;
  std::printf(
      "  %lld MiB (the longest edited, a sparse file): load %.2f s, save %.2f s, memory peak\n"
      "  of a child doing the load and the save %.1f MiB (%.1f MiB doing nothing); bytes\n"
      "  other than the model's changed, or the model's not written: %lld\n",
      length >> 20, load, save, static_cast<double>(peak) / 1024, static_cast<double>(idle) / 1024,
      wrongbytes);
  unlink("big.brf");
  unlink("patch");

  // Two bytes longer: refused, and a save leaves it alone.
  sparsebriefing("big.brf", length + 2);
  const bytes head2 = filepart("big.brf", 0, 300),
              tail2 = filepart("big.brf", length + 2 - 2048, 2048);
  struct stat before {
  }, after{};
  stat("big.brf", &before);
  // Loaded step by step and not by loadbase(), whose closing reset would wipe the message that is
  // checked below.
  resetconsole();
  s.fresh();
  resetbriefing(current);
  std::strcpy(s.startfile, "big");
  s.keys.type("x");  // the message stays until a key
  try {
    loadfile(s);
  } catch (const leaving&) {}
  // The mission must be open without its briefing, and the one key must have been used, which
  // shows that the message waited for it.
  bool refused = !current.briefloaded && std::strcmp(current.currentfile, "big.xwi") == 0 &&
                 s.keys.left() == 0 && shows("The briefing is too long to edit: at most 256 MiB.");
  while (s.keys.left()) readkey();
  resetconsole();
  saveanswering(s, "");
  stat("big.brf", &after);
  long lost = differing(filepart("big.brf", 0, 300), head2) +
              differing(filepart("big.brf", length + 2 - 2048, 2048), tail2);
  r.lost += lost;
  // Even the time down to the nanosecond must be the same, so rewriting the briefing with equal
  // bytes would count as a failure.
  refused = refused && lost == 0 && after.st_size == before.st_size &&
            after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
            after.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
  r.wrong += !refused;
  std::printf("  %lld MiB and 2 bytes: %s\n", length >> 20,
              refused ? "refused (\"The briefing is too long to edit\"), left as it was by a save"
                      : "NOT REFUSED as it should be");
  verdict(r);
  return r;
}

namespace {

// user::rw- user:65534:r-- group::r-- mask::r-- other::---, as the kernel stores an ACL.
const unsigned char acl[] = {2,    0,    0,    0,    1,    0,    6,    0,    0xFF, 0xFF, 0xFF,
                             0xFF, 2,    0,    4,    0,    0xFE, 0xFF, 0,    0,    4,    0,
                             4,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0,    4,    0,    0xFF,
                             0xFF, 0xFF, 0xFF, 0x20, 0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF};

// An attribute that is absent or cannot be read gives a text unlike those set here, so a lost one
// differs from its old value. Where ACLs are not supported it is the same before and after and
// raises no alarm.
std::string attribute(const std::string& file, const char* name) {
  char got[512];
  ssize_t n = getxattr(file.c_str(), name, got, sizeof got);
  return n >= 0 ? std::string(got, static_cast<size_t>(n)) : std::string("\x01none");
}

}  // namespace

diskresult attributeskept() {
  std::printf("\nExtended attributes through a save\n");
  diskresult r;
  scriptedsession s;
  missiondata& current = s.mission;
  const bytes mission = missionbytes(2, 1), briefing = plainbriefing();
  bytes wantmission, wantbriefing;
  undisturbed(s, mission, briefing, wantmission, wantbriefing);
  long files = 0, keptall = 0, withacl = 0;
  std::string none;
  // Without a second name the files are written beside and renamed; with one they are written in
  // place. Attributes can be lost on either path, so both are tried.
  for (bool hardlinks : {false, true}) {
    scratchdir dir;
    writefile("x.xwi", mission);
    writefile("x.brf", briefing);
    if (hardlinks && (link("x.xwi", "k.xwi") != 0 || link("x.brf", "k.brf") != 0)) {
      ++r.wrong;
      continue;
    }
    std::map<std::string, std::map<std::string, std::string>> before;
    bool anyacl = false;
    for (const char* f : {"x.xwi", "x.brf"}) {
      // The first value is stored without a final null. The second has one in its middle, 4 + 1 +
      // 6 = 11 bytes, so copying it as a C string would cut it to 4.
      if (setxattr(f, "user.origin", "yard 7", 6, 0) != 0 ||
          setxattr(f, "user.note", "kept\0binary", 11, 0) != 0) {
        none = std::strerror(errno);
        break;
      }
      // A refusal here is no failure: the two user attributes are still checked, and the report
      // leaves the ACL out.
      bool a = setxattr(f, "system.posix_acl_access", acl, sizeof acl, 0) == 0;
      anyacl = anyacl || a;
      for (const char* name : {"user.origin", "user.note", "system.posix_acl_access"})
        before[f][name] = attribute(f, name);
    }
    if (!none.empty()) break;
    loadbase(s, "x");
    change(current);
    bool ok = saveanswering(s, "") && shows("File written.") && !shows("Unable");
    long lost =
        differing(readfile("x.xwi"), wantmission) + differing(readfile("x.brf"), wantbriefing);
    r.lost += lost;
    for (const char* f : {"x.xwi", "x.brf"}) {
      ++files;
      bool all = true;
      // Compares with what was read back before the save and not with the values set, so a form
      // the file system itself changes does no harm.
      for (const auto& [name, value] : before[f]) all = all && attribute(f, name.c_str()) == value;
      keptall += all;
      withacl += anyacl;
      if (!all)
        std::printf("  WRONG: %s lost an attribute (%s)\n", f, hardlinks ? "in place" : "beside");
      r.wrong += !all;
    }
    r.wrong += !ok || lost != 0;
  }
  // A file system that takes no user attributes makes the check impossible rather than wrong, so
  // it ends with the counts it has and no verdict line.
  if (!none.empty()) {
    std::printf("  not run: the file system here takes no extended attributes (%s)\n",
                none.c_str());
    return r;
  }
  std::printf(
      "  files saved with two user.* attributes%s: %ld (a mission and its\n"
      "  briefing, written beside and in place), their attributes kept: %ld\n",
      withacl ? " and an ACL" : "", files, keptall);
  if (!withacl) std::printf("  no ACLs here: the file system takes none\n");
  verdict(r);
  return r;
}

}  // namespace zandrel::fixture
