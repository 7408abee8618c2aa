#include "console/keydecoder.h"

#include <iterator>
#include <string>

#include "console/cp437.h"
#include "console/keys.h"

namespace zandrel {

namespace {

// The extended keys a terminal sends, and what a row of the table below may
// name in place of one.
enum keyname {
  up,
  down,
  right,
  left,
  home,
  end,
  pgup,
  pgdn,
  ins,
  del,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  backtab,   // Shift+Tab
  ctrl2,     // the PC's NUL key, which a terminal's NUL (Ctrl+Space) stands for
  ordinary,  // not an extended key: the row's code
  numbered,  // the key the sequence's number names in the numbers table
  bycode,    // the sequence's number is the code of an ordinary key
};

// The scan codes of each extended key plain and with Shift, Ctrl and Alt held.
// The PC's cursor keys have no Shift code of their own: Shift gives the plain
// one. Shift+Tab and Ctrl+2 give theirs whatever else is held.
struct scancodes {
  int plain, shift, ctrl, alt;
};

// F1 to F10 lie in four runs of ten: plain, Shift, Ctrl and Alt.
constexpr scancodes fkey(int n) {
  return {scan::f1 + n - 1, scan::shiftf1 + n - 1, scan::ctrlf1 + n - 1, scan::altf1 + n - 1};
}

constexpr scancodes scans[] = {
    {scan::up, scan::up, scan::ctrlup, scan::altup},
    {scan::down, scan::down, scan::ctrldown, scan::altdown},
    {scan::right, scan::right, scan::ctrlright, scan::altright},
    {scan::left, scan::left, scan::ctrlleft, scan::altleft},
    {scan::home, scan::home, scan::ctrlhome, scan::althome},
    {scan::end, scan::end, scan::ctrlend, scan::altend},
    {scan::pgup, scan::pgup, scan::ctrlpgup, scan::altpgup},
    {scan::pgdn, scan::pgdn, scan::ctrlpgdn, scan::altpgdn},
    {scan::ins, scan::ins, scan::ctrlins, scan::altins},
    {scan::del, scan::del, scan::ctrldel, scan::altdel},
    fkey(1),
    fkey(2),
    fkey(3),
    fkey(4),
    fkey(5),
    fkey(6),
    fkey(7),
    fkey(8),
    fkey(9),
    fkey(10),
    {scan::f11, scan::shiftf11, scan::ctrlf11, scan::altf11},
    {scan::f12, scan::shiftf12, scan::ctrlf12, scan::altf12},
    {scan::shifttab, scan::shifttab, scan::shifttab, scan::shifttab},
    {scan::ctrl2, scan::ctrl2, scan::ctrl2, scan::ctrl2},
};
static_assert(std::size(scans) == ordinary, "one row of scan codes for each extended key");

// xterm's modifier bits. Its modifier parameter is 1 + their sum, with Ctrl
// winning over Alt over Shift where the PC has one code for the key.
constexpr int shift = 1, alt = 2, ctrl = 4;
constexpr int sent = -1;  // a row's modifiers: those the sequence carries

// How a sequence begins. A mask, for the rows CSI and SS3 share.
constexpr int lone = 1;     // a byte by itself
constexpr int csi = 2;      // ESC [, with the parameters before the final byte
constexpr int ss3 = 4;      // ESC O, with the modifier some terminals put after it
constexpr int console = 8;  // ESC [ [, the Linux console's function keys

// Every sequence a key sends, by how it begins and the byte that ends it,
// with the key it is and the modifiers it takes. The parameters between are
// read the same for every CSI sequence: the number, for the rows that look it
// up, and xterm's modifier.
struct keyrow {
  int forms;  // lone, csi, ss3, console
  int last;   // the byte that ends the sequence (all of it, for a lone byte)
  keyname key;
  int mods = sent;         // sent, or the bits of the modifiers the row stands for
  unsigned char code = 0;  // the code of an ordinary key
};

constexpr keyrow sequences[] = {
    // Bytes some terminals send for a key the PC codes otherwise.
    {lone, key::linefeed, ordinary, 0, key::enter},
    {lone, key::del, ordinary, 0, key::backspace},
    {lone, 0, ctrl2, 0},  // Ctrl+Space: 0, 3, never a lone 0

    // The cursor keys and F1 to F4 by their final byte, with xterm's modifier
    // as the second parameter or after the O: ESC [ A, ESC [ 1 ; 5 A, ESC O 5 A.
    {csi | ss3, 'A', up},
    {csi | ss3, 'B', down},
    {csi | ss3, 'C', right},
    {csi | ss3, 'D', left},
    {csi | ss3, 'H', home},
    {csi | ss3, 'F', end},
    {csi | ss3, 'P', f1},
    {csi | ss3, 'Q', f2},
    {csi | ss3, 'R', f3},
    {csi | ss3, 'S', f4},
    {csi, 'Z', backtab, 0},

    // Keys by their number: ESC [ 3 ~, with xterm's modifier after the number
    // as ESC [ 3 ; 5 ~. rxvt ends the number with a byte of its own for Ctrl,
    // Shift and both.
    {csi, '~', numbered},
    {csi, '^', numbered, ctrl},
    {csi, '$', numbered, shift},
    {csi, '@', numbered, ctrl | shift},

    // rxvt's arrows: Shift as ESC [ a, Ctrl as ESC O a.
    {csi, 'a', up, shift},
    {csi, 'b', down, shift},
    {csi, 'c', right, shift},
    {csi, 'd', left, shift},
    {ss3, 'a', up, ctrl},
    {ss3, 'b', down, ctrl},
    {ss3, 'c', right, ctrl},
    {ss3, 'd', left, ctrl},

    // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
    {console, 'A', f1, 0},
    {console, 'B', f2, 0},
    {console, 'C', f3, 0},
    {console, 'D', f4, 0},
    {console, 'E', f5, 0},

    // A key by its code, as newer terminals report some: ESC [ 27 u.
    {csi, 'u', bycode},

    // The keypad in application mode.
    {ss3, 'M', ordinary, 0, key::enter},
    {ss3, 'j', ordinary, 0, '*'},
    {ss3, 'k', ordinary, 0, '+'},
    {ss3, 'l', ordinary, 0, ','},
    {ss3, 'm', ordinary, 0, '-'},
    {ss3, 'n', ordinary, 0, '.'},
    {ss3, 'o', ordinary, 0, '/'},
    {ss3, 'p', ordinary, 0, '0'},
    {ss3, 'q', ordinary, 0, '1'},
    {ss3, 'r', ordinary, 0, '2'},
    {ss3, 's', ordinary, 0, '3'},
    {ss3, 't', ordinary, 0, '4'},
    {ss3, 'u', ordinary, 0, '5'},
    {ss3, 'v', ordinary, 0, '6'},
    {ss3, 'w', ordinary, 0, '7'},
    {ss3, 'x', ordinary, 0, '8'},
    {ss3, 'y', ordinary, 0, '9'},
};

// The numbers of ESC [ n ~ (the VT220 and its followers, rxvt, the Linux
// console), with the modifiers a number stands for by itself.
struct numberedkey {
  int number;
  keyname key;
  int mods = 0;
};

constexpr numberedkey numbers[] = {
    {1, home},
    {2, ins},
    {3, del},
    {4, end},
    {5, pgup},
    {6, pgdn},
    {7, home},  // rxvt
    {8, end},   // rxvt
    {11, f1},
    {12, f2},
    {13, f3},
    {14, f4},
    {15, f5},
    {17, f6},
    {18, f7},
    {19, f8},
    {20, f9},
    {21, f10},
    {23, f11},
    {24, f12},
    // Shift+F3 to Shift+F10 on the Linux console and in rxvt.
    {25, f3, shift},
    {26, f4, shift},
    {28, f5, shift},
    {29, f6, shift},
    {31, f7, shift},
    {32, f8, shift},
    {33, f9, shift},
    {34, f10, shift},
};

const keyrow* sequence(int form, int last) {
  for (const keyrow& row : sequences)
    if ((row.forms & form) && row.last == last) return &row;
  return nullptr;
}

const numberedkey* bynumber(int number) {
  for (const numberedkey& n : numbers)
    if (n.number == number) return &n;
  return nullptr;
}

// The modifier bits of xterm's parameter, where 0 (none sent) and 1 both
// mean none held.
int xtermbits(int modifier) { return modifier > 1 ? modifier - 1 : 0; }

// The scan code of an extended key with the modifiers of those bits held.
int scanfor(keyname k, int bits) {
  const scancodes& s = scans[k];
  if (bits & ctrl) return s.ctrl;
  if (bits & alt) return s.alt;
  if (bits & shift) return s.shift;
  return s.plain;
}

// "ESC [ code u": an ordinary key. With a modifier it is a key the PC has no
// code for.
int keycode(int code, int modifier, unsigned char out[2]) {
  if (code <= 0 || code >= key::del || modifier > 1) return 0;
  out[0] = static_cast<unsigned char>(code == key::linefeed ? key::enter : code);
  return 1;
}

// The PC codes of the key a row names, given the number and the modifier
// parameter its sequence carried.
int give(const keyrow& row, int number, int modifier, unsigned char out[2]) {
  keyname k = row.key;
  int bits = row.mods != sent ? row.mods : xtermbits(modifier);
  if (k == ordinary) {
    out[0] = row.code;
    return 1;
  }
  if (k == bycode) return keycode(number, modifier, out);
  if (k == numbered) {
    const numberedkey* n = bynumber(number);
    if (!n) return 0;
    k = n->key;
    bits |= n->mods;
  }
  out[0] = key::extended;
  out[1] = static_cast<unsigned char>(scanfor(k, bits));
  return 2;
}

// The bytes of a CSI sequence, by ECMA-48.
bool isparameter(int b) { return b >= 0x20 && b <= 0x3F; }
bool isfinal(int b) { return b >= 0x40 && b <= 0x7E; }
bool iscontrol(int b) { return b >= 0 && b < 0x20; }

// A byte that ends a key's number, as the bytes of the numbered rows do after
// digits even where, as rxvt's "$", it is no final byte elsewhere.
bool endsnumber(int b, const std::string& params) {
  const keyrow* row = sequence(csi, b);
  return row && row->key == numbered && !params.empty() &&
         params.find_first_not_of("0123456789") == std::string::npos;
}

// Up to two numbers: the key and xterm's modifier. Anything else in the
// parameters (the private marker of a mouse report, an intermediate byte, a
// third number) is no key.
bool parameters(const std::string& params, int num[2]) {
  num[0] = num[1] = 0;
  int field = 0;
  for (char c : params) {
    if (c == ';') {
      if (++field > 1) return false;
    } else if (c >= '0' && c <= '9') {
      if (num[field] < 1000) num[field] = num[field] * 10 + (c - '0');
    } else {
      return false;
    }
  }
  return true;
}

// The lead bytes of UTF-8's characters of two, three and four bytes, with
// the bits of the character they carry and the least character that needs
// that many bytes: one in more bytes than it needs is no character.
struct utf8lead {
  int first, last;
  int more;  // continuation bytes after it
  int bits;
  char32_t least;
};

constexpr utf8lead leads[] = {
    {0xC2, 0xDF, 1, 0x1F, 0x80},
    {0xE0, 0xEF, 2, 0x0F, 0x800},
    {0xF0, 0xF4, 3, 0x07, 0x10000},
};

const utf8lead* leadfor(int b) {
  for (const utf8lead& l : leads)
    if (b >= l.first && b <= l.last) return &l;
  return nullptr;
}

constexpr size_t maxsequence = 32;  // parameter bytes, more than any key or report sends
constexpr int maxmodifier = 16;     // xterm's largest, with Meta

// The numbers of a report, as many as it must have, each of 1 to 5 digits,
// between its marker and its last byte (both not in text).
bool reportnumbers(const std::string& text, int* num, int count) {
  int field = 0, digits = 0;
  num[0] = 0;
  for (char c : text) {
    if (c == ';') {
      if (digits == 0 || ++field == count) return false;
      num[field] = 0;
      digits = 0;
    } else if (c >= '0' && c <= '9' && digits < 5) {
      num[field] = num[field] * 10 + (c - '0');
      ++digits;
    } else {
      return false;
    }
  }
  return digits > 0 && field == count - 1;
}

// The button byte of a mouse report, as xterm codes it: the button in the low
// two bits (3 a release that does not say which), 4, 8 and 16 the modifiers,
// 32 a motion, 64 the wheel (64 up, 65 down; 66 and 67 sideways), 128 the
// buttons beyond the third. Motions, the wheel sideways and the extra buttons
// are nothing the program takes.
bool buttonof(int code, bool released, mouseevent& e) {
  int low = code & 3;
  if (code & (32 | 128)) return false;
  if (code & 64) {
    if (released || low > 1) return false;
    e.what = low == 0 ? mouseevent::wheelup : mouseevent::wheeldown;
    e.button = 0;
    return true;
  }
  if (low == 3) {
    if (!released) return false;
    e.button = 0;
  } else {
    e.button = low + 1;
  }
  e.what = released ? mouseevent::release : mouseevent::press;
  return true;
}

}  // namespace

int keydecoder::next(bytesource& in, int waitms) {
  if (held > 0) {
    int b = back[0];
    back[0] = back[1];
    --held;
    return b;
  }
  return in.get(waitms);
}

void keydecoder::putback(int b) {
  if (b >= 0 && held < 2) back[held++] = b;
}

int keydecoder::decode(bytesource& in, unsigned char out[2]) {
  int b = next(in, -1);
  if (b < 0) return 0;
  return plain(b, in, out);
}

int keydecoder::plain(int b, bytesource& in, unsigned char out[2]) {
  if (b == key::esc) return escape(in, out);
  if (const keyrow* row = sequence(lone, b)) return give(*row, 0, 0, out);
  if (b < 128) {
    out[0] = static_cast<unsigned char>(b);
    return 1;
  }
  return multibyte(b, in, out);
}

int keydecoder::escape(bytesource& in, unsigned char out[2]) {
  int b = next(in, escwait);
  if (b == '[') return readcsi(in, out);
  if (b == 'O') return readss3(in, out);
  return loneescape(b, out);
}

int keydecoder::loneescape(int b, unsigned char out[2]) {
  putback(b);
  out[0] = key::esc;
  return 1;
}

int keydecoder::readcsi(bytesource& in, unsigned char out[2]) {
  int b = next(in, seqwait);
  if (b < 0) return loneescape('[', out);  // Esc, then "[" by itself
  if (b == '[') return ending(console, next(in, seqwait), 0, 0, out);
  if (b == 'M') return oldmouse(in);
  std::string params;
  int last = csiparams(b, in, params, b == '<' ? reportwait : seqwait);
  if (last < 0) return 0;
  if (params[0] == '<') return sgrmouse(params, last);
  if (params[0] == '?') return modereport(params, last);
  int num[2];
  if (!parameters(params, num)) return 0;
  return ending(csi, last, num[0], num[1], out);
}

int keydecoder::csiparams(int b, bytesource& in, std::string& params, int waitms) {
  for (;;) {
    if (b < 0) return -1;  // cut off: drop what came
    if (isfinal(b) || endsnumber(b, params)) return b;
    if (!isparameter(b)) {  // a control byte inside a sequence belongs to the next key
      putback(b);
      return -1;
    }
    params += static_cast<char>(b);
    if (params.size() == maxsequence) {
      skip(in, waitms);
      return -1;
    }
    b = next(in, waitms);
  }
}

int keydecoder::oldmouse(bytesource& in) {
  int code[3];
  for (int& c : code) {
    c = next(in, reportwait);
    if (c < 0) return 0;
    if (c < 32) {  // no byte of a report: the next key's
      putback(c);
      return 0;
    }
    c -= 32;
  }
  mouseevent e;
  if (code[1] < 1 || code[2] < 1 || !buttonof(code[0], (code[0] & 3) == 3, e)) return 0;
  e.col = code[1];
  e.row = code[2];
  ev = e;
  return mouse;
}

int keydecoder::sgrmouse(const std::string& params, int last) {
  int num[3];
  mouseevent e;
  if ((last != 'M' && last != 'm') || !reportnumbers(params.substr(1), num, 3) || num[1] < 1 ||
      num[2] < 1 || !buttonof(num[0], last == 'm', e))
    return 0;
  e.col = num[1];
  e.row = num[2];
  ev = e;
  return mouse;
}

int keydecoder::modereport(const std::string& params, int last) {
  int num[2];
  if (last != 'y' || params.size() < 3 || params.back() != '$' ||
      !reportnumbers(params.substr(1, params.size() - 2), num, 2))
    return 0;
  mode = {num[0], num[1]};
  return modeanswer;
}

void keydecoder::skip(bytesource& in, int waitms) {
  for (int b; (b = next(in, waitms)) >= 0;) {
    if (iscontrol(b)) {
      putback(b);
      return;
    }
    if (isfinal(b)) return;
  }
}

int keydecoder::readss3(bytesource& in, unsigned char out[2]) {
  int b = next(in, seqwait);
  int modifier = 0;
  for (; b >= '0' && b <= '9'; b = next(in, seqwait)) {  // some terminals put the modifier here
    modifier = modifier * 10 + (b - '0');
    if (modifier > maxmodifier) return 0;
  }
  if (b < 0 && modifier == 0) return loneescape('O', out);  // Esc, then "O" by itself
  return ending(ss3, b, 0, modifier, out);
}

int keydecoder::ending(int form, int b, int number, int modifier, unsigned char out[2]) {
  if (iscontrol(b)) {
    putback(b);
    return 0;
  }
  const keyrow* row = sequence(form, b);
  return row ? give(*row, number, modifier, out) : 0;
}

int keydecoder::multibyte(int lead, bytesource& in, unsigned char out[2]) {
  char32_t u = static_cast<char32_t>(lead);
  if (utf8) {
    const utf8lead* l = leadfor(lead);
    if (!l) return 0;  // a stray continuation byte, or a lead no character needs
    u = lead & l->bits;
    for (int i = 0; i < l->more; ++i) {
      int b = next(in, seqwait);
      if (b < 0) return 0;
      if ((b & 0xC0) != 0x80) {
        putback(b);
        return 0;
      }
      u = (u << 6) | (b & 0x3F);
    }
    if (u < l->least) return 0;
  }
  // Otherwise the byte is taken as Latin-1, where it is its own code point.
  int c = cp437byte(u);
  if (c < key::space) return 0;  // no glyph for it, or a control code
  out[0] = static_cast<unsigned char>(c);
  return 1;
}

}  // namespace zandrel
