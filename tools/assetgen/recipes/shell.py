"""Assets every screen shares: the launch image, the banner backdrop, the timer digits, the answer icons and
the neutral stand-in for a question picture. Sizes in nominal pixels (2 px per design point)."""

from tools.assetgen import style as st
from tools.assetgen.catalog import add_image, image

BG_W, BG_H = 640, 1136  # every full-screen background: 320 x 568 design points


@image("coverImg-568h.png", BG_W, BG_H)
def cover(c):
    st.sky(c, BG_W, BG_H, top="#9ed8ff", bottom="#fff1cf", seed=7)
    # rolling hills
    c.ellipse(-200, 860, 420, 1400, fill="#bfe7b0")
    c.ellipse(240, 900, 900, 1450, fill="#a8dc9a")
    # four subject orbs circling the mascot
    cx, cy = BG_W / 2, 640
    for k, (dx, dy) in zip(range(1, 5), ((-190, -150), (190, -150), (-190, 150), (190, 150))):
        main, light, dark = st.SUBJECTS[k]
        c.circle(cx + dx, cy + dy, 58, fill=light, outline=main, width=6)
        c.text(cx + dx, cy + dy + 2, st.SUBJECT_NAMES[k], size=40, color=st.ink_on(dark, light), bold=True,
               anchor="mm")
    st.lumi(c, cx, cy, 120, st.SUN, mood="happy", arms="up")
    c.text(BG_W / 2, 300, "Lumora", size=104, color=st.WHITE, bold=True, anchor="mm", stroke=9,
           stroke_color="#2f7fc8")
    c.text(BG_W / 2, 400, "中学理科 一問一答", size=44, color="#2f5f9a", bold=True, anchor="mm", stroke=5,
           stroke_color=st.WHITE)
    c.text(BG_W / 2, 1010, "生物・物理・化学・地学", size=34, color=st.INK, bold=True, anchor="mm")


@image("blackBg.png", 600, 100)
def banner_backdrop(c):
    # Centred on a screen's lower edge, only its upper half shows: the banner's dark bed.
    c.rect(0, 0, 600, 100, fill="#1f2230")
    c.rect(0, 0, 600, 3, fill="#3b3f55")


def _time_digit(seconds):
    def draw(c):
        # Shown at a small scale beside the timer: a bold rounded number with a white rim.
        color = st.CORAL if seconds <= 5 else st.INK
        c.text(80, 58, f"{seconds}", size=88, color=color, bold=True, anchor="mm", stroke=10,
               stroke_color=st.WHITE)
    return draw


for _s in range(61):
    add_image(f"time{_s}.png", 160, 112, _time_digit(_s), folder="time")

ICON_COLORS = {1: "#f2765f", 2: "#4aa3e8", 3: "#5cc36d", 4: "#f4b73c"}


def _answer_icon(k):
    def draw(c):
        color = st.fill_for_label(ICON_COLORS[k], flat=True)
        c.circle(30, 32, 27, fill=st.darker(color, 0.25))
        c.circle(30, 29, 27, fill=color)
        c.text(30, 30, str(k), size=34, color=st.WHITE, bold=True, anchor="mm")
    return draw


for _k in range(1, 5):
    add_image(f"icon_{_k}.png", 60, 60, _answer_icon(_k), folder="util")


@image("icon_answer.png", 72, 60, folder="util")
def answer_mark(c):
    # The correct answer's mark: a red double ring ("maru").
    c.circle(36, 30, 27, outline=st.CORAL, width=7)
    c.circle(36, 30, 15, outline=st.CORAL, width=3)


def placeholder_picture(c):
    """A neutral picture frame, for a question picture that no subject module draws."""
    c.rect(2, 2, 298, 178, fill="#f6f7fb", outline="#d5d8e3", width=2, radius=14)
    c.circle(150, 78, 30, fill="#e3e7f2")
    c.polygon([(120, 140), (150, 100), (180, 140)], fill="#d5dbe9")
    c.text(150, 160, "図", size=16, color="#a0a6b8", bold=True, anchor="mm")


@image("menuBack.png", BG_W, BG_H)
def menu_back(c):
    # The background of the chapter menu, the two modes and the dialog's scale: calm, so cards read well.
    st.sky(c, BG_W, BG_H, top="#dff1ff", bottom="#fff8e6", seed=5)
