"""The catalogue of generated assets: recipe modules register what they make here, the generator renders it.

Every asset is registered under its folder and its bare file name ("images", "topBack.png"). The app finds
assets by bare name through its search folders, so a bare name may be registered only once.
"""

from dataclasses import dataclass, field

FOLDERS = ("images", "link", "sound", "fonts", "illust", "checkImages", "data", "anime", "time", "util",
           "utilities-images")

# Each kind maps "folder/name" to its recipe.
IMAGES = {}
SHEETS = {}
BITMAP_FONTS = {}
PARTICLES = {}
SOUNDS = {}
_owners = {}


@dataclass
class ImageRecipe:
    """A picture of width x height nominal pixels painted by draw(canvas), supersampled `ss` times."""
    folder: str
    name: str
    width: int
    height: int
    draw: object
    ss: int = 0  # 0: chosen by size


@dataclass
class SheetRecipe:
    """A sprite sheet: frames packed into one page "<stem>.png" described by the property list `name`."""
    folder: str
    name: str
    frames: list = field(default_factory=list)  # ImageRecipe per frame (folder unused)


@dataclass
class BitmapFontRecipe:
    """A bitmap font "<stem>.fnt" with page "<stem>.png": `chars` drawn at `size` nominal pixels."""
    folder: str
    name: str
    chars: str
    size: int
    fill: str
    stroke: str
    stroke_width: float
    shadow: str = None


@dataclass
class ParticleRecipe:
    """A particle emitter property list; `values` holds the emitter keys (see docs/style-guide.md)."""
    folder: str
    name: str
    values: dict


@dataclass
class SoundRecipe:
    """A sound effect or music file: synth() returns mono float samples in [-1, 1] at sound.RATE."""
    folder: str
    name: str
    synth: object


def _claim(folder, name):
    if folder not in FOLDERS:
        raise ValueError(f"asset {name}: unknown folder {folder!r}")
    if name in _owners:
        raise ValueError(f"asset {name} registered twice ({_owners[name]} and {folder})")
    _owners[name] = folder
    return f"{folder}/{name}"


def image(name, width, height, folder="images", ss=0):
    """Decorator: registers draw(canvas) as the picture `name` (file name with ".png")."""
    def register(draw):
        IMAGES[_claim(folder, name)] = ImageRecipe(folder, name, width, height, draw, ss)
        return draw
    return register


def add_image(name, width, height, draw, folder="images", ss=0):
    """Registers draw(canvas) as the picture `name`; for recipes made in loops."""
    image(name, width, height, folder, ss)(draw)


def sheet(name, frames, folder="anime"):
    """Registers a sprite sheet `name` (".plist") from frames [(frame name, width, height, draw), ...]."""
    _claim(folder, name.rsplit(".", 1)[0] + ".png")
    recipes = [ImageRecipe(folder, n, w, h, d) for n, w, h, d in frames]
    for r in recipes:
        _claim(folder, r.name)  # frame names share the namespace of file names
    SHEETS[_claim(folder, name)] = SheetRecipe(folder, name, recipes)


def bitmap_font(name, chars, size, fill, stroke, stroke_width, shadow=None, folder="fonts"):
    """Registers a bitmap font `name` (".fnt") and its page."""
    _claim(folder, name.rsplit(".", 1)[0] + ".png")
    BITMAP_FONTS[_claim(folder, name)] = BitmapFontRecipe(folder, name, chars, size, fill, stroke, stroke_width,
                                                          shadow)


def particles(name, values, folder="anime"):
    """Registers a particle emitter property list `name`."""
    PARTICLES[_claim(folder, name)] = ParticleRecipe(folder, name, values)


def sound(name, folder="sound"):
    """Decorator: registers synth() as the sound `name` (".mp3")."""
    def register(synth):
        SOUNDS[_claim(folder, name)] = SoundRecipe(folder, name, synth)
        return synth
    return register
