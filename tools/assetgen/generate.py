#!/usr/bin/python3
"""Generates every asset of the app into OUT/<folder>/<name>: pictures at both densities, sprite sheets,
bitmap fonts, particle lists, sounds, the packaged fonts and the hand-written data files.

Usage: generate.py --out DIR [--cache DIR] [--jobs N] [--only SUBSTRING] [--phrase-model FILE]
--phrase-model: the Japanese phrase model's source in the installed package (its weights as one JSON object
after "model ... ="); its weights are written to fonts/budoux-ja.json, its package's licence beside them.
Output is deterministic; files whose bytes did not change are not rewritten, and files a previous run made
that are no longer produced are removed (the run's manifest is OUT/.assetgen-manifest).
"""

import argparse
import glob
import importlib
import json
import multiprocessing
import os
import pkgutil
import sys
import traceback

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, ROOT)

from tools.assetgen import catalog, render  # noqa: E402

MANIFEST = ".assetgen-manifest"
PICTURE_DIR = os.path.join(ROOT, "tools", "assetgen", "pictures")
# Pictures the cards load before the first record names one; a neutral stand-in when no module draws them.
REQUIRED_PICTURES = ("question_1_6", "question_1_7")


class GenerationError(Exception):
    pass


def load_recipes():
    """Imports every recipe module, then every subject picture module, registering their assets."""
    recipe_dir = os.path.join(ROOT, "tools", "assetgen", "recipes")
    for info in sorted(pkgutil.iter_modules([recipe_dir]), key=lambda m: m.name):
        importlib.import_module(f"tools.assetgen.recipes.{info.name}")
    drawn = set()
    for path in sorted(glob.glob(os.path.join(PICTURE_DIR, "subject*.py"))):
        module_name = os.path.splitext(os.path.basename(path))[0]
        rel = f"tools/assetgen/pictures/{module_name}.py"
        try:
            module = importlib.import_module(f"tools.assetgen.pictures.{module_name}")
        except Exception as e:  # any fault of a picture module stops the build, naming it
            raise GenerationError(f"picture module {rel} failed to import: {type(e).__name__}: {e}") from e
        pictures = getattr(module, "PICTURES", None)
        if pictures is None:  # a module still being written: nothing to draw yet
            print(f"assetgen: warning: picture module {rel} defines no PICTURES yet", file=sys.stderr)
            continue
        if not isinstance(pictures, dict):
            raise GenerationError(f"picture module {rel}: PICTURES must be a dict")
        for stem, entry in sorted(pictures.items()):
            try:
                width, height, draw = entry
            except (TypeError, ValueError) as e:
                raise GenerationError(f"picture {stem} in {rel}: entry must be (width, height, draw)") from e
            catalog.add_image(f"{stem}.png", width, height, _picture_draw(rel, stem, draw), folder="checkImages")
            drawn.add(stem)
    from tools.assetgen.recipes import shell
    for stem in REQUIRED_PICTURES:
        if stem not in drawn:
            catalog.add_image(f"{stem}.png", 300, 180, shell.placeholder_picture, folder="checkImages")


def _picture_draw(rel, stem, draw):
    def wrapped(canvas):
        try:
            draw(canvas)
        except Exception as e:
            raise GenerationError(f"picture {stem} in {rel} failed to draw: {type(e).__name__}: {e}") from e
    return wrapped


def tasks(only):
    jobs = [("image", k) for k in catalog.IMAGES] + [("sheet", k) for k in catalog.SHEETS] + \
           [("font", k) for k in catalog.BITMAP_FONTS] + [("particles", k) for k in catalog.PARTICLES] + \
           [("sound", k) for k in catalog.SOUNDS]
    if only:
        jobs = [j for j in jobs if only in j[1]]
    # Sounds and large pictures first, so the pool's tail is short.
    weight = {"sound": 0, "sheet": 1, "font": 2, "image": 3, "particles": 4}
    return sorted(jobs, key=lambda j: (weight[j[0]], j[1]))


_cache_dir = None


def _init_worker(cache_dir):
    global _cache_dir
    _cache_dir = cache_dir


def run_task(job):
    """Renders one catalogue entry; returns (job, [(path, bytes)], error text or None)."""
    kind, key = job
    try:
        if kind == "image":
            return job, render.render_image(catalog.IMAGES[key]), None
        if kind == "sheet":
            return job, render.render_sheet(catalog.SHEETS[key]), None
        if kind == "font":
            return job, render.render_bitmap_font(catalog.BITMAP_FONTS[key]), None
        if kind == "particles":
            return job, render.render_particles(catalog.PARTICLES[key]), None
        from tools.assetgen import sound
        recipe = catalog.SOUNDS[key]
        samples = recipe.synth()
        return job, [(key, sound.encode_mp3(sound.wav_bytes(samples), _cache_dir))], None
    except GenerationError as e:
        return job, [], str(e)
    except Exception as e:
        return job, [], f"{kind} {key} failed: {type(e).__name__}: {e}\n{traceback.format_exc()}"


def packaged_files():
    """The fonts, their licences and the hand-written data files: [(path, bytes)]."""
    from fontTools.ttLib import TTCollection
    import io
    out = []
    noto = "/usr/share/fonts/opentype/noto"
    for src, name in ((f"{noto}/NotoSansCJK-Bold.ttc", "KozGoPro-Bold.otf"),
                      (f"{noto}/NotoSansCJK-Regular.ttc", "system.otf")):
        buf = io.BytesIO()
        # Face 0 of each collection is the Japanese one; the timestamp is kept so the bytes are stable.
        TTCollection(src, recalcTimestamp=False).fonts[0].save(buf)
        out.append((f"fonts/{name}", buf.getvalue()))
    for src, dst in (("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/arial.ttf"),
                     ("/usr/share/doc/fonts-noto-cjk/copyright", "fonts/LICENSE-Noto-CJK.txt"),
                     ("/usr/share/doc/fonts-dejavu-core/copyright", "fonts/LICENSE-DejaVu.txt")):
        with open(src, "rb") as f:
            out.append((dst, f.read()))
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "data", "question*.txt"))):
        with open(path, "rb") as f:
            out.append((f"data/{os.path.basename(path)}", f.read()))
    return out


PHRASE_GROUPS = {f"UW{i}" for i in range(1, 7)} | {f"BW{i}" for i in range(1, 4)} | \
    {f"TW{i}" for i in range(1, 5)}


def phrase_model_files(source):
    """The model's weights as compact JSON and a licence note from its package: [(path, bytes)]."""
    with open(source, encoding="utf-8") as f:
        text = f.read()
    start = text.find("{", text.find("=", text.find("model")))
    end = text.rfind("}")
    try:
        model = json.loads(text[start:end + 1])
    except ValueError as e:
        raise GenerationError(f"phrase model {source}: no JSON object after 'model ... =': {e}") from e
    if not isinstance(model, dict) or not model or not set(model) <= PHRASE_GROUPS or not all(
            isinstance(g, dict) and all(isinstance(v, int) for v in g.values()) for g in model.values()):
        raise GenerationError(f"phrase model {source}: not an object of feature groups of integer weights")
    package_json = os.path.join(os.path.dirname(source), "..", "..", "..", "package.json")
    with open(package_json, encoding="utf-8") as f:
        package = json.load(f)
    weights = json.dumps(model, ensure_ascii=False, separators=(",", ":"), sort_keys=True)
    licence = (f"fonts/budoux-ja.json: the Japanese model of the npm package {package['name']} "
               f"{package['version']}, licence {package['license']}.\n")
    return [("fonts/budoux-ja.json", weights.encode("utf-8")), ("fonts/LICENSE-BudouX.txt", licence.encode("utf-8"))]


def write_if_changed(out_dir, rel, data):
    path = os.path.join(out_dir, rel)
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def main(argv):
    ap = argparse.ArgumentParser(description="Generate the app's assets.")
    ap.add_argument("--out", required=True, help="asset root to fill")
    ap.add_argument("--cache", help="folder for cached MP3 encodes")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", help="only assets whose path contains this text (for previews)")
    ap.add_argument("--phrase-model", help="the phrase model's source file in its installed package")
    args = ap.parse_args(argv)
    out_dir = os.path.abspath(args.out)
    try:
        load_recipes()
    except GenerationError as e:
        print(f"assetgen: error: {e}", file=sys.stderr)
        return 1
    for folder in catalog.FOLDERS:
        os.makedirs(os.path.join(out_dir, folder), exist_ok=True)

    produced, errors, written = [], [], 0
    ctx = multiprocessing.get_context("fork")
    with ctx.Pool(max(1, args.jobs), initializer=_init_worker, initargs=(args.cache,)) as pool:
        for job, files, error in pool.imap_unordered(run_task, tasks(args.only)):
            if error:
                errors.append(error)
                continue
            for rel, data in files:
                written += write_if_changed(out_dir, rel, data)
                produced.append(rel)
    if not args.only:
        packaged = packaged_files()
        if args.phrase_model:
            try:
                packaged += phrase_model_files(args.phrase_model)
            except (GenerationError, OSError, KeyError, ValueError) as e:
                errors.append(f"phrase model: {e}")
        for rel, data in packaged:
            written += write_if_changed(out_dir, rel, data)
            produced.append(rel)
    if errors:
        for e in sorted(errors):
            print(f"assetgen: error: {e}", file=sys.stderr)
        return 1
    if not args.only:
        manifest = os.path.join(out_dir, MANIFEST)
        if os.path.exists(manifest):
            keep = set(produced)
            with open(manifest, encoding="utf-8") as f:
                for rel in f.read().split("\n"):
                    if rel and rel not in keep and os.path.exists(os.path.join(out_dir, rel)):
                        os.remove(os.path.join(out_dir, rel))
        write_if_changed(out_dir, MANIFEST, ("\n".join(sorted(produced)) + "\n").encode("utf-8"))
    print(f"assetgen: {len(produced)} files, {written} written, in {out_dir}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
