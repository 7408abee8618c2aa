#pragma once
// Turns the bytes a terminal sends into the key codes of the PC keyboard:
// ordinary keys as their code, extended keys as 0 followed by the scan code.
// Escape sequences the table does not know are dropped whole, so no stray
// letter of one ever reaches a screen. An Esc that no "[" or "O" follows at
// once is a key of its own and the byte after it starts the next key: the
// program knows no Alt, and over a slow link Esc and a key typed after it
// arrive together, so an Esc is never lost. Mouse reports (SGR's and the
// older form) and a terminal's answer to a mode query are events of their own,
// never keys.

#include <string>

#include "console/mouse.h"

namespace zandrel {

struct bytesource {
  virtual ~bytesource() = default;
  // The next byte; waitms < 0 waits for as long as it takes. -1 when nothing
  // came within the wait.
  virtual int get(int waitms) = 0;
};

class keydecoder {
 public:
  explicit keydecoder(bool utf8) : utf8(utf8) {}

  // Reads one key press from in and gives its PC codes in out: 0 codes when
  // the bytes meant nothing, 1 for an ordinary key, 2 for an extended key.
  int decode(bytesource& in, unsigned char out[2]);
  // What decode gives for bytes that are no key but an event: a mouse report
  // (event() tells it) or a terminal's answer to a mode query (answer()).
  static constexpr int mouse = -1;
  static constexpr int modeanswer = -2;
  const mouseevent& event() const { return ev; }
  // The mode asked about and its state: 0 unknown to the terminal, 1 set,
  // 2 reset, 3 and 4 set and reset for good.
  struct modestate {
    int mode = 0, state = 0;
  };
  modestate answer() const { return mode; }

  // True while a byte read ahead waits to start the next key.
  bool holding() const { return held > 0; }

  static constexpr int escwait = 25;   // ms after a lone Esc
  static constexpr int seqwait = 100;  // ms between the bytes of one sequence
  // ms between the bytes of a mouse report once its form is plain: the
  // terminal sent it whole, so a pause is a slow link, and the rest must not
  // come through as keys.
  static constexpr int reportwait = 1000;

 private:
  int next(bytesource& in, int waitms);
  int plain(int b, bytesource& in, unsigned char out[2]);
  int escape(bytesource& in, unsigned char out[2]);
  // Esc by itself; b (when there is one) starts the next key.
  int loneescape(int b, unsigned char out[2]);
  int readcsi(bytesource& in, unsigned char out[2]);
  // The parameter bytes of a CSI sequence from its first byte b, and the byte
  // that ends it; -1 when it is dropped: cut off by a pause, broken by a
  // control byte (which is put back), or too long to be a key. waitms is
  // the wait for each byte.
  int csiparams(int b, bytesource& in, std::string& params, int waitms);
  // Skips the rest of a sequence too long to be a key: to its final byte, or
  // to a control byte, which belongs to the next key.
  void skip(bytesource& in, int waitms);
  int readss3(bytesource& in, unsigned char out[2]);
  // The key of the sequence of that form which the byte b ends, by the table
  // of sequences; a control byte in its place is put back for the next key.
  int ending(int form, int b, int number, int modifier, unsigned char out[2]);
  int multibyte(int lead, bytesource& in, unsigned char out[2]);
  // ESC [ M and three bytes: the button and the cell, each plus 32.
  int oldmouse(bytesource& in);
  // ESC [ < button ; column ; row, ended by M (a press) or m (a release).
  int sgrmouse(const std::string& params, int last);
  // ESC [ ? mode ; state $ y.
  int modereport(const std::string& params, int last);
  void putback(int b);

  bool utf8;
  int back[2] = {-1, -1};  // bytes read ahead that belong to the next keys
  int held = 0;
  mouseevent ev;
  modestate mode;
};

}  // namespace zandrel
