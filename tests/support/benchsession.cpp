#include "benchsession.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "console/keys.h"
#include "model/mission.h"
#include "model/session.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"

namespace zandrel::fixture {

// The largest mission the editor holds: 20 ship groups, 100 object groups,
// with the demo mission's briefing.
void makebigmission(sessiondata& s, const std::string& demo) {
  missiondata& current = s.mission;
  std::filesystem::copy_file(demo + "/demo.xwi", "big.xwi");
  std::filesystem::copy_file(demo + "/demo.brf", "big.brf");
  std::strcpy(s.startfile, "big");
  loadfile(s);
  for (int i = current.ships[0]; i < shipslots; ++i) {
    std::memcpy(current.buf[i], current.buf[i % current.ships[0]], shipfield::size);
    std::snprintf(reinterpret_cast<char*>(current.buf[i]), 16, "Group %d", i + 1);
    current.buf[i][shipfield::side] = static_cast<unsigned char>(i % 4);
  }
  current.ships[0] = shipslots;
  for (int j = current.objects[0]; j < objectslots; ++j) {
    std::memcpy(current.obj[j], current.obj[j % current.objects[0]], objfield::size);
    current.obj[j][objfield::objtype] = static_cast<unsigned char>(18 + j % 32);
  }
  current.objects[0] = objectslots;
  savefile(current, 0);
}

// Every screen: the main menu, both group editors through all their groups
// and items, the general editor, the map, the group operations, the load
// dialogue and its listing, a save, and the way out.
void benchscript(scriptedkeyboard& k) {
  k.type(" ");                                          // title
  for (int i = 0; i < 3; ++i) k.extended(scan::right);  // menu moves
  for (int i = 0; i < 2; ++i) k.extended(scan::down);
  for (int i = 0; i < 3; ++i) k.extended(scan::left);
  for (int i = 0; i < 2; ++i) k.extended(scan::up);
  k.press(key::enter).line("1");                         // Edit Ships
  for (int i = 0; i < 20; ++i) k.extended(scan::right);  // every group
  for (int i = 0; i < 16; ++i) k.extended(scan::down);   // every item
  k.press(key::enter).line("Renamed");                   // designation
  for (int i = 0; i < 8; ++i) k.extended(scan::down);
  k.press(key::enter).line("2").line("-2").line("");  // location
  k.press(key::esc);
  k.extended(scan::down).press(key::enter).line("1");  // Edit Objects
  for (int i = 0; i < 100; ++i) k.extended(scan::right);
  for (int i = 0; i < 5; ++i) k.extended(scan::down);
  k.press(key::enter).line("3");  // type list
  k.press(key::esc);
  k.extended(scan::down).press(key::enter);  // Edit General
  for (int i = 0; i < 6; ++i) k.extended(scan::down);
  k.press(key::enter).line("New title");
  k.extended(scan::down).press(key::enter).line("45");           // mission length
  k.extended(scan::down).press(key::enter).line("2");            // escape pods
  k.extended(scan::down).press(key::enter);                      // flight instructions
  for (int i = 0; i < 4; ++i) k.line("Fly to the nav buoy");     // the demo has four
  k.extended(scan::down).press(key::enter).line("1").type("y");  // a background page
  k.line(
       "The convoy leaves at dawn. Keep the freighters together and watch "
       "for bombers from the north.$Do not engage the corvette.")
      .type("y");
  k.extended(scan::down).press(key::enter);  // completion message
  k.line("Well done, pilot.").line("The convoy got through.").line("");
  k.press(key::esc);
  k.type("m");  // the map: pans, zooms, the fit, choosing, planes, an editor and back
  for (int i = 0; i < 4; ++i) k.extended(scan::right);
  for (int i = 0; i < 2; ++i) k.extended(scan::down);
  for (int i = 0; i < 2; ++i) k.extended(scan::left);
  for (int i = 0; i < 2; ++i) k.extended(scan::up);
  k.type("++--0");
  for (int i = 0; i < 5; ++i) k.press(key::tab);
  k.extended(scan::shifttab).type("np").type("yxz");
  k.press(key::enter).press(key::esc);  // the chosen group's editor, back to the map
  k.press(key::esc);
  k.extended(scan::up).extended(scan::up).extended(scan::right);
  k.press(key::enter).line("1").line("2");    // Copy Ship
  k.extended(scan::right).press(key::enter);  // Add Ship (full: nothing)
  k.extended(scan::down).press(key::enter);   // Add Object (full)
  k.type("c").line("3").type("v").line("4");  // clipboard
  k.type("ln").type("f").line("big");         // load by file name, not saving first
  k.type("s");                                // save at once
  k.press(key::esc);                          // leave: saved, nothing to ask
}

}  // namespace zandrel::fixture
