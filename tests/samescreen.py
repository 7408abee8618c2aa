#!/usr/bin/python3
# Whether two pane captures with their attributes (tmux capture-pane -e) show
# the same screen: every cell's glyph, background, reverse, and the text
# colour and bold of the cells that are not blank. A blank's text colour
# cannot be seen, and the terminal need not be sent it (the capture leaves it
# out where it can, and the blanks at a row's end with it).
#
#   samescreen.py BEFORE AFTER

import sys

import pyte


class Screen(pyte.Screen):
    """pyte, with the bright colours 90 to 97 as colours of their own: it
    takes them for bold too, and keeps the bold after them."""

    def select_graphic_rendition(self, *attrs, **kwargs):
        bold = self.cursor.attrs.bold
        super().select_graphic_rendition(*attrs, **kwargs)
        bright = [a for a in attrs if 90 <= a <= 97]
        if bright:
            if not attrs or 0 in attrs or 22 in attrs:
                bold = False
            self.cursor.attrs = self.cursor.attrs._replace(
                bold=bold or 1 in attrs, fg="bright%d" % bright[-1])


def cells(path):
    rows = open(path, "rb").read().split(b"\n")
    screen = Screen(400, len(rows))
    stream = pyte.ByteStream(screen)
    for y, row in enumerate(rows):
        stream.feed(b"\x1b[%dH" % (y + 1) + row)  # the attributes run on across rows
        # The blanks tmux leaves off a row's end are in the attributes set there.
        for x in range(screen.cursor.x, 400):
            screen.buffer[y][x] = screen.cursor.attrs
    out = []
    for y in range(len(rows)):
        for x in range(400):
            c = screen.buffer[y][x]
            blank = c.data == " "
            out.append((c.data, c.bg, c.reverse, None if blank else c.fg, None if blank else c.bold))
    return out


before, after = cells(sys.argv[1]), cells(sys.argv[2])
for i, (a, b) in enumerate(zip(before, after)):
    if a != b:
        print("row %d col %d: %r, then %r" % (i // 400 + 1, i % 400 + 1, a, b))
        sys.exit(1)
sys.exit(0 if len(before) == len(after) else 1)
