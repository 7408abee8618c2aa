// All of a buffer reaches the terminal's descriptor, however the writes come
// back: cut short, interrupted by a signal, or refused for now by a
// descriptor that does not block.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

#include "console/writeall.h"

using namespace zandrel;

namespace {

void onsignal(int) {}

// The pipe filled up first, so the first write waits (or is refused); the
// reader then takes it all slowly, the writer interrupted as it waits.
std::string throughfullpipe(bool nonblocking, bool interrupt, const std::string& payload) {
  int fd[2];
  EXPECT_EQ(pipe(fd), 0);
  fcntl(fd[1], F_SETFL, O_NONBLOCK);
  std::string fill(4096, 'f');
  long filled = 0;
  for (ssize_t n; (n = write(fd[1], fill.data(), fill.size())) > 0;) filled += n;
  if (!nonblocking) fcntl(fd[1], F_SETFL, 0);

  struct sigaction sa {};
  struct sigaction old {};
  sa.sa_handler = onsignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a waiting write comes back cut short
  sigaction(SIGUSR1, &sa, &old);
  bool done = false;
  std::thread writer([&] {
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, SIGUSR1);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    writeall(fd[1], payload.data(), payload.size());
    close(fd[1]);
  });
  std::string got;
  char chunk[1000];
  long skipped = 0;
  for (ssize_t n;;) {
    usleep(200);
    if (interrupt && !done) pthread_kill(writer.native_handle(), SIGUSR1);
    n = read(fd[0], chunk, sizeof chunk);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i)
      if (skipped < filled)
        ++skipped;
      else
        got += chunk[i];
    done = got.size() >= payload.size();
  }
  writer.join();
  sigaction(SIGUSR1, &old, nullptr);
  close(fd[0]);
  return got;
}

}  // namespace

TEST(WriteAll, EveryByteArrivesInOrderHoweverTheWritesComeBack) {
  std::string payload;
  for (int i = 0; i < 200000; ++i) payload += static_cast<char>('a' + i % 23);
  struct writecase {
    const char* name;
    bool nonblocking, interrupt;
  };
  const writecase cases[] = {
      {"a write that waits for the reader", false, false},
      {"a write that waits, interrupted by a signal", false, true},
      {"a descriptor that does not block: refused for now", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string got = throughfullpipe(c.nonblocking, c.interrupt, payload);
    EXPECT_EQ(got.size(), payload.size());
    EXPECT_TRUE(got == payload) << "bytes lost, repeated or out of order";
  }
}
