#include "model/applylisting.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <tuple>

#include "model/bytelisting.h"
#include "model/escape.h"
#include "model/fieldrules.h"
#include "model/wholenumber.h"

namespace zandrel {

namespace {

// Views into the lines, which outlive the reading: a whole listing has
// thousands of lines, and most change nothing.
using view = std::string_view;

view trimmed(view s) {
  size_t from = s.find_first_not_of(' '), to = s.find_last_not_of(' ');
  return from == view::npos ? view() : s.substr(from, to - from + 1);
}

// One line understood: which field of which group, in the order fields are
// set (the bytes first, then the mission's fields with the group counts,
// the groups, the briefing).
struct entry {
  int rank = 0;  // 0 bytes, then 1 + the section
  int group = 0;
  int rule = 0;  // index in fieldrules(), or the bytes part's kind
  int number = 0;
  bytespart part;
  view name, value;
  int line = 0;
  auto key() const { return std::tie(rank, group, rule, number); }
};

// "ship group 12 " and the like: the section and its group (from 0). A
// group past the slots gives false, with slots set to the slots there are.
bool sectionof(view name, section& s, int& group, size_t& after, int* slots = nullptr) {
  static const struct {
    view word;
    section s;
    int slots;
  } words[] = {{"ship group ", section::ship, shipslots},
               {"object group ", section::object, objectslots},
               {"mission ", section::mission, 0},
               {"briefing ", section::briefing, 0}};
  for (const auto& w : words) {
    if (name.substr(0, w.word.size()) != w.word) continue;
    s = w.s;
    group = 0;
    after = w.word.size();
    if (!w.slots) return true;
    size_t space = name.find(' ', w.word.size());
    if (space == view::npos) return false;
    group = countfrom1(name.substr(w.word.size(), space - w.word.size()), 3) - 1;
    after = space + 1;
    if (group >= w.slots && slots) *slots = w.slots;
    return group >= 0 && group < w.slots;
  }
  return false;
}

// The rule a field name names, with its number for a numbered one.
int ruleof(section s, view field, int& number) {
  const auto& rules = fieldrules();
  for (size_t i = 0; i < rules.size(); ++i) {
    const fieldrule& r = rules[i];
    if (r.where != s) continue;
    view name = r.name;
    if (!r.count && field == name) return static_cast<int>(i);
    if (r.count && field.size() > name.size() + 1 && field.substr(0, name.size()) == name &&
        field[name.size()] == ' ') {
      number = countfrom1(field.substr(name.size() + 1), 2);
      if (number > 0) return static_cast<int>(i);
    }
  }
  return -1;
}

size_t distance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// The known name nearest a name no field has, for the message.
std::string nearest(view name) {
  std::vector<std::string> known = {
      "bytes header",       "bytes counts",         "bytes completion message 1",
      "bytes ship group 1", "bytes object group 1", "briefing file"};
  section s;
  int group = 0;
  size_t after = 0;
  bool insection = sectionof(name, s, group, after);
  for (const fieldrule& r : fieldrules()) {
    if (insection && r.where != s) continue;
    std::string full = sectionname(r.where, insection ? group : 0) + r.name;
    known.push_back(r.count ? full + " 1" : full);
  }
  std::string best;
  size_t bestd = std::string::npos;
  for (const auto& k : known)
    if (size_t d = distance(std::string(name), k); d < bestd) bestd = d, best = k;
  return best;
}

std::string parse(const listingline& l, entry& e) {
  view text = l.text;
  size_t colon = text.find(": ");
  if (colon == view::npos && !text.empty() && text.back() == ':') colon = text.size() - 1;
  if (colon == view::npos)
    return "\"" + escapedname(text) + "\" is no field's line (NAME: VALUE, as the listing has it)";
  e.name = text.substr(0, colon);
  e.value = trimmed(colon + 2 <= text.size() ? text.substr(colon + 2) : view());
  e.line = l.number;
  if (e.name.substr(0, 6) == "bytes " && bytespartof(std::string(e.name.substr(6)), e.part)) {
    e.rank = 0;
    e.rule = e.part.what;
    e.group = e.part.index;
    return "";
  }
  if (e.name == "briefing file") {
    e.rank = -1;  // says only whether the listing had a briefing: nothing to set
    return "";
  }
  section s;
  size_t after = 0;
  int slots = 0;
  if (sectionof(e.name, s, e.group, after, &slots)) {
    e.rank = 1 + static_cast<int>(s);
    e.rule = ruleof(s, e.name.substr(after), e.number);
    if (e.rule >= 0) return "";
  } else if (slots) {
    return escapedname(e.name) + ": a mission holds " + std::to_string(slots) +
           (s == section::ship ? " ship groups" : " object groups");
  }
  return "no field is called \"" + escapedname(e.name) + "\" (the nearest is \"" + nearest(e.name) +
         "\")";
}

// Sets one field of work; "" when it was taken (or shows so already).
std::string apply(missiondata& work, const entry& e, bool briefing) {
  if (e.rank == 0) return setbytes(work, e.part, std::string(e.value));
  const fieldrule& r = fieldrules()[e.rule];
  if (!r.set) return "";  // worked out from others, or as the file has it
  if (r.where == section::ship && e.group >= work.ships[0])
    return "there are " + std::to_string(work.ships[0]) + " ship groups";
  if (r.where == section::object && e.group >= work.objects[0])
    return "there are " + std::to_string(work.objects[0]) + " object groups";
  if (r.applies && !r.applies(e.group))
    return std::string("ship group ") + std::to_string(e.group + 1) + " has no " + r.name +
           (e.group ? " (only ship group 1 has one)" : "");
  if (r.where == section::briefing && !briefing) return "the mission has no briefing here";
  if (r.count && e.number > r.count(work))
    return "the briefing has " + std::to_string(r.count(work)) + " of them";
  if (trimmed(r.show(work, e.group, e.number)) == e.value) return "";
  return r.set(work, e.group, e.number, std::string(e.value));
}

}  // namespace

std::vector<listingline> listinglines(const std::string& text) {
  std::vector<listingline> lines;
  size_t from = 0;
  for (int n = 1; from < text.size(); ++n) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back({n, line});
    from = end + 1;
  }
  return lines;
}

std::vector<listingfault> applylisting(missiondata& m, const std::vector<listingline>& lines,
                                       bool briefing) {
  std::vector<listingfault> faults;
  std::vector<entry> entries;
  for (const listingline& l : lines) {
    if (trimmed(l.text).empty() || l.text[0] == '#') continue;
    entry e;
    if (std::string fault = parse(l, e); !fault.empty())
      faults.push_back({l.number, fault});
    else if (e.rank >= 0)
      entries.push_back(e);
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const entry& a, const entry& b) { return a.key() < b.key(); });
  auto work = std::make_unique<missiondata>(m);
  for (size_t i = 0; i < entries.size(); ++i) {
    const entry& e = entries[i];
    std::string fault;
    if (i > 0 && entries[i - 1].key() == e.key())
      fault = "given again (first on line " + std::to_string(entries[i - 1].line) + ")";
    else
      fault = apply(*work, e, briefing);
    if (!fault.empty()) faults.push_back({e.line, escapedname(e.name) + ": " + fault});
  }
  std::stable_sort(faults.begin(), faults.end(),
                   [](const listingfault& a, const listingfault& b) { return a.line < b.line; });
  if (faults.empty()) m = *work;
  return faults;
}

}  // namespace zandrel
