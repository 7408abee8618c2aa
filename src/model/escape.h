#pragma once
// A text field's bytes as plain printable text, for output that must never
// reach a terminal raw.

#include <string>
#include <string_view>

namespace zandrel {

// The n bytes from p without the zero bytes that end them: printable ASCII as
// it stands, a backslash and a double quote with a backslash before them,
// every other byte (zero bytes inside the text included) as \xHH.
std::string escapedtext(const unsigned char* p, int n);

// A file name the same way, for every line that names a file: its bytes are
// the directory's, and a control byte among them must not reach a terminal.
std::string escapedname(std::string_view name);

// A value as it was given, for a message about it: every byte but printable
// ASCII as \xHH (zero bytes too); a backslash and a double quote as they are.
std::string printablebytes(std::string_view value);

// The two lower-case hexadecimal digits of a byte, after out.
void puthex(std::string& out, unsigned char c);
// The n bytes from p in two hexadecimal digits each, in order.
std::string hexbytes(const unsigned char* p, int n);
// The value of a hexadecimal digit in either case, or -1.
int hexdigit(char c);

// A word for a POSIX shell: as it stands when it holds only letters, digits
// and "%+,-./:=@_", else in single quotes (a single quote inside as '\'').
std::string shellquoted(const std::string& word);

// The bytes of a text as escapedtext writes it between double quotes: the
// quotes are part of quoted. False for anything else (no quotes, a lone
// backslash, a \x without two hex digits, a bare quote inside).
bool unquotedtext(const std::string& quoted, std::string& bytes);

}  // namespace zandrel
