"""The chapter menu, its chapter list and the weak-point list: title bar, navigation buttons, subject
characters, advice and recommendation windows, section cards, meters and list plates."""

from tools.assetgen import style as st
from tools.assetgen.catalog import add_image, image
from tools.assetgen.recipes.widgets import button_pair, character, text_lines, window


# Sizes follow the menu's placement formulas at the screen scale S (0.56 on phones, 0.75 on tablets) and a
# visible width of 148 to 240 points; each is noted where a formula constrains it. A full-HD phone's banner
# backdrop covers the bottom 25 points of every screen.

# The title bar: white on its face at 4.5:1.
TITLE_FACE = st.fill_for_label("#4a90e2", flat=True)
TITLE_LIP = st.darker(TITLE_FACE, 0.18)


@image("menuTitle.png", 640, 80)
def menu_title(c):
    # Full design width, as tall as the back and list buttons on its right end; on tall phones only the left
    # 290 px stay clear of those buttons, so the title is short.
    # (the title bar's bands in screens/common/TitleBar.cpp carry these two colours on to the right edge)
    c.rect(0, 0, 640, 74, fill=TITLE_FACE)
    c.rect(0, 72, 640, 80, fill=TITLE_LIP)
    c.text(24, 37, "Lumora", size=30, color=st.WHITE, bold=True, anchor="lm")


@image("btn_back2.png", 60, 80)
def btn_back(c):
    # The list button sits (w S + 7) S + 2 left of this one: at S 0.56 the two only clear each other when
    # this one is at most about 30 points wide, so it is an arrow, not a word.
    st.pill_button(c, 4, 10, 56, 70, "#8a97b2", radius=16)
    c.polygon([(18, 38), (38, 22), (38, 54)], fill=st.WHITE)


button_pair("btn_check3.png", None, 168, 80, "#ff7a8a", "にがて", size=26, pad=10)

PROPS = {
    1: lambda c, x, y, r: c.ellipse(x + r * 0.9, y - r * 0.2, x + r * 1.5, y + r * 0.4, fill="#6cc96f",
                                    outline="#3e8a4a", width=3),
    2: lambda c, x, y, r: c.arc(x + r * 0.8, y - r * 0.3, x + r * 1.5, y + r * 0.5, 90, 270, color="#e0463f",
                                width=r * 0.22),
    3: lambda c, x, y, r: c.polygon([(x + r * 1.0, y - r * 0.4), (x + r * 1.2, y - r * 0.4),
                                     (x + r * 1.5, y + r * 0.5), (x + r * 0.7, y + r * 0.5)], fill="#9fe3f5",
                                    outline="#3a8fb0", width=3),
    4: lambda c, x, y, r: c.circle(x + r * 1.15, y, r * 0.34, fill="#f4b73c", outline="#b87d12", width=3),
}


def _menu_character(k):
    # The character stands in the top 200 px; the rest is clear, so that it stays above the banner backdrop
    # and the advice button (placed 30 S below the picture's centre) sits at its feet, above the backdrop.
    def draw(c):
        r = 44
        cx, cy = 68, 150
        st.lumi(c, cx, cy, r, st.SUBJECTS[k][0], mood="smile", arms="side")
        PROPS[k](c, cx, cy, r)
    return draw


for _k in range(1, 5):
    add_image(f"menu_chara{_k}.png", 160, 368, _menu_character(_k), folder="illust")

ADVICE = {
    1: ("生物のコツ", ["からだのつくりは", "図といっしょに覚えよう。", "にがてな問題は", "「にがて」から復習！"]),
    2: ("物理のコツ", ["公式は意味を考えて", "使えるようにしよう。", "単位にも気をつけてね。"]),
    3: ("化学のコツ", ["化学式と反応は", "声に出して覚えよう。", "実験の手順も大切だよ。"]),
    4: ("地学のコツ", ["天気・地層・天体は", "図で流れをつかもう。", "身近な自然と結びつけて！"]),
}


def _advice(k):
    # 250 x 280 points: as wide as a tall phone's screen allows; its close button sits 22 to 48 points above
    # the bottom edge, in the middle, so the text keeps above that.
    title, lines = ADVICE[k]
    main, light, dark = st.SUBJECTS[k]

    def draw(c):
        window(c, 500, 560, title=title, color=main, title_color=dark)
        text_lines(c, 44, 150, ["チェックで覚えて、", "テストでたしかめよう！"], 30, color=st.ink_on(dark, st.PAPER),
                   step=46, bold=True)
        text_lines(c, 44, 270, lines, 27, step=44)
        st.lumi(c, 420, 390, 40, main, mood="wink", arms="up")
    return draw


for _k in range(1, 5):
    add_image(f"advice{_k}.png", 500, 560, _advice(_k))

button_pair("btn_advice_close.png", "btn_advice_close2.png", 240, 100, st.CORAL, "とじる", size=40)


@image("btn_advice.png", 64, 64)
def btn_advice(c):
    c.circle(32, 35, 28, fill="#e0a100")
    c.circle(32, 32, 28, fill=st.SUN)
    c.text(32, 32, "?", size=38, color=st.WHITE, bold=True, anchor="mm", stroke=2,
           stroke_color=st.fill_for_label("#e0a100", flat=True))


@image("recomend.png", 500, 440)
def recommend(c):
    # Its close button (at 0.8) covers the bottom-right quarter's lowest 45 points: text and stars keep clear.
    window(c, 500, 440, title="おすすめ", color=st.CORAL, title_color="#b3352e")
    text_lines(c, 250, 150, ["よくできました！", "テストに挑戦して", "力をたしかめよう！"], 32, step=54, bold=True,
               anchor="mm")
    st.star(c, 70, 350, 32, fill=st.SUN, outline="#e0a100")
    st.star(c, 150, 370, 22, fill=st.SUN, outline="#e0a100")


# --- chapter list -----------------------------------------------------------------------------------------
# In points, x from the card's left edge and y up from its bottom: the card is 260 x 56 (at most 262 wide, or
# its right end leaves a tall phone's screen); the title runs from x 50 at y 30 to 45 (up to 14 glyphs reach
# x 246); the row of meter, check, meter, test spans x 28 to 252 at y 4 to 28; the reset button and check box
# sit in a band from y 47 to 67 over the card's top edge, right of x 182, so that long titles pass under them.

@image("category2.png", 524, 136)
def chapter_header(c):
    # As wide as a tall phone's screen (at most 524 px), so that neither end is cut. Drawn in greys: the
    # list tints it with the subject's colour, so the band shows that colour a little deepened (white
    # titles stay legible on it) and the lip a darker shade. The number sits 15 points from the left
    # edge and the texts 6 points below the centre, so the band (30 points) is centred there, with the
    # bottom 13 points clear for the first card's reset band. The number's tab is translucent white, the
    # one way a multiplying tint leaves it light: the pale sky behind it lightens the subject's colour.
    top, bottom = 50, 110
    c.rect(0, top + 4, 524, bottom + 4, fill="#8c8c8c", radius=24)
    c.rect(0, top, 524, bottom, fill="#d2d2d2", radius=24)
    c.rect(12, top + 6, 512, top + 24, fill="#dedede", radius=9)
    # The tab ends a few points before the chapter title, which starts 33 points in on phones.
    c.rect(0, top, 58, bottom, fill=(255, 255, 255, 96), radius=24)
    c.rect(30, top, 58, bottom, fill=(255, 255, 255, 96))


CARD_TINTS = {1: ("#fffdf6", "#8fd3a0"), 2: ("#f4fbff", "#8fbfee"), 3: ("#fff8f0", "#f3b98a")}

for _k, (_tint, _edge) in CARD_TINTS.items():
    def _card(c, tint=_tint, edge=_edge):
        # Flush with the screen's left edge on every frame: square there, round on the right.
        st.plate(c, -20, 2, 516, 108, radius=18, fill=tint)
        c.rect(0, 2, 14, 108, fill=edge)
    add_image(f"card{_k}.png", 520, 112, _card)


@image("checkBox.png", 62, 62)
def check_box(c):
    # A 20-point box centred in a 31-point picture: the formula lifts the picture by its own height.
    c.rect(11, 11, 51, 51, fill=st.WHITE, outline="#b9bfcc", width=3, radius=8)


@image("checkMark.png", 62, 62)
def check_mark(c):
    c.rect(11, 11, 51, 51, fill=st.MINT, radius=8)
    c.line([(19, 31), (28, 41), (44, 21)], color=st.WHITE, width=6)


@image("btn_reset.png", 192, 80)
def btn_reset(c):
    # Drawn at half scale; the right 32 px stay clear, as the formula overlaps the check box by that much.
    st.pill_button(c, 0, 2, 160, 78, "#8a97b2", radius=30, label="リセット", size=32)


def _row_button(normal, pressed, color, label, size):
    # 50 x 26 points with its top at the card's middle: the pill keeps 3 points clear above it for the title.
    def make(is_pressed):
        def draw(c):
            st.pill_button(c, 2, 6, 98, 50, color, pressed=is_pressed, radius=18, label=label, size=size)
        return draw
    add_image(normal, 100, 52, make(False))
    add_image(pressed, 100, 52, make(True))


_row_button("btn_check.png", "btn_check2.png", st.MINT, "チェック", 20)
_row_button("btn_test.png", "btn_test2.png", st.CORAL, "テスト", 22)


def _meter(fill):
    # 52 x 24 points centred on its button; the percentage is drawn 3 S below that centre and its glyphs sit
    # lower still, so the bar fills the lower 16 points.
    def draw(c):
        if fill is None:
            c.rect(1, 15, 103, 47, fill=st.WHITE, outline="#c9ccd8", width=2, radius=14)
        else:
            c.gradient_rect(4, 18, 100, 44, st.lighter(fill, 0.45), st.lighter(fill, 0.15), radius=11)
    return draw


add_image("menuMeter_back.png", 104, 48, _meter(None))
add_image("menuMeter_check.png", 104, 48, _meter(st.MINT))
add_image("menuMeter_test.png", 104, 48, _meter(st.CORAL))


# --- weak-point list --------------------------------------------------------------------------------------
# The list lays its pictures out with offsets that do not scale, so their sizes are chosen for it. Rows are
# 84 points tall: the question text hangs from 15 S below the row's centre and its third line needs the
# lower half on tablets. The row texts start from the header's left edge and the check button ends 10
# unscaled points left of the row picture's right edge, so the header is as wide as the card (258 points,
# within a tall phone's 148-point screen at S 0.56) and the row and footer pictures are 273 points wide
# with the card inset 7.5 points each side: 10 points less its edge, so the button ends inside the card at
# S 0.75 as well as at 0.56. The footer is a row's height with its lip at the top, so that it closes the
# card right under the last row.

LIST_EDGE = "#f0c36a"
LIST_HEADER = "#ffe7a8"
LIST_ROW = (546, 168)
LIST_CARD = (15, 531)


@image("category.png", 320, 80)
def list_heading(c):
    # A ribbon with a notched right end; its body sits low so that the heading text (at 0.4 of the
    # picture's height) is centred on it.
    body = [(4, 10), (300, 10), (282, 45), (300, 80), (4, 80)]
    c.polygon([(x, y + 4) for x, y in body[:3]] + [(300, 80), (4, 80)], fill="#c7435a")
    c.polygon([(4, 8), (300, 8), (282, 42), (300, 76), (4, 76)], fill="#ff7a8a")
    c.rect(4, 8, 24, 76, fill="#ff7a8a", radius=10)
    c.line([(16, 66), (276, 66)], color=st.lighter("#ff7a8a", 0.35), width=2)


@image("nigateChara.png", 200, 400, folder="illust")
def list_character(c):
    # Lumi peeks over the top of the first subject's header, beside the heading: only the upper part of
    # the picture shows (the list draws the headers over the rest), so the figure sits at its top right.
    # The thought bubble ends 12 px short of the right edge, which a tall phone's screen cuts.
    st.lumi(c, 108, 64, 44, st.SUN, mood="think", arms="side")
    c.circle(158, 34, 7, fill=st.WHITE, outline="#b9bfcc", width=2)
    c.circle(172, 18, 10, fill=st.WHITE, outline="#b9bfcc", width=2)
    c.text(172, 18, "?", size=14, color=st.INK, bold=True, anchor="mm")


@image("nigateList_back1.png", LIST_CARD[1] - LIST_CARD[0], 80)
def list_subject_header(c):
    # A tab as wide as the row cards; the subject name sits in its lower half.
    w = LIST_CARD[1] - LIST_CARD[0]
    c.rect(0, 6, w, 80, fill=st.darker(LIST_HEADER, 0.12), radius=22)
    c.rect(0, 10, w, 80, fill=LIST_HEADER, radius=22)
    c.rect(0, 50, w, 80, fill=LIST_HEADER)
    c.rect(0, 76, w, 80, fill=LIST_EDGE)


@image("nigateList_back2.png", *LIST_ROW)
def list_row(c):
    x0, x1 = LIST_CARD
    h = LIST_ROW[1]
    c.rect(x0, 0, x1, h, fill=st.PAPER)
    c.rect(x0, 0, x0 + 5, h, fill=LIST_EDGE)
    c.rect(x1 - 5, 0, x1, h, fill=LIST_EDGE)
    c.rect(x0 + 20, h - 3, x1 - 20, h - 1, fill="#efe6d0")


@image("nigateList_back3.png", *LIST_ROW)
def list_footer(c):
    x0, x1 = LIST_CARD
    c.rect(x0, 0, x1, 30, fill=st.darker(LIST_EDGE, 0.1), radius=14)
    c.rect(x0, 0, x1, 14, fill=st.darker(LIST_EDGE, 0.1))
    c.rect(x0 + 5, 0, x1 - 5, 22, fill=st.PAPER, radius=10)
    c.rect(x0 + 5, 0, x1 - 5, 10, fill=st.PAPER)
