#!/usr/bin/python3
"""Checks a generated asset tree: every picture has its double-density twin at exactly twice the size, sheet
frames and bitmap-font glyphs lie inside their pages, and a broken picture module stops the generator with
a message naming it. Usage: check_assets.py ASSET_DIR"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = None


def texture_of(text):
    """The textureFileName of a sheet or particle property list."""
    return re.search(r"<key>textureFileName</key>\s*<string>([^<]+)</string>", text).group(1)


def nominal_pngs():
    return [p for p in glob.glob(os.path.join(ASSETS, "*", "*.png")) if not p.endswith("@2x.png")]


class GeneratedTree(unittest.TestCase):
    def test_every_picture_has_an_exact_double_density_twin(self):
        pngs = nominal_pngs()
        self.assertGreater(len(pngs), 100)
        for p in pngs:
            twin = p[:-4] + "@2x.png"
            with self.subTest(picture=os.path.relpath(p, ASSETS)):
                self.assertTrue(os.path.exists(twin))
                w, h = Image.open(p).size
                self.assertEqual(Image.open(twin).size, (2 * w, 2 * h))

    def test_sheet_frames_lie_inside_their_pages(self):
        for plist in glob.glob(os.path.join(ASSETS, "anime", "*.plist")):
            text = open(plist, encoding="utf-8").read()
            if "<key>frames</key>" not in text:
                continue  # a particle list
            page = texture_of(text)
            pw, ph = Image.open(os.path.join(os.path.dirname(plist), page)).size
            frames = re.findall(r"\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>\s*<key>offset", text)
            self.assertTrue(frames, plist)
            for x, y, w, h in (map(int, f) for f in frames):
                self.assertLessEqual(x + w, pw, plist)
                self.assertLessEqual(y + h, ph, plist)

    def test_bitmap_font_glyphs_lie_inside_their_pages(self):
        fonts = glob.glob(os.path.join(ASSETS, "fonts", "*.fnt"))
        self.assertEqual(len(fonts), 3)
        for fnt in fonts:
            text = open(fnt, encoding="utf-8").read()
            page = re.search(r'page id=0 file="([^"]+)"', text).group(1)
            pw, ph = Image.open(os.path.join(os.path.dirname(fnt), page)).size
            self.assertIn(f"scaleW={pw} scaleH={ph}", text)
            chars = re.findall(r"char id=(\d+) x=(\d+) y=(\d+) width=(\d+) height=(\d+)", text)
            self.assertIn("48", [c[0] for c in chars], fnt)
            for _, x, y, w, h in (map(int, c) for c in chars):
                self.assertTrue(x + w <= pw and y + h <= ph, fnt)

    def test_particle_lists_name_an_existing_texture(self):
        lists = glob.glob(os.path.join(ASSETS, "anime", "score*_*.plist"))
        self.assertEqual(len(lists), 6)
        for plist in lists:
            text = open(plist, encoding="utf-8").read()
            self.assertTrue(glob.glob(os.path.join(ASSETS, "*", texture_of(text))), plist)


class BrokenPictureModule(unittest.TestCase):
    def run_with_module(self, source):
        with tempfile.TemporaryDirectory() as tmp:
            shutil.copytree(os.path.join(ROOT, "tools"), os.path.join(tmp, "tools"))
            os.makedirs(os.path.join(tmp, "assets", "data"))
            with open(os.path.join(tmp, "tools", "assetgen", "pictures", "subject9.py"), "w") as f:
                f.write(source)
            return subprocess.run([sys.executable, os.path.join(tmp, "tools", "assetgen", "generate.py"),
                                   "--out", os.path.join(tmp, "out"), "--only", "question_9"],
                                  capture_output=True, text=True)

    def test_import_and_draw_failures_stop_the_run_naming_the_module(self):
        cases = (("import missing_module_for_test\n", "subject9.py failed to import"),
                 ("def d(c):\n    raise RuntimeError('boom')\nPICTURES = {'question_9_1': (300, 180, d)}\n",
                  "question_9_1 in tools/assetgen/pictures/subject9.py failed to draw"))
        for source, message in cases:
            with self.subTest(message=message):
                result = self.run_with_module(source)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    ASSETS = sys.argv.pop(1)
    unittest.main()
