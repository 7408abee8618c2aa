#!/usr/bin/python3
# Feeds the frames replayframes wrote into pyte, a terminal emulator, and
# compares what it shows with the virtual screen after every frame, cell by
# cell: the glyph, the colours (or bold and reverse without colours) and the
# cursor. A terminal without background colour erase is emulated as one: its
# erased cells take the terminal's own colours.
#
#   replay.py FRAMEFILE ROWS

import struct
import sys

import pyte
from pyte import graphics
from pyte.charsets import VT100_MAP

NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]
# pyte names the bright colours as the others (and sets bold): told apart here.
for code in range(90, 98):
    graphics.FG_AIXTERM[code] = "bright" + NAMES[code - 90]


def colour(name):
    if name == "default":
        return -1
    if name.startswith("bright"):
        return NAMES.index(name[6:]) + 8
    if name in NAMES:
        return NAMES.index(name)
    return graphics.FG_BG_256.index(name)


def pcansi(c):
    """The PC numbers its colours blue-green-red, the terminal red-green-blue."""
    return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2) | (c & 8)


class Terminal(pyte.Screen):
    """pyte, erasing every cell of the display (it leaves those never written
    as they were), in the colours set or, without bce, the terminal's own."""

    bce = True

    def _erase(self, erase, *args, **kwargs):
        keep = self.cursor.attrs
        if not self.bce:
            self.cursor.attrs = self.default_char
        erase(*args, **kwargs)
        self.cursor.attrs = keep

    def erase_characters(self, *a, **k):
        self._erase(super().erase_characters, *a, **k)

    def erase_in_line(self, *a, **k):
        self._erase(super().erase_in_line, *a, **k)

    def erase_in_display(self, how=0, *a, **k):
        rows = {0: range(self.cursor.y + 1, self.lines), 1: range(self.cursor.y)}
        attrs = self.cursor.attrs if self.bce else self.default_char
        for y in rows.get(how, range(self.lines)):
            for x in range(self.columns):
                self.buffer[y][x] = attrs
        if how in (0, 1):
            self.erase_in_line(how)


class Frame:
    """One frame of the file: its bytes, the cursor wanted (1 shown, 0
    hidden, 2 hidden where the terminal cannot hide it) and the cells."""

    def __init__(self, data, cursor, row, col, shown, wide, cells):
        self.data, self.cursor, self.row, self.col = data, cursor, row, col
        self.shown, self.wide, self.cells = shown, wide, cells


class Frames:
    """The frame file replayframes wrote."""

    def __init__(self, path):
        data = open(path, "rb").read()
        head, rest = data.split(b"\n", 1)
        self.colours, self.bce, self.utf8 = (int(x) for x in head.split())
        acsline, rest = rest.split(b"\n", 1)
        acsc = acsline[5:].decode("latin-1")
        self.acs = {acsc[i]: acsc[i + 1] for i in range(0, len(acsc) - 1, 2)}
        self.frames = []
        pos = 0
        while pos < len(rest):
            assert rest[pos:pos + 1] == b"F", "frame file out of step"
            (n,) = struct.unpack_from("<I", rest, pos + 1)
            data = rest[pos + 5:pos + 5 + n]
            pos += 5 + n
            cursor, crow, ccol, shown, wide = rest[pos:pos + 5]
            pos += 5
            cells = []
            for _ in range(shown * wide):
                ch, attr = rest[pos], rest[pos + 1]
                (glyph,) = struct.unpack_from("<I", rest, pos + 2)
                cells.append((ch, attr, glyph, rest[pos + 6], rest[pos + 7]))
                pos += 8
            self.frames.append(Frame(data, cursor, crow, ccol, shown, wide, cells))

    def faults(self, number, frame, buffer, cursor, limit=20):
        """What differs between the frame and a screen's cells (buffer, by
        row and column, as pyte keeps them) and cursor (hidden, row, col)."""
        found = []
        hidden, y, x = cursor
        if frame.cursor == 1 and (hidden or (y, x) != (frame.row, frame.col)):
            found.append("frame %d: cursor %s at %d,%d, wanted shown at %d,%d" % (
                number, "hidden" if hidden else "shown", y, x, frame.row, frame.col))
        if frame.cursor == 0 and not hidden:
            found.append("frame %d: cursor shown, wanted hidden" % number)
        colours, utf8, acs = self.colours, self.utf8, self.acs
        for r in range(frame.shown):
            for c in range(frame.wide):
                ch, attr, glyph, letter, ascii = frame.cells[r * frame.wide + c]
                got = buffer[r][c]
                fg, bg = attr & 15, (attr >> 4) & 7
                blank = ch in (0, 32)
                if blank:
                    want = " "
                elif utf8:
                    want = chr(glyph)
                elif letter and chr(letter) in acs:
                    want = VT100_MAP[ord(acs[chr(letter)])]
                else:
                    want = chr(ascii)
                wanted = [want]
                seen = [got.data]
                if colours == 0:
                    wanted.append(bg != 0)
                    seen.append(got.reverse)
                    if not blank:
                        wanted.append(bool(fg & 8))
                        seen.append(got.bold)
                else:
                    wanted.append(pcansi(bg))
                    seen.append(colour(got.bg))
                    if not blank:
                        wanted.append(pcansi(fg & 7 if colours == 8 else fg))
                        seen.append(colour(got.fg))
                    if not blank and colours == 8:
                        wanted.append(bool(fg & 8))
                        seen.append(got.bold)
                    wanted.append(False)
                    seen.append(got.reverse)
                if wanted != seen and len(found) < limit:
                    found.append("frame %d: row %d col %d: %r, wanted %r" % (
                        number, r + 1, c + 1, seen, wanted))
        return found


def main():
    path, rows = sys.argv[1], int(sys.argv[2])
    frames = Frames(path)
    Terminal.bce = bool(frames.bce)
    screen = Terminal(80, rows)
    stream = pyte.ByteStream(screen)
    if not frames.utf8:
        stream.select_other_charset("@")  # bytes as they are, line drawing by its sets
    faults = []
    for number, frame in enumerate(frames.frames, 1):
        stream.feed(frame.data)
        cursor = (screen.cursor.hidden, screen.cursor.y, screen.cursor.x)
        faults += frames.faults(number, frame, screen.buffer, cursor, 20 - len(faults))
    for f in faults:
        print(f)
    count = len(frames.frames)
    print("%d frames, %s" % (count, "%d faults" % len(faults) if faults else "all as the screen"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
