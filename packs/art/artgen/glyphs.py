"""Small pictures for the option grids and buttons of the panels, each drawn in a box whose
top-left is the origin; the callers place and clip them."""
import math

from . import font, svg, tools
from .palette import C
from .style import INK

RAINBOW = [C('red', 3), C('orange', 3), C('yellow', 3), C('grass', 3), C('sky', 3), C('violet', 3)]


class Dots:
    """A small fixed pseudo-random sequence, so that the pictures come out the same each time."""

    def __init__(self, seed):
        self.state = seed & 0x7FFFFFFF or 1

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / float(0x7FFFFFFF)


def face(cx, cy, r, skin=None, hair=None, kind='kid'):
    """A smiling face of radius r: 'baby' (a curl and a dummy), 'kid' (bunches), 'big' (glasses)."""
    skin = skin or C('peach', 2)
    out = []
    if kind == 'kid':
        out += [svg.circle(cx - r * 1.05, cy - r * 0.35, r * 0.38, fill=hair or C('brown', 3),
                           stroke=INK, sw=1.2),
                svg.circle(cx + r * 1.05, cy - r * 0.35, r * 0.38, fill=hair or C('brown', 3),
                           stroke=INK, sw=1.2)]
    out.append(svg.circle(cx, cy, r, fill=skin, stroke=INK, sw=1.5))
    if kind == 'big':
        out.append(svg.path('M%s,%s C%s,%s %s,%s %s,%s Z' % (
            cx - r, cy - r * 0.1, cx - r * 1.0, cy - r * 1.35, cx + r * 1.0, cy - r * 1.35, cx + r,
            cy - r * 0.1), fill=hair or C('choc', 3), stroke=INK, sw=1.2))
    if kind == 'kid':
        out.append(svg.path('M%s,%s C%s,%s %s,%s %s,%s Z' % (
            cx - r * 0.95, cy - r * 0.25, cx - r * 0.8, cy - r * 1.3, cx + r * 0.8, cy - r * 1.3,
            cx + r * 0.95, cy - r * 0.25), fill=hair or C('brown', 3), stroke=INK, sw=1.2))
    if kind == 'baby':
        out.append(svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (cx - r * 0.1, cy - r * 0.95,
                                                          cx - r * 0.5, cy - r * 1.5, cx + r * 0.4,
                                                          cy - r * 1.6, cx + r * 0.2, cy - r * 1.1),
                            stroke=INK, sw=1.2))
    eye = max(0.9, r * 0.13)
    out += [svg.circle(cx - r * 0.38, cy - r * 0.05, eye, fill=INK),
            svg.circle(cx + r * 0.38, cy - r * 0.05, eye, fill=INK)]
    if kind == 'big':
        out += [svg.circle(cx - r * 0.38, cy - r * 0.05, r * 0.28, stroke=INK, sw=1),
                svg.circle(cx + r * 0.38, cy - r * 0.05, r * 0.28, stroke=INK, sw=1)]
    if kind == 'baby':
        out.append(svg.circle(cx, cy + r * 0.45, r * 0.3, fill=C('sky', 3), stroke=INK, sw=1))
    else:
        out.append(svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (cx - r * 0.42, cy + r * 0.3,
                                                          cx - r * 0.2, cy + r * 0.65,
                                                          cx + r * 0.2, cy + r * 0.65,
                                                          cx + r * 0.42, cy + r * 0.3),
                            stroke=INK, sw=1.2))
    return svg.g(out)


def level(k, w, h):
    r = (5.5, 7, 8)[k]
    kind = ('baby', 'kid', 'big')[k]
    return face(w / 2.0, h / 2.0 + (1.5 if k == 2 else 1), r, kind=kind)


def solid_or_hollow(shape, hollow, w, h, colour):
    kw = dict(stroke=colour, sw=4) if hollow else dict(fill=colour, stroke=INK, sw=2)
    if shape == 'oval':
        body = svg.ellipse(w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 6, **kw)
        edge = svg.ellipse(w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 6, stroke=INK, sw=1)
    else:
        body = svg.rect(4, 6, w - 8, h - 12, **kw)
        edge = svg.rect(4, 6, w - 8, h - 12, stroke=INK, sw=1)
    if hollow:
        inner = (svg.ellipse(w / 2.0, h / 2.0, w / 2.0 - 6, h / 2.0 - 8, stroke=INK, sw=1)
                 if shape == 'oval' else svg.rect(6, 8, w - 12, h - 16, stroke=INK, sw=1))
        return svg.g([body, edge, inner])
    return body


ERASER_SIZES = [1, 2, 3, 4, 5, 7, 9, 11, 15]


def eraser_size(k, w, h):
    side = round(3 + ERASER_SIZES[k] * 1.15)
    x0 = (w - side) // 2
    y0 = (h - side) // 2
    return svg.rect(x0 + 0.5, y0 + 0.5, side - 1, side - 1, fill=C('pink', 2), stroke=INK, sw=1)


def text_style(k, w, h):
    """Cells in order plain, underlined, bold, slanted."""
    box = (3, 1, w - 6, h - 6)
    if k == 2:
        return font.fit('A', INK, (2, 1, w - 4, h - 5), 4.6, valign='caps')
    if k == 3:
        return font.fit('A', INK, box, 2.2, slant=0.3, valign='caps')
    out = [font.fit('A', INK, box, 2.2, valign='caps')]
    if k == 1:
        out.append(svg.line(4, h - 2, w - 4, h - 2, C('red', 3), sw=2))
    return svg.g(out)


def _bands_clip(ident, w, h):
    return svg.clip(ident, svg.rect(0, 0, w, h))


def gradient_kind(k, w, h, ident):
    """Linear, ridges, circular, spiral, wavy and contour colour bands, in a framed swatch."""
    inner = svg.at(3, 3, _gradient_bands(k, w - 6, h - 6, ident))
    return svg.g([inner, svg.rect(3, 3, w - 6, h - 6, stroke=INK, sw=1.5)])


def _gradient_bands(k, w, h, ident):
    n = len(RAINBOW)
    parts = []
    if k == 0:
        bw = w / float(n)
        parts = [svg.rect(i * bw, 0, bw + 0.5, h, fill=RAINBOW[i]) for i in range(n)]
    elif k == 1:
        order = RAINBOW[:4] + RAINBOW[2::-1]
        bw = w / float(len(order))
        parts = [svg.rect(i * bw, 0, bw + 0.5, h, fill=order[i]) for i in range(len(order))]
    elif k == 2:
        for i in range(n, 0, -1):
            parts.append(svg.circle(w / 2.0, h / 2.0, i * w / 10.5, fill=RAINBOW[(n - i) % n]))
    elif k == 3:
        cx, cy = w / 2.0, h / 2.0
        parts.append(svg.rect(0, 0, w, h, fill=RAINBOW[0]))
        for i in range(n):
            a0 = math.radians(i * 60)
            a1 = math.radians(i * 60 + 60)
            r = w
            p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
            c0 = (cx + r * 0.5 * math.cos(a0 + 1.2), cy + r * 0.5 * math.sin(a0 + 1.2))
            p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
            c1 = (cx + r * 0.5 * math.cos(a1 + 1.2), cy + r * 0.5 * math.sin(a1 + 1.2))
            parts.append(svg.path('M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f L%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z'
                                  % (cx, cy, c0[0], c0[1], p0[0], p0[1], p1[0], p1[1], c1[0],
                                     c1[1], cx, cy), fill=RAINBOW[i]))
    elif k == 4:
        bh = h / float(n)
        for i in range(n):
            y = i * bh
            parts.append(svg.path('M-2,%.1f C6,%.1f 10,%.1f %.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f '
                                  'L%.1f,%.1f L-2,%.1f Z' % (
                                      y - 2, y - 6, y + 4, w / 2.0, y - 1, w * 0.7, y - 5, w * 0.85,
                                      y + 3, w + 2, y - 2, w + 2, h + 10, h + 10), fill=RAINBOW[i]))
    else:
        for i in range(n):
            inset = i * w / 12.5
            parts.append(svg.rect(inset, inset, w - 2 * inset, h - 2 * inset, fill=RAINBOW[i],
                                  rx=1))
    return svg.g([_bands_clip(ident, w, h), svg.g(parts, clip_path='url(#%s)' % ident)])


def spray_dots(k, w, h, seed=7):
    """Tight, normal and loose spray."""
    rnd = Dots(seed + k)
    radius = (6, 9, 12)[k]
    count = (60, 45, 30)[k]
    out = []
    for _ in range(count):
        a = rnd.next() * 2 * math.pi
        d = radius * math.sqrt(rnd.next()) if k < 2 else radius * rnd.next()
        out.append(svg.circle(round(w / 2.0 + d * math.cos(a), 1),
                              round(h / 2.0 + d * math.sin(a), 1), 0.9, fill=C('blue', 3)))
    return svg.g(out)


def marquee_kind(k, w, h):
    if k == 0:
        return tools.marquee(4, 6, w - 8, h - 12)
    if k == 1:
        return tools.marquee(3, 5, w - 6, h - 10, oval=True)
    d = 'M6,8 C10,2 20,4 22,9 C25,15 18,14 20,20 C21,24 12,25 8,21 C4,18 3,12 6,8 Z'
    return svg.g([svg.path(d, stroke=C('white'), sw=2.5),
                  svg.path(d, stroke=INK, sw=2, stroke_dasharray='3,3', stroke_linecap='butt'),
                  svg.path('M8,21 C6,24 5,25 3,25', stroke=C('brown', 3), sw=2)])


def scissors(cx, cy):
    return svg.g([
        svg.line(cx - 7, cy - 7, cx + 6, cy + 3, C('grey', 8), sw=2.5),
        svg.line(cx - 7, cy + 7, cx + 6, cy - 3, C('grey', 8), sw=2.5),
        svg.line(cx - 7, cy - 7, cx + 6, cy + 3, INK, sw=0.8),
        svg.line(cx - 7, cy + 7, cx + 6, cy - 3, INK, sw=0.8),
        svg.circle(cx + 8, cy + 5.5, 3, fill=C('red', 3), stroke=INK, sw=1.5),
        svg.circle(cx + 8, cy - 5.5, 3, fill=C('red', 3), stroke=INK, sw=1.5),
        svg.circle(cx + 8, cy + 5.5, 1, fill=C('white')),
        svg.circle(cx + 8, cy - 5.5, 1, fill=C('white')),
    ])


def picture_card(x, y, w, h, fill=None):
    """A little picture: sky, a hill and a sun."""
    return svg.g([
        svg.rect(x, y, w, h, fill=fill or C('sky', 1), stroke=INK, sw=1.5),
        svg.path('M%s,%s L%s,%s C%s,%s %s,%s %s,%s L%s,%s Z' % (
            x + 0.75, y + h - 0.75, x + 0.75, y + h * 0.62, x + w * 0.35, y + h * 0.35, x + w * 0.6,
            y + h * 0.55, x + w - 0.75, y + h * 0.5, x + w - 0.75, y + h - 0.75),
            fill=C('grass', 3)),
        svg.circle(x + w * 0.72, y + h * 0.3, min(w, h) * 0.14, fill=C('yellow', 3)),
        svg.rect(x, y, w, h, stroke=INK, sw=1.5),
    ])


def marquee_cut(k, w, h):
    if k == 0:
        return svg.g([svg.line(2, h / 2.0, w - 2, h / 2.0, INK, sw=1.5, stroke_dasharray='2,2',
                               stroke_linecap='butt'),
                      scissors(w / 2.0 - 1, h / 2.0)])
    return svg.g([picture_card(3, 3, 15, 13), picture_card(9, 10, 15, 13)])


def checker(x, y, w, h, step, a, b, ident):
    parts = [svg.clip(ident, svg.rect(x, y, w, h)), svg.rect(x, y, w, h, fill=a)]
    sq = []
    for j in range(int(math.ceil(h / float(step)))):
        for i in range(int(math.ceil(w / float(step)))):
            if (i + j) % 2:
                sq.append(svg.rect(x + i * step, y + j * step, step, step, fill=b))
    parts.append(svg.g(sq, clip_path='url(#%s)' % ident))
    return svg.g(parts)


def marquee_transparency(k, w, h, ident):
    """The piece taken without its background (the painting shows through, a checkerboard) or
    with it (a solid card)."""
    if k == 0:
        body = [checker(4, 4, w - 8, h - 8, 4, C('white'), C('grey', 6), ident)]
    else:
        body = [svg.rect(4, 4, w - 8, h - 8, fill=C('sky', 2), stroke=INK, sw=1)]
    body += [tools.star(w / 2.0, h / 2.0 + 1, 9, C('yellow', 3)), tools.marquee(4, 4, w - 8, h - 8)]
    return svg.g(body)


LINE_THICKNESSES = [1, 2, 3, 4, 5, 7]


def line_thickness(k, w, h):
    t = LINE_THICKNESSES[k]
    return svg.line(6, h - 6, w - 6, 6, INK, sw=t)


def brush_kind(k, w, h):
    col = C('blue', 3)
    if k == 0:
        return svg.rect(6.5, 7.5, w - 13, h - 15, fill=col, stroke=INK, sw=1.5)
    if k == 1:
        return svg.circle(w / 2.0, h / 2.0, w / 2.0 - 6, fill=col, stroke=INK, sw=1.5)
    return tools.star(w / 2.0, h / 2.0 + 1, w / 2.0 - 3, col, sw=1.5)


# The brush shapes as the painting uses them (rectangles, half-open).
FIGURES = [
    [(4, 0, 5, 1), (3, 1, 5, 2), (2, 2, 4, 3), (1, 3, 3, 4), (0, 4, 2, 5), (0, 5, 1, 6)],
    [(2, 0, 3, 5), (0, 2, 5, 3)],
    [(4, 0, 5, 1), (3, 1, 6, 2), (2, 2, 7, 3), (1, 3, 8, 4), (0, 4, 9, 5)],
    [(4, 0, 7, 1), (3, 1, 8, 2), (2, 2, 8, 3), (1, 3, 7, 4), (0, 4, 6, 5), (0, 5, 5, 6), (0, 6, 4, 7),
     (1, 7, 3, 8)],
    [(4, 0, 5, 1), (3, 1, 6, 3), (0, 3, 9, 4), (1, 4, 8, 5), (2, 5, 7, 6), (2, 6, 4, 7), (5, 6, 7, 7),
     (1, 7, 3, 8), (6, 7, 8, 8)],
    [(0, 0, 1, 1), (0, 1, 2, 2), (1, 2, 3, 3), (2, 3, 4, 4), (3, 4, 5, 5), (4, 5, 5, 6)],
]
FIGURE_SIZES = [(5, 6), (5, 5), (9, 5), (8, 8), (9, 8), (5, 6)]
SQUARE_SIZES = [3, 5, 8, 10, 14, 20]
CIRCLE_SIZES = [1, 5, 7, 9, 13, 19]


def brush_shape(family, k, w, h):
    """The brush itself, at its real size for squares and circles and enlarged for figures."""
    if family == 0:
        s = SQUARE_SIZES[k]
        x0, y0 = (w - s) // 2, (h - s) // 2
        return svg.rect(x0, y0, s, s, fill=INK, shape_rendering='crispEdges')
    if family == 1:
        d = max(2.5, CIRCLE_SIZES[k])
        return svg.circle(w / 2.0, h / 2.0, d / 2.0, fill=INK)
    fw, fh = FIGURE_SIZES[k]
    scale = max(1, min((w - 6) // fw, (h - 6) // fh, 3))
    x0 = (w - fw * scale) // 2
    y0 = (h - fh * scale) // 2
    return svg.g([svg.rect(x0 + l * scale, y0 + t * scale, (r - l) * scale, (b - t) * scale,
                           fill=INK) for l, t, r, b in FIGURES[k]], shape_rendering='crispEdges')


def palette_board(cx, cy, s=1.0):
    """A painter's palette with paint blobs."""
    d = ('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % tuple(
        v * s + (cx if i % 2 == 0 else cy) for i, v in enumerate([
            -11, 2, -12, -8, -2, -11, 4, -10, 12, -9, 13, 2, 10, 6, 7, 9, 2, 5, -2, 6, -2, 10, -8,
            11, -11, 2])))
    hole = svg.ellipse(cx + 2 * s, cy + 6 * s, 2.2 * s, 1.8 * s, fill=C('white'), stroke=INK, sw=1)
    blobs = [svg.circle(cx + px * s, cy + py * s, 2.3 * s, fill=col, stroke=INK, sw=0.8)
             for (px, py), col in zip([(-7, 0), (-5, -6), (1, -7), (7, -4), (8, 2)],
                                      [C('red', 3), C('yellow', 3), C('grass', 3), C('blue', 3),
                                       C('violet', 3)])]
    return svg.g([svg.path(d, fill=C('tan', 2), stroke=INK, sw=1.5), hole] + blobs)


def bar_tag(kind, w, h, ident):
    """The picture of an item bar on its tag: gradients, colours, stamps, patterns, fonts,
    letters."""
    cx, cy = w / 2.0, h / 2.0
    if kind == 'gradient':
        bw = (w - 8) / 6.0
        bands = [svg.rect(4 + i * bw, 5, bw + 0.4, h - 10, fill=RAINBOW[i]) for i in range(6)]
        return svg.g(bands + [svg.rect(4, 5, w - 8, h - 10, stroke=INK, sw=1.5)])
    if kind == 'palette':
        return palette_board(cx, cy + 0.5, 0.95)
    if kind == 'stamp':
        return tools.star(cx, cy + 1, 10, C('yellow', 3), sw=1.5)
    if kind == 'pattern':
        parts = [svg.clip(ident, svg.rect(4, 5, w - 8, h - 10)),
                 svg.rect(4, 5, w - 8, h - 10, fill=C('sky', 2))]
        dots = [svg.circle(4 + i * 5.5 + (2.75 if j % 2 else 0), 5 + 2.5 + j * 5, 1.6,
                           fill=C('red', 3)) for j in range(5) for i in range(5)]
        parts += [svg.g(dots, clip_path='url(#%s)' % ident),
                  svg.rect(4, 5, w - 8, h - 10, stroke=INK, sw=1.5)]
        return svg.g(parts)
    if kind == 'font':
        return svg.g([font.fit('A', C('blue', 4), (1, 3, 12, h - 7), 2.4, valign='caps'),
                      font.fit('a', C('red', 3), (13, 8, 10, h - 12), 2.2)])
    # letters: a wooden letter block
    return svg.g([svg.rect(2.5, 2.5, w - 5, h - 5, fill=C('gold', 2), stroke=INK, sw=1.5, rx=2),
                  font.fit('A', C('red', 3), (5.5, 5.5, w - 11, h - 11), 2.6, valign='caps')])
