#pragma once
// Bounded number entry at the cursor. Both re-ask silently in place until the
// answer lies within [lower, upper]; an empty line counts as 0. The older
// typing stays visible behind a shorter new answer, as on the old console.

#include "model/fieldtable.h"

namespace zandrel {

constexpr int lineroom = 80;  // characters a number line may hold

int getint(int upper, int lower);
float getfloat(int upper, int lower);

// A choice from a coded field's numbered list, stored in rec as the code of
// the answer; 0 keeps the field.
void getcode(unsigned char* rec, const fielddef& f);

// The parsers behind them, on one typed line. They return false when the line
// is ignored by its first character; value is then left alone.
bool parseint(const char* line, long long& value);
bool parsefloat(const char* line, double& value);

}  // namespace zandrel
