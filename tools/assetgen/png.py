"""PNG encoding of the generated pictures, written for the app's start-up: each row is stored unfiltered or
as its difference from the row above, whichever looks smaller, because those two filters are undone by a
straight copy or a vector add, while the others chain each pixel on its left neighbour. Lossless: the
pixels and the mode are those of the picture."""

import struct
import zlib

import numpy as np

# Pillow mode -> (PNG colour type, bytes per pixel); other modes are left to Pillow's own writer.
_KINDS = {"L": (0, 1), "LA": (4, 2), "RGB": (2, 3), "RGBA": (6, 4)}
_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def _cost(rows):
    """The usual estimate of how well each row compresses: the sum of its bytes as distances from zero."""
    r = rows.astype(np.int32)
    return np.minimum(r, 256 - r).sum(axis=1)


def encode(image):
    """The PNG file of a Pillow image as bytes."""
    if image.mode not in _KINDS:
        import io

        out = io.BytesIO()
        image.save(out, format="PNG", optimize=True)
        return out.getvalue()
    colour_type, channels = _KINDS[image.mode]
    width, height = image.size
    rows = np.frombuffer(image.tobytes(), dtype=np.uint8).reshape(height, width * channels)
    up = rows.copy()
    up[1:] = rows[1:] - rows[:-1]  # wraps modulo 256, as the filter does
    use_up = _cost(up) < _cost(rows)
    filtered = np.where(use_up[:, None], up, rows)
    kinds = np.where(use_up, 2, 0).astype(np.uint8)[:, None]
    raw = np.concatenate([kinds, filtered], axis=1).tobytes()
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (_SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 9)) +
            _chunk(b"IEND", b""))
