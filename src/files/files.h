#pragma once
// The program's way to the files of a mission: names checked before use,
// lookup in the current directory without regard to case (mission files come
// from DOS in either case), and rewriting a file so that a failure never
// leaves it half written.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zandrel {

// A base name the program can take as it stands: 1 to basemax characters and
// no '/', so that with its extension it fits a name buffer and names a file of
// the current directory. Nothing is cut or changed.
bool basenameok(const char* name);

// Finds the regular, non-hidden file of the current directory whose name is
// `name` without regard to ASCII case. A file of exactly that name wins, then
// the only one whose base name is spelled exactly so (its extension in another
// case), then the only one that matches at all. Its stored name goes to found
// (size bytes). False with errno ENOENT when there is none, or when several
// are left and none wins: then competing (if given) gets their names.
bool findfile(const char* name, char* found, size_t size,
              std::vector<std::string>* competing = nullptr);

// The same for the briefing of the mission file named `mission`: the name
// with the mission file's base and ext wins, then the only one whose base is
// spelled as the mission file's (ext in any case), then the only one that
// matches in any case; where several are left, none.
bool findbriefing(const char* mission, const char* ext, char* found, size_t size,
                  std::vector<std::string>* competing = nullptr);

// Names of the regular, non-hidden files of the current directory that end in
// ext without regard to case, in name order (case-insensitive, then by byte).
std::vector<std::string> listfiles(const char* ext);

// Opens a regular file for reading; nullptr with errno set when it is missing
// or not a regular file (a device or a pipe is never opened, so nothing blocks).
std::FILE* openread(const char* name);

// What a file was when the program last read or wrote it: which file it is
// (device and inode), its size, when its content last changed, and when the
// file itself last changed (the inode's change time, which a program may not
// set: a change whose modification time was put back still shows there). A
// save compares it with the file it is about to write.
struct fileid {
  bool known = false;
  unsigned long long device = 0, inode = 0;
  long long size = 0, seconds = 0, nanoseconds = 0;
  long long changeseconds = 0, changenanoseconds = 0;
};
// The file open on fd; not known when it cannot be told.
fileid identityof(int fd);

// How a file differs from what was read or written.
enum class filechange {
  none,
  touched,   // the same file at the same size, changed since
  replaced,  // another file under the name, or another size
};
filechange compare(const fileid& was, const fileid& now);

// A file being rewritten. The new content goes to a hidden file beside the old
// one (beside a symbolic link's target), is flushed to disk and renamed over
// it, keeping its permissions, owner and extended attributes (ACLs among
// them). Where no such file can be made (a directory the user may not write
// or that is full, an owner the user cannot give it, attributes it cannot
// take) or the old file has other names (hard links), the content is
// gathered in memory and put into the old file in place at the end, through
// the descriptor opened at the start: room for it is taken first, and a write
// that fails part-way puts the old bytes back, so a failure leaves the old
// file as it was either way. The old file is compared with what was expected
// once more just before the rename or the first byte written in place, so
// that a change made while a long content was written is refused too.
struct rewrite {
  std::FILE* f = nullptr;
  std::string path;  // the file that takes the new content
  std::string temp;  // the file written, empty when writing in place
  int old = -1;      // the old file, open for writing (and reading when it may be read)
  bool readable = false;
  bool existed = false;
  char* held = nullptr;  // the content gathered for writing in place
  size_t heldsize = 0;
  filechange change = filechange::none;  // the old file against the one expected
  bool another = false;  // with change: the name holds another file than the one expected
  std::string linkto;    // with another: the name is now a symbolic link to this
  fileid expect;         // what the old file must still be at the end
  fileid after;          // the file at path once the rewrite has ended, when it holds whole content
};

// Opens name for rewriting. A file the user may not write is refused (false,
// errno set) and left as it is; with create, a missing file is made new, but
// never through a symbolic link to nothing. Links are followed as the
// kernel's protected-symlinks rule does: in a sticky directory others may
// write, only a link of the user's or of the directory's owner (else EACCES).
// With expect, the file opened is compared with it (on the open descriptor,
// so it is the file written); a change beyond allow is refused with change
// set and errno 0. A missing file is no change: nothing of it can be lost.
// When allow takes a replaced file and the name now holds another file (a
// link to elsewhere, another name of another file), the name itself is
// replaced by the new file (renamed set): what it pointed to is never written.
// Hidden files earlier saves of name left behind when they were killed
// (".NAME.XXXXXX", the user's, untouched for a minute) are removed.
bool beginrewrite(rewrite& w, const char* name, bool create, const fileid* expect = nullptr,
                  filechange allow = filechange::none);
// The old file's length, through the descriptor that will be written, which
// can also be read (else EACCES).
bool oldlength(const rewrite& w, long long& length);
// Flushes, syncs and closes, then puts the new file in place. False with
// errno set when any of it fails; the old file then stays as it was and a new
// file not put in place is removed. False with change set and errno 0 when
// the old file changed beyond what was allowed while the content was made.
// after tells the file at path then, when it holds whole content (the new
// one, or the old one put back).
bool endrewrite(rewrite& w);
// Ends a rewrite in place whose new content is the old file with the bytes
// of patch (places in ascending order, inside the file) changed: only those
// are read, kept and written, whatever the file's length, and put back when a
// write fails. As endrewrite otherwise; the content written to f is unused.
bool endpatch(rewrite& w, const std::vector<std::pair<long long, unsigned char>>& patch);
// Gives up: closes and removes the new file; errno is kept.
void droprewrite(rewrite& w);

// Writes a new file name (a path) by way of a hidden file beside it, renamed
// onto it: the content is what fill writes into the descriptor it is given
// (false, errno set, when it cannot). Readable and writable by the user only.
// Without replace a name that is there (or turns up meanwhile) is never
// replaced: false with errno EEXIST; with it whatever name was (a file, a
// link) is replaced and nothing it pointed to is written. False with errno
// set on failure; nothing is left behind.
bool writenew(const char* name, const std::function<bool(int)>& fill, bool replace);
bool writenew(const char* name, const std::vector<unsigned char>& bytes, bool replace = true);
// For fill: size bytes at the descriptor's offset at, all of them.
bool writeat(int fd, const unsigned char* bytes, size_t size, long long at);

// Holds fd as the briefing file held open (filesstate.h; -1 for none),
// closing the one held before.
void holdbriefing(int fd);

}  // namespace zandrel
