#pragma once
// The briefing model's scanning and its texts' bounds, on a mission value
// (mission.h holds the model, briefingfile.h the file's layout).

#include "model/mission.h"

namespace zandrel {

// Returns the briefing model to its state at program start; the rest of the
// mission stays.
void resetbriefing(missiondata& m);

// The title record's marker: '>' followed by a byte above 2.
bool titlemarker(const unsigned char pair[2]);

// Steps of the reading, on the model as it stands: the scan of the text block
// for flight instructions and background pages (it also clears an isolated
// byte 1, as the simulator expects), and the blanking of the window's texts.
void scanbriefing(missiondata& m);
void blankwindow(missiondata& m);

// Lengths of the texts, bounded to the text block held, so that no caller
// reads or writes past it: the title (from brief[3]), flight instruction k and
// background page k (from 0; 0 for a k not found).
int titlelength(const missiondata& m);
// Puts the first of n characters into the title, the rest of its record
// zeros. The title keeps one byte fewer than its record holds, so a zero byte
// always ends it. Its first byte is part of the marker loading finds the text
// block by, so a title of no characters is stored as one blank.
void puttitle(missiondata& m, const char* text, int n);
int flightlength(const missiondata& m, int k);
int storylength(const missiondata& m, int k);

}  // namespace zandrel
