#pragma once
// The prompts of the ship group editor for the group's name, cargo, craft,
// side, skill, colour, order and goal. Each starts at column 1 of row 21 and
// writes its answers straight into the record of group (0-based).

namespace zandrel {

void askdesignation(int group);
void askcargo(int group);
void askspecial(int group);
void askships(int group);
void askside(int group);
void asktype(int group);
void askwaves(int group);
void asklevel(int group);
void askcolor(int group);
void askcommand(int group);
void askmission(int group);

}  // namespace zandrel
