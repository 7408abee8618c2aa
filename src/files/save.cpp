#include "files/save.h"

#include <cstdio>
#include <vector>

#include "files/emergency.h"
#include "files/files.h"
#include "model/saveimage.h"

namespace zandrel {

namespace {

bool put(std::FILE* f, const unsigned char* bytes, size_t size) {
  return std::fwrite(bytes, size, 1, f) != 0;
}

}  // namespace

missionsaved savemission(missiondata& m, bool overwrite) {
  using namespace missionfile;
  rewrite out;
  if (!beginrewrite(out, m.currentfile, true, &missionseen,
                    overwrite ? filechange::replaced : filechange::none))
    return out.change != filechange::none ? missionsaved{nullptr, true}
                                          : missionsaved{"Unable to open file"};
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
    return {failure};
  }
  // A buffered write can fail only here (a full disk): then nothing was written.
  bool ok = endrewrite(out);
  if (out.after.known) missionseen = out.after;  // the old bytes put back count as unchanged
  if (!ok) return {"Unable to write to file"};
  notemission(m);
  return {};
}

briefingsaved savebriefing(const missiondata& m, bool overwrite) {
  std::vector<unsigned char> bytes;
  rewrite out;
  if (!m.briefloaded) return briefingsaved::notfound;
  if (!beginrewrite(out, m.brieffile, false, &briefingseen,
                    overwrite ? filechange::touched : filechange::none)) {
    if (out.change == filechange::touched) return briefingsaved::touched;
    if (out.change == filechange::replaced) return briefingsaved::replaced;
    return briefingsaved::notfound;
  }
  // Read through the descriptor that is written, so the patch fits the file it goes to.
  if (!readold(out, bytes)) {
    droprewrite(out);
    return briefingsaved::notfound;
  }
  if (briefingseen.known && static_cast<long long>(bytes.size()) != briefingseen.size) {
    droprewrite(out);
    return briefingsaved::replaced;
  }
  patchbriefing(bytes, m);
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out.f) == bytes.size();
  if (!ok) droprewrite(out);
  ok = ok && endrewrite(out);
  if (out.after.known) briefingseen = out.after;
  if (!ok) return briefingsaved::failed;
  notebriefing(bytes);
  return briefingsaved::written;
}

}  // namespace zandrel
