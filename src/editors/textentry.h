#pragma once
// The text entry behind the flight instructions, the background pages and the
// completion message. Keys are read one by one; a character is kept and
// echoed as its glyph. Enter ends the entry and is not kept; Backspace takes
// back the last character and erases it on the screen. Keys that are no
// character (Esc, extended keys, control codes but Tab) are ignored: the game
// would show them as garbage.

namespace zandrel {

// Told after every key how many characters are stored, and the key limit.
using entrywatch = void (*)(int stored, int limit);

// Reads keys into text until Enter, or by itself as soon as limit characters
// are stored; then zero bytes from the first free position up to size bytes
// (size is at least limit). Returns the number of characters stored.
int textentry(unsigned char* text, int limit, int size, entrywatch watch = nullptr);

// The characters typed as the texts count them: those before the first zero
// byte, never more than size.
int typedlength(const unsigned char* text, int size);

}  // namespace zandrel
