#pragma once
// The headers nearly every test file includes, GoogleTest's above all, which
// is most of what a test file costs to compile: the build reads them once for
// all (target_precompile_headers).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
