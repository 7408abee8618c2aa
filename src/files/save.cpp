#include "files/save.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "console/signals.h"
#include "files/emergency.h"
#include "files/files.h"
#include "files/filesstate.h"
#include "model/saveimage.h"

namespace zandrel {

namespace {

bool put(std::FILE* f, const unsigned char* bytes, size_t size) {
  return std::fwrite(bytes, size, 1, f) != 0;
}

// The old file a block at a time into the new content, with the model's
// bytes in their places: memory stays small whatever the file's length, and
// an ending signal stops the copy (the old file then stays as it was).
bool copypatched(const rewrite& out, const std::vector<patchbyte>& patch, long long length) {
  std::vector<unsigned char> block(static_cast<size_t>(std::min<long long>(length, 1 << 16)));
  for (long long from = 0; from < length;) {
    if (endingsignal()) {
      errno = EINTR;
      return false;
    }
    size_t want = static_cast<size_t>(
        std::min<long long>(length - from, static_cast<long long>(block.size())));
    ssize_t n = pread(out.old, block.data(), want, static_cast<off_t>(from));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENODATA;  // shorter than it was a moment ago
      return false;
    }
    long long to = from + n;
    // In the patch's order, so that where two places overlap the later one
    // counts; a pass per block costs less than sorting for the few blocks of
    // a briefing.
    for (const patchbyte& p : patch)
      if (p.at >= from && p.at < to) block[static_cast<size_t>(p.at - from)] = p.value;
    if (std::fwrite(block.data(), 1, static_cast<size_t>(n), out.f) != static_cast<size_t>(n))
      return false;
    from = to;
  }
  return true;
}

// The patch as places in ascending order, each once with the value that
// counts (the last put there).
std::vector<std::pair<long long, unsigned char>> placesof(std::vector<patchbyte> patch) {
  std::stable_sort(patch.begin(), patch.end(),
                   [](const patchbyte& a, const patchbyte& b) { return a.at < b.at; });
  std::vector<std::pair<long long, unsigned char>> places;
  for (const patchbyte& b : patch) {
    if (!places.empty() && places.back().first == b.at)
      places.back().second = b.value;
    else
      places.emplace_back(b.at, b.value);
  }
  return places;
}

// The briefing just written, opened again to be held: only when it is still
// the file written.
int openheld(const std::string& path, const fileid& written) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  fileid now = identityof(fd);
  if (compare(written, now) == filechange::none && written.known) return fd;
  close(fd);
  return -1;
}

missionsaved failedwith(const char* failure) {
  missionsaved s;
  s.failure = failure;
  return s;
}

}  // namespace

missionsaved savemission(missiondata& m, bool overwrite) {
  return savemissionto(m, m.currentfile, overwrite);
}

missionsaved savemissionto(missiondata& m, const char* path, bool overwrite) {
  using namespace missionfile;
  rewrite out;
  auto refused = [&out] { return missionsaved{nullptr, true, out.another, out.linkto}; };
  if (!beginrewrite(out, path, true, &thefiles().missionseen,
                    overwrite ? filechange::replaced : filechange::none))
    return out.change != filechange::none ? refused() : failedwith("Unable to open file");
  if (m.header[0] == 0) m.header[0] = defaultfirst;
  std::vector<unsigned char> bytes = missionbytes(m);
  const unsigned char* at = bytes.data();
  const char* failure = nullptr;
  // Each part as the file lays it out, each with what its failure is called.
  auto next = [&](size_t size, const char* text) {
    if (failure) return;
    if (!put(out.f, at, size)) failure = text;
    at += size;
  };
  next(headersize, "Unable to write");
  for (int k = 0; k < lines; ++k) next(linesize, "Unable to write to file");
  next(countsize, "Unable to write");
  next(countsize, "Unable to write");
  for (int i = 0; i < m.ships[0] && i < shipslots; ++i)
    next(shipfield::size, "Unable to write to file");
  for (int j = 0; j < m.objects[0] && j < objectslots; ++j)
    next(objfield::size, "Unable to write to file");
  if (failure) {
    droprewrite(out);
    return failedwith(failure);
  }
  // A buffered write can fail only here (a full disk): then nothing was written.
  bool ok = endrewrite(out);
  if (out.after.known)
    thefiles().missionseen = out.after;  // the old bytes put back count as unchanged
  if (!ok && out.change != filechange::none && errno == 0) return refused();
  if (!ok) return failedwith("Unable to write to file");
  notemission(m);
  return {};
}

briefingsaved savebriefing(const missiondata& m, bool overwrite) {
  return savebriefingto(m, m.brieffile, overwrite);
}

briefingsaved savebriefingto(const missiondata& m, const char* path, bool overwrite) {
  rewrite out;
  if (!m.briefloaded) return briefingsaved::notfound;
  auto refused = [&out] {
    return out.change == filechange::touched ? briefingsaved::touched : briefingsaved::replaced;
  };
  if (!beginrewrite(out, path, false, &thefiles().briefingseen,
                    overwrite ? filechange::touched : filechange::none))
    return out.change != filechange::none ? refused() : briefingsaved::notfound;
  // Read through the descriptor that is written, so the patch fits the file it goes to; one
  // of another length than the one read was refused above as replaced.
  long long length = 0;
  if (!oldlength(out, length)) {
    droprewrite(out);
    return briefingsaved::notfound;
  }
  std::vector<patchbyte> patch = briefingpatch(m, static_cast<long>(length));
  bool ok;
  if (out.temp.empty()) {
    ok = endpatch(out, placesof(patch));
  } else {
    ok = copypatched(out, patch, length);
    if (!ok) droprewrite(out);
    ok = ok && endrewrite(out);
  }
  if (out.after.known) thefiles().briefingseen = out.after;
  if (!ok && out.change != filechange::none && errno == 0) return refused();
  if (!ok) return briefingsaved::failed;
  notebriefing(m, static_cast<long>(length));
  holdbriefing(openheld(out.path, out.after));
  return briefingsaved::written;
}

}  // namespace zandrel
