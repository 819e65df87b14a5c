"""A first day of study, through the real program: biology, check the first section forgetting two questions,
test the second with one wrong answer and one time-out, then the weak-point list holds exactly those four,
and studying one of them from the list takes it off."""

import learner as L
from session import expect


def first_day(s, shots=False):
    L.start(s)
    if shots:
        s.shot("top")
    L.open_subject(s, 1)
    if shots:
        s.shot("menu-advice")
    L.close_advice(s)

    put = L.check_section(s, 0, forget={3, 7}, shots=shots)
    numbers = [n for n, _ in put]
    expect(numbers == list(range(1, 17)), f"the first section's 16 cards in order: {numbers}")
    expect([p for _, p in put] == [f"{k}/16" for k in range(1, 17)], f"positions: {[p for _, p in put]}")
    if shots:
        s.shot("check-result")
    records = s.records()
    expect(records.get("check_1-1-1") == 14, f"the section keeps 14 of 16: {records.get('check_1-1-1')}")
    for q in range(1, 17):
        expect(records.get(f"check1_{q}") == (q not in (3, 7)), f"question {q}'s remembered mark")
        expect(records.get(f"checkCount1_{q}") == 1, f"question {q} shown once")
    effects = [e["file"] for e in s.events() if e["kind"] == "effect"]
    expect(effects.count("Know.mp3") == 14 and effects.count("Forget.mp3") == 2,
           f"14 remember and 2 forget sounds: {effects}")

    L.close_result(s)
    menu = s.screen()
    expect(menu.name == "MenuScene", "the result's close button returns to the menu")
    meters = L.menu_percentages(menu)
    expect(meters[:2] == ["87%", "0%"], f"the first section's check meter shows 14 of 16: {meters[:4]}")
    if shots:
        s.shot("menu-after-check")

    asked = L.test_section(s, 1, 1, wrong={20}, time_out={25}, shots=shots)
    expect(asked == list(range(17, 29)), f"the second section's 12 questions: {asked}")
    if shots:
        s.shot("test-result")
    records = s.records()
    expect(records.get("test_1-1-2") == 10, f"the section keeps 10 of 12: {records.get('test_1-1-2')}")
    for q in range(17, 29):
        expect(records.get(f"test1_{q}") == (q not in (20, 25)), f"question {q}'s test mark")
        expect(records.get(f"testCount1_{q}") == 1, f"question {q} tested once")
    effects = [e["file"] for e in s.events() if e["kind"] == "effect"]
    expect(effects.count("correct.mp3") == 10 and effects.count("fail.mp3") == 2,
           f"10 right and 2 wrong sounds: {effects}")

    L.close_result(s)
    menu = s.screen()
    meters = L.menu_percentages(menu)
    expect(meters[:4] == ["87%", "0%", "0%", "83%"], f"the second section's test meter shows 10 of 12: {meters[:4]}")
    if shots:
        s.shot("menu-after-test")

    L.back_to_top(s)
    L.open_list(s)
    rows = L.list_rows(s.screen())
    expect(rows == [(1, 3), (1, 7), (1, 20), (1, 25)], f"the list holds exactly the four weak questions: {rows}")
    if shots:
        s.shot("list")

    s.send("tap tag=7", "wait 1.5")
    card = s.screen()
    expect(card.name == "DetailScene", "a row's check button opens check mode")
    expect(L.current_question(card) == 7, "check mode starts at the row's question")
    s.send("tap tag=101", "wait 1.5")
    expect(s.records().get("check1_7") is True, "remembering it there marks it")
    s.send("tap image=btn_back2.png", "wait 1")
    expect(s.screen().name == "MenuScene", "check mode's back button returns to the menu")
    L.back_to_top(s)
    L.open_list(s)
    rows = L.list_rows(s.screen())
    expect(rows == [(1, 3), (1, 20), (1, 25)], f"the remembered question left the list: {rows}")
