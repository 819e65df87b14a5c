"""Turns catalogue recipes into file contents: pictures at both densities, sprite sheets, bitmap fonts and
particle property lists. Every function returns [(relative path, bytes), ...] and touches no file."""

import math

from PIL import Image

from tools.assetgen import png
from tools.assetgen.canvas import Canvas, _font

DENSITIES = ((1, ""), (2, "@2x"))


def png_bytes(image):
    return png.encode(image)


def draw_picture(width, height, draw, density, ss=0):
    """Paints draw(canvas) at `density` device pixels per nominal pixel, supersampled `ss` times (0: three
    times for small pictures, twice for large ones) and reduced in premultiplied alpha so that edges over
    transparency keep their colour."""
    if not ss:
        ss = 3 if width * height * density * density <= 400_000 else 2
    canvas = Canvas(width, height, density * ss)
    draw(canvas)
    image = canvas.image
    if ss > 1:
        image = image.convert("RGBa").reduce(ss).convert("RGBA")
    expected = (round(width * density), round(height * density))
    if image.size != expected:
        image = image.resize(expected, Image.LANCZOS)
    return image


def density_name(name, suffix):
    stem, ext = name.rsplit(".", 1)
    return f"{stem}{suffix}.{ext}"


def render_image(recipe):
    return [(f"{recipe.folder}/{density_name(recipe.name, suffix)}",
             png_bytes(draw_picture(recipe.width, recipe.height, recipe.draw, d, recipe.ss)))
            for d, suffix in DENSITIES]


# --- property lists ---------------------------------------------------------------------------------------

def _plist_value(v, indent):
    pad = "    " * indent
    if isinstance(v, bool):
        return f"{pad}<{'true' if v else 'false'}/>"
    if isinstance(v, int):
        return f"{pad}<integer>{v}</integer>"
    if isinstance(v, float):
        return f"{pad}<real>{v:.6g}</real>"
    if isinstance(v, str):
        return f"{pad}<string>{v}</string>"
    if isinstance(v, dict):
        lines = [f"{pad}<dict>"]
        for k, item in v.items():
            lines.append(f"{pad}    <key>{k}</key>")
            lines.append(_plist_value(item, indent + 1))
        lines.append(f"{pad}</dict>")
        return "\n".join(lines)
    raise TypeError(f"no property-list form for {type(v).__name__}")


def plist_bytes(root):
    """An XML property list of nested dicts, texts, integers, reals and booleans."""
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n')
    return (head + _plist_value(root, 0) + "\n</plist>\n").encode("utf-8")


# --- sprite sheets ----------------------------------------------------------------------------------------

def pack_rows(sizes, max_width=1024, gap=2):
    """Shelf-packs (w, h) boxes left to right; returns their (x, y) and the page size, all in nominal pixels."""
    x = y = shelf = 0
    places, width = [], 0
    for w, h in sizes:
        if x and x + w > max_width:
            x, y, shelf = 0, y + shelf + gap, 0
        places.append((x, y))
        x += w + gap
        shelf = max(shelf, h)
        width = max(width, x - gap)
    return places, (width, y + shelf)


def render_sheet(recipe):
    places, (pw, ph) = pack_rows([(f.width, f.height) for f in recipe.frames])
    stem = recipe.name.rsplit(".", 1)[0]
    out = []
    for d, suffix in DENSITIES:
        page = Image.new("RGBA", (pw * d, ph * d), (0, 0, 0, 0))
        for f, (x, y) in zip(recipe.frames, places):
            page.alpha_composite(draw_picture(f.width, f.height, f.draw, d, f.ss), (x * d, y * d))
        out.append((f"{recipe.folder}/{stem}{suffix}.png", png_bytes(page)))
    frames = {}
    for f, (x, y) in zip(recipe.frames, places):
        frames[f.name] = {
            "frame": f"{{{{{x},{y}}},{{{f.width},{f.height}}}}}",
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": f"{{{{0,0}},{{{f.width},{f.height}}}}}",
            "sourceSize": f"{{{f.width},{f.height}}}",
        }
    root = {"frames": frames,
            "metadata": {"format": 2, "size": f"{{{pw},{ph}}}", "textureFileName": f"{stem}.png"}}
    out.append((f"{recipe.folder}/{recipe.name}", plist_bytes(root)))
    return out


# --- bitmap fonts -----------------------------------------------------------------------------------------

def render_bitmap_font(recipe):
    """Fixed-height cells, one per character, laid in rows; the .fnt describes the nominal page."""
    pad = math.ceil(recipe.stroke_width) + 2
    shadow_dy = max(1, round(recipe.size / 16)) if recipe.shadow else 0
    probe = Canvas(1, 1, 1)
    ascent, descent = _font(recipe.size, True).getmetrics()
    line_h = ascent + descent + 2 * pad + shadow_dy
    base = pad + ascent
    cells = []
    for ch in recipe.chars:
        adv = probe.text_width(ch, recipe.size, bold=True)
        cells.append((ch, adv, math.ceil(adv) + 2 * pad))
    places, (pw, ph) = pack_rows([(w, line_h) for _, _, w in cells], max_width=512)
    stem = recipe.name.rsplit(".", 1)[0]
    out = []
    for d, suffix in DENSITIES:
        page = Image.new("RGBA", (pw * d, ph * d), (0, 0, 0, 0))
        for (ch, adv, w), (x, y) in zip(cells, places):
            def draw(c, ch=ch):
                if recipe.shadow:
                    c.text(pad, base + shadow_dy, ch, size=recipe.size, color=recipe.shadow, bold=True,
                           anchor="ls", stroke=recipe.stroke_width, stroke_color=recipe.shadow)
                c.text(pad, base, ch, size=recipe.size, color=recipe.fill, bold=True, anchor="ls",
                       stroke=recipe.stroke_width, stroke_color=recipe.stroke)
            page.alpha_composite(draw_picture(w, line_h, draw, d), (x * d, y * d))
        out.append((f"{recipe.folder}/{stem}{suffix}.png", png_bytes(page)))
    lines = [
        f'info face="{stem}" size={recipe.size} bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        f'padding=0,0,0,0 spacing=2,2',
        f"common lineHeight={line_h} base={base} scaleW={pw} scaleH={ph} pages=1 packed=0",
        f'page id=0 file="{stem}.png"',
        f"chars count={len(cells)}",
    ]
    for (ch, adv, w), (x, y) in zip(cells, places):
        lines.append(f"char id={ord(ch)} x={x} y={y} width={w} height={line_h} xoffset={-pad} yoffset=0 "
                     f"xadvance={round(adv)} page=0 chnl=15")
    out.append((f"{recipe.folder}/{recipe.name}", ("\n".join(lines) + "\n").encode("utf-8")))
    return out


def render_particles(recipe):
    return [(f"{recipe.folder}/{recipe.name}", plist_bytes(recipe.values))]

