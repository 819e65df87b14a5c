"""Small recipe builders shared by the screen modules: a labelled button in its normal and pressed pictures,
a window plate with a heading, and a character pose."""

from tools.assetgen import style as st
from tools.assetgen.catalog import add_image


def button_pair(normal, pressed, w, h, color, label, size=None, folder="images", pad=4):
    """Registers a pill button's normal and pressed pictures (pressed may be None)."""
    def make(is_pressed):
        def draw(c):
            st.pill_button(c, pad, pad, w - pad, h - pad, color, pressed=is_pressed, radius=(h - 2 * pad) * 0.42,
                           label=label, size=size or (h - 2 * pad) * 0.42)
        return draw
    add_image(normal, w, h, make(False), folder=folder)
    if pressed:
        add_image(pressed, w, h, make(True), folder=folder)


def window(c, w, h, title=None, color="#f0c36a", title_color="#9a6a00", radius=36):
    """A paper window filling the picture, optionally with a tinted title strip."""
    st.plate(c, 8, 8, w - 8, h - 12, radius=radius, fill=st.PAPER, edge=color, width=5)
    if title:
        c.rect(8, 8, w - 8, 84, fill=st.lighter(color, 0.55), radius=radius)
        c.rect(8, 56, w - 8, 84, fill=st.lighter(color, 0.55))
        c.text(w / 2, 48, title, size=32, color=st.ink_on(title_color, st.lighter(color, 0.55)), bold=True,
               anchor="mm")


def character(name, w, h, color, mood, arms=None, prop=None, folder="illust"):
    """Registers Lumi in a pose filling a w x h picture; prop(c, cx, cy, r) draws what it holds."""
    def draw(c):
        r = min(w, h) * (0.3 if prop else 0.34)
        cx, cy = w / 2 - (r * 0.35 if prop else 0), h - r * 1.15
        st.lumi(c, cx, cy, r, color, mood=mood, arms=arms)
        if prop:
            prop(c, cx, cy, r)
    add_image(name, w, h, draw, folder=folder)


def text_lines(c, x, y, lines, size, color=st.INK, step=None, bold=False, anchor="lm"):
    for i, line in enumerate(lines):
        c.text(x, y + i * (step or size * 1.5), line, size=size, color=color, bold=bold, anchor=anchor)
