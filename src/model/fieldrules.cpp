/*
 * Holds the table by which a mission's fields are shown and set as text, one rule for each kind of
 * field, and hands it out through fieldrules(). A rule's show function formats the stored bytes;
 * its set function reads a value, stores it only when it passes, and returns an empty string or
 * else a message saying what the field takes. Setters read bytes that other setters write:
 * references need the group counts, the player's craft needs the craft count, targets need the
 * command, and an object's quantity and layout need its type. Rules without a setter are for show
 * only.
 */
#include "model/fieldrules.h"

#include <strings.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "model/arrival.h"
#include "model/bearing.h"
#include "model/briefing.h"
#include "model/coordinates.h"
#include "model/escape.h"
#include "model/fields.h"
#include "model/fieldtable.h"
#include "model/generaltexts.h"
#include "model/grouprules.h"
#include "model/objectkinds.h"
#include "model/objecttexts.h"
#include "model/shiptexts.h"
#include "model/speed.h"
#include "model/vocabulary.h"

namespace zandrel {

namespace {

using namespace std::string_literals;
namespace ft = fieldtable;

// ---- Reading values -------------------------------------------------------

std::string quoted(const std::string& value) {
  // The escaping keeps control bytes out of messages; zero bytes at the end of the value are
  // dropped by escapedtext.
  return '"' +
         escapedtext(reinterpret_cast<const unsigned char*>(value.data()),
                     static_cast<int>(value.size())) +
         '"';
}

// A value as given, but for bytes that are not printable (\xHH).
std::string plain(const std::string& value) {
  std::string out;
  char hex[5];
  // Read as unsigned, a byte from 0x80 up stays positive and prints as two digits, so the
  // backslash, the x, the digits and the closing zero just fill hex. Backslashes and quotes pass
  // as they are, for the value shown here brings its own.
  for (unsigned char c : value) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

bool same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// A whole number and nothing else: digits with an optional sign.
bool wholenumber(const std::string& s, long& n) {
  // On an empty string s[0] is the zero character, so i is 0 and the length test below refuses it.
  size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
  // A sign alone is refused, and so are more than nine digits: the largest number is 999999999,
  // which fits an int as well as a long, so callers may narrow it.
  if (s.size() <= i || s.size() - i > 9) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  n = std::strtol(s.c_str(), nullptr, 10);
  return true;
}

// The number before a unit ("15 minutes", "9 min", "50%"), the unit optional.
bool numberwith(const std::string& s, const char* unit, long& n) {
  std::string v = s;
  size_t u = std::strlen(unit);
  // The value has to be longer than the unit, so "min" alone stays whole and then fails as a
  // number. With an empty unit nothing is cut but blanks at the end.
  if (v.size() > u && strcasecmp(v.c_str() + v.size() - u, unit) == 0) {
    v.erase(v.size() - u);
    while (!v.empty() && v.back() == ' ') v.pop_back();
  }
  return !v.empty() && wholenumber(v, n);
}

std::string range(long lo, long hi, const char* unit = "") {
  return "(" + std::to_string(lo) + " to " + std::to_string(hi) + unit + ")";
}

std::string nota(const std::string& value, const std::string& what, const std::string& choices) {
  return quoted(value) + " is not " + what + " " + choices;
}

// A number from lo to hi, or what is wrong with value.
std::string numberin(const std::string& value, const char* unit, long lo, long hi, const char* what,
                     long& n) {
  // n may be used only when the result is empty; a number out of range is left in it too.
  if (numberwith(value, unit, n) && n >= lo && n <= hi) return "";
  return nota(value, what, range(lo, hi, *unit ? (" "s + unit).c_str() : ""));
}

using namer = std::function<std::string(int)>;

// A coded value as the word, the code, or both as the listing shows them
// ("Officer", "1", "Officer (1)"); words in any case. -1 when it is none of
// the codes lo to hi.
int codeof(const std::string& value, int lo, int hi, const namer& name) {
  long n;
  // A value that is a whole number is taken as a code and never looked up as a name.
  if (wholenumber(value, n)) return n >= lo && n <= hi ? static_cast<int>(n) : -1;
  std::string word = value;
  long given = -1;
  // rfind takes the last bracket, so a name with brackets of its own can still carry its code
  // after them. back() is reached only once a bracket was found, so value is not empty there.
  if (size_t open = value.rfind(" ("); open != std::string::npos && value.back() == ')') {
    // Cuts out what stands between the brackets: in "Officer (1)" open is 7 and the size 11, so
    // one character is read from place 9. Anything but a number there refuses the whole value.
    if (!wholenumber(value.substr(open + 2, value.size() - open - 3), given)) return -1;
    word = value.substr(0, open);
  }
  // Codes may share a name: the word alone gives the lowest of them, while a code in brackets
  // picks the one meant. A name and a code that do not belong together match nothing.
  for (int c = lo; c <= hi; ++c)
    if (same(word, name(c).c_str()) && (given < 0 || given == c)) return c;
  return -1;
}

std::string choices(int lo, int hi, const namer& name) {
  // From seven codes up the message gives their range in place of the names.
  if (hi - lo >= 6)
    return "(a name, or its code " + std::to_string(lo) + " to " + std::to_string(hi) + ")";
  std::string text = "(";
  for (int c = lo; c <= hi; ++c) text += (c > lo ? ", " : "") + name(c);
  return text + ")";
}

// The low byte of a word from a list of names.
std::string setcode(unsigned char* rec, int at, const std::string& value, int lo, int hi,
                    const namer& name, const char* what) {
  int code = codeof(value, lo, hi, name);
  if (code < 0) return nota(value, what, choices(lo, hi, name));
  // Reached only with a code from lo to hi, so a refused value leaves the byte as it was.
  setbyte(rec, at, code);
  return "";
}

// A quoted text for a field of size bytes that keeps at most keep of them:
// its bytes then zeros. A zero byte would end the text early; in the
// briefing a byte 1 is taken for a length's high byte when it is read.
std::string settextat(unsigned char* at, int size, int keep, const std::string& value,
                      bool briefing, std::string* taken = nullptr) {
  // size is what the field occupies and keep what a text may fill. Where keep is smaller, the
  // bytes past it always end up zero; where the two are equal, a full text has no zero after it.
  std::string bytes;
  if (!unquotedtext(value, bytes))
    return plain(value) + " is not a text in double quotes (\\\" \\\\ and \\xHH for other bytes)";
  if (static_cast<int>(bytes.size()) > keep)
    return quoted(bytes) + " is longer than the " + std::to_string(keep) +
           " characters the field holds";
  if (bytes.find('\0') != std::string::npos) return quoted(bytes) + " holds a zero byte (\\x00)";
  if (briefing && bytes.find('\1') != std::string::npos)
    return quoted(bytes) + " holds a byte 1 (\\x01), which the briefing reads as a length";
  // Writes the whole field, so that nothing of a longer earlier text stays behind the new one. All
  // checks come before this loop, which is why a refused text changes nothing.
  for (int i = 0; i < size; ++i)
    at[i] = i < static_cast<int>(bytes.size()) ? static_cast<unsigned char>(bytes[i]) : 0;
  // Hands the bytes back without quotes and escapes, so the caller can tell an empty text without
  // reading the value again.
  if (taken) *taken = bytes;
  return "";
}

std::string km(float v) {
  char text[32];
  // Two decimals are steps of 10 m, coarser than the word's fine steps of 6 m, so neighbouring
  // words can print alike: 0.006 and 0.012 both give 0.01.
  std::snprintf(text, sizeof text, "%5.2f", v);
  return text;
}

// "X: a Y: b Z: c" in kilometres, each in the range the prompts take. An
// axis given as the listing shows it now keeps its word as it is, so a
// listing read back changes no position it did not change.
std::string setposition(unsigned char* rec, const fielddef& x, const fielddef& y, const fielddef& z,
                        const std::string& value) {
  const char* axes[] = {"X:", "Y:", "Z:"};
  int at[] = {x.at, y.at, z.at};
  float v[3];
  // from is where the last axis ended, which is where the next label begins. The labels therefore
  // have to come in the order X, Y, Z, with nothing but blanks before the first.
  size_t from = 0;
  for (int a = 0; a < 3; ++a) {
    size_t p = value.find(axes[a], from);
    // When the label is missing, start wraps round to a small number; ok is false then, so neither
    // start nor end is used.
    size_t start = p + 2, end = a < 2 ? value.find(axes[a + 1], start) : value.size();
    bool ok = p != std::string::npos &&
              value.substr(from, p - from).find_first_not_of(' ') == std::string::npos;
    if (ok && end != std::string::npos) {
      std::string number = value.substr(start, end - start);
      char* stop = nullptr;
      // strtod also accepts hexadecimal numbers, infinities and not-a-number, which the tests
      // below refuse along with any text left after the number. The limits of x serve for all
      // three axes.
      double d = std::strtod(number.c_str(), &stop);
      ok = stop != number.c_str() &&
           std::string(stop).find_first_not_of(' ') == std::string::npos && std::isfinite(d) &&
           d >= x.lo && d <= x.hi && number.find_first_of("xXnN") == std::string::npos;
      // The numbers are only gathered here and stored after the loop, so a fault in Z leaves X and
      // Y as they were.
      v[a] = static_cast<float>(d);
    } else {
      ok = false;
    }
    if (!ok)
      return nota(value, "a position",
                  "(X: x Y: y Z: z, in kilometres from " + std::to_string(x.lo) + " to " +
                      std::to_string(x.hi) + ")");
    from = end;
  }
  // Compares the texts, not the numbers. A word of fine byte 2 is 0.012 km and shows as 0.01;
  // stored afresh, 0.01 would be cut to 9 m and become fine byte 1. An axis whose text is
  // unchanged is therefore not written.
  for (int a = 0; a < 3; ++a)
    if (km(v[a]) != km(getkm(rec, at[a]))) setkm(rec, at[a], v[a]);
  return "";
}

// A group reference by the group's number, 1 to the groups there are.
std::string groupnumber(const std::string& value, const char* prefix, int count, long& n) {
  // The prefix is matched in any case of letters; an empty one means that the value is the bare
  // number. n counts the groups from 1, and the callers store n - 1.
  size_t p = std::strlen(prefix);
  if (p && (value.size() < p || strncasecmp(value.c_str(), prefix, p) != 0))
    n = 0;
  else if (wholenumber(value.substr(p), n) && n >= 1 && n <= count)
    return "";
  return nota(value, "a ship group", count ? range(1, count) : "(there is none)");
}

// ---- Shown values ---------------------------------------------------------

std::string text(const unsigned char* p, int n) { return '"' + escapedtext(p, n) + '"'; }

std::string coded(const std::string& name, int code) {
  return name + " (" + std::to_string(code) + ")";
}

std::string number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The byte counts groups from 0 and the text from 1, so index 0 shows as "1"; 0xFF marks that no
// group is named.
std::string reference(int index) { return index == 0xFF ? "none" : std::to_string(index + 1); }

std::string handicapname(int c) {
  // The same names serve the listing and the setter, and an empty one would be listed as nothing
  // but the code in brackets.
  const char* t = crippletext(c);
  // The display shows nothing for no handicap and for an unknown one.
  return *t ? t : c == 0 ? "None" : "Unknown";
}

// g counts from 0 and is not checked here or in the rules, so it has to be the index of a record
// the mission has room for. The const forms serve the show functions, the others the setters.
const unsigned char* srec(const missiondata& m, int g) { return m.buf[g]; }
unsigned char* srec(missiondata& m, int g) { return m.buf[g]; }
const unsigned char* orec(const missiondata& m, int g) { return m.obj[g]; }
unsigned char* orec(missiondata& m, int g) { return m.obj[g]; }

// A coded byte of a ship group (ship) or an object group, shown as its name
// and its code, set from the codes the field takes; named by its words
// unless names is given.
fieldrule codedfield(section where, const fielddef& f, const char* what, namer names = nullptr) {
  // Generic in m, so one lambda serves both the const mission that is shown and the one that is
  // changed; the decltype carries the const over to the pointer.
  auto rec = [where](auto& m, int g) -> decltype(&m.buf[0][0]) {
    return where == section::ship ? m.buf[g] : m.obj[g];
  };
  // Keeps a copy of the words function itself, so the namer does not refer to f.
  if (!names) names = [words = f.words](int c) { return std::string(words(c)); };
  // Plain copies for the functions below, which live as long as the table does.
  int at = f.at, lo = f.lo, hi = f.hi;
  return {where, f.name, nullptr,
          [=](const missiondata& m, int g, int) {
            // The stored byte may lie outside lo to hi, which bind only the setter, so the namer
            // has to cope with any byte.
            int code = getbyte(rec(m, g), at);
            return coded(names(code), code);
          },
          [=](missiondata& m, int g, int, const std::string& v) {
            return setcode(rec(m, g), at, v, lo, hi, names, what);
          }};
}

// A text of a ship group, keeping the characters the field keeps.
fieldrule textfield(const fielddef& f) {
  // The listing reads all size bytes, but a new text may fill only the first keep of them.
  int at = f.at, size = f.width, keep = f.hi;
  return {section::ship, f.name, nullptr,
          [=](const missiondata& m, int g, int) { return text(srec(m, g) + at, size); },
          [=](missiondata& m, int g, int, const std::string& v) {
            return settextat(srec(m, g) + at, size, keep, v, false);
          }};
}

// ---- Group counts -----------------------------------------------------------

// More groups are new ones from the templates, after the others; fewer drop
// the last ones, as deleting them from the end would.
template <size_t size>
std::string setgroups(unsigned char& count, unsigned char (*recs)[size], int slots,
                      const unsigned char* tmpl, const std::string& value, const char* what) {
  long n;
  if (!wholenumber(value, n) || n < 0) return nota(value, "a count of "s + what, range(0, slots));
  if (n > slots)
    return quoted(value) + " is more than the " + std::to_string(slots) + " " + what +
           " a mission holds";
  // Runs only when the count grows: from 2 to 4 it fills records 2 and 3. When the count shrinks
  // the dropped records keep their bytes, and growing again overwrites them with the template.
  // tmpl has to hold as many bytes as one record.
  for (long i = count; i < n; ++i) std::memcpy(recs[i], tmpl, size);
  count = static_cast<unsigned char>(n);
  return "";
}

// ---- Mission ----------------------------------------------------------------

int messages(const missiondata&) { return missionfile::lines; }

// ---- Ship groups ------------------------------------------------------------

using namespace shipfield;

// The rules for initial speed and docking share one byte of the record; these two tests on the
// group's index decide which of them applies.
bool first(int g) { return g == 0; }
bool notfirst(int g) { return g != 0; }

// A rule gives its section, its name, a function that counts its entries where there are several,
// how it is shown, how it is set, and a test on the group where it does not apply to all. A value
// left out at the end means there is none.
const std::vector<fieldrule> table = {
    {section::mission, ft::length.name, nullptr,
     [](const missiondata& m, int, int) { return lengthtext(m); },
     [](missiondata& m, int, int, const std::string& v) {
       long n;
       std::string fault =
           numberin(v, "minutes", ft::length.lo, ft::length.hi, "a mission length", n);
       if (fault.empty()) m.header[ft::length.at] = static_cast<unsigned char>(n);
       return fault;
     }},
    {section::mission, ft::pods.name, nullptr,
     [](const missiondata& m, int, int) { return std::string(podstext(m)); },
     [](missiondata& m, int, int, const std::string& v) {
       if (!same(v, "Captured") && !same(v, "Rescued"))
         return nota(v, "what becomes of escape pods", "(Captured, Rescued)");
       m.header[ft::pods.at] = same(v, "Rescued") ? 1 : 0;
       // The lambda's returns must all have the same type, so success is an empty std::string and
       // not a bare literal.
       return ""s;
     }},
    {section::mission, ft::deathstar.name, nullptr,
     [](const missiondata& m, int, int) { return std::string(deathstartext(m)); },
     [](missiondata& m, int, int, const std::string& v) {
       if (!same(v, "On") && !same(v, "Off")) return nota(v, "a Death Star setting", "(On, Off)");
       m.header[ft::deathstar.at] = same(v, "On") ? 1 : 0;
       return ""s;
     }},
    // A line keeps 63 characters, so its last byte is always zero.
    {section::mission, ft::message.name, messages,
     [](const missiondata& m, int, int k) { return text(m.textfinish[k - 1], ft::message.width); },
     [](missiondata& m, int, int k, const std::string& v) {
       // k counts the entries from 1, here and in the briefing's rules, so line k is entry k - 1.
       return settextat(m.textfinish[k - 1], ft::message.width, ft::message.hi, v, false);
     }},
    // A new first group holds the player's craft, as the main menu makes it.
    {section::mission, ft::shipgroups.name, nullptr,
     [](const missiondata& m, int, int) { return std::to_string(m.ships[0]); },
     [](missiondata& m, int, int, const std::string& v) {
       // Looked up before setgroups changes the count. Only the step from no groups to some may
       // set the player's craft; without this test any later change of the count would undo the
       // craft chosen in group 1.
       bool none = m.ships[0] == 0;
       std::string fault =
           setgroups(m.ships[0], m.buf, shipslots, defaultship.data(), v, "ship groups");
       if (fault.empty() && none && m.ships[0] > 0) setbyte(m.buf[0], shipfield::playership, 1);
       return fault;
     }},
    {section::mission, ft::objectgroups.name, nullptr,
     [](const missiondata& m, int, int) { return std::to_string(m.objects[0]); },
     [](missiondata& m, int, int, const std::string& v) {
       return setgroups(m.objects[0], m.obj, objectslots, defaultobject.data(), v, "object groups");
     }},

    textfield(ft::designation),
    textfield(ft::cargo),
    // No special cargo is carried by no craft.
    {section::ship, ft::specialcargo.name, nullptr,
     [](const missiondata& m, int g, int) {
       return text(srec(m, g) + ft::specialcargo.at, ft::specialcargo.width);
     },
     [](missiondata& m, int g, int, const std::string& v) {
       std::string taken;
       std::string fault = settextat(srec(m, g) + ft::specialcargo.at, ft::specialcargo.width,
                                     ft::specialcargo.hi, v, false, &taken);
       // Judged by the bytes taken, since v still has its two quotes when the text is empty.
       if (fault.empty() && taken.empty()) setbyte(srec(m, g), specialship, nospecial);
       return fault;
     }},
    {section::ship, ft::specialcraft.name, nullptr,
     [](const missiondata& m, int g, int) {
       const unsigned char* rec = srec(m, g);
       // The byte counts the craft from 0 and the listing from 1, so the third craft is stored as
       // 2.
       return specialshown(rec) ? std::to_string(getbyte(rec, specialship) + 1) : "none"s;
     },
     [](missiondata& m, int g, int, const std::string& v) {
       unsigned char* rec = srec(m, g);
       // Comes before the test for special cargo, so "none" is also taken for a group that has no
       // such cargo.
       if (same(v, "none")) {
         setbyte(rec, specialship, nospecial);
         return ""s;
       }
       long n;
       int count = getbyte(rec, shipcount);
       if (!hasspecialcargo(rec)) return quoted(v) + ": the group has no special cargo";
       // The limit is the craft count stored at this moment. With a count of 0 no number fits, and
       // the message offers none.
       if (!wholenumber(v, n) || n < 1 || n > count)
         return nota(v, "a craft of the group", count ? range(1, count) + ", or none" : "(none)");
       setbyte(rec, specialship, static_cast<int>(n - 1));
       return ""s;
     }},
    // The first group's player craft is asked again with its craft count.
    {section::ship, ft::craft.name, nullptr,
     [](const missiondata& m, int g, int) {
       return std::to_string(getbyte(srec(m, g), shipcount));
     },
     [](missiondata& m, int g, int, const std::string& v) {
       long n;
       std::string fault = numberin(v, "", ft::craft.lo, ft::craft.hi, "a craft count", n);
       if (!fault.empty()) return fault;
       setbyte(srec(m, g), shipcount, static_cast<int>(n));
       // Any change of the count, even to the same number, puts the player back in craft 1, so
       // that the player's craft cannot lie past a smaller count. A player's craft chosen by the
       // next rule therefore has to be set after the count.
       if (g == 0) setbyte(srec(m, g), playership, 1);
       return ""s;
     }},
    {section::ship, ft::playercraft.name, nullptr,
     [](const missiondata& m, int g, int) {
       return std::to_string(getbyte(srec(m, g), playership));
     },
     [](missiondata& m, int g, int, const std::string& v) {
       long n;
       if (g != 0) return quoted(v) + ": only ship group 1 has the player's craft (0 here)";
       // The upper limit is the group's own craft count as it is stored now, not a fixed one from
       // the field table.
       std::string fault = numberin(v, "", ft::playercraft.lo, getbyte(srec(m, g), shipcount),
                                    "a craft of the group", n);
       if (fault.empty()) setbyte(srec(m, g), playership, static_cast<int>(n));
       return fault;
     }},
    codedfield(section::ship, ft::formation, "a formation"),
    codedfield(section::ship, ft::side, "a side"),
    codedfield(section::ship, ft::crafttype, "a craft type"),
    codedfield(section::ship, ft::handicap, "a handicap", handicapname),
    {section::ship, ft::waves.name, nullptr,
     [](const missiondata& m, int g, int) { return std::to_string(getbyte(srec(m, g), waves)); },
     [](missiondata& m, int g, int, const std::string& v) {
       long n;
       std::string fault = numberin(v, "", ft::waves.lo, ft::waves.hi, "a number of waves", n);
       if (fault.empty()) setbyte(srec(m, g), waves, static_cast<int>(n));
       return fault;
     }},
    codedfield(section::ship, ft::level, "a level"),
    {section::ship, ft::locationx.name, nullptr,
     [](const missiondata& m, int g, int) { return positiontext(srec(m, g), 1); },
     [](missiondata& m, int g, int, const std::string& v) {
       // The rule bears the name of the X field, but its value covers all three axes.
       return setposition(srec(m, g), ft::locationx, ft::locationy, ft::locationz, v);
     }},
    // Position 2 is in use once it is set. Destination 2 is not listed, so
    // the listing leaves it as it is.
    {section::ship, ft::destinationx.name, nullptr,
     [](const missiondata& m, int g, int) { return positiontext(srec(m, g), 2); },
     [](missiondata& m, int g, int, const std::string& v) {
       std::string fault =
           setposition(srec(m, g), ft::destinationx, ft::destinationy, ft::destinationz, v);
       // Marked only when all three axes were taken; a refused value does not bring the position
       // into use.
       if (fault.empty()) setbyte(srec(m, g), at(posused, 2), 1);
       return fault;
     }},
    // Through the arrival codec: minutes and seconds as the prompt takes them.
    {section::ship, ft::arrivaltime.name, nullptr,
     [](const missiondata& m, int g, int) { return arrivaltext(getbyte(srec(m, g), arrivetime)); },
     [](missiondata& m, int g, int, const std::string& v) {
       // Both stay 0 for "Initial", which is stored as the code of 0 minutes and 0 seconds.
       long minutes = 0, seconds = 0;
       bool ok = same(v, "Initial");
       // The unit is optional, so a bare "5" means 5 minutes.
       if (!ok) ok = numberwith(v, "minutes", minutes) && v.find("min,") == std::string::npos;
       if (!ok) {
         // The second form is split at its comma: "5 min, 30 sec" gives "5 min" and " 30 sec". One
         // blank after the comma is dropped, because a number may not begin with one. If the comma
         // ends the value, the seconds are empty and refused.
         size_t comma = v.find(',');
         ok = comma != std::string::npos && numberwith(v.substr(0, comma), "min", minutes) &&
              numberwith(v.substr(comma + 1).erase(0, v[comma + 1] == ' ' ? 1 : 0), "sec", seconds);
       }
       if (!ok || !ft::arrivalminutes.takes(minutes) || !ft::arrivalseconds.takes(seconds))
         return nota(v, "an arrival time",
                     "(Initial, N minutes, or N min, S sec: up to " +
                         std::to_string(ft::arrivalminutes.hi) + " minutes and " +
                         std::to_string(ft::arrivalseconds.hi) + " seconds)");
       setbyte(srec(m, g), arrivetime,
               arrivalcode(static_cast<int>(minutes), static_cast<int>(seconds)));
       return ""s;
     }},
    // "After ship N" and the event; with no event named, the prompt's first.
    {section::ship, ft::arriveafter.name, nullptr,
     [](const missiondata& m, int g, int) { return arrivetext(srec(m, g)); },
     [](missiondata& m, int g, int, const std::string& v) {
       unsigned char* rec = srec(m, g);
       if (same(v, "Normal")) {
         // The condition and the reference are cleared together, so no group number is left behind
         // for a condition that is gone.
         setbyte(rec, arrivecond, 0);
         setnoref(rec, arriveafter);
         return ""s;
       }
       const std::string lead = "After ship ";
       // The search starts behind the lead, so its own blanks do not count: "After ship 3 engages
       // enemy" splits into "After ship 3" and "engages enemy". A value shorter than the lead is
       // not split, and groupnumber then refuses it.
       size_t space = v.find(' ', lead.size());
       std::string ship = v.substr(0, space);
       std::string event = space == std::string::npos ? "" : v.substr(space + 1);
       long n = 0;
       constexpr fielddef e = ft::arrivalevent;
       int cond = event.empty() ? e.lo : codeof(event, e.lo, e.hi, conditiontext);
       if (!groupnumber(ship, lead.c_str(), m.ships[0], n).empty() || cond < 0)
         return nota(v, "an arrival",
                     "(Normal, or After ship N and arrives, destroyed, engages enemy, boarded, "
                     "identified or disabled; N from 1 to " +
                         std::to_string(m.ships[0]) + ")");
       // Written only after the group and the event have both passed, so the two bytes always
       // change as a pair.
       setref(rec, arriveafter, static_cast<int>(n - 1));
       setbyte(rec, arrivecond, cond);
       return ""s;
     }},
    // Without a mothership the group comes and goes through hyperspace.
    {section::ship, ft::mothership.name, nullptr,
     [](const missiondata& m, int g, int) { return mothertext(srec(m, g)); },
     [](missiondata& m, int g, int, const std::string& v) {
       unsigned char* rec = srec(m, g);
       size_t comma = v.find(',');
       // rest keeps its comma, so it can be compared whole with the endings below.
       std::string ship = v.substr(0, comma),
                   rest = comma == std::string::npos ? "" : v.substr(comma);
       bool in = false, out = false;
       // These endings have to match letter for letter, in this order, while "None" and "Ship" are
       // taken in any case.
       bool ok = rest.empty() || rest == ", Warp-In" || rest == ", Warp-Out" ||
                 rest == ", Warp-In, Warp-Out";
       in = rest.find("Warp-In") != std::string::npos;
       out = rest.find("Warp-Out") != std::string::npos;
       long n = 0;
       if (ok && same(ship, "None")) {
         // "None" alone means the same as with both endings; with only one of them it is refused,
         // since both flags are set below.
         if (!rest.empty() && !(in && out))
           return quoted(v) +
                  ": without a mothership the group comes and goes by hyperspace "
                  "(None, Warp-In, Warp-Out)";
         setnoref(rec, mothership);
         setbyte(rec, warpin, 1);
         setbyte(rec, warpout, 1);
         return ""s;
       }
       if (!ok || !groupnumber(ship, "Ship ", m.ships[0], n).empty())
         return nota(v, "a mothership",
                     "(None, or Ship N with Warp-In and Warp-Out where it uses hyperspace)");
       setref(rec, mothership, static_cast<int>(n - 1));
       // The flags follow the endings given, so a plain "Ship 2" clears both.
       setbyte(rec, warpin, in ? 1 : 0);
       setbyte(rec, warpout, out ? 1 : 0);
       return ""s;
     }},
    codedfield(section::ship, ft::color, "a color"),
    // The prompt's answers 2 to 10 are 20% to 100%.
    {section::ship, ft::initialspeed.name, nullptr,
     [](const missiondata& m, int g, int) { return speeddocktext(srec(m, g), true); },
     [](missiondata& m, int g, int, const std::string& v) {
       long pct;
       constexpr fielddef s = ft::initialspeed;
       // pct / 10 is the prompt's answer, so 20% gives 2. The test of the remainder is needed
       // because 25 / 10 is 2 as well and would pass for 20%. pct is read only after numberwith
       // has set it.
       if (!numberwith(v, "%", pct) || !s.takes(pct / 10) || pct % 10)
         return nota(v, "an initial speed",
                     "(" + std::to_string(s.lo * 10) + "% to " + std::to_string(s.hi * 10) +
                         "%, in steps of 10%)");
       setbyte(srec(m, g), speeddock, speedcode(static_cast<int>(pct / 10)));
       return ""s;
     },
     first},
    {section::ship, ft::docking.name, nullptr,
     [](const missiondata& m, int g, int) { return speeddocktext(srec(m, g), false); },
     [](missiondata& m, int g, int, const std::string& v) {
       long n;
       std::string fault =
           numberin(v, "min", ft::docking.lo, ft::docking.hi, "a docking duration", n);
       // The byte that holds a speed code in the first group holds the plain minutes in the
       // others.
       if (fault.empty()) setbyte(srec(m, g), speeddock, static_cast<int>(n));
       return fault;
     },
     notfirst},
    // Go to Rendezvous and Disabled take no target: the prompt clears them.
    {section::ship, ft::command.name, nullptr,
     [](const missiondata& m, int g, int) {
       return coded(commandtext(getbyte(srec(m, g), order)), getbyte(srec(m, g), order));
     },
     [](missiondata& m, int g, int, const std::string& v) {
       unsigned char* rec = srec(m, g);
       constexpr fielddef c = ft::command;
       std::string fault = setcode(rec, c.at, v, c.lo, c.hi, c.words, "a command");
       // Asks about the code that setcode has just stored. A new command that does take a target
       // leaves the targets as they were.
       if (fault.empty() && !takestarget(getbyte(rec, order))) {
         setnoref(rec, target1);
         setnoref(rec, target2);
       }
       return fault;
     }},
    // By number whether or not the group exists, so a broken one shows.
    {section::ship, ft::target1.name, nullptr,
     [](const missiondata& m, int g, int) { return reference(getbyte(srec(m, g), target1)); },
     [](missiondata& m, int g, int, const std::string& v) {
       unsigned char* rec = srec(m, g);
       if (same(v, "none")) {
         // Target 2 goes with target 1, for it may not be set while target 1 is missing.
         setnoref(rec, target1);
         setnoref(rec, target2);
         return ""s;
       }
       // The stored command decides whether a target is taken, so the command has to be set before
       // the targets; one set later that takes none would clear them again.
       int code = getbyte(rec, order);
       if (!takestarget(code)) return quoted(v) + ": " + commandtext(code) + " takes no target";
       long n;
       std::string fault = groupnumber(v, "", m.ships[0], n);
       if (fault.empty()) setref(rec, target1, static_cast<int>(n - 1));
       // The message ends in a closing bracket, which is cut off to add one more choice: "(1 to
       // 3)" becomes "(1 to 3, or none)".
       return fault.empty() ? fault : fault.substr(0, fault.size() - 1) + ", or none)";
     }},
    {section::ship, ft::target2.name, nullptr,
     [](const missiondata& m, int g, int) { return reference(getbyte(srec(m, g), target2)); },
     [](missiondata& m, int g, int, const std::string& v) {
       unsigned char* rec = srec(m, g);
       if (same(v, "none")) {
         setnoref(rec, target2);
         return ""s;
       }
       // Target 1 therefore has to be set first. Only "none" is taken without it.
       if (getbyte(rec, target1) == 0xFF) return quoted(v) + ": there is no target 1";
       long n;
       std::string fault = groupnumber(v, "", m.ships[0], n);
       if (fault.empty()) setref(rec, target2, static_cast<int>(n - 1));
       return fault.empty() ? fault : fault.substr(0, fault.size() - 1) + ", or none)";
     }},
    codedfield(section::ship, ft::goal, "a mission requirement"),
    // Worked out from the locations.
    {section::ship, "bearing", nullptr,
     [](const missiondata& m, int g, int) { return number("%5.2f degrees", fixof(m, g).bearing); }},
    {section::ship, "range", nullptr,
     [](const missiondata& m, int g,
        int) { return number("%5.2f kilometers", fixof(m, g).range); }},

    codedfield(section::object, ft::objecttype, "an object type"),
    codedfield(section::object, ft::owner, "a side"),
    {section::object, ft::objectx.name, nullptr,
     [](const missiondata& m, int g, int) { return objpositiontext(orec(m, g)); },
     [](missiondata& m, int g, int, const std::string& v) {
       return setposition(orec(m, g), ft::objectx, ft::objecty, ft::objectz, v);
     }},
    // The objects the group stands for: a mine field's count is the square
    // of the mines along its side, which is what the record holds.
    {section::object, ft::quantity.name, nullptr,
     [](const missiondata& m, int g, int) { return std::to_string(objectcount(orec(m, g))); },
     [](missiondata& m, int g, int, const std::string& v) {
       unsigned char* rec = orec(m, g);
       long n;
       // The stored type decides how the number is read, so the type has to be set before the
       // quantity.
       if (!ismine(getbyte(rec, objfield::objtype))) {
         std::string fault = numberin(v, "", ft::quantity.lo, ft::quantity.hi, "a quantity", n);
         if (fault.empty()) setbyte(rec, objfield::quantity, static_cast<int>(n));
         return fault;
       }
       // The mark for "not a square" is -1, because 0 is a side that may be chosen.
       long side = -1;
       // Looks for the side whose square is the count: for 4 objects it finds 2, and 2 is the byte
       // stored. A count such as 5 matches no side and is refused.
       if (wholenumber(v, n))
         for (long s = ft::mines.lo; s <= ft::mines.hi; ++s)
           if (s * s == n) side = s;
       if (side < 0)
         return nota(v, "a mine field's count",
                     "(the square of the mines along a side, 0 to " + std::to_string(ft::mines.hi) +
                         ": 0, 1, 4, ... " + std::to_string(ft::mines.hi * ft::mines.hi) + ")");
       setbyte(rec, objfield::quantity, static_cast<int>(side));
       return ""s;
     }},
    {section::object, ft::layout.name, nullptr,
     [](const missiondata& m, int g, int) {
       const unsigned char* rec = orec(m, g);
       // A layout's name depends on the object type too, so the same byte can show another name
       // once the type is changed.
       int type = getbyte(rec, objfield::objtype), layout = getbyte(rec, objfield::layout);
       return coded(grouplayouttext(type, layout), layout);
     },
     [](missiondata& m, int g, int, const std::string& v) {
       unsigned char* rec = orec(m, g);
       // The names offered and matched are those of the type stored now, so a layout given by name
       // has to follow its type.
       int type = getbyte(rec, objfield::objtype);
       return setcode(
           rec, ft::layout.at, v, ft::layout.lo, ft::layout.hi,
           [type](int c) { return std::string(grouplayouttext(type, c)); }, "a layout");
     }},

    // Read from the briefing file as it stands.
    {section::briefing, "craft slots", nullptr,
     [](const missiondata& m, int, int) { return std::to_string(m.bships[0]); }},
    // The title keeps one byte fewer than its record holds; none is a blank.
    {section::briefing, "title", nullptr,
     [](const missiondata& m, int, int) { return text(m.brief + titleat, titlelength(m)); },
     [](missiondata& m, int, int, const std::string& v) {
       // The room is that of the title as the briefing holds it now. Below 2 bytes nothing would
       // be left for a character, one byte being kept back.
       int room = titlelength(m);
       if (room < 2) return quoted(v) + ": the briefing's title holds no character";
       std::string taken;
       std::string fault = settextat(m.brief + titleat, room, room - 1, v, true, &taken);
       // puttitle is given the bare bytes that settextat took from the value, not the quoted text.
       if (fault.empty()) puttitle(m, taken.data(), static_cast<int>(taken.size()));
       return fault;
     }},
    {section::briefing, "flight instructions", nullptr,
     [](const missiondata& m, int, int) { return std::to_string(m.inst); }},
    {section::briefing, "flight instruction", [](const missiondata& m) { return m.inst; },
     [](const missiondata& m, int, int k) {
       return text(m.brief + m.flight[k - 1], flightlength(m, k - 1));
     },
     [](missiondata& m, int, int k, const std::string& v) {
       // The text is replaced within the bytes it has now, so nothing behind it in the briefing
       // moves. A shorter one is filled up with zeros, a longer one is refused, and one of the
       // same length fills its place to the last byte.
       int length = flightlength(m, k - 1);
       return settextat(m.brief + m.flight[k - 1], length, length, v, true);
     }},
    {section::briefing, "background pages", nullptr,
     [](const missiondata& m, int, int) { return std::to_string(m.page); }},
    {section::briefing, "background page", [](const missiondata& m) { return m.page; },
     [](const missiondata& m, int, int k) {
       return text(m.brief + m.story[k - 1], storylength(m, k - 1));
     },
     [](missiondata& m, int, int k, const std::string& v) {
       // A page keeps to its present length just as a flight instruction does.
       int length = storylength(m, k - 1);
       return settextat(m.brief + m.story[k - 1], length, length, v, true);
     }},
};

}  // namespace

// The table is built while the program starts, before main, so the initialiser of a global in
// another source must not call this. Callers share the one table and get no copy.
const std::vector<fieldrule>& fieldrules() { return table; }

// group counts from 0 and is not used for the mission or the briefing. The blank at the end lets a
// field's name follow directly: index 2 gives "ship group 3 ".
std::string sectionname(section s, int group) {
  switch (s) {
    case section::mission: return "mission ";
    case section::ship: return "ship group " + std::to_string(group + 1) + " ";
    case section::object: return "object group " + std::to_string(group + 1) + " ";
    case section::briefing: return "briefing ";
  }
  return "";
}

}  // namespace zandrel
