#include "files/emergency.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/files.h"
#include "model/saveimage.h"

namespace zandrel {

namespace {

std::vector<unsigned char> keptmission;   // as comparable() gives it
std::vector<unsigned char> keptbriefing;  // valid with briefingkept
bool briefingkept = false;

// Every screen that shows the ship groups puts the player's craft number
// right (group 1 holds one, the others 0); a difference there is the
// program's, not the user's, and a load and a save would make it again.
std::vector<unsigned char> comparable(std::vector<unsigned char> m) {
  int s = m.size() > missionfile::shipcountat ? m[missionfile::shipcountat] : 0;
  for (int i = 0; i < s && i < shipslots; ++i) {
    size_t at = static_cast<size_t>(missionfile::shipat(i)) + shipfield::playership;
    if (at >= m.size()) break;
    if (i > 0)
      m[at] = 0;
    else if (m[at] == 0)
      m[at] = 1;
  }
  return m;
}

// What a save would write now, and whether it differs from what was noted.
struct pending {
  std::vector<unsigned char> mission, briefing;
  bool withbriefing = false;
  bool changed = false;
};

pending whatwouldgo(const missiondata& m) {
  pending p;
  p.mission = missionbytes(m);
  p.withbriefing = m.briefloaded && readwhole(m.brieffile, p.briefing);
  if (p.withbriefing) patchbriefing(p.briefing, m);
  p.changed = comparable(p.mission) != keptmission ||
              (p.withbriefing && (!briefingkept || p.briefing != keptbriefing));
  return p;
}

// A file name for the shell's screen: the bytes of a name are the
// directory's, and a control byte among them must not reach the terminal.
std::string shown(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", c);
      out += esc;
    }
  }
  return out;
}

// The copies' names: the file's name followed by ".save".
std::string emergencyname(const char* file) { return std::string(file) + ".save"; }

}  // namespace

void notemission(const missiondata& m) { keptmission = comparable(missionbytes(m)); }

void notebriefing(const std::vector<unsigned char>& file) {
  keptbriefing = file;
  briefingkept = true;
}

void noteloaded(const missiondata& m) {
  notemission(m);
  briefingkept = false;
  std::vector<unsigned char> b;
  if (m.briefloaded && readwhole(m.brieffile, b)) {
    patchbriefing(b, m);
    notebriefing(b);
  }
}

bool unsaved(const missiondata& m) { return m.currentfile[0] && whatwouldgo(m).changed; }

std::string emergencysave(const missiondata& m) {
  if (!m.currentfile[0]) return "";  // no mission was ever loaded: no files to go beside
  pending p = whatwouldgo(m);
  if (!p.changed) return "";
  std::string mname = emergencyname(m.currentfile), bname = emergencyname(m.brieffile);
  if (!writenew(mname.c_str(), p.mission))
    return "unsaved changes could not be kept in " + shown(mname) + ": " + std::strerror(errno);
  if (!p.withbriefing) return "unsaved changes kept in " + shown(mname);
  if (!writenew(bname.c_str(), p.briefing))
    return "unsaved changes kept in " + shown(mname) + ", but not in " + shown(bname) + ": " +
           std::strerror(errno);
  return "unsaved changes kept in " + shown(mname) + " and " + shown(bname);
}

}  // namespace zandrel
