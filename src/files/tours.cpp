#include "files/tours.h"

namespace zandrel {

namespace {

constexpr int longesttour = 14;

// Tours 1 and 2 have 12 missions, tour 3 has 14; the rest of a row is empty.
constexpr const char* tours[3][longesttour] = {
    {"defect", "id-recon", "wxrgard1", "wxprot2", "attackxy", "max13", "max10", "attack3",
     "sullust", "ack-hard", "cygnus", "max20"},
    {"starsndb", "rescue1", "ystrike5", "wycapt2", "max9", "crndrft1", "max18", "max1", "std1",
     "std2", "leia", "intcep1"},
    {"defend2", "yraid", "max14", "max17", "wyresc3", "dolvy1", "dolvy2", "dolvy3", "assault2",
     "max19", "defend1", "dstar1", "dstar2", "dstar3"},
};

}  // namespace

const char* tourmission(int tour, int mission) {
  if (tour < 1 || tour > 3 || mission < 1 || mission > longesttour) return nullptr;
  return tours[tour - 1][mission - 1];
}

}  // namespace zandrel
