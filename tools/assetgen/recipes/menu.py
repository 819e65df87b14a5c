"""The chapter menu, its chapter list and the weak-point list: title bar, navigation buttons, subject
characters, advice and recommendation windows, section cards, meters and list plates."""

from tools.assetgen import style as st
from tools.assetgen.catalog import add_image, image
from tools.assetgen.recipes.widgets import button_pair, character, text_lines, window


@image("menuTitle.png", 640, 80)
def menu_title(c):
    # Full design width and as tall as the back and list buttons that sit on its right end.
    c.rect(0, 0, 640, 74, fill="#4a90e2")
    c.rect(0, 72, 640, 80, fill="#3a78c2")
    c.text(28, 37, "Lumora", size=32, color=st.WHITE, bold=True, anchor="lm")


button_pair("btn_back2.png", None, 140, 80, "#8a97b2", "もどる", size=26)
button_pair("btn_check3.png", None, 160, 80, "#ff7a8a", "にがて", size=26)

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

for _k in range(1, 5):
    character(f"menu_chara{_k}.png", 240, 260, st.SUBJECTS[_k][0], "smile", arms="side", prop=PROPS[_k])

ADVICE = {
    1: ("生物のコツ", ["からだのつくりは", "図といっしょに覚えよう。", "にがてな問題は", "「にがて」から復習できるよ。"]),
    2: ("物理のコツ", ["公式は意味を考えて", "使えるようにしよう。", "単位にも気をつけてね。"]),
    3: ("化学のコツ", ["化学式と反応は", "声に出して覚えよう。", "実験の手順も大切だよ。"]),
    4: ("地学のコツ", ["天気・地層・天体は", "図で流れをつかもう。", "身近な自然と結びつけてね。"]),
}


def _advice(k):
    title, lines = ADVICE[k]
    main, light, dark = st.SUBJECTS[k]

    def draw(c):
        window(c, 560, 600, title=title, color=main, title_color=dark)
        text_lines(c, 60, 160, ["チェックで覚えて、", "テストでたしかめよう！"], 30, color=dark, step=48, bold=True)
        text_lines(c, 60, 290, lines, 28, step=46)
        st.lumi(c, 460, 500, 50, main, mood="wink", arms="up")
    return draw


for _k in range(1, 5):
    add_image(f"advice{_k}.png", 560, 600, _advice(_k))

button_pair("btn_advice_close.png", "btn_advice_close2.png", 240, 100, st.CORAL, "とじる", size=40)


@image("btn_advice.png", 100, 100)
def btn_advice(c):
    c.circle(50, 54, 44, fill="#e0a100")
    c.circle(50, 50, 44, fill=st.SUN)
    c.text(50, 50, "?", size=56, color=st.WHITE, bold=True, anchor="mm", stroke=3, stroke_color="#e0a100")


@image("recomend.png", 560, 460)
def recommend(c):
    window(c, 560, 460, title="おすすめ", color=st.CORAL, title_color="#b3352e")
    text_lines(c, 280, 150, ["よくできました！", "テストに挑戦して", "力をたしかめよう！"], 32, step=56, bold=True,
               anchor="mm")
    st.star(c, 90, 360, 36, fill=st.SUN, outline="#e0a100")
    st.star(c, 470, 360, 36, fill=st.SUN, outline="#e0a100")


# --- chapter list -----------------------------------------------------------------------------------------

@image("category2.png", 600, 80)
def chapter_header(c):
    c.rect(4, 6, 596, 78, fill="#2f6db3", radius=20)
    c.rect(4, 2, 596, 74, fill="#4a90e2", radius=20)
    c.circle(44, 38, 28, fill=st.WHITE)


CARD_TINTS = {1: "#fffdf6", 2: "#f4fbff", 3: "#fff8f0"}

for _k, _tint in CARD_TINTS.items():
    def _card(c, tint=_tint):
        st.plate(c, 6, 4, 634, 94, radius=18, fill=tint)
    add_image(f"card{_k}.png", 640, 100, _card)


@image("checkBox.png", 48, 48)
def check_box(c):
    c.rect(4, 4, 44, 44, fill=st.WHITE, outline="#b9bfcc", width=3, radius=8)


@image("checkMark.png", 48, 48)
def check_mark(c):
    c.rect(4, 4, 44, 44, fill=st.MINT, radius=8)
    c.line([(12, 24), (21, 34), (37, 14)], color=st.WHITE, width=6)


button_pair("btn_reset.png", None, 120, 72, "#8a97b2", "リセット", size=24)
button_pair("btn_check.png", "btn_check2.png", 140, 52, st.MINT, "チェック", size=22)
button_pair("btn_test.png", "btn_test2.png", 140, 52, st.CORAL, "テスト", size=22)


def _meter(fill):
    def draw(c):
        if fill is None:
            c.rect(1, 2, 119, 22, fill=st.WHITE, outline="#c9ccd8", width=2, radius=10)
        else:
            c.gradient_rect(4, 5, 116, 19, st.lighter(fill, 0.3), fill, radius=7)
    return draw


add_image("menuMeter_back.png", 120, 24, _meter(None))
add_image("menuMeter_check.png", 120, 24, _meter(st.MINT))
add_image("menuMeter_test.png", 120, 24, _meter(st.CORAL))


# --- weak-point list --------------------------------------------------------------------------------------
# The list lays its pictures out with offsets that do not scale, so their sizes are chosen for it: rows are
# 75 points tall, room for the section title over three lines of question text at every screen size; the
# row texts start from the header's
# left edge and the check button from the row picture's right edge, so the header is 566 px wide (tall
# phones still show the texts' first characters) and the row and footer pictures 620 px (the button clear
# of the question text), with the card drawn as wide as the header; the footer is a row's height with its
# lip at the top, so that it closes the card right under the last row.

LIST_EDGE = "#f0c36a"
LIST_HEADER = "#ffe7a8"
LIST_CARD = (27, 593)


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
    st.lumi(c, 120, 64, 44, st.SUN, mood="think", arms="side")
    c.circle(170, 34, 7, fill=st.WHITE, outline="#b9bfcc", width=2)
    c.circle(184, 18, 10, fill=st.WHITE, outline="#b9bfcc", width=2)
    c.text(184, 18, "?", size=14, color=st.INK, bold=True, anchor="mm")


@image("nigateList_back1.png", 566, 80)
def list_subject_header(c):
    # A tab as wide as the row cards; the subject name sits in its lower half.
    c.rect(0, 6, 566, 80, fill=st.darker(LIST_HEADER, 0.12), radius=22)
    c.rect(0, 10, 566, 80, fill=LIST_HEADER, radius=22)
    c.rect(0, 50, 566, 80, fill=LIST_HEADER)
    c.rect(0, 76, 566, 80, fill=LIST_EDGE)


@image("nigateList_back2.png", 620, 150)
def list_row(c):
    x0, x1 = LIST_CARD
    c.rect(x0, 0, x1, 150, fill=st.PAPER)
    c.rect(x0, 0, x0 + 5, 150, fill=LIST_EDGE)
    c.rect(x1 - 5, 0, x1, 150, fill=LIST_EDGE)
    c.rect(x0 + 24, 147, x1 - 24, 149, fill="#efe6d0")


@image("nigateList_back3.png", 620, 150)
def list_footer(c):
    x0, x1 = LIST_CARD
    c.rect(x0, 0, x1, 30, fill=st.darker(LIST_EDGE, 0.1), radius=14)
    c.rect(x0, 0, x1, 14, fill=st.darker(LIST_EDGE, 0.1))
    c.rect(x0 + 5, 0, x1 - 5, 22, fill=st.PAPER, radius=10)
    c.rect(x0 + 5, 0, x1 - 5, 10, fill=st.PAPER)
