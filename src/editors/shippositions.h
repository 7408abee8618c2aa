#pragma once
// The prompts of the ship group editor for where the group starts and flies
// to, when it arrives and after whom, and whether it comes and goes through
// hyperspace or its mothership. Each starts at column 1 of row 21.

namespace zandrel {

void asklocation(int group);
void askdestination(int group);
void askarrival(int group);
void askarriveafter(int group);
void askmothership(int group);

}  // namespace zandrel
