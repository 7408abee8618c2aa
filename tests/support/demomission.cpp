/*
 * Builds the demo's mission and briefing files as byte vectors from the constant tables below.
 * demomission writes a header, three message lines, the group counts and then one record per table
 * row, each starting from a default record. demobriefing calls demomission and copies positions,
 * types, sides and names out of its bytes, so the two files agree whenever a table changes.
 * Nothing is read from disk and no state is kept, so each call gives the same bytes.
 */
#include "demomission.h"

#include <string>

#include "model/mission.h"

namespace zandrel::fixture {

namespace {

namespace sf = shipfield;
namespace of = objfield;

// The two bytes of a 16-bit position in file order, low byte first. {0xC0, 0xFF} is what word()
// would write for -64, and {0x80, 0x01} is 384.
struct coord {
  unsigned char fine, coarse;
};

// The rows are filled by position, so a field added or moved here must be added or moved in each
// row too. A target1 of -1 is stored as 0xFFFF. The first row is special: shipbytes makes it the
// player's group.
struct demoship {
  const char* name;
  const char* cargo;
  int type, side, count, level, order, formation, goal, target1, arrivetime;
  coord x, y, z;
};

// Escort a convoy past a bomber wing; a neutral shuttle stays out of it.
const demoship demoships[] = {
    {"Kestrel", "", 1, 1, 3, 2, 10, 0, 0, -1, 0, {0x00, 0x00}, {0xC0, 0xFF}, {0x00, 0x00}},
    {"Lantern",
     "Medical supplies",
     12,
     1,
     2,
     1,
     11,
     2,
     16,
     -1,
     0,
     {0x00, 0x01},
     {0x42, 0x01},
     {0x00, 0x00}},
    {"Warden", "", 15, 1, 1, 2, 6, 0, 0, 1, 0, {0x80, 0x01}, {0x00, 0x02}, {0x20, 0x00}},
    {"Marauder", "", 6, 2, 4, 3, 21, 6, 1, 1, 3, {0x00, 0x03}, {0x00, 0x04}, {0xF0, 0xFF}},
    {"Drifter",
     "Spare parts",
     9,
     3,
     1,
     0,
     26,
     0,
     0,
     -1,
     0,
     {0x00, 0xFE},
     {0x10, 0x00},
     {0x00, 0x01}},
};

// The four integers are stored as single bytes by objectbytes, so they must lie in 0 to 255.
struct demoobject {
  int type, owner, layout, quantity;
  coord x, y, z;
};

const demoobject demoobjects[] = {
    {19, 2, 0, 3, {0x00, 0x05}, {0x00, 0x00}, {0x00, 0x01}},  // a Class 2 mine field, 3 x 3
    {23, 0, 0, 1, {0x00, 0x06}, {0x00, 0x00}, {0x00, 0x00}},  // the nav buoy at the rendezvous
    {27, 0, 3, 5, {0x00, 0xFC}, {0x00, 0x02}, {0x00, 0x02}},  // scattered asteroids
};

const char* const title = "Escort the Convoy to the Rendezvous";

// These and the pages mention ship groups by name, so renaming a group in demoships means changing
// the texts as well. The benchmark script types four instruction lines because there are four
// here.
const char* const instructions[] = {
    "Kestrel flight: escort the freighters Lantern to the nav buoy.",
    "Bombers Marauder arrive after four minutes. Stop them first.",
    "Keep clear of the mine field east of the start.",
    "The shuttle Drifter is neutral: leave it alone.",
};

// Adjacent literals join into one string, so only the comma after a whole page separates two
// entries: there are two pages, not one per literal.
const char* const pages[] = {
    "A relief convoy of two freighters, Lantern, carries medical supplies to the outpost beyond "
    "the "
    "asteroid belt.$The corvette Warden escorts them; your flight covers the approach.",
    "Scouts report a bomber wing, Marauder, waiting beyond the nav buoy. It will strike the moment "
    "the convoy slows for the rendezvous.$A mine field lies east of the start; the freighters pass "
    "north of it. Do not follow a bomber into the mines.$A neutral shuttle, Drifter, is salvaging "
    "in "
    "the asteroids. It is no threat.",
};

// Low byte first, so 600 (0x0258) is stored as 0x58, 0x02. Bits above the sixteenth are dropped.
void word(unsigned char* r, int at, int value) {
  r[at] = value & 0xFF;
  r[at + 1] = (value >> 8) & 0xFF;
}

// The whole field is zeroed first, so nothing of the default record's text remains behind a
// shorter one. At most textmax characters are copied; a longer text is cut.
void text(unsigned char* r, int at, const char* t) {
  for (int k = 0; k < sf::textsize; ++k) r[at + k] = 0;
  for (int k = 0; t[k] && k < sf::textmax; ++k) r[at + k] = t[k];
}

void place(unsigned char* r, int at, coord c) {
  r[at] = c.fine;
  r[at + 1] = c.coarse;
}

// Fields not set here keep the values of defaultship. index is the row number, and only row 0 gets
// the player flag and the value 9 in speeddock.
bytes shipbytes(const demoship& d, int index) {
  zandrel::shiprecord r = defaultship;
  unsigned char* p = r.data();
  text(p, sf::designation, d.name);
  text(p, sf::cargo, d.cargo);
  word(p, sf::specialship, 17);
  word(p, sf::crafttype, d.type);
  word(p, sf::side, d.side);
  word(p, sf::shipcount, d.count);
  word(p, sf::level, d.level);
  word(p, sf::order, d.order);
  word(p, sf::formation, d.formation);
  word(p, sf::goal, d.goal);
  word(p, sf::arrivetime, d.arrivetime);
  word(p, sf::target1, d.target1 < 0 ? 0xFFFF : d.target1);
  word(p, sf::playership, index == 0 ? 1 : 0);
  word(p, sf::speeddock, index == 0 ? 9 : 0);
  // Positions and their used flags are blanked before the group's one real position is written, so
  // the order of the loop and the lines after it matters.
  for (int k = 1; k <= sf::positions; ++k) {
    word(p, sf::at(sf::xpos, k), 0);
    word(p, sf::at(sf::ypos, k), 0);
    word(p, sf::at(sf::zpos, k), 0);
    word(p, sf::at(sf::posused, k), 0);
  }
  place(p, sf::xpos, d.x);
  place(p, sf::ypos, d.y);
  place(p, sf::zpos, d.z);
  word(p, sf::posused, 1);
  return bytes(r.begin(), r.end());
}

bytes objectbytes(const demoobject& d) {
  zandrel::objectrecord r = defaultobject;
  unsigned char* p = r.data();
  p[of::objtype] = static_cast<unsigned char>(d.type);
  p[of::owner] = static_cast<unsigned char>(d.owner);
  p[of::layout] = static_cast<unsigned char>(d.layout);
  p[of::quantity] = static_cast<unsigned char>(d.quantity);
  place(p, of::objx, d.x);
  place(p, of::objy, d.y);
  place(p, of::objz, d.z);
  return bytes(r.begin(), r.end());
}

}  // namespace

bytes demomission() {
  bytes m(missionfile::headersize, 0);
  m[0] = 2;
  m[missionfile::lengthbyte] = 15;  // minutes
  m[missionfile::podsbyte] = 1;     // escape pods rescued
  const char* lines[3] = {"Well flown. The convoy reached the rendezvous.",
                          "Command thanks Kestrel flight for a clean escort.", ""};
  for (const char* line : lines) {
    bytes l(missionfile::linesize, 0);
    // The copy stops only at the terminating zero, so a message must fit in linesize bytes; the
    // rest of the line stays zero.
    for (int k = 0; line[k]; ++k) l[k] = line[k];
    append(m, l);
  }
  const int s = sizeof demoships / sizeof demoships[0],
            o = sizeof demoobjects / sizeof demoobjects[0];
  // Both counts are 16-bit, low byte first: five ship groups and three object groups give 5, 0, 3,
  // 0. The records must follow in the same order, ships before objects.
  append(m, {static_cast<unsigned char>(s), 0, static_cast<unsigned char>(o), 0});
  for (int i = 0; i < s; ++i) append(m, shipbytes(demoships[i], i));
  for (const auto& d : demoobjects) append(m, objectbytes(d));
  return m;
}

// Laid out as the simulator's own files are, and as a save leaves it: the
// craft slots follow the ship groups and the window's texts are blank, so a
// load and a save with no edits give the same bytes.
bytes demobriefing() {
  const int n = sizeof demoships / sizeof demoships[0];
  const long t = 600, blocklength = 1100;
  bytes b(t, 0);
  b[briefingfile::countbyte] = n;
  bytes m = demomission();
  for (int i = 0; i < n; ++i) {
    const unsigned char* g = m.data() + shipat(i);
    // Only the high byte of y is negated, modulo 256: Warden's 0x00, 0x02 becomes 0x00, 0xFE. A
    // high byte of 0 gives 256, which the cast turns back into 0. x and z are copied unchanged.
    const unsigned char record[] = {g[sf::xpos], g[sf::xpos + 1],
                                    g[sf::ypos], static_cast<unsigned char>(256 - g[sf::ypos + 1]),
                                    g[sf::zpos], g[sf::zpos + 1]};
    // The same six bytes go into both position tables; where the second one starts depends on the
    // number of groups.
    for (int k = 0; k < briefingfile::positionsize; ++k) {
      b[briefingfile::positionsat + briefingfile::positionsize * i + k] = record[k];
      b[briefingfile::secondpositionsat(n) + briefingfile::positionsize * i + k] = record[k];
    }
    long e = briefingfile::craftat(n, i);
    b[e + briefingfile::crafttypeat] = g[sf::crafttype];
    b[e + briefingfile::craftsideat] = g[sf::side];
    for (int k = 0; k < sf::textsize; ++k) b[e + briefingfile::craftnameat + k] = g[k];
  }
  // The window: two blank strings chained after 0x20, 0x00.
  const long w = t - briefingfile::windowback + 20;
  // Each string is a 16-bit length followed by that many spaces, nine and then six, and a zero
  // ends the chain. These 22 bytes must fit between w and the end of b.
  const bytes chain = {0x20, 0,   9, 0, ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                       ' ',  ' ', 6, 0, ' ', ' ', ' ', ' ', ' ', ' ', 0};
  std::copy(chain.begin(), chain.end(), b.begin() + w);

  bytes block = titlerecord(title);
  for (const char* i : instructions) append(block, textstring(i));
  for (const char* p : pages) append(block, textstring(p));
  // Zeros pad the block to its fixed length, giving a file of 600 + 1100 = 1700 bytes. Texts that
  // outgrow 1100 bytes would be cut off here, so raise blocklength with them.
  block.resize(blocklength, 0);
  append(b, block);
  return b;
}

}  // namespace zandrel::fixture
