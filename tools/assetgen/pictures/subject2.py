"""Pictures of the physics question bank (assets/data/question2.txt).

Every picture is 300 x 180 nominal pixels on a light rounded card: circuits, meters, graphs and ray diagrams
drawn as a textbook would, with letters or short terms as labels.
"""

import math

W, H = 300, 180
INK = "#263238"
SOFT = "#607d8b"
FAINT = "#cfd8dc"
RED = "#d84315"
BLUE = "#1e6fb8"
PALE_BLUE = "#d6ecf7"
PALE_YELLOW = "#fbf3d5"
PALE_RED = "#f8d7d3"
CARD = "#fcfcf8"


def card(c):
    c.rect(1, 1, W - 1, H - 1, fill=CARD, outline="#d5d8d0", width=2, radius=14)


def label(c, x, y, s, size=16, color=INK, anchor="mm"):
    c.text(x, y, s, size=size, color=color, bold=True, anchor=anchor)


def polar(cx, cy, r, deg):
    """The point at distance r from (cx, cy) in screen direction `deg` (0 right, 90 down)."""
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def dashed(c, x0, y0, x1, y1, color=SOFT, width=2, dash=6, gap=5):
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    t = 0.0
    while t < length:
        e = min(length, t + dash)
        c.line([(x0 + ux * t, y0 + uy * t), (x0 + ux * e, y0 + uy * e)], color=color, width=width)
        t = e + gap


def point(c, x, y, s, dx, dy):
    """A marked point on a wire with its letter offset by (dx, dy)."""
    c.circle(x, y, 4, fill=INK)
    label(c, x + dx, y + dy, s)


def lamp(c, x, y, r=13):
    """The circuit symbol of a lamp: a circle with a cross, on a wire through (x, y)."""
    c.circle(x, y, r, fill=CARD, outline=INK, width=2)
    d = r * 0.7
    c.line([(x - d, y - d), (x + d, y + d)], color=INK, width=2)
    c.line([(x - d, y + d), (x + d, y - d)], color=INK, width=2)


def cell_vertical(c, x, y):
    """A cell on a vertical wire at x: the long (+) plate above the short (-) plate, centred on y."""
    c.rect(x - 16, y - 8, x + 16, y + 8, fill=CARD, outline=None)
    c.line([(x - 15, y - 6), (x + 15, y - 6)], color=INK, width=2)
    c.line([(x - 8, y + 6), (x + 8, y + 6)], color=INK, width=4)
    c.text(x + 20, y - 12, "＋", size=14, color=INK, anchor="lm")
    c.text(x + 20, y + 12, "－", size=14, color=INK, anchor="lm")


def cell_horizontal(c, x, y):
    """A cell on a horizontal wire at y: the long (+) plate left of the short (-) plate, centred on x."""
    c.rect(x - 8, y - 16, x + 8, y + 16, fill=CARD, outline=None)
    c.line([(x - 6, y - 15), (x - 6, y + 15)], color=INK, width=2)
    c.line([(x + 6, y - 8), (x + 6, y + 8)], color=INK, width=4)
    c.text(x - 12, y + 22, "＋", size=14, color=INK, anchor="mm")
    c.text(x + 12, y + 22, "－", size=14, color=INK, anchor="mm")


def graph_axes(c, ox, oy, x1, y1, xs, ys, xtitle, ytitle):
    """Axes from the origin (ox, oy) to x1 and y1 with a light grid.

    xs and ys are lists of (pixel, text) ticks along each axis."""
    for px, _ in xs:
        c.line([(px, oy), (px, y1)], color=FAINT, width=1)
    for py, _ in ys:
        c.line([(ox, py), (x1, py)], color=FAINT, width=1)
    c.line([(ox, oy), (x1 + 8, oy)], color=INK, width=2)
    c.line([(ox, oy), (ox, y1 - 8)], color=INK, width=2)
    c.text(ox - 6, oy + 4, "0", size=14, color=INK, anchor="rt")
    for px, s in xs:
        c.text(px, oy + 4, s, size=14, color=INK, anchor="mt")
    for py, s in ys:
        c.text(ox - 6, py, s, size=14, color=INK, anchor="rm")
    c.text(ox + 6, y1 - 14, ytitle, size=14, color=INK, anchor="lm")
    c.text(x1 + 8, oy - 6, xtitle, size=14, color=INK, anchor="rb")


def ammeter(c):
    card(c)
    cx, cy, r = 150, 166, 118

    def at(v):  # screen angle of the value v on the 0..5 scale
        return 210 + 120 * v / 5

    c.arc(cx - r, cy - r, cx + r, cy + r, 210, 330, color=INK, width=2)
    for k in range(51):
        v = k / 10
        inner = r - (12 if k % 10 == 0 else 8 if k % 5 == 0 else 5)
        c.line([polar(cx, cy, inner, at(v)), polar(cx, cy, r, at(v))], color=INK, width=2 if k % 5 == 0 else 1)
    for n in range(6):
        x, y = polar(cx, cy, r + 12, at(n))
        c.text(x, y, str(n), size=15, color=INK, bold=True, anchor="mm")
        x, y = polar(cx, cy, r - 26, at(n))
        c.text(x, y, str(n * 10), size=14, color=SOFT, anchor="mm")
    c.line([(cx, cy), polar(cx, cy, r + 2, at(3.2))], color=RED, width=3)
    c.circle(cx, cy, 7, fill=INK)
    c.text(cx, 122, "mA", size=16, color=INK, bold=True, anchor="mm")
    c.rect(12, 146, 110, 172, fill=PALE_YELLOW, outline=SOFT, width=2, radius=6)
    c.text(61, 159, "－端子 500mA", size=14, color=INK, anchor="mm")


def series_circuit(c):
    card(c)
    c.rect(45, 36, 255, 146, outline=INK, width=2)
    lamp(c, 115, 36)
    lamp(c, 185, 36)
    cell_horizontal(c, 150, 146)
    point(c, 45, 91, "a", -16, 0)
    point(c, 255, 91, "b", 16, 0)


def parallel_circuit(c):
    card(c)
    c.line([(40, 150), (40, 30), (250, 30), (250, 150), (40, 150)], color=INK, width=2)
    c.line([(160, 30), (160, 150)], color=INK, width=2)
    cell_vertical(c, 40, 92)
    lamp(c, 160, 82)
    lamp(c, 250, 82)
    point(c, 100, 30, "a", 0, 16)
    point(c, 160, 122, "b", 16, 0)
    point(c, 250, 122, "c", 16, 0)


def heater_graph(c):
    card(c)
    ox, oy = 62, 150
    vx, ay = 32, 380  # pixels per volt, per ampere
    graph_axes(c, ox, oy, ox + 6 * vx, oy - 0.3 * ay, [(ox + v * vx, str(v)) for v in (1, 2, 3, 4, 5, 6)],
               [(oy - i / 10 * ay, "0.%d" % i) for i in (1, 2, 3)], "電圧〔V〕", "電流〔A〕")
    for amps, name in ((0.3, "A"), (0.1, "B")):
        ex, ey = ox + 6 * vx, oy - amps * ay
        c.line([(ox, oy), (ex, ey)], color=BLUE, width=3)
        label(c, ex + 14, ey, name)


def induction(c):
    card(c)
    # Coil: a vertical cylinder of turns.
    left, right, top, bottom = 80, 140, 92, 160
    c.rect(left, top, right, bottom, fill="#eef3f6", outline=None)
    for y in range(top, bottom + 1, 10):
        c.arc(left, y - 6, right, y + 6, 0, 180, color="#8d6e63", width=3)
    c.line([(left, top), (left, bottom)], color=SOFT, width=1)
    c.line([(right, top), (right, bottom)], color=SOFT, width=1)
    # Magnet above the coil, N end down.
    c.rect(97, 12, 123, 40, fill="#bbdefb", outline=INK, width=2)
    c.rect(97, 40, 123, 68, fill=PALE_RED, outline=INK, width=2)
    label(c, 110, 26, "S")
    label(c, 110, 54, "N")
    c.arrow(70, 30, 70, 70, color=RED, width=3, head=9)
    c.text(62, 50, "近づける", size=14, color=INK, anchor="rm")
    # Leads to the galvanometer.
    c.line([(right, 96), (207, 96)], color=INK, width=2)
    c.line([(right, bottom), (236, bottom), (236, 146)], color=INK, width=2)
    gx, gy, gr = 236, 112, 34
    c.circle(gx, gy, gr, fill="white", outline=INK, width=2)
    c.arc(gx - 24, gy - 18, gx + 24, gy + 30, 215, 325, color=INK, width=2)
    c.line([(gx, gy + 18), polar(gx, gy + 18, 28, 300)], color=RED, width=3)
    c.circle(gx, gy + 18, 3, fill=INK)
    c.text(gx, gy - 26, "0", size=14, color=INK, anchor="mm")
    c.text(gx, 64, "検流計", size=14, color=INK, anchor="mm")
    c.text(48, 126, "コイル", size=14, color=INK, anchor="mm")


def reflection(c):
    card(c)
    mx, my, ray = 150, 134, 118
    c.rect(36, my, 264, my + 10, fill="#e3edf2", outline=None)
    for x in range(40, 264, 12):
        c.line([(x, my + 10), (x + 8, my + 2)], color=SOFT, width=1)
    c.line([(36, my), (264, my)], color=INK, width=3)
    c.text(252, my + 24, "鏡", size=14, color=INK, anchor="mm")
    dashed(c, mx, my, mx, 18)
    start = polar(mx, my, ray, 230)
    end = polar(mx, my, ray, 310)
    c.line([start, (mx, my)], color=RED, width=3)
    c.line([(mx, my), end], color=RED, width=3)
    mid_in = polar(mx, my, ray * 0.5, 230)
    c.arrow(start[0], start[1], mid_in[0], mid_in[1], color=RED, width=3, head=10)
    mid_out = polar(mx, my, ray * 0.62, 310)
    c.arrow(mx, my, mid_out[0], mid_out[1], color=RED, width=3, head=10)
    for a0, a1, r, s in ((230, 270, 40, "ア"), (180, 230, 26, "イ"), (270, 310, 40, "ウ"), (310, 360, 26, "エ")):
        c.arc(mx - r, my - r, mx + r, my + r, a0, a1, color=INK, width=2)
        x, y = polar(mx, my, r + 15, (a0 + a1) / 2)
        label(c, x, y, s, size=15)


def lens_image(c):
    card(c)
    axis_y, lx, cm = 92, 150, 5  # 5 px per cm
    c.line([(12, axis_y), (288, axis_y)], color=SOFT, width=2)
    c.ellipse(lx - 12, 22, lx + 12, 162, fill=PALE_BLUE, outline=INK, width=2)
    for fx in (lx - 10 * cm, lx + 10 * cm):
        c.circle(fx, axis_y, 4, fill=INK)
        c.text(fx, axis_y + 16, "焦点", size=14, color=INK, anchor="mm")
    ox = lx - 20 * cm
    c.arrow(ox, axis_y, ox, axis_y - 36, color=RED, width=4, head=10)
    c.text(ox, axis_y - 48, "物体", size=14, color=INK, anchor="mm")
    sx = lx + 20 * cm  # the screen where the image forms: twice the focal length, as the answer says
    c.rect(sx - 4, 36, sx + 4, 148, fill="#eceff1", outline=INK, width=2)
    c.text(sx, 162, "スクリーン", size=14, color=INK, anchor="mm")
    y = 142
    c.line([(ox, y - 6), (ox, y + 6)], color=INK, width=2)
    c.line([(lx, y - 6), (lx, y + 6)], color=INK, width=2)
    c.line([(ox, y), (lx, y)], color=INK, width=2)
    c.text((ox + lx) / 2 - 6, y + 16, "20cm", size=14, color=INK, anchor="mm")


def wave(c, x0, x1, mid, amp, periods, color):
    steps = 120
    pts = []
    for k in range(steps + 1):
        t = k / steps
        pts.append((x0 + (x1 - x0) * t, mid - amp * math.sin(2 * math.pi * periods * t)))
    c.line(pts, color=color, width=3)


def sound_waves(c):
    card(c)
    for x0, periods, name in ((18, 2, "A"), (160, 4, "B")):
        x1 = x0 + 122
        mid, amp = 100, 44
        for gy in (mid - amp, mid + amp):
            dashed(c, x0, gy, x1, gy, color=FAINT, width=1, dash=4, gap=4)
        c.line([(x0, mid), (x1 + 4, mid)], color=SOFT, width=2)
        c.line([(x0, mid - amp - 10), (x0, mid + amp + 10)], color=SOFT, width=2)
        wave(c, x0, x1, mid, amp, periods, BLUE)
        label(c, x0 + 61, 22, name, size=18)
        c.text(x1 + 2, 166, "時間 →", size=14, color=INK, anchor="rm")


def spring_graph(c):
    card(c)
    ox, oy = 56, 150
    fx, cy = 420, 11.5  # pixels per newton, per centimetre
    graph_axes(c, ox, oy, ox + 0.5 * fx, oy - 10 * cy, [(ox + i / 10 * fx, "0.%d" % i) for i in range(1, 6)],
               [(oy - v * cy, str(v)) for v in (2, 4, 6, 8, 10)], "力〔N〕", "のび〔cm〕")
    c.line([(ox, oy), (ox + 0.5 * fx, oy - 10 * cy)], color=BLUE, width=3)


def force_grid(c, ox, oy, u):
    for i in range(-2, 7):
        c.line([(ox + i * u, 22), (ox + i * u, 172)], color=FAINT, width=1)
    for j in range(-1, 6):
        c.line([(ox - 2 * u, oy - j * u), (ox + 6 * u, oy - j * u)], color=FAINT, width=1)
    c.arrow(ox, oy, ox + 3 * u, oy, color=INK, width=3, head=10)
    c.arrow(ox, oy, ox, oy - 4 * u, color=INK, width=3, head=10)
    c.circle(ox, oy, 4, fill=INK)
    label(c, ox - 12, oy + 12, "O")
    label(c, ox + 1.5 * u, oy + 14, "3N")
    label(c, ox - 18, oy - 2 * u, "4N")


def force_question(c):
    card(c)
    force_grid(c, 100, 147, 25)


def force_answer(c):
    card(c)
    ox, oy, u = 100, 147, 25
    force_grid(c, ox, oy, u)
    dashed(c, ox + 3 * u, oy, ox + 3 * u, oy - 4 * u)
    dashed(c, ox, oy - 4 * u, ox + 3 * u, oy - 4 * u)
    c.arrow(ox, oy, ox + 3 * u, oy - 4 * u, color=RED, width=4, head=12)
    c.rect(196, 70, 276, 98, fill=CARD, outline=None)
    label(c, 236, 84, "合力 5N", color=RED)


def tape_chart(c):
    card(c)
    base, left, width, gap = 156, 62, 28, 6
    c.line([(left - 10, base), (284, base)], color=INK, width=2)
    c.line([(left - 10, base), (left - 10, 20)], color=INK, width=2)
    c.text(left - 4, 18, "テープの長さ", size=14, color=INK, anchor="lm")
    c.text(284, 170, "時間 →", size=14, color=INK, anchor="rm")
    for k in range(6):
        x = left + k * (width + gap)
        height = 21 * (k + 1)
        c.rect(x, base - height, x + width, base, fill=PALE_YELLOW, outline=INK, width=2)
        for d in range(6):
            c.circle(x + width / 2, base - height * d / 5, 1.8, fill=INK)


def moving_pulley(c):
    card(c)
    px, py, r = 150, 92, 22
    c.rect(60, 10, 150, 18, fill="#e3edf2", outline=None)
    for x in range(62, 150, 10):
        c.line([(x, 10), (x + 7, 16)], color=SOFT, width=1)
    c.line([(60, 18), (150, 18)], color=INK, width=3)
    c.line([(px - r, 18), (px - r, py)], color=INK, width=2)
    c.line([(px + r, py), (px + r, 40)], color=INK, width=2)
    c.arc(px - r, py - r, px + r, py + r, 0, 180, color=INK, width=2)
    c.circle(px, py, r - 3, fill="#eceff1", outline=INK, width=2)
    c.circle(px, py, 3, fill=INK)
    c.arrow(px + r, 44, px + r, 14, color=RED, width=3, head=10)
    c.text(px + r + 10, 28, "引く", size=14, color=INK, anchor="lm")
    c.line([(px, py), (px, 128)], color=INK, width=2)
    c.rect(122, 128, 178, 166, fill="#d7ccc8", outline=INK, width=2, radius=3)
    label(c, 150, 147, "40N")
    c.text(px - r - 8, py, "動滑車", size=14, color=INK, anchor="rm")


def pendulum(c):
    card(c)
    sx, sy, length = 150, 22, 118
    c.line([(110, sy), (190, sy)], color=INK, width=3)
    for x in range(112, 190, 10):
        c.line([(x, sy - 8), (x + 7, sy - 1)], color=SOFT, width=1)
    a = polar(sx, sy, length, 90 + 42)
    b = (sx, sy + length)
    cc = polar(sx, sy, length, 90 - 42)
    c.arc(sx - length, sy - length, sx + length, sy + length, 48, 132, color=SOFT, width=2)
    dashed(c, a[0] - 10, a[1], cc[0] + 10, cc[1], color=FAINT, width=2)
    for p, solid in ((a, True), (b, False), (cc, False)):
        if solid:
            c.line([(sx, sy), p], color=INK, width=2)
        else:
            dashed(c, sx, sy, p[0], p[1], color=SOFT, width=1, dash=4, gap=4)
        c.circle(p[0], p[1], 10, fill=PALE_RED if solid else "#eceff1", outline=INK, width=2)
    label(c, a[0] - 22, a[1], "A")
    label(c, b[0], b[1] + 22, "B")
    label(c, cc[0] + 22, cc[1], "C")


def refraction(c):
    card(c)
    bx, by = 150, 86
    c.rect(3, by, W - 3, H - 3, fill=PALE_BLUE, outline=None, radius=12)
    c.rect(3, by, W - 3, by + 20, fill=PALE_BLUE, outline=None)
    c.line([(3, by), (W - 3, by)], color=INK, width=2)
    c.text(18, 26, "空気", size=14, color=INK, anchor="lm")
    c.text(18, 160, "水", size=14, color=INK, anchor="lm")
    dashed(c, bx, 12, bx, 172)
    start = polar(bx, by, 98, 220)
    end = polar(bx, by, 92, 55)
    c.line([start, (bx, by)], color=RED, width=3)
    c.line([(bx, by), end], color=RED, width=3)
    mid = polar(bx, by, 50, 220)
    c.arrow(start[0], start[1], mid[0], mid[1], color=RED, width=3, head=10)
    mid = polar(bx, by, 62, 55)
    c.arrow(bx, by, mid[0], mid[1], color=RED, width=3, head=10)
    c.arc(bx - 36, by - 36, bx + 36, by + 36, 220, 270, color=INK, width=2)
    c.arc(bx - 36, by - 36, bx + 36, by + 36, 55, 90, color=INK, width=2)
    tip = polar(bx, by, 36, 245)
    c.line([tip, (200, 30)], color=SOFT, width=1)
    c.text(204, 30, "入射角", size=14, color=INK, bold=True, anchor="lm")
    tip = polar(bx, by, 36, 72)
    c.line([tip, (96, 146)], color=SOFT, width=1)
    c.text(92, 146, "屈折角", size=14, color=INK, bold=True, anchor="rm")


PICTURES = {
    "question_2_1": (W, H, ammeter),
    "question_2_2": (W, H, series_circuit),
    "question_2_3": (W, H, parallel_circuit),
    "question_2_4": (W, H, heater_graph),
    "question_2_5": (W, H, induction),
    "question_2_6": (W, H, reflection),
    "question_2_7": (W, H, lens_image),
    "question_2_8": (W, H, sound_waves),
    "question_2_9": (W, H, spring_graph),
    "question_2_10": (W, H, force_question),
    "question_2_11": (W, H, tape_chart),
    "question_2_12": (W, H, moving_pulley),
    "question_2_13": (W, H, pendulum),
    "comment_2_1": (W, H, refraction),
    "comment_2_2": (W, H, force_answer),
}
