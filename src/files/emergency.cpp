#include "files/emergency.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/files.h"
#include "model/saveimage.h"

namespace zandrel {

namespace {

std::vector<unsigned char> keptmission;   // as comparable() gives it
std::vector<unsigned char> keptbriefing;  // its image (briefingimage), valid with briefingkept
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
// Of the briefing only the model's bytes are compared: the rest of the file
// is not ours, and a long file is never held for it.
struct pending {
  std::vector<unsigned char> mission, briefing;  // briefing: its image
  long briefinglength = 0;
  bool withbriefing = false;
  bool changed = false;
};

pending whatwouldgo(const missiondata& m) {
  pending p;
  p.mission = missionbytes(m);
  p.withbriefing = m.briefloaded && filelength(m.brieffile, p.briefinglength);
  if (p.withbriefing) p.briefing = briefingimage(m, p.briefinglength);
  p.changed = comparable(p.mission) != keptmission ||
              (p.withbriefing && (!briefingkept || p.briefing != keptbriefing));
  return p;
}

// The briefing file as a save would patch it now.
bool patchedbriefing(const missiondata& m, std::vector<unsigned char>& bytes) {
  if (!readwhole(m.brieffile, bytes)) return false;
  patchbriefing(bytes, m);
  return true;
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

void notebriefing(const missiondata& m, long length) {
  keptbriefing = briefingimage(m, length);
  briefingkept = true;
}

void noteloaded(const missiondata& m) {
  notemission(m);
  briefingkept = false;
  long length = 0;
  if (m.briefloaded && filelength(m.brieffile, length)) notebriefing(m, length);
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
  std::vector<unsigned char> briefing;
  if (!patchedbriefing(m, briefing) || !writenew(bname.c_str(), briefing))
    return "unsaved changes kept in " + shown(mname) + ", but not in " + shown(bname) + ": " +
           std::strerror(errno);
  return "unsaved changes kept in " + shown(mname) + " and " + shown(bname);
}

}  // namespace zandrel
