/*
 * Writes the mission's raw bytes as named hexadecimal lines and puts such lines back. bytespartof
 * turns a line's name into a part, and setbytes decodes the digits into that part of the mission.
 * The count fields decide which group records are listed and which are accepted, so the counts
 * line has to be applied ahead of the group lines that rely on it.
 */
#include "model/bytelisting.h"

#include "model/escape.h"
#include "model/wholenumber.h"

namespace zandrel {

namespace {

void line(std::string& out, const std::string& name, const unsigned char* p, int n) {
  out += "bytes " + name + ": " + hexbytes(p, n) + '\n';
}

// A number from 1 after a word and a blank, "ship group 3": 2 (from 0).
bool numbered(const std::string& name, const std::string& word, int most, int& index) {
  if (name.compare(0, word.size(), word) != 0 || name.size() == word.size()) return false;
  // "3" becomes index 2; a result below 1 from countfrom1 turns negative here and is refused by
  // the range test.
  index = countfrom1(std::string_view(name).substr(word.size()), 3) - 1;
  return index >= 0 && index < most;
}

std::string fromhex(const std::string& hex, unsigned char* to, size_t n) {
  if (hex.size() != 2 * n)
    return std::to_string(hex.size()) + " hexadecimal digits where " + std::to_string(n) +
           " bytes take " + std::to_string(2 * n);
  // All digits are checked before the first byte is written, so a faulty line leaves the target as
  // it was.
  for (size_t i = 0; i < hex.size(); ++i)
    if (hexdigit(hex[i]) < 0)
      return "a character that is no hexadecimal digit at " + std::to_string(i + 1);
  for (size_t i = 0; i < n; ++i)
    to[i] = static_cast<unsigned char>(hexdigit(hex[2 * i]) * 16 + hexdigit(hex[2 * i + 1]));
  return "";
}

}  // namespace

std::string bytelisting(const missiondata& m) {
  std::string out;
  line(out, "header", m.header, missionfile::headersize);
  for (int k = 0; k < missionfile::lines; ++k)
    line(out, "completion message " + std::to_string(k + 1), m.textfinish[k],
         missionfile::linesize);
  // setbytes unpacks the four bytes in this same order; changing one side alone would mix up the
  // fields.
  unsigned char counts[] = {m.ships[0], m.ships[1], m.objects[0], m.objects[1]};
  line(out, "counts", counts, sizeof counts);
  // Stops at the slots held as well, since a count can be larger than the array.
  for (int i = 0; i < m.ships[0] && i < shipslots; ++i)
    line(out, "ship group " + std::to_string(i + 1), m.buf[i], shipfield::size);
  for (int j = 0; j < m.objects[0] && j < objectslots; ++j)
    line(out, "object group " + std::to_string(j + 1), m.obj[j], objfield::size);
  return out;
}

bool bytespartof(const std::string& name, bytespart& part) {
  if (name == "header") return part = {bytespart::header, 0}, true;
  if (name == "counts") return part = {bytespart::counts, 0}, true;
  int i = 0;
  if (numbered(name, "completion message ", missionfile::lines, i))
    return part = {bytespart::message, i}, true;
  if (numbered(name, "ship group ", shipslots, i)) return part = {bytespart::ship, i}, true;
  if (numbered(name, "object group ", objectslots, i)) return part = {bytespart::object, i}, true;
  return false;
}

std::string setbytes(missiondata& m, const bytespart& part, const std::string& hex) {
  switch (part.what) {
    case bytespart::header: return fromhex(hex, m.header, missionfile::headersize);
    case bytespart::message: return fromhex(hex, m.textfinish[part.index], missionfile::linesize);
    case bytespart::counts: {
      // Decoded into a local array first, so counts past the slots are refused with the mission
      // unchanged.
      unsigned char counts[4];
      std::string fault = fromhex(hex, counts, sizeof counts);
      if (!fault.empty()) return fault;
      if (counts[0] > shipslots || counts[2] > objectslots)
        return std::to_string(counts[0]) + " ship groups and " + std::to_string(counts[2]) +
               " object groups, more than the " + std::to_string(shipslots) + " and " +
               std::to_string(objectslots) + " a mission holds";
      m.ships[0] = counts[0];
      m.ships[1] = counts[1];
      m.objects[0] = counts[2];
      m.objects[1] = counts[3];
      return "";
    }
    // applylisting sorts by index and then by kind, so counts (index 0, kind 2) comes before ship
    // group 1 (index 0, kind 3) and this test sees the new count.
    case bytespart::ship:
      if (part.index >= m.ships[0])
        return "there are " + std::to_string(m.ships[0]) + " ship groups";
      return fromhex(hex, m.buf[part.index], shipfield::size);
    case bytespart::object:
      if (part.index >= m.objects[0])
        return "there are " + std::to_string(m.objects[0]) + " object groups";
      return fromhex(hex, m.obj[part.index], objfield::size);
  }
  return "";
}

}  // namespace zandrel
