"""The asset generator's PNG writer: every mode it writes comes back pixel for pixel and in the same mode
through an independent decoder, rows are only ever stored unfiltered or as the difference from the row
above, and modes it does not write itself still give a readable file."""

import io
import os
import struct
import sys
import unittest
import zlib

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
from tools.assetgen import png  # noqa: E402


def row_filters(data):
    """The filter byte of every row of a non-interlaced 8-bit PNG."""
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, _, colour_type, _, _, _ = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour_type]
    raw = zlib.decompress(idat)
    stride = width * channels + 1
    return {raw[y * stride] for y in range(height)}


def picture(mode, width, height, seed):
    """Smooth areas, hard edges and noise, so that both filters get chosen."""
    rng = np.random.default_rng(seed)
    bands = len(mode)
    y, x = np.mgrid[0:height, 0:width]
    smooth = (x * 3 + y * 5)[..., None] + np.arange(bands) * 40
    noise = rng.integers(0, 256, size=(height, width, bands))
    pixels = np.where((y // 7 % 2 == 0)[..., None], smooth, noise) % 256
    array = pixels.astype(np.uint8)
    return Image.fromarray(array[..., 0] if bands == 1 else array, mode)


class PngWriterTest(unittest.TestCase):
    def test_modes_round_trip_with_cheap_filters_only(self):
        for seed, mode in enumerate(("L", "LA", "RGB", "RGBA")):
            with self.subTest(mode=mode):
                image = picture(mode, 37, 29, seed)
                data = png.encode(image)
                back = Image.open(io.BytesIO(data))
                self.assertEqual(back.mode, mode)
                self.assertEqual(back.size, image.size)
                self.assertTrue(np.array_equal(np.asarray(back), np.asarray(image)))
                self.assertEqual(row_filters(data), {0, 2})

    def test_other_modes_go_through_the_general_writer(self):
        image = picture("RGB", 16, 9, 7).convert("P")
        back = Image.open(io.BytesIO(png.encode(image)))
        self.assertTrue(np.array_equal(np.asarray(back.convert("RGB")), np.asarray(image.convert("RGB"))))


if __name__ == "__main__":
    unittest.main()
