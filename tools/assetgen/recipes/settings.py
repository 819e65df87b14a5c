"""The settings screen, the yes/no dialog and the information screen (credits)."""

from tools.assetgen import style as st
from tools.assetgen.catalog import image
from tools.assetgen.recipes.shell import BG_H, BG_W

@image("setting_back.png", BG_W, BG_H)
def setting_back(c):
    # Tablets crop the top and bottom of this picture, so it carries no band the headings rely on.
    c.gradient_rect(0, 0, BG_W, BG_H, "#fbfcff", "#eaf1fb")
    c.ellipse(-120, 1000, 420, 1300, fill="#dcebf9")
    c.ellipse(300, 1020, 800, 1320, fill="#d3e6f8")
    # No character: the rows reach the lower part of the screen since the backup section came, and its
    # separators would cross it.


@image("setting_backBtn_ja.png", 220, 72)
def setting_back_button(c):
    # The pill fills the upper part; the transparent foot keeps it clear of the first heading, also on
    # tablets, where the button is drawn larger at the same place.
    st.pill_button(c, 8, 2, 212, 50, "#4a90e2", radius=24, white_text=True)
    c.polygon([(40, 25), (56, 14), (56, 36)], fill=st.WHITE)
    c.text(130, 25, "もどる", size=26, color=st.WHITE, bold=True, anchor="mm")


@image("setting_line.png", 640, 4, ss=1)
def setting_line(c):
    c.rect(0, 0, 640, 4, fill="#d9dee8")


def _switch(on):
    def draw(c):
        track = st.fill_for_label(st.MINT if on else "#c3c7d1", flat=True)
        c.rect(4, 6, 116, 50, fill=st.darker(track, 0.15), radius=22)
        c.rect(4, 4, 116, 48, fill=track, radius=22)
        c.text(38 if on else 82, 27, "ON" if on else "OFF", size=16, color=st.WHITE, bold=True, anchor="mm")
        kx = 92 if on else 28
        c.circle(kx, 29, 19, fill=st.darker(track, 0.25))
        c.circle(kx, 26, 19, fill=st.WHITE)
    return draw


image("switch-on.png", 120, 56)(_switch(True))
image("switch-off.png", 120, 56)(_switch(False))


# --- confirmation dialog ------------------------------------------------------------------------------

@image("modalwindow.png", 560, 440, folder="utilities-images")
def modal_window(c):
    st.plate(c, 8, 8, 552, 428, radius=36, fill=st.PAPER, edge="#f0c36a", width=5)
    c.rect(8, 8, 552, 84, fill="#ffe7a8", radius=36)
    c.rect(8, 60, 552, 84, fill="#ffe7a8")
    c.text(280, 48, "かくにん", size=30, color=st.ink_on("#9a6a00", "#ffe7a8"), bold=True, anchor="mm")
    st.lumi(c, 70, 46, 26, st.SUN, mood="surprised", leaf=True)


@image("btn_modalclose.png", 88, 88, folder="utilities-images")
def modal_close(c):
    c.circle(44, 47, 38, fill="#c74555")
    c.circle(44, 44, 38, fill="#f0677a")
    c.line([(30, 30), (58, 58)], color=st.WHITE, width=8)
    c.line([(58, 30), (30, 58)], color=st.WHITE, width=8)


@image("btn_yes_ja.png", 180, 80, folder="utilities-images")
def btn_yes(c):
    st.pill_button(c, 4, 4, 176, 76, st.CORAL, label="はい", size=30)


@image("btn_no_ja.png", 180, 80, folder="utilities-images")
def btn_no(c):
    st.pill_button(c, 4, 4, 176, 76, "#8a97b2", label="いいえ", size=30)


# --- information screen -------------------------------------------------------------------------------

CREDITS = (
    ("アプリ", ("Lumora 中学理科 一問一答",)),
    ("企画・制作", ("Lumora 制作チーム",)),
    ("フォント", ("Noto Sans CJK JP（SIL Open Font License）", "DejaVu Sans（DejaVu Fonts License）")),
)


@image("credit.png", BG_W, BG_H)
def credit(c):
    # Anchored at the top and cropped at the bottom on tablets, where the report button, drawn larger,
    # reaches up to about 680 pixels: everything that matters stays in the upper 670 pixels.
    st.sky(c, BG_W, BG_H, top="#d7efff", bottom="#fffaf0", seed=11)
    st.plate(c, 64, 130, 576, 596, radius=40)  # inside the 526-pixel column the narrowest phones show
    st.lumi(c, BG_W / 2, 205, 42, st.SUN, mood="happy", arms="up")
    c.text(BG_W / 2, 292, "Lumora", size=54, color="#2f7fc8", bold=True, anchor="mm")
    c.text(BG_W / 2, 342, "このアプリについて", size=24, color=st.INK_SOFT, bold=True, anchor="mm")
    y = 382
    for role, lines in CREDITS:
        c.text(92, y, role, size=22, color=st.ink_on("#2f7fc8", st.PAPER), bold=True, anchor="lm")
        y += 30
        for line in lines:
            c.text(110, y, line, size=20, color=st.INK, anchor="lm")
            y += 30
        y += 4
    c.text(BG_W / 2, 628, "まちがいを見つけたら", size=22, color=st.INK_SOFT, bold=True, anchor="mm")
    c.text(BG_W / 2, 660, "下のボタンから教えてください", size=22, color=st.INK_SOFT, bold=True, anchor="mm")


@image("btn_report.png", 440, 100)
def btn_report(c):
    st.pill_button(c, 6, 6, 434, 94, st.MINT, label="エラーを報告する", size=34)


@image("btn_close3.png", 120, 120)
def btn_close3(c):
    c.circle(60, 64, 54, fill="#2f6db3")
    c.circle(60, 60, 54, fill=st.WHITE, outline="#4a90e2", width=6)
    c.line([(40, 40), (80, 80)], color="#4a90e2", width=11)
    c.line([(80, 40), (40, 80)], color="#4a90e2", width=11)
