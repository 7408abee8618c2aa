// Writes the fuzzers' generated seeds: fuzzseeds DIR makes DIR/files and
// DIR/batch (missions and briefings, whole and damaged), DIR/session (key
// scripts that go through every screen, with window size changes and
// signals), DIR/recover (missions with their copies) and DIR/keys (byte
// streams of a terminal).

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/keys.h"
#include "demomission.h"
#include "missionfixtures.h"
#include "missions.h"
#include "script.h"

using namespace zandrel;
using fixture::bytes;

namespace {

std::string dir;
int written = 0;

void seed(const char* kind, const char* name, const bytes& b) {
  fixture::writefile(dir + "/" + kind + "/" + name, b);
  // The modes without a terminal take the files fuzzer's input.
  if (std::strcmp(kind, "files") == 0) fixture::writefile(dir + "/batch/" + name, b);
  ++written;
}

void keys(const char* name, const std::string& k) {
  seed("session", name, bytes(k.begin(), k.end()));
}

void filesseeds() {
  const bytes demo = fixture::demomission(), demobrief = fixture::demobriefing();
  auto put = [](const char* name, const bytes& m, const bytes& b) {
    seed("files", name, fuzz::joininput(m, b));
  };
  put("demo", demo, demobrief);
  put("full", fuzz::fullmission(), fuzz::fullbriefing());
  seed("files", "nobriefing", fuzz::joininput(demo));
  // Files with a second name, which a save writes in place.
  seed("files", "linked", fuzz::joinlinked(demo, demobrief));
  seed("files", "linkedfull", fuzz::joinlinked(fuzz::fullmission(), fuzz::fullbriefing()));

  // A mission of 206 bytes and a briefing too short for the search (1100
  // bytes or less: the text block is the last 4 bytes).
  put("empty", fixture::missionbytes(0, 0, 0), fixture::filler(300));
  // Counts beyond the images, and records the file holds only in part.
  bytes many = fixture::missionbytes(0, 0);
  many[missionfile::shipcountat] = 21;
  put("toomany", many, demobrief);
  bytes part = fixture::missionbytes(3, 2);
  part.resize(fixture::shipat(2) + 40);
  put("shortrecord", part, demobrief);
  bytes header(7, 0);
  put("header", header, demobrief);

  bytes title = fixture::titlerecord("A title of some length for the scan to pass");
  fixture::append(title, fixture::textstring("Fly out."));
  fixture::append(title, fixture::textstring(std::string(150, 'p')));
  // More craft slots than ship group records.
  put("manyslots", fixture::missionbytes(4, 1), fixture::briefingbytes(30, 2600, title, 1200));
  // A text block longer than the model holds, and one that starts too near
  // the file's start for the window.
  put("longblock", fixture::missionbytes(2, 0), fixture::briefingbytes(2, 400, title, 6000));
  put("earlyblock", fixture::missionbytes(1, 0), fixture::briefingbytes(1, 100, title, 1100));
  // A window whose chain of texts runs past its end.
  bytes chained = fixture::briefingbytes(3, 800, title, 1100);
  const long w = 800 - 205;
  chained[w + 180] = 0x20, chained[w + 181] = 0, chained[w + 182] = 40;
  put("longchain", fixture::missionbytes(3, 0), chained);
}

// Keys of the main menu: go to an item of the 4 x 3 grid (numbered down the
// columns) from wherever the highlight is, and carry it out.
std::string item(int k) {
  std::string s = ",,,--";
  for (int c = 0; c < (k - 1) / 3; ++c) s += '.';
  for (int r = 0; r < (k - 1) % 3; ++r) s += '+';
  return s + "\r";
}

const std::string esc(1, key::esc);
const std::string up{key::extended, scan::up}, down{key::extended, scan::down};

// Every item of an editor in turn: choose it, answer, go to the next one.
std::string everyitem(int items, const std::string& answer) {
  std::string s;
  for (int i = 0; i < items; ++i) s += "\r" + answer + "+";
  return s;
}

// A mouse event as the session target reads one: 0xFF, then how (the kind in
// its low two bits, the button above, 16 for the second press of a double
// click) and the cell.
std::string mouse(int how, int col, int row) {
  return {'\xff', static_cast<char>(how), static_cast<char>(col), static_cast<char>(row)};
}
// A click of the left button: pressed (kind 0, button 1), then released.
std::string click(int col, int row, int second = 0) {
  return mouse(4 + second, col, row) + mouse(5, col, row);
}

void sessionseeds() {
  keys("quit", " " + esc + "n");
  keys("exititem", " " + item(12));
  keys("ships",
       " " + item(1) + "2\r" + everyitem(16, "1\r1\r1\r") + "." + down + up + esc + esc + "n");
  keys("designation",
       " " + item(1) + "1\r\rRed Leader\r+\rCrates of spice\r" + esc + "s" + esc + "y");
  keys("location", " " + item(1) + "3\r" + std::string(8, '+') + "\r12.5\r-3\r0.25\rn\r" + esc +
                       "s" + esc + "y");
  // Positions between a coarse step's last fine step and the next step.
  keys("nearsteps", " " + item(1) + "3\r" + std::string(8, '+') + "\r1.55\r-1.545\r-0.003\rn\r" +
                        esc + "s" + esc + "y");
  keys("objects", " " + item(2) + "1\r" + everyitem(5, "2\r1\r1\r") + "." + esc + "s" + esc + "y");
  keys("general", " " + item(3) + "\rNew title\r+\r30\r+\r2\r+\r1\rn\r+\r1\rn\r+\ry\rDone\r\r\r" +
                      esc + "s" + esc + "y");
  keys("groups", " " + item(4) + "2\r" + item(5) + "1\r" + item(7) + item(8) + item(10) + "2\r" +
                     item(11) + "1\rcvD" + item(6) + "y" + esc + "y");
  keys("loadname",
       " lffull\r" + item(1) + "20\r" + everyitem(16, "1\r1\r") + esc + "s" + esc + "y");
  keys("loadtour", " lt1\r1\r" + item(2) + "1\r" + esc + item(9) + "t2\r11\r" + esc + "y");
  keys("loadlone", " lfnothere\rlone\rx" + item(3) + esc + "s" + esc + "y");
  keys("loadexit", " lfnothere\rexit\r");
  keys("clicks", " " + click(25, 21) + click(25, 21) + "\r" + click(10, 5) + click(5, 8) +
                     click(5, 8, 16) + "1\r" + esc + click(46, 4) + esc + esc + "n");
  keys("mapclicks", " m" + click(41, 12) + click(41, 12, 16) + esc + mouse(2, 30, 10) +
                        mouse(3, 30, 10) + mouse(4, 30, 10) + mouse(5, 50, 15) + esc + esc + "n");
  keys("fullgeneral",
       " lffull\r" + item(3) + everyitem(6, "1\r1\rn\r") + esc + item(6) + "y" + esc + "n");

  // The window shrinking and growing: on the map and its help panel, in an
  // editor opened from it, at the menu and in a prompt.
  using fuzz::resizeevent;
  const std::string f1{key::extended, scan::f1}, tab(1, '\t');
  keys("mapresize", " m" + resizeevent(79, 23) + resizeevent(200, 60) + f1 + resizeevent(30, 10) +
                        "x" + resizeevent(80, 25) + tab + "\r" + esc + resizeevent(253, 256) +
                        "0+-z" + resizeevent(1, 1) + esc + esc + "n");
  keys("editorresize", " " + resizeevent(80, 24) + item(1) + "1\r" + resizeevent(40, 12) + "\rRed" +
                           resizeevent(120, 40) + "\r" + esc + resizeevent(80, 25) + esc + "n");
  // Signals that end the program: with changes unsaved (the copies and
  // --recover), with none, and SIGINT, which keeps nothing.
  using fuzz::signalevent;
  keys("hangup", " " + item(1) + "1\r\rRed Leader\r" + esc + signalevent(SIGHUP));
  keys("terminate", " lffull\r" + item(3) + "\rNew title\r" + esc + "D" + signalevent(SIGTERM));
  keys("unchanged", " " + signalevent(SIGTERM));
  keys("interrupt", " " + item(2) + "1\r\r2\r" + esc + signalevent(SIGINT));
  keys("mapsignal", " m" + resizeevent(60, 20) + signalevent(SIGQUIT));
}

// Copies beside a mission: the choices byte, then the mission file, the
// briefing file and the mission's copy, each led by its length, then the
// briefing's copy.
void recoverseed(const char* name, int choices, const bytes& m, const bytes& b, const bytes& mc,
                 const bytes& bc) {
  bytes in{static_cast<unsigned char>(choices)};
  for (const bytes* part : {&m, &b, &mc}) {
    in.push_back(part->size() & 0xFF);
    in.push_back(part->size() >> 8 & 0xFF);
    fixture::append(in, *part);
  }
  fixture::append(in, bc);
  seed("recover", name, in);
}

void recoverseeds() {
  const bytes demo = fixture::demomission(), demobrief = fixture::demobriefing();
  bytes changed = demo;
  changed[missionfile::shipat(0) + 5] ^= 0x21;
  recoverseed("both", 1, demo, demobrief, changed, demobrief);
  recoverseed("missiononly", 2, demo, demobrief, changed, {});
  recoverseed("full", 5, fuzz::fullmission(), fuzz::fullbriefing(), fuzz::fullmission(),
              fuzz::fullbriefing());
  // A copy that is no mission, and a briefing's copy of another length.
  recoverseed("brokencopy", 1, demo, demobrief, bytes(40, 7), demobrief);
  recoverseed("otherlength", 7, demo, demobrief, demo, fuzz::fullbriefing());
}

// Byte streams of a terminal: keys, sequences whole and cut, UTF-8.
void keysseeds() {
  auto put = [](const char* name, const std::string& s) {
    seed("keys", name, bytes(s.begin(), s.end()));
  };
  put("arrows", "\x1b[A\x1b[B\x1bOC\x1b[1;5D\x1b[5~\x1b[[A\x1bOP\x1b[15;2~");
  put("escapes", "\x1b\x1b[\x1bO\x1bx\x1b[12\x03a\x1b[9999999999999999999999999999999999A");
  put("mouse",
      "\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<64;3;4M\x1b[M !!\x1b[M#!!\x1b[?1000;1$y\x1b[<2;300;120M");
  put("utf8", "\xc3\xa9\xe2\x94\x80\xf0\x9f\x98\x80\xc3(\xa9\xff\x7f\x00\t\r");
}

bool makedir(const std::string& d) { return mkdir(d.c_str(), 0755) == 0 || errno == EEXIST; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  dir = argv[1];
  bool made = makedir(dir);
  for (const char* kind : {"files", "session", "keys", "batch", "recover"})
    made = made && makedir(dir + "/" + kind);
  if (!made) {
    std::fprintf(stderr, "%s: cannot make %s: %s\n", argv[0], dir.c_str(), std::strerror(errno));
    return 1;
  }
  try {
    filesseeds();
    sessionseeds();
    recoverseeds();
    keysseeds();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  std::printf("%d seeds in %s\n", written, dir.c_str());
  return 0;
}
