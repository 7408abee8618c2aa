#include "app/copiesnotice.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "files/emergency.h"
#include "files/files.h"
#include "model/escape.h"
#include "model/mission.h"

namespace zandrel {

namespace {

// Names are the directory's bytes: each goes out as a glyph, never a control.
void name(const std::string& text) {
  for (char c : text) outglyph(static_cast<unsigned char>(c));
}

// The briefing file the load will name for the mission file: as found,
// else as it would be made.
std::string briefingof(const std::string& missionfile) {
  char found[namesize];
  if (findbriefing(missionfile.c_str(), brf, found, sizeof found)) return found;
  return missionfile.substr(0, missionfile.size() - std::strlen(xwi)) + brf;
}

}  // namespace

void copiesnotice(const char* startfile) {
  if (!startfile[0]) return;
  std::string file;
  keptcopy c;
  bool newer = newercopy(startfile, file, c);
  if (file.empty()) return;  // no mission of that name: the load dialogue tells
  bool recovering = recoverypending();
  if (recovering ? newestcopy(file.c_str(), c) : !newer) return;
  clearscreen();
  moveto(2, 3);
  if (recovering) {
    outwrite("No kept copies of ");
    name(file);
    outwrite(" to recover: its files are opened.");
  } else {
    outwrite("Unsaved changes to ");
    name(file);
    outwrite(" were kept when the editor was ended:");
    moveto(4, 5);
    name(c.mission);
    std::string b = c.of(briefingof(file).c_str());
    struct stat st;
    if (lstat(b.c_str(), &st) == 0) {
      moveto(4, 6);
      name(b);
    }
    moveto(2, 8);
    outwrite("To open them in place of the files (a save puts them there), start with");
    moveto(4, 10);
    outwrite("zandrel --recover -- ");
    name(shellquoted(startfile));
  }
  moveto(2, 12);
  outwrite("Press a key to go on.");
  readkey();
  clearscreen();
}

}  // namespace zandrel
