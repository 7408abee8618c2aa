#include "model/grouprules.h"

#include "model/fields.h"
#include "model/shipgroup.h"

namespace zandrel {

using namespace shipfield;

bool specialshown(const unsigned char* rec) {
  return getbyte(rec, specialship) <= getbyte(rec, shipcount);
}

bool specialpastcraft(const unsigned char* rec) {
  int special = getbyte(rec, specialship);
  return special >= getbyte(rec, shipcount) && textlen(rec, specialcargo) > 0 &&
         special != nospecial;
}

bool playerpastcraft(const unsigned char* rec) {
  return getbyte(rec, playership) > getbyte(rec, shipcount);
}

bool groupexists(int index, int count) { return index < count; }

bool takestarget(int order) { return order != 11 && order != 12; }

bool arrivesafter(const unsigned char* rec) { return namesgroup(rec, arriveafter); }

}  // namespace zandrel
