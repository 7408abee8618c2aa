/*
 * Gives coded bytes their names by position in a table. Each table has a function that hands it to
 * lookup together with the code of its first entry; lookup turns the code into an index and
 * answers with the unknown text when that falls outside. The order of the entries is therefore
 * part of the data's meaning: inserting, removing or moving one renames the codes behind it. The
 * texts returned are string literals, so callers may keep the pointers and must not free them.
 */
#include "model/vocabulary.h"

#include <cstddef>
#include <iterator>

#include "model/objectkinds.h"

namespace zandrel {

namespace {

constexpr const char* unknown = "Unknown";

// Counted from 1: type 5 is entry 4, "TIE Interceptor".
constexpr const char* shiptypes[] = {
    "X-wing",         "Y-wing",       "A-wing",    "TIE Fighter", "TIE Interceptor",
    "TIE Bomber",     "Gunboat",      "Transport", "Shuttle",     "Tug",
    "Container",      "Freighter",    "Calamari",  "Frigate",     "Corvette",
    "Star Destroyer", "Advanced TIE",
};

// Counted from 18: type 26 is entry 8, "Asteroid 1". The repeated "Crescent Orange" entries hold
// the places of types 41 to 48, and "Do not use." that of 25; merging or dropping them would move
// "Death Star" away from 49.
constexpr const char* objecttypes[] = {
    "Class 1 Mine",    "Class 2 Mine",    "Class 3 Mine",    "Class 4 Mine",    "Com Buoy",
    "Nav Buoy",        "Probe",           "Do not use.",     "Asteroid 1",      "Asteroid 2",
    "Asteroid 3",      "Asteroid 4",      "Asteroid 5",      "Asteroid 6",      "Asteroid 7",
    "Asteroid 8",      "Rockworld",       "Gray Ringworld",  "Gray Plainworld", "Brown Habitable",
    "Gray Habitable",  "Planet w/ moon",  "Crescent Gray",   "Crescent Orange", "Crescent Orange",
    "Crescent Orange", "Crescent Orange", "Crescent Orange", "Crescent Orange", "Crescent Orange",
    "Crescent Orange", "Death Star",
};

constexpr const char* formations[] = {
    "Diamond formation", "Finger-Four formation",   "Astern formation",
    "Abreast formation", "Echelon left formation",  "Echelon right formation",
    "Wedge formation",   "Tight Diamond formation", "Stack formation",
    "Spread formation",  "HI-LOW formation",        "Spiral formation",
};

constexpr const char* requirements[] = {
    "None",
    "Be Destroyed",
    "Transfer Cargo",
    "Be Captured",
    "Be Boarded",
    "Be Destroyed+?",
    "Obtain Cargo",
    "Be Recovered",
    "Have cargo taken",
    "Be Destroyed 50%",
    "Transfer 50%",
    "Be Recovered 50%",
    "Be Boarded 50%",
    "Be Identified1",
    "Be Identified2",
    "Be Identified 50%",
    "Arrive",
};

constexpr const char* directives[] = {
    "Inactive",
    "Head home",
    "Patrol; then hold",
    "Patrol; then leave",
    "Patrol2; then hold",
    "Patrol2; then leave",
    "Fly Close Escort",
    "Fly Loose Escort",
    "Patrol for Escorter",
    "Patrol for Craft",
    "Patrol for Enemy",
    "Go to Rendezvous",
    "Disabled",
    "Give cargo/Repair",
    "Obtain cargo",
    "Swap cargo",
    "Capture craft",
    "Board enemy craft",
    "Disable escorts1",
    "Disable escorts2",
    "Patrol for Transport",
    "Patrol for Freighter",
    "Patrol for Starships",
    "Disable Transports",
    "Disable Freighters",
    "Disable Starships",
    "Hold Steady",
    "SShip Patrol; leave",
    "SShip Patrol; hold",
    "Await craft to rtn",
    "Starship Head home",
    "Await docking craft",
};

constexpr const char* sides[] = {"Default", "Alliance", "Imperial", "Freelance"};
constexpr const char* layouts[] = {"Flat", "Flat on edge", "Broadside facing", "Scatter"};

// The text of code in a table whose first entry is code first. The offset is
// compared unsigned, so a code below first (a negative one too) is unknown.
template <std::size_t n>
const char* lookup(const char* const (&table)[n], int code, int first) {
  // With first 18, type 49 gives 31, the last of 32 entries, and 50 gives 32, which is refused.
  // Type 17 gives -1, which turns into a huge unsigned value and fails the same single test.
  unsigned i = static_cast<unsigned>(code - first);
  return i < n ? table[i] : unknown;
}

// The tables take their size from their entries, so these checks stop the build when one is lost
// or added, or when a missing comma joins two texts into one. Two swapped entries still pass.
static_assert(std::size(shiptypes) == 17);
static_assert(std::size(objecttypes) == 32);
static_assert(std::size(formations) == 12);
static_assert(std::size(requirements) == 17);
static_assert(std::size(directives) == 32);

}  // namespace

const char* shiptypetext(int type) { return lookup(shiptypes, type, 1); }
const char* objecttext(int type) { return lookup(objecttypes, type, 18); }
const char* formtext(int type) { return lookup(formations, type, 0); }
const char* missiontext(int type) { return lookup(requirements, type, 0); }
const char* commandtext(int type) { return lookup(directives, type, 0); }

const char* sidetext(int code) { return lookup(sides, code, 0); }
const char* layouttext(int code) { return lookup(layouts, code, 0); }

const char* grouplayouttext(int objtype, int layout) {
  // The type decides before the layout byte is looked at: layout 0 is "Flat" for type 18 but
  // "None" for type 34.
  return haslayout(objtype) ? layouttext(layout) : "None";
}

}  // namespace zandrel
