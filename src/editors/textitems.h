#pragma once
// The three text items of the general editor, each typed through the text
// entry and written back in place: no text changes its length or its place.

#include "model/mission.h"
#include "screens/keyhelp.h"

namespace zandrel {

// The keys of a page's two questions, which their F1 help lists.
extern const keytable editpagekeys;
extern const keytable keeppagekeys;

// Offers every flight instruction in turn under a ruler of its length.
void editflight(missiondata& m);
// Shows a background page chosen by number, and takes a new one on "y".
void editstory(missiondata& m);
// The three lines of the completion message.
void editfinish(missiondata& m);

}  // namespace zandrel
