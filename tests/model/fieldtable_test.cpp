// The field table against what it stands for: each coded field's bounds are
// the codes its words name (the checks call any other unknown, the prompts
// store only those), and each ship group word it names is a field the
// listing has, inside the record, named once.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "model/fieldrules.h"
#include "model/fieldtable.h"

using namespace zandrel;
namespace ft = zandrel::fieldtable;

TEST(FieldTable, CodedFieldsTakeExactlyTheCodesTheirWordsName) {
  const fielddef* coded[] = {&ft::crafttype,  &ft::side,    &ft::handicap, &ft::formation,
                             &ft::level,      &ft::command, &ft::color,    &ft::goal,
                             &ft::objecttype, &ft::owner,   &ft::layout};
  for (const fielddef* d : coded) {
    SCOPED_TRACE(d->name);
    ASSERT_NE(d->words, nullptr);
    const char* unknown = d->words(255);  // "Unknown", or the colours' "???"
    for (int c = 0; c <= 255; ++c) {
      // No handicap is the one code without words of its own.
      bool named = std::strcmp(d->words(c), unknown) != 0 || (d == &ft::handicap && c == 0);
      EXPECT_EQ(d->takes(c), named) << "code " << c << ": " << d->words(c);
    }
  }
}

TEST(FieldTable, ShipWordsAreListedFieldsInsideTheRecordEachOnce) {
  std::set<std::string> listed;
  for (const fieldrule& r : fieldrules())
    if (r.where == section::ship) listed.insert(r.name);
  std::set<int> offsets;
  for (const fielddef* d : ft::shipwords) {
    SCOPED_TRACE(d->name);
    EXPECT_TRUE(listed.count(d->name)) << "the listing has no such field";
    EXPECT_TRUE(offsets.insert(d->at).second) << "offset " << d->at << " named twice";
    EXPECT_EQ(d->width, 2);
    EXPECT_EQ(d->at % 2, 0);
    EXPECT_GE(d->at, shipfield::specialship);
    EXPECT_LE(d->at + d->width, shipfield::size);
  }
  // The speed word is the one the group names (initial speed or docking).
  EXPECT_FALSE(offsets.count(shipfield::speeddock));
}
