/*
 * Gives each role on the screens its pair of colours through one switch, whose rows are built by
 * four small helpers. A half that a helper does not set holds keepcolor, so whoever applies the
 * pair can tell "leave it as it is" from colour 0.
 */
#include "model/colorroles.h"

#include "model/pccolors.h"

namespace zandrel {

namespace {

constexpr int pc(color c) { return static_cast<int>(c); }
constexpr rolecolors text(color c) { return {pc(c), keepcolor}; }
constexpr rolecolors behind(color c) { return {keepcolor, pc(c)}; }
constexpr rolecolors on(color fg, color bg) { return {pc(fg), pc(bg)}; }

}  // namespace

rolecolors colorsof(role r) {
  switch (r) {
    case role::titleground: return behind(color::blue);
    case role::title: return on(color::white, color::blue);
    case role::frame: return text(color::white);
    case role::programname: return text(color::lightblue);
    case role::missiontitle:
    case role::heading: return text(color::white);
    case role::generalheading: return text(color::yellow);
    case role::highlight:
    case role::panel: return behind(color::blue);
    case role::paneltitle: return on(color::yellow, color::blue);
    case role::panelkey: return on(color::white, color::blue);
    case role::paneltext: return on(color::lightgray, color::blue);
    case role::mine: return text(color::yellow);
    case role::buoy: return text(color::white);
    case role::asteroid: return text(color::brown);
    case role::planet: return text(color::lightblue);
    case role::station: return text(color::red);
    case role::plainmark: return text(color::lightgray);
    case role::count: return on(color::black, color::lightgray);
  }
  // Every role has a case above, so only a value cast from outside the enum gets here; the
  // defaults of rolecolors then change neither colour.
  return {};
}

}  // namespace zandrel
