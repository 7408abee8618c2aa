#pragma once
// A character in UTF-8, as a terminal in a UTF-8 locale and the JSON listing
// take the code page's glyphs.

#include <string>

namespace zandrel {

// The bytes of u in UTF-8: one to three, for a character of the Basic
// Multilingual Plane, where every glyph of code page 437 lies.
std::string utf8of(char32_t u);

}  // namespace zandrel
