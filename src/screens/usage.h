#pragma once

namespace zandrel {

// What --help prints.
extern const char* const usagetext;

}  // namespace zandrel
