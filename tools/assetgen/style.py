"""The house style in code: palette, subject colours and the shared shapes (buttons, plates, characters,
backgrounds) that every screen's recipes draw with. docs/style-guide.md describes the same rules in words."""

import math

# Palette. Text is never pure black on colour; plates are warm white.
INK = "#3a3a46"          # text and outlines
INK_SOFT = "#64636a"     # secondary text, 4.5:1 and more on the sky (settings rows use (100, 99, 99))
PAPER = "#fffdf6"        # cards and plates
PAPER_EDGE = "#e8e0cc"
SKY_TOP = "#bfe6ff"
SKY_BOTTOM = "#fff4d8"
SUN = "#ffd23f"          # highlights, stars, the "perfect" mark
CORAL = "#f25c54"        # meters, the correct mark
NAVY = "#2f5fd0"         # the wrong mark
MINT = "#47c9a2"         # "remember", positive actions
ROSE = "#ff8fa3"         # cheeks
WHITE = "#ffffff"

# Subject colours, index 1 to 4: biology, physics, chemistry, earth science. (main, light, dark)
SUBJECTS = {
    1: ("#43b05c", "#d9f3de", "#2e7d40"),
    2: ("#3d8be0", "#d8e8fb", "#255fa8"),
    3: ("#f08a3c", "#fde5d2", "#b85d1b"),
    4: ("#8e6bd8", "#e8e0f8", "#5f44a3"),
}
SUBJECT_NAMES = {1: "生物", 2: "物理", 3: "化学", 4: "地学"}


def rgb(color):
    h = color.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mixc(a, b, t):
    """Colour between a (t = 0) and b (t = 1) as "#rrggbb"."""
    ca, cb = rgb(a), rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def lighter(c, t=0.35):
    return mixc(c, "#ffffff", t)


def darker(c, t=0.25):
    return mixc(c, "#000000", t)


def luminance(color):
    """Relative luminance (0 to 1) of a "#rrggbb" colour, as contrast ratios count it."""
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = rgb(color)
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)


def contrast(a, b):
    """The contrast ratio of two colours, 1 to 21."""
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


# The gloss over a button's upper half (white at this share) and how much lighter the body's top is; a
# button with a white label keeps both fainter, so that its fill need darken less for the label to read.
GLOSS = 60 / 255
LABEL_GLOSS = 16 / 255
LABEL_TOP = 0.08
TEXT_CONTRAST = 4.5


def fill_for_label(color, label=WHITE, ratio=TEXT_CONTRAST, flat=False):
    """`color`, darkened (its hue kept) just enough that `label` text reads at `ratio` on it: on a flat
    fill, or on every shade of a pill button's body (the lightest is the gradient's top under the gloss)."""
    t = 0.0
    while t < 1.0:
        body = darker(color, t)
        lightest = body if flat else mixc(lighter(body, LABEL_TOP), WHITE, LABEL_GLOSS)
        if contrast(label, lightest) >= ratio:
            return body
        t += 0.02
    return darker(color, 1.0)


def ink_on(color, background, ratio=TEXT_CONTRAST):
    """`color`, darkened (its hue kept) just enough that text in it reads at `ratio` on `background`."""
    t = 0.0
    while t < 1.0 and contrast(darker(color, t), background) < ratio:
        t += 0.02
    return darker(color, t)


def alpha(color, a):
    """(r, g, b, a) of a "#rrggbb" colour with alpha a (0 to 255)."""
    return rgb(color) + (a,)


# --- shapes ----------------------------------------------------------------------------------------------

def soft_shadow(c, x0, y0, x1, y1, radius, depth=3, color="#000000", strength=40):
    """A translucent shadow `depth` px below a rounded rectangle."""
    c.overlay(lambda l: l.rect(x0, y0 + depth, x1, y1 + depth, fill=alpha(color, strength), radius=radius))


def pill_button(c, x0, y0, x1, y1, color, pressed=False, radius=None, label=None, size=None,
                label_color=WHITE, bold=True, white_text=False):
    """The app's button: a rounded body with a darker lip below; pressed buttons sink onto their lip. A white
    label (or `white_text` drawn over it by the caller) darkens the fill until it reads at 4.5:1."""
    h = y1 - y0
    r = h / 2 if radius is None else radius
    white_label = label_color == WHITE and (label or white_text)
    if white_label:
        color = fill_for_label(color)
    gloss, top = (LABEL_GLOSS, LABEL_TOP) if white_label else (GLOSS, 0.22)
    lip = max(2, round(h * 0.09))
    dy = lip if pressed else 0
    body = darker(color, 0.18) if pressed else color
    c.rect(x0, y0 + lip, x1, y1, fill=darker(color, 0.3), radius=r)
    c.gradient_rect(x0, y0 + dy, x1, y1 - lip + dy, lighter(body, top), body, radius=r)
    # a gloss band on the upper half
    inset = max(2, h * 0.12)
    c.overlay(lambda l: l.rect(x0 + inset + r * 0.3, y0 + dy + inset * 0.6, x1 - inset - r * 0.3,
                               y0 + dy + (h - lip) * 0.42, fill=(255, 255, 255, round(gloss * 255)),
                               radius=(h - lip) * 0.2))
    if label:
        c.text((x0 + x1) / 2, (y0 + y1 - lip) / 2 + dy, label, size=size or h * 0.45, color=label_color,
               bold=bold, anchor="mm")


def plate(c, x0, y0, x1, y1, radius=12, fill=PAPER, edge=PAPER_EDGE, width=2, shadow=True):
    """A warm-white rounded plate with a thin edge, for cards, windows and headers."""
    if shadow:
        soft_shadow(c, x0, y0, x1, y1, radius, depth=max(2, (y1 - y0) * 0.02))
    c.rect(x0, y0, x1, y1, fill=fill, outline=edge, width=width, radius=radius)


def star(c, cx, cy, r, fill=SUN, outline=None, width=2, points=5, inner=0.48, rotation=-90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rotation + i * 180 / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(pts, fill=fill, outline=outline, width=width)


def sky(c, w, h, top=SKY_TOP, bottom=SKY_BOTTOM, dots=True, seed=1):
    """The shared background: a soft sky gradient with a few pale rounded clouds and sparkles."""
    c.gradient_rect(0, 0, w, h, top, bottom)
    if dots:
        import random
        rnd = random.Random(seed)

        def clouds(l):
            for _ in range(5):
                cx, cy, s = rnd.uniform(0, w), rnd.uniform(0, h * 0.8), rnd.uniform(0.5, 1.2) * w * 0.12
                for dx, dy, rr in ((-0.6, 0.1, 0.5), (0, -0.15, 0.7), (0.6, 0.1, 0.5)):
                    l.circle(cx + dx * s, cy + dy * s, rr * s, fill=(255, 255, 255, 70))
            for _ in range(14):
                x, y = rnd.uniform(0, w), rnd.uniform(0, h)
                l.circle(x, y, rnd.uniform(1.5, 4) * w / 320, fill=(255, 255, 255, 110))
        c.overlay(clouds)


# --- the characters ----------------------------------------------------------------------------------------

MOODS = ("smile", "happy", "sad", "surprised", "wink", "think")


def lumi(c, cx, cy, r, color, mood="smile", leaf=True, arms=None):
    """Lumi, the app's mascot: a round glowing seed with big eyes. `color` tints the body (a subject colour
    on subject screens, SUN elsewhere); `arms` is None, "up" (cheering) or "side"."""
    body_dark = darker(color, 0.22)
    # shadow on the ground
    c.overlay(lambda l: l.ellipse(cx - r * 0.8, cy + r * 0.88, cx + r * 0.8, cy + r * 1.08, fill=(0, 0, 0, 35)))
    if arms:
        aw = max(2, r * 0.16)
        if arms == "up":
            c.line([(cx - r * 0.78, cy + r * 0.05), (cx - r * 1.12, cy - r * 0.55)], color=body_dark, width=aw)
            c.line([(cx + r * 0.78, cy + r * 0.05), (cx + r * 1.12, cy - r * 0.55)], color=body_dark, width=aw)
            c.circle(cx - r * 1.12, cy - r * 0.55, aw * 0.8, fill=color)
            c.circle(cx + r * 1.12, cy - r * 0.55, aw * 0.8, fill=color)
        else:
            c.line([(cx - r * 0.8, cy + r * 0.2), (cx - r * 1.1, cy + r * 0.5)], color=body_dark, width=aw)
            c.line([(cx + r * 0.8, cy + r * 0.2), (cx + r * 1.1, cy + r * 0.5)], color=body_dark, width=aw)
    c.ellipse(cx - r, cy - r * 0.92, cx + r, cy + r, fill=body_dark)
    c.ellipse(cx - r * 0.94, cy - r * 0.9, cx + r * 0.94, cy + r * 0.9, fill=color)
    # belly glow
    c.overlay(lambda l: l.ellipse(cx - r * 0.55, cy - r * 0.1, cx + r * 0.55, cy + r * 0.78,
                                  fill=(255, 255, 255, 85)))
    # highlight
    c.overlay(lambda l: l.ellipse(cx - r * 0.62, cy - r * 0.72, cx - r * 0.2, cy - r * 0.42,
                                  fill=(255, 255, 255, 120)))
    if leaf:
        c.line([(cx, cy - r * 0.88), (cx + r * 0.05, cy - r * 1.15)], color="#3e8a4a", width=max(1.5, r * 0.07))
        c.polygon([(cx + r * 0.05, cy - r * 1.12), (cx + r * 0.42, cy - r * 1.36), (cx + r * 0.5, cy - r * 1.05),
                   (cx + r * 0.16, cy - r * 0.98)], fill="#6cc96f", outline="#3e8a4a", width=max(1, r * 0.04))
    face(c, cx, cy + r * 0.05, r, mood)


def face(c, cx, cy, r, mood):
    ew, eh = r * 0.16, r * 0.22
    ex = r * 0.34
    ey = cy - r * 0.12
    lw = max(1.5, r * 0.07)
    for side in (-1, 1):
        x = cx + side * ex
        if mood == "happy" or (mood == "wink" and side == 1):
            c.arc(x - ew, ey - eh * 0.6, x + ew, ey + eh * 0.8, 200, 340, color=INK, width=lw)
        elif mood == "sad":
            c.ellipse(x - ew * 0.8, ey - eh * 0.6, x + ew * 0.8, ey + eh * 0.8, fill=INK)
            c.line([(x - ew * 1.2, ey - eh * (1.3 if side < 0 else 0.9)),
                    (x + ew * 1.2, ey - eh * (0.9 if side < 0 else 1.3))], color=INK, width=lw * 0.8)
        else:
            big = 1.15 if mood == "surprised" else 1.0
            c.ellipse(x - ew * big, ey - eh * big, x + ew * big, ey + eh * big, fill=INK)
            c.circle(x + ew * 0.35, ey - eh * 0.4, ew * 0.42, fill=WHITE)
    # cheeks
    c.overlay(lambda l: [l.ellipse(cx + s * r * 0.62 - r * 0.15, cy + r * 0.08 - r * 0.08,
                                   cx + s * r * 0.62 + r * 0.15, cy + r * 0.08 + r * 0.08,
                                   fill=(255, 143, 163, 150)) for s in (-1, 1)])
    my = cy + r * 0.2
    if mood in ("smile", "wink"):
        c.arc(cx - r * 0.18, my - r * 0.14, cx + r * 0.18, my + r * 0.14, 20, 160, color=INK, width=lw)
    elif mood == "happy":
        c.polygon([(cx - r * 0.2, my - r * 0.04), (cx + r * 0.2, my - r * 0.04), (cx + r * 0.12, my + r * 0.14),
                   (cx - r * 0.12, my + r * 0.14)], fill="#c94a5a")
    elif mood == "sad":
        c.arc(cx - r * 0.15, my, cx + r * 0.15, my + r * 0.2, 200, 340, color=INK, width=lw)
    elif mood == "surprised":
        c.ellipse(cx - r * 0.09, my - r * 0.06, cx + r * 0.09, my + r * 0.16, fill="#c94a5a")
    elif mood == "think":
        c.line([(cx - r * 0.12, my + r * 0.06), (cx + r * 0.14, my + r * 0.02)], color=INK, width=lw)


def bubble(c, x0, y0, x1, y1, tail="bottom-left", fill=WHITE, edge=INK, width=2):
    """A speech bubble with its tail at one corner ("bottom-left", "bottom-right", "left")."""
    h = y1 - y0
    tw = min(h * 0.35, (x1 - x0) * 0.2)
    if tail == "bottom-left":
        tri = [(x0 + tw * 0.8, y1 - 2), (x0 + tw * 1.8, y1 - 2), (x0 + tw * 0.2, y1 + tw * 0.9)]
    elif tail == "bottom-right":
        tri = [(x1 - tw * 1.8, y1 - 2), (x1 - tw * 0.8, y1 - 2), (x1 - tw * 0.2, y1 + tw * 0.9)]
    else:
        tri = [(x0 + 2, y0 + h * 0.4), (x0 + 2, y0 + h * 0.7), (x0 - tw, y0 + h * 0.75)]
    c.polygon(tri, fill=fill, outline=edge, width=width)
    c.rect(x0, y0, x1, y1, fill=fill, outline=edge, width=width, radius=h * 0.3)
    # cover the tail's inner outline
    c.polygon([(tri[0][0] + width, tri[0][1] - width), (tri[1][0] - width, tri[1][1] - width),
               ((tri[0][0] + tri[1][0]) / 2, tri[0][1] + width)] if tail != "left" else
              [(x0 + width, y0 + h * 0.42), (x0 + width, y0 + h * 0.68), (x0 - 1, y0 + h * 0.6)], fill=fill)
