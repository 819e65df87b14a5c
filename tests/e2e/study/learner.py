"""What a learner does on each screen, as driver commands, and what they read off it.

Every step waits as long as a learner would need to: until the screen's fade or card animation is over, so
that the next tap is one the screen takes. Question texts and answers are read from the shipped question
files, which is how the story knows the right answer, as a learner who studied would.
"""

import os

from session import Screen, expect

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
SUBJECT_TAG = {1: 100, 2: 101, 3: 102, 4: 103}
SUBJECT_NAME = {1: "生物", 2: "物理", 3: "化学", 4: "地学"}


def questions(subject):
    """{number: fields} of a subject's shipped question file."""
    records = {}
    path = os.path.join(ROOT, "assets", "data", f"question{subject}.txt")
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line.startswith("q") or "=" not in line:
                continue
            key, value = line.split("=", 1)
            records[int(key[1:])] = value.strip().rstrip(";").strip('"').split(",")
    return records


def start(s):
    """From the launch screen to the top screen."""
    s.send("step 301")
    expect(s.screen().name == "StartScene", "the top screen follows the launch screen")


def open_subject(s, subject):
    s.send(f"tap tag={SUBJECT_TAG[subject]}", "wait 1")
    expect(s.screen().name == "MenuScene", "a subject button opens its chapter menu")


def close_advice(s):
    s.send("tap image=btn_advice_close.png", "wait 1")


def menu_percentages(screen):
    """The percentage labels of the chapter list in drawing order: check, test, check, test, ..."""
    return [t for t in screen.texts() if t.endswith("%")]


def check_section(s, index, forget=(), shots=None):
    """Opens check mode on the section at `index` (0-based in the list) and studies every card, forgetting
    the questions numbered in `forget`. Returns the question numbers in the order they were put."""
    s.send(f"tap image=btn_check.png#{2 * index}", "wait 1")  # each button shows its image twice
    expect(s.screen().name == "DetailScene", "a check button opens check mode")
    put = []
    for _ in range(60):
        screen = s.screen()
        if screen.has(tag=207):  # the result screen's close button
            break
        position = [t for t in screen.texts() if "/" in t and t.replace("/", "").isdigit()]
        number = current_question(screen)
        put.append((number, position[0] if position else None))
        if shots:
            s.shot(f"check-card-{len(put)}")
        if number in forget:
            s.send("tap tag=102", "wait 1.5")
            if shots and number == min(forget):
                s.shot("check-revealed")
            s.send("tap tag=103", "wait 1.5")
        else:
            s.send("tap tag=101", "wait 1.5")
    s.send("wait 2")
    return put


def current_question(screen):
    """The question number on a check or test card, found by its text in the shipped files."""
    shown = set(screen.texts())
    for subject in (1, 2, 3, 4):
        for number, fields in questions(subject).items():
            if fields[3] in shown:
                return number
    return None


def test_section(s, subject, index, wrong=(), time_out=(), shots=None):
    """Opens the test of the section at `index` and answers every question right, except those in `wrong`
    (a wrong answer) and `time_out` (no answer until the time is up). Returns the numbers asked."""
    bank = questions(subject)
    s.send(f"tap image=btn_test.png#{2 * index}", "wait 1")
    expect(s.screen().name == "TestScene", "a test button opens the test")
    if shots:
        s.send("wait 1.5")
        s.shot("test-count")
        s.send("wait 2.5")
    else:
        s.send("wait 4")  # the count: 3, 2, 1, then the timer starts
    asked = []
    for _ in range(60):
        screen = s.screen()
        if screen.has(tag=207):
            break
        number = current_question(screen)
        asked.append(number)
        fields = bank[number]
        slots = {n.get("text"): n["tag"] - 23 for n in screen.nodes() if n.get("tag") in (23, 24, 25, 26)}
        if number in time_out:
            s.send(f"wait {int(fields[10]) + 1}")
        else:
            answer = fields[4] if number not in wrong else fields[5]
            expect(answer in slots, f"answer '{answer}' of question {number} is on screen: {list(slots)}")
            s.send(f"tap tag={15 + slots[answer]}")
            if shots and len(asked) == 1:
                s.send("wait 0.3")
                s.shot("test-judged")
        s.send("wait 2")
    s.send("wait 2")
    return asked


def close_result(s):
    s.send("tap image=btn_closeL.png", "wait 1")


def back_to_top(s):
    s.send("tap image=btn_back2.png", "wait 1")
    expect(s.screen().name == "StartScene", "the back button returns to the top screen")


def tap_node(s, node):
    """Taps the centre of a node seen in a dump."""
    x0, y0, x1, y1 = node["world"]
    s.send(f"tap {(x0 + x1) / 2} {(y0 + y1) / 2}")


def open_list(s):
    # The list button blinks through its frames "nigate1.png" to "nigate7.png".
    button = [n for n in s.screen().nodes() if n.get("image", "").startswith("nigate")]
    expect(button, "the top screen shows the list button")
    tap_node(s, button[0])
    s.send("wait 1")
    expect(s.screen().name == "ListScene", "the list button opens the weak-point list")


def list_rows(screen):
    """The weak-point rows on screen as (subject, question) pairs, from their check buttons' tags."""
    return sorted((n["tag"] // 1000 + 1, n["tag"] % 1000) for n in screen.nodes(type="MyButton")
                  if n.get("tag", -1) > 0)


def screen_of(s):
    return Screen(s.screen().dump)
