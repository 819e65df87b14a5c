"""Pictures of the biology question bank (assets/data/question1.txt).

Every picture is 300 x 180 nominal pixels on a light rounded card; labels are letters or short terms.
"""

import math

W, H = 300, 180
INK = "#263238"
SOFT = "#607d8b"
GREEN = "#8bc34a"
GREEN_DARK = "#558b2f"
PALE_GREEN = "#dcedc8"
PALE_BLUE = "#d6ecf7"
PALE_RED = "#f8d7d3"
PALE_YELLOW = "#fbf3d5"
GREY = "#b0bec5"


def card(c):
    c.rect(1, 1, W - 1, H - 1, fill="#fcfcf8", outline="#d5d8d0", width=2, radius=14)


def label(c, x, y, s, size=16):
    c.text(x, y, s, size=size, color=INK, bold=True, anchor="mm")


def pointer(c, x0, y0, x1, y1, s, size=16):
    """A leader line from the label `s` at (x0, y0) to the point (x1, y1)."""
    c.line([(x0, y0), (x1, y1)], color=SOFT, width=2)
    c.circle(x1, y1, 2.5, fill=SOFT)
    c.circle(x0, y0, 11, fill="#fcfcf8")
    label(c, x0, y0, s, size)


def oval(cx, cy, rx, ry, angle, steps=28):
    """Points of an ellipse centred at (cx, cy) turned by `angle` degrees."""
    a = math.radians(angle)
    pts = []
    for k in range(steps):
        t = 2 * math.pi * k / steps
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    return pts


def pointers(c, *marks):
    """Leader lines for the marks (label x, label y, target x, target y, text)."""
    for x0, y0, x1, y1, s in marks:
        pointer(c, x0, y0, x1, y1, s)


def flower(c):
    card(c)
    c.line([(150, 176), (150, 150)], color=GREEN_DARK, width=5)
    c.ellipse(120, 140, 180, 158, fill=PALE_GREEN, outline=INK, width=2)
    for sx in (-1, 1):
        c.polygon(oval(150 + 58 * sx, 104, 58, 18, -50 * sx), fill="#f6c9d8", outline=INK, width=2)
        c.polygon([(150 + 24 * sx, 152), (150 + 60 * sx, 140), (150 + 40 * sx, 160)], fill=GREEN,
                  outline=INK, width=2)
        c.line([(150 + 12 * sx, 142), (150 + 34 * sx, 70)], color=INK, width=2)
        c.ellipse(150 + 34 * sx - 7, 56, 150 + 34 * sx + 7, 76, fill="#f5c542", outline=INK, width=2)
    c.ellipse(132, 104, 168, 146, fill=PALE_GREEN, outline=INK, width=2)
    c.rect(145, 48, 155, 106, fill=PALE_GREEN, outline=None)
    c.line([(145, 106), (145, 50)], color=INK, width=2)
    c.line([(155, 106), (155, 50)], color=INK, width=2)
    c.ellipse(139, 38, 161, 52, fill="#c5e1a5", outline=INK, width=2)
    for oy in (114, 126, 136):
        c.circle(150, oy, 4, fill="#fff8e1", outline=INK, width=2)
    pointers(c, (92, 26, 143, 44, "A"),
                (226, 30, 191, 64, "B"),
                (70, 120, 140, 120, "C"),
                (232, 124, 154, 126, "D"))


def pine_scales(c):
    card(c)
    c.text(75, 18, "雌花のりん片", size=14, color=INK, anchor="mm")
    c.text(225, 18, "雄花のりん片", size=14, color=INK, anchor="mm")
    c.line([(150, 32), (150, 166)], color="#d5d8d0", width=2)
    c.polygon([(40, 150), (30, 70), (50, 44), (100, 44), (120, 70), (110, 150)], fill="#e8d3b0",
              outline=INK, width=2)
    for ox in (58, 92):
        c.ellipse(ox - 10, 118, ox + 10, 146, fill="#fff3c4", outline=INK, width=2)
    pointer(c, 132, 110, 101, 128, "A")
    c.polygon([(200, 40), (250, 40), (262, 70), (250, 150), (200, 150), (188, 70)], fill="#e8d3b0",
              outline=INK, width=2)
    c.ellipse(200, 92, 250, 144, fill="#ffe082", outline=INK, width=2)
    for px, py in ((212, 108), (226, 102), (238, 114), (216, 126), (232, 130)):
        c.circle(px, py, 3, fill="#c49a00")
    pointer(c, 280, 150, 246, 128, "B")


def stem_section(c):
    card(c)
    cx, cy, r = 140, 90, 74
    c.circle(cx, cy, r, fill=PALE_GREEN, outline=INK, width=3)
    for k in range(8):
        a = math.pi * 2 * k / 8 + math.pi / 8
        bx, by = cx + 48 * math.cos(a), cy + 48 * math.sin(a)
        c.polygon(oval(bx, by, 17, 11, math.degrees(a)), fill="#fff3e0", outline=INK, width=2)
        inner = [p for p in oval(bx, by, 17, 11, math.degrees(a), 40)
                 if (p[0] - bx) * math.cos(a) + (p[1] - by) * math.sin(a) <= 0]
        c.polygon(inner, fill="#e3f2fd", outline=INK, width=2)
    a = math.pi / 8
    pointers(c, (262, 58, cx + 40 * math.cos(-a), cy + 40 * math.sin(-a), "A"),
                (262, 124, cx + 57 * math.cos(a), cy + 57 * math.sin(a), "B"))
    c.text(262, 160, "茎の断面", size=14, color=SOFT, anchor="mm")


def transpiration(c):
    card(c)
    rows = (("A", "表にワセリン", "4.6cm³"),
            ("B", "裏にワセリン", "1.8cm³"),
            ("C", "何もぬらない", "6.0cm³"))
    for i, (name, how, loss) in enumerate(rows):
        x = 50 + 100 * i
        for sx, ly in ((-1, 40), (1, 50)):
            c.ellipse(x + (2 if sx > 0 else -30), ly - 8, x + (30 if sx > 0 else -2), ly + 8, fill=GREEN,
                      outline=INK, width=2)
        c.rect(x - 13, 62, x + 13, 118, fill=PALE_BLUE, outline=None, radius=6)
        c.rect(x - 13, 62, x + 13, 68, fill="#ffe082", outline=None)
        c.line([(x, 36), (x, 110)], color=GREEN_DARK, width=3)
        c.line([(x - 14, 56), (x - 14, 108)], color=INK, width=2)
        c.line([(x + 14, 56), (x + 14, 108)], color=INK, width=2)
        c.arc(x - 14, 94, x + 14, 122, 0, 180, color=INK, width=2)
        label(c, x - 32, 100, name)
        c.text(x, 138, how, size=14, color=INK, anchor="mm")
        c.text(x, 160, loss, size=15, color=INK, bold=True, anchor="mm")
    c.text(150, 8, "数字は水の減少量（水面に油）", size=14, color=SOFT, anchor="mt")


def leaf_foil(c):
    card(c)
    outline = [(20, 80), (40, 45), (90, 22), (150, 18), (205, 35), (250, 80), (205, 125), (150, 142),
               (90, 138), (40, 115)]
    c.polygon(outline, fill="#ffffff", outline=INK, width=2)
    inner = [(48, 80), (62, 55), (98, 38), (150, 34), (196, 48), (224, 80), (196, 110), (150, 124),
             (98, 122), (62, 105)]
    c.polygon(inner, fill=GREEN)
    c.line([(14, 80), (250, 80)], color=GREEN_DARK, width=2)
    c.rect(150, 8, 190, 152, fill=GREY, outline=INK, width=2)
    for y in range(16, 150, 12):
        c.line([(152, y), (188, y + 6)], color="#90a4ae", width=1)
    pointers(c, (100, 60, 110, 64, "A"), (36, 150, 54, 120, "B"), (275, 34, 188, 60, "C"))
    c.rect(250, 100, 264, 114, fill=GREY, outline=INK, width=2)
    c.text(268, 107, "はく", size=14, color=INK, anchor="lm")
    c.rect(250, 126, 264, 140, fill="#ffffff", outline=INK, width=2)
    c.text(268, 133, "ふ", size=14, color=INK, anchor="lm")
    c.text(150, 170, "緑色の部分とふ（白い部分）がある葉", size=14, color=SOFT, anchor="mm")


def plant_cell(c):
    card(c)
    c.rect(40, 20, 220, 160, fill="#efe3c8", outline=INK, width=3, radius=10)
    c.rect(48, 28, 212, 152, fill="#fbfbf2", outline=INK, width=2, radius=6)
    c.ellipse(90, 46, 200, 136, fill=PALE_BLUE, outline=SOFT, width=2)
    c.circle(70, 118, 15, fill="#b39ddb", outline=INK, width=2)
    c.circle(70, 118, 4, fill="#5e35b1")
    for gx, gy in ((62, 46), (78, 64), (64, 84), (104, 144), (146, 144), (198, 40), (202, 90)):
        c.ellipse(gx - 8, gy - 4, gx + 8, gy + 4, fill=GREEN, outline=GREEN_DARK, width=1)
    pointers(c, (20, 40, 43, 50, "A"),
                (250, 40, 205, 40, "B"),
                (20, 150, 62, 126, "C"),
                (250, 120, 190, 110, "D"))


def heart(c):
    card(c)
    c.rect(104, 10, 126, 52, fill=PALE_BLUE, outline=INK, width=2, radius=4)
    c.rect(140, 6, 166, 52, fill=PALE_RED, outline=INK, width=2, radius=4)
    c.rect(186, 14, 206, 52, fill=PALE_RED, outline=INK, width=2, radius=4)
    body = [(78, 48), (222, 48), (232, 92), (200, 140), (150, 172), (100, 140), (68, 92)]
    c.polygon(body, fill="#f3c1bb", outline=INK, width=3)
    c.polygon([(84, 54), (145, 54), (145, 88), (78, 88)], fill="#fbe3df", outline=INK, width=2)
    c.polygon([(155, 54), (216, 54), (222, 88), (155, 88)], fill="#fbe3df", outline=INK, width=2)
    c.polygon([(80, 96), (145, 96), (145, 148), (106, 132)], fill="#fbe3df", outline=INK, width=2)
    c.polygon([(170, 102), (210, 102), (192, 128), (170, 140)], fill="#fbe3df", outline=INK, width=2)
    label(c, 114, 72, "A", 18)
    label(c, 120, 118, "B", 18)
    label(c, 186, 72, "C", 18)
    label(c, 186, 118, "D", 18)
    c.text(292, 166, "正面から見た図", size=14, color=SOFT, anchor="rm")


def circulation(c):
    card(c)
    c.rect(95, 10, 205, 44, fill=PALE_BLUE, outline=INK, width=2, radius=8)
    c.text(150, 27, "肺", size=16, color=INK, bold=True, anchor="mm")
    c.rect(100, 70, 200, 110, fill=PALE_RED, outline=INK, width=2, radius=8)
    c.line([(150, 70), (150, 110)], color=INK, width=2)
    c.text(150, 90, "心臓", size=15, color=INK, bold=True, anchor="mm")
    c.rect(70, 136, 230, 170, fill=PALE_YELLOW, outline=INK, width=2, radius=8)
    c.text(150, 153, "全身", size=16, color=INK, bold=True, anchor="mm")
    c.arrow(120, 70, 120, 46, color=INK, width=3)
    c.arrow(180, 46, 180, 68, color=INK, width=3)
    c.arrow(180, 110, 180, 134, color=INK, width=3)
    c.arrow(120, 136, 120, 112, color=INK, width=3)
    label(c, 104, 58, "a")
    label(c, 196, 58, "b")
    label(c, 196, 123, "c")
    label(c, 104, 123, "d")
    c.text(256, 82, "正面から", size=14, color=SOFT, anchor="mm")
    c.text(256, 100, "見た向き", size=14, color=SOFT, anchor="mm")


def eye(c):
    card(c)
    cx, cy, r = 150, 90, 66
    c.circle(cx, cy, r, fill="#ffffff", outline=INK, width=3)
    c.arc(cx - r + 4, cy - r + 4, cx + r - 4, cy + r - 4, -70, 70, color="#e57373", width=6)
    c.arc(cx - r - 14, cy - 38, cx - r + 26, cy + 38, 110, 250, color=INK, width=2)
    c.ellipse(94, 66, 116, 114, fill="#e3f2fd", outline=INK, width=2)
    c.line([(100, 36), (100, 66)], color="#6d4c41", width=5)
    c.line([(100, 114), (100, 144)], color="#6d4c41", width=5)
    c.rect(cx + r - 4, cy - 9, cx + r + 40, cy + 9, fill=PALE_YELLOW, outline=INK, width=2)
    for y in (70, 90, 110):
        c.line([(22, y), (82, y)], color="#f2b705", width=2)
    pointers(c, (72, 24, 100, 44, "A"),
                (124, 158, 108, 108, "B"),
                (236, 34, 203, 52, "C"),
                (268, 140, 248, 98, "D"))


def division(c):
    card(c)
    cells = ("A", "B", "C", "D", "E")
    for i, name in enumerate(cells):
        x0 = 10 + 58 * i
        x1, y0, y1 = x0 + 50, 20, 140
        c.rect(x0, y0, x1, y1, fill=PALE_YELLOW, outline=INK, width=2, radius=6)
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        if name == "A":
            c.circle(mx, my, 14, fill="#f8bbd0", outline=INK, width=2)
            c.circle(mx + 3, my - 2, 3, fill="#ad1457")
        elif name == "B":
            for k in range(5):
                x = x0 + 9 + 8 * k
                c.line([(x, my - 8), (x, my + 8)], color="#ad1457", width=4)
        elif name == "C":
            c.line([(x0, my), (x1, my)], color=INK, width=2)
            c.circle(mx, y0 + 30, 11, fill="#f8bbd0", outline=INK, width=2)
            c.circle(mx, y1 - 30, 11, fill="#f8bbd0", outline=INK, width=2)
        elif name == "D":
            for k in range(5):
                x = x0 + 9 + 8 * k
                c.line([(x - 3, y0 + 26), (x, y0 + 16), (x + 3, y0 + 26)], color="#ad1457", width=3)
                c.line([(x - 3, y1 - 26), (x, y1 - 16), (x + 3, y1 - 26)], color="#ad1457", width=3)
        else:
            for dx, dy, ex, ey in ((-14, -10, -2, -16), (2, -14, 12, -4), (-12, 4, -4, 14), (4, 6, 14, 14),
                                   (-4, -4, 6, 2)):
                c.line([(mx + dx, my + dy), (mx + ex, my + ey)], color="#ad1457", width=4)
        label(c, mx, 158, name, 17)


def pyramid(c):
    card(c)
    apex, left, right = (110, 12), (20, 166), (200, 166)

    def at(y):
        t = (y - apex[1]) / (left[1] - apex[1])
        return apex[0] + (left[0] - apex[0]) * t, apex[0] + (right[0] - apex[0]) * t

    bands = ((12, 62, "#ffccbc", "C"), (62, 114, "#fff59d", "B"), (114, 166, "#c5e1a5", "A"))
    for y0, y1, fill, name in bands:
        a0, b0 = at(y0)
        a1, b1 = at(y1)
        c.polygon([(a0, y0), (b0, y0), (b1, y1), (a1, y1)], fill=fill, outline=INK, width=2)
        label(c, 110, (y0 + y1) / 2 + (6 if name == "C" else 0), name, 17)
    for y, s in ((44, "肉食動物"), (90, "草食動物"), (142, "植物")):
        c.text(212, y, s, size=15, color=INK, anchor="lm")
    c.text(212, 18, "数量の関係", size=14, color=SOFT, anchor="lm")


def punnett(c):
    card(c)
    c.text(150, 14, "Aa（丸）どうしのかけ合わせ", size=14, color=INK, anchor="mt")
    x0, y0, s = 84, 42, 44
    heads = ("A", "a")
    for i, g in enumerate(heads):
        label(c, x0 + s * (i + 1.5), y0 + s / 2, g, 17)
        label(c, x0 + s / 2, y0 + s * (i + 1.5), g, 17)
    for i in range(2):
        for j in range(2):
            pair = "".join(sorted(heads[j] + heads[i]))
            fill = PALE_GREEN if "A" in pair else PALE_YELLOW
            c.rect(x0 + s * (i + 1), y0 + s * (j + 1), x0 + s * (i + 2), y0 + s * (j + 2), fill=fill,
                   outline=INK, width=2)
            label(c, x0 + s * (i + 1.5), y0 + s * (j + 1.5), pair, 17)
    c.rect(232, 64, 246, 78, fill=PALE_GREEN, outline=INK, width=2)
    c.text(252, 71, "丸", size=14, color=INK, anchor="lm")
    c.rect(232, 92, 246, 106, fill=PALE_YELLOW, outline=INK, width=2)
    c.text(252, 99, "しわ", size=14, color=INK, anchor="lm")
    c.text(252, 128, "3：1", size=15, color=INK, bold=True, anchor="mm")


def lung_model(c):
    card(c)
    c.polygon([(40, 34), (140, 34), (152, 118), (28, 118)], fill="#eef6fa")
    c.line([(28, 118), (40, 34), (140, 34), (152, 118)], color=INK, width=2)
    c.line([(90, 10), (90, 58)], color=INK, width=3)
    c.circle(90, 84, 26, fill=PALE_RED, outline=INK, width=2)
    c.arc(28, 98, 152, 140, 0, 180, color="#8d6e63", width=3)
    c.arrow(90, 144, 90, 172, color=INK, width=2)
    c.text(100, 160, "引く", size=14, color=INK, anchor="lm")
    for y, s in ((30, "ストロー → 気管"), (78, "風船 → 肺"), (128, "ゴム膜 → 横隔膜")):
        c.text(168, y, s, size=14, color=INK, anchor="lm")


PICTURES = {
    "question_1_1": (W, H, flower),
    "question_1_2": (W, H, pine_scales),
    "question_1_3": (W, H, stem_section),
    "question_1_4": (W, H, transpiration),
    "question_1_5": (W, H, leaf_foil),
    "question_1_6": (W, H, plant_cell),
    "question_1_7": (W, H, heart),
    "question_1_8": (W, H, circulation),
    "question_1_9": (W, H, eye),
    "question_1_10": (W, H, division),
    "question_1_11": (W, H, pyramid),
    "comment_1_1": (W, H, punnett),
    "comment_1_2": (W, H, lung_model),
}
