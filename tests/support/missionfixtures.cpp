/*
 * Builds mission and briefing files as byte vectors, moves them to and from disk, and sets up the
 * process state a test runs in. The builders only compute bytes, and writefile puts the result on
 * disk, by relative name in whatever directory is current. The scope objects change state shared
 * by the whole process (current directory, environment, effective ids) in their constructors and
 * put it back in their destructors, so they should be destroyed in the reverse order of their
 * creation.
 */
#include "missionfixtures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zandrel::fixture {

namespace fs = std::filesystem;

scratchdir::scratchdir() {
  back = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "zandrel-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable buffer ending in a zero byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) throw std::runtime_error("no scratch directory");
  path = name.data();
  fs::current_path(path);
}

scratchdir::~scratchdir() {
  std::error_code ec;
  // Leaves the directory before removing it; the error code keeps a failure from throwing out of
  // the destructor.
  fs::current_path(back, ec);
  // Tests take write permission away; give it back so that all can go.
  for (auto it = fs::recursive_directory_iterator(path, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec)) chmod(it->path().c_str(), 0700);
  chmod(path.c_str(), 0700);
  fs::remove_all(path, ec);
}

statehome::statehome() {
  std::string pattern = (fs::temp_directory_path() / "zandrel-state-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) throw std::runtime_error("no state directory");
  path = name.data();
  // mkdtemp creates the directory with mode 0700, which would shut out another user.
  chmod(path.c_str(), 0777);
  if (const char* was = std::getenv("XDG_STATE_HOME")) {
    old = was;
    had = true;
  }
  setenv("XDG_STATE_HOME", path.c_str(), 1);
}

statehome::~statehome() {
  // had tells a variable that was unset from one set to an empty string.
  if (had)
    setenv("XDG_STATE_HOME", old.c_str(), 1);
  else
    unsetenv("XDG_STATE_HOME");
  std::error_code ec;
  fs::remove_all(path, ec);
}

unprivileged::unprivileged() {
  if (geteuid() != 0) return;
  // The group goes first: once the user is no longer root, the group could not be changed.
  switched = setegid(65534) == 0 && seteuid(65534) == 0;
  if (!switched) setegid(0);
  ok = switched;
}

unprivileged::~unprivileged() {
  if (!switched) return;
  // The reverse order: the user must be root again before the group can be set back.
  if (seteuid(0) != 0 || setegid(0) != 0) std::abort();  // the other tests need root back
}

void writefile(const std::string& name, const bytes& b) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

bytes readfile(const std::string& name) {
  std::ifstream in(name, std::ios::binary | std::ios::ate);
  // Opened at the end, so tellg() below gives the size.
  if (!in) throw std::runtime_error("cannot read " + name);
  // A block at a time: the fuzzers read every file back after each run.
  bytes b(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (!in) throw std::runtime_error("cannot read " + name);
  return b;
}

bool fileexists(const std::string& name) {
  struct stat st;
  // lstat does not follow links, so a symbolic link counts even if its target is gone.
  return lstat(name.c_str(), &st) == 0;
}

std::vector<std::string> dirnames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bytes missionbytes(int s, int o, unsigned char h0, int tag) {
  using namespace missionfile;
  bytes b(filesize(s, o));
  for (int k = 0; k < headersize; ++k) b[k] = static_cast<unsigned char>(0x10 + k);
  b[0] = h0;
  for (int k = 0; k < lines; ++k)
    for (int j = 0; j < linesize; ++j)
      b[textat + linesize * k + j] = static_cast<unsigned char>(j == 0 ? 'A' + k : j);
  b[shipcountat] = static_cast<unsigned char>(s);
  b[shipcountat + 1] = 7;
  b[objcountat] = static_cast<unsigned char>(o);
  b[objcountat + 1] = 9;
  for (int i = 0; i < s; ++i) {
    for (int j = 0; j < shipfield::size; ++j)
      b[shipat(i) + j] = static_cast<unsigned char>(7 * i + j + tag);
    // Overwrites the start of the pattern: group 2 with tag 5 is named "Ship 25", zero-padded and
    // cut at textsize.
    std::string name = "Ship " + std::to_string(i) + std::to_string(tag);
    for (int j = 0; j < shipfield::textsize; ++j)
      b[shipat(i) + j] = j < static_cast<int>(name.size()) ? name[j] : 0;
  }
  for (int i = 0; i < o; ++i)
    for (int j = 0; j < objfield::size; ++j)
      b[objat(s, i) + j] = static_cast<unsigned char>(3 * i + j + 100 + tag);
  return b;
}

// The remainder is 0 to 96: offset 96 gives 0xE0, and offset 97 starts again at 0x80.
unsigned char fill(long at) { return static_cast<unsigned char>(0x80 + at % 97); }

bytes filler(long length) {
  bytes b(length);
  for (long i = 0; i < length; ++i) b[i] = fill(i);
  return b;
}

bytes textstring(const std::string& text) {
  // Low byte first: 300 characters give 0x2C, 0x01.
  bytes b{static_cast<unsigned char>(text.size() & 0xFF),
          static_cast<unsigned char>(text.size() >> 8)};
  b.insert(b.end(), text.begin(), text.end());
  return b;
}

bytes titlerecord(const std::string& title) {
  // The length counts the '>' too and has only its low byte filled in, so a title may have at most
  // 254 characters.
  bytes b{static_cast<unsigned char>(title.size() + 1), 0, '>'};
  b.insert(b.end(), title.begin(), title.end());
  return b;
}

bytes briefingbytes(unsigned char n, long t, const bytes& block, long blocklength) {
  bytes b = filler(t);
  if (t > 2) b[2] = n;
  bytes text = block;
  // The padding goes on by file offset: with t 1200, byte 900 of the block is fill(2100), 0xBF. A
  // block already longer than blocklength stays whole.
  for (long i = static_cast<long>(text.size()); i < blocklength; ++i) text.push_back(fill(t + i));
  append(b, text);
  return b;
}

void append(bytes& to, const bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace zandrel::fixture
