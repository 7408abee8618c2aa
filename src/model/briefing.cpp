#include "model/briefing.h"

#include <algorithm>
#include <cstring>

namespace zandrel {

namespace {

long bounded(const missiondata& m, long length, long from) {
  long room = m.blen - from;
  if (length > room) length = room;
  return length < 0 ? 0 : length;
}

}  // namespace

void resetbriefing(missiondata& m) {
  m.bships[0] = 0;
  m.binfo = m.bstart = m.blen = 0;
  std::memset(m.brief, 0, sizeof m.brief);
  std::memset(m.spaceout, 0, sizeof m.spaceout);
  m.inst = m.page = 0;
  std::memset(m.flight, 0, sizeof m.flight);
  std::memset(m.story, 0, sizeof m.story);
  m.briefloaded = false;
  m.briefcut = false;
}

bool titlemarker(const unsigned char pair[2]) { return pair[0] == 0x3E && pair[1] > 2; }

void scanbriefing(missiondata& m) {
  m.inst = 0;
  m.page = 0;
  unsigned char* brief = m.brief;
  for (long i = 32; i < m.blen - 4; ++i) {
    unsigned before = brief[i - 1], at = brief[i], after = brief[i + 1];
    // A short string's length (3 to 110, high byte 0) followed by its text.
    if (at == 0 && after > 2 && before > 2 && before <= 110) {
      if (m.inst < maxtexts) m.flight[m.inst++] = static_cast<int>(i + 1);
    }
    // A long one: 111 to 255 with high byte 0, or high byte 1.
    if ((at == 1 && after > 2 && before > 2) || (at == 0 && after > 2 && before > 110)) {
      if (m.page < maxtexts) m.story[m.page++] = static_cast<int>(i + 1);
    }
    if (at == 1 && after < 2 && before < 2) brief[i] = 0;
  }
}

namespace {

bool chainstart(const unsigned char* spaceout, int i) {
  return spaceout[i] == 0x20 && spaceout[i + 1] == 0 && spaceout[i + 2] > 2;
}

// A chain of strings: length byte, one more byte, the text; a zero length
// ends it, and so does the end of the window. Gives the index of the zero
// length that ends the chain begun at from (windowsize past the window),
// blanking the texts on the way when asked to.
int chainend(unsigned char* spaceout, int from, bool blank) {
  int s = from + 2;
  do {
    int n = spaceout[s];
    if (blank)
      for (int k = s + 2; k < s + 2 + n && k < windowsize; ++k) spaceout[k] = 0x20;
    s += 2 + n;
  } while (s < windowsize && spaceout[s] != 0);
  return s < windowsize ? s : windowsize;
}

}  // namespace

// The last start counts, but only one that lies beyond the chain of the
// start before it: once blanked, a chain's last text ends in 0x20 before its
// zero length, which with a byte above 2 after it looks like a start. Taking
// that for one would blank bytes past the chain at every further load; so
// would a length byte of 0x20 with a zero after it inside the chain.
void blankwindow(missiondata& m) {
  int from = -1, end = -1;
  for (int i = 0; i <= windowsize - 3; ++i)
    if (i > end && chainstart(m.spaceout, i)) {
      from = i;
      end = chainend(m.spaceout, i, false);
    }
  if (from >= 0) chainend(m.spaceout, from, true);
}

int titlelength(const missiondata& m) {
  return static_cast<int>(bounded(m, m.brief[0] - 1, titleat));
}

void puttitle(missiondata& m, const char* text, int n) {
  int room = titlelength(m);
  int keep = std::max(0, std::min(n, room - 1));
  for (int i = 0; i < room; ++i)
    m.brief[titleat + i] = i < keep ? static_cast<unsigned char>(text[i]) : 0;
  if (room > 0 && keep == 0) m.brief[titleat] = ' ';
}

int flightlength(const missiondata& m, int k) {
  if (k < 0 || k >= m.inst || m.flight[k] < 2) return 0;
  long at = m.flight[k];
  return static_cast<int>(bounded(m, m.brief[at - 2], at));
}

int storylength(const missiondata& m, int k) {
  if (k < 0 || k >= m.page || m.story[k] < 2) return 0;
  long at = m.story[k];
  return static_cast<int>(bounded(m, m.brief[at - 2] | m.brief[at - 1] << 8, at));
}

}  // namespace zandrel
