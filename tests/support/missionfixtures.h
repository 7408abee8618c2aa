#pragma once
// Small mission and briefing files built by the tests, in a scratch directory
// that is the current directory for the life of a test.

#include <string>
#include <vector>

#include "model/missionfile.h"

namespace zandrel::fixture {

using bytes = std::vector<unsigned char>;

// A new directory under the system's temporary directory, made the current
// directory; on destruction the old current directory comes back and the new
// one is removed with everything in it.
struct scratchdir {
  std::string path;
  std::string back;
  scratchdir();
  ~scratchdir();
  scratchdir(const scratchdir&) = delete;
  scratchdir& operator=(const scratchdir&) = delete;
};

// A state directory of its own while it lives ($XDG_STATE_HOME, open to any
// user so that an unprivileged one may make the program's directory in it),
// so that no test writes into the user's; the old value comes back after.
struct statehome {
  std::string path;
  std::string dir() const { return path + "/zandrel"; }
  statehome();
  ~statehome();
  statehome(const statehome&) = delete;
  statehome& operator=(const statehome&) = delete;

 private:
  std::string old;
  bool had = false;
};

// Lets the checks of file permissions apply while it lives: as root the
// effective user becomes "nobody" (65534). ok is false when that cannot be
// done; the caller then skips.
struct unprivileged {
  bool ok = true;
  bool switched = false;
  unprivileged();
  ~unprivileged();
};

void writefile(const std::string& name, const bytes& b);
bytes readfile(const std::string& name);
bool fileexists(const std::string& name);
// Names in a directory, sorted, hidden ones included.
std::vector<std::string> dirnames(const std::string& dir = ".");

// A mission file with s ship groups and o object groups. Every byte tells
// where it came from: header byte k is 0x10 + k (byte 0 is h0), message line
// k byte j is 'A' + k followed by j, ship group i byte j is (7i + j + tag)
// mod 256 with its designation "Ship i" + tag, object group byte j is
// (3i + j + 100 + tag) mod 256. The count fields' second bytes are 7 and 9.
bytes missionbytes(int s, int o, unsigned char h0 = 1, int tag = 0);
// Offsets in a mission file of s ship groups.
using missionfile::objat;
using missionfile::shipat;

// Filler that starts nothing in the text block scan, makes no title marker
// and no window chain: bytes 0x80 to 0xE0 by position.
unsigned char fill(long at);
bytes filler(long length);
// A string of the text block: 2-byte length, then the text.
bytes textstring(const std::string& text);
// A title record: length (the '>' and the title), '>', the title.
bytes titlerecord(const std::string& title);
// A briefing file: filler up to t with N at offset 2, then the text block
// (block, padded with filler to blocklength bytes). The title record that
// block begins with lies an even distance of at least 1000 bytes before the
// end when blocklength is even and at least 1002, so the search finds it.
bytes briefingbytes(unsigned char n, long t, const bytes& block, long blocklength);

void append(bytes& to, const bytes& more);

}  // namespace zandrel::fixture
