"""Every sound of the app: short soft effects and two gentle pieces of music, synthesised note by note."""

from tools.assetgen import sound as s
from tools.assetgen.catalog import sound

MARIMBA = ((1, 1.0), (4, 0.12), (10, 0.03))
BELL = ((1, 1.0), (2.76, 0.3), (5.4, 0.1))
SOFT = ((1, 1.0), (2, 0.2), (3, 0.05))


def marimba(midi, dur=0.5, gain=0.5):
    return gain * s.tone(s.note_freq(midi), dur, partials=MARIMBA, attack=0.004, decay=dur * 0.35, release=0.04)


def bell(midi, dur=0.9, gain=0.4):
    return gain * s.tone(s.note_freq(midi), dur, partials=BELL, attack=0.003, decay=dur * 0.4, release=0.08)


def pad(midi, dur, gain=0.12):
    return gain * s.tone(s.note_freq(midi), dur, partials=SOFT, attack=0.15, decay=dur, sustain=0.7,
                         release=0.3)


def melody(notes, beat, voice=marimba, start=0.0):
    """[(midi or None, beats), ...] -> events."""
    events, t = [], start
    for midi, beats in notes:
        if midi is not None:
            events.append((t, voice(midi, max(0.25, beats * beat * 1.6))))
        t += beats * beat
    return events


@sound("bubble.mp3")
def tap():
    return s.normalise(s.tone(620, 0.09, partials=((1, 1.0), (2, 0.1)), glide=1.0, attack=0.002, decay=0.03,
                              release=0.02), 0.6)


@sound("ScoreBarShow.mp3")
def score_bar():
    ev = [(i * 0.06, marimba(m, 0.3, 0.4)) for i, m in enumerate((72, 76, 79, 84))]
    return s.normalise(s.mix(0.6, ev), 0.6)


@sound("PerfectMarkShow.mp3")
def perfect_mark():
    ev = [(i * 0.07, bell(m, 0.9, 0.35)) for i, m in enumerate((84, 88, 91, 96))]
    return s.normalise(s.mix(1.1, ev), 0.65)


@sound("Know.mp3")
def know():
    return s.normalise(s.mix(0.5, [(0, bell(76, 0.4)), (0.09, bell(81, 0.5))]), 0.6)


@sound("Forget.mp3")
def forget():
    return s.normalise(s.mix(0.6, [(0, marimba(69, 0.4)), (0.14, marimba(64, 0.5))]), 0.5)


@sound("PageTurnOver.mp3")
def page_turn():
    n = s.noise(0.28, seed=4, lowpass=0.08)
    return s.normalise(n * s.envelope(len(n), attack=0.06, decay=0.09, release=0.05), 0.35)


@sound("testcount.mp3")
def start_count_tick():
    return s.normalise(marimba(79, 0.3, 0.6), 0.6)


@sound("count.mp3")
def timer_tick():
    return s.normalise(s.tone(1500, 0.05, partials=((1, 1.0), (2.3, 0.3)), attack=0.001, decay=0.012,
                              release=0.01), 0.35)


@sound("zero.mp3")
def time_up():
    return s.normalise(s.mix(0.8, [(0, bell(67, 0.8, 0.4)), (0, bell(60, 0.8, 0.3))]), 0.55)


@sound("correct.mp3")
def correct():
    return s.normalise(s.mix(0.8, [(0, bell(84, 0.5)), (0.12, bell(88, 0.7))]), 0.65)


@sound("fail.mp3")
def fail():
    buzz = ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.12))
    a = 0.5 * s.tone(155, 0.16, partials=buzz, attack=0.005, decay=0.2, sustain=0.8, release=0.04)
    return s.normalise(s.mix(0.45, [(0, a), (0.2, a)]), 0.3)  # dense, so a lower peak


# Result voices: three short jingles for each grade (1 best, 3 "keep going"), picked at random by the app.
_RESULT_TUNES = {
    1: ([(72, 1), (76, 1), (79, 1), (84, 3)], [(76, 1), (79, 1), (84, 1), (88, 3)], [(79, 1), (84, 1), (88, 4)]),
    2: ([(72, 1), (74, 1), (76, 2), (79, 2)], [(67, 1), (72, 1), (76, 3)], [(74, 1), (76, 1), (79, 3)]),
    3: ([(67, 1), (69, 1), (72, 3)], [(64, 1), (67, 1), (69, 2), (67, 2)], [(72, 1), (71, 1), (72, 3)]),
}

for _g, _tunes in _RESULT_TUNES.items():
    for _i, _tune in enumerate(_tunes, start=1):
        def _jingle(tune=_tune):
            return s.normalise(s.mix(1.6, melody(tune, 0.13, voice=bell)), 0.6)
        sound(f"score{_g}-{_i}.mp3")(_jingle)


@sound("Science_app_opening_1.mp3")
def opening():
    # Played once when the start screen comes back: eight cheerful bars ending on the tonic.
    beat = 0.3
    tune = [(72, 1), (76, 1), (79, 1), (76, 1), (77, 1), (81, 1), (79, 2),
            (76, 1), (79, 1), (84, 1), (79, 1), (77, 1), (74, 1), (72, 2)]
    ev = melody(tune, beat)
    for bar, root in enumerate((48, 53, 55, 48)):
        for k in (0, 4, 7):
            ev.append((bar * 4 * beat, pad(root + 12 + k, 4 * beat)))
    return s.normalise(s.mix(len(tune) * beat + 1.0, ev), 0.55)


@sound("menu.mp3")
def menu_loop():
    # Gentle, looping: rendered into a circular buffer so tails wrap around and the seam is silent.
    beat = 0.4
    chords = (48, 45, 41, 43) * 2
    ev = []
    for bar, root in enumerate(chords):
        t = bar * 4 * beat
        for k in (0, 7, 16):
            ev.append((t, pad(root + 12 + k, 4 * beat, 0.07)))
        for i, k in enumerate((0, 7, 12, 16, 19, 16, 12, 7)):
            ev.append((t + i * beat / 2, marimba(root + 24 + k, 0.45, 0.16)))
    return s.normalise(s.mix_loop(len(chords) * 4 * beat, ev), 0.5)
