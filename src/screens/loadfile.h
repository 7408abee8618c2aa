#pragma once

namespace zandrel {

// Chooses a mission (pending start name, file name, or tour and mission) and
// reads its mission file and briefing file into memory.
void loadfile();

}  // namespace zandrel
