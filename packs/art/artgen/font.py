"""A rounded single-stroke lettering, drawn with thick round pens: the program's own letters.

Glyphs are written in units where capitals run from y = 0 (top) to y = 100 (baseline); small
letters have their x-height at y = 40 and descend to y = 132. Every path uses absolute M, L, H,
V, C and Z commands only, so that its extent can be measured. A glyph is (width, path, dots):
dots are centres of round dots (the dot of i, j, !, ?, .) drawn as circles.
"""
import re

from . import svg

GLYPHS = {
    # capitals
    'A': (70, 'M0,100 L35,0 L70,100 M13,64 L57,64', []),
    'B': (60, 'M0,100 V0 H34 C56,0 58,46 34,47 H0 M34,47 C62,47 62,100 34,100 H0', []),
    'C': (70, 'M70,18 C60,5 49,0 39,0 C16,0 0,22 0,50 C0,78 16,100 39,100 C49,100 60,95 70,82', []),
    'D': (70, 'M0,0 V100 H28 C56,100 70,80 70,50 C70,20 56,0 28,0 Z', []),
    'E': (58, 'M58,0 H0 V100 H58 M0,50 H48', []),
    'F': (58, 'M58,0 H0 V100 M0,50 H48', []),
    'G': (72, 'M70,18 C60,5 49,0 39,0 C16,0 0,22 0,50 C0,78 16,100 39,100 C60,100 72,86 72,60 H44',
          []),
    'H': (66, 'M0,0 V100 M66,0 V100 M0,50 H66', []),
    'I': (36, 'M18,0 V100 M0,0 H36 M0,100 H36', []),
    'J': (52, 'M52,0 V68 C52,90 40,100 26,100 C12,100 2,92 0,78', []),
    'K': (62, 'M0,0 V100 M60,0 L0,62 M20,44 L62,100', []),
    'L': (54, 'M0,0 V100 H54', []),
    'M': (82, 'M0,100 V0 L41,66 L82,0 V100', []),
    'N': (66, 'M0,100 V0 L66,100 V0', []),
    'O': (80, 'M40,0 C62,0 80,22 80,50 C80,78 62,100 40,100 C18,100 0,78 0,50 C0,22 18,0 40,0 Z', []),
    'P': (58, 'M0,100 V0 H32 C58,0 58,54 32,54 H0', []),
    'Q': (82, 'M40,0 C62,0 80,22 80,50 C80,78 62,100 40,100 C18,100 0,78 0,50 C0,22 18,0 40,0 Z '
              'M48,68 L82,104', []),
    'R': (62, 'M0,100 V0 H32 C58,0 58,54 32,54 H0 M28,54 L62,100', []),
    'S': (64, 'M62,15 C55,4 45,0 32,0 C12,0 2,12 2,26 C2,42 16,47 32,50 C50,53 64,60 64,76 '
              'C64,92 50,100 32,100 C16,100 5,94 0,84', []),
    'T': (70, 'M0,0 H70 M35,0 V100', []),
    'U': (66, 'M0,0 V64 C0,88 14,100 33,100 C52,100 66,88 66,64 V0', []),
    'V': (70, 'M0,0 L35,100 L70,0', []),
    'W': (92, 'M0,0 L23,100 L46,28 L69,100 L92,0', []),
    'X': (64, 'M0,0 L64,100 M64,0 L0,100', []),
    'Y': (66, 'M0,0 L33,50 L66,0 M33,50 V100', []),
    'Z': (64, 'M0,0 H64 L0,100 H64', []),
    # small letters
    'a': (58, 'M56,42 V100 M56,70 C56,52 44,40 29,40 C13,40 2,54 2,70 C2,86 13,100 29,100 '
              'C44,100 56,88 56,70', []),
    'b': (56, 'M0,0 V100 M0,70 C0,52 12,40 28,40 C44,40 56,54 56,70 C56,86 44,100 28,100 '
              'C12,100 0,88 0,70', []),
    'c': (52, 'M52,50 C46,43 38,40 30,40 C14,40 2,54 2,70 C2,86 14,100 30,100 C38,100 46,97 52,90',
          []),
    'd': (58, 'M56,0 V100 M56,70 C56,52 44,40 29,40 C13,40 2,54 2,70 C2,86 13,100 29,100 '
              'C44,100 56,88 56,70', []),
    'e': (56, 'M2,70 H56 C56,52 44,40 29,40 C13,40 2,54 2,70 C2,86 14,100 30,100 C40,100 48,96 '
              '54,89', []),
    'f': (42, 'M42,5 C38,1 34,0 30,0 C20,0 14,8 14,20 V100 M0,42 H36', []),
    'g': (58, 'M56,42 V108 C56,124 44,132 29,132 C19,132 10,128 4,122 M56,70 C56,52 44,40 29,40 '
              'C13,40 2,54 2,70 C2,86 13,100 29,100 C44,100 56,88 56,70', []),
    'h': (52, 'M0,0 V100 M0,64 C0,50 12,40 27,40 C42,40 52,50 52,64 V100', []),
    'i': (0, 'M0,44 V100', [(0, 12)]),
    'j': (24, 'M24,44 V108 C24,124 16,132 4,132 C2,132 0,132 -2,131', [(24, 12)]),
    'k': (50, 'M0,0 V100 M48,42 L0,78 M16,66 L50,100', []),
    'l': (16, 'M0,0 V84 C0,96 6,100 16,100', []),
    'm': (80, 'M0,100 V42 M0,62 C0,48 8,40 20,40 C32,40 40,48 40,62 V100 M40,62 C40,48 48,40 60,40 '
              'C72,40 80,48 80,62 V100', []),
    'n': (52, 'M0,100 V42 M0,64 C0,50 12,40 27,40 C42,40 52,50 52,64 V100', []),
    'o': (58, 'M29,40 C45,40 58,54 58,70 C58,86 45,100 29,100 C13,100 0,86 0,70 C0,54 13,40 29,40 Z',
          []),
    'p': (56, 'M0,42 V132 M0,70 C0,52 12,40 28,40 C44,40 56,54 56,70 C56,86 44,100 28,100 '
              'C12,100 0,88 0,70', []),
    'q': (58, 'M56,42 V132 M56,70 C56,52 44,40 29,40 C13,40 2,54 2,70 C2,86 13,100 29,100 '
              'C44,100 56,88 56,70', []),
    'r': (44, 'M0,100 V42 M0,66 C0,50 14,40 30,40 C36,40 40,41 44,43', []),
    's': (48, 'M46,47 C41,42 35,40 26,40 C12,40 4,47 4,56 C4,66 14,68 26,70 C40,72 48,76 48,85 '
              'C48,95 38,100 26,100 C14,100 5,96 0,90', []),
    't': (38, 'M14,10 V86 C14,96 20,100 28,100 C32,100 36,99 38,97 M0,42 H36', []),
    'u': (52, 'M0,42 V76 C0,90 12,100 26,100 C40,100 52,90 52,76 M52,42 V100', []),
    'v': (52, 'M0,42 L26,100 L52,42', []),
    'w': (74, 'M0,42 L18,100 L37,56 L56,100 L74,42', []),
    'x': (48, 'M0,42 L48,100 M48,42 L0,100', []),
    'y': (52, 'M0,42 L26,100 M52,42 L22,118 C18,128 12,132 2,132', []),
    'z': (48, 'M0,42 H48 L0,100 H48', []),
    # digits
    '0': (62, 'M31,0 C48,0 62,22 62,50 C62,78 48,100 31,100 C14,100 0,78 0,50 C0,22 14,0 31,0 Z',
          []),
    '1': (44, 'M4,20 L26,0 V100 M4,100 H44', []),
    '2': (62, 'M4,24 C6,10 18,0 32,0 C48,0 60,11 60,27 C60,44 46,56 30,70 L2,100 H62', []),
    '3': (62, 'M4,12 C10,4 20,0 30,0 C46,0 58,10 58,25 C58,40 46,48 30,48 C48,48 62,58 62,74 '
              'C62,90 48,100 32,100 C18,100 8,95 2,86', []),
    '4': (64, 'M46,100 V0 L0,70 H64', []),
    '5': (62, 'M58,0 H10 L6,46 C14,42 22,40 30,40 C48,40 62,52 62,70 C62,88 48,100 30,100 '
              'C18,100 8,95 2,86', []),
    '6': (62, 'M54,8 C47,2 40,0 33,0 C14,0 2,22 2,55 C2,82 14,100 32,100 C50,100 62,88 62,70 '
              'C62,52 50,42 34,42 C18,42 4,52 2,66', []),
    '7': (62, 'M0,0 H62 L22,100', []),
    '8': (62, 'M31,48 C16,48 6,38 6,24 C6,10 17,0 31,0 C46,0 56,10 56,24 C56,38 46,48 31,48 '
              'C14,48 2,59 2,74 C2,90 15,100 31,100 C48,100 60,90 60,74 C60,59 48,48 31,48 Z', []),
    '9': (60, 'M8,92 C15,98 22,100 29,100 C48,100 60,78 60,45 C60,18 48,0 30,0 C12,0 0,12 0,30 '
              'C0,48 12,58 28,58 C44,58 58,48 60,34', []),
    # signs
    '?': (58, 'M2,22 C4,8 16,0 30,0 C46,0 58,10 58,26 C58,42 44,48 35,56 C31,60 30,65 30,70',
          [(30, 96)]),
    '!': (0, 'M0,0 V68', [(0, 96)]),
    '&': (70, 'M66,100 L16,38 C8,28 8,16 14,9 C20,2 32,0 40,6 C48,12 50,24 40,34 L16,56 '
              'C6,64 2,72 2,80 C2,92 14,100 28,100 C44,100 56,90 66,70', []),
    '#': (62, 'M22,8 L14,92 M50,8 L42,92 M2,34 H62 M0,66 H60', []),
    '$': (64, 'M62,20 C55,9 45,5 32,5 C12,5 2,16 2,29 C2,43 16,47 32,50 C50,53 64,59 64,73 '
              'C64,87 50,95 32,95 C16,95 5,90 0,80 M32,-10 V110', []),
    '*': (56, 'M28,16 V76 M2,31 L54,61 M54,31 L2,61', []),
    '@': (90, 'M60,34 V62 C60,72 66,76 72,76 C82,76 90,64 90,50 C90,22 70,2 45,2 C20,2 0,22 0,50 '
              'C0,78 20,98 45,98 C56,98 66,95 74,90 M60,50 C60,40 53,33 44,33 C35,33 28,41 28,50 '
              'C28,60 35,67 44,67 C53,67 60,60 60,50', []),
    '%': (70, 'M0,100 L70,0 M14,4 C22,4 28,12 28,22 C28,32 22,40 14,40 C6,40 0,32 0,22 '
              'C0,12 6,4 14,4 Z M56,60 C64,60 70,68 70,78 C70,88 64,96 56,96 C48,96 42,88 42,78 '
              'C42,68 48,60 56,60 Z', []),
    '-': (40, 'M0,62 H40', []),
    '+': (60, 'M0,60 H60 M30,30 V90', []),
    '"': (26, 'M0,0 V32 M26,0 V32', []),
    '=': (56, 'M0,48 H56 M0,76 H56', []),
    "'": (0, 'M0,0 V32', []),
    '.': (0, '', [(0, 96)]),
    ',': (10, 'M10,92 C10,104 6,114 0,120', [(10, 92)]),
    '(': (26, 'M26,-6 C8,18 0,40 0,58 C0,76 8,98 26,122', []),
    ')': (26, 'M0,-6 C18,18 26,40 26,58 C26,76 18,98 0,122', []),
}

_NUMBER = re.compile(r'-?\d+(?:\.\d+)?')


def _points(d):
    """Every coordinate pair of a path (end and control points), with H and V resolved."""
    out = []
    x = y = 0.0
    for cmd, args in re.findall(r'([MLHVCZ])([^MLHVCZ]*)', d):
        nums = [float(n) for n in _NUMBER.findall(args)]
        if cmd in 'MLC':
            for i in range(0, len(nums), 2):
                x, y = nums[i], nums[i + 1]
                out.append((x, y))
        elif cmd == 'H':
            x = nums[0]
            out.append((x, y))
        elif cmd == 'V':
            y = nums[0]
            out.append((x, y))
    return out


def glyph_box(ch):
    """(left, top, right, bottom) of a glyph's centre lines in font units."""
    width, d, dots = GLYPHS[ch]
    p = _points(d) + list(dots)
    return (min(q[0] for q in p), min(q[1] for q in p), max(q[0] for q in p),
            max(q[1] for q in p))


def layout(text, spacing):
    """The glyphs of `text` with their x offsets, and the whole width, in font units."""
    x = 0.0
    placed = []
    for ch in text:
        if ch == ' ':
            x += 40
            continue
        width = GLYPHS[ch][0]
        placed.append((ch, x))
        x += width + spacing
    return placed, x - spacing


def text_box(text, pen, spacing=None):
    """(left, top, right, bottom) of the inked text, pens included, in font units."""
    spacing = pen + 12 if spacing is None else spacing
    placed, _ = layout(text, spacing)
    boxes = [glyph_box(ch) for ch, _ in placed]
    left = min(b[0] + x for b, (_, x) in zip(boxes, placed)) - pen / 2
    right = max(b[2] + x for b, (_, x) in zip(boxes, placed)) + pen / 2
    top = min(b[1] for b in boxes) - pen / 2
    bottom = max(b[3] for b in boxes) + pen / 2
    return left, top, right, bottom


def text(s, colour, pen, spacing=None, slant=0.0):
    """The text as one group in font units at the origin (baseline y = 100), to be placed and
    scaled by the caller. `pen` is the stroke width in font units; `slant` shears it to the
    right (italics) by that fraction of the height. `colour` is one colour or one per glyph."""
    spacing = pen + 12 if spacing is None else spacing
    placed, _ = layout(s, spacing)
    parts = []
    dots = []
    for k, (ch, x) in enumerate(placed):
        _, d, gdots = GLYPHS[ch]
        ink = colour if isinstance(colour, str) else colour[k % len(colour)]
        if d:
            parts.append(svg.path(d, stroke=ink, sw=pen, transform='translate(%s,0)' % x))
        for dx, dy in gdots:
            dots.append(svg.circle(dx + x, dy, pen * 0.62, fill=ink))
    body = parts + dots
    if slant:
        return svg.g(body, transform='matrix(1,0,%s,1,%s,0)' % (-slant, slant * 100))
    return svg.g(body)


def fit(s, colour, box, pen, spacing=None, slant=0.0, align='center', valign='ink'):
    """The text scaled to fit box (x, y, w, h) in pixels, centred. `pen` is in pixels.
    valign 'ink' centres the inked extent; 'caps' centres the capital height (0..100)."""
    x, y, w, h = box
    # The pen width in font units depends on the scale, so solve for the scale in two steps.
    scale = h / 100.0
    for _ in range(3):
        penu = pen / scale
        l, t, r, b = text_box(s, penu, spacing)
        if valign == 'caps':
            t, b = -penu / 2, 100 + penu / 2
        t_extra = abs(slant) * 100
        scale = min(w / (r - l + t_extra), h / (b - t))
    penu = pen / scale
    l, t, r, b = text_box(s, penu, spacing)
    if valign == 'caps':
        t, b = -penu / 2, 100 + penu / 2
    inked_w = (r - l) * scale
    if align == 'center':
        ox = x + (w - inked_w) / 2 - l * scale
    elif align == 'left':
        ox = x - l * scale
    else:
        ox = x + w - inked_w - l * scale
    oy = y + (h - (b - t) * scale) / 2 - t * scale
    return svg.at(ox, oy, text(s, colour, penu, spacing, slant), scale=scale)
