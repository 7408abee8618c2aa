/*
 * Ties a name in the current directory to an anonymous memory file for the life of one object.
 * Filling and reading go through the descriptor it owns, not the name, and a failure to make, fill
 * or read the file aborts the run with the system's reason.
 */
#include "memfiles.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace zandrel::fuzz {

namespace {

[[noreturn]] void cannot(const char* what, const std::string& name) {
  std::perror(("zandrel fuzzer: " + std::string(what) + " " + name).c_str());
  std::abort();
}

}  // namespace

memfile::memfile(const std::string& name) : link(name) {
  fd = memfd_create(name.c_str(), MFD_CLOEXEC);
  if (fd < 0) cannot("no memory file for", name);
  // symlink fails on a name that exists, so one left by an earlier run goes first.
  unlink(name.c_str());
  if (symlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name.c_str()) != 0)
    cannot("no link for", name);
}

memfile::~memfile() {
  unlink(link.c_str());
  close(fd);
}

void memfile::fill(const bytes& b) {
  // Cut to nothing first, so that a shorter content keeps no tail of the longer one before it.
  if (ftruncate(fd, 0) != 0 ||
      (!b.empty() && pwrite(fd, b.data(), b.size(), 0) != static_cast<ssize_t>(b.size())))
    cannot("cannot fill", link);
}

bytes memfile::content() const {
  struct stat st;
  if (fstat(fd, &st) != 0) cannot("cannot read", link);
  bytes b(static_cast<size_t>(st.st_size));
  if (!b.empty() && pread(fd, b.data(), b.size(), 0) != static_cast<ssize_t>(b.size()))
    cannot("cannot read", link);
  return b;
}

}  // namespace zandrel::fuzz
