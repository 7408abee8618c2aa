#include "model/briefing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/console.h"
#include "console/leave.h"
#include "files/files.h"
#include "model/mission.h"

namespace zandrel {

unsigned char bships[1];
long binfo;
long bstart;
long blen;
unsigned char brief[briefsize];
unsigned char spaceout[windowsize];
int inst;
int flight[maxtexts];
int page;
int story[maxtexts];
bool briefloaded;
bool briefcut;

namespace {

// The title record's marker: '>' followed by a byte above 2.
bool titlemarker(const unsigned char pair[2]) { return pair[0] == 0x3E && pair[1] > 2; }

long bounded(long length, long from) {
  long room = blen - from;
  if (length > room) length = room;
  return length < 0 ? 0 : length;
}

}  // namespace

void resetbriefing() {
  bships[0] = 0;
  binfo = bstart = blen = 0;
  std::memset(brief, 0, sizeof brief);
  std::memset(spaceout, 0, sizeof spaceout);
  inst = page = 0;
  std::memset(flight, 0, sizeof flight);
  std::memset(story, 0, sizeof story);
  briefloaded = false;
  briefcut = false;
}

void readbriefing() {
  std::FILE* f = openread(brieffile);
  if (!f) {
    outwrite("\n   Unable to locate mission briefing.");
    if (readkey() == 'e') leave(0);
    return;
  }
  bships[0] = 0;  // a file too short to hold N has no craft entries
  std::fseek(f, 2, SEEK_SET);
  std::fread(bships, 1, 1, f);

  std::fseek(f, 0, SEEK_END);
  long length = std::ftell(f);

  // The title record lies an even distance of at least 1000 bytes before the
  // end; look further back until it turns up or the start of the file is near.
  // Without a look at all, the search ends where it began, at the end. The
  // file is read a large block at a time from its end, so a long one costs a
  // few reads, not one per pair.
  long count = 1000, after = length;
  bool found = false;
  std::vector<unsigned char> block(1 << 16);
  while (!found && length - 100 > count) {
    long end = length - count + 2;  // the block ends with the next pair
    long from = std::max(0L, end - static_cast<long>(block.size()));
    size_t want = static_cast<size_t>(end - from), have = 0;
    if (std::fseek(f, from, SEEK_SET) == 0) have = std::fread(block.data(), 1, want, f);
    std::fill(block.begin() + static_cast<long>(have), block.begin() + static_cast<long>(want), 0);
    for (; !found && length - 100 > count && length - count >= from; count += 2) {
      found = titlemarker(&block[static_cast<size_t>(length - count - from)]);
      after = length - count + 2;
    }
  }
  long t = after - 4;  // the record's length bytes come 2 before the pair
  if (t < 0) t = 0;    // a file under 4 bytes: its text block is all of it
  binfo = bstart = t;

  long whole = length - t;
  briefcut = whole > briefsize;
  long want = briefcut ? briefsize : whole;
  std::fseek(f, t, SEEK_SET);
  blen = static_cast<long>(std::fread(brief, 1, static_cast<size_t>(want), f));

  // A text block that starts too near the file's start has no window.
  if (t >= windowback) {
    std::fseek(f, t - windowback, SEEK_SET);
    std::fread(spaceout, 1, windowsize, f);
  } else {
    std::memset(spaceout, 0, sizeof spaceout);
  }
  std::fclose(f);

  scanbriefing();
  blankwindow();
  briefloaded = true;
}

void scanbriefing() {
  inst = 0;
  page = 0;
  for (long i = 32; i < blen - 4; ++i) {
    unsigned before = brief[i - 1], at = brief[i], after = brief[i + 1];
    // A short string's length (3 to 110, high byte 0) followed by its text.
    if (at == 0 && after > 2 && before > 2 && before <= 110) {
      if (inst < maxtexts) flight[inst++] = static_cast<int>(i + 1);
    }
    // A long one: 111 to 255 with high byte 0, or high byte 1.
    if ((at == 1 && after > 2 && before > 2) || (at == 0 && after > 2 && before > 110)) {
      if (page < maxtexts) story[page++] = static_cast<int>(i + 1);
    }
    if (at == 1 && after < 2 && before < 2) brief[i] = 0;
  }
}

namespace {

bool chainstart(int i) {
  return spaceout[i] == 0x20 && spaceout[i + 1] == 0 && spaceout[i + 2] > 2;
}

// A chain of strings: length byte, one more byte, the text; a zero length
// ends it, and so does the end of the window. Gives the index of the zero
// length that ends the chain begun at from (windowsize past the window),
// blanking the texts on the way when asked to.
int chainend(int from, bool blank) {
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
void blankwindow() {
  int from = -1, end = -1;
  for (int i = 0; i <= windowsize - 3; ++i)
    if (i > end && chainstart(i)) {
      from = i;
      end = chainend(i, false);
    }
  if (from >= 0) chainend(from, true);
}

int titlelength() { return static_cast<int>(bounded(brief[0] - 1, 3)); }

int flightlength(int k) {
  if (k < 0 || k >= inst || flight[k] < 2) return 0;
  long at = flight[k];
  return static_cast<int>(bounded(brief[at - 2], at));
}

int storylength(int k) {
  if (k < 0 || k >= page || story[k] < 2) return 0;
  long at = story[k];
  return static_cast<int>(bounded(brief[at - 2] | brief[at - 1] << 8, at));
}

}  // namespace zandrel
