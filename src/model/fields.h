#pragma once
// Reading and writing the fields of a group record in place, by the offsets of
// shipfield and objfield, in any record of buf, obj or clip. Only the bytes a
// field owns are touched; everything else keeps what it was loaded with.

namespace zandrel {

// A byte field: the low byte of its word. The high byte is never touched.
unsigned char getbyte(const unsigned char* rec, int at);
void setbyte(unsigned char* rec, int at, int value);

// A whole little-endian word, as a group reference or coordinate word holds it.
unsigned getword(const unsigned char* rec, int at);

// A group reference: the group's 0-based index in the low byte and 0 in the
// high byte, or no group as 0xFF in both.
void setref(unsigned char* rec, int at, int index);
void setnoref(unsigned char* rec, int at);
// Whether the reference at names a group's place as the screens read it: any
// arrive-after byte above 40 arrives normally, and a low byte of 0xFF is none
// in the others. The place may lie past the groups of the mission.
bool namesgroup(const unsigned char* rec, int at);

// A 16-byte text: the first 15 characters of text, the rest of the field NUL.
void settext(unsigned char* rec, int at, const char* text);
// Characters up to the first NUL, at most all 16 (a loaded text may fill them).
int textlen(const unsigned char* rec, int at);

}  // namespace zandrel
