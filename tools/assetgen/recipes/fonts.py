"""The three bitmap fonts: the small count badge digits, the result score digits and the start count."""

from tools.assetgen import style as st
from tools.assetgen.catalog import bitmap_font

DIGITS = "0123456789"

# Drawn at half scale or less by the screens, so the nominal glyphs are large.
bitmap_font("checkCount.fnt", DIGITS + "/", size=44, fill=st.WHITE, stroke=st.CORAL, stroke_width=4)
bitmap_font("scrore.fnt", DIGITS, size=110, fill=st.SUN, stroke="#c46a00", stroke_width=8, shadow="#00000055")
bitmap_font("startCount.fnt", DIGITS, size=170, fill=st.WHITE, stroke="#2f7fc8", stroke_width=12,
            shadow="#00000044")
