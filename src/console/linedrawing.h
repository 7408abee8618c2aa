#pragma once
// Box and block characters of code page 437 as the terminal's own line
// drawing shows them when there is no Unicode.

namespace zandrel {

// The line drawing letter (as terminal descriptions name them in acsc: l k m
// j q x t u w v n a 0) nearest to the code page 437 byte, or 0 for a byte
// that is no box or block character.
char linedrawing(unsigned char c);

}  // namespace zandrel
