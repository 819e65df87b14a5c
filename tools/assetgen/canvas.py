"""Drawing surface for generated pictures.

Recipes draw in nominal pixels (the 1x image); a Canvas renders the same recipe at any density, so every
picture exists at the nominal and the double density with identical geometry. Colours are "#rrggbb" or
(r, g, b[, a]) tuples.
"""

from PIL import Image, ImageDraw, ImageFont

FONT_REGULAR = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FONT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
_font_cache = {}


def _font(size_px, bold):
    key = (round(size_px), bold)
    if key not in _font_cache:
        # Face 0 of each Noto CJK collection is the Japanese one.
        _font_cache[key] = ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, key[0], index=0)
    return _font_cache[key]


class Canvas:
    """A width x height (nominal pixels) picture drawn at `density` device pixels per nominal pixel."""

    def __init__(self, width, height, density=1, background=(0, 0, 0, 0)):
        self.width, self.height, self.density = width, height, density
        self.image = Image.new("RGBA", (round(width * density), round(height * density)), background)
        self.draw = ImageDraw.Draw(self.image)

    def _p(self, pts):
        k = self.density
        return [(x * k, y * k) for x, y in pts]

    def _w(self, w):
        return max(1, round(w * self.density))

    # Coordinates: origin top-left, y down, in nominal pixels.
    def line(self, points, color="#333333", width=2):
        self.draw.line(self._p(points), fill=color, width=self._w(width), joint="curve")

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=2, radius=0):
        box = self._p([(x0, y0), (x1, y1)])
        if radius:
            self.draw.rounded_rectangle(box, radius=radius * self.density, fill=fill, outline=outline,
                                        width=self._w(width))
        else:
            self.draw.rectangle(box, fill=fill, outline=outline, width=self._w(width))

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=2):
        self.draw.ellipse(self._p([(x0, y0), (x1, y1)]), fill=fill, outline=outline, width=self._w(width))

    def circle(self, cx, cy, r, fill=None, outline=None, width=2):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill=fill, outline=outline, width=width)

    def polygon(self, points, fill=None, outline=None, width=2):
        self.draw.polygon(self._p(points), fill=fill)
        if outline:
            pts = list(points) + [points[0]]
            self.line(pts, color=outline, width=width)

    def arc(self, x0, y0, x1, y1, start, end, color="#333333", width=2):
        self.draw.arc(self._p([(x0, y0), (x1, y1)]), start, end, fill=color, width=self._w(width))

    def arrow(self, x0, y0, x1, y1, color="#333333", width=2, head=8):
        import math
        self.line([(x0, y0), (x1, y1)], color=color, width=width)
        a = math.atan2(y1 - y0, x1 - x0)
        left = (x1 - head * math.cos(a - 0.45), y1 - head * math.sin(a - 0.45))
        right = (x1 - head * math.cos(a + 0.45), y1 - head * math.sin(a + 0.45))
        self.polygon([(x1, y1), left, right], fill=color)

    def text(self, x, y, s, size=14, color="#333333", bold=False, anchor="la"):
        """Draws `s` with its anchor at (x, y); anchors as Pillow's ("la" left-top, "mm" centre, ...)."""
        self.draw.text((x * self.density, y * self.density), s, font=_font(size * self.density, bold),
                       fill=color, anchor=anchor)

    def save(self, path):
        self.image.save(path, optimize=True)
