"""Drawing surface for generated pictures.

Recipes draw in nominal pixels (the 1x image); a Canvas renders the same recipe at any density, so every
picture exists at the nominal and the double density with identical geometry. Colours are "#rrggbb" or
(r, g, b[, a]) tuples.
"""

from PIL import Image, ImageDraw, ImageFont

FONT_REGULAR = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FONT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
_font_cache = {}


def _rgba(color):
    """(r, g, b, a) of a "#rrggbb" / "#rrggbbaa" text or a 3- or 4-tuple."""
    if isinstance(color, str):
        h = color.lstrip("#")
        vals = [int(h[i:i + 2], 16) for i in range(0, len(h), 2)]
        return tuple(vals + [255] * (4 - len(vals)))
    return tuple(color) + (255,) * (4 - len(color))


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

    def text(self, x, y, s, size=14, color="#333333", bold=False, anchor="la", stroke=0, stroke_color=None,
             spacing=4, align="left"):
        """Draws `s` with its anchor at (x, y); anchors as Pillow's ("la" left-top, "mm" centre, ...).

        `stroke` (nominal pixels) outlines the glyphs in `stroke_color`; multi-line text uses `spacing`."""
        font = _font(size * self.density, bold)
        xy = (x * self.density, y * self.density)
        extra = {}
        if stroke:
            extra = {"stroke_width": self._w(stroke), "stroke_fill": stroke_color or color}
        if "\n" in s:
            self.draw.multiline_text(xy, s, font=font, fill=color, anchor=anchor, spacing=spacing * self.density,
                                     align=align, **extra)
        else:
            self.draw.text(xy, s, font=font, fill=color, anchor=anchor, **extra)

    def text_width(self, s, size=14, bold=False):
        """Width of `s` in nominal pixels."""
        return self.draw.textlength(s, font=_font(size * self.density, bold)) / self.density

    def gradient_rect(self, x0, y0, x1, y1, top, bottom, radius=0):
        """Fills a (rounded) rectangle with a vertical gradient from `top` to `bottom`."""
        from PIL import Image as _Image
        k = self.density
        box = [round(x0 * k), round(y0 * k), round(x1 * k), round(y1 * k)]
        w, h = max(1, box[2] - box[0]), max(1, box[3] - box[1])
        a, b = _rgba(top), _rgba(bottom)
        strip = _Image.new("RGBA", (1, h))
        for row in range(h):
            t = row / max(1, h - 1)
            strip.putpixel((0, row), tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(4)))
        fill = strip.resize((w, h))
        mask = _Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=radius * k, fill=255)
        self.paste(fill, box[0], box[1], mask)

    def paste(self, image, px, py, mask=None):
        """Alpha-composites `image` (device pixels) with its top-left at device pixel (px, py)."""
        from PIL import Image as _Image
        layer = _Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        if mask is not None:
            alpha = image.getchannel("A") if image.mode == "RGBA" else None
            if alpha is not None:
                from PIL import ImageChops
                mask = ImageChops.multiply(mask, alpha)
            image = image.copy()
            image.putalpha(mask)
        layer.paste(image, (px, py))
        self.image.alpha_composite(layer)
        self.draw = ImageDraw.Draw(self.image)

    def overlay(self, draw_fn):
        """Runs draw_fn(layer) on a transparent layer of the same geometry and composites it over this
        picture, so that translucent shapes blend instead of replacing what is under them."""
        layer = Canvas(self.width, self.height, self.density)
        draw_fn(layer)
        self.image.alpha_composite(layer.image)
        self.draw = ImageDraw.Draw(self.image)

    def save(self, path):
        self.image.save(path, optimize=True)
