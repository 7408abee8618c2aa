#pragma once
// The command line, parsed by getopt_long: options anywhere before "--",
// "--opt=value", bundled short options; what remains are the operands.

#include <string>
#include <vector>

namespace zandrel {

struct commandline {
  bool help = false, version = false, dump = false, check = false, json = false;
  bool recover = false;               // the next load reads the kept copies in place of the files
  bool nomouse = false;               // the terminal's mouse left to the terminal
  bool apply = false, merge = false;  // --apply LISTING MISSION, --merge BASE OURS THEIRS
  std::vector<std::string> sets;      // each --set LINE
  std::string briefing;               // --briefing=FILE or none; empty: beside the mission
  std::vector<std::string> operands;
  std::string error;  // a usage error, to be reported with status 2
};

commandline parseoptions(int argc, char** argv);

}  // namespace zandrel
