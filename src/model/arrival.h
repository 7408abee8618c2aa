#pragma once
// The arrival delay code of a ship group (arrivetime): 0 for a group present
// at the start; 1 to 20 for whole minutes (shown as code + 1); 21 to 255 for
// steps of 6 seconds past code 20, up to 23 min 30 sec.

#include <string>

namespace zandrel {

// "Initial", "%d minutes" or "%d min, %d sec".
std::string arrivaltext(unsigned char code);

// The code for a typed delay. Under 6 seconds (but not none) is the shortest
// delay, code 21; a delay past what the byte holds is the longest, code 255.
unsigned char arrivalcode(int minutes, int seconds);

}  // namespace zandrel
