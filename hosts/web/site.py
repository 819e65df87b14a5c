#!/usr/bin/env python3
"""Assembles the web build's static folder.

stage: copies the native build's assets for packaging, with the fonts subset to the characters the app's
sources and question files use and the PNG images requantised when pngquant is there; unchanged inputs are
taken from a cache, and the stamp file is rewritten only when the staged folder changed.
finish: copies the page, the module and its data package into the site folder, draws the home-screen
icons and writes the service worker with the list of files and a version made from their contents.
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

FONT_SUFFIXES = {".otf", ".ttf", ".ttc"}
# Source folders whose string literals the app shows.
TEXT_SOURCES = ("app", "screens", "content")
LITERAL = re.compile(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"')


def digest(*parts):
    h = hashlib.sha256()
    for p in parts:
        h.update(p if isinstance(p, bytes) else str(p).encode())
    return h.hexdigest()


def shown_characters(sources, assets):
    """Every character the app may draw with its font files: printable ASCII, the literals of its sources
    and the question files."""
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update("、。，．・ー「」『』（）！？：；〜…％＋－×÷＝→←↑↓○×△□■◆★☆")
    for folder in TEXT_SOURCES:
        for path in sorted((sources / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for m in LITERAL.finditer(path.read_text(encoding="utf-8", errors="replace")):
                    chars.update(m.group(1))
    for path in sorted((assets / "data").glob("question*.txt")):
        chars.update(path.read_text(encoding="utf-8", errors="replace"))
    return "".join(sorted(c for c in chars if c.isprintable() or c == " "))


def subset_font(src, dst, text):
    from fontTools import subset  # Debian python3-fonttools

    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(str(src), options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, str(dst), options)


def quantise_png(src, dst, pngquant):
    shutil.copyfile(src, dst)
    if not pngquant:
        return
    # Exit 98/99: the quantised file would be larger or too lossy; the original stays.
    subprocess.run([pngquant, "--quality=75-98", "--speed", "3", "--skip-if-larger", "--strip", "--force",
                    "--output", str(dst), str(src)], check=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def stage(args):
    assets, out, cache = Path(args.assets), Path(args.out), Path(args.cache)
    if not (assets / "images").is_dir():
        sys.exit(f"site.py: no assets in {assets}; build the native assets first")
    cache.mkdir(parents=True, exist_ok=True)
    text = shown_characters(Path(args.sources), assets)
    text_key = digest(text)
    pngquant = shutil.which("pngquant")
    if not pngquant:
        print("site.py: pngquant not found; images are packaged unchanged", file=sys.stderr)

    jobs = []
    for src in sorted(p for p in assets.rglob("*") if p.is_file()):
        rel = src.relative_to(assets)
        data = src.read_bytes()
        if rel.parts[0] == "fonts" and src.suffix in FONT_SUFFIXES:
            key, make = digest("font", data, text_key), lambda s, d: subset_font(s, d, text)
        elif src.suffix == ".png":
            key, make = digest("png", data, bool(pngquant)), lambda s, d: quantise_png(s, d, pngquant)
        else:
            key, make = None, None
        jobs.append((src, rel, key, make))

    pending = [(src, key, make) for src, rel, key, make in jobs if key and not (cache / key).exists()]
    if pending:
        from concurrent.futures import ThreadPoolExecutor

        def run(job):
            src, key, make = job
            tmp = cache / (key + ".tmp")
            make(src, tmp)
            os.replace(tmp, cache / key)

        with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            list(pool.map(run, pending))

    manifest = []
    wanted = set()
    for src, rel, key, _ in jobs:
        dst = out / rel
        wanted.add(dst)
        origin = cache / key if key else src
        dst.parent.mkdir(parents=True, exist_ok=True)
        if not dst.exists() or dst.stat().st_size != origin.stat().st_size or \
                dst.read_bytes() != origin.read_bytes():
            shutil.copyfile(origin, dst)
        manifest.append(f"{rel} {dst.stat().st_size}")
    for stale in [p for p in out.rglob("*") if p.is_file() and p not in wanted]:
        stale.unlink()

    stamp = Path(args.stamp)
    content = "\n".join(manifest) + "\n" + text_key + "\n"
    if not stamp.exists() or stamp.read_text() != content:
        stamp.write_text(content)


def draw_icon(font_path, size, maskable):
    from PIL import Image, ImageDraw, ImageFont

    img = Image.new("RGBA", (size, size))
    draw = ImageDraw.Draw(img)
    top, bottom = (27, 42, 74), (32, 122, 140)
    for y in range(size):
        t = y / (size - 1)
        draw.line([(0, y), (size, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    if not maskable:
        mask = Image.new("L", (size, size), 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, size - 1, size - 1], radius=size // 5, fill=255)
        img.putalpha(mask)
    glyph = "理"
    font = ImageFont.truetype(str(font_path), int(size * (0.46 if maskable else 0.6)))
    box = draw.textbbox((0, 0), glyph, font=font)
    x = (size - (box[2] - box[0])) / 2 - box[0]
    y = (size - (box[3] - box[1])) / 2 - box[1]
    draw.text((x + size * 0.01, y + size * 0.015), glyph, font=font, fill=(0, 0, 0, 90))
    draw.text((x, y), glyph, font=font, fill=(255, 255, 255, 255))
    return img


def finish(args):
    shell, module, site = Path(args.shell), Path(args.module), Path(args.site)
    if site.exists():
        shutil.rmtree(site)
    (site / "icons").mkdir(parents=True)
    for name in ("index.html", "lumora-shell.js", "records-backup.js", "manifest.webmanifest"):
        shutil.copyfile(shell / name, site / name)
    for name in ("lumora.js", "lumora.wasm", "lumora.data"):
        shutil.copyfile(module / name, site / name)
    font = Path(args.icon_font)
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        draw_icon(font, size, maskable).save(site / "icons" / name, optimize=True)

    files = sorted(str(p.relative_to(site)).replace(os.sep, "/") for p in site.rglob("*") if p.is_file())
    version = digest(*[(site / f).read_bytes() for f in files])[:16]
    cached = ["./"] + [f for f in files if f != "index.html"]
    worker = (shell / "sw.js.in").read_text()
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(cached))
    (site / "sw.js").write_text(worker)
    print(f"site.py: {site} ({len(files) + 1} files, version {version})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    s = sub.add_parser("stage")
    s.add_argument("--assets", required=True)
    s.add_argument("--sources", required=True)
    s.add_argument("--out", required=True)
    s.add_argument("--cache", required=True)
    s.add_argument("--stamp", required=True)
    f = sub.add_parser("finish")
    f.add_argument("--shell", required=True)
    f.add_argument("--module", required=True)
    f.add_argument("--site", required=True)
    f.add_argument("--icon-font", required=True)
    args = parser.parse_args()
    stage(args) if args.command == "stage" else finish(args)


if __name__ == "__main__":
    main()
