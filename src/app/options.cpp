#include "app/options.h"

#include <getopt.h>

namespace zandrel {

namespace {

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
  commandline o;
  // Our own messages, not getopt's; parsing starts afresh on every call.
  opterr = 0;
  optind = 0;
  int c;
  while ((c = getopt_long(argc, argv, ":hVdcjb:r", longs, nullptr)) != -1) {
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
      case ':': o.error = std::string("a value missing: ") + argv[optind - 1]; return o;
      default:
        o.error = "unknown option, or a value it does not take: ";
        if (std::string given = argv[optind - 1]; given.rfind("--", 0) == 0)
          o.error += given;
        else
          o.error += std::string("-") + static_cast<char>(optopt);
        return o;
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
