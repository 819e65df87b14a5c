"""Pictures of the chemistry question bank (assets/data/question3.txt).

Apparatus, models and graphs drawn as in a textbook: 300 x 180 nominal pixels on a pale rounded card, dark
outlines and short labels, so the picture never gives the answer away in words.
"""

W, H = 300, 180
LINE = "#2b2f36"
MUTED = "#6b7480"
WATER = "#d3e9fa"
BLUE_SOLUTION = "#9fcdf2"
GLASS = "#f4f8fb"
FLAME = "#5b8def"
COPPER = "#c8734a"
ZINC = "#9aa3ad"
PAPER = "#fbfbf7"


def background(c):
    c.rect(1, 1, W - 1, H - 1, fill=PAPER, outline="#d9dbd4", width=2, radius=14)


def write(c, x, y, s, size=14, anchor="mm", color=LINE, bold=False):
    c.text(x, y, s, size=size, color=color, bold=bold, anchor=anchor)


def tag(c, x, y, tx, ty, s):
    """A bold letter at (x, y) with a thin leader to the point (tx, ty)."""
    c.line([(x, y), (tx, ty)], color=MUTED, width=2)
    c.circle(tx, ty, 2.5, fill=MUTED)
    c.circle(x, y, 10, fill=PAPER)
    write(c, x, y, s, size=16, bold=True)


def flame(c, x, y, height=22):
    """A burner flame whose base is at (x, y)."""
    c.polygon([(x - 7, y), (x, y - height), (x + 7, y)], fill=FLAME, outline="#2f5fb8", width=2)


def small_burner(c, x, y, height=38):
    """A burner standing on y with its mouth `height` above it, flame included."""
    c.rect(x - 18, y - 6, x + 18, y, fill="#c9ced4", outline=LINE, width=2)
    c.rect(x - 5, y - height, x + 5, y - 6, fill="#dfe3e8", outline=LINE, width=2)
    flame(c, x, y - height - 2)


def bubbles(c, points, r=3):
    for x, y in points:
        c.circle(x, y, r, fill="#ffffff", outline=LINE, width=1)


def axes(c, x0, y0, x1, y1, xlabel, ylabel):
    """Axes with the origin at (x0, y0) and the arrow tips at x1 and y1."""
    c.arrow(x0, y0, x1, y0, color=LINE, width=2, head=7)
    c.arrow(x0, y0, x0, y1, color=LINE, width=2, head=7)
    write(c, x1, y0 + 14, xlabel, anchor="rm")
    write(c, x0 + 6, y1 - 2, ylabel, anchor="lm")


def grid(c, xs, ys, x0, y0, x1, y1):
    for x in xs:
        c.line([(x, y0), (x, y1)], color="#e1e4e8", width=1)
    for y in ys:
        c.line([(x0, y), (x1, y)], color="#e1e4e8", width=1)


def gas_burner(c):
    background(c)
    c.polygon([(96, 166), (204, 166), (188, 146), (112, 146)], fill="#c9ced4", outline=LINE, width=2)
    c.rect(136, 34, 164, 146, fill="#e3e7eb", outline=LINE, width=2)
    c.rect(128, 92, 172, 106, fill="#b7bec6", outline=LINE, width=2)
    c.rect(124, 116, 176, 128, fill="#b7bec6", outline=LINE, width=2)
    c.line([(150, 128), (150, 146)], color=LINE, width=3)
    c.rect(40, 150, 112, 158, fill="#e3e7eb", outline=LINE, width=2)
    c.arrow(30, 154, 56, 154, color=MUTED, width=2, head=7)
    write(c, 38, 138, "ガス")
    flame(c, 150, 32, height=26)
    tag(c, 226, 70, 172, 99, "A")
    tag(c, 232, 124, 176, 122, "B")


def water_displacement(c):
    background(c)
    c.ellipse(24, 70, 84, 130, fill=WATER, outline=LINE, width=2)
    c.rect(44, 46, 64, 76, fill=GLASS, outline=LINE, width=2)
    c.rect(42, 40, 66, 52, fill="#8d6e63", outline=LINE, width=2)
    c.rect(112, 96, 272, 166, fill=WATER, outline=LINE, width=2)
    c.line([(60, 40), (60, 24), (130, 24), (130, 156), (172, 156), (172, 146)], color=LINE, width=3)
    c.rect(164, 30, 188, 140, fill=WATER, outline=LINE, width=2)
    c.rect(165, 31, 187, 56, fill="#ffffff")
    c.line([(164, 30), (188, 30)], color=LINE, width=2)
    bubbles(c, [(177, 122), (176, 104), (178, 84), (176, 66)])
    write(c, 222, 80, "気体", anchor="lm")
    c.line([(218, 80), (190, 46)], color=MUTED, width=2)
    write(c, 240, 150, "水")
    write(c, 54, 146, "気体が発生")


def heating_curve(c):
    background(c)
    x0, y0 = 50, 150
    axes(c, x0, y0, 286, 14, "時間", "温度〔℃〕")
    y_zero, y_hundred = 126, 46
    for y, s in ((y_zero, "0"), (y_hundred, "100")):
        c.line([(x0, y), (280, y)], color="#d0d4d9", width=1)
        write(c, x0 - 6, y, s, anchor="rm")
    points = [(x0, 146), (84, y_zero), (140, y_zero), (190, y_hundred), (272, y_hundred)]
    c.line(points, color="#c0392b", width=3)
    for x, y, s in ((62, 124, "A"), (112, 112, "B"), (158, 78, "C"), (230, 32, "D")):
        write(c, x, y, s, size=16, bold=True)


def distillation(c):
    background(c)
    c.line([(20, 170), (120, 170)], color=LINE, width=3)
    c.rect(62, 34, 78, 70, fill=GLASS, outline=LINE, width=2)
    c.circle(70, 90, 26, fill=GLASS, outline=LINE, width=2)
    c.polygon([(46, 98), (94, 98), (90, 108), (82, 114), (70, 116), (58, 114), (50, 108)], fill=WATER)
    c.circle(70, 90, 26, outline=LINE, width=2)
    c.rect(64, 60, 76, 70, fill=GLASS)
    c.rect(60, 26, 80, 36, fill="#8d6e63", outline=LINE, width=2)
    c.line([(70, 10), (70, 48)], color=LINE, width=2)
    c.circle(70, 50, 3, fill="#c0392b")
    c.line([(78, 50), (196, 104)], color=LINE, width=3)
    for x, y in ((62, 110), (72, 112), (80, 108)):
        c.circle(x, y, 3, fill="#455a64")
    small_burner(c, 70, 170, height=26)
    c.rect(170, 112, 272, 166, fill="#e8f4fc", outline=LINE, width=2)
    c.rect(188, 74, 206, 158, fill=GLASS, outline=LINE, width=2)
    c.rect(189, 140, 205, 157, fill=WATER)
    for x, y in ((228, 128), (246, 146), (258, 124), (224, 152)):
        c.rect(x - 6, y - 5, x + 6, y + 5, fill="#ffffff", outline=MUTED, width=1)
    write(c, 104, 18, "温度計", anchor="lm")
    c.line([(102, 18), (72, 24)], color=MUTED, width=2)
    write(c, 236, 98, "氷水")
    write(c, 132, 136, "沸とう石", size=14)
    c.line([(108, 132), (84, 110)], color=MUTED, width=2)


def solubility_curve(c):
    background(c)
    x0, y0, xs, ys = 52, 140, 2.7, 0.68
    grid(c, [x0 + t * xs for t in (20, 40, 60, 80)], [y0 - g * ys for g in (20, 40, 60, 80, 100, 120, 140, 160)],
         x0, y0, x0 + 80 * xs, y0 - 170 * ys)
    axes(c, x0, y0, 286, 22, "", "")
    write(c, 286, 168, "温度〔℃〕", anchor="rm")
    write(c, 12, 6, "100gの水にとける質量〔g〕", anchor="lt")
    for t in (0, 20, 40, 60, 80):
        write(c, x0 + t * xs, y0 + 12, str(t))
    for g in (40, 80, 120, 160):
        write(c, x0 - 6, y0 - g * ys, str(g), anchor="rm")
    nitrate = [(0, 13.3), (10, 22), (20, 31.6), (30, 45.6), (40, 63.9), (50, 85.2), (60, 109.2), (70, 138),
               (80, 168.8)]
    salt = [(0, 35.7), (20, 35.8), (40, 36.3), (60, 37.1), (80, 38.0)]
    c.line([(x0 + t * xs, y0 - g * ys) for t, g in nitrate], color="#c0392b", width=3)
    c.line([(x0 + t * xs, y0 - g * ys) for t, g in salt], color="#1f6fb2", width=3)
    write(c, 140, 50, "硝酸カリウム", color="#c0392b", bold=True)
    write(c, 214, 104, "塩化ナトリウム", color="#1f6fb2", bold=True)


def filtration(c):
    background(c)
    c.line([(40, 172), (40, 18)], color=LINE, width=3)
    c.line([(40, 60), (112, 60)], color=LINE, width=3)
    c.polygon([(86, 56), (164, 56), (132, 104), (118, 104)], fill=GLASS, outline=LINE, width=2)
    c.polygon([(94, 58), (156, 58), (125, 100)], fill="#ffffff", outline=MUTED, width=1)
    c.polygon([(118, 104), (132, 104), (131, 152), (124, 144)], fill=GLASS, outline=LINE, width=2)
    c.polygon([(67, 150), (132, 150), (132, 171), (67, 171)], fill=WATER)
    c.line([(62, 108), (66, 172), (132, 172), (134, 108)], color=LINE, width=2)
    c.line([(150, 14), (126, 70)], color="#8aa4b8", width=3)
    c.polygon([(152, 16), (196, 4), (212, 40), (172, 56)], fill=GLASS)
    c.polygon([(160, 32), (208, 32), (212, 40), (172, 56)], fill=WATER)
    c.line([(152, 16), (196, 4), (212, 40), (172, 56)], color=LINE, width=2)
    write(c, 236, 82, "ろ紙", anchor="lm")
    c.line([(232, 82), (150, 70)], color=MUTED, width=2)
    write(c, 236, 112, "ろうと", anchor="lm")
    c.line([(232, 112), (134, 100)], color=MUTED, width=2)
    write(c, 236, 162, "ビーカー", anchor="lm")
    c.line([(232, 162), (133, 164)], color=MUTED, width=2)
    write(c, 104, 22, "ガラス棒", anchor="rm")
    c.line([(106, 22), (144, 28)], color=MUTED, width=2)


def baking_soda_heating(c):
    background(c)
    c.rect(112, 164, 160, 172, fill="#c9ced4", outline=LINE, width=2)
    c.line([(136, 164), (136, 60)], color=LINE, width=3)
    c.polygon([(30, 98), (36, 84), (146, 104), (142, 120)], fill=GLASS, outline=LINE, width=2)
    c.polygon([(34, 92), (38, 86), (78, 92), (74, 102)], fill="#ffffff", outline=MUTED, width=1)
    c.rect(126, 98, 146, 114, fill="#78909c", outline=LINE, width=2)
    c.line([(136, 98), (136, 86)], color=LINE, width=3)
    c.rect(142, 102, 158, 122, fill="#8d6e63", outline=LINE, width=2)
    c.rect(206, 110, 236, 172, fill=GLASS, outline=LINE, width=2)
    c.rect(207, 134, 235, 171, fill="#eef2e6")
    c.line([(206, 134), (236, 134)], color=MUTED, width=1)
    # The delivery tube is drawn over the lime water so that its end is seen dipping below the surface.
    c.line([(156, 112), (221, 112), (221, 160)], color=LINE, width=3)
    small_burner(c, 56, 172, height=34)
    write(c, 14, 40, "炭酸水素ナトリウム", anchor="lm")
    c.line([(56, 48), (56, 92)], color=MUTED, width=2)
    write(c, 244, 150, "石灰水", anchor="lm")


def water_electrolysis(c):
    background(c)
    c.rect(70, 32, 94, 140, fill=WATER, outline=LINE, width=2)
    c.rect(150, 32, 174, 140, fill=WATER, outline=LINE, width=2)
    c.rect(71, 33, 93, 56, fill="#ffffff")
    c.rect(151, 33, 173, 80, fill="#ffffff")
    c.rect(70, 130, 174, 146, fill=WATER, outline=LINE, width=2)
    c.rect(110, 34, 134, 130, fill=WATER, outline=LINE, width=2)
    c.rect(104, 22, 140, 34, fill=GLASS, outline=LINE, width=2)
    c.rect(78, 118, 86, 136, fill="#37474f")
    c.rect(158, 118, 166, 136, fill="#37474f")
    c.line([(82, 16), (82, 30)], color=LINE, width=2)
    c.line([(162, 16), (162, 30)], color=LINE, width=2)
    c.line([(82, 146), (82, 172), (258, 172), (258, 150)], color=LINE, width=2)
    c.line([(162, 146), (162, 160), (214, 160), (214, 150)], color=LINE, width=2)
    c.rect(196, 96, 276, 150, fill="#eceff1", outline=LINE, width=2)
    write(c, 236, 112, "電源装置")
    write(c, 214, 136, "－", size=16, bold=True)
    write(c, 258, 136, "＋", size=16, bold=True)
    write(c, 40, 60, "陽極")
    write(c, 200, 60, "陰極")


def carbon_dioxide_model(c):
    background(c)
    c.circle(106, 76, 34, fill="#ffffff", outline=LINE, width=3)
    c.circle(194, 76, 34, fill="#ffffff", outline=LINE, width=3)
    c.circle(150, 76, 26, fill="#37474f", outline=LINE, width=3)
    c.circle(40, 142, 9, fill="#37474f", outline=LINE, width=2)
    write(c, 56, 142, "炭素原子", anchor="lm")
    c.circle(170, 142, 11, fill="#ffffff", outline=LINE, width=2)
    write(c, 188, 142, "酸素原子", anchor="lm")


def copper_oxide_graph(c):
    background(c)
    x0, y0, xs, ys = 56, 138, 130, 54
    grid(c, [x0 + m * xs for m in (0.4, 0.8, 1.2, 1.6)], [y0 - m * ys for m in (0.5, 1.0, 1.5, 2.0)],
         x0, y0, x0 + 1.6 * xs, y0 - 2.0 * ys)
    axes(c, x0, y0, 286, 18, "", "")
    write(c, 286, 168, "銅の質量〔g〕", anchor="rm")
    write(c, 10, 4, "酸化銅の質量〔g〕", anchor="lt")
    for m in (0.4, 0.8, 1.2, 1.6):
        write(c, x0 + m * xs, y0 + 12, f"{m:.1f}")
    for m in (0.5, 1.0, 1.5, 2.0):
        write(c, x0 - 6, y0 - m * ys, f"{m:.1f}", anchor="rm")
    c.line([(x0, y0), (x0 + 1.6 * xs, y0 - 2.0 * ys)], color="#c0392b", width=3)
    for m in (0.4, 0.8, 1.2):
        c.circle(x0 + m * xs, y0 - 1.25 * m * ys, 4, fill="#c0392b", outline=LINE, width=1)


def copper_chloride_electrolysis(c):
    background(c)
    c.rect(72, 84, 228, 166, fill=BLUE_SOLUTION)
    c.line([(70, 56), (70, 168), (230, 168), (230, 56)], color=LINE, width=2)
    c.rect(106, 44, 118, 140, fill="#37474f")
    c.rect(182, 44, 194, 140, fill="#37474f")
    bubbles(c, [(200, 132), (202, 116), (199, 100)])
    c.line([(112, 44), (112, 22), (120, 22)], color=LINE, width=2)
    c.line([(188, 44), (188, 22), (180, 22)], color=LINE, width=2)
    c.rect(120, 8, 180, 36, fill="#eceff1", outline=LINE, width=2)
    write(c, 150, 22, "電源")
    write(c, 42, 74, "陰極")
    write(c, 258, 74, "陽極")
    write(c, 150, 156, "塩化銅水溶液")


def helium_atom(c):
    background(c)
    c.circle(120, 90, 62, outline=MUTED, width=2)
    c.circle(120, 90, 24, fill="#fff3e0", outline=LINE, width=2)
    for x, y, charged in ((130, 80, True), (110, 100, True), (110, 80, False), (130, 100, False)):
        c.circle(x, y, 9, fill="#ef9a9a" if charged else "#e0e0e0", outline=LINE, width=2)
        if charged:
            write(c, x, y, "＋", size=12, bold=True)
    for x, y in ((120, 28), (120, 152)):
        c.circle(x, y, 8, fill="#90caf9", outline=LINE, width=2)
        write(c, x, y, "－", size=12, bold=True)
    tag(c, 226, 50, 136, 76, "A")
    tag(c, 226, 100, 137, 102, "B")
    tag(c, 226, 150, 128, 153, "C")


def daniell_cell(c):
    background(c)
    c.line([(40, 60), (40, 150), (260, 150), (260, 60)], color=LINE, width=2)
    c.rect(42, 78, 149, 148, fill="#edf1f4")
    c.rect(151, 78, 258, 148, fill=BLUE_SOLUTION)
    c.line([(40, 60), (40, 150), (260, 150), (260, 60)], color=LINE, width=2)
    for y in range(70, 150, 10):
        c.line([(150, y), (150, y + 6)], color=LINE, width=2)
    c.rect(86, 40, 100, 140, fill=ZINC, outline=LINE, width=2)
    c.rect(200, 40, 214, 140, fill=COPPER, outline=LINE, width=2)
    c.line([(93, 40), (93, 22), (136, 22)], color=LINE, width=2)
    c.line([(207, 40), (207, 22), (164, 22)], color=LINE, width=2)
    c.circle(150, 22, 13, fill="#ffffff", outline=LINE, width=2)
    write(c, 150, 22, "M", size=14, bold=True)
    write(c, 62, 50, "亜鉛板")
    write(c, 238, 50, "銅板")
    write(c, 150, 58, "セロハン")
    write(c, 95, 164, "硫酸亜鉛水溶液", size=14)
    write(c, 205, 164, "硫酸銅水溶液", size=14)


def litmus_migration(c):
    background(c)
    c.rect(30, 70, 270, 112, fill="#f1f1ea", outline=LINE, width=2)
    c.rect(50, 82, 250, 100, fill="#9ec5f0", outline=LINE, width=2)
    c.ellipse(140, 84, 160, 98, fill="#e57373")
    c.rect(22, 64, 44, 118, fill="#b0bec5", outline=LINE, width=2)
    c.rect(256, 64, 278, 118, fill="#b0bec5", outline=LINE, width=2)
    write(c, 33, 136, "陰極")
    write(c, 267, 136, "陽極")
    write(c, 33, 50, "－", size=18, bold=True)
    write(c, 267, 50, "＋", size=18, bold=True)
    write(c, 150, 30, "うすい塩酸をつける")
    c.arrow(150, 40, 150, 82, color=MUTED, width=2, head=7)
    write(c, 150, 130, "青色リトマス紙")
    write(c, 150, 156, "食塩水でしめらせたろ紙", size=14)


def ion_graphs(c):
    background(c)
    shapes = {
        "ア": [(0, 0.6), (1, 0.6)],
        "イ": [(0, 0.8), (0.5, 0), (1, 0)],
        "ウ": [(0, 0), (0.5, 0), (1, 0.7)],
        "エ": [(0, 0), (1, 0.8)],
    }
    for k, (name, points) in enumerate(shapes.items()):
        x0, y0, w, h = 18 + k * 71, 98, 56, 70
        write(c, x0 + w / 2, 16, name, size=16, bold=True)
        for y in range(int(y0 - h), int(y0), 8):
            c.line([(x0 + w / 2, y), (x0 + w / 2, y + 4)], color=MUTED, width=1)
        c.line([(x0, y0 - h), (x0, y0), (x0 + w, y0)], color=LINE, width=2)
        c.line([(x0 + px * w, y0 - 2 - py * (h - 6)) for px, py in points], color="#c0392b", width=3)
    write(c, 16, 116, "横軸：加えた水酸化ナトリウム水溶液の量", anchor="lm")
    write(c, 16, 138, "縦軸：イオンの数", anchor="lm")
    write(c, 16, 160, "点線：中性になったところ", anchor="lm", color=MUTED)


PICTURES = {
    "question_3_1": (W, H, gas_burner),
    "question_3_2": (W, H, water_displacement),
    "question_3_3": (W, H, heating_curve),
    "question_3_4": (W, H, distillation),
    "question_3_5": (W, H, solubility_curve),
    "question_3_6": (W, H, filtration),
    "question_3_7": (W, H, baking_soda_heating),
    "question_3_8": (W, H, water_electrolysis),
    "question_3_9": (W, H, carbon_dioxide_model),
    "question_3_10": (W, H, copper_oxide_graph),
    "question_3_11": (W, H, copper_chloride_electrolysis),
    "question_3_12": (W, H, helium_atom),
    "question_3_13": (W, H, daniell_cell),
    "question_3_14": (W, H, litmus_migration),
    "question_3_15": (W, H, ion_graphs),
}
