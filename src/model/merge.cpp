/*
 * Merges by cutting the mission file's images into named units, each with a locator that finds its
 * bytes in whichever mission it is given. The merge runs one list of units over base, ours and
 * theirs, and records for each unit whose bytes win, or a conflict described in the listing's
 * words. Only when no unit conflicts are the winning bytes copied into merged, mission-wide units
 * first, because the group counts written there decide which group records the later locators can
 * reach.
 */
#include "model/merge.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "model/fieldrules.h"
#include "model/fieldtable.h"

namespace zandrel {

namespace {

// A field's bytes in one version: where they lie, or null when the version
// has no such group.
using locate = std::function<unsigned char*(missiondata&)>;

// The smallest piece the merge takes whole from one side. If ours changes one byte of a two-byte
// unit and theirs the other, that is a conflict, not a mix of both.
struct unit {
  std::string name;  // the listing's field name, when the listing shows it
  size_t size;
  locate at;
  section where;
  int group;
  const char* rule;  // the field rule that shows it, or null: shown as bytes
  int number = 0;    // for a numbered rule
};

// The bytes 42 01 give 0x0142. Longer units also print last byte first, so a text shown this way
// reads backwards.
std::string hex(const unsigned char* p, size_t n) {
  std::string out = "0x";
  char two[3];
  for (size_t i = n; i-- > 0;) {  // a word as its value: high byte first
    std::snprintf(two, sizeof two, "%02x", p[i]);
    out += two;
  }
  return out;
}

// Several rules can share a section and name, so one that does not apply to this group is passed
// over and the search goes on. When no rule is left the raw bytes are shown. The cast is there
// because locators take a mission they may write to; here it is only read.
std::string shown(const unit& u, const missiondata& m) {
  auto& v = const_cast<missiondata&>(m);
  const unsigned char* p = u.at(v);
  if (!p) return "no such group";
  if (u.rule)
    for (const fieldrule& r : fieldrules())
      if (r.where == u.where && std::strcmp(r.name, u.rule) == 0) {
        if (r.applies && !r.applies(u.group)) continue;
        return r.show(m, u.group, u.number);
      }
  return hex(p, u.size);
}

// The readable field a word of a ship group belongs to, by its offset.
const char* shipword(int at) {
  for (const fielddef* f : fieldtable::shipwords)
    if (f->at == at) return f->name;
  return nullptr;
}

// The list depends on no mission: it covers all slots, and a locator gives null for a group beyond
// the count of the mission it is handed.
std::vector<unit> units() {
  std::vector<unit> out;
  using namespace missionfile;
  auto add = [&](std::string name, size_t size, locate at, section where, int group,
                 const char* rule) {
    out.push_back({std::move(name), size, std::move(at), where, group, rule});
  };
  for (int k = 0; k < headersize; ++k) {
    const char* rule = k == lengthbyte      ? "length"
                       : k == podsbyte      ? "escape pods"
                       : k == deathstarbyte ? "death star"
                                            : nullptr;
    add(
        rule ? std::string("mission ") + rule : "header byte " + std::to_string(k), 1,
        [k](missiondata& m) { return m.header + k; }, section::mission, 0, rule);
  }
  for (int k = 0; k < lines; ++k) {
    add(
        "mission completion message " + std::to_string(k + 1), linesize,
        [k](missiondata& m) { return m.textfinish[k]; }, section::mission, 0, "completion message");
    // The add helper leaves number at 0, so the line number, counted from 1, is set on the unit
    // just added.
    out.back().number = k + 1;
  }
  for (bool ships : {true, false}) {
    const char* kind = ships ? "ship" : "object";
    auto count = [ships](missiondata& m) { return ships ? m.ships : m.objects; };
    add(std::string("mission ") + kind + " groups", 1, count, section::mission, 0,
        ships ? "ship groups" : "object groups");
    // The count's second byte is a unit of its own, so that it is carried through the merge
    // although only the first byte is used as the count.
    add(
        std::string(kind) + " group count's high byte", 1,
        [count](missiondata& m) { return count(m) + 1; }, section::mission, 0, nullptr);
  }
  for (int i = 0; i < shipslots; ++i) {
    std::string group = sectionname(section::ship, i);
    // The count is read when the locator runs, not when the list is built. On merged, the same
    // locator therefore reaches an added group only after the new count has been copied in.
    auto rec = [i](int at) {
      return [i, at](missiondata& m) { return i < m.ships[0] ? m.buf[i] + at : nullptr; };
    };
    using namespace shipfield;
    add(group + "designation", textsize, rec(designation), section::ship, i, "designation");
    add(group + "cargo", textsize, rec(cargo), section::ship, i, "cargo");
    add(group + "special cargo", textsize, rec(specialcargo), section::ship, i, "special cargo");
    for (int at = specialship; at < size; at += 2) {
      const char* rule = shipword(at);
      // One word has two meanings: the first ship group shows it as its initial speed, the others
      // as their docking duration.
      if (at == speeddock) rule = i == 0 ? "initial speed" : "docking duration";
      std::string name = group + (rule ? rule : "word " + std::to_string(at));
      // The coordinate words lie in three runs, all X, then all Y, then all Z, so the offset alone
      // tells the axis.
      if (rule && at >= xpos && at < posused) name += at < ypos ? " X" : at < zpos ? " Y" : " Z";
      add(name, 2, rec(at), section::ship, i, rule);
    }
  }
  for (int j = 0; j < objectslots; ++j) {
    std::string group = sectionname(section::object, j);
    auto rec = [j](int at) {
      return [j, at](missiondata& m) { return j < m.objects[0] ? m.obj[j] + at : nullptr; };
    };
    using namespace objfield;
    add(group + "bytes 0 to 49", objtype, rec(0), section::object, j, nullptr);
    // With the 50 bytes above, these parts cover the 70-byte record exactly once: 4 single bytes,
    // 3 words, 4 single bytes and 6 at the end. A gap would leave ours in place and lose a change
    // made in theirs.
    const struct {
      int at;
      size_t size;
      const char* rule;
      const char* name;
    } parts[] = {{objtype, 1, "type", "type"},          {owner, 1, "owner", "owner"},
                 {layout, 1, "layout", "layout"},       {quantity, 1, "quantity", "quantity"},
                 {objx, 2, "location", "location X"},   {objy, 2, "location", "location Y"},
                 {objz, 2, "location", "location Z"},   {objtype + 1, 1, nullptr, "byte 51"},
                 {owner + 1, 1, nullptr, "byte 53"},    {layout + 1, 1, nullptr, "byte 55"},
                 {quantity + 1, 1, nullptr, "byte 57"}, {objz + 2, 6, nullptr, "bytes 64 to 69"}};
    for (const auto& p : parts) add(group + p.name, p.size, rec(p.at), section::object, j, p.rule);
  }
  return out;
}

bool equal(const unsigned char* a, const unsigned char* b, size_t n) {
  // Two missing groups are equal; a missing group and a present one never are, which makes adding
  // or removing a group a change.
  if (!a || !b) return a == b;
  return std::memcmp(a, b, n) == 0;
}

}  // namespace

// merged is overwritten before the versions are compared and taken points into ours and theirs, so
// merged must be a separate object from all three inputs.
std::vector<mergeconflict> mergemission(const missiondata& base, const missiondata& ours,
                                        const missiondata& theirs, missiondata& merged) {
  static const std::vector<unit> all = units();
  auto& b = const_cast<missiondata&>(base);
  auto& o = const_cast<missiondata&>(ours);
  auto& t = const_cast<missiondata&>(theirs);
  merged = ours;
  std::vector<mergeconflict> conflicts;
  // The counts first, so that every group the merge keeps has its place.
  std::vector<const unsigned char*> taken(all.size());
  for (size_t n = 0; n < all.size(); ++n) {
    const unit& u = all[n];
    const unsigned char *pb = u.at(b), *po = u.at(o), *pt = u.at(t);
    // With 3 ship groups in base and 2 in ours, all ship fields that base has count as changed by
    // ours. If theirs then edits the cargo of group 1, that is a conflict, even if ours left that
    // group alone.
    bool fewer = u.where == section::ship     ? ours.ships[0] < base.ships[0]
                 : u.where == section::object ? ours.objects[0] < base.objects[0]
                                              : false;
    bool fewert = u.where == section::ship     ? theirs.ships[0] < base.ships[0]
                  : u.where == section::object ? theirs.objects[0] < base.objects[0]
                                               : false;
    // Alike only when both sides' groups stand where they stood alike.
    // A group the base does not have cannot have moved.
    if (!pb) fewer = fewert = false;
    bool alike = equal(po, pt, u.size) && fewer == fewert;
    bool changedo = fewer || !equal(pb, po, u.size);
    bool changedt = fewert || !equal(pb, pt, u.size);
    if (alike || !changedt)
      taken[n] = po;
    else if (!changedo)
      taken[n] = pt;
    else if (std::none_of(conflicts.begin(), conflicts.end(),  // a field of several words once
                          [&](const mergeconflict& c) { return c.field == u.name; }))
      conflicts.push_back({u.name, shown(u, base), shown(u, ours), shown(u, theirs)});
  }
  // The copying starts below this point, so a conflict in one field keeps all the others from
  // being merged too.
  if (!conflicts.empty()) return conflicts;
  // Counts first (they are among the first units), then every field in its place.
  for (size_t n = 0; n < all.size(); ++n)
    if (all[n].where == section::mission && taken[n])
      std::memcpy(all[n].at(merged), taken[n], all[n].size);
  for (size_t n = 0; n < all.size(); ++n)
    if (all[n].where != section::mission && taken[n])
      if (unsigned char* to = all[n].at(merged)) std::memcpy(to, taken[n], all[n].size);
  return conflicts;
}

}  // namespace zandrel
