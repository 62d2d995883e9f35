"""Colours of palette 128 by ramp name, so that every picture maps onto the palette exactly."""
import os

PALETTE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'palette',
                            'palette128.txt')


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

# First index of each ramp of six: three tints (0-2), the full colour (3), two shades (4, 5).
RAMPS = {
    'lime': 10, 'grass': 16, 'green': 22, 'teal': 28, 'turq': 34, 'sky': 40, 'blue': 46,
    'ultra': 52, 'violet': 58, 'purple': 64, 'magenta': 70, 'pink': 76, 'red': 82, 'verm': 88,
    'orange': 94, 'sand': 100, 'gold': 106, 'yellow': 112, 'lemon': 118, 'olive': 124,
    'khaki': 130, 'tan': 136, 'brown': 142, 'choc': 148, 'porcelain': 154, 'peach': 160,
    'goldskin': 166, 'honey': 172, 'bronze': 178, 'umber': 184, 'forest': 190, 'emerald': 196,
    'denim': 202, 'lavender': 208, 'mint': 214, 'slate': 220,
}


def hexof(index):
    return '#%02x%02x%02x' % RGB[index]


def C(name, k=3):
    """Step k of ramp `name` as an SVG colour; 'grey' k runs 0 (white) to 19 (near black)."""
    if name == 'black':
        return hexof(0)
    if name == 'white':
        return hexof(255)
    if name == 'grey':
        return hexof(226 + k)
    return hexof(RAMPS[name] + k)


INK = C('black')
WHITE = C('white')
