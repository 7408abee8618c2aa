#include "files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "files/filesstate.h"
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

bool faulted(const char* step) {
  int err = thefiles().rewritefault ? thefiles().rewritefault(step) : 0;
  if (err) errno = err;
  return err != 0;
}

std::string dirof(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The names of a file's extended attributes, each ending in a zero; false
// when they cannot be listed (no attributes where they are not supported).
bool attributenames(int fd, std::vector<char>& names) {
  for (;;) {
    ssize_t n = flistxattr(fd, nullptr, 0);
    if (n < 0) {
      names.clear();
      return errno == ENOTSUP;
    }
    names.resize(static_cast<size_t>(n));
    n = flistxattr(fd, names.data(), names.size());
    if (n >= 0) {
      names.resize(static_cast<size_t>(n));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: one was added meanwhile
  }
}

// Gives to the extended attributes (the ACL among them) of from;
// false when one cannot be copied, so the new file would lose it.
bool copyattributes(int from, int to) {
  std::vector<char> names, had;
  if (!attributenames(from, names) || !attributenames(to, had)) return false;
  // What the new file got by itself (a directory's default ACL) and the old
  // one lacks goes, where it may.
  for (const char* n = had.data(); n < had.data() + had.size(); n += std::strlen(n) + 1) {
    bool inold = false;
    for (const char* o = names.data(); o < names.data() + names.size(); o += std::strlen(o) + 1)
      inold = inold || std::strcmp(n, o) == 0;
    if (!inold) fremovexattr(to, n);
  }
  std::vector<char> value;
  for (const char* n = names.data(); n < names.data() + names.size(); n += std::strlen(n) + 1) {
    ssize_t size = fgetxattr(from, n, nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<size_t>(size));
    size = fgetxattr(from, n, value.data(), value.size());
    if (size < 0 || faulted("xattr") ||
        fsetxattr(to, n, value.data(), static_cast<size_t>(size), 0) != 0)
      return false;
  }
  return true;
}

// A new file beside path for its new content, with the old file's mode,
// owner and extended attributes (from the descriptor oldfd); -1 when none can
// be made or something of the old file cannot be kept.
int makebeside(const std::string& path, const struct stat* old, int oldfd, std::string& temp) {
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
  // After the mode: an access ACL sets the group bits to its mask, as the old file has them.
  if (kept && old) kept = copyattributes(oldfd, fd);
  if (!kept) {
    int err = errno;
    close(fd);
    unlink(name.data());
    errno = err;
    return -1;
  }
  temp = name.data();
  return fd;
}

// Removes what saves of path killed half-way left: hidden files named as
// makebeside names them, the user's own, with one name, and untouched for a
// minute, so that a second editor saving the same file this moment keeps its
// file.
void removestale(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string prefix = "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
  DIR* d = opendir(dirof(path).c_str());
  if (!d) return;
  const time_t now = std::time(nullptr);
  while (dirent* e = readdir(d)) {
    const char* n = e->d_name;
    if (std::strlen(n) != prefix.size() + 6 || std::strncmp(n, prefix.c_str(), prefix.size()) != 0)
      continue;
    const char* tail = n + prefix.size();
    bool pattern = true;  // mkostemp's six letters and digits
    for (int k = 0; k < 6; ++k) {
      unsigned char c = static_cast<unsigned char>(tail[k]);
      pattern =
          pattern && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    }
    struct stat st;
    if (pattern && fstatat(dirfd(d), n, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == geteuid() && st.st_nlink == 1 && now - st.st_mtime > 60)
      unlinkat(dirfd(d), n, 0);
  }
  closedir(d);
}

// The file name leads to, its symbolic links followed one at a time. In a
// sticky directory others may write (/tmp, a shared folder), a link is
// followed only when it is the user's or the directory owner's, as the
// kernel's protected-symlinks rule has it: another user's planted link is
// never written through. 0, or why not; linked tells that a link was followed.
int followlinks(const char* name, std::string& path, bool& linked) {
  path = name;
  linked = false;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat l;
    if (lstat(path.c_str(), &l) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(l.st_mode)) return 0;
    std::string dir = dirof(path);
    struct stat d;
    if (stat(dir.c_str(), &d) != 0) return errno;
    if ((d.st_mode & S_ISVTX) && (d.st_mode & S_IWOTH) && l.st_uid != geteuid() &&
        l.st_uid != d.st_uid)
      return EACCES;
    std::vector<char> target(4096);
    ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return errno;
    if (static_cast<size_t>(n) == target.size()) return ENAMETOOLONG;
    std::string to(target.data(), static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if ((!to.empty() && to[0] == '/') || slash == std::string::npos) {
      path = to;
    } else {
      path.resize(slash + 1);
      path += to;
    }
    linked = true;
  }
  return ELOOP;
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
  auto names = matching(exact.c_str(), size,
                        [&](const char* n) { return comparefolded(n, exact.c_str()) == 0; });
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

namespace {

fileid identityofstat(const struct stat& st) {
  fileid id;
  id.known = true;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.seconds = st.st_mtim.tv_sec;
  id.nanoseconds = st.st_mtim.tv_nsec;
  id.changeseconds = st.st_ctim.tv_sec;
  id.changenanoseconds = st.st_ctim.tv_nsec;
  return id;
}

}  // namespace

fileid identityof(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return {};
  return identityofstat(st);
}

filechange compare(const fileid& was, const fileid& now) {
  if (!was.known || !now.known) return filechange::none;  // nothing to go by
  if (was.device != now.device || was.inode != now.inode || was.size != now.size)
    return filechange::replaced;
  if (was.seconds != now.seconds || was.nanoseconds != now.nanoseconds ||
      was.changeseconds != now.changeseconds || was.changenanoseconds != now.changenanoseconds)
    return filechange::touched;
  return filechange::none;
}

namespace {

filesstate state;

}  // namespace

filesstate& thefiles() { return state; }

namespace {

// What the name holds now that it is not the file expected: another file
// (another inode, perhaps through a link that points elsewhere now).
void tellother(rewrite& w, const char* name, const fileid& was, const fileid& now) {
  w.another = was.device != now.device || was.inode != now.inode;
  if (!w.another) return;
  struct stat l;
  std::vector<char> target(4096);
  ssize_t n;
  if (lstat(name, &l) == 0 && S_ISLNK(l.st_mode) &&
      (n = readlink(name, target.data(), target.size())) >= 0)
    w.linkto.assign(target.data(), static_cast<size_t>(n));
}

// The name itself takes the new file, renamed over what it holds now (a link,
// another file's second name), which is never written.
bool replacename(rewrite& w, const char* name) {
  w.path = name;
  w.existed = true;
  w.expect = fileid{};
  removestale(w.path);
  int tfd = makebeside(w.path, nullptr, -1, w.temp);
  if (tfd < 0) return false;
  w.f = fdopen(tfd, "wb");
  if (w.f) return true;
  int err = errno;
  close(tfd);
  droprewrite(w);
  errno = err;
  return false;
}

// The old file once more, just before it is replaced or written in place:
// false with change set and errno 0 when the name no longer holds it as it
// was at the start (another program wrote it meanwhile).
bool stillsame(rewrite& w) {
  if (!w.expect.known) return true;
  struct stat st;
  fileid now;
  if (lstat(w.path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) now = identityofstat(st);
  filechange c = now.known ? compare(w.expect, now) : filechange::replaced;
  if (c == filechange::none && w.old >= 0) c = compare(w.expect, identityof(w.old));
  if (thefiles().rewritechecked) thefiles().rewritechecked();
  if (c == filechange::none) return true;
  w.change = c;
  w.another = !now.known || now.device != w.expect.device || now.inode != w.expect.inode;
  errno = 0;
  return false;
}

}  // namespace

bool beginrewrite(rewrite& w, const char* name, bool create, const fileid* expect,
                  filechange allow) {
  w = rewrite{};
  if (!name[0]) {  // no mission loaded yet: there is no file to write
    errno = ENOENT;
    return false;
  }
  bool linked = false;
  if (int err = followlinks(name, w.path, linked)) {
    errno = err;
    return false;
  }

  // The old file is opened first, so that one the user may not write is
  // refused before anything is made; no link is followed here, so the file
  // checked and written is the one followlinks found.
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = open(w.path.c_str(), O_RDWR | flags);
  w.readable = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = open(w.path.c_str(), O_WRONLY | flags);
  struct stat st;
  if (fd >= 0) {
    int bad = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    if (bad) {
      close(fd);
      errno = bad;
      return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    w.existed = true;
  } else if (!(errno == ENOENT && create && !linked)) {
    return false;  // a link to nothing is not followed to make a file
  }
  if (expect && w.existed) {
    fileid now = identityof(fd);
    w.change = compare(*expect, now);
    if (w.change != filechange::none) tellother(w, name, *expect, now);
    if (w.change > allow) {
      close(fd);
      errno = 0;
      return false;
    }
    // From here on any change is one nobody agreed to: the file must stay as it is now.
    w.expect = now;
    if (w.another && allow == filechange::replaced) {
      close(fd);
      return replacename(w, name);
    }
  }
  w.old = fd;
  removestale(w.path);

  // A file with more names than one is written in place, so that all of
  // them keep showing it.
  bool beside = !w.existed || st.st_nlink == 1;
  int tfd = beside ? makebeside(w.path, w.existed ? &st : nullptr, fd, w.temp) : -1;
  if (tfd >= 0) {
    w.f = fdopen(tfd, "wb");
    if (!w.f) {
      int err = errno;
      close(tfd);
      droprewrite(w);
      errno = err;
      return false;
    }
    return true;
  }
  // No new file and no old one to write into: nothing can take the content.
  if (!w.existed) return false;  // errno from the new file's making
  w.f = open_memstream(&w.held, &w.heldsize);
  if (!w.f) droprewrite(w);
  return w.f != nullptr;
}

bool oldlength(const rewrite& w, long long& length) {
  struct stat st;
  if (!w.readable) {
    errno = EACCES;
    return false;
  }
  if (fstat(w.old, &st) != 0) return false;
  length = st.st_size;
  return true;
}

namespace {

// From place at of the file; wrote, when given, tells how many bytes went
// out before a failure.
bool writeall(int fd, const unsigned char* bytes, size_t size, size_t* wrote = nullptr,
              long long at = 0) {
  size_t count = 0;
  size_t& done = wrote ? *wrote : count;
  for (done = 0; done < size;) {
    ssize_t n = faulted("write")
                    ? -1
                    : pwrite(fd, bytes + done, size - done, static_cast<off_t>(at + done));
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

bool truncateto(int fd, off_t size) { return !faulted("truncate") && ftruncate(fd, size) == 0; }

// EINVAL: a file that cannot be synced.
bool syncfile(int fd) { return faulted("sync") ? false : fsync(fd) == 0 || errno == EINVAL; }

// Puts new content into the old file itself, open on fd. The room is taken
// before a byte changes (a full disk or a size limit then fails with the file
// as it was); a write that still fails part-way gets the old bytes back. Of
// the old file only what the content covers and a tail of up to a MiB are
// held for that: a longer tail cut off can no longer fail to be cut, as the
// new bytes are synced first. after tells the file when it holds whole
// content, new or old.
bool putinplace(int fd, bool readable, const unsigned char* bytes, size_t size, fileid& after) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  auto oldsize = static_cast<off_t>(st.st_size);
  constexpr off_t tailheld = 1 << 20;
  std::vector<unsigned char> old;
  off_t held = std::min<off_t>(oldsize, static_cast<off_t>(size) + tailheld);
  bool haveold = readable && readall(fd, old, static_cast<size_t>(held));
  bool allheld = haveold && held == oldsize;

  bool ok = true, whole = true, cut = false;
  int err = 0;
  if (size > 0 && fallocate(fd, 0, 0, static_cast<off_t>(size)) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    err = errno;
    ok = false;
    // Room taken before the failure, if any, goes again; the bytes never changed.
    if (ftruncate(fd, oldsize) != 0) {}
  } else if (size_t wrote = 0; !writeall(fd, bytes, size, &wrote) || (!allheld && !syncfile(fd)) ||
                               !(cut = truncateto(fd, static_cast<off_t>(size))) || !syncfile(fd)) {
    err = errno;
    ok = false;
    if (cut && !allheld) {
      // The new bytes were synced before the cut: the file holds them whole.
    } else {
      // Only the bytes written go back, while the old tail is still there: under
      // a size limit the old ones beyond them could not be written again.
      size_t back = cut ? old.size() : std::min(wrote, old.size());
      whole = haveold && writeall(fd, old.data(), back) && truncateto(fd, oldsize);
      if (whole) fsync(fd);
    }
  }
  if (whole) after = identityof(fd);
  errno = err;
  return ok;
}

void closeold(rewrite& w) {
  if (w.old >= 0) close(w.old);
  w.old = -1;
}

// Ends the in-memory content of a rewrite in place.
void dropheld(rewrite& w) {
  if (w.f) std::fclose(w.f);
  w.f = nullptr;
  std::free(w.held);
  w.held = nullptr;
  w.heldsize = 0;
}

// A rename that takes no name that turned up meanwhile.
int renamenew(const char* from, const char* to) {
  int r = renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
  if (r == 0 || errno != EINVAL) return r;
  // A file system without it: a second name fails as well where one is there.
  if (link(from, to) != 0) return errno == EEXIST ? -1 : std::rename(from, to);
  unlink(from);
  return 0;
}

}  // namespace

bool endrewrite(rewrite& w) {
  bool ok = std::fflush(w.f) == 0;
  int err = errno;
  w.after = fileid{};
  if (w.temp.empty()) {
    // In memory until now: the flush has made held the whole content.
    if (ok && !stillsame(w)) {
      closeold(w);
      dropheld(w);
      return false;
    }
    if (ok && !putinplace(w.old, w.readable, reinterpret_cast<unsigned char*>(w.held), w.heldsize,
                          w.after)) {
      ok = false;
      err = errno;
    }
    if (close(w.old) != 0 && ok) {
      ok = false;
      err = errno;
    }
    w.old = -1;
    dropheld(w);
    errno = err;
    return ok;
  }
  if (ok && !syncfile(fileno(w.f))) {
    ok = false;
    err = errno;
  }
  bool same = !ok || stillsame(w);
  closeold(w);
  if (ok && same) {
    // A file made new takes no name that turned up meanwhile.
    int r = faulted("rename") ? -1
            : w.existed       ? std::rename(w.temp.c_str(), w.path.c_str())
                              : renamenew(w.temp.c_str(), w.path.c_str());
    if (r != 0) {
      ok = false;
      err = errno;
    }
  }
  // After the rename, which sets the file's change time.
  fileid id = ok && same ? identityof(fileno(w.f)) : fileid{};
  std::fclose(w.f);  // flushed and synced above: nothing can fail here that counts
  w.f = nullptr;
  if (ok && same) {
    syncdirof(w.path);
    w.after = id;
  } else {
    unlink(w.temp.c_str());
  }
  w.temp.clear();
  if (!same) return false;  // errno 0 and change set by stillsame
  errno = err;
  return ok;
}

bool endpatch(rewrite& w, const std::vector<std::pair<long long, unsigned char>>& patch) {
  dropheld(w);
  w.after = fileid{};
  if (!stillsame(w)) {
    closeold(w);
    return false;
  }
  // The old values of the bytes to change, read first: a part-way failure
  // puts back those already written (the places ascend, so under a size
  // limit the ones before a failure lie below it and can be written again).
  std::vector<unsigned char> old(patch.size());
  bool ok = w.readable;
  int err = ok ? 0 : EACCES;
  for (size_t i = 0; ok && i < patch.size(); ++i) {
    ssize_t n = pread(w.old, &old[i], 1, static_cast<off_t>(patch[i].first));
    if (n != 1) {
      ok = false;
      err = n == 0 ? ENODATA : errno;
    }
  }
  size_t done = 0;  // the places written
  // Runs of neighbouring places go out in one write each.
  std::vector<unsigned char> run;
  while (ok && done < patch.size()) {
    size_t end = done + 1;
    while (end < patch.size() && patch[end].first == patch[end - 1].first + 1) ++end;
    run.clear();
    for (size_t i = done; i < end; ++i) run.push_back(patch[i].second);
    size_t wrote = 0;
    if (!writeall(w.old, run.data(), run.size(), &wrote, patch[done].first)) {
      ok = false;
      err = errno;
      done += wrote;
      break;
    }
    done = end;
  }
  if (ok && !syncfile(w.old)) {
    ok = false;
    err = errno;
  }
  bool whole = ok;
  if (!ok) {
    whole = true;
    for (size_t i = 0; whole && i < done; ++i)
      whole = writeall(w.old, &old[i], 1, nullptr, patch[i].first);
    if (whole) fsync(w.old);
  }
  if (whole) w.after = identityof(w.old);
  closeold(w);
  errno = err;
  return ok;
}

void droprewrite(rewrite& w) {
  int err = errno;
  dropheld(w);
  closeold(w);
  if (!w.temp.empty()) unlink(w.temp.c_str());
  w.temp.clear();
  errno = err;
}

bool writeat(int fd, const unsigned char* bytes, size_t size, long long at) {
  return writeall(fd, bytes, size, nullptr, at);
}

bool writenew(const char* name, const std::function<bool(int)>& fill, bool replace) {
  std::string temp;
  int fd = makebeside(name, nullptr, -1, temp);
  if (fd < 0) return false;
  // Only the user: these are copies made without being asked for.
  bool ok = fchmod(fd, 0600) == 0 && fill(fd) && (fsync(fd) == 0 || errno == EINVAL);
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && (replace ? std::rename(temp.c_str(), name) : renamenew(temp.c_str(), name)) != 0) {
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

bool writenew(const char* name, const std::vector<unsigned char>& bytes, bool replace) {
  return writenew(
      name, [&](int fd) { return writeall(fd, bytes.data(), bytes.size()); }, replace);
}

void holdbriefing(int fd) {
  if (thefiles().briefingheld >= 0 && thefiles().briefingheld != fd) close(thefiles().briefingheld);
  thefiles().briefingheld = fd;
}

}  // namespace zandrel
