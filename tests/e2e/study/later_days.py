"""Later days: the records of a first day are all there after a restart, and a section reset in the menu and
a subject reset in settings take what they clear off the meters and the weak-point list."""

import learner as L
from session import Session, expect


def after_restart(lumora, data_dir):
    """The same data folder opened again: the same meters and the same list."""
    s = Session(lumora, data_dir=data_dir)
    L.start(s)
    L.open_subject(s, 1)  # the advice stays closed: it was closed on the first day
    meters = L.menu_percentages(s.screen())
    expect(meters[:4] == ["87%", "0%", "0%", "83%"], f"the meters of the first day: {meters[:4]}")
    L.back_to_top(s)
    L.open_list(s)
    rows = L.list_rows(s.screen())
    expect(rows == [(1, 3), (1, 20), (1, 25)], f"the list of the first day: {rows}")
    s.close()


def resets(lumora, data_dir):
    """A section reset in the menu, then a subject reset in settings."""
    s = Session(lumora, data_dir=data_dir)
    L.start(s)
    L.open_subject(s, 1)
    s.send("tap image=btn_reset.png#2", "wait 1")  # the second section's reset button (two images each)
    s.send("tap image=btn_yes_ja.png", "wait 1")
    meters = L.menu_percentages(s.screen())
    expect(meters[:4] == ["87%", "0%", "0%", "0%"], f"the second section's meters reset: {meters[:4]}")
    records = s.records()
    expect(all(records.get(f"testCount1_{q}", 0) == 0 for q in range(17, 29)),
           "the second section's test records are cleared")
    expect(records.get("checkCount1_3") == 1, "the first section's records stay")
    L.back_to_top(s)
    L.open_list(s)
    rows = L.list_rows(s.screen())
    expect(rows == [(1, 3)], f"only the first section's forgotten question stays listed: {rows}")

    s.send("tap image=btn_back2.png", "wait 1")
    s.send("tap image=btn_setting.png", "wait 1")
    expect(s.screen().name == "Setting", "the settings button opens settings")
    s.send("tap text=生物の記録の削除", "tap image=btn_yes_ja.png", "tap image=setting_backBtn_ja.png", "wait 1")
    L.open_list(s)
    expect(L.list_rows(s.screen()) == [], "after the subject reset the list is empty")
    s.send("tap image=btn_back2.png", "wait 1")
    L.open_subject(s, 1)
    meters = L.menu_percentages(s.screen())
    expect(all(m == "0%" for m in meters), f"after the subject reset every meter is 0 %: {set(meters)}")
    s.close()
