// The screen the program shows after a run of keys, as a terminal should
// show it: every cell as its glyph, rows without their trailing blanks. For
// tests/hostile.sh, which compares it with what tmux shows after the same
// keys, so that nothing of the mission's bytes acts on the terminal.
//   expectscreen [--ascii] [--cursor FILE] DIR MISSION KEY...
// KEY: Enter, Escape, Space, BSpace, Up, Down, Left, Right, or text typed as
// it stands. DIR is changed by the run (saves go there): give it a copy.
// --ascii: as without Unicode, where the frame characters come from the
// terminal's line drawing set (which tmux keeps as the letters l q k x ...).
// --cursor FILE: writes 1 there when the read the run ends in shows the
// cursor, 0 when it hides it.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/program.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "session.h"

using namespace zandrel;

namespace {

void typekey(scriptedkeyboard& keys, const std::string& k) {
  struct named {
    const char* name;
    int code;
    bool extended;
  };
  static const named names[] = {{"Enter", key::enter, false}, {"Escape", key::esc, false},
                                {"Space", key::space, false}, {"BSpace", key::backspace, false},
                                {"Up", scan::up, true},       {"Down", scan::down, true},
                                {"Left", scan::left, true},   {"Right", scan::right, true}};
  for (const auto& n : names)
    if (k == n.name) {
      if (n.extended)
        keys.extended(n.code);
      else
        keys.press(n.code);
      return;
    }
  keys.type(k);
}

// The letters of the line drawing set for the frame characters the program
// draws with it (the same choice as the curses terminal's).
char linedrawing(unsigned char c) {
  switch (c) {
    case 218:
    case 201:
    case 213:
    case 214: return 'l';
    case 191:
    case 187:
    case 184:
    case 183: return 'k';
    case 192:
    case 200:
    case 212:
    case 211: return 'm';
    case 217:
    case 188:
    case 190:
    case 189: return 'j';
    case 196:
    case 205: return 'q';
    case 179:
    case 186: return 'x';
    case 195:
    case 204:
    case 198:
    case 199: return 't';
    case 180:
    case 185:
    case 181:
    case 182: return 'u';
    case 194:
    case 203:
    case 209:
    case 210: return 'w';
    case 193:
    case 202:
    case 207:
    case 208: return 'v';
    case 197:
    case 206:
    case 215:
    case 216: return 'n';
    case 176:
    case 177:
    case 178: return 'a';
    case 219: return '0';
    default: return 0;
  }
}

void utf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  bool ascii = argc > 1 && std::strcmp(argv[1], "--ascii") == 0;
  if (ascii) ++first;
  const char* cursorfile = nullptr;
  if (argc - first > 1 && std::strcmp(argv[first], "--cursor") == 0) {
    cursorfile = argv[first + 1];
    first += 2;
  }
  if (argc - first < 2) {
    std::fprintf(stderr, "usage: %s [--ascii] [--cursor FILE] DIR MISSION KEY...\n", argv[0]);
    return 2;
  }
  if (chdir(argv[first]) != 0) {
    std::perror(argv[first]);
    return 1;
  }
  scriptedsession session;
  for (int i = first + 2; i < argc; ++i) typekey(session.keys, argv[i]);
  std::string name = "zandrel";
  char* args[] = {name.data(), argv[first + 1]};
  try {
    zandrel::zandrel(session, 2, args);
  } catch (const leaving&) {}
  for (int row = 1; row <= screen::height; ++row) {
    std::string line;
    for (int col = 1; col <= screen::width; ++col) {
      unsigned char c = thescreen().at(col, row).ch;
      if (!ascii)
        utf8(line, cp437glyph(c));
      else if (char d = linedrawing(c))
        line += d;
      else
        line += cp437ascii(c);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::printf("%s\n", line.c_str());
  }
  if (cursorfile) {
    FILE* f = std::fopen(cursorfile, "w");
    if (!f) return 1;
    std::fprintf(f, "%d\n", thescreen().cursor ? 1 : 0);
    std::fclose(f);
  }
  return 0;
}
