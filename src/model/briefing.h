#pragma once
// The briefing model: the parts of a mission's briefing file (".brf") that the
// program reads, edits and writes back. The briefing file belongs to the
// flight simulator; the program keeps its length and every byte it does not
// name.
//
// Layout, N = byte 2, T = start of the text block, L = file length:
//   6            N position records (6 bytes), then the same N again
//   6 + 12N      N craft entries (64 bytes): type at 0, side at 2, name at 8..23
//   T - 205      the blank window, 200 bytes
//   T            the text block, to the end of the file: length-prefixed
//                strings, the title record first ("len len > title...")

namespace zandrel {

constexpr int briefsize = 5000;
constexpr int windowsize = 200;
constexpr int maxtexts = 10;      // flight instructions, and background pages
constexpr long windowback = 205;  // the window starts this far before T

extern unsigned char bships[1];  // N, the number of craft entries
// Offsets and lengths are long, so briefing files of any length work.
extern long binfo;   // T, the file offset of the text block
extern long bstart;  // T again: the save puts the text block here
extern long blen;    // bytes of the text block held in brief
extern unsigned char brief[briefsize];
extern unsigned char spaceout[windowsize];
extern int inst;              // flight instructions found
extern int flight[maxtexts];  // index in brief of each one's first text byte
extern int page;              // background pages found
extern int story[maxtexts];   // index in brief of each one's first text byte

// Set once the model was read from the briefing file of the mission now
// named; the save writes the briefing only then, so one mission's briefing
// never goes into another mission's file.
extern bool briefloaded;
// The text block was longer than brief: only its first briefsize bytes are
// held, and the save writes back exactly those.
extern bool briefcut;

// Returns the model to its state at program start.
void resetbriefing();

// Reads brieffile into the model. When it cannot be opened it shows
// "Unable to locate mission briefing." and reads a key: e ends the program,
// any other key returns with the model as it was.
void readbriefing();

// Steps of the reading, on the model as it stands: the scan of the text block
// for flight instructions and background pages (it also clears an isolated
// byte 1, as the simulator expects), and the blanking of the window's texts.
void scanbriefing();
void blankwindow();

// Lengths of the texts, bounded to the text block held, so that no caller
// reads or writes past it: the title (from brief[3]), flight instruction k and
// background page k (from 0; 0 for a k not found).
int titlelength();
int flightlength(int k);
int storylength(int k);

}  // namespace zandrel
