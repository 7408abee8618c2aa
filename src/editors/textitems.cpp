#include "editors/textitems.h"

#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "console/keys.h"
#include "editors/textentry.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "screens/getnumber.h"
#include "screens/keyhelp.h"

namespace zandrel {

namespace {

// An instruction's entry takes its length L + 1 keys and a zero byte after
// them; a length byte gives at most 255.
constexpr int entryroom = 255 + 2;

constexpr int finishkeys = 67;  // keys a completion line takes
constexpr int finishkept = 63;  // characters it keeps, under its ruler
constexpr int finishsize = 64;  // so the last byte is always zero

// Fewer than 10 characters left on the page.
void nearend(int stored, int limit) {
  if (stored <= limit - 10) return;
  int col = curx(), row = cury();
  moveto(30, 24);
  outwrite("*Near end of page*");
  moveto(col, row);
}

enum yesnoaction { undecided, yes, no };
constexpr keybinding editbindings[] = {
    {on('y'), "y", "type the page anew", yes},
    {on('n'), "n", "leave it as it is", no},
};
constexpr keybinding keepbindings[] = {
    {on('y'), "y", "keep the page as typed", yes},
    {on('n'), "n", "keep the page as it was", no},
};

// Only lower-case y and n answer; F1 shows them. The two questions differ in
// which keys are echoed: all but the first, or only the first. The cursor
// shows for a key that echoes. An extended key is no character: neither of
// its codes is echoed.
int yesno(const keytable& t, bool echofirst) {
  for (bool first = true;; first = false) {
    bool echo = first == echofirst;
    int c = echo ? readtypedkey() : readkey();
    if (c == key::extended) {
      if ((echo ? readtypedkey() : readkey()) == scan::f1) showkeyhelp(t);
      continue;
    }
    if (echo) echokey(c);
    int answer = actionof(t, c, undecided);
    if (answer != undecided) return answer == yes ? 'y' : 'n';
  }
}

}  // namespace

const keytable editpagekeys{"Do you wish to edit?", editbindings};
const keytable keeppagekeys{"Keep changes?", keepbindings};

void editflight(missiondata& m) {
  int count = std::min(m.inst, maxtexts);
  clearscreen();
  outwrite("\n Flight Instructions\n\n");
  for (int k = 0; k < count; ++k) {
    outprintf("%d. ", k + 1);
    for (int i = 0, n = flightlength(m, k); i < n; ++i) conglyph(m.brief[m.flight[k] + i]);
    outwrite("\n");
  }
  moveto(1, 14);
  outwrite("Enter new instructions (do not exceed ruler):\n");

  unsigned char line[entryroom];
  for (int k = 0; k < count; ++k) {
    int length = flightlength(m, k);
    outwrite("\n  |");
    for (int i = 0; i < length - 2; ++i) outwrite("-");
    outwrite("|\n");
    outprintf("%d:", k + 1);
    // One key more than the text holds, so a full line is not cut short.
    textentry(line, length + 1, length + 2);
    // An empty entry, or one begun with Tab (the one control key kept), keeps
    // the old text.
    if (line[0] > 14) {
      int n = std::min(typedlength(line, length + 2), length);
      for (int i = 0; i < length; ++i) m.brief[m.flight[k] + i] = i < n ? line[i] : 0;
    }
  }
}

void editstory(missiondata& m) {
  outwrite("\n  Edit/Review which page: ");
  int edit = getint(std::min(m.page, maxtexts), 0);
  if (edit == 0) return;
  int length = storylength(m, edit - 1);
  unsigned char* text = m.brief + m.story[edit - 1];

  clearscreen();
  outprintf("\n Mission plot/background, page %d\n\n", edit);
  for (int i = 0; i < length; ++i) outglyph(text[i]);
  moveto(1, 14);
  outwrite(" Do you wish to edit? ");
  if (yesno(editpagekeys, false) == 'n') return;

  moveto(1, 15);
  outwrite(" Enter New Text:\n");
  outwrite(" <ret> when finished   $ = new paragraph in briefing\n");
  // A page lies inside the text block, so the block's size bounds it.
  unsigned char temp[briefsize];
  textentry(temp, length, length, nearend);

  clearscreen();
  outprintf("\n Page %d now reads:\n\n", edit);
  for (int i = 0; i < length; ++i) outglyph(temp[i]);
  moveto(1, 14);
  outwrite(" Keep changes? ");
  if (yesno(keeppagekeys, true) == 'y') std::memcpy(text, temp, static_cast<size_t>(length));
}

void editfinish(missiondata& m) {
  clearscreen();
  outwrite("\n Mission Complete");
  outwrite("\n\n Currently reads:\n");
  outwrite("\n");
  for (const auto& row : m.textfinish) {
    for (unsigned char c : row) conglyph(c);
    outwrite("\n");
  }
  moveto(1, 18);
  outwrite("  |-------------------------------------------------------------|\n");

  static const char* const prompts[3] = {"1:", "\n2:", "\n3:"};
  unsigned char line[entryroom];
  for (int j = 0; j < 3; ++j) {
    outwrite(prompts[j]);
    textentry(line, finishkeys, finishkeys);
    // Line 1 is kept when empty or begun with Tab; lines 2 and 3 only when
    // empty.
    bool replace = j == 0 ? line[0] > 14 : line[0] != 0;
    if (!replace) continue;
    int n = std::min(typedlength(line, finishkeys), finishkept);
    for (int i = 0; i < finishsize; ++i) m.textfinish[j][i] = i < n ? line[i] : 0;
  }
}

}  // namespace zandrel
