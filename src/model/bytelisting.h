#pragma once
// Every byte of the mission file as text, in lines of their own after the
// fields a person reads: the header, the completion message, the count
// fields and each record, in hexadecimal. A listing with them makes the
// mission file it came from byte for byte, words no screen shows and high
// bytes included.

#include <string>

#include "model/mission.h"

namespace zandrel {

// "bytes header: 020f...", "bytes ship group 1: ...", one line each part.
std::string bytelisting(const missiondata& m);

// The name of a bytes line after "bytes " ("header", "counts", "ship group
// 3", "completion message 2"): the part it is, or false for no such part.
struct bytespart {
  enum kind { header, message, counts, ship, object } what = header;
  int index = 0;  // the message line or group, from 0
};
bool bytespartof(const std::string& name, bytespart& part);

// Puts a line's bytes into m: "" when taken, else what is wrong. A group's
// line needs the group to be counted; counts beyond the slots are refused.
std::string setbytes(missiondata& m, const bytespart& part, const std::string& hex);

}  // namespace zandrel
