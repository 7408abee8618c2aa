#include "console/keydecoder.h"

#include <string>

#include "console/cp437.h"

namespace zandrel {

namespace {

// The keys that arrive as escape sequences, with their PC scan codes plain
// and with Shift, Ctrl and Alt held.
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
  none
};

struct scancodes {
  unsigned char plain, shift, ctrl, alt;
};

constexpr scancodes scans[] = {
    {72, 72, 141, 152},  // up
    {80, 80, 145, 160},  // down
    {77, 77, 116, 157},  // right
    {75, 75, 115, 155},  // left
    {71, 71, 119, 151},  // home
    {79, 79, 117, 159},  // end
    {73, 73, 132, 153},  // page up
    {81, 81, 118, 161},  // page down
    {82, 82, 146, 162},  // insert
    {83, 83, 147, 163},  // delete
    {59, 84, 94, 104},   // F1
    {60, 85, 95, 105},    {61, 86, 96, 106},  {62, 87, 97, 107},
    {63, 88, 98, 108},    {64, 89, 99, 109},  {65, 90, 100, 110},
    {66, 91, 101, 111},   {67, 92, 102, 112}, {68, 93, 103, 113},  // F10
    {133, 135, 137, 139},                                          // F11
    {134, 136, 138, 140},                                          // F12
};

// xterm's modifier parameter is 1 + (Shift 1, Alt 2, Ctrl 4).
int extended(keyname k, int modifier, unsigned char out[2]) {
  if (k == none) return 0;
  const scancodes& s = scans[k];
  int bits = modifier > 1 ? modifier - 1 : 0;
  out[0] = 0;
  out[1] = (bits & 4) ? s.ctrl : (bits & 2) ? s.alt : (bits & 1) ? s.shift : s.plain;
  return 2;
}

// Final bytes of CSI and SS3 sequences that name a key by themselves.
keyname byfinal(int c) {
  switch (c) {
    case 'A': return up;
    case 'B': return down;
    case 'C': return right;
    case 'D': return left;
    case 'H': return home;
    case 'F': return end;
    case 'P': return f1;
    case 'Q': return f2;
    case 'R': return f3;
    case 'S': return f4;
    default: return none;
  }
}

// The number of "CSI n ~" (VT220 and its followers, rxvt, the Linux console).
// 25 to 34 are Shift+F3 to Shift+F10 on the Linux console and in rxvt.
keyname bytilde(int n, bool& shifted) {
  shifted = true;
  switch (n) {
    case 25: return f3;
    case 26: return f4;
    case 28: return f5;
    case 29: return f6;
    case 31: return f7;
    case 32: return f8;
    case 33: return f9;
    case 34: return f10;
    default: break;
  }
  shifted = false;
  switch (n) {
    case 1:
    case 7: return home;
    case 2: return ins;
    case 3: return del;
    case 4:
    case 8: return end;
    case 5: return pgup;
    case 6: return pgdn;
    case 11: return f1;
    case 12: return f2;
    case 13: return f3;
    case 14: return f4;
    case 15: return f5;
    case 17: return f6;
    case 18: return f7;
    case 19: return f8;
    case 20: return f9;
    case 21: return f10;
    case 23: return f11;
    case 24: return f12;
    default: return none;
  }
}

constexpr int maxsequence = 32;
constexpr int loneesc = 0x100;  // read ahead: an Esc known to stand alone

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
  switch (b) {
    case 27: return escape(in, out);
    case loneesc: out[0] = 27; return 1;
    case 10: out[0] = 13; return 1;  // some terminals send line feed for Enter
    case 127: out[0] = 8; return 1;  // and delete for Backspace
    case 0:                          // Ctrl+Space: the PC's 0, 3, never a lone 0
      out[0] = 0;
      out[1] = 3;
      return 2;
    default: break;
  }
  if (b < 128) {
    out[0] = static_cast<unsigned char>(b);
    return 1;
  }
  return multibyte(b, in, out);
}

int keydecoder::escape(bytesource& in, unsigned char out[2]) {
  int b = next(in, escwait);
  if (b == 27) {
    // Alt with a cursor or function key, as some terminals send it: Esc and
    // the key's own sequence. The key comes alone, as with Alt and a letter.
    int c = next(in, escwait);
    if (c != '[' && c != 'O') {
      // Esc pressed twice: the second one starts the next key, or is a key
      // by itself when a pause followed it.
      if (c < 0) {
        putback(loneesc);
      } else {
        putback(b);
        putback(c);
      }
      out[0] = 27;
      return 1;
    }
    b = c;
  }
  if (b < 0) {
    out[0] = 27;
    return 1;
  }
  if (b == '[') return csi(in, out);
  if (b == 'O') return ss3(in, out);
  // Alt with a key: the PC program knows no Alt, so the key comes alone.
  return plain(b, in, out);
}

int keydecoder::csi(bytesource& in, unsigned char out[2]) {
  std::string params;
  int final = -1;
  for (int n = 0; n < maxsequence; ++n) {
    int b = next(in, seqwait);
    if (b < 0 && n == 0) {  // Alt with "[": the key alone
      out[0] = '[';
      return 1;
    }
    if (b < 0) return 0;       // cut off: drop what came
    if (n == 0 && b == '[') {  // the Linux console's F1 to F5: ESC [ [ A..E
      int c = next(in, seqwait);
      if (c >= 'A' && c <= 'E') return extended(static_cast<keyname>(f1 + (c - 'A')), 0, out);
      if (c >= 0 && c < 0x20) putback(c);
      return 0;
    }
    // rxvt ends a Shift key's number with "$", which is no final byte elsewhere.
    if (b == '$' && !params.empty() &&
        params.find_first_not_of("0123456789") == std::string::npos) {
      final = b;
      break;
    }
    if (b >= 0x20 && b <= 0x3F) {
      params += static_cast<char>(b);
      continue;
    }
    if (b >= 0x40 && b <= 0x7E) {
      final = b;
      break;
    }
    // A control byte inside a sequence belongs to the next key.
    putback(b);
    return 0;
  }
  if (final < 0) {
    // Too long to be a key: skip to its end, or to a control byte, which
    // belongs to the next key.
    for (int b; (b = next(in, seqwait)) >= 0;) {
      if (b < 0x20) {
        putback(b);
        break;
      }
      if (b >= 0x40 && b <= 0x7E) break;
    }
    return 0;
  }
  if (!params.empty() && (params[0] < '0' || params[0] > ';'))
    return 0;  // private: mouse and the like

  // Up to two numbers: the key and xterm's modifier.
  int num[2] = {0, 0}, field = 0;
  for (char c : params) {
    if (c == ';') {
      if (++field > 1) return 0;
    } else if (c >= '0' && c <= '9') {
      if (num[field] < 1000) num[field] = num[field] * 10 + (c - '0');
    } else {
      return 0;
    }
  }
  int p1 = num[0], p2 = num[1];

  // A key named by its number, with xterm's modifier or rxvt's final byte,
  // and the Shift its number may imply.
  auto numbered = [&](int modifier) {
    bool shifted;
    keyname k = bytilde(p1, shifted);
    int bits = (modifier > 1 ? modifier - 1 : 0) | (shifted ? 1 : 0);
    return extended(k, bits + 1, out);
  };
  switch (final) {
    case '~': return numbered(p2);
    case '^': return numbered(5);  // rxvt: Ctrl
    case '$': return numbered(2);  // rxvt: Shift
    case '@': return numbered(6);  // rxvt: Ctrl+Shift
    case 'Z':                      // Shift+Tab
      out[0] = 0;
      out[1] = 15;
      return 2;
    case 'a': return extended(up, 2, out);  // rxvt: Shift with the arrows
    case 'b': return extended(down, 2, out);
    case 'c': return extended(right, 2, out);
    case 'd': return extended(left, 2, out);
    case 'u':  // "CSI code u": a key by its code, as newer terminals report some
      if (p1 <= 0 || p1 >= 127 || p2 > 1) return 0;
      out[0] = static_cast<unsigned char>(p1 == 10 ? 13 : p1);
      return 1;
    default: return extended(byfinal(final), p2, out);
  }
}

int keydecoder::ss3(bytesource& in, unsigned char out[2]) {
  int b = next(in, seqwait);
  int modifier = 0;
  while (b >= '0' && b <= '9') {  // some terminals put the modifier here
    modifier = modifier * 10 + (b - '0');
    if (modifier > 16) return 0;
    b = next(in, seqwait);
  }
  if (b < 0 && modifier == 0) {  // Alt with "O": the key alone
    out[0] = 'O';
    return 1;
  }
  if (b < 0) return 0;
  if (b < 0x20) {
    putback(b);
    return 0;
  }
  switch (b) {
    case 'M': out[0] = 13; return 1;        // keypad Enter
    case 'a': return extended(up, 5, out);  // rxvt: Ctrl with the arrows
    case 'b': return extended(down, 5, out);
    case 'c': return extended(right, 5, out);
    case 'd': return extended(left, 5, out);
    default: break;
  }
  // The keypad in application mode: j to y stand for "*+,-./" and the digits.
  if (b >= 'j' && b <= 'y') {
    out[0] = static_cast<unsigned char>("*+,-./0123456789"[b - 'j']);
    return 1;
  }
  return extended(byfinal(b), modifier, out);
}

int keydecoder::multibyte(int lead, bytesource& in, unsigned char out[2]) {
  char32_t u = static_cast<char32_t>(lead);
  if (utf8) {
    int more;
    if (lead >= 0xC2 && lead <= 0xDF)
      more = 1, u = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
      more = 2, u = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
      more = 3, u = lead & 0x07;
    else
      return 0;  // a stray continuation byte
    for (int i = 0; i < more; ++i) {
      int b = next(in, seqwait);
      if (b < 0) return 0;
      if ((b & 0xC0) != 0x80) {
        putback(b);
        return 0;
      }
      u = (u << 6) | (b & 0x3F);
    }
  }
  // Otherwise the byte is taken as Latin-1, where it is its own code point.
  int c = cp437byte(u);
  if (c < 0 || c < 32) return 0;
  out[0] = static_cast<unsigned char>(c);
  return 1;
}

}  // namespace zandrel
