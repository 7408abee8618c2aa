#include "screens/loaddialog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/leave.h"
#include "files/emergency.h"
#include "files/files.h"
#include "files/load.h"
#include "files/tours.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "model/session.h"
#include "screens/getnumber.h"
#include "screens/keyhelp.h"

namespace zandrel {

namespace {

enum loadaction { bytournumber, byname };
constexpr keybinding loadbindings[] = {
    {on('f', 'F'), "f  F", "choose the mission by file name", byname},
    {on(), "any other key", "choose it by tour and mission number", bytournumber},
};

enum briefingaction { goon, endprogram };
constexpr keybinding briefingbindings[] = {
    {on('e'), "e", "end the program", endprogram},
    {on(), "any other key", "go on without the briefing", goon},
};

}  // namespace

const keytable loadkeys{"loading", loadbindings};
const keytable briefingkeys{"missing briefing", briefingbindings};

namespace {

// Room for a typed name: longer than any base name, so that a longer one is
// seen whole and refused, never cut down to another file's name.
constexpr int nameroom = 81;

// Several files are the name but for case: which one was meant cannot be
// told, so none is opened. Says which they are.
void tellcompeting(const std::vector<std::string>& names) {
  outrow("   Names that differ only in case: ");
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) outwrite(", ");
    for (char c : names[i]) outglyph(static_cast<unsigned char>(c));
  }
  outwrite(".");
}

// Opens the mission file of a base name; where names compete, says so until
// a key.
std::FILE* opennamed(const char* base, char* found, bool& told) {
  std::vector<std::string> competing;
  std::FILE* f = openmission(base, found, &competing);
  told = !competing.empty();
  if (told) {
    int err = errno;
    tellcompeting(competing);
    readkey();
    errno = err;
  }
  return f;
}

// A failure of loading, with the system's word for it, until a key: the
// main menu's screen would take its place at once.
void loadfailed(const char* text) {
  errreport(text);
  readkey();
}

void askname(char* line) {
  outwrite("Enter filename (no extensions): ");
  readline(line, nameroom);
}

std::FILE* byfilename(char* base, char* found) {
  clearscreen();
  outwrite(" Directory listing of *.xwi:\n\n");
  int x = 1, y = 2;
  for (const auto& name : listfiles(xwi)) {
    // The cursor row decides, so a long name that wrapped ends its column.
    if (cury() > 19) {
      y = 3;
      x += 15;
      if (x > 80) x = 65;
    } else {
      ++y;
    }
    moveto(x, y);
    outglyph(' ');
    for (char c : name) outglyph(static_cast<unsigned char>(c));
  }
  moveto(15, 22);
  askname(base);
  bool told = false;
  if (std::FILE* f = opennamed(base, found, told)) return f;

  moveto(1, 24);
  cleareol();  // what the names that competed left there
  moveto(15, 24);
  // "Invaild" is the message as users of these files know it: keep the spelling.
  outwrite("Invaild, enter new name or type exit to quit.");
  moveto(15, 22);
  cleareol();
  askname(base);
  if (std::strcmp(base, "exit") == 0) {
    normalvideo();
    leave(0);
  }
  std::FILE* f = opennamed(base, found, told);
  if (!f && !told) {
    moveto(15, 23);
    loadfailed("Unable to read from file");
  }
  return f;
}

std::FILE* bytour(char* base, char* found) {
  moveto(10, 8);
  outwrite("Tour: ");
  int tour = getint(3, 0);
  moveto(20, 8);
  outwrite("Mission: ");
  int mission = getint(14, 0);
  const char* name = tourmission(tour, mission);
  if (!name) return nullptr;
  std::snprintf(base, nameroom, "%s", name);
  bool told = false;
  std::FILE* f = opennamed(base, found, told);
  if (!f && !told) loadfailed("Unable to read from file");
  return f;
}

// The mission file is read into a copy of the mission, which becomes the
// mission only when the whole file has been read: a load that fails part-way
// leaves the names, the images and the briefing of the mission before it as
// they were.
void readmission(sessiondata& s, std::FILE* f, const char* base, const char* found) {
  // static: the value is large for the stack; it holds nothing from one
  // load to the next, each starting from the mission held.
  static missiondata staged;
  staged = s.mission;
  missionread r = readmissionfile(f, staged);
  if (r.how == missionread::failed) {
    loadfailed(r.failure);
    return;
  }
  if (r.how == missionread::toomany) {
    outrow("");
    outprintf("   Too many groups: %d ship groups, %d object groups (at most %d and %d).", r.ships,
              r.objects, shipslots, objectslots);
    readkey();
    return;
  }
  s.mission = staged;
  ++s.loadcount;
  std::vector<std::string> competing;
  namemission(s.mission, base, found, &competing);
  if (!competing.empty()) tellcompeting(competing);  // the briefing's message follows
  noteloaded(s.mission);  // already before the briefing's key, which a hangup may interrupt
  loadbriefing(s.mission);
  noteloaded(s.mission);
}

}  // namespace

void loadbriefing(missiondata& m) {
  if (readbriefing(m)) return;
  // The texts held are another mission's, which a save never writes into
  // this one's briefing: none are shown or taken for it.
  resetbriefing(m);
  if (errno == EFBIG) {
    outrow("");
    outprintf("   The briefing is too long to edit: at most %lld MiB.",
              briefingfile::largest >> 20);
    readkey();
    return;
  }
  outrow("   Unable to locate mission briefing.");
  if (actionof(briefingkeys, readhelpkey(briefingkeys), goon) == endprogram) leave(0);
}

void loadfile(sessiondata& s) {
  char base[nameroom];
  char found[namesize];
  std::FILE* f = nullptr;
  if (s.startfile[0]) {
    size_t n = strnlen(s.startfile, namesize);
    std::memcpy(base, s.startfile, n);
    base[n] = '\0';
    std::memset(s.startfile, 0, sizeof s.startfile);  // tried once, whether it opens or not
    bool told = false;
    f = opennamed(base, found, told);
  }
  if (!f) {
    clearscreen();
    outwrite("\n                             Load Mission");
    outwrite("\n\n Load by (F)ilename or (T)our-number? ");
    bool named = actionof(loadkeys, readhelpkey(loadkeys), bytournumber) == byname;
    f = named ? byfilename(base, found) : bytour(base, found);
    if (!f) return;
  }
  readmission(s, f, base, found);
}

}  // namespace zandrel
