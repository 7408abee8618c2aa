#pragma once
// The mission held in memory: fixed-size images that mirror the mission file
// byte for byte. Every screen reads and changes them in place.

#include <array>

#include "model/objectgroup.h"
#include "model/shipgroup.h"

namespace zandrel {

constexpr int shipslots = 20;
constexpr int objectslots = 100;
constexpr int namesize = 15;  // a file name with its extension and the zero
constexpr int basemax = 10;   // so a base name has at most 10 characters

extern unsigned char header[10];
extern unsigned char textfinish[3][64];
extern unsigned char ships[2];    // the count is ships[0]
extern unsigned char objects[2];  // the count is objects[0]
extern unsigned char buf[shipslots][shipfield::size];
extern unsigned char obj[objectslots][objfield::size];
extern unsigned char clip[shipfield::size];

using shiprecord = std::array<unsigned char, shipfield::size>;
using objectrecord = std::array<unsigned char, objfield::size>;

// Templates for new groups (.data() gives the bytes to copy).
extern const shiprecord defaultship;
extern const objectrecord defaultobject;

extern const char* const xwi;
extern const char* const brf;

extern char rawfile[namesize];
extern char currentfile[namesize];
extern char brieffile[namesize];
extern char startfile[namesize];

// Returns every mission image to its state at program start.
void resetmission();

}  // namespace zandrel
