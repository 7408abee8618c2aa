#pragma once
// The figures of saving and loading against what else happens on disk and
// to the process: files changed or swapped for links by another writer,
// names that differ only in case, every signal that ends the program (from
// the program itself and from another process),
// repeated hangups, the longest briefing, and extended attributes. Each runs
// the program's own functions under the scripted keyboard and prints its
// lines; the result tells whether every outcome was the right one.

#include <sys/types.h>

#include <functional>
#include <string>

#include "missionfixtures.h"
#include "session.h"

namespace zandrel::fixture {

struct diskresult {
  long lost = 0;   // bytes of another writer's, a target's or a file's own that were lost
  long wrong = 0;  // outcomes other than the right one
};

diskresult changedondisk();
diskresult swappedlinks();
diskresult caseambiguous(bool quick);
diskresult signalswalked();
diskresult signalsfromoutside();
diskresult repeatedhangups(bool quick);
diskresult largestbriefing();
diskresult attributeskept();

// What the figures share. The bytes of got that differ from want, the
// difference in length included.
long differing(const bytes& got, const bytes& want);
bytes readorempty(const std::string& name);
bool shows(const std::string& text);
// Loads base by its start name; a key answers a missing briefing.
void loadbase(scriptedsession& s, const std::string& base);
// Saves with the keys to answer what it asks; false when it asked more. A key
// not asked for is taken away after.
bool saveanswering(scriptedsession& s, const std::string& keys);
// The change every save of the figures makes: a header byte, a letter of
// ship group 1's name and a letter of the title.
void change(missiondata& m);
bytes plainbriefing(const char* title = "Plain");
// A figure's last line: its wrong outcomes and bytes lost.
void verdict(const diskresult& r);

// The figures of the emergency copies under adversity (copyfigures.cpp):
// two editors ending together, a soft file-size limit, a long path, files
// far longer than memory, and of saves against changes whose time was put
// back or that came while the save was written.
diskresult togetherhangups(bool quick);
diskresult hostilelimits();
diskresult hugefiles();
diskresult timeputback();
diskresult savewindow(bool quick);

// A child that runs the program on m.xwi in the current directory to the
// main menu, sets header byte 2 to value, runs before (if any) on the
// child's mission and takes a hangup there, keeping the changes as the
// program entry does; its pid.
pid_t hangupchild(unsigned char value, const std::function<void(missiondata&)>& before = {});

}  // namespace zandrel::fixture
