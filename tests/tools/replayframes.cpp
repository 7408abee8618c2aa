// The rendering benchmark's session drawn by the emitter on a terminal
// type's description, every frame written to a file together with the
// virtual screen it should show, for tests/replay.py to feed into a terminal
// emulator and compare cell by cell.
//
//   replayframes TYPE utf8|ascii ROWS OUTFILE
//
// The file: a header line of the colours painted (16, 8, 0), whether the
// terminal erases in the colours set (1, 0) and whether glyphs go in UTF-8
// (1, 0), a line "acsc STRING\n", then per frame: "F", the frame's
// length (4 bytes, little-endian) and its bytes; the cursor (1 shown, 0
// hidden, 2 hidden but the terminal cannot hide it) and its row and column;
// the rows and columns of the view; then per cell the code page 437 byte, the
// colour attribute, its glyph in Unicode (4 bytes), its line drawing letter
// (or 0) and its nearest ASCII character.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/program.h"
#include "benchsession.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/emitter.h"
#include "console/leave.h"
#include "console/linedrawing.h"
#include "console/scripted.h"
#include "model/mission.h"
#include "model/session.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
#undef lines
#undef columns

using namespace zandrel;

namespace {

void put32(FILE* f, unsigned v) {
  unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

class recording : public terminal {
 public:
  recording(emitter& e, scriptedkeyboard& k, FILE* f, int rows, bool hides)
      : e(e), keys(k), f(f), rows(rows), hides(hides) {}
  void show(const zandrel::screen& s) override {
    int shown = std::min(rows, s.lines), wide = std::min(80, s.cols);
    int top = s.viewtop(shown);
    if (s.cols != lastcols || s.lines != lastlines || top != lasttop) e.forget();
    lastcols = s.cols;
    lastlines = s.lines;
    lasttop = top;
    std::string bytes = e.frame(s, top, shown, wide);
    std::fputc('F', f);
    put32(f, static_cast<unsigned>(bytes.size()));
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fputc(s.cursor ? 1 : hides ? 0 : 2, f);
    std::fputc(std::min(s.y - 1 - top, shown - 1), f);
    std::fputc(std::min(s.x - 1, wide - 1), f);
    std::fputc(shown, f);
    std::fputc(wide, f);
    for (int r = 0; r < shown; ++r)
      for (int c = 0; c < wide; ++c) {
        const cell& x = s.cells[r + top][c];
        std::fputc(x.ch, f);
        std::fputc(x.attr, f);
        put32(f, cp437glyph(x.ch));
        std::fputc(linedrawing(x.ch), f);
        std::fputc(cp437ascii(x.ch), f);
      }
    ++frames;
  }
  int key() override { return keys.key(); }
  int frames = 0;

 private:
  emitter& e;
  scriptedkeyboard& keys;
  FILE* f;
  int rows;
  bool hides;
  int lastcols = 0, lastlines = 0, lasttop = -1;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: replayframes TYPE utf8|ascii ROWS OUTFILE\n");
    return 2;
  }
  int err = 0;
  int null = open("/dev/null", O_WRONLY);
  if (setupterm(argv[1], null, &err) != OK) {
    std::fprintf(stderr, "replayframes: no description of %s\n", argv[1]);
    return 1;
  }
  termcaps caps = readcaps(std::strcmp(argv[2], "utf8") == 0);
  caps.newlines = false;  // as the terminal's modes have it: a line feed also returns
  int rows = std::atoi(argv[3]);
  FILE* f = std::fopen(argv[4], "wb");
  if (!f) return 1;
  std::fprintf(f, "%d %d %d\nacsc %s\n", caps.colours, caps.bce ? 1 : 0, caps.utf8 ? 1 : 0,
               caps.acsc.c_str());

  auto dir = std::filesystem::temp_directory_path() / ("replayframes." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  sessiondata session;  // one for the set-up and the run, as one program would have it
  fixture::makebigmission(session, ZANDREL_SOURCE_DIR "/demo");
  resetconsole();
  scriptedkeyboard keys;
  fixture::benchscript(keys);
  emitter e(caps);
  e.setsize(80, rows);
  recording term(e, keys, f, rows, !caps.civis.empty());
  useterminal(&term);
  std::string name = "big";
  char prog[] = "zandrel";
  char* args[] = {prog, name.data(), nullptr};
  bool finished = true;
  try {
    zandrel::zandrel(session, 2, args);
  } catch (const leaving&) {
    finished = false;
  }
  useterminal(nullptr);
  std::fclose(f);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  if (!finished || keys.left()) {
    std::fprintf(stderr, "replayframes: the session went astray\n");
    return 1;
  }
  std::printf("%d frames\n", term.frames);
  return 0;
}
