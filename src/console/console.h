#pragma once
// The console operations every screen is written against. They change the
// virtual screen only; the terminal sees it when the program waits for a key.
//
// Two ways of writing text, as on the PC:
//  - console write (con...): the cells take the current colours; a line feed
//    moves the cursor straight down, keeping the column;
//  - standard output write (out...): only the characters change, the cells keep
//    their colours; a line feed goes to column 1 of the next row, a tab to the
//    next multiple of eight columns, and the screen scrolls at the bottom.
// Bytes of mission data always go through the ...glyph forms, which show every
// byte as its code page 437 character and never act on it.

#include "console/keys.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "model/colorroles.h"

namespace zandrel {

screen& thescreen();
void resetconsole();

void clearscreen();
void cleareol();
void moveto(int col, int row);
int curx();
int cury();
// A colour by name, or by number: computed ones (a side's colour) can be any
// number, and are taken modulo the palette.
void textcolor(color c);
void textbackground(color c);
void textcolor(int c);
void textbackground(int c);
void normalvideo();
// The colours of a role (model/colorroles.h): what it keeps stays as it is.
void userole(role r);

void conwrite(const char* text);
void conprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void conglyph(unsigned char c);

void outwrite(const char* text);
void outprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void outglyph(unsigned char c);
// A message on a row of its own: a line end as outwrite() has it, the new
// row cleared (no word of an older message stays behind a shorter one), then
// the text.
void outrow(const char* text);

// An error report: "text: <the system's description of errno>" and a line end,
// on the same screen at the cursor, the rest of its row cleared first.
void errreport(const char* text);

// Draws the screen to the terminal now (the key reads do this themselves).
void present();

// The window's size in cells, as the terminal tells it now.
cellsize windowcells();
// Whether a change of the window's size is read as a key: 0, then
// scan::resize (the map asks for it; every other screen leaves it off).
void resizekeys(bool on);
// The virtual screen at a new size, cleared: the map takes the window's
// size, every other screen has 80 x 25.
void screensize(int cols, int lines);

// The cursor is hidden while a single key is read (readkey) and shows where
// a key that echoes goes (readkeyecho, and readtypedkey for a caller that
// echoes what it takes itself).
int readkey();
// A key as readkey() reads it, or a click: a mouse event over the screen
// comes as 0, then scan::mouse, and lastmouse() tells it (its cell the
// screen's). readkey() and the other reads drop mouse events.
int readkeyorclick();
mouseevent lastmouse();
int readkeyecho();
int readtypedkey();
// The old console's echo of one key: Backspace steps left without erasing,
// Enter returns to column 1 of the same row, every other code is its glyph.
void echokey(int c);
// Reads a line with echo and backspace editing into line (size bytes with the
// terminating zero); keys beyond the room are refused. Returns its length.
int readline(char* line, int size);

}  // namespace zandrel
