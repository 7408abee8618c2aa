/*
 * Turns coded fields into screen text by handing each model lookup straight to conwrite or
 * outwrite; useobjcolor writes nothing, so it has to run before the name it colours.
 */
#include "screens/printers.h"

#include "console/console.h"
#include "model/arrival.h"
#include "model/colors.h"
#include "model/speed.h"
#include "model/vocabulary.h"

namespace zandrel {

void shiptype(int type) { conwrite(shiptypetext(type)); }
void object(int type) { conwrite(objecttext(type)); }
void form(int type) { conwrite(formtext(type)); }
void mission(int type) { outwrite(missiontext(type)); }
void command(int type) { outwrite(commandtext(type)); }

void showarrival(unsigned char code) { outwrite(arrivaltext(code).c_str()); }
void showspeed(unsigned char code) { outwrite(speedtext(code).c_str()); }

void useobjcolor(int type) {
  int c = objcolor(type);
  // On keepcolor the text colour set earlier stays.
  if (c != keepcolor) textcolor(c);
}

}  // namespace zandrel
