#include "app/options.h"

#include <getopt.h>

#include <cstring>

#include "model/escape.h"

namespace zandrel {

namespace {

// Options as given, escaped: an argument may hold any byte.
std::string shortoption(int c) { return "-" + escapedname(std::string(1, static_cast<char>(c))); }

// Whether arg is "--name=value" for a long option of code c that name
// abbreviates.
bool longgiven(const option* longs, const char* arg, int c) {
  const char* eq = std::strchr(arg, '=');
  if (std::strncmp(arg, "--", 2) != 0 || !eq) return false;
  size_t n = static_cast<size_t>(eq - arg - 2);
  for (const option* l = longs; l->name; ++l)
    if (l->val == c && std::strncmp(l->name, arg + 2, n) == 0) return true;
  return false;
}

// The modes that write a mission: each alone, with its own operands.
std::string writingmode(const commandline& o) {
  bool set = !o.sets.empty();
  int modes = o.apply + set + o.merge;
  if (modes == 0) return "";
  if ((o.apply && o.merge) || (set && o.merge) || o.dump || o.check || o.recover || o.nomouse ||
      o.json || !o.briefing.empty())
    return "--apply, --set and --merge go with no other mode or option (but --apply with --set)";
  size_t want = o.merge ? 3 : o.apply ? 2 : 1;
  if (o.operands.size() != want)
    return o.merge   ? "--merge takes three missions: BASE OURS THEIRS"
           : o.apply ? "--apply takes a listing and a mission"
                     : "--set takes one mission";
  return "";
}

}  // namespace

commandline parseoptions(int argc, char** argv) {
  static const option longs[] = {
      {"help", no_argument, nullptr, 'h'},    {"version", no_argument, nullptr, 'V'},
      {"dump", no_argument, nullptr, 'd'},    {"check", no_argument, nullptr, 'c'},
      {"json", no_argument, nullptr, 'j'},    {"briefing", required_argument, nullptr, 'b'},
      {"recover", no_argument, nullptr, 'r'}, {"no-mouse", no_argument, nullptr, 'm'},
      {"apply", no_argument, nullptr, 'A'},   {"set", required_argument, nullptr, 'S'},
      {"merge", no_argument, nullptr, 'M'},   {nullptr, 0, nullptr, 0},
  };
  static const char shorts[] = ":hVdcjb:r";
  commandline o;
  // Our own messages, not getopt's; parsing starts afresh on every call.
  opterr = 0;
  optind = 0;
  int c;
  while ((c = getopt_long(argc, argv, shorts, longs, nullptr)) != -1) {
    switch (c) {
      case 'h': o.help = true; break;
      case 'V': o.version = true; break;
      case 'd': o.dump = true; break;
      case 'c': o.check = true; break;
      case 'j': o.json = true; break;
      case 'b': o.briefing = optarg; break;
      case 'r': o.recover = true; break;
      case 'm': o.nomouse = true; break;
      case 'A': o.apply = true; break;
      case 'S': o.sets.push_back(optarg); break;
      case 'M': o.merge = true; break;
      case ':':
        // A value is missing only at the end of the last argument.
        o.error = std::string("a value missing: ") + (std::strncmp(argv[optind - 1], "--", 2) == 0
                                                          ? std::string(argv[optind - 1])
                                                          : shortoption(optopt));
        return o;
      default: {
        // An unknown long option sets optopt to 0; a long one given a value
        // (only "--name=value" gives one) sets it to its code. Anything else
        // is a letter that is no short option, wherever in a bundle it
        // stands (argv[optind - 1] may then be the argument before it).
        std::string given = escapedname(argv[optind - 1]);
        if (optopt == 0)
          o.error = "unknown option " + given.substr(0, given.find('='));
        else if (!longgiven(longs, argv[optind - 1], optopt))
          o.error = "unknown option " + shortoption(optopt);
        else
          o.error = given.substr(0, given.find('=')) + " takes no value";
        return o;
      }
    }
  }
  for (int i = optind; i < argc; ++i) o.operands.push_back(argv[i]);
  if (o.help || o.version) return o;
  if (std::string e = writingmode(o); !e.empty())
    o.error = e;
  else if (o.dump && o.check)
    o.error = "--dump and --check do not go together";
  else if (!o.briefing.empty() && !o.dump && !o.check)
    o.error = "--briefing goes with --dump or --check";
  else if (o.recover && (o.dump || o.check))
    o.error = "--recover goes with the editor, not --dump or --check";
  else if (o.json && !o.dump)
    o.error = "--json goes with --dump";
  else if (o.dump && o.operands.size() != 1)
    o.error = "--dump takes one mission";
  else if (o.check && o.operands.empty())
    o.error = "--check takes at least one mission";
  return o;
}

}  // namespace zandrel
