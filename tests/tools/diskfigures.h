#pragma once
// The figures of saving and loading against what else happens on disk and
// to the process: files changed or swapped for links by another writer,
// names that differ only in case, every signal that ends the program (from
// the program itself and from another process),
// repeated hangups, the longest briefing, and extended attributes. Each runs
// the program's own functions under the scripted keyboard and prints its
// lines; the result tells whether every outcome was the right one.

namespace zandrel::fixture {

struct diskresult {
  long lost = 0;   // bytes of another writer's, a target's or a file's own that were lost
  long wrong = 0;  // outcomes other than the right one
};

diskresult changedondisk();
diskresult swappedlinks();
diskresult caseambiguous(bool quick);
diskresult signalswalked();
diskresult signalsfromoutside();
diskresult repeatedhangups(bool quick);
diskresult largestbriefing();
diskresult attributeskept();

}  // namespace zandrel::fixture
