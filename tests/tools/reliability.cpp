// The reliability figures (scripts/reliability runs this, then the tmux
// checks): saves under injected faults and what they cost, hostile missions
// run through every screen with every frame checked for bytes that would
// reach the terminal as controls, and the saves and loads of diskfigures.h
// (files changed or swapped by another writer, names that differ only in
// case, signals, hangups, the longest briefing, extended attributes).
//   reliability [--quick]

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "diskfigures.h"
#include "faultinjection.h"
#include "hostilemissions.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// Counts what goes wrong in three groups of checks and turns the counts into tables, a verdict
// line and the exit status. Each save trial goes into the tally of its table row, line() prints
// that row and folds it into the shared total, and the hostile runs gather in a hostiletally of
// their own. The disk figures run last and hand back their own lost and wrong counts. Bad counts
// in one group do not stop the next; only the test at the end of main weighs them together.
struct tally {
  long faults = 0, failed = 0, lost = 0, strays = 0, recovered = 0;
  void add(const trial& t) {
    ++faults;
    // A trial counts as failed when its report has any text. Under a fault that is an allowed
    // outcome, so the figure is printed but takes no part in the verdict.
    failed += !t.report.empty();
    lost += t.lost;
    strays += t.strays;
    recovered += t.recovered;
  }
};

tally total;

const char* shortname(route r) {
  switch (r) {
    case route::beside: return "beside";
    case route::hardlinks: return "hard links";
    case route::readonlydir: return "read-only dir";
  }
  return "";
}

void line(const std::string& what, const char* mission, route r, const tally& t) {
  std::printf("  %-36s %-6s %-13s %6ld %6ld %6ld %6ld\n", what.c_str(), mission, shortname(r),
              t.faults, t.failed, t.lost, t.recovered);
  // The totals grow only here, so a tally that is never passed to line() would be missing from the
  // last row and from the verdict.
  total.faults += t.faults;
  total.failed += t.failed;
  total.lost += t.lost;
  total.strays += t.strays;
  total.recovered += t.recovered;
}

// The default routecount of sweep is the length of this array but is not derived from it, so a new
// route needs both changed, and a name in shortname.
const route routes[] = {route::beside, route::hardlinks, route::readonlydir};

// Each route (or only the first) with the faults from make(k), k from from
// to upto by step.
void sweep(sessiondata& session, const std::string& what, const faultmission& m, long from,
           long upto, long step, const std::function<fault(long)>& make, int routecount = 3) {
  for (int i = 0; i < routecount; ++i) {
    tally t;
    for (long k = from; k <= upto; k += step) {
      trial one = savetrial(session, m, routes[i], make(k));
      // A trial that did not run is not counted and ends the sweep for this route; larger k are
      // not tried, and the next route starts again at from.
      if (!one.ran) break;
      t.add(one);
    }
    if (t.faults) line(what, m.base.c_str(), routes[i], t);
  }
}

struct hostiletally {
  long runs = 0, frames = 0, cells = 0, controls = 0, unfinished = 0;
};

void hostilerun(hostiletally& h, const std::string& base, const bytes& m, const bytes& b, int s,
                int o, int flights) {
  scratchdir dir;
  writefile(base + ".xwi", m);
  writefile(base + ".brf", b);
  scriptedsession session;
  checkingkeys keys;
  useterminal(&keys);
  walk(keys, s, o, flights);
  keys.type("lf").line("nosuchname").line("exit");  // the directory listing, and out
  std::string name = "zandrel";
  // The program takes its arguments as writable char pointers, so the name is copied into a vector
  // and given its closing zero by hand.
  std::vector<char> arg(base.begin(), base.end());
  arg.push_back('\0');
  char* argv[] = {name.data(), arg.data()};
  bool ended = false;
  try {
    zandrel::zandrel(session, 2, argv);
  } catch (const leaving& l) {
    // ended stays false if the program returns normally, leaves with keysout set or leaves with
    // another status, so a script out of step with the screens shows up as unfinished.
    ended = !l.keysout && l.status == 0;  // the word exit at the second name
  }
  // keys is a local, so the terminal has to be pointed away from it before the function returns.
  useterminal(&session.keys);
  ++h.runs;
  h.frames += keys.frames;
  h.cells += keys.cells;
  h.controls += keys.controls;
  h.unfinished += !ended;
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  // Line buffering shows each row as it is finished, even into a pipe or file, where stdout would
  // normally wait for a full block.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  std::printf("Saving under injected faults\n");
  std::printf("  %-36s %-6s %-13s %6s %6s %6s %6s\n", "fault", "", "route", "trials", "failed",
              "lost", "whole");
  {
    // One session serves all the save trials. The enclosing block ends it, and its scratch
    // directory, before the hostile runs set up theirs.
    scriptedsession session;
    scratchdir dir;
    faultmission small = smallmission(), full = fullmission();
    // Limits run from 0 to one byte past the longer of the two files. With 300 bytes of mission
    // and 500 of briefing the last limit tried is 501, so the sweep also covers limits that
    // neither file reaches.
    long smallupto = static_cast<long>(std::max(small.mission.size(), small.briefing.size())) + 1;
    long fullupto = static_cast<long>(std::max(full.mission.size(), full.briefing.size())) + 1;
    sweep(session, "file size limit at every byte", small, 0, smallupto, 1, sizelimit);
    {
      // Every byte of the large one where syncing is cheap, else a stride.
      smalldisk disk(64);
      long step = disk.ok && !quick ? 1 : 7;
      sweep(session,
            step == 1 ? "file size limit at every byte" : "file size limit at every 7th byte", full,
            0, fullupto, step, sizelimit, 1);
      // All three routes at a fixed step of 7, beside included, so its trials here add to those of
      // the sweep above in the total.
      sweep(session, "file size limit at every 7th byte", full, 0, fullupto, 7, sizelimit);
    }
    for (const auto* m : {&small, &full}) {
      sweep(session, "0 to 3 file descriptors to spare", *m, 0, 3, 1,
            [](long k) { return fewdescriptors(static_cast<int>(k)); });
      smalldisk disk(64, 64);
      if (!disk.ok) {
        std::printf("  %-36s %-6s not possible here: %s\n", "full file system", m->base.c_str(),
                    disk.why.c_str());
        // Skips only the two full-disk sweeps of this mission. Nothing is added to the total, so a
        // machine that cannot make the small disk can still end with ok.
        continue;
      }
      sweep(session, "full file system, 0 to 4 pages free", *m, 0, 4, 1, [&](long k) {
        // A fault is a pair of functions, one to bring the condition about and one to take it
        // away. Both hold disk by reference, which works because the sweep finishes before disk
        // goes out of scope.
        return fault{[&disk, k] { disk.fill(k); }, [&disk] { disk.unfill(); }};
      });
      sweep(session, "no free file entry, no free page", *m, 0, 0, 1, [&](long) {
        return fault{[&disk] {
                       disk.fill(0);
                       disk.fillinodes(0);
                     },
                     [&disk] {
                       disk.unfill();
                       disk.unfillinodes();
                     }};
      });
    }
  }
  std::printf("  %-36s %-6s %-13s %6ld %6ld %6ld %6ld\n", "all", "", "", total.faults, total.failed,
              total.lost, total.recovered);
  // Strays have no column in the table, yet a single one fails the run.
  std::printf("  files left behind: %ld\n", total.strays);
  std::printf(
      "  small: 3 ship groups, 2 object groups; full: 20, 100 and a 5000-byte text block.\n"
      "  beside: the save writes new files beside the old ones; hard links, read-only dir:\n"
      "  it writes into the old files. trials: saves made under one fault each; failed:\n"
      "  those that reported a failure (the others met no fault or got round it); lost:\n"
      "  bytes of the two files neither as before nor as saved, and after the next save not\n"
      "  as saved; whole: the next save, with the fault gone, wrote both files as it must.\n");

  hostiletally h;
  // Each seed gives one hostile and one capacity run, so 20 seeds make 40 runs and the quick 3
  // make 6.
  int seeds = quick ? 3 : 20;
  for (int seed = 1; seed <= seeds; ++seed) {
    hostilerun(h, "hostile", hostilemission(static_cast<unsigned>(seed)), hostilebriefing(), 12, 17,
               4);
    hostilerun(h, "capacity", capacitymission(static_cast<unsigned>(seed)), capacitybriefing(),
               shipslots, objectslots, maxtexts);
  }
  size_t texts = hostiletexts().size();
  std::printf("\nHostile inputs\n");
  std::printf(
      "  hostile texts (escape sequences, control bytes): %zu, in designations, cargo,\n"
      "  special cargo, completion message, title, flight instructions and pages\n",
      texts);
  std::printf(
      "  missions run through every screen: %ld (%d hostile, %d at full capacity,\n"
      "  pseudo-random other fields)\n",
      h.runs, seeds, seeds);
  std::printf(
      "  frames checked: %ld, cells: %ld, cells sent as a control: %ld, runs that did not\n"
      "  end as they should: %ld\n",
      h.frames, h.cells, h.controls, h.unfinished);

  diskresult disk;
  for (auto figure : {changedondisk, swappedlinks, signalswalked, signalsfromoutside,
                      largestbriefing, attributeskept}) {
    diskresult one = figure();
    disk.lost += one.lost;
    disk.wrong += one.wrong;
  }
  for (auto figure : {hostilelimits, hugefiles, timeputback}) {
    diskresult one = figure();
    disk.lost += one.lost;
    disk.wrong += one.wrong;
  }
  // These take quick, so they cannot join the lists above: auto needs one function type for a
  // whole braced list.
  for (auto figure : {caseambiguous, repeatedhangups, togetherhangups, savewindow}) {
    diskresult one = figure(quick);
    disk.lost += one.lost;
    disk.wrong += one.wrong;
  }
  std::printf("\nBytes lost over all of these: %ld, wrong outcomes: %ld\n", total.lost + disk.lost,
              disk.wrong);
  // Recovery has to be complete: 899 whole out of 900 trials fails the run even if no byte was
  // lost.
  bool ok = total.lost == 0 && total.strays == 0 && total.recovered == total.faults &&
            h.controls == 0 && h.unfinished == 0 && disk.lost == 0 && disk.wrong == 0;
  std::printf("%s\n", ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}
