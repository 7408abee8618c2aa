#include "files/load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "console/signals.h"
#include "files/emergency.h"
#include "files/files.h"
#include "files/filesstate.h"
#include "model/briefing.h"

namespace zandrel {

namespace {

// A name buffer set from a base name and an extension. The base names that
// get here have been checked, so nothing is ever cut; the bound is the buffer's.
void setname(char* to, const char* base, const char* ext) {
  size_t n = strnlen(base, namesize - 1);
  size_t e = std::strlen(ext);
  if (n + e > namesize - 1) e = namesize - 1 - n;
  std::memcpy(to, base, n);
  std::memcpy(to + n, ext, e);
  to[n + e] = '\0';
}

// A read that yields nothing ends the load. At the end of the file there is
// no error number; it is reported as no data.
missionread readfailed(std::FILE* f, const char* text) {
  int err = std::ferror(f) && errno ? errno : ENODATA;
  std::fclose(f);
  errno = err;
  return {missionread::failed, text};
}

// The identity of a file by its name, for a copy's file.
fileid identityofname(const char* name) {
  std::FILE* f = openread(name);
  if (!f) return {};
  fileid id = identityof(fileno(f));
  std::fclose(f);
  return id;
}

bool readat(std::FILE* f, long offset, unsigned char* into, size_t size) {
  std::fseek(f, offset, SEEK_SET);
  errno = 0;
  return std::fread(into, 1, size, f) > 0;  // a part is taken as far as it goes
}

}  // namespace

std::FILE* openmission(const char* base, char* found, std::vector<std::string>* competing) {
  if (competing) competing->clear();
  if (!basenameok(base)) {
    openrecovered(nullptr);
    errno = ENOENT;
    return nullptr;
  }
  char name[namesize];
  setname(name, base, xwi);
  if (!findfile(name, found, namesize, competing)) {
    openrecovered(nullptr);
    return nullptr;
  }
  thefiles().readingcopy = false;
  if (std::FILE* copy = openrecovered(found)) {
    thefiles().readingcopy = true;
    thefiles().copystandsfor = identityofname(found);
    return copy;
  }
  return openread(found);
}

missionread readmissionfile(std::FILE* f, missiondata& into) {
  filesstate& fs = thefiles();
  using namespace missionfile;
  fs.lastread = fs.readingcopy ? fs.copystandsfor : identityof(fileno(f));
  fs.readingcopy = false;
  errno = 0;
  if (std::fread(into.header, 1, sizeof into.header, f) == 0)
    return readfailed(f, "Unable to read");
  std::fseek(f, shipcountat, SEEK_SET);
  std::fread(into.ships, 1, countsize, f);
  std::fseek(f, objcountat, SEEK_SET);
  std::fread(into.objects, 1, countsize, f);

  int s = into.ships[0], o = into.objects[0];
  // Taking only what fits would drop the rest at the next save: refuse.
  if (s > shipslots || o > objectslots) {
    std::fclose(f);
    return {missionread::toomany, nullptr, s, o};
  }
  const char* const failure = "Unable to read from file";
  for (int k = 0; k < lines; ++k)
    if (!readat(f, textat + long{linesize} * k, into.textfinish[k], linesize))
      return readfailed(f, failure);
  for (int i = 0; i < s; ++i)
    if (!readat(f, shipat(i), into.buf[i], shipfield::size)) return readfailed(f, failure);
  for (int j = 0; j < o; ++j)
    if (!readat(f, objat(s, j), into.obj[j], objfield::size)) return readfailed(f, failure);
  std::fclose(f);
  return {};
}

void namemission(missiondata& m, const char* base, const char* found,
                 std::vector<std::string>* competing) {
  filesstate& fs = thefiles();
  setname(m.rawfile, base, "");
  setname(m.currentfile, found, "");
  if (!findbriefing(found, brf, m.brieffile, namesize, competing)) {
    // Not there (or not told apart): the name it would have, which does not open.
    size_t n = std::strlen(found);
    size_t stem = n >= 4 ? n - 4 : n;
    char name[namesize];
    std::memcpy(name, found, stem);
    name[stem] = '\0';
    setname(m.brieffile, name, brf);
  }
  m.briefloaded = false;  // until the briefing of this mission has been read
  fs.missionseen = fs.lastread;
  fs.briefingseen = fileid{};
  holdbriefing(-1);
}

bool readbriefing(missiondata& m) {
  std::string copy = recoveredbriefing(m.brieffile);
  std::FILE* f = openread(copy.empty() ? m.brieffile : copy.c_str());
  if (!f) return false;
  // The file a save will patch is held open, read-only, for the emergency
  // copies: from a copy, the briefing file it stands for.
  int held = -1;
  if (copy.empty()) {
    held = fcntl(fileno(f), F_DUPFD_CLOEXEC, 0);
  } else if (std::FILE* file = openread(m.brieffile)) {
    held = fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
    std::fclose(file);
  }
  fileid read = held >= 0 ? identityof(held) : fileid{};
  // A copy was made from a briefing of its own length: a file of another
  // length under the name now is not that one, and a save refuses it.
  if (!copy.empty() && read.known) read.size = identityof(fileno(f)).size;
  if (!readbriefingfile(f, m)) {
    if (held >= 0) close(held);
    return false;
  }
  thefiles().briefingseen = read;
  holdbriefing(held);
  return true;
}

bool readbriefingfile(std::FILE* f, missiondata& m) {
  using namespace briefingfile;
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && st.st_size > largest) {
    std::fclose(f);
    errno = EFBIG;
    return false;
  }
  unsigned char n = 0;  // a file too short to hold N has no craft entries
  std::fseek(f, countbyte, SEEK_SET);
  std::fread(&n, 1, 1, f);

  std::fseek(f, 0, SEEK_END);
  long length = std::ftell(f);

  // The title record lies an even distance of at least 1000 bytes before the
  // end; look further back until it turns up or the start of the file is near.
  // Without a look at all, the search ends where it began, at the end. The
  // file is read a large block at a time from its end, so a long one costs a
  // few reads, not one per pair.
  long count = titlenearest, after = length;
  bool found = false;
  std::vector<unsigned char> block(1 << 16);
  while (!found && length - titlemargin > count) {
    if (endingsignal()) {  // a long search gives way to a signal that ends the program
      std::fclose(f);
      errno = EINTR;
      return false;
    }
    long end = length - count + 2;  // the block ends with the next pair
    long from = std::max(0L, end - static_cast<long>(block.size()));
    size_t want = static_cast<size_t>(end - from), have = 0;
    if (std::fseek(f, from, SEEK_SET) == 0) have = std::fread(block.data(), 1, want, f);
    std::fill(block.begin() + static_cast<long>(have), block.begin() + static_cast<long>(want), 0);
    for (; !found && length - titlemargin > count && length - count >= from; count += 2) {
      found = titlemarker(&block[static_cast<size_t>(length - count - from)]);
      after = length - count + 2;
    }
  }
  long t = after - 4;  // the record's length bytes come 2 before the pair
  if (t < 0) t = 0;    // a file under 4 bytes: its text block is all of it
  m.bships[0] = n;
  m.binfo = m.bstart = t;

  long whole = length - t;
  m.briefcut = whole > briefsize;
  long want = m.briefcut ? briefsize : whole;
  std::fseek(f, t, SEEK_SET);
  m.blen = static_cast<long>(std::fread(m.brief, 1, static_cast<size_t>(want), f));

  // A text block that starts too near the file's start has no window.
  if (t >= windowback) {
    std::fseek(f, t - windowback, SEEK_SET);
    std::fread(m.spaceout, 1, windowsize, f);
  } else {
    std::memset(m.spaceout, 0, sizeof m.spaceout);
  }
  std::fclose(f);

  scanbriefing(m);
  blankwindow(m);
  m.briefloaded = true;
  return true;
}

}  // namespace zandrel
