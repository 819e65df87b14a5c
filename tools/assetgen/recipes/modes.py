"""The check and test modes: cards, header plates, characters and speech bubbles, the timer, the answer
buttons, the right and wrong marks, the start count, and the result screens with their particle effects."""

from tools.assetgen import style as st
from tools.assetgen.catalog import add_image, image, particles, sheet
from tools.assetgen.recipes.widgets import button_pair, character, window

# --- check screen -----------------------------------------------------------------------------------------


# The screen's placement formulas fix where each picture stands; their sizes are chosen so that the card,
# the characters and the buttons clear each other and the banner strip (the lowest 25 points) on a 16:9
# phone (scale 0.56) and on a tablet (scale 0.75).


@image("rectangle.png", 120, 60)
def header_plate(c):
    # Low: on a tablet the card's top edge comes up to the plate's lower edge.
    c.rect(4, 6, 116, 58, fill="#2f6db3", radius=14)
    c.rect(4, 2, 116, 54, fill="#4a90e2", radius=14)


@image("check.png", 250, 64)
def count_badge(c):
    # A pill across the header's right end: an eye at the left, the shown count (white digits) on the dark
    # pill, the card's position "k/n" (black) over the light right end, wide enough for "16/16".
    c.rect(4, 6, 246, 62, fill="#c7435a", radius=28)
    c.rect(4, 2, 246, 58, fill="#ffe3e7", outline="#ff7a8a", width=4, radius=28)
    c.rect(98, 10, 144, 50, fill="#c7435a", radius=18)
    c.ellipse(22, 18, 70, 42, fill=st.WHITE, outline="#c7435a", width=3)
    c.circle(46, 30, 8, fill="#c7435a")


def _card(sheet_tint):
    def draw(c):
        # 656 wide: on a phone the right edge just leaves the frame, on a tablet the card reaches past the
        # question text, which is centred on the frame. Plain paper: the question may stand close to its top.
        st.plate(c, 4, 6, 652, 532, radius=28, fill=sheet_tint)
    return draw


add_image("card6.png", 656, 540, _card(st.PAPER))
add_image("card6_s.png", 656, 540, _card("#fbf6e8"))


def _corner_character(name, color, mood, arms, side):
    """A character standing in the upper part of its picture (the banner strip covers the lower part) and on
    the side of it away from its button."""
    def draw(c):
        r = 46
        cx = 62 if side == "left" else 138
        st.lumi(c, cx, 78, r, color, mood=mood, arms=arms)
    add_image(name, 200, 220, draw, folder="illust")


_corner_character("rememberChara1.png", st.MINT, "happy", "up", "left")
_corner_character("rememberChara2.png", st.MINT, "wink", "up", "left")
_corner_character("forgetChara1.png", "#9fb6e8", "think", "side", "right")
_corner_character("forgetChara2.png", "#9fb6e8", "surprised", "side", "right")


@image("commentator1.png", 240, 280, folder="illust")
def commentator(c):
    # In the upper left: the commentary bubble starts at the picture's middle and the banner strip covers
    # its lower part.
    st.lumi(c, 62, 84, 46, st.SUN, mood="smile", arms="side")
    c.rect(30, 126, 94, 142, fill="#8a5a00", radius=6)
    c.text(62, 134, "先生", size=14, color=st.WHITE, bold=True, anchor="mm")


button_pair("btn_remember.png", "btn_remember2.png", 160, 96, st.MINT, "覚えた！", size=30)
button_pair("btn_forget.png", "btn_forget2.png", 160, 96, "#6f8fd8", "わからない", size=26)
button_pair("btn_next.png", "btn_next2.png", 160, 80, st.CORAL, "つぎへ", size=30)


def _bubble(text, tail, color):
    def draw(c):
        st.bubble(c, 6, 6, 184, 56, tail=tail, edge=color, width=4)
        c.text(95, 31, text, size=24, color=st.ink_on(color, st.WHITE), bold=True, anchor="mm")
    return draw


add_image("fukidashi1_1.png", 190, 76, _bubble("覚えた？", "bottom-left", "#2e9c7c"))
add_image("fukidashi1_2.png", 190, 76, _bubble("やったね！", "bottom-left", "#2e9c7c"))
add_image("fukidashi2_1.png", 190, 76, _bubble("答えを見る？", "bottom-right", "#4a6fc0"))
add_image("fukidashi2_2.png", 190, 76, _bubble("確認しよう", "bottom-right", "#4a6fc0"))


@image("fukidashi3.png", 490, 300)
def comment_bubble(c):
    # The body spans nearly the whole picture, so that the commentary (centred on the picture, 450 points
    # wide at half scale) stays inside it; a short tail at the left points at the commentator.
    edge = "#e0a100"
    c.polygon([(20, 130), (2, 176), (20, 168)], fill=st.WHITE, outline=edge, width=4)
    c.rect(14, 8, 484, 292, fill=st.WHITE, outline=edge, width=4, radius=80)
    c.polygon([(19, 134), (6, 170), (19, 164)], fill=st.WHITE)


@image("commentary.png", 160, 48)
def commentary_title(c):
    c.rect(2, 2, 158, 46, fill=st.SUN, radius=22)
    c.text(80, 24, "解説", size=28, color=st.ink_on("#8a5a00", st.SUN), bold=True, anchor="mm")


# --- results (check and test) -----------------------------------------------------------------------------

GRADES = {
    1: ("#ffb703", "happy", "すごい！満点！", "PERFECT!"),
    2: (st.MINT, "smile", "よくできました！", "GOOD!"),
    3: ("#6f8fd8", "think", "もう一度やってみよう", "FIGHT!"),
}

for _g, (_col, _mood, _say, _word) in GRADES.items():
    def _panel(c, col=_col):
        window(c, 560, 600, title="結果", color=col, title_color=st.darker(col, 0.45))
    add_image(f"check_back{_g}.png", 560, 600, _panel)
    character(f"score_chara{_g}.png", 220, 240, st.SUN if _g == 1 else _col, _mood,
              arms="up" if _g < 3 else "side")

    def _say_bubble(c, col=_col, say=_say):
        st.bubble(c, 8, 8, 292, 104, tail="bottom-right", edge=col, width=4)
        c.text(150, 56, say, size=26, color=st.ink_on(st.darker(col, 0.35), st.WHITE), bold=True, anchor="mm")
    add_image(f"scoreFukidasi{_g}.png", 300, 140, _say_bubble)

    def _effect(c, col=_col, word=_word):
        c.text(100, 50, word, size=40, color=st.WHITE, bold=True, anchor="mm", stroke=6,
               stroke_color=st.darker(col, 0.2))
    add_image(f"effect{_g}.png", 200, 100, _effect)

button_pair("btn_closeL.png", "btn_closeL2.png", 220, 90, "#8a97b2", "メニューへ", size=30)
button_pair("challenge_again.png", "challenge_again2.png", 220, 90, st.CORAL, "もう一度", size=32)


@image("check_number.png", 60, 100)
def score_slash(c):
    c.line([(44, 10), (16, 90)], color=st.INK_SOFT, width=8)


@image("score_number.png", 400, 150)
def score_plate(c):
    # Drawn over the score digits: a frame with a see-through window, so the digits pop in inside it.
    c.overlay(lambda l: l.rect(6, 4, 394, 146, outline="#e0a100", width=14, radius=34))
    c.rect(12, 10, 388, 140, outline="#fff3c4", width=4, radius=30)
    c.rect(318, 70, 380, 134, fill="#fff3c4", radius=16)
    c.text(349, 102, "点", size=40, color="#8a5a00", bold=True, anchor="mm")


@image("particle_star.png", 64, 64, folder="anime")
def particle_star(c):
    st.star(c, 32, 32, 30, fill=st.WHITE)


@image("particle_dot.png", 32, 32, folder="anime")
def particle_dot(c):
    c.overlay(lambda l: [l.circle(16, 16, r, fill=(255, 255, 255, a)) for r, a in ((15, 60), (10, 140), (6, 255))])


def emitter(texture, count, life, speed, angle_var, gravity_y, size, color, finish_alpha, pos_var, blend_add):
    """Emitter keys as the style guide lists them; colours are (r, g, b) in 0..1."""
    r, g, b = color
    values = {
        "maxParticles": count, "duration": -1.0, "emitterType": 0,
        "particleLifespan": life, "particleLifespanVariance": life * 0.3,
        "angle": 90.0, "angleVariance": angle_var, "speed": speed, "speedVariance": speed * 0.4,
        "gravityx": 0.0, "gravityy": gravity_y,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": pos_var[0], "sourcePositionVariancey": pos_var[1],
        "startParticleSize": size, "startParticleSizeVariance": size * 0.4,
        "finishParticleSize": size * 0.4, "finishParticleSizeVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 180.0, "rotationEnd": 0.0, "rotationEndVariance": 360.0,
        "startColorRed": r, "startColorGreen": g, "startColorBlue": b, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.1, "startColorVarianceGreen": 0.1, "startColorVarianceBlue": 0.1,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": r, "finishColorGreen": g, "finishColorBlue": b, "finishColorAlpha": finish_alpha,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "blendFuncSource": 770, "blendFuncDestination": 1 if blend_add else 771,
        "textureFileName": texture,
    }
    return values


# Grade 1 celebrates (a fountain of stars and golden sparkles), 2 is warm, 3 is a quiet drift.
particles("score1_1.plist", emitter("particle_star.png", 60, 2.0, 260.0, 40.0, -220.0, 36.0, (1.0, 0.85, 0.25),
                                    0.0, (60.0, 20.0), False))
particles("score1_2.plist", emitter("particle_dot.png", 80, 1.6, 120.0, 180.0, 0.0, 28.0, (1.0, 0.95, 0.6),
                                    0.0, (200.0, 200.0), True))
particles("score2_1.plist", emitter("particle_star.png", 30, 2.0, 200.0, 35.0, -200.0, 30.0, (0.4, 0.85, 0.7),
                                    0.0, (60.0, 20.0), False))
particles("score2_2.plist", emitter("particle_dot.png", 40, 1.6, 90.0, 180.0, 0.0, 24.0, (0.8, 1.0, 0.9),
                                    0.0, (200.0, 200.0), True))
particles("score3_1.plist", emitter("particle_dot.png", 20, 3.0, 40.0, 30.0, 20.0, 24.0, (0.6, 0.75, 1.0),
                                    0.0, (200.0, 40.0), True))
particles("score3_2.plist", emitter("particle_dot.png", 16, 3.0, 30.0, 180.0, 0.0, 18.0, (0.9, 0.9, 1.0),
                                    0.0, (220.0, 220.0), True))

# --- test screen ------------------------------------------------------------------------------------------


@image("category_s.png", 340, 56)
def test_plate(c):
    # Thin: the section title is drawn under it, above the timer. The chapter number (black) sits on the
    # light disc at the left, the chapter title (white) on the blue band. 340 wide: at the screen scale it
    # ends short of the test badge on every phone.
    st.plate(c, 2, 2, 338, 54, radius=18, fill=st.PAPER)
    c.rect(62, 6, 334, 50, fill="#3d7fd0", radius=14)
    c.circle(30, 28, 24, fill="#d8e8fb", outline="#3d7fd0", width=3)


@image("test.png", 240, 64)
def test_badge(c):
    # The attempt count sits right of the coral part, the position ("3/10", black) on the white right end,
    # wide enough for "12/12". The coral is darkened for the white "テスト" to read at 4.5:1.
    pill = st.fill_for_label(st.CORAL, flat=True)
    c.rect(2, 6, 238, 62, fill="#b3352e", radius=28)
    c.rect(2, 2, 238, 58, fill=st.WHITE, outline=pill, width=3, radius=28)
    c.rect(2, 2, 104, 58, fill=pill, radius=28)
    c.rect(60, 2, 104, 58, fill=pill)
    c.text(52, 31, "テスト", size=22, color=st.WHITE, bold=True, anchor="mm")


@image("timer1.png", 440, 44)
def timer_frame(c):
    # 440 wide: with the seconds drawn right of it, the pair fits the narrowest phones.
    c.rect(2, 2, 438, 42, fill="#2f3850", radius=18)
    c.rect(6, 6, 434, 38, fill="#e9edf5", radius=14)


def _bar(color):
    def draw(c):
        # Placed at the frame's left edge and revealed from the left: inset to lie inside the frame.
        c.gradient_rect(6, 6, 434, 32, st.lighter(color, 0.3), color, radius=12)
    return draw


add_image("timer2_3.png", 436, 38, _bar(st.MINT))
add_image("timer2_1.png", 436, 38, _bar(st.CORAL))


@image("timer2_2.png", 24, 38)
def timer_end(c):
    # The bar's rounded right end, shown when the time is up; its right edge is the frame's inner edge.
    c.rect(0, 6, 18, 32, fill=st.CORAL, radius=10)


ANSWER_COLORS = {1: "#f2765f", 2: "#4aa3e8", 3: "#5cc36d", 4: "#f4b73c"}

for _k, _c in ANSWER_COLORS.items():
    def _answer(c, col=_c, k=_k):
        st.soft_shadow(c, 4, 4, 232, 100, 20, depth=3)
        c.rect(4, 4, 232, 100, fill=st.WHITE, outline=col, width=4, radius=20)
        c.circle(24, 52, 14, fill=st.fill_for_label(col, flat=True))
        c.text(24, 53, str(k), size=18, color=st.WHITE, bold=True, anchor="mm")

    def _highlight(c, col=_c):
        c.overlay(lambda l: l.rect(4, 4, 232, 100, fill=st.alpha(col, 110), outline=col, width=6, radius=20))
    # 236 wide: the columns stand 160 s apart from a point 7 left of the centre, so on the narrowest phones
    # (148 points) the left button just reaches the screen's edge; phones and tablets keep a clear gap.
    # 108 high: three lines of an answer at the least size fit inside the border.
    add_image(f"btn_answer{_k}_1.png", 236, 108, _answer)
    add_image(f"btn_answer{_k}_2.png", 236, 108, _highlight)


@image("maru.png", 300, 300, folder="util")
def maru(c):
    c.circle(150, 150, 120, outline=st.CORAL, width=34)


@image("batsu.png", 300, 300, folder="util")
def batsu(c):
    c.line([(55, 55), (245, 245)], color=st.NAVY, width=38)
    c.line([(245, 55), (55, 245)], color=st.NAVY, width=38)


def _count_frame(i):
    def draw(c):
        import math
        # a ring of sparkles that turns a seventh per frame behind the count digit
        c.circle(120, 120, 96, fill=(255, 255, 255, 50))
        for k in range(8):
            a = math.radians(i * 360 / 7 / 8 * 8 + k * 45)
            st.star(c, 120 + 98 * math.cos(a), 120 + 98 * math.sin(a), 14 if k % 2 else 9, fill=st.SUN)
    return draw


sheet("count.plist", [(f"count{i}.png", 240, 240, _count_frame(i)) for i in range(7)])

for _n, _mood in ((1, "surprised"), (2, "smile"), (3, "think"), (4, "happy")):
    character(f"countChara{_n}.png", 220, 240, st.SUN, _mood, arms="up" if _n == 4 else "side")


@image("count_start.png", 400, 140)
def count_start(c):
    c.text(200, 70, "スタート！", size=72, color=st.WHITE, bold=True, anchor="mm", stroke=9,
           stroke_color="#2f7fc8")
