#include "console/linedrawing.h"

namespace zandrel {

char linedrawing(unsigned char c) {
  switch (c) {
    case 218:
    case 201:
    case 213:
    case 214: return 'l';  // upper left corner
    case 191:
    case 187:
    case 184:
    case 183: return 'k';  // upper right corner
    case 192:
    case 200:
    case 212:
    case 211: return 'm';  // lower left corner
    case 217:
    case 188:
    case 190:
    case 189: return 'j';  // lower right corner
    case 196:
    case 205: return 'q';  // horizontal line
    case 179:
    case 186: return 'x';  // vertical line
    case 195:
    case 204:
    case 198:
    case 199: return 't';  // tee pointing right
    case 180:
    case 185:
    case 181:
    case 182: return 'u';  // tee pointing left
    case 194:
    case 203:
    case 209:
    case 210: return 'w';  // tee pointing down
    case 193:
    case 202:
    case 207:
    case 208: return 'v';  // tee pointing up
    case 197:
    case 206:
    case 215:
    case 216: return 'n';  // crossing
    case 176:
    case 177:
    case 178: return 'a';  // checker board
    case 219: return '0';  // solid block
    default: return 0;
  }
}

}  // namespace zandrel
