#pragma once
// The coded fields' names and values on screen, as the group lists and the
// editors show them. A name is written exactly as it stands, never as a
// format, and nothing is written before or after it.

namespace zandrel {

// By console write, in the current colours: craft types, space object types
// and formations.
void shiptype(int type);
void object(int type);
void form(int type);

// By standard output write: mission requirements and command directives.
void mission(int type);
void command(int type);

// The arrival delay and the initial speed, by standard output write at the
// cursor.
void showarrival(unsigned char code);
void showspeed(unsigned char code);

// Sets the text colour of an object type's name, if it has one of its own.
void useobjcolor(int type);

}  // namespace zandrel
