// --help and the manual page tell the same story.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "files/files.h"
#include "screens/usage.h"

using namespace zandrel;

namespace {

std::string manpage() {
  std::ifstream in(ZANDREL_MANUAL);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> options(const std::string& text) {
  std::set<std::string> found;
  // Long options, and short ones of one letter that no word runs into.
  std::regex option(R"((^|[^a-zA-Z0-9-])(--?)([a-zA-Z][a-z-]*))");
  for (std::sregex_iterator i(text.begin(), text.end(), option), end; i != end; ++i)
    if ((*i)[2] == "--" || (*i)[3].length() == 1) found.insert((*i)[2].str() + (*i)[3].str());
  return found;
}

}  // namespace

TEST(Usage, HelpAndManualPageNameTheSameOptions) {
  std::string man = manpage();
  ASSERT_FALSE(man.empty());
  // troff writes a minus as "\-".
  std::string plain = std::regex_replace(man, std::regex(R"(\\-)"), "-");
  std::string section =
      plain.substr(plain.find(".SH OPTIONS"), plain.find(".SH KEYS") - plain.find(".SH OPTIONS"));
  std::set<std::string> help = options(usagetext);
  help.insert("-h");  // --help's short form, accepted but not shown in the short text
  EXPECT_EQ(options(section), help);
}

TEST(Usage, HelpAndManualPageGiveTheSameExitStatuses) {
  std::string man = manpage();
  std::string section = man.substr(man.find(".SH EXIT STATUS"));
  for (const char* status : {"0", "1", "2"}) {
    EXPECT_NE(section.find(std::string(".B ") + status + "\n"), std::string::npos) << status;
    EXPECT_NE(std::string(usagetext).find(std::string(status) + " "), std::string::npos) << status;
  }
}

// Every option the help names is one the command line takes.
TEST(Usage, EveryOptionShownIsTaken) {
  std::set<std::string> help = options(usagetext);
  EXPECT_GE(help.size(), 10u);
  for (const auto& o : help) {
    std::string arg = o;
    char* argv[] = {const_cast<char*>("zandrel"), arg.data(), nullptr};
    EXPECT_EQ(parseoptions(2, argv).error.find("unknown option"), std::string::npos) << o;
  }
  std::string bogus = "--bogus";
  char* argv[] = {const_cast<char*>("zandrel"), bogus.data(), nullptr};
  EXPECT_NE(parseoptions(2, argv).error.find("unknown option"), std::string::npos);
}

TEST(Usage, HelpAndManualPageNameTheKeyHelp) {
  std::string man = manpage();
  std::string keys = man.substr(man.find(".SH KEYS"), man.find(".SH FILES") - man.find(".SH KEYS"));
  EXPECT_NE(keys.find(".B F1\n"), std::string::npos);
  EXPECT_NE(std::string(usagetext).find("F1 "), std::string::npos);
}

// --no-mouse goes with the editor and, doing nothing there, with the modes
// without a terminal; it takes no value and no short form.
TEST(Usage, NoMouseLeavesTheRestAsItIs) {
  const struct {
    std::vector<std::string> args;
    bool nomouse;
    const char* operand;  // nullptr: a usage error
  } cases[] = {
      {{"--no-mouse", "demo"}, true, "demo"},
      {{"demo", "--no-mouse"}, true, "demo"},
      {{"demo"}, false, "demo"},
      {{"--dump", "--no-mouse", "demo"}, true, "demo"},
      {{"--no-mouse=1", "demo"}, false, nullptr},
      {{"-m", "demo"}, false, nullptr},
      {{"--", "--no-mouse"}, false, "--no-mouse"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "zandrel");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    commandline o = parseoptions(static_cast<int>(args.size()), argv.data());
    SCOPED_TRACE(args[1]);
    EXPECT_EQ(o.nomouse, c.nomouse);
    EXPECT_EQ(o.error.empty(), c.operand != nullptr) << o.error;
    if (c.operand) {
      EXPECT_EQ(o.operands, std::vector<std::string>{c.operand});
    }
  }
}

// A parse that stopped inside a bundle leaves nothing for the next one.
TEST(Usage, EachParseStartsAfresh) {
  std::string name = "zandrel", bundle = "-zd", check = "--check", demo = "demo";
  char* first[] = {name.data(), bundle.data(), demo.data(), nullptr};
  EXPECT_EQ(parseoptions(3, first).error, "unknown option -z");
  char* second[] = {name.data(), check.data(), demo.data(), nullptr};
  commandline o = parseoptions(3, second);
  EXPECT_EQ(o.error, "");
  EXPECT_TRUE(o.check);
  EXPECT_FALSE(o.dump);
  EXPECT_EQ(o.operands, std::vector<std::string>{"demo"});
}

// The longest base name the help and the manual page tell of is the longest
// the program takes.
TEST(Usage, HelpAndManualPageTellTheLongestName) {
  std::smatch m;
  std::string help = usagetext;
  ASSERT_TRUE(std::regex_search(help, m, std::regex(R"(at most (\d+) characters)")));
  int most = std::stoi(m[1]);
  EXPECT_TRUE(basenameok(std::string(static_cast<size_t>(most), 'a').c_str())) << most;
  EXPECT_FALSE(basenameok(std::string(static_cast<size_t>(most) + 1, 'a').c_str())) << most;
  std::string man = manpage();
  ASSERT_TRUE(std::regex_search(man, m, std::regex(R"(most (\d+) characters)")));
  EXPECT_EQ(std::stoi(m[1]), most);
}
