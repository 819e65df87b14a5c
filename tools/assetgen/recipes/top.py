"""The start screen: its two backgrounds, the subject buttons and meters, the settings, weak-list, link and
information buttons. The screen scales everything by S = 320 / 568 on a phone; the subject grid's pitch is
5/8 of a button's width and 7/8 of its height, so the buttons carry transparent margins (see the guide)."""

from tools.assetgen import style as st
from tools.assetgen.catalog import add_image, image, sheet
from tools.assetgen.recipes.shell import BG_H, BG_W


def top_art(c, w, h, title_y, mascot_xy, mascot_r):
    st.sky(c, w, h, seed=3)
    c.ellipse(-w * 0.3, h * 0.8, w * 0.7, h * 1.3, fill="#cdeebf")
    c.ellipse(w * 0.35, h * 0.83, w * 1.35, h * 1.35, fill="#bde6ad")
    # title
    c.text(w / 2, title_y, "Lumora", size=w * 0.16, color=st.WHITE, bold=True, anchor="mm", stroke=w * 0.013,
           stroke_color="#2f7fc8")
    c.text(w / 2, title_y + w * 0.13, "中学理科 一問一答", size=w * 0.065, color="#2f5f9a", bold=True,
           anchor="mm", stroke=w * 0.008, stroke_color=st.WHITE)
    # four little subject stars under the title
    for i, k in enumerate(range(1, 5)):
        st.star(c, w / 2 + (i - 1.5) * w * 0.09, title_y + w * 0.22, w * 0.025, fill=st.SUBJECTS[k][0])
    mx, my = mascot_xy
    st.lumi(c, mx, my, mascot_r, st.SUN, mood="smile", arms="side")


@image("topBack.png", BG_W, BG_H)
def top_back(c):
    top_art(c, BG_W, BG_H, 250, (560, 720), 58)


@image("topBack_X.png", 750, 1624)
def top_back_tall(c):
    # Shown at 0.7 S on phones narrower than 180 points, where it fills the screen whole.
    top_art(c, 750, 1624, 330, (600, 640), 70)


# Design 104 x 44; the plate fills x 10..90 %, y 23..98 %. The rows step by 7/8 of this height while the
# buttons are drawn at S, so on a tablet (S = 0.75) a button and its meter fit one row's pitch, and the lower
# row's meter stays clear of the settings row.
BTN_W, BTN_H = 208, 88


def _subject_button(k, pressed):
    main, light, dark = st.SUBJECTS[k]

    def draw(c):
        x0, y0, x1, y1 = 21, 20, 187, 84
        st.soft_shadow(c, x0, y0, x1, y1, 16, depth=3)
        st.pill_button(c, x0, y0, x1, y1, dark if pressed else main, pressed=pressed, radius=18)
        dy = 6 if pressed else 0
        # the subject's badge: a small Lumi in the subject colour at the left
        c.circle(52, 52 + dy, 21, fill=st.WHITE)
        st.lumi(c, 52, 54 + dy, 15, light, mood="smile", leaf=True)
        c.text(120, 53 + dy, st.SUBJECT_NAMES[k], size=34, color=st.WHITE, bold=True, anchor="mm",
               stroke=3, stroke_color=st.darker(main, 0.3))
    return draw


for _k in range(1, 5):
    add_image(f"btn{_k}_blue.png", BTN_W, BTN_H, _subject_button(_k, False))
    add_image(f"btn{_k}_black.png", BTN_W, BTN_H, _subject_button(_k, True))


# The meter is as wide as the button's plate, so meters of neighbouring columns never touch; it is low
# enough for a button and its meter to fit one row's pitch on a tablet.
@image("topMeter_back.png", 168, 28)
def meter_back(c):
    c.rect(1, 1, 167, 27, fill="#ffffff", outline="#c9ccd8", width=2, radius=12)


@image("topMeter_red.png", 168, 28)
def meter_red(c):
    c.gradient_rect(5, 5, 163, 23, "#ff8a80", st.CORAL, radius=8)


# Placed 20 S above its button's centre at the plate's right end: the badge is drawn low and to the left in
# the picture so that it sits on the button's upper corner and stays off the meter of the row above, also
# on tablets, where the rows are closest.
@image("perfect.png", 96, 120)
def perfect(c):
    c.rect(8, 80, 72, 110, fill="#e0a100", radius=15)
    c.rect(8, 77, 72, 107, fill=st.SUN, outline="#e0a100", width=2, radius=15)
    c.text(44, 92, "満点", size=19, color="#8a4b00", bold=True, anchor="mm")
    st.star(c, 12, 80, 13, fill=st.WHITE, outline="#e0a100", width=2)


@image("btn_setting.png", 96, 96)
def btn_setting(c):
    import math
    c.circle(48, 50, 44, fill="#5d6b86")
    c.circle(48, 47, 44, fill="#8a97b2")
    teeth = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 30 if i % 2 == 0 else 23
        teeth.append((48 + r * math.cos(a), 47 + r * math.sin(a)))
    c.polygon(teeth, fill=st.WHITE)
    c.circle(48, 47, 10, fill="#8a97b2")


def _nigate_frame(i):
    # seven frames: the weak-list button with a star that hops across it
    def draw(c):
        st.pill_button(c, 4, 10, 216, 92, "#ff7a8a", radius=30, white_text=True)
        c.text(122, 48, "にがて", size=32, color=st.WHITE, bold=True, anchor="mm", stroke=3,
               stroke_color="#c7435a")
        hop = [0, -8, -14, -16, -14, -8, 0][i - 1]
        st.star(c, 42, 50 + hop, 17, fill=st.SUN, outline="#e0a100", width=2, rotation=-90 + i * 10)
    return draw


sheet("nigate_btn.plist", [(f"nigate{i}.png", 220, 96, _nigate_frame(i)) for i in range(1, 8)])


def _link_icon(j):
    def draw(c):
        colors = {1: (st.SUN, "#e39b00"), 2: ("#7fd1c7", "#3a9c91"), 3: ("#f7a1c4", "#c85f8c")}
        fill, edge = colors[j]
        c.rect(4, 7, 76, 78, fill=st.darker(edge, 0.1), radius=18)
        c.rect(4, 3, 76, 74, fill=fill, outline=edge, width=3, radius=18)
        if j == 1:
            st.lumi(c, 40, 42, 21, st.WHITE, mood="happy", leaf=True)
        elif j == 2:
            for r, col in ((23, st.WHITE), (15, fill), (7, st.WHITE)):
                c.circle(40, 39, r, fill=col)
        else:
            st.star(c, 40, 40, 24, fill=st.WHITE)
    return draw


# Link icons sit three in a row at the bottom, clear of the information button on the narrowest phones.
for _j in range(1, 4):
    add_image(f"link{_j}.png", 80, 80, _link_icon(_j), folder="link")


@image("btn_link.png", 72, 72, folder="link")
def btn_link(c):
    # The information button is placed by this picture's width; it matches "icon-info.png".
    c.circle(36, 36, 32, fill="#dfe6f3")


@image("icon-info.png", 72, 72)
def icon_info(c):
    c.circle(36, 39, 32, fill="#2e6fbf")
    c.circle(36, 36, 32, fill="#4a90e2")
    c.circle(36, 21, 6, fill=st.WHITE)
    c.rect(31, 31, 41, 54, fill=st.WHITE, radius=3)


@image("whiteBg.png", 292, 200, folder="utilities-images")
def white_band(c):
    # Drawn at half width and 0.45 height behind the link icons, centred under them on phones and about
    # 27 points to their left on tablets (its place follows S): a soft cloud reads well in both places.
    for box in ((6, 76, 286, 198), (36, 34, 172, 170), (118, 12, 262, 166), (64, 64, 236, 194)):
        c.overlay(lambda l, box=box: l.ellipse(*box, fill=(255, 255, 255, 80)))
