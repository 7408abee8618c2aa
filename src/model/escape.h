#pragma once
// A text field's bytes as plain printable text, for output that must never
// reach a terminal raw.

#include <string>

namespace zandrel {

// The n bytes from p without the zero bytes that end them: printable ASCII as
// it stands, a backslash and a double quote with a backslash before them,
// every other byte (zero bytes inside the text included) as \xHH.
std::string escapedtext(const unsigned char* p, int n);

// A file name the same way, for every line that names a file: its bytes are
// the directory's, and a control byte among them must not reach a terminal.
std::string escapedname(const std::string& name);

// A word for a POSIX shell: as it stands when it holds only letters, digits
// and "%+,-./:=@_", else in single quotes (a single quote inside as '\'').
std::string shellquoted(const std::string& word);

// The bytes of a text as escapedtext writes it between double quotes: the
// quotes are part of quoted. False for anything else (no quotes, a lone
// backslash, a \x without two hex digits, a bare quote inside).
bool unquotedtext(const std::string& quoted, std::string& bytes);

}  // namespace zandrel
