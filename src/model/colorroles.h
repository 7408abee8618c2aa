#pragma once
// What each coloured text on the screens is, and the colours it is written
// in: the one place the program picks a screen's colour. Screens name a role;
// a role sets the text colour, the background or both, and keeps the other
// as it stands (keepcolor). The colour of a name is a rule of its own
// (colors.h): a side's is computed from the side code, so it has no role.

namespace zandrel {

// A colour a role or a rule leaves as it is.
constexpr int keepcolor = -1;

enum class role : unsigned char {
  titleground,     // the title screen, cleared in blue; the text colour kept
  title,           // the program's name and version there: white on blue
  frame,           // a frame: white on the background it is drawn on
  programname,     // the program's name above the group lists: light blue
  missiontitle,    // the mission's title under it: white
  heading,         // the ship group's, the object group's and the map's heading: white
  generalheading,  // the general editor's heading: yellow
  highlight,       // the main menu's chosen item, the map's chosen group: on blue
  panel,           // the inside of the key help panel: blue; the text colour kept
  paneltitle,      // its title: yellow on blue
  panelkey,        // its keys and its closing words: white on blue
  paneltext,       // what the keys do: light grey on blue
  mine,            // an object type's name and mark by its kind: mines (18 to 21) yellow,
  buoy,            // buoys and the probe (22 to 24) white,
  asteroid,        // asteroids (26 to 33) brown,
  planet,          // planets (34 to 48) light blue,
  station,         // and type 49 red
  plainmark,       // on the map, an object type without a colour: light grey
  count,           // a count of groups in one cell of the map: black on light grey
};

struct rolecolors {
  int text = keepcolor;  // a colour number from 0 to 15, or keepcolor
  int background = keepcolor;
};

rolecolors colorsof(role r);

}  // namespace zandrel
