#pragma once
// Keys and colours by name, as the PC gave them to a program.
//
// A key arrives as one code: an ordinary key as its character, an extended key
// (arrows, function keys, Home ...) as 0 followed by its scan code as a key of
// its own. Screens that ignore the 0 and act on the byte after it therefore
// take a capital H, P, K or M typed on its own for the arrow of that scan code.
// The colours are the model's (model/pccolors.h), brought in with the keys.

#include "model/pccolors.h"

namespace zandrel {

namespace key {

constexpr int extended = 0;  // the first code of an extended key
constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int linefeed = 10;
constexpr int enter = 13;
constexpr int ctrlz = 26;  // the terminal's suspend key, taken by the terminal back-end
constexpr int esc = 27;
constexpr int space = ' ';
constexpr int del = 127;  // what most terminals send for Backspace

}  // namespace key

// PC scan codes: the second code of an extended key.
namespace scan {

constexpr int f1 = 59;
constexpr int f2 = 60;
constexpr int f3 = 61;
constexpr int f4 = 62;
constexpr int f5 = 63;
constexpr int f6 = 64;
constexpr int f7 = 65;
constexpr int f8 = 66;
constexpr int f9 = 67;
constexpr int f10 = 68;  // the same code as 'D'
constexpr int home = 71;
constexpr int up = 72;  // 'H'
constexpr int pgup = 73;
constexpr int left = 75;   // 'K'
constexpr int right = 77;  // 'M'
constexpr int end = 79;
constexpr int down = 80;  // 'P'
constexpr int pgdn = 81;
constexpr int ins = 82;
constexpr int del = 83;
constexpr int shiftf1 = 84;  // Shift+F1 to Shift+F10: 84 to 93
constexpr int ctrlf1 = 94;   // Ctrl+F1 to Ctrl+F10: 94 to 103
constexpr int altf1 = 104;   // Alt+F1 to Alt+F10: 104 to 113
constexpr int ctrlleft = 115;
constexpr int ctrlright = 116;
constexpr int ctrlend = 117;
constexpr int ctrlpgdn = 118;
constexpr int ctrlhome = 119;
constexpr int ctrlpgup = 132;
constexpr int f11 = 133;
constexpr int f12 = 134;
constexpr int shiftf11 = 135;
constexpr int shiftf12 = 136;
constexpr int ctrlf11 = 137;
constexpr int ctrlf12 = 138;
constexpr int altf11 = 139;
constexpr int altf12 = 140;
constexpr int ctrlup = 141;
constexpr int ctrldown = 145;
constexpr int ctrlins = 146;
constexpr int ctrldel = 147;
constexpr int althome = 151;
constexpr int altup = 152;
constexpr int altpgup = 153;
constexpr int altleft = 155;
constexpr int altright = 157;
constexpr int altend = 159;
constexpr int altdown = 160;
constexpr int altpgdn = 161;
constexpr int altins = 162;
constexpr int altdel = 163;
constexpr int ctrl2 = 3;  // Ctrl+2, the NUL key: what a terminal's Ctrl+Space stands for
constexpr int shifttab = 15;
// No key: a mouse event (given only to a read that takes clicks).
constexpr int mouse = 254;
// No key: the window changed its size (given only while asked for).
constexpr int resize = 255;

}  // namespace scan

}  // namespace zandrel
