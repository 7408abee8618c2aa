/*
 * Reads and writes group records in place at offsets the caller supplies; none is checked here, so
 * each must leave room for its whole field.
 */
#include "model/fields.h"

#include "model/shipgroup.h"

namespace zandrel {

unsigned char getbyte(const unsigned char* rec, int at) { return rec[at]; }

void setbyte(unsigned char* rec, int at, int value) { rec[at] = static_cast<unsigned char>(value); }

unsigned getword(const unsigned char* rec, int at) { return rec[at] | rec[at + 1] << 8; }

void setref(unsigned char* rec, int at, int index) {
  rec[at] = static_cast<unsigned char>(index);
  rec[at + 1] = 0;
}

void setnoref(unsigned char* rec, int at) {
  rec[at] = shipfield::noref & 0xFF;
  rec[at + 1] = shipfield::noref >> 8;
}

bool namesgroup(const unsigned char* rec, int at) {
  int to = rec[at];
  return at == shipfield::arriveafter ? to <= shipfield::normalabove
                                      : to != (shipfield::noref & 0xFF);
}

void settext(unsigned char* rec, int at, const char* text) {
  // i runs on from the first loop into the second: "Ace" fills 3 bytes and clears the other 13.
  int i = 0;
  for (; i < shipfield::textmax && text[i]; ++i) rec[at + i] = static_cast<unsigned char>(text[i]);
  for (; i < shipfield::textsize; ++i) rec[at + i] = 0;
}

int textlen(const unsigned char* rec, int at) {
  // The bound is tested before the byte, so a full field gives 16 without reading past it.
  int n = 0;
  while (n < shipfield::textsize && rec[at + n]) ++n;
  return n;
}

}  // namespace zandrel
