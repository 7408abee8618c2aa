#pragma once
// Layout of the 70-byte object group record. Only the named bytes are ever
// read or written one by one; the rest travels with the record.

namespace zandrel::objfield {

constexpr int size = 70;

constexpr int objtype = 50;
constexpr int owner = 52;
constexpr int layout = 54;
constexpr int quantity = 56;
constexpr int objx = 58;  // coordinate words: fine byte, then coarse byte
constexpr int objy = 60;
constexpr int objz = 62;
// Bytes 0-49, 51, 53, 55, 57 and 64-69 are never read or written one by one.

}  // namespace zandrel::objfield
