/*
 * Turns the raw bytes of a ship group record into display text. The functions that take a code
 * pick from a small list and have a fallback for values outside it, since a record's byte can hold
 * any value. Those that take the record read its bytes themselves and build a string, borrowing
 * the code functions where they fit. Group references are stored from 0 and shown from 1.
 */
#include "model/shiptexts.h"

#include <cstdio>

#include "model/coordinates.h"
#include "model/fields.h"
#include "model/grouprules.h"
#include "model/shipgroup.h"
#include "model/speed.h"

namespace zandrel {

using namespace shipfield;

const char* leveltext(int code) {
  static const char* const names[] = {"Novice", "Officer", "Veteran", "Ace", "Top Ace"};
  return code >= 0 && code <= 4 ? names[code] : "Unknown";
}

const char* crippletext(int code) {
  switch (code) {
    // "Missles" is the spelling users of these files know: keep it.
    case 1: return "w/o Missles";
    case 2: return "w/ half Missles";
    case 3: return "w/o Shields";
    default: return "";
  }
}

std::string conditiontext(int code) {
  static const char* const words[] = {"",        "arrives",    "destroyed", "engages enemy",
                                      "boarded", "identified", "disabled"};
  if (code >= 0 && code <= 6) return words[code];
  return "? " + std::to_string(code);
}

const char* colortext(int code) {
  static const char* const names[] = {"Red", "Yellow", "Blue"};
  return code >= 0 && code <= 2 ? names[code] : "???";
}

std::string positiontext(const unsigned char* rec, int k) {
  char text[64];
  // Each axis is a run of words, so k = 2 reads offsets 74, 88 and 102.
  std::snprintf(text, sizeof text, "X:%5.2f Y:%5.2f Z:%5.2f", getkm(rec, at(xpos, k)),
                getkm(rec, at(ypos, k)), getkm(rec, at(zpos, k)));
  return text;
}

std::string arrivetext(const unsigned char* rec) {
  int after = getbyte(rec, arriveafter);
  if (!arrivesafter(rec)) return "Normal";
  // Stored 3 with condition 2 gives "After ship 4 destroyed"; condition 0 adds no word and leaves
  // the blank at the end.
  return "After ship " + std::to_string(after + 1) + " " + conditiontext(getbyte(rec, arrivecond));
}

std::string mothertext(const unsigned char* rec) {
  int mother = getbyte(rec, mothership);
  std::string text = namesgroup(rec, mothership) ? "Ship " + std::to_string(mother + 1) : "None";
  // Only the value 1 counts as set; any other byte adds nothing.
  if (getbyte(rec, warpin) == 1) text += ", Warp-In";
  if (getbyte(rec, warpout) == 1) text += ", Warp-Out";
  return text;
}

std::string speeddocktext(const unsigned char* rec, bool first) {
  int code = getbyte(rec, speeddock);
  // One byte, two meanings: 4 is "50%" in the first group and "4 min" in the others.
  if (first) return speedtext(static_cast<unsigned char>(code));
  return std::to_string(code) + " min";
}

std::string targettext(const unsigned char* rec, int at, int count) {
  int t = getbyte(rec, at);
  return groupexists(t, count) ? std::to_string(t + 1) : "";
}

}  // namespace zandrel
