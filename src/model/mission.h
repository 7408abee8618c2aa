#pragma once
// The mission held in memory: the mission file's images, which mirror it byte
// for byte, the names of its two files, and the briefing model. The
// program's mission is the one its session holds (session.h); the screens
// read and change it in place. It is a fixed size, so a copy is cheap and
// never allocates.

#include <array>

#include "model/briefingfile.h"
#include "model/missionfile.h"
#include "model/objectgroup.h"
#include "model/shipgroup.h"

namespace zandrel {

constexpr int shipslots = 20;
constexpr int objectslots = 100;
constexpr int namesize = 15;  // a file name with its extension and the zero
constexpr int basemax = 10;   // so a base name has at most 10 characters

using briefingfile::briefsize;
using briefingfile::maxtexts;
using briefingfile::titleat;
using briefingfile::windowback;
using briefingfile::windowsize;

struct missiondata {
  // The mission file (missionfile.h has the layout).
  unsigned char header[missionfile::headersize]{};
  unsigned char textfinish[missionfile::lines][missionfile::linesize]{};
  unsigned char ships[missionfile::countsize]{};    // the count is ships[0]
  unsigned char objects[missionfile::countsize]{};  // the count is objects[0]
  unsigned char buf[shipslots][shipfield::size]{};
  unsigned char obj[objectslots][objfield::size]{};

  // The files: the base name asked for, and the names found in the directory.
  char rawfile[namesize]{};
  char currentfile[namesize]{};
  char brieffile[namesize]{};

  // The briefing model: the parts of the briefing file the program reads,
  // edits and writes back. Offsets and lengths are long, so briefing files of
  // any length work.
  unsigned char bships[1]{};  // N, the number of craft entries
  long binfo = 0;             // T, the file offset of the text block
  long bstart = 0;            // T again: the save puts the text block here
  long blen = 0;              // bytes of the text block held in brief
  unsigned char brief[briefsize]{};
  unsigned char spaceout[windowsize]{};
  int inst = 0;            // flight instructions found
  int flight[maxtexts]{};  // index in brief of each one's first text byte
  int page = 0;            // background pages found
  int story[maxtexts]{};   // index in brief of each one's first text byte
  // Set once the model was read from the briefing file of the mission now
  // named; the save writes the briefing only then, so one mission's briefing
  // never goes into another mission's file.
  bool briefloaded = false;
  // The text block was longer than brief: only its first briefsize bytes are
  // held, and the save writes back exactly those.
  bool briefcut = false;
};

using shiprecord = std::array<unsigned char, shipfield::size>;
using objectrecord = std::array<unsigned char, objfield::size>;

// Templates for new groups (.data() gives the bytes to copy).
extern const shiprecord defaultship;
extern const objectrecord defaultobject;

extern const char* const xwi;
extern const char* const brf;

}  // namespace zandrel
