#pragma once
// Turns the bytes a terminal sends into the key codes of the PC keyboard:
// ordinary keys as their code, extended keys as 0 followed by the scan code.
// Escape sequences the table does not know are dropped whole, so no stray
// letter of one ever reaches a screen. An Esc that no "[" or "O" follows at
// once is a key of its own and the byte after it starts the next key: the
// program knows no Alt, and over a slow link Esc and a key typed after it
// arrive together, so an Esc is never lost.

#include <string>

namespace zandrel {

struct bytesource {
  virtual ~bytesource() = default;
  // The next byte; waitms < 0 waits for as long as it takes. -1 when nothing
  // came within the wait.
  virtual int get(int waitms) = 0;
};

// A terminal's answer to a query of one of its private modes, ESC [ ? mode
// ; value $ y: no key, but an event of its own.
struct modeanswer {
  int mode = 0;
  int value = 0;  // 0 not known, 1 set, 2 reset, 3 always set, 4 always reset
};

class keydecoder {
 public:
  explicit keydecoder(bool utf8) : utf8(utf8) {}

  // Reads one key press from in and gives its PC codes in out: 0 codes when
  // the bytes meant nothing, 1 for an ordinary key, 2 for an extended key.
  int decode(bytesource& in, unsigned char out[2]);

  // The answer to a mode query the last decode read in place of a key (it
  // gave no codes then); false when it read none.
  bool answer(modeanswer& a) {
    if (!answered) return false;
    a = last;
    answered = false;
    return true;
  }

  // True while a byte read ahead waits to start the next key.
  bool holding() const { return held > 0; }

  static constexpr int escwait = 25;   // ms after a lone Esc
  static constexpr int seqwait = 100;  // ms between the bytes of one sequence

 private:
  int next(bytesource& in, int waitms);
  int plain(int b, bytesource& in, unsigned char out[2]);
  int escape(bytesource& in, unsigned char out[2]);
  // Esc by itself; b (when there is one) starts the next key.
  int loneescape(int b, unsigned char out[2]);
  int readcsi(bytesource& in, unsigned char out[2]);
  // The parameter bytes of a CSI sequence from its first byte b, and the byte
  // that ends it; -1 when it is dropped: cut off by a pause, broken by a
  // control byte (which is put back), or too long to be a key.
  int csiparams(int b, bytesource& in, std::string& params);
  // Skips the rest of a sequence too long to be a key: to its final byte, or
  // to a control byte, which belongs to the next key.
  void skip(bytesource& in);
  int readss3(bytesource& in, unsigned char out[2]);
  // The key of the sequence of that form which the byte b ends, by the table
  // of sequences; a control byte in its place is put back for the next key.
  int ending(int form, int b, int number, int modifier, unsigned char out[2]);
  int multibyte(int lead, bytesource& in, unsigned char out[2]);
  void putback(int b);

  bool utf8;
  bool answered = false;
  modeanswer last;
  int back[2] = {-1, -1};  // bytes read ahead that belong to the next keys
  int held = 0;
};

}  // namespace zandrel
