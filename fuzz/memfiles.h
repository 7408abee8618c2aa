#pragma once
// Files held in memory for the fuzzers: each is a memfd, named in the
// current directory by a symbolic link to its /proc/self/fd entry, so that
// the program opens and reads it by name through its own calls while no
// byte goes to a disk and no file is made or removed from run to run.

#include <string>

#include "missionfixtures.h"

namespace zandrel::fuzz {

using fixture::bytes;

class memfile {
 public:
  explicit memfile(const std::string& name);  // makes the file and its link
  memfile(const memfile&) = delete;
  memfile& operator=(const memfile&) = delete;
  ~memfile();
  void fill(const bytes& b);  // the file's content from now on
  bytes content() const;
  const std::string& name() const { return link; }

 private:
  int fd = -1;
  std::string link;
};

}  // namespace zandrel::fuzz
