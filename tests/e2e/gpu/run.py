"""The agreement table: every screen of screens.json at every judged frame size, drawn by both renderers
(lumora_gl_agreement under xvfb-run with Mesa's software GL), must have at least 99 % of its pixels within 8
levels on every channel and no 4x4 block differing by more than 32 on average.
Usage: run.py AGREEMENT_TOOL OUT_DIR (the pictures of a pair that falls short are left in OUT_DIR)."""

import json
import os
import re
import subprocess
import sys
import tempfile

FRAMES = ["1080x1920", "1170x2532", "1536x2048"]
HERE = os.path.dirname(os.path.abspath(__file__))


def script(table, out):
    lines = []
    for row in table:
        lines += row["commands"]
        lines.append("screenshot " + os.path.join(out, row["name"]))
    return "\n".join(lines) + "\n"


def main():
    tool, out = sys.argv[1], sys.argv[2]
    with open(os.path.join(HERE, "screens.json"), encoding="utf-8") as f:
        table = json.load(f)
    failures = []
    for frame in FRAMES:
        folder = os.path.join(out, frame)
        os.makedirs(folder, exist_ok=True)
        with tempfile.TemporaryDirectory() as data, tempfile.NamedTemporaryFile("w", suffix=".txt") as s:
            s.write(script(table, folder))
            s.flush()
            env = dict(os.environ, SDL_AUDIODRIVER="dummy")
            run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", tool, "--frame", frame,
                                  "--script", s.name, "--data-dir", data, "--seed", "1"],
                                 capture_output=True, text=True, env=env, timeout=600)
        seen = {}
        for line in run.stdout.splitlines():
            m = re.match(r"agreement (\S+) (\S+) within=(\S+) worst-block=(\S+)", line)
            if m:
                name = os.path.basename(m.group(1))
                within, block = float(m.group(3)), float(m.group(4))
                seen[name] = (within, block)
                ok = within >= 0.99 and block <= 32
                print(f"{frame} {name:16} {within * 100:7.3f} % within 8, worst 4x4 block {block:5.1f}"
                      + ("" if ok else "   FAILS"))
                if not ok:
                    failures.append(f"{frame} {name}")
        print(f"{frame}: " + " ".join(l for l in run.stderr.splitlines() if l.startswith("gpu:")))
        if run.returncode != 0:
            sys.stderr.write(run.stdout[-2000:] + run.stderr[-3000:])
            failures.append(f"{frame}: the tool ended with status {run.returncode}")
        missing = [row["name"] for row in table if row["name"] not in seen]
        if missing:
            failures.append(f"{frame}: no comparison of {missing}")
    if failures:
        sys.exit("the renderers disagree: " + "; ".join(failures))


if __name__ == "__main__":
    main()
