"""Pictures of the earth-science question bank (assets/data/question4.txt).

All pictures are 300 x 180 nominal pixels on a pale rounded card, drawn like textbook figures: dark outlines,
flat colours and short labels.
"""

import math

W, H = 300, 180
INK = "#263238"
MUTED = "#78909c"
FAINT = "#cfd8dc"
PAPER = "#fbfcfa"
ROCK = "#c8b49a"
ROCK_DARK = "#8d6e55"
SKY = "#e3f0fa"
SUN = "#f9c846"
COLD = "#2f6fc2"
WARM = "#d9443a"


def card(c, fill=PAPER):
    c.rect(1, 1, W - 1, H - 1, fill=fill, outline="#d3d9d4", width=2, radius=14)


def tag(c, x, y, s, size=16, color=INK):
    """A bold label centred at (x, y)."""
    c.text(x, y, s, size=size, color=color, bold=True, anchor="mm")


def note(c, x, y, s, size=14, anchor="mm", color=INK):
    c.text(x, y, s, size=size, color=color, anchor=anchor)


def lead(c, x0, y0, x1, y1, s):
    """A label at (x0, y0) with a thin line to the point (x1, y1) it names."""
    c.line([(x0, y0), (x1, y1)], color=INK, width=2)
    c.circle(x1, y1, 2.5, fill=INK)
    c.circle(x0, y0, 11, fill=PAPER, outline=INK, width=2)
    tag(c, x0, y0, s, size=15)


def arc_points(cx, cy, rx, ry, a0, a1, steps=40):
    """Points of an elliptic arc from angle a0 to a1 (degrees, counter-clockwise on screen, y up)."""
    pts = []
    for k in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * k / steps)
        pts.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return pts


def polar(cx, cy, r, deg):
    """The point at distance r and angle deg (counter-clockwise on screen, y up) from (cx, cy)."""
    a = math.radians(deg)
    return cx + r * math.cos(a), cy - r * math.sin(a)


def dashed(c, pts, color=INK, width=2, on=6, off=5):
    """A dashed polyline."""
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        pos = 0.0
        while pos < length:
            end = min(pos + on, length)
            c.line([(x0 + (x1 - x0) * pos / length, y0 + (y1 - y0) * pos / length),
                    (x0 + (x1 - x0) * end / length, y0 + (y1 - y0) * end / length)], color=color, width=width)
            pos += on + off


def arrow_along(c, pts, color=INK, width=2, head=8):
    """A curved arrow through pts, with its head at the last point."""
    c.line(pts[:-1], color=color, width=width)
    (x0, y0), (x1, y1) = pts[-2], pts[-1]
    c.arrow(x0, y0, x1, y1, color=color, width=width, head=head)


# --- chapter 1: the changing land ------------------------------------------------------------------------

def volcano_shapes(c):
    card(c)
    ground = 132
    c.line([(12, ground), (288, ground)], color=INK, width=2)
    shield = [(14, ground), (40, ground - 16), (62, ground - 24), (84, ground - 16), (108, ground)]
    cone = [(112, ground), (130, ground - 24), (142, ground - 56), (147, ground - 76), (153, ground - 76),
            (158, ground - 56), (170, ground - 24), (188, ground)]
    dome = [(204, ground)] + arc_points(246, ground, 40, 62, 180, 0, 24)[1:-1] + [(288, ground)]
    for shape in (shield, cone, dome):
        c.polygon(shape, fill=ROCK, outline=INK, width=2)
    for x, s in ((61, "A"), (150, "B"), (246, "C")):
        tag(c, x, 156, s, size=18)


def porphyritic(c):
    card(c)
    cx, cy, r = 112, 90, 74
    c.circle(cx, cy, r, fill="#cfc6bb")
    # Groundmass: a fine, even speckle.
    step = 7
    for gy in range(int(cy - r), int(cy + r), step):
        for gx in range(int(cx - r), int(cx + r), step):
            jx = ((gx * 7 + gy * 3) % 5) - 2
            jy = ((gx * 3 + gy * 5) % 5) - 2
            x, y = gx + jx, gy + jy
            if math.hypot(x - cx, y - cy) < r - 4:
                c.circle(x, y, 1.3, fill="#7d7064" if (gx + gy) % 3 else "#f3efe8")
    crystals = [((70, 58), 15, "#ffffff", 20), ((128, 46), 12, "#3b3530", 70), ((152, 100), 16, "#ffffff", 35),
                ((84, 120), 13, "#3b3530", 10), ((112, 84), 11, "#ffffff", 80), ((58, 94), 10, "#3b3530", 50),
                ((128, 142), 10, "#ffffff", 0)]
    for (x, y), size, fill, turn in crystals:
        # A short prism seen from the side: a hexagon stretched along its long axis.
        a = math.radians(turn)
        pts = []
        for u, v in ((-1.0, 0.0), (-0.6, 0.55), (0.6, 0.55), (1.0, 0.0), (0.6, -0.55), (-0.6, -0.55)):
            du, dv = u * size, v * size
            pts.append((x + du * math.cos(a) - dv * math.sin(a), y - du * math.sin(a) - dv * math.cos(a)))
        c.polygon(pts, fill=fill, outline=INK, width=2)
    c.circle(cx, cy, r, outline=INK, width=3)
    lead(c, 250, 56, 152, 100, "A")
    lead(c, 250, 126, 160, 128, "B")


def seismogram(c):
    card(c)
    base = 100
    x_p, x_s = 40, 120
    c.arrow(14, 160, 286, 160, color=INK, width=2)
    note(c, 278, 146, "時間", anchor="rm")
    pts = [(14, base), (x_p, base)]
    x = x_p
    k = 0
    while x < 284:
        if x < x_s:
            amp = 7 + 3 * math.sin(k * 1.7)
        else:
            amp = 52 * math.exp(-(x - x_s) / 70.0) * (0.75 + 0.25 * math.sin(k * 2.3)) + 3
        pts.append((x + 2, base - amp if k % 2 == 0 else base + amp))
        x += 4
        k += 1
    c.line(pts, color=INK, width=2)
    for x0, x1, s in ((x_p, x_s, "A"), (x_s, 282, "B")):
        y = 26
        c.line([(x0, y + 6), (x0, y), (x1, y), (x1, y + 6)], color=COLD, width=2)
        tag(c, (x0 + x1) / 2, y + 14, s, size=17, color=COLD)
    dashed(c, [(x_s, 32), (x_s, 156)], color=MUTED, width=2)
    dashed(c, [(x_p, 32), (x_p, 156)], color=MUTED, width=2)


def arrival_graph(c):
    card(c)
    x0, x1, y0, y1 = 52, 262, 140, 26  # plot box: time 0..60 s across, distance 0..240 km up

    def at(t, d):
        return x0 + (x1 - x0) * t / 60.0, y0 - (y0 - y1) * d / 240.0

    for t in range(0, 61, 10):
        x, _ = at(t, 0)
        c.line([(x, y0), (x, y1)], color=FAINT, width=1)
        note(c, x, y0 + 10, str(t), anchor="mm")
    for d in range(0, 241, 60):
        _, y = at(0, d)
        c.line([(x0, y), (x1, y)], color=FAINT, width=1)
        note(c, x0 - 6, y, str(d), anchor="rm")
    c.line([(x0, y1 - 6), (x0, y0), (x1 + 6, y0)], color=INK, width=2)
    note(c, x0 - 6, 11, "距離(km)", anchor="lm")
    note(c, x1 + 8, y0 + 10, "(s)", anchor="lm")
    note(c, 157, 169, "地震発生からの時間", anchor="mm", size=14)
    c.line([at(0, 0), at(30, 240)], color=COLD, width=3)
    c.line([at(0, 0), at(60, 240)], color=WARM, width=3)
    px, py = at(22, 176)
    tag(c, px - 16, py, "P波", size=15, color=COLD)
    sx, sy = at(44, 176)
    tag(c, sx + 18, sy + 4, "S波", size=15, color=WARM)


LAYER_LOOK = {"れき": "#e7d6b8", "砂": "#f4e7b0", "泥": "#cfc8bf", "火山灰": "#f2c9c9"}


def layer(c, x0, y0, x1, y1, kind):
    c.rect(x0, y0, x1, y1, fill=LAYER_LOOK[kind])
    if kind == "れき":
        for k, y in enumerate(range(int(y0) + 7, int(y1) - 3, 11)):
            for x in range(int(x0) + 7 + (k % 2) * 6, int(x1) - 4, 12):
                c.circle(x, y, 3.6, outline=INK, width=1.5)
    elif kind == "砂":
        for k, y in enumerate(range(int(y0) + 5, int(y1) - 1, 6)):
            for x in range(int(x0) + 4 + (k % 2) * 3, int(x1) - 2, 6):
                c.circle(x, y, 1.0, fill=INK)
    elif kind == "泥":
        for y in range(int(y0) + 6, int(y1) - 1, 7):
            c.line([(x0 + 4, y), (x1 - 4, y)], color=MUTED, width=1.5)
    else:
        for x in range(int(x0) + 6, int(x1) - 4, 9):
            ym = (y0 + y1) / 2
            c.line([(x - 3, ym - 3), (x, ym + 3), (x + 3, ym - 3)], color=WARM, width=1.5)
    c.rect(x0, y0, x1, y1, outline=INK, width=2)


def column(c, x, title, layers, labels_left):
    """A columnar section at x: layers are (kind, top, bottom) from the surface down, named beside it."""
    tag(c, x + 20, 16, title, size=15)
    for kind, top, bottom in layers:
        layer(c, x, top, x + 40, bottom, kind)
        if labels_left:
            note(c, x - 6, (top + bottom) / 2, kind, anchor="rm")
        else:
            note(c, x + 46, (top + bottom) / 2, kind, anchor="lm")


def sections(c):
    card(c)
    a = [("火山灰", 30, 44), ("泥", 44, 84), ("砂", 84, 124), ("れき", 124, 168)]
    b = [("砂", 30, 70), ("火山灰", 70, 84), ("泥", 84, 124), ("砂", 124, 168)]
    column(c, 72, "A地点", a, True)
    column(c, 186, "B地点", b, False)
    dashed(c, [(112, 37), (130, 37), (168, 77), (186, 77)], color=WARM, width=2)


# --- chapter 2: weather -------------------------------------------------------------------------------

def weather_symbol(c):
    card(c)
    cx, cy, r = 150, 104, 15
    # Compass: north is up.
    c.arrow(36, 70, 36, 28, color=INK, width=2, head=9)
    tag(c, 36, 84, "北", size=15)
    ang = math.radians(45)  # the shaft points to the north-east, where the wind comes from
    ux, uy = math.cos(ang), -math.sin(ang)
    sx, sy = cx + r * ux, cy + r * uy
    ex, ey = cx + (r + 66) * ux, cy + (r + 66) * uy
    c.line([(sx, sy), (ex, ey)], color=INK, width=3)
    # Feathers on the clockwise side of the shaft, one per wind force.
    fx, fy = math.cos(ang - math.radians(120)), -math.sin(ang - math.radians(120))
    for k in range(3):
        bx, by = ex - k * 9 * ux, ey - k * 9 * uy
        c.line([(bx, by), (bx + 16 * fx, by + 16 * fy)], color=INK, width=3)
    c.circle(cx, cy, r, fill="#ffffff", outline=INK, width=3)
    c.line([(cx, cy - r), (cx, cy + r)], color=INK, width=3)


def humidity_table(c):
    card(c)
    rows = [("22", [100, 92, 82, 74, 66]), ("21", [100, 91, 82, 73, 65]), ("20", [100, 91, 81, 72, 64])]
    x0, xs, cw = 12, 88, 40
    top, head, rh = 12, 62, 35
    c.rect(x0, top, xs + 5 * cw, head + 3 * rh, fill="#ffffff", outline=INK, width=2)
    c.rect(x0, top, xs, head, fill="#eef3f6")
    c.rect(xs, top, xs + 5 * cw, head, fill="#eef3f6")
    note(c, (x0 + xs) / 2, (top + head) / 2, "乾球の\n示度(℃)", anchor="mm", size=14)
    note(c, xs + 2.5 * cw, top + 13, "乾球と湿球の示度の差(℃)", anchor="mm", size=14)
    c.line([(xs, top + 26), (xs + 5 * cw, top + 26)], color=INK, width=1)
    for k in range(5):
        note(c, xs + (k + 0.5) * cw, top + 38, f"{k}.0", anchor="mm", size=14)
    for i, (t, vals) in enumerate(rows):
        y = head + i * rh
        c.line([(x0, y), (xs + 5 * cw, y)], color=INK, width=1)
        note(c, (x0 + xs) / 2, y + rh / 2, t, anchor="mm", size=15)
        for k, v in enumerate(vals):
            note(c, xs + (k + 0.5) * cw, y + rh / 2, str(v), anchor="mm", size=15)
    for k in range(1, 5):
        c.line([(xs + k * cw, top + 26), (xs + k * cw, head + 3 * rh)], color=INK, width=1)
    c.line([(xs, top), (xs, head + 3 * rh)], color=INK, width=2)
    c.line([(x0, head), (xs + 5 * cw, head)], color=INK, width=2)


def cloud_flask(c):
    card(c)
    fx, fy, fr = 80, 112, 46
    neck = [(fx - 12, fy - 40), (fx - 12, fy - 70), (fx + 12, fy - 70), (fx + 12, fy - 40)]
    c.polygon(neck, fill="#eef7fb")
    c.circle(fx, fy, fr, fill="#eef7fb", outline=INK, width=2)
    c.polygon(neck, fill="#eef7fb")
    c.line([neck[0], neck[1]], color=INK, width=2)
    c.line([neck[2], neck[3]], color=INK, width=2)
    # Water in the bottom and a few wisps of smoke.
    water = [polar(fx, fy, fr - 1, a) for a in range(208, 333, 5)]
    c.polygon(water, fill="#9fc9e8")
    for k in range(3):
        pts = [(fx - 20 + k * 18 + 5 * math.sin(t / 3.0), fy + 4 - t * 2) for t in range(0, 14)]
        c.line(pts, color="#9e9e9e", width=2)
    c.rect(fx - 15, fy - 82, fx + 15, fy - 66, fill="#5d4037", outline=INK, width=2)
    # Tube to the syringe.
    c.line([(fx, fy - 82), (fx, fy - 94), (140, fy - 94), (140, 58), (158, 58)], color="#455a64", width=4)
    c.rect(156, 53, 170, 63, fill="#ffffff", outline=INK, width=2)
    c.rect(170, 44, 262, 72, fill="#ffffff", outline=INK, width=2)
    c.rect(198, 46, 206, 70, fill="#90a4ae", outline=INK, width=2)
    c.line([(206, 58), (282, 58)], color=INK, width=3)
    c.line([(282, 48), (282, 68)], color=INK, width=3)
    c.arrow(236, 88, 282, 88, color=WARM, width=3, head=10)
    note(c, 258, 104, "引く", anchor="mm", size=14, color=WARM)
    note(c, 216, 30, "注射器", anchor="mm", size=14)
    note(c, 136, 148, "少量の水と", anchor="lm", size=14)
    note(c, 136, 166, "線香の煙", anchor="lm", size=14)


def isobar(c, cx, cy, rx, ry):
    c.line(arc_points(cx, cy, rx, ry, 0, 360, 60), color=MUTED, width=2)


def front_map(c):
    card(c)
    lx, ly = 150, 58
    for rx, ry in ((26, 20), (56, 42), (92, 66)):
        isobar(c, lx + 6, ly + 10, rx, ry)
    cold = [(lx, ly), (128, 94), (102, 124), (66, 150)]
    warm = [(lx, ly), (186, 76), (216, 100), (246, 114)]
    c.line(cold, color=COLD, width=3)
    c.line(warm, color=WARM, width=3)

    def along(pts, n):
        segs = list(zip(pts, pts[1:]))
        total = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in segs)
        out = []
        for k in range(n):
            d = total * (k + 0.6) / (n + 0.2)
            for a, b in segs:
                s = math.hypot(b[0] - a[0], b[1] - a[1])
                if d <= s:
                    t = d / s
                    out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t,
                                (b[0] - a[0]) / s, (b[1] - a[1]) / s))
                    break
                d -= s
        return out

    # Marks stand on the side the front moves to: east of the cold front, north of the warm front.
    for x, y, dx, dy in along(cold, 4):
        nx, ny = -dy, dx
        if nx < 0:
            nx, ny = -nx, -ny
        c.polygon([(x - 9 * dx, y - 9 * dy), (x + 9 * dx, y + 9 * dy), (x + 14 * nx, y + 14 * ny)], fill=COLD)
    for x, y, dx, dy in along(warm, 4):
        nx, ny = dy, -dx
        if ny > 0:
            nx, ny = -nx, -ny
        base = math.degrees(math.atan2(-dy, dx))
        c.polygon([polar(x, y, 8, base + a) for a in range(0, 181, 15)], fill=WARM)
    c.circle(lx, ly, 13, fill="#ffffff", outline=INK, width=2)
    tag(c, lx, ly, "低", size=15)
    tag(c, 84, 112, "A", size=17, color=COLD)
    tag(c, 218, 76, "B", size=17, color=WARM)
    c.circle(170, 124, 4, fill=INK)
    tag(c, 184, 136, "P", size=16)
    c.arrow(270, 58, 270, 20, color=INK, width=2, head=8)
    tag(c, 270, 70, "北", size=14)


# --- chapter 3: the Earth and space ----------------------------------------------------------------------

def hemisphere(c):
    card(c)
    cx, cy, rx, ry = 150, 138, 118, 30
    c.polygon(arc_points(cx, cy, rx, ry, 0, 360, 60), fill="#f1efe6")
    c.line(arc_points(cx, cy, rx, ry, 0, 360, 60), color=INK, width=2)
    c.line(arc_points(cx, cy, rx, 112, 0, 180, 60), color=MUTED, width=2)
    # Equinox path of the Sun over the southern (front) side, dotted hourly from 9 to 15.
    lat = math.radians(35)

    def sun_at(hour):
        h = math.radians((hour - 12) * 15)
        east, up, south = -math.sin(h), math.cos(h) * math.cos(lat), math.cos(h) * math.sin(lat)
        return cx + rx * east, cy - 112 * up + ry * south

    c.line([sun_at(6 + k / 4.0) for k in range(49)], color="#e08e1a", width=2)
    for hour in range(9, 16):
        px, py = sun_at(hour)
        c.circle(px, py, 4.5, fill=WARM, outline=INK, width=1.5)
    p9 = sun_at(9)
    note(c, p9[0] + 10, p9[1] - 4, "9時", anchor="lm", size=14)
    px, py = sun_at(6)
    c.circle(px, py, 4, fill=INK)
    tag(c, px - 4, py + 16, "P", size=15)
    c.circle(cx, cy, 3, fill=INK)
    tag(c, cx + 10, cy - 8, "O", size=15)
    for x, y, s in ((cx + rx + 12, cy - 4, "東"), (cx - rx - 12, cy - 4, "西"), (cx, cy + ry + 2, "南"),
                    (cx, cy - ry - 8, "北")):
        c.circle(x, y, 9, fill=PAPER)
        tag(c, x, y, s, size=14)


def north_sky(c):
    card(c, fill="#eef2f8")
    cx, cy, r = 130, 96, 64
    c.line([(10, 164), (290, 164)], color=INK, width=2)
    c.circle(cx, 164, 10, fill="#eef2f8")
    tag(c, cx, 164, "北", size=14)
    star = [polar(cx, cy, 9 if k % 2 == 0 else 4, 90 + k * 36) for k in range(10)]
    c.polygon(star, fill=SUN, outline=INK, width=1.5)
    note(c, cx - 14, cy + 16, "北極星", anchor="rm", size=14)
    a_pos, b_pos = polar(cx, cy, r, -30), polar(cx, cy, r, 30)
    dashed(c, [(cx, cy), a_pos], color=MUTED)
    dashed(c, [(cx, cy), b_pos], color=MUTED)
    arrow_along(c, arc_points(cx, cy, r, r, -24, 24, 16), color=COLD, width=2, head=9)
    c.line(arc_points(cx, cy, 24, 24, -30, 30, 10), color=INK, width=2)
    note(c, cx + 30, cy, "60°", anchor="lm", size=14)
    for (x, y), s in ((a_pos, "A"), (b_pos, "B")):
        c.circle(x, y, 5, fill="#ffffff", outline=INK, width=2)
        tag(c, x + 18, y, s, size=16)


def moon_orbit(c):
    card(c)
    ex, ey, r = 176, 90, 60
    for y in (40, 70, 100, 130):
        c.arrow(14, y, 58, y, color="#e0a800", width=2, head=8)
    note(c, 36, 156, "太陽の光", anchor="mm", size=14)
    c.line(arc_points(ex, ey, r, r, 0, 360, 72), color=MUTED, width=2)
    arrow_along(c, arc_points(ex, ey, r, r, 52, 80, 8), color=INK, width=2, head=8)
    c.circle(ex, ey, 15, fill="#6fa8dc", outline=INK, width=2)
    c.polygon(arc_points(ex, ey, 15, 15, -90, 90, 20), fill="#385d7e")
    c.circle(ex, ey, 15, outline=INK, width=2)
    for k, s in enumerate("ABCDEFGH"):
        deg = 180 + 45 * k
        mx, my = polar(ex, ey, r, deg)
        c.circle(mx, my, 8, fill=SUN, outline=INK, width=1.5)
        c.polygon(arc_points(mx, my, 8, 8, -90, 90, 12), fill="#4a4a4a")
        c.circle(mx, my, 8, outline=INK, width=1.5)
        lx, ly = polar(ex, ey, r + 19, deg)
        tag(c, lx, ly, s, size=15)


def venus_orbits(c):
    card(c, fill="#f3f5fa")
    sx, sy = 150, 62
    c.line(arc_points(sx, sy, 46, 46, 0, 360, 60), color=MUTED, width=2)
    c.line(arc_points(sx, sy, 100, 100, 205, 335, 40), color=MUTED, width=2)
    c.circle(sx, sy, 14, fill=SUN, outline=INK, width=2)
    note(c, sx + 18, sy - 14, "太陽", anchor="lm", size=14)
    ex, ey = sx, sy + 100
    c.circle(ex, ey, 8, fill="#6fa8dc", outline=INK, width=2)
    note(c, ex + 14, ey + 4, "地球", anchor="lm", size=14)
    for deg, s, dx in ((252, "A", -16), (333, "B", 16), (112, "C", -16)):
        vx, vy = polar(sx, sy, 46, deg)
        c.circle(vx, vy, 6, fill="#fff3c4", outline=INK, width=2)
        tag(c, vx + dx, vy, s, size=16)


def pressure_winds(c):
    card(c)
    for cx, label, high in ((78, "高気圧", True), (222, "低気圧", False)):
        cy = 84
        isobar(c, cx, cy, 44, 44)
        isobar(c, cx, cy, 22, 22)
        c.circle(cx, cy, 12, fill="#ffffff", outline=INK, width=2)
        tag(c, cx, cy, "高" if high else "低", size=14)
        for k in range(4):
            start = 45 + 90 * k
            if high:
                # Outward and clockwise on the map.
                pts = [polar(cx, cy, 16 + 44 * t / 10.0, start - 40 * t / 10.0) for t in range(11)]
                color = WARM
            else:
                pts = [polar(cx, cy, 60 - 44 * t / 10.0, start + 40 * t / 10.0) for t in range(11)]
                color = COLD
            arrow_along(c, pts, color=color, width=2, head=8)
        tag(c, cx, 162, label, size=15)


def seasons(c):
    card(c, fill="#f3f5fa")
    cx, cy = 150, 90
    c.line(arc_points(cx, cy, 110, 40, 0, 360, 72), color=MUTED, width=2)
    c.circle(cx, cy, 16, fill=SUN, outline=INK, width=2)
    note(c, cx, cy + 28, "太陽", anchor="mm", size=14)
    tilt = 23.4
    for ex, name in ((42, "夏至"), (258, "冬至")):
        ey = cy
        c.circle(ex, ey, 18, fill="#6fa8dc", outline=INK, width=2)
        # The half turned away from the Sun is night.
        night = (90, 270) if ex < cx else (-90, 90)
        c.polygon(arc_points(ex, ey, 18, 18, night[0], night[1], 20), fill="#385d7e")
        c.circle(ex, ey, 18, outline=INK, width=2)
        top = polar(ex, ey, 30, 90 - tilt)
        bottom = polar(ex, ey, 30, 270 - tilt)
        c.line([bottom, top], color=INK, width=2)
        tag(c, top[0] + 4, top[1] - 8, "北", size=14)
        tag(c, ex, 136, name, size=15)


PICTURES = {
    "question_4_1": (W, H, volcano_shapes),
    "question_4_2": (W, H, porphyritic),
    "question_4_3": (W, H, seismogram),
    "question_4_4": (W, H, arrival_graph),
    "question_4_5": (W, H, sections),
    "question_4_6": (W, H, weather_symbol),
    "question_4_7": (W, H, humidity_table),
    "question_4_8": (W, H, cloud_flask),
    "question_4_9": (W, H, front_map),
    "question_4_10": (W, H, hemisphere),
    "question_4_11": (W, H, north_sky),
    "question_4_12": (W, H, moon_orbit),
    "question_4_13": (W, H, venus_orbits),
    "comment_4_1": (W, H, pressure_winds),
    "comment_4_2": (W, H, seasons),
}
