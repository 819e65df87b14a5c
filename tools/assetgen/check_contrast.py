#!/usr/bin/python3
"""Measures the text drawn into the generated pictures against what it is drawn on: every recipe picture is
painted twice, with its texts and without, and each text's own colour is set against the pixels under its
glyphs (the tenth percentile of the ratios, so a text on a gradient counts where it is weakest). A text with
an outline is read against its outline. 4.5:1, or 3:1 for bold text as large as a heading (LARGE_TEXT
nominal pixels and more). Texts over transparent pixels are left out: what shows there is the screen's.
Usage: check_contrast.py (prints one line per picture text, then the faults; exit 1 on a fault)"""

import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, ROOT)

from tools.assetgen import canvas as cv  # noqa: E402
from tools.assetgen import catalog, generate  # noqa: E402
from tools.assetgen import style as st  # noqa: E402

LARGE_TEXT = 48  # nominal pixels: 18 points and more wherever these pictures are drawn
CHANGED = 60     # summed channel difference that marks a pixel as the text's


def _hex(c):
    r, g, b = c[:3]
    return f"#{r:02x}{g:02x}{b:02x}"


def paint(recipe, with_text, texts):
    """The recipe painted at its nominal size; with `with_text` each text call is drawn and recorded."""
    original = cv.Canvas.text

    def text(self, x, y, s, size=14, color="#333333", bold=False, anchor="la", stroke=0, stroke_color=None,
             spacing=4, align="left"):
        if not with_text:
            return
        if self is canvas:  # texts of overlay layers land on the picture too, but rarely; keep to the main
            font = cv._font(size * self.density, bold)
            xy = (x * self.density, y * self.density)
            extra = {"stroke_width": self._w(stroke)} if stroke else {}
            if "\n" in s:
                box = self.draw.multiline_textbbox(xy, s, font=font, anchor=anchor, spacing=spacing, **extra)
            else:
                box = self.draw.textbbox(xy, s, font=font, anchor=anchor, **extra)
            texts.append({"text": s, "box": box, "color": cv._rgba(color), "size": size, "bold": bold,
                          "stroke": cv._rgba(stroke_color or color) if stroke else None})
        original(self, x, y, s, size, color, bold, anchor, stroke, stroke_color, spacing, align)

    cv.Canvas.text = text
    try:
        canvas = cv.Canvas(recipe.width, recipe.height, 1)
        recipe.draw(canvas)
    finally:
        cv.Canvas.text = original
    return canvas.image


def measure(recipe):
    """(text, ratio, needed, colour) of each text the recipe draws on opaque pixels."""
    texts = []
    shown = paint(recipe, True, texts)
    if not texts:
        return []
    behind = paint(recipe, False, [])
    out = []
    for t in texts:
        x0, y0, x1, y1 = (int(v) for v in t["box"])
        x0, y0, x1, y1 = max(0, x0), max(0, y0), min(shown.width, x1), min(shown.height, y1)
        ratios = []
        for y in range(y0, y1):
            for x in range(x0, x1):
                a, b = shown.getpixel((x, y)), behind.getpixel((x, y))
                if b[3] < 200 or sum(abs(a[i] - b[i]) for i in range(3)) < CHANGED:
                    continue
                ratios.append(st.contrast(_hex(t["color"]), _hex(t["stroke"] or b)))
        if len(ratios) < 4:
            continue
        ratios.sort()
        needed = 3.0 if t["bold"] and t["size"] >= LARGE_TEXT else 4.5
        out.append((t["text"], ratios[len(ratios) // 10], needed, _hex(t["color"])))
    return out


def recipes():
    generate.load_recipes()
    for key, recipe in sorted(catalog.IMAGES.items()):
        if not key.startswith("checkImages/"):  # the question pictures' diagrams are checked by their own
            yield key, recipe
    for key, sheet in sorted(catalog.SHEETS.items()):
        for frame in sheet.frames:
            yield f"{key}:{frame.name}", frame


class PictureTexts(unittest.TestCase):
    def test_every_text_in_a_picture_reads_against_what_it_is_drawn_on(self):
        faults = []
        for key, recipe in recipes():
            for text, ratio, needed, color in measure(recipe):
                print(f"{key}: '{text}' {color} {ratio:.2f}:1")
                if ratio < needed:
                    faults.append(f"{key}: text '{text}' in {color} at {ratio:.2f}:1, under {needed}:1")
        self.assertEqual(faults, [], "\n" + "\n".join(faults))


if __name__ == "__main__":
    unittest.main()
