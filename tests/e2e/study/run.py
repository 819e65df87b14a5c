#!/usr/bin/env python3
"""Runs the study stories through `lumora --headless`: the first day at each judged frame (keeping a
screenshot of every screen it passes under OUT/<frame>/), then the restart and the resets on one data folder.

Usage: run.py LUMORA OUT [--time-frames]   (with --time-frames each first day is drawn frame by frame and its
frame times are printed; the story itself is checked all the same)
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import first_day  # noqa: E402
import later_days  # noqa: E402
from session import Session, StoryFailure  # noqa: E402

# The fit table's frames; the last two are landscape windows, drawn in their portrait columns.
FRAMES = ("720x1280", "1080x1920", "1170x2532", "1284x2778", "1536x2048", "2048x2732", "1280x800", "1920x1080")


def main():
    lumora, out = sys.argv[1], sys.argv[2]
    timing = "--time-frames" in sys.argv[3:]
    failed = 0
    for frame in FRAMES:
        with tempfile.TemporaryDirectory() as records:
            shots = None if timing else os.path.join(out, frame)
            s = Session(lumora, frame=frame, data_dir=records, shots=shots, time_frames=timing)
            try:
                first_day.first_day(s, shots=shots is not None)
                told = s.close()
                if timing:
                    print(f"{frame} first day: " + "; ".join(told))
                if frame == "1080x1920":
                    later_days.after_restart(lumora, records)
                    later_days.resets(lumora, records)
                print(f"ok  {frame}")
            except StoryFailure as failure:
                failed += 1
                print(f"FAIL {frame}: {failure}")
                if s.proc.poll() is None:
                    s.proc.kill()
    if not timing:
        print(f"screenshots of every screen under {out}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
