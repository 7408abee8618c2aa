/*
 * Confines a fuzzer's file work to one throwaway directory. Command line paths are rewritten
 * against the starting directory, which has to happen before the process moves into the new one.
 * Entering first sweeps up directories whose process is gone, then makes a fresh one and notes its
 * name for removal at exit. The sweep, the exit handler and outside callers share one routine that
 * empties whatever directory is current.
 */
#include "scratch.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zandrel::fuzz {

namespace {

std::string made;

// The emptying works on the current directory, so it runs only if the change into dir succeeded;
// otherwise it would unlink files in the root directory. The process is left in the root
// directory.
void removedir(const std::string& dir) {
  if (chdir("/") != 0) return;
  if (chdir(dir.c_str()) == 0) clearscratch();
  if (chdir("/") == 0) rmdir(dir.c_str());
}

void removemade() {
  if (!made.empty()) removedir(made);
}

// A fuzzer that found something ends at once, without removing its
// directory; the next one of the same kind removes those whose process is
// gone (the directory's name holds the process id).
void removeleftovers(const std::string& root, const std::string& prefix) {
  DIR* d = opendir(root.c_str());
  if (!d) return;
  std::vector<std::string> gone;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n.compare(0, prefix.size(), prefix) != 0) continue;
    // strtol stops at the dash after the process id, so a rest of "4711-Ab12Cd" gives 4711.
    long pid = std::strtol(n.c_str() + prefix.size(), nullptr, 10);
    // Signal 0 only asks whether the process exists. Other errors, such as EPERM for a process of
    // another user, mean it is still there, and its directory stays.
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      gone.push_back(root + "/" + n);
  }
  closedir(d);
  for (const auto& dir : gone) removedir(dir);
}

bool writabledir(const char* dir) {
  struct stat st;
  return stat(dir, &st) == 0 && S_ISDIR(st.st_mode) && access(dir, W_OK | X_OK) == 0;
}

std::string absolute(const std::string& start, const std::string& path) {
  return path.empty() || path[0] == '/' ? path : start + "/" + path;
}

// seed_inputs: paths separated by commas, or @ and a file that lists them.
std::string absolutelist(const std::string& start, const std::string& list) {
  if (!list.empty() && list[0] == '@') return "@" + absolute(start, list.substr(1));
  std::string out;
  // With start "/w", the list "a,/b" becomes "/w/a,/b". Allowing from to equal the size keeps an
  // empty item after a closing comma.
  for (size_t from = 0; from <= list.size();) {
    size_t comma = std::min(list.find(',', from), list.size());
    if (from > 0) out += ',';
    out += absolute(start, list.substr(from, comma - from));
    from = comma + 1;
  }
  return out;
}

bool pathflag(const std::string& flag) {
  for (const char* f : {"artifact_prefix", "exact_artifact_path", "dict", "merge_control_file",
                        "features_dir", "mutation_graph_file", "data_flow_trace"})
    if (flag == f) return true;
  return false;
}

std::vector<std::string> args;
std::vector<char*> argp;

}  // namespace

void absolutepaths(int* argc, char*** argv) {
  std::vector<char> cwd(PATH_MAX);
  if (!getcwd(cwd.data(), cwd.size())) return;
  std::string start = cwd.data();
  bool placed = false;         // a place for findings is named
  args.assign(1, (*argv)[0]);  // libFuzzer keeps it: start fork mode by an absolute path
  for (int i = 1; i < *argc; ++i) {
    std::string a = (*argv)[i];
    size_t eq = a.find('=');
    if (a.empty() || a[0] != '-') {
      args.push_back(absolute(start, a));  // a corpus directory or an input
      continue;
    }
    if (eq == std::string::npos) {
      args.push_back(a);
      continue;
    }
    std::string flag = a.substr(0, eq);
    flag.erase(0, flag.find_first_not_of('-'));
    std::string value = a.substr(eq + 1);
    if (flag == "seed_inputs") value = absolutelist(start, value);
    if (pathflag(flag)) value = absolute(start, value);
    // libFuzzer puts the prefix straight before the file name, so the closing slash is needed.
    if (flag == "artifact_prefix" && value.empty()) value = start + "/";
    if (flag == "artifact_prefix" || flag == "exact_artifact_path") placed = true;
    args.push_back(a.substr(0, eq + 1) + value);
  }
  if (!placed) args.push_back("-artifact_prefix=" + start + "/");
  // Pointers are taken only after the last push_back, as growth of args could move the strings.
  // Both vectors outlive the call because argv goes on pointing into them.
  argp.clear();
  for (auto& arg : args) argp.push_back(arg.data());
  argp.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = argp.data();
}

void enterscratch(const char* tag) {
  const char* tmp = std::getenv("TMPDIR");
  std::string root = writabledir("/dev/shm") ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
  std::string prefix = std::string("zandrel-") + tag + "-";
  removeleftovers(root, prefix);
  std::string pattern = root + "/" + prefix + std::to_string(getpid()) + "-XXXXXX";
  // mkdtemp overwrites the X's in place, so it needs a writable, terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data()) || chdir(name.data()) != 0) {
    std::perror("zandrel fuzzer: no scratch directory");
    std::abort();
  }
  made = name.data();
  std::atexit(removemade);
}

void clearscratch() {
  DIR* d = opendir(".");
  if (!d) return;
  std::vector<std::string> names;
  while (dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      names.emplace_back(e->d_name);
  // Names are gathered before anything is unlinked, so the directory does not change while it is
  // being read.
  closedir(d);
  for (const auto& n : names) unlink(n.c_str());
}

}  // namespace zandrel::fuzz
