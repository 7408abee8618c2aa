#include "files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "model/mission.h"

namespace zandrel {

namespace {

// ASCII only: the names come from DOS, and a locale must not change which
// file a name means.
unsigned char fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

int comparefolded(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = fold(*a), y = fold(*b);
    if (x != y || !x) return x - y;
  }
}

bool endsfolded(const char* name, const char* ext) {
  size_t n = std::strlen(name), e = std::strlen(ext);
  return n >= e && comparefolded(name + n - e, ext) == 0;
}

bool hidden(const char* name) { return name[0] == '.'; }

bool regularin(DIR* d, const char* name) {
  struct stat st;
  return fstatat(dirfd(d), name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

mode_t currentumask() {
  mode_t m = umask(0);
  umask(m);
  return m;
}

void syncdirof(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // the rename is durable with it; without it the file still is whole
  close(fd);
}

// A new file beside path for its new content, with the old file's mode and
// owner; -1 when none can be made or the owner cannot be kept.
int makebeside(const std::string& path, const struct stat* old, std::string& temp) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = dir + "." + base + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  bool kept = true;
  if (old && (old->st_uid != geteuid() || old->st_gid != getegid()))
    kept = fchown(fd, old->st_uid, old->st_gid) == 0;
  mode_t mode = old ? old->st_mode & 07777 : 0666 & ~currentumask();
  if (kept) kept = fchmod(fd, mode) == 0;
  if (!kept) {
    close(fd);
    unlink(name.data());
    return -1;
  }
  temp = name.data();
  return fd;
}

}  // namespace

bool basenameok(const char* name) {
  size_t n = std::strlen(name);
  return n >= 1 && n <= static_cast<size_t>(basemax) && !std::strchr(name, '/');
}

namespace {

// The regular, non-hidden files of the current directory whose names fit in
// size bytes and are taken by match, in byte order. A directory that cannot
// be listed can still be searched by the exact name.
template <typename matcher>
std::vector<std::string> matching(const char* exact, size_t size, matcher match) {
  std::vector<std::string> names;
  if (DIR* d = opendir(".")) {
    while (dirent* e = readdir(d)) {
      const char* n = e->d_name;
      if (hidden(n) || std::strlen(n) >= size || !match(n) || !regularin(d, n)) continue;
      names.emplace_back(n);
    }
    closedir(d);
  } else {
    struct stat st;
    if (!hidden(exact) && std::strlen(exact) < size && stat(exact, &st) == 0 && S_ISREG(st.st_mode))
      names.emplace_back(exact);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The name as it stands wins; then the one name whose first base bytes are
// spelled as asked (the extension in another case); then the one match there
// is. Where several are left at a step, none is taken: which one was meant
// cannot be told.
bool choose(const std::vector<std::string>& names, const std::string& exact, size_t base,
            char* found, std::vector<std::string>* competing) {
  if (competing) competing->clear();
  std::vector<std::string> spelled;
  for (const auto& n : names) {
    if (n == exact) {
      std::memcpy(found, n.c_str(), n.size() + 1);
      return true;
    }
    if (n.compare(0, base, exact, 0, base) == 0) spelled.push_back(n);
  }
  const auto& left = spelled.empty() ? names : spelled;
  if (left.size() == 1) {
    std::memcpy(found, left.front().c_str(), left.front().size() + 1);
    return true;
  }
  if (left.size() > 1 && competing) *competing = left;
  errno = ENOENT;
  return false;
}

// The length of a name without its extension.
size_t baselength(const char* name) {
  const char* dot = std::strrchr(name, '.');
  return dot ? static_cast<size_t>(dot - name) : std::strlen(name);
}

}  // namespace

bool findfile(const char* name, char* found, size_t size, std::vector<std::string>* competing) {
  auto names = matching(name, size, [&](const char* n) { return comparefolded(n, name) == 0; });
  return choose(names, name, baselength(name), found, competing);
}

bool findbriefing(const char* mission, const char* ext, char* found, size_t size,
                  std::vector<std::string>* competing) {
  std::string base(mission, baselength(mission));
  std::string exact = base + ext;
  auto names = matching(exact.c_str(), size, [&](const char* n) {
    return std::strncmp(n, base.c_str(), base.size()) == 0 &&
           comparefolded(n + base.size(), ext) == 0;
  });
  return choose(names, exact, base.size(), found, competing);
}

std::vector<std::string> listfiles(const char* ext) {
  std::vector<std::string> names;
  DIR* d = opendir(".");
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    const char* n = e->d_name;
    if (!hidden(n) && endsfolded(n, ext) && regularin(d, n)) names.emplace_back(n);
  }
  closedir(d);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int c = comparefolded(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

std::FILE* openread(const char* name) {
  int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  int err = 0;
  if (fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  }
  if (err) {
    close(fd);
    errno = err;
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, "rb");
  if (!f) {
    err = errno;
    close(fd);
    errno = err;
  }
  return f;
}

bool readwhole(const char* name, std::vector<unsigned char>& bytes) {
  std::FILE* f = openread(name);
  if (!f) return false;
  bytes.clear();
  unsigned char chunk[8192];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  bool ok = !std::ferror(f);
  int err = errno;
  std::fclose(f);
  if (!ok) errno = err;
  return ok;
}

bool beginrewrite(rewrite& w, const char* name, bool create) {
  w = rewrite{};
  if (!name[0]) {  // no mission loaded yet: there is no file to write
    errno = ENOENT;
    return false;
  }
  w.path = name;
  w.create = create;
  bool link = false;
  struct stat lst;
  if (lstat(name, &lst) == 0 && S_ISLNK(lst.st_mode)) {
    // The link stays a link: its target takes the new content.
    if (char* target = realpath(name, nullptr)) {
      w.path = target;
      std::free(target);
    } else {
      link = true;  // a link to nothing yet: written through the link
    }
  }

  // Try the old file for writing first, so that one the user may not write is
  // refused before anything is made.
  struct stat st;
  bool exists = false;
  int fd = open(w.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    exists = fstat(fd, &st) == 0;
    close(fd);
  } else if (!(errno == ENOENT && create)) {
    return false;
  }

  // A file with more names than one is written in place, so that all of
  // them keep showing it.
  bool beside = !link && (!exists || (S_ISREG(st.st_mode) && st.st_nlink == 1));
  int tfd = beside ? makebeside(w.path, exists ? &st : nullptr, w.temp) : -1;
  if (tfd >= 0) {
    w.f = fdopen(tfd, "wb");
    if (!w.f) {
      int err = errno;
      close(tfd);
      unlink(w.temp.c_str());
      w.temp.clear();
      errno = err;
      return false;
    }
    return true;
  }
  // No new file and no old one to write into: nothing can take the content.
  if (!exists && !link) return false;  // errno from the new file's making
  w.f = open_memstream(&w.held, &w.heldsize);
  return w.f != nullptr;
}

namespace {

bool writeall(int fd, const unsigned char* bytes, size_t size) {
  for (size_t done = 0; done < size;) {
    ssize_t n = pwrite(fd, bytes + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool readall(int fd, std::vector<unsigned char>& bytes, size_t size) {
  bytes.resize(size);
  for (size_t done = 0; done < size;) {
    ssize_t n = pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Puts new content into the old file itself. The room is taken before a byte
// changes (a full disk or a size limit then fails with the file as it was);
// a write that still fails part-way gets the old bytes back.
bool putinplace(const std::string& path, bool create, const unsigned char* bytes, size_t size) {
  int flags = O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0);
  int fd = open(path.c_str(), O_RDWR | flags, 0666);
  bool readable = fd >= 0;
  if (!readable && errno == EACCES) fd = open(path.c_str(), O_WRONLY | flags, 0666);
  if (fd < 0) return false;
  struct stat st;
  int bad = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
  if (bad) {
    close(fd);
    errno = bad;
    return false;
  }
  auto oldsize = static_cast<off_t>(st.st_size);
  std::vector<unsigned char> old;
  bool haveold = readable && readall(fd, old, static_cast<size_t>(oldsize));

  bool ok = true;
  int err = 0;
  if (size > 0 && fallocate(fd, 0, 0, static_cast<off_t>(size)) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    err = errno;
    ok = false;
    // Room taken before the failure, if any, goes again; the bytes never changed.
    if (ftruncate(fd, oldsize) != 0) {}
  } else if (!writeall(fd, bytes, size) || ftruncate(fd, static_cast<off_t>(size)) != 0 ||
             (fsync(fd) != 0 && errno != EINVAL)) {
    err = errno;
    ok = false;
    if (haveold && writeall(fd, old.data(), old.size()) && ftruncate(fd, oldsize) == 0) fsync(fd);
  }
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  errno = err;
  return ok;
}

}  // namespace

bool endrewrite(rewrite& w) {
  bool ok = std::fflush(w.f) == 0;
  int err = errno;
  if (w.temp.empty()) {
    // In memory until now: the flush has made held the whole content.
    if (ok && !putinplace(w.path, w.create, reinterpret_cast<unsigned char*>(w.held), w.heldsize)) {
      ok = false;
      err = errno;
    }
    std::fclose(w.f);
    w.f = nullptr;
    std::free(w.held);
    w.held = nullptr;
    w.heldsize = 0;
    errno = err;
    return ok;
  }
  if (ok && fsync(fileno(w.f)) != 0 && errno != EINVAL) {  // EINVAL: a file that cannot be synced
    ok = false;
    err = errno;
  }
  if (std::fclose(w.f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  w.f = nullptr;
  if (ok && std::rename(w.temp.c_str(), w.path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (ok) {
    syncdirof(w.path);
  } else {
    unlink(w.temp.c_str());
  }
  w.temp.clear();
  errno = err;
  return ok;
}

void droprewrite(rewrite& w) {
  int err = errno;
  if (w.f) std::fclose(w.f);
  w.f = nullptr;
  std::free(w.held);
  w.held = nullptr;
  w.heldsize = 0;
  if (!w.temp.empty()) unlink(w.temp.c_str());
  w.temp.clear();
  errno = err;
}

bool writenew(const char* name, const std::vector<unsigned char>& bytes) {
  std::string temp;
  int fd = makebeside(name, nullptr, temp);
  if (fd < 0) return false;
  // Only the user: these are copies made without being asked for.
  bool ok = fchmod(fd, 0600) == 0 && writeall(fd, bytes.data(), bytes.size()) &&
            (fsync(fd) == 0 || errno == EINVAL);
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(temp.c_str(), name) != 0) {
    ok = false;
    err = errno;
  }
  if (ok) {
    syncdirof(name);
  } else {
    unlink(temp.c_str());
  }
  errno = err;
  return ok;
}

}  // namespace zandrel
