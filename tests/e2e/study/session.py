"""A learner's session with the `lumora` program's headless host, driven one command at a time.

The session starts `lumora --headless` and talks to it over its standard input and output: commands that
print (`dump`, `store`, `events`) answer with one JSON line, which the session reads before it goes on, so a
story can look at the screen and decide what to tap next, as a learner does. Stories assert what a learner
sees and keeps (screens, texts, meters, records, sounds), never the app's internals.
"""

import json
import os
import subprocess
import tempfile


class StoryFailure(AssertionError):
    pass


def expect(condition, message):
    if not condition:
        raise StoryFailure(message)


class Screen:
    """One `dump` of the running scene."""

    def __init__(self, dump):
        self.dump = dump

    @property
    def name(self):
        """The type of the running screen layer (the scene's first child)."""
        children = self.dump["scene"].get("children", [])
        return children[0]["type"] if children else None

    def nodes(self, **match):
        """Every node whose whole ancestor chain is visible and whose fields equal `match`."""
        found = []

        def walk(node):
            if not node.get("visible", True):
                return
            if all(node.get(k) == v for k, v in match.items()):
                found.append(node)
            for child in node.get("children", []):
                walk(child)

        walk(self.dump["scene"])
        return found

    def has(self, **match):
        return bool(self.nodes(**match))

    def texts(self):
        return [n["text"] for n in self.nodes() if "text" in n]


class Session:
    def __init__(self, lumora, frame="1080x1920", seed=1, data_dir=None, shots=None, time_frames=False):
        args = [lumora, "--headless", "--frame", frame, "--seed", str(seed)]
        if time_frames:
            args.append("--time-frames")
        if data_dir:
            args += ["--data-dir", data_dir]
        self.shots = shots
        self._shot = 0
        if shots:
            os.makedirs(shots, exist_ok=True)
        self._errors = tempfile.TemporaryFile(mode="w+", encoding="utf-8")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._errors,
                                     text=True, encoding="utf-8")
        self.sounds = []  # every effect file played, in order, as the session saw them

    def send(self, *commands):
        for command in commands:
            self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        return self

    def _ask(self, command):
        self.send(command)
        line = self.proc.stdout.readline()
        if not line:
            self.proc.wait(timeout=30)
            self._errors.seek(0)
            told = [l for l in self._errors.read().splitlines() if not l.startswith("[")]
            raise StoryFailure(f"lumora stopped (exit {self.proc.returncode}) at '{command}': {told[-1:]}")
        return json.loads(line)

    def screen(self):
        return Screen(self._ask("dump"))

    def records(self):
        """Every record: {key: value}."""
        return {k: v["value"] for k, v in self._ask("store").items()}

    def events(self):
        events = self._ask("events")
        self.sounds += [e["file"] for e in events if e["kind"] == "effect"]
        return events

    def shot(self, label):
        """Keeps a screenshot of the current frame (when the session keeps them)."""
        if self.shots:
            self._shot += 1
            safe = "".join(c if c.isalnum() else "-" for c in label)
            self.send(f"screenshot {os.path.join(self.shots, f'{self._shot:02d}-{safe}.png')}")

    def close(self):
        """Ends the program; returns the lines it wrote to standard error that are not log lines."""
        if self.proc.poll() is None:
            self.send("quit")
            self.proc.stdin.close()
            status = self.proc.wait(timeout=60)
            expect(status == 0, f"lumora exited {status}")
        self._errors.seek(0)
        return [line for line in self._errors.read().splitlines() if not line.startswith("[")]
