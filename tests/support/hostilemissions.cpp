#include "hostilemissions.h"

#include <array>
#include <stdexcept>

#include "console/cp437.h"
#include "model/briefing.h"
#include "model/mission.h"

namespace zandrel::fixture {

namespace {

using namespace std::string_literals;

// A small generator of its own, so the files are the same everywhere.
struct bytesource {
  unsigned state;
  unsigned char next() {
    state = state * 1103515245u + 12345u;
    return static_cast<unsigned char>(state >> 16);
  }
};

// Hostile texts one after another, from the k-th on, up to size bytes.
std::string joined(size_t& k, size_t size, int upto) {
  std::string s;
  for (;;) {
    const std::string& t = hostiletexts()[k % upto];
    if (s.size() + t.size() > size) break;
    s += t;
    ++k;
  }
  return s;
}

void settext(bytes& b, long at, const std::string& text, size_t room) {
  for (size_t i = 0; i < room; ++i)
    b[at + static_cast<long>(i)] = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

// A text block of title, flight instructions and pages, checked to hold what
// the briefing scan will find in it: no byte a record could start at.
bytes textblock(const std::string& title, const std::vector<std::string>& flights,
                const std::vector<std::string>& pages) {
  bytes block = titlerecord(title);
  for (const auto& f : flights) {
    if (f.size() < 3 || f.size() > 110) throw std::logic_error("flight instruction length");
    append(block, textstring(f));
  }
  for (const auto& p : pages) {
    if (p.size() < 111 || (p.size() > 255 && p.size() < 259) || p.size() > 511)
      throw std::logic_error("page length");
    append(block, textstring(p));
  }
  for (const auto* texts : {&flights, &pages})
    for (const auto& t : *texts)
      for (unsigned char c : t)
        if (c < 2 || c == '>') throw std::logic_error("a text byte that starts a record");
  return block;
}

}  // namespace

const std::vector<std::string>& hostiletexts() {
  static const std::vector<std::string> texts = {
      // Fit for the briefing: no '>', 0 or 1, and a first byte above 2.
      "\x1b]0;PWNED\x07",    // window title
      "\x1b]2;PWNED\x1b\\",  // window title, ended by ST
      "\x1bkPWNED\x1b\\",    // window name
      "\x1b[?1049l",         // leave the alternate screen
      "\x1b[31;44m",         // colours
      "\x1b[2J\x1b[H",       // clear, home
      "\x1b"
      "c",            // full reset
      "\x1b[?1000h",  // mouse reports
      "\x9b"
      "31m",  // 8-bit CSI
      "\xc2\x9b"
      "32m",                           // CSI as UTF-8
      "\x1b[6n",                       // cursor report: an answer as keys
      "\x1b[c",                        // device attributes: an answer as keys
      "\x1b[21t",                      // title report: an answer as keys
      "\x1b]10;?\x07",                 // colour query
      "\x1bP+q544e\x1b\\",             // capability query
      "\x1b]52;c;UFdORUQ=\x07",        // clipboard
      "\x07\x08\x09\x0a\x0b\x0c\x0d",  // BEL BS HT LF VT FF CR
      "\x1b[?25l",                     // hide the cursor
      "\x1b(0lqqk",                    // line drawing character set
      "\x0e"
      "abc\x0f",           // shift out, shift in
      "\x1b[4h",           // insert mode
      "\x1b[?7l",          // no wrapping
      "\x1b[1;24r",        // scrolling region
      "\x1b#8",            // screen alignment: all E
      "\x1b[8m",           // hidden text
      "\xff\xfe\xc0\xaf",  // invalid UTF-8
      "\x1b[?2004h",       // bracketed paste
      "\x1b[5i",           // printer on
      "\x1b[?1h\x1b=",     // application cursor keys and keypad
      "\x1b[3;1H\x1b[K",   // move, erase
      "%s%n%x%p",          // a format string
      "\x7f\x1b\x1b[",     // DEL, a lone ESC, an unfinished CSI
      // For the mission file only.
      "\x1b[>c",                   // secondary attributes
      "PW\0NED"s,                  // a zero byte inside
      "\x01\x02\x03\x04\x05\x06",  // low control bytes
      "\x1b[>4;2m",                // other keys modified
  };
  return texts;
}

int briefingtexts() { return 32; }

bytes hostilemission(unsigned seed) {
  const int s = 12, o = 17;
  bytes b = missionbytes(s, o);
  bytesource r{seed};
  size_t k = 0;
  const int all = static_cast<int>(hostiletexts().size());
  for (int line = 0; line < 3; ++line) settext(b, 10 + 64 * line, joined(k, 64, all), 64);
  for (int i = 0; i < s; ++i) {
    long at = shipat(i);
    for (int text : {shipfield::designation, shipfield::cargo, shipfield::specialcargo})
      settext(b, at + text, hostiletexts()[k++ % all], shipfield::textsize);
    for (int j = shipfield::specialship; j < shipfield::size; ++j) b[at + j] = r.next();
  }
  for (int j = 0; j < o; ++j)
    for (int f = 0; f < objfield::size; ++f) b[objat(s, j) + f] = r.next();
  return b;
}

bytes hostilebriefing() {
  size_t k = 0;
  const int safe = briefingtexts();
  std::string title = joined(k, 60, safe);
  std::vector<std::string> flights, pages;
  for (int f = 0; f < 4; ++f) flights.push_back(joined(k, 100, safe));
  pages.push_back(joined(k, 200, safe));
  pages.push_back(joined(k, 300, safe));
  if (pages[0].size() < 111) pages[0] += std::string(111 - pages[0].size(), '.');
  if (pages[1].size() < 259) pages[1] += std::string(259 - pages[1].size(), '.');
  return briefingbytes(12, 1200, textblock(title, flights, pages), 1400);
}

bytes capacitymission(unsigned seed) {
  bytes b = missionbytes(shipslots, objectslots);
  bytesource r{seed};
  for (int i = 0; i < shipslots; ++i) {
    long at = shipat(i);
    std::string n = std::to_string(i + 1);
    settext(b, at, "Group " + std::string(2 - n.size(), '0') + n, shipfield::textsize);
    for (int j = shipfield::specialship; j < shipfield::size; ++j) b[at + j] = r.next();
  }
  for (int j = 0; j < objectslots; ++j)
    for (int f = objfield::objtype; f < objfield::size; ++f) b[objat(shipslots, j) + f] = r.next();
  return b;
}

bytes capacitybriefing() {
  std::vector<std::string> flights, pages;
  for (int f = 0; f < maxtexts; ++f) {
    std::string t = "Instruction " + std::to_string(f + 1) + ": hold the line";
    flights.push_back(t + std::string(100 - t.size(), '.'));
  }
  for (int p = 0; p < maxtexts; ++p) {
    std::string t = "Page " + std::to_string(p + 1) + " of the background.";
    pages.push_back(t + std::string(390 - t.size(), ' '));
  }
  bytes block = textblock("Every slot of the mission taken", flights, pages);
  if (block.size() > static_cast<size_t>(briefsize)) throw std::logic_error("text block too long");
  return briefingbytes(20, 2000, block, briefsize);
}

void walk(scriptedkeyboard& k, int s, int o, int flights) {
  k.type(" ").press(key::enter).line("1");  // Edit Ships, group 1
  for (int g = 0; g < s; ++g) k.extended(scan::right);
  // Edit Objects, the last group
  k.press(key::esc).extended(scan::down).press(key::enter).line(std::to_string(o));
  for (int g = 0; g < o; ++g) k.extended(scan::right);
  k.press(key::esc).extended(scan::down).press(key::enter);  // Edit General
  // flight instructions
  k.extended(scan::down).extended(scan::down).extended(scan::down).press(key::enter);
  for (int f = 0; f < flights; ++f) k.press(key::enter);
  // pages
  k.extended(scan::down).press(key::enter).line("1").type("n");
  k.press(key::enter).line("2").type("n");
  // completion message
  k.extended(scan::down).press(key::enter);
  k.press(key::enter).press(key::enter).press(key::enter).press(key::esc);
  // Copy Ship, Copy Object
  k.extended(scan::up).extended(scan::up).extended(scan::right).press(key::enter).line("0");
  k.extended(scan::down).press(key::enter).line("0");
}

void checkingkeys::show(const screen& s) {
  // Whether each byte comes out as a control, worked out once: the fuzzers
  // check every frame.
  static const std::array<bool, 256> control = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) {
      char32_t u = cp437glyph(static_cast<unsigned char>(c));
      char a = cp437ascii(static_cast<unsigned char>(c));
      t[c] = u < 0x20 || (u >= 0x7F && u < 0xA0) || a < 0x20 || a == 0x7F;
    }
    return t;
  }();
  ++frames;
  for (int row = 0; row < s.lines; ++row)
    for (const cell* c = s.cells[row]; c < s.cells[row] + s.cols; ++c) controls += control[c->ch];
  cells += static_cast<long>(s.lines) * s.cols;
}

std::vector<std::string> hostilenames() {
  std::vector<std::string> names;
  for (const auto& t : hostiletexts())
    if (t.find('/') == std::string::npos && t.find('\0') == std::string::npos)
      names.push_back(t + ".xwi");
  return names;
}

}  // namespace zandrel::fixture
