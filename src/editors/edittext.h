#pragma once

namespace zandrel {

// The general mission and briefing editor.
void edittext();

}  // namespace zandrel
