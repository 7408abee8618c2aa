#include "screens/loadfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/leave.h"
#include "files/emergency.h"
#include "files/files.h"
#include "files/tours.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "screens/getnumber.h"

namespace zandrel {

namespace {

// Room for a typed name: longer than any base name, so that a longer one is
// seen whole and refused, never cut down to another file's name.
constexpr int nameroom = 81;

// The mission file is read into a copy of the images, which take it only when
// the whole file has been read: a load that fails part-way leaves the names,
// the images and the briefing of the mission before it as they were.
struct missionimage {
  unsigned char header[10];
  unsigned char textfinish[3][64];
  unsigned char ships[2];
  unsigned char objects[2];
  unsigned char buf[shipslots][shipfield::size];
  unsigned char obj[objectslots][objfield::size];
};

missionimage staged;

void stagefromimages() {
  std::memcpy(staged.header, header, sizeof header);
  std::memcpy(staged.textfinish, textfinish, sizeof textfinish);
  std::memcpy(staged.ships, ships, sizeof ships);
  std::memcpy(staged.objects, objects, sizeof objects);
  std::memcpy(staged.buf, buf, sizeof buf);
  std::memcpy(staged.obj, obj, sizeof obj);
}

void imagesfromstage() {
  std::memcpy(header, staged.header, sizeof header);
  std::memcpy(textfinish, staged.textfinish, sizeof textfinish);
  std::memcpy(ships, staged.ships, sizeof ships);
  std::memcpy(objects, staged.objects, sizeof objects);
  std::memcpy(buf, staged.buf, sizeof buf);
  std::memcpy(obj, staged.obj, sizeof obj);
}

// A name buffer set from a base name and an extension. The base names that
// get here have been checked, so nothing is ever cut; the bound is the buffer's.
void setname(char* to, const char* base, const char* ext) {
  size_t n = strnlen(base, namesize - 1);
  size_t e = std::strlen(ext);
  if (n + e > namesize - 1) e = namesize - 1 - n;
  std::memcpy(to, base, n);
  std::memcpy(to + n, ext, e);
  to[n + e] = '\0';
}

// Opens the mission file of a base name, found without regard to case; its
// stored name goes to found. A name that is no base name does not open.
std::FILE* openmission(const char* base, char* found) {
  if (!basenameok(base)) {
    errno = ENOENT;
    return nullptr;
  }
  char name[namesize];
  setname(name, base, xwi);
  if (!findfile(name, found, namesize)) return nullptr;
  return openread(found);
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
  if (std::FILE* f = openmission(base, found)) return f;

  moveto(15, 24);
  outwrite("Invaild, enter new name or type exit to quit.");
  moveto(15, 22);
  cleareol();
  askname(base);
  if (std::strcmp(base, "exit") == 0) {
    normalvideo();
    leave(0);
  }
  return openmission(base, found);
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
  std::FILE* f = openmission(base, found);
  if (!f) errreport("Unable to read from file");
  return f;
}

// A read that yields nothing ends the load. At the end of the file there is
// no error number; it is reported as no data.
void readfailed(std::FILE* f, const char* text) {
  int err = std::ferror(f) && errno ? errno : ENODATA;
  errno = err;
  errreport(text);
  std::fclose(f);
}

bool readat(std::FILE* f, long offset, unsigned char* into, size_t size) {
  std::fseek(f, offset, SEEK_SET);
  errno = 0;
  if (std::fread(into, 1, size, f) > 0) return true;  // a part is taken as far as it goes
  readfailed(f, "Unable to read from file");
  return false;
}

void readmission(std::FILE* f, const char* base, const char* found) {
  stagefromimages();
  errno = 0;
  if (std::fread(staged.header, 1, sizeof staged.header, f) == 0) {
    readfailed(f, "Unable to read");
    return;
  }
  std::fseek(f, 202, SEEK_SET);
  std::fread(staged.ships, 1, 2, f);
  std::fseek(f, 204, SEEK_SET);
  std::fread(staged.objects, 1, 2, f);

  int s = staged.ships[0], o = staged.objects[0];
  // Taking only what fits would drop the rest at the next save: refuse.
  if (s > shipslots || o > objectslots) {
    std::fclose(f);
    outprintf("\n   Too many groups: %d ship groups, %d object groups (at most %d and %d).", s, o,
              shipslots, objectslots);
    readkey();
    return;
  }
  for (int k = 0; k < 3; ++k)
    if (!readat(f, 10 + 64 * k, staged.textfinish[k], 64)) return;
  for (int i = 0; i < s; ++i)
    if (!readat(f, 206 + 148L * i, staged.buf[i], shipfield::size)) return;
  for (int j = 0; j < o; ++j)
    if (!readat(f, 206 + 148L * s + 70L * j, staged.obj[j], objfield::size)) return;
  std::fclose(f);

  imagesfromstage();
  setname(rawfile, base, "");
  setname(currentfile, found, "");
  char name[namesize];
  setname(name, base, brf);
  if (!findfile(name, brieffile, namesize)) setname(brieffile, name, "");
  briefloaded = false;  // until the briefing of this mission has been read
  noteloaded();         // already before the briefing's key, which a hangup may interrupt
  readbriefing();
  noteloaded();
}

}  // namespace

void loadfile() {
  char base[nameroom];
  char found[namesize];
  std::FILE* f = nullptr;
  if (startfile[0]) {
    size_t n = strnlen(startfile, namesize);
    std::memcpy(base, startfile, n);
    base[n] = '\0';
    std::memset(startfile, 0, sizeof startfile);  // tried once, whether it opens or not
    f = openmission(base, found);
  }
  if (!f) {
    clearscreen();
    outwrite("\n                             Load Mission");
    outwrite("\n\n Load by (F)ilename or (T)our-number? ");
    int c = readkey();
    f = c == 'f' || c == 'F' ? byfilename(base, found) : bytour(base, found);
    if (!f) return;
  }
  readmission(f, base, found);
}

}  // namespace zandrel
