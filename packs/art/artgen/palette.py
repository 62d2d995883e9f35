"""Colours of palette 128, by index and by ramp name, so that every picture maps exactly."""
import os

_HERE = os.path.dirname(os.path.abspath(__file__))
PALETTE_FILE = os.path.join(_HERE, '..', '..', 'palette', 'palette128.txt')


def _read(path):
    colours = {}
    with open(path) as f:
        for line in f:
            words = line.split('#', 1)[0].split()
            if len(words) == 5:
                colours[int(words[0])] = tuple(int(w) for w in words[1:4])
    if len(colours) != 256:
        raise ValueError(path + ': expected 256 entries')
    return colours


RGB = _read(PALETTE_FILE)

# First index of each ramp of six, lightest tint first, full colour at +3, two shades after it.
RAMPS = {
    'lime': 10, 'grass': 16, 'green': 22, 'teal': 28, 'turq': 34, 'sky': 40, 'blue': 46,
    'ultra': 52, 'violet': 58, 'purple': 64, 'magenta': 70, 'pink': 76, 'red': 82, 'verm': 88,
    'orange': 94, 'sand': 100, 'gold': 106, 'yellow': 112, 'lemon': 118, 'olive': 124,
    'khaki': 130, 'tan': 136, 'brown': 142, 'choc': 148, 'porcelain': 154, 'peach': 160,
    'goldskin': 166, 'honey': 172, 'bronze': 178, 'umber': 184, 'forest': 190, 'emerald': 196,
    'denim': 202, 'lavender': 208, 'mint': 214, 'slate': 220,
}

BLACK = 0
WHITE = 226  # the opaque white; 255 is the white that means "not drawn"


def grey(k):
    """Grey k of the grey ramp: 0 white .. 19 near black."""
    return 226 + k


def ix(name, k=3):
    """Palette index of step k of a ramp (0 lightest, 3 full colour, 5 darkest)."""
    return RAMPS[name] + k


def hexof(index):
    r, g, b = RGB[index]
    return '#%02x%02x%02x' % (r, g, b)


def C(name, k=3):
    """The colour of ramp `name` step k, as an SVG colour."""
    if name == 'black':
        return hexof(BLACK)
    if name == 'white':
        return hexof(WHITE)
    if name == 'grey':
        return hexof(grey(k))
    return hexof(ix(name, k))
