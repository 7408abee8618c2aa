/*
 * Examines a mission and its briefing without changing them and gathers what it finds as a list,
 * each finding with a level, a place and a text. checkmission drives it: mission-wide counts
 * first, then the ship groups, the object groups and last the briefing, all adding to one findings
 * value, so the list comes out in that order. The editor's limits are read from the field table,
 * so tests and messages follow a change there.
 */
#include "model/checks.h"

#include "model/briefing.h"
#include "model/fields.h"
#include "model/fieldtable.h"
#include "model/grouprules.h"
#include "model/objectkinds.h"
#include "model/shiptexts.h"
#include "model/vocabulary.h"

namespace zandrel {

namespace {

namespace ft = fieldtable;
using std::to_string;

// Collects the findings; where labels whatever add stores next, so each part must set it before
// its first check.
struct findings {
  std::vector<finding> out;
  std::string where;
  void add(finding::level l, const std::string& what) { out.push_back({l, where, what}); }
  void unknown(const char* field, int code, bool known) {
    if (!known)
      add(finding::error, std::string(field) + " code " + to_string(code) + " is unknown");
  }
  // A coded field of rec: the codes the table gives it are the ones it has
  // words for.
  void unknown(const unsigned char* rec, const fielddef& d) {
    int code = getbyte(rec, d.at);
    unknown(d.name, code, d.takes(code));
  }
};

// A group reference of group i: none, the group itself, or a group that must
// exist among count.
void reference(findings& f, int i, int to, int count, const std::string& what) {
  // to counts groups from 0, and the self test comes first: in ship group 3 a byte of 2 is
  // reported as the group itself.
  if (to == i)
    f.add(finding::error, what + " the group itself");
  else if (!groupexists(to, count))
    f.add(finding::error, what + " ship group " + to_string(to + 1) + ", which does not exist");
}

void shipgroup(findings& f, const missiondata& m, int i) {
  using namespace shipfield;
  const unsigned char* rec = m.buf[i];
  int count = m.ships[0];
  f.where = "ship group " + to_string(i + 1);

  for (int t : {1, 2}) {
    int at = t == 1 ? target1 : target2;
    if (namesgroup(rec, at))
      reference(f, i, getbyte(rec, at), count, "target " + to_string(t) + " names");
  }
  if (arrivesafter(rec)) reference(f, i, getbyte(rec, arriveafter), count, "arrives after");
  if (namesgroup(rec, mothership))
    reference(f, i, getbyte(rec, mothership), count, "mothership is");

  int craft = getbyte(rec, shipcount);
  int special = getbyte(rec, specialship);
  // special counts craft from 0 and player from 1, so only special gets + 1 in its message.
  if (specialpastcraft(rec))
    f.add(finding::warning,
          "special cargo is on craft " + to_string(special + 1) + " of " + to_string(craft));
  int player = getbyte(rec, playership);
  // The player flies a craft of the first group: without one the game has
  // no player's craft.
  if (i == 0 && craft == 0)
    f.add(finding::error, "no craft, so the player has none");
  else if (i == 0 && playerpastcraft(rec))
    f.add(finding::error, "player flies craft " + to_string(player) + " of " + to_string(craft));
  if (i > 0 && player != 0)
    f.add(finding::warning,
          "player craft " + to_string(player) + " is set outside the first group");

  // Listing a coded field here is enough to have it checked, as its offset, name and accepted
  // codes come from its fielddef.
  for (const fielddef* d : {&ft::crafttype, &ft::side, &ft::handicap, &ft::formation, &ft::level,
                            &ft::command, &ft::goal, &ft::color})
    f.unknown(rec, *d);
  int cond = getbyte(rec, arrivecond);
  // An event of 0 (none) is known here, though the prompt stores 1 to 6.
  if (arrivesafter(rec)) f.unknown("arrival event", cond, cond <= ft::arrivalevent.hi);

  if (craft > ft::craft.hi)
    f.add(finding::warning, to_string(craft) + " craft, more than the " + to_string(ft::craft.hi) +
                                " the editor takes");
  int w = getbyte(rec, waves);
  if (w > ft::waves.hi)
    f.add(finding::warning,
          to_string(w) + " waves, more than the " + to_string(ft::waves.hi) + " the editor takes");
}

void objectgroup(findings& f, const missiondata& m, int j) {
  using namespace objfield;
  const unsigned char* rec = m.obj[j];
  f.where = "object group " + to_string(j + 1);
  int type = getbyte(rec, objtype);
  f.unknown(rec, ft::objecttype);
  f.unknown(rec, ft::owner);
  // The layout byte is judged only for types that have a layout; for others its value raises
  // nothing.
  if (haslayout(type)) f.unknown(rec, ft::layout);
  int q = getbyte(rec, quantity), most = ismine(type) ? ft::mines.hi : ft::quantity.hi;
  if (q > most)
    f.add(finding::warning,
          "quantity " + to_string(q) + ", more than the " + to_string(most) + " the editor takes");
}

// A text of length n from index at runs past the text block held.
bool past(const missiondata& m, long at, long n) { return n > m.blen - at; }

}  // namespace

// Empty when there are at least as many craft slots as ship groups, so spare slots are accepted; 3
// slots for 5 groups are reported.
std::string craftslots(const missiondata& m) {
  if (m.bships[0] >= m.ships[0]) return "";
  return std::to_string(m.bships[0]) + " craft slots for " + std::to_string(m.ships[0]) +
         " ship groups";
}

namespace {

// Stops early when there is no file or no title marker, because the lengths read further down
// would then have no meaning.
void briefingpart(findings& f, const missiondata& m, bool briefing) {
  f.where = "briefing";
  if (!briefing) {
    f.add(finding::error, "file not found");
    return;
  }
  if (std::string slots = craftslots(m); !slots.empty()) f.add(finding::error, slots);
  // The marker is bytes 2 and 3, so at least 4 bytes must be held before it is read.
  if (m.blen < 4 || !titlemarker(m.brief + 2)) {
    f.add(finding::error, "text block not found");
    return;
  }
  if (m.briefcut) {
    // The lengths past what is held cannot be told from what is held.
    f.add(finding::warning, "text block longer than " + to_string(briefsize) +
                                " bytes: only the first " + to_string(briefsize) + " are edited");
    return;
  }
  // Reads the raw length bytes, since titlelength and its like cut lengths to what is held and
  // would hide an overrun. The length counts the '>' too: 21 means 20 characters from index 3, so
  // blen must be at least 23.
  if (past(m, titleat, m.brief[0] - 1)) f.add(finding::error, "title runs past the text block");
  // scanbriefing starts at index 32, so an offset it records is at least 33 and the length byte 2
  // before it exists.
  for (int k = 0; k < m.inst; ++k)
    if (past(m, m.flight[k], m.brief[m.flight[k] - 2]))
      f.add(finding::error, "flight instruction " + to_string(k + 1) + " runs past the text block");
  for (int k = 0; k < m.page; ++k) {
    long at = m.story[k];
    // Low byte first: 44 and 1 give 44 + 256 = 300.
    if (past(m, at, m.brief[at - 2] | m.brief[at - 1] << 8))
      f.add(finding::error, "background page " + to_string(k + 1) + " runs past the text block");
  }
}

}  // namespace

std::vector<finding> checkmission(const missiondata& m, bool briefing, long trailing) {
  findings f;
  f.where = "mission";
  int s = m.ships[0];
  if (s == 0) f.add(finding::error, "no ship group, so the player has no craft");
  if (trailing > 0)
    f.add(finding::warning,
          to_string(trailing) + " bytes after the last object group, which a save drops");
  if (s > ft::shipgroups.hi)
    f.add(finding::warning, to_string(s) + " ship groups, more than the " +
                                to_string(ft::shipgroups.hi) + " the editor adds up to");
  // Both loops stop at the slots held too, as the counts may be larger than the arrays.
  for (int i = 0; i < s && i < shipslots; ++i) shipgroup(f, m, i);
  for (int j = 0; j < m.objects[0] && j < objectslots; ++j) objectgroup(f, m, j);
  briefingpart(f, m, briefing);
  return f.out;
}

std::string findingline(const std::string& file, const finding& f) {
  return file + ": " + f.where + ": " + (f.severity == finding::error ? "error" : "warning") +
         ": " + f.what;
}

}  // namespace zandrel
