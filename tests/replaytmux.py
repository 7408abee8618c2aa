#!/usr/bin/python3
# A few frames of those replayframes wrote, fed into a tmux pane of a tmux
# server of our own, raw, and read back with their colours: each compared
# cell by cell, and the cursor, with the virtual screen of that frame.
#
#   replaytmux.py FRAMEFILE ROWS COUNT
#
# COUNT frames, spread over the session, the last one among them. The
# pane's contents are read by capture-pane and put into pyte to read the
# cells and their colours; the cursor from tmux itself.

import os
import subprocess
import sys
import tempfile
import time

import pyte

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from replay import Frames  # noqa: E402


def main():
    path, rows, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    frames = Frames(path)
    total = len(frames.frames)
    picks = sorted({max(1, total * (i + 1) // count) for i in range(count)})
    tmp = tempfile.mkdtemp()
    sock = None
    env = dict(os.environ, LC_ALL="C.UTF-8" if frames.utf8 else "C")

    def tmux(*args, check=True):
        return subprocess.run(["tmux", "-L", sock, "-f", "/dev/null"] + list(args), env=env,
                              check=check, capture_output=True).stdout

    faults = []
    try:
        for k in picks:
            # Everything up to frame k, then a title that says it has all
            # been taken: tmux handles a pane's output in order.
            feed = os.path.join(tmp, "frames%d" % k)
            with open(feed, "wb") as f:
                for frame in frames.frames[:k]:
                    f.write(frame.data)
                f.write(b"\x1b]2;frame%d\x07" % k)
            # A server of its own for each frame, from a terminal reset.
            if sock:
                tmux("kill-server", check=False)
            sock = "zandrel-replaytmux-%d-%d" % (os.getpid(), k)
            tmux("new-session", "-d", "-x", "80", "-y", str(rows),
                 "stty raw -echo; cat %s; exec sleep 600" % feed)
            tmux("set-option", "-g", "status", "off")
            tmux("resize-window", "-x", "80", "-y", str(rows), check=False)
            for _ in range(100):
                if tmux("display-message", "-p", "#{pane_title}").strip() == b"frame%d" % k:
                    break
                time.sleep(0.05)
            else:
                faults.append("frame %d: tmux never took it all" % k)
                continue
            shown = tmux("capture-pane", "-p", "-e", "-N")
            where = tmux("display-message", "-p", "#{cursor_flag} #{cursor_y} #{cursor_x}").split()
            flag, y, x = (int(v) for v in where)
            screen = pyte.Screen(80, rows)
            stream = pyte.ByteStream(screen)
            lines = shown.rstrip(b"\n").split(b"\n")
            # capture-pane sends the attributes where they change, across rows.
            stream.feed(b"\r\n".join(lines[:rows]))
            faults += frames.faults(k, frames.frames[k - 1], screen.buffer, (flag == 0, y, x),
                                    20 - len(faults))
    finally:
        if sock:
            tmux("kill-server", check=False)
        subprocess.run(["rm", "-rf", tmp])
    for f in faults:
        print(f)
    print("%d frames in tmux (%s), %s" % (len(picks), " ".join(map(str, picks)),
                                            "%d faults" % len(faults) if faults else
                                            "all as the screen"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
