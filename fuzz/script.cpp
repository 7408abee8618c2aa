/*
 * Turns input bytes into keyboard entries and builds event bytes for seeds. Only a lead byte makes
 * the reader look further, to pick a signal, mouse event or resize. The builders use the reader's
 * markers and signal table, so their events read back unchanged.
 */
#include "script.h"

#include <csignal>
#include <stdexcept>

namespace zandrel::fuzz {

// Inputs name a signal by its index modulo the count, so changing this table changes what stored
// inputs mean.
const int signals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM};
const int signalcount = sizeof signals / sizeof signals[0];

namespace {

constexpr uint8_t lead = 0xFF, signalled = 0xFE, moused = 0xFD;

}  // namespace

typed typescript(scriptedkeyboard& keys, const uint8_t* data, size_t size, size_t cap) {
  typed t;
  for (size_t at = 0; at < size && static_cast<size_t>(t.entries) < cap; ++t.entries) {
    uint8_t b = data[at++];
    if (b != lead) {
      keys.press(b);
      continue;
    }
    // Breaking out skips the loop's increment, so a cut-off event is not counted.
    if (at >= size) break;
    uint8_t kind = data[at++];
    if (kind == lead) {
      keys.press(lead);
    } else if (at >= size) {
      break;
    } else if (kind == signalled) {
      keys.signal(signals[data[at++] % signalcount]);
    } else if (kind == moused) {
      if (at + 2 >= size) break;
      // A value of 20 gives kind 0, button 1 and two clicks.
      int how = data[at];
      keys.mouse({static_cast<mouseevent::kind>(how % 4), how / 4 % 4, data[at + 1] % 330,
                  data[at + 2] % 130, how / 16 % 2 + 1});
      at += 3;
      ++t.twice;
    } else {
      keys.resize(1 + kind, 1 + data[at++]);
      ++t.twice;
    }
  }
  return t;
}

std::string resizeevent(int cols, int lines) {
  if (cols < 1 || cols > moused || lines < 1 || lines > 256)
    throw std::invalid_argument("no such window size in the script");
  return {static_cast<char>(lead), static_cast<char>(cols - 1), static_cast<char>(lines - 1)};
}

std::string signalevent(int sig) {
  for (int i = 0; i < signalcount; ++i)
    if (signals[i] == sig)
      return {static_cast<char>(lead), static_cast<char>(signalled), static_cast<char>(i)};
  throw std::invalid_argument("no such signal in the script");
}

}  // namespace zandrel::fuzz
