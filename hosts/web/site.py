#!/usr/bin/env python3
"""Assembles the web build's static folder.

stage: copies the native build's assets for packaging, with the fonts subset to the characters the app's
sources and question files use, the PNG images requantised when pngquant is there, and a nominal picture that
has a double-density variant reduced to a blank picture of its size (only its size is read); unchanged inputs are
taken from a cache, and the stamp file is rewritten only when the staged folder changed.
finish: packs the staged assets into packages by need (what the launch screen draws, what the top screen
draws and plays, then the rest by folder, each question file alone), names each package and the module by a
hash of its contents, writes the page with the list of them (what its loader fetches), copies the module,
draws the home-screen icons and writes the service worker with the list of files and a version made from
their contents.
"""
import argparse
import fnmatch
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

FONT_SUFFIXES = {".otf", ".ttf", ".ttc"}
# Part of the cache keys: a change of what subset_font() or quantise_png() do must change these.
FONT_SETTINGS = "desubroutinized, kern only"
PNGQUANT_SETTINGS = ["--quality=75-98", "--speed", "3"]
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
    # Desubroutinised outlines are larger raw but smaller compressed (365 kB against 381 kB gzip).
    options.desubroutinize = True
    # The app's text layout reads outlines, advances and pair kerning, never substitutions: the other
    # layout features' closure would add a thousand glyphs (2345 against 1355, 365 kB against 209 kB gzip
    # each) that no frame draws; screens drawn with either subset are identical to the pixel.
    options.layout_features = ["kern"]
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
    subprocess.run([pngquant, *PNGQUANT_SETTINGS, "--skip-if-larger", "--strip", "--force",
                    "--output", str(dst), str(src)], check=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def png_size(data):
    """Width and height from a PNG's header, or None."""
    if len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def blank_png(width, height):
    """A valid PNG of the given size whose pixels are all black, one bit each: a few hundred bytes."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    row = b"\x00" * (1 + (width + 7) // 8)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(row * height, 9)) + chunk(b"IEND", b""))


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
            key, make = digest("font", FONT_SETTINGS, data, text_key), lambda s, d: subset_font(s, d, text)
        elif src.suffix == ".png" and (src.with_name(src.stem + "@2x.png")).is_file() and png_size(data):
            # Beside a double-density variant, the nominal picture gives only its size: every frame draws
            # the denser pixels. Its own pixels would cost 727 kB the renderer never reads.
            size = png_size(data)
            key, make = digest("size-only", *size), lambda s, d, size=size: d.write_bytes(blank_png(*size))
        elif src.suffix == ".png":
            key = digest("png", PNGQUANT_SETTINGS, data, bool(pngquant))
            make = lambda s, d: quantise_png(s, d, pngquant)  # noqa: E731
        else:
            key, make = None, None
        jobs.append((src, rel, key, make))

    # One job per key: pictures of one size share their blank stand-in.
    pending = list({key: (src, key, make) for src, rel, key, make in jobs
                    if key and not (cache / key).exists()}.values())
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


# What the launch screen draws: it is in the first package, which the app cannot start without.
LAUNCH_FILES = ("images/coverImg-568h.png", "images/coverImg-568h@2x.png")
# What the top screen opens (its pictures, the Latin font of its percentages, its music and sounds): the
# second package, which the launch screen's five seconds wait for. Found by tracing the files the native
# host opens up to the top screen; a picture missing here would only come with the rest, which every tap
# waits for.
TOP_FILES = (
    "images/topBack*.png", "images/topMeter_*.png", "images/btn[1-4]_black*.png", "images/btn[1-4]_blue*.png",
    "images/btn_setting*.png", "images/icon-info*.png", "images/perfect*.png", "link/*", "anime/nigate_btn*",
    "utilities-images/whiteBg*.png", "fonts/arial.ttf", "fonts/budoux-ja.json", "sound/Science_app_opening_1.mp3",
    "sound/ScoreBarShow.mp3", "sound/PerfectMarkShow.mp3", "sound/bubble.mp3",
)
PACKAGE_ORDER = ("launch", "top")


def package_of(rel):
    """The package a staged file goes into: launch, top, then one per question file, per font file, per
    subject's question pictures, and per folder for the rest."""
    name = rel.as_posix()
    if name in LAUNCH_FILES:
        return "launch"
    if any(fnmatch.fnmatchcase(name, pattern) for pattern in TOP_FILES):
        return "top"
    folder = rel.parts[0] if len(rel.parts) > 1 else "root"
    if folder == "data" or (folder == "fonts" and rel.suffix in FONT_SUFFIXES):
        return folder + "-" + rel.stem
    if folder == "checkImages":
        m = re.search(r"_(\d+)_", rel.name)
        return "checkImages-" + (m.group(1) if m else "other")
    return folder


def pack(staged, site):
    """Writes the packages into site/pkg/ and returns their list, in the order the page fetches them:
    [{name, url, size, sha256, files: [[path, offset, length], ...]}]."""
    groups = {}
    for src in sorted(p for p in staged.rglob("*") if p.is_file()):
        rel = src.relative_to(staged)
        if any(part.startswith(".") for part in rel.parts):
            continue  # the generator's own bookkeeping, never read by the app
        groups.setdefault(package_of(rel), []).append((rel, src.read_bytes()))
    order = [n for n in PACKAGE_ORDER if n in groups] + sorted(n for n in groups if n not in PACKAGE_ORDER)
    (site / "pkg").mkdir(parents=True, exist_ok=True)
    packages = []
    for name in order:
        blob, files = bytearray(), []
        for rel, data in groups[name]:
            files.append(["/assets/" + rel.as_posix(), len(blob), len(data)])
            blob += data
        sha = hashlib.sha256(blob).hexdigest()
        url = f"pkg/{name}.{sha[:16]}.data"
        (site / url).write_bytes(blob)
        packages.append({"name": name, "url": url, "size": len(blob), "sha256": sha, "files": files})
    return packages


def hashed_copy(src, site, stem, suffix):
    data = src.read_bytes()
    name = f"{stem}.{digest(data)[:16]}{suffix}"
    (site / name).write_bytes(data)
    return name, len(data), hashlib.sha256(data).hexdigest()


def finish(args):
    shell, module, site = Path(args.shell), Path(args.module), Path(args.site)
    if site.exists():
        shutil.rmtree(site)
    (site / "icons").mkdir(parents=True)
    for name in ("lumora-shell.js", "records-backup.js", "manifest.webmanifest"):
        shutil.copyfile(shell / name, site / name)
    script, _, _ = hashed_copy(module / "lumora.js", site, "lumora", ".js")
    wasm, wasm_size, wasm_sha = hashed_copy(module / "lumora.wasm", site, "lumora", ".wasm")
    packages = pack(Path(args.staged), site)
    boot = {"script": script, "module": {"url": wasm, "size": wasm_size, "sha256": wasm_sha}, "packages": packages}
    page = (shell / "index.html").read_text()
    # Inside a <script type="application/json">: "</" must not end it early.
    page = page.replace("@BOOT@", json.dumps(boot, separators=(",", ":")).replace("</", "<\\/"))
    page = page.replace("@SCRIPT@", script).replace("@MODULE@", wasm)
    page = page.replace("@FIRST_PACKAGE@", packages[0]["url"])
    (site / "index.html").write_text(page)
    font = Path(args.icon_font)
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        draw_icon(font, size, maskable).save(site / "icons" / name, optimize=True)

    files = sorted(str(p.relative_to(site)).replace(os.sep, "/") for p in site.rglob("*") if p.is_file())
    version = digest(*[(site / f).read_bytes() for f in files])[:16]
    # Files named by their contents never change under their name: the worker keeps them across versions.
    immutable = [script, wasm] + [p["url"] for p in packages]
    cached = ["./"] + [f for f in files if f != "index.html" and f not in immutable]
    worker = (shell / "sw.js.in").read_text()
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(cached))
    worker = worker.replace("@PACKAGES@", json.dumps(immutable))
    (site / "sw.js").write_text(worker)
    print(f"site.py: {site} ({len(files) + 1} files, {len(packages)} packages, version {version})")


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
    f.add_argument("--staged", required=True)
    f.add_argument("--site", required=True)
    f.add_argument("--icon-font", required=True)
    args = parser.parse_args()
    stage(args) if args.command == "stage" else finish(args)


if __name__ == "__main__":
    main()
