#pragma once
// Every field the program shows, defined once: where its bytes lie in its
// record (or in the header), how many it owns, the values the editor's
// prompts store, and for a coded field the words of each code. The prompts
// take their bounds from here, and the listing (fieldrules: how each field is
// shown as text and read back), the JSON, the checks and the merge take the
// field's place, bounds and words from here too. The rules that tie two
// fields together are in grouprules.

#include "model/mission.h"
#include "model/missionfile.h"
#include "model/shiptexts.h"
#include "model/vocabulary.h"

namespace zandrel {

// The words of a code: "Unknown" (the colours "???") for a code no table
// names.
using wordsof = const char* (*)(int code);

struct fielddef {
  const char* name;  // as the listing names it, after "ship group N " and the like
  int at;            // its first byte in its record, or in the header
  int width;         // the bytes it owns; of a word only the low byte is set
  // What the prompts store: codes, numbers, characters kept of a text,
  // kilometres of a coordinate.
  int lo, hi;
  wordsof words = nullptr;  // a coded field's words, by code

  constexpr bool takes(long v) const { return v >= lo && v <= hi; }
  // A numbered list's entries: answer n is the code n - 1 + lo.
  constexpr int entries() const { return hi - lo + 1; }
  constexpr int code(int answer) const { return answer - 1 + lo; }
};

// The words of a coded field's code in rec (the low byte of its word).
inline const char* fieldwords(const unsigned char* rec, const fielddef& f) {
  return f.words(rec[f.at]);
}

namespace fieldtable {

namespace sf = shipfield;
namespace of = objfield;
namespace mf = missionfile;

// The mission file's header and its general texts.
inline constexpr fielddef length{"length", mf::lengthbyte, 1, 1, 60};
inline constexpr fielddef pods{"escape pods", mf::podsbyte, 1, 0, 1};
inline constexpr fielddef deathstar{"death star", mf::deathstarbyte, 1, 0, 1};
// A line keeps one character fewer than it holds, so its last byte is zero.
inline constexpr fielddef message{"completion message", mf::textat, mf::linesize, 0,
                                  mf::linesize - 1};
// The ship groups the editor adds up to; a file may hold up to shipslots.
inline constexpr fielddef shipgroups{"ship groups", mf::shipcountat, mf::countsize, 0, 16};
inline constexpr fielddef objectgroups{"object groups", mf::objcountat, mf::countsize, 0,
                                       objectslots};

// The ship group record.
inline constexpr fielddef designation{"designation", sf::designation, sf::textsize, 0, sf::textmax};
inline constexpr fielddef cargo{"cargo", sf::cargo, sf::textsize, 0, sf::textmax};
inline constexpr fielddef specialcargo{"special cargo", sf::specialcargo, sf::textsize, 0,
                                       sf::textmax};
// A craft of the group from 0, or nospecial; bounded by the craft count
// (grouprules).
inline constexpr fielddef specialcraft{"special craft", sf::specialship, 2, 0, sf::nospecial};
inline constexpr fielddef crafttype{"craft type", sf::crafttype, 2, 1, 17, shiptypetext};
inline constexpr fielddef side{"side", sf::side, 2, 0, 3, sidetext};
inline constexpr fielddef handicap{"handicap", sf::cripple, 2, 0, 3, crippletext};
inline constexpr fielddef craft{"craft", sf::shipcount, 2, 1, 16};
// From 1, bounded by the craft count (grouprules); only the first group's.
inline constexpr fielddef playercraft{"player craft", sf::playership, 2, 1, craft.hi};
inline constexpr fielddef waves{"waves", sf::waves, 2, 0, 30};
// The event of the group arrived after, 1 to 6; 0 with no group named.
inline constexpr fielddef arrivalevent{"arrive", sf::arrivecond, 2, 1, 6};
// The arrival codec's byte (every byte is a delay), made from the minutes
// and the seconds the prompt takes.
inline constexpr fielddef arrivaltime{"arrival time", sf::arrivetime, 2, 0, 255};
inline constexpr fielddef arrivalminutes{"arrival time", sf::arrivetime, 2, 0, 100};
inline constexpr fielddef arrivalseconds{"arrival time", sf::arrivetime, 2, 0, 99};
// Group references: a group's index from 0 (grouprules), or noref.
inline constexpr fielddef arriveafter{"arrive", sf::arriveafter, 2, 0, shipslots - 1};
inline constexpr fielddef mothership{"mothership", sf::mothership, 2, 0, shipslots - 1};
inline constexpr fielddef warpin{"mothership", sf::warpin, 2, 0, 1};
inline constexpr fielddef warpout{"mothership", sf::warpout, 2, 0, 1};
inline constexpr fielddef target1{"target 1", sf::target1, 2, 0, shipslots - 1};
inline constexpr fielddef target2{"target 2", sf::target2, 2, 0, shipslots - 1};
// Positions 1 and 2 in kilometres; position 3 is destination 2, not listed.
inline constexpr fielddef locationx{"location", sf::at(sf::xpos, 1), 2, -100, 100};
inline constexpr fielddef locationy{"location", sf::at(sf::ypos, 1), 2, -100, 100};
inline constexpr fielddef locationz{"location", sf::at(sf::zpos, 1), 2, -100, 100};
inline constexpr fielddef destinationx{"destination", sf::at(sf::xpos, 2), 2, -100, 100};
inline constexpr fielddef destinationy{"destination", sf::at(sf::ypos, 2), 2, -100, 100};
inline constexpr fielddef destinationz{"destination", sf::at(sf::zpos, 2), 2, -100, 100};
inline constexpr fielddef formation{"formation", sf::formation, 2, 0, 11, formtext};
inline constexpr fielddef level{"level", sf::level, 2, 0, 4, leveltext};
inline constexpr fielddef command{"command", sf::order, 2, 0, 31, commandtext};
// One word: the first group's initial speed (the prompt's 2 to 10, 20% to
// 100%), the others' docking time in minutes.
inline constexpr fielddef initialspeed{"initial speed", sf::speeddock, 2, 2, 10};
inline constexpr fielddef docking{"docking duration", sf::speeddock, 2, 1, 20};
inline constexpr fielddef color{"color", sf::color, 2, 0, 2, colortext};
inline constexpr fielddef goal{"mission", sf::goal, 2, 0, 16, missiontext};

// The words of a ship group record the listing names, by offset; the speed
// word is named by the group (initialspeed or docking).
inline constexpr const fielddef* shipwords[] = {
    &specialcraft, &crafttype,   &side,        &handicap,     &craft,        &waves,
    &arrivalevent, &arrivaltime, &arriveafter, &mothership,   &warpin,       &warpout,
    &locationx,    &locationy,   &locationz,   &destinationx, &destinationy, &destinationz,
    &formation,    &playercraft, &level,       &command,      &color,        &goal,
    &target1,      &target2,
};

// The object group record.
inline constexpr fielddef objecttype{"type", of::objtype, 2, 18, 49, objecttext};
inline constexpr fielddef owner{"owner", of::owner, 2, 0, 3, sidetext};
// Its words name a layout only for a type that has one (grouplayouttext).
inline constexpr fielddef layout{"layout", of::layout, 2, 0, 3, layouttext};
// The objects of the group, or of a mine field the mines along its side.
inline constexpr fielddef quantity{"quantity", of::quantity, 2, 0, 16};
inline constexpr fielddef mines{"quantity", of::quantity, 2, 0, 10};
inline constexpr fielddef objectx{"location", of::objx, 2, -100, 100};
inline constexpr fielddef objecty{"location", of::objy, 2, -100, 100};
inline constexpr fielddef objectz{"location", of::objz, 2, -100, 100};

}  // namespace fieldtable

}  // namespace zandrel
