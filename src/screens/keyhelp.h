#pragma once
// The keys of a screen, written once: a table of what each key does, which
// the screen's dispatch looks its keys up in and the F1 help panel lists, so
// the help cannot tell of keys the screen does not have.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace zandrel {

// A key as the tables name it: an ordinary key by its code, an extended key
// by extkey(its scan code).
constexpr int extkey(int scan) { return 0x100 | scan; }
constexpr int nokey = -1;

struct keybinding {
  std::array<int, 4> codes;  // the keys that do it; none on a line of help alone
  const char* keys;          // the keys as the panel names them
  const char* does;
  int action = 0;  // the screen's own number for it
};

constexpr std::array<int, 4> on(int a = nokey, int b = nokey, int c = nokey, int d = nokey) {
  return {a, b, c, d};
}

struct keytable {
  const char* title;  // the screen, as the panel's frame names it
  std::span<const keybinding> bindings;
};

// The action of the first binding of code, or otherwise when none has it.
int actionof(const keytable& t, int code, int otherwise);

// A screen whose keys do more than a number says (each carries out a routine
// of its own, say) keeps them as rows of its own, each with its keys and its
// line of help in `key` (no keys text: no line, no keys). The bindings are
// made from those rows, so the help, the keys and what they do cannot part.
template <class Row, std::size_t n>
constexpr std::size_t keyedrows(const Row (&rows)[n]) {
  return static_cast<std::size_t>(
      std::count_if(rows, rows + n, [](const Row& r) { return r.key.keys != nullptr; }));
}

// The bindings of the rows with keys, in the rows' order, each binding's
// action the index of its row. keyed is keyedrows(rows).
template <std::size_t keyed, class Row, std::size_t n>
constexpr std::array<keybinding, keyed> bindingsof(const Row (&rows)[n]) {
  std::array<keybinding, keyed> bindings{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (rows[i].key.keys == nullptr) continue;
    bindings[k] = rows[i].key;
    bindings[k++].action = static_cast<int>(i);
  }
  return bindings;
}

// The row of code in a keytable made by bindingsof from rows, or nullptr.
template <class Row, std::size_t n>
const Row* rowof(const Row (&rows)[n], const keytable& t, int code) {
  int i = actionof(t, code, -1);
  return i < 0 ? nullptr : &rows[i];
}

// Reads one key, an extended key's two codes as extkey(scan). F1 (0, then
// scan::f1) shows the screen's help until a key, which is taken with it, and
// reads on; a ';' typed on its own is an ordinary key. With clicks, a mouse
// event is read as well, as extkey(scan::mouse) (lastmouse() tells it).
int readhelpkey(const keytable& t, bool clicks = false);

// The help over the screen until a key (both codes of an extended one) or a
// click (a press or the wheel: a release leaves it up); then the screen, its
// colours and cursor exactly as they were. Returns that key, an extended one
// as extkey(its scan code).
int showkeyhelp(const keytable& t);

}  // namespace zandrel
