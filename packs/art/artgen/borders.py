"""The picture borders: 113 frames, each cut into a corner, a side and a sliver, laid out on four
border sheets. A frame is drawn by turning or mirroring the top-left corner into the other three
corners and turning the top side down the right, along the bottom and up the left; slivers fill
what whole sides cannot. So every side keeps its outer edge at the top (y = 0) and every corner
has its outer edges at the top and the left. White inside a piece is opaque; what lies outside the
drawing is transparent."""
import math

from . import glyphs, svg, tools
from .palette import C
from .style import INK

# border classes: how the other corners come from the top-left one
MIRRORED, TURNED, SAME = 1, 2, 0


class Border:
    """One frame: its band thickness, the length of its repeating side (period x sides), how
    its corners are made, and a sliver 4 pixels wide, or none (0) where a sliver would break a
    regular pattern."""

    def __init__(self, name, thick, period, sides, draw, colours, klass=TURNED, sliver=4):
        self.name, self.thick, self.period, self.sides = name, thick, period, sides
        self.draw, self.colours, self.klass, self.sliver = draw, colours, klass, sliver

    @property
    def side_length(self):
        return self.period * self.sides

    def piece(self, kind):
        """The SVG of one piece at the origin: kind 'corner', 'side' or 'sliver'."""
        return svg.g(self.draw(kind, self, *self.colours))


def _size(kind, b):
    t = b.thick
    return {'corner': (t, t), 'side': (b.side_length, t), 'sliver': (b.sliver, t)}[kind]


# --- band borders: a coloured band edged in ink, with a motif repeated along it ---------------

def band_shape(kind, b, fill, edge=INK, inset=1, round_corner=True):
    """The band itself: fill with a dark line on its outer and inner edge."""
    w, t = _size(kind, b)
    out = []
    e = inset
    if kind == 'corner':
        r = t * 0.45 if round_corner else 0
        out.append(svg.path('M%s,%s V%s A%s,%s 0 0 1 %s,%s H%s V%s H%s V%s H%s Z' % (
            e, t, e + r, r, r, e + r, e, t, t - e, t, t - e, t) if r else
            'M%s,%s V%s H%s V%s Z' % (e, t, e, t, t), fill=fill))
        if r:
            out.append(svg.path('M%s,%s V%s A%s,%s 0 0 1 %s,%s H%s' % (e + 0.5, t, e + r, r - 0.5,
                                                                     r - 0.5, e + r, e + 0.5, t),
                                stroke=edge, sw=2, stroke_linecap='butt'))
        else:
            out.append(svg.path('M%s,%s V%s H%s' % (e + 1, t, e + 1, t), stroke=edge, sw=2,
                                stroke_linecap='butt'))
        out.append(svg.path('M%s,%s H%s V%s' % (t, t - e - 1, t - e - 1, t), stroke=edge, sw=2,
                            stroke_linecap='butt', stroke_linejoin='miter'))
        return out
    out.append(svg.rect(0, e, w, t - 2 * e, fill=fill))
    out.append(svg.line(0, e + 1, w, e + 1, edge, sw=2, stroke_linecap='butt'))
    out.append(svg.line(0, t - e - 1, w, t - e - 1, edge, sw=2, stroke_linecap='butt'))
    return out


def motif_centres(kind, b):
    """Where the motifs sit: the middle of each period along a side, the corner's centre."""
    w, t = _size(kind, b)
    if kind == 'corner':
        return [(t / 2.0 + 0.5, t / 2.0 + 0.5)]
    if kind == 'sliver':
        return []
    return [(b.period * (i + 0.5), t / 2.0) for i in range(b.sides)]


def motif_border(motif, corner_motif=None, scale=0.34):
    """A band border with `motif(cx, cy, r, colour, accent)` along it."""
    def draw(kind, b, band, colour, accent):
        out = band_shape(kind, b, band)
        r = b.thick * scale
        for cx, cy in motif_centres(kind, b):
            fn = corner_motif if (kind == 'corner' and corner_motif) else motif
            out.append(fn(cx, cy, r * (1.15 if kind == 'corner' else 1), colour, accent))
        return out
    return draw


def m_dot(cx, cy, r, colour, accent):
    return svg.g([svg.circle(cx, cy, r, fill=colour, stroke=INK, sw=1.5),
                  svg.circle(cx - r * 0.35, cy - r * 0.35, r * 0.28, fill=accent)])


def m_star(cx, cy, r, colour, accent):
    return tools.star(cx, cy + r * 0.08, r * 1.25, colour, sw=1.3)


def m_heart(cx, cy, r, colour, accent):
    return svg.path(tools.heart_path(cx, cy + r * 0.05, r * 0.95), fill=colour, stroke=INK, sw=1.3)


def m_flower(cx, cy, r, colour, accent):
    petals = [svg.circle(round(cx + r * 0.62 * math.cos(math.radians(a)), 2),
                         round(cy + r * 0.62 * math.sin(math.radians(a)), 2), r * 0.48,
                         fill=colour, stroke=INK, sw=1.1) for a in range(-90, 270, 72)]
    return svg.g(petals + [svg.circle(cx, cy, r * 0.38, fill=accent, stroke=INK, sw=1.1)])


def m_gem(cx, cy, r, colour, accent):
    return svg.g([svg.polygon([(cx, cy - r * 1.15), (cx + r * 0.85, cy), (cx, cy + r * 1.15),
                               (cx - r * 0.85, cy)], fill=colour, stroke=INK, sw=1.3),
                  svg.polygon([(cx, cy - r * 0.7), (cx + r * 0.35, cy), (cx, cy + r * 0.2),
                               (cx - r * 0.35, cy)], fill=accent)])


def m_square(cx, cy, r, colour, accent):
    s = r * 0.9
    return svg.g([svg.rect(cx - s, cy - s, 2 * s, 2 * s, fill=colour, stroke=INK, sw=1.3,
                           transform='rotate(45 %s %s)' % (cx, cy)),
                  svg.circle(cx, cy, r * 0.3, fill=accent)])


def m_ring(cx, cy, r, colour, accent):
    return svg.g([svg.circle(cx, cy, r, fill=accent, stroke=INK, sw=1.3),
                  svg.circle(cx, cy, r * 0.62, fill=colour, stroke=INK, sw=1.1)])


def m_plus(cx, cy, r, colour, accent):
    a = r * 0.42
    pts = [(cx - a, cy - r), (cx + a, cy - r), (cx + a, cy - a), (cx + r, cy - a), (cx + r, cy + a),
           (cx + a, cy + a), (cx + a, cy + r), (cx - a, cy + r), (cx - a, cy + a), (cx - r, cy + a),
           (cx - r, cy - a), (cx - a, cy - a)]
    return svg.polygon(pts, fill=colour, stroke=INK, sw=1.2)


def m_sun(cx, cy, r, colour, accent):
    rays = [svg.line(round(cx + r * 0.75 * math.cos(math.radians(a)), 2),
                     round(cy + r * 0.75 * math.sin(math.radians(a)), 2),
                     round(cx + r * 1.15 * math.cos(math.radians(a)), 2),
                     round(cy + r * 1.15 * math.sin(math.radians(a)), 2), accent, sw=1.6)
            for a in range(0, 360, 45)]
    return svg.g(rays + [svg.circle(cx, cy, r * 0.6, fill=colour, stroke=INK, sw=1.2)])


def m_moon(cx, cy, r, colour, accent):
    x = round(cx + r * 0.3, 2)
    return svg.path('M%s,%s A%s,%s 0 0 0 %s,%s A%s,%s 0 0 1 %s,%s Z' % (
        x, cy - r, r, r, x, cy + r, r * 1.35, r * 1.35, x, cy - r), fill=colour, stroke=INK, sw=1.2)


def m_snow(cx, cy, r, colour, accent):
    out = []
    for a in range(0, 180, 60):
        dx, dy = r * math.cos(math.radians(a)), r * math.sin(math.radians(a))
        out.append(svg.line(round(cx - dx, 2), round(cy - dy, 2), round(cx + dx, 2),
                            round(cy + dy, 2), colour, sw=1.8))
    return svg.g(out + [svg.circle(cx, cy, r * 0.25, fill=accent)])


def m_paw(cx, cy, r, colour, accent):
    toes = [svg.circle(round(cx + r * 0.62 * math.cos(math.radians(a)), 2),
                       round(cy - r * 0.2 + r * 0.62 * math.sin(math.radians(a)), 2), r * 0.24,
                       fill=colour) for a in (-150, -110, -70, -30)]
    return svg.g(toes + [svg.ellipse(cx, cy + r * 0.35, r * 0.48, r * 0.4, fill=colour)])


def m_note(cx, cy, r, colour, accent):
    """Two quavers joined by a beam."""
    h = r * 0.32
    return svg.g([svg.ellipse(cx - r * 0.55, cy + r * 0.6, r * 0.36, r * 0.27, fill=colour,
                              transform='rotate(-20 %s %s)' % (cx - r * 0.55, cy + r * 0.6)),
                  svg.ellipse(cx + r * 0.55, cy + r * 0.45, r * 0.36, r * 0.27, fill=colour,
                              transform='rotate(-20 %s %s)' % (cx + r * 0.55, cy + r * 0.45)),
                  svg.line(cx - r * 0.25, cy + r * 0.55, cx - r * 0.25, cy - r * 0.75, colour, sw=1.8),
                  svg.line(cx + r * 0.85, cy + r * 0.4, cx + r * 0.85, cy - r * 0.9, colour, sw=1.8),
                  svg.polygon([(cx - r * 0.25, cy - r * 0.75), (cx + r * 0.85, cy - r * 0.9),
                               (cx + r * 0.85, cy - r * 0.9 + h), (cx - r * 0.25, cy - r * 0.75 + h)],
                              fill=colour, stroke=colour, sw=1)])


def m_fish(cx, cy, r, colour, accent):
    return svg.g([svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z M%s,%s L%s,%s L%s,%s Z' % (
        cx - r, cy, cx - r * 0.4, cy - r * 0.8, cx + r * 0.4, cy - r * 0.8, cx + r * 0.6, cy,
        cx + r * 0.4, cy + r * 0.8, cx - r * 0.4, cy + r * 0.8, cx - r, cy, cx + r * 0.5, cy,
        cx + r * 1.1, cy - r * 0.55, cx + r * 1.1, cy + r * 0.55), fill=colour, stroke=INK, sw=1.1),
        svg.circle(cx - r * 0.5, cy - r * 0.12, r * 0.13, fill=INK)])


def m_balloon(cx, cy, r, colour, accent):
    return svg.g([svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (cx, cy + r * 0.7, cx - r * 0.2, cy + r,
                                                          cx + r * 0.2, cy + r * 1.1, cx,
                                                          cy + r * 1.3), stroke=INK, sw=0.8),
                  svg.ellipse(cx, cy - r * 0.15, r * 0.62, r * 0.82, fill=colour, stroke=INK, sw=1.1),
                  svg.ellipse(cx - r * 0.2, cy - r * 0.45, r * 0.14, r * 0.22, fill=accent)])


def m_leaf(cx, cy, r, colour, accent):
    return svg.g([svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        cx - r, cy + r * 0.3, cx - r * 0.4, cy - r * 0.9, cx + r * 0.6, cy - r * 0.8, cx + r,
        cy - r * 0.3, cx + r * 0.4, cy + r * 0.8, cx - r * 0.6, cy + r * 0.8, cx - r, cy + r * 0.3),
        fill=colour, stroke=INK, sw=1.1),
        svg.line(cx - r * 0.8, cy + r * 0.25, cx + r * 0.8, cy - r * 0.25, accent, sw=1)])


def m_candy(cx, cy, r, colour, accent):
    return svg.g([svg.polygon([(cx - r * 1.3, cy - r * 0.55), (cx - r * 0.5, cy), (cx - r * 1.3,
                                                                                 cy + r * 0.55)],
                              fill=accent, stroke=INK, sw=1),
                  svg.polygon([(cx + r * 1.3, cy - r * 0.55), (cx + r * 0.5, cy), (cx + r * 1.3,
                                                                                 cy + r * 0.55)],
                              fill=accent, stroke=INK, sw=1),
                  svg.circle(cx, cy, r * 0.62, fill=colour, stroke=INK, sw=1.1),
                  svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (cx - r * 0.4, cy - r * 0.3, cx, cy + r * 0.3,
                                                          cx, cy - r * 0.3, cx + r * 0.4, cy + r * 0.3),
                           stroke=C('white'), sw=1)])


def m_cloud(cx, cy, r, colour, accent):
    return svg.g([svg.circle(cx - r * 0.5, cy + r * 0.15, r * 0.45, fill=colour, stroke=INK, sw=1.1),
                  svg.circle(cx + r * 0.5, cy + r * 0.15, r * 0.45, fill=colour, stroke=INK, sw=1.1),
                  svg.circle(cx, cy - r * 0.15, r * 0.6, fill=colour, stroke=INK, sw=1.1),
                  svg.rect(cx - r * 0.5, cy, r, r * 0.55, fill=colour)])


# --- borders with their own structure ---------------------------------------------------------

def _clip(kind, b, ident, content):
    w, t = _size(kind, b)
    return svg.g([svg.clip(ident, svg.rect(0, 0, w, t)),
                  svg.g(content, clip_path='url(#%s)' % ident)])


_ids = [0]


def _new_id():
    _ids[0] += 1
    return 'b%d' % _ids[0]


def _edged(kind, b, out):
    """A full-width strip edged in ink on its outer and inner side (and, for the corner, its
    outer left), clipped to its piece."""
    w, t = _size(kind, b)
    out = out + [svg.line(-1, 1, w + 1, 1, INK, sw=2), svg.line(-1, t - 1, w + 1, t - 1, INK, sw=2)]
    if kind == 'corner':
        out.append(svg.line(1, -1, 1, t + 1, INK, sw=2))
    return [_clip(kind, b, _new_id(), out)]


def d_checker(kind, b, a, c, unused):
    """Two rows of squares."""
    w, t = _size(kind, b)
    s = t / 2.0
    out = [svg.rect(0, 0, w, t, fill=a)]
    n = int(math.ceil(w / s))
    for j in range(2):
        for i in range(n):
            if (i + j) % 2 == 0:
                out.append(svg.rect(i * s, j * s, s, s, fill=c))
    return _edged(kind, b, out)


def d_stripes(kind, b, a, c, unused):
    """Candy-cane stripes."""
    w, t = _size(kind, b)
    out = [svg.rect(0, 0, w, t, fill=a)]
    step = b.period / 2.0
    x = -t
    while x < w + t:
        out.append(svg.polygon([(x, t), (x + step / 2.0, t), (x + step / 2.0 + t, 0), (x + t, 0)],
                               fill=c))
        x += step
    out += [svg.line(-1, 1, w + 1, 1, INK, sw=2), svg.line(-1, t - 1, w + 1, t - 1, INK, sw=2)]
    if kind == 'corner':
        out += [svg.line(1, -1, 1, t + 1, INK, sw=2)]
    return [_clip(kind, b, _new_id(), out)]


def d_zigzag(kind, b, band, colour, unused):
    w, t = _size(kind, b)
    out = band_shape(kind, b, band)
    if kind == 'side':
        p = b.period
        pts = []
        for i in range(b.sides * 2 + 1):
            pts.append((i * p / 2.0, t * 0.3 if i % 2 == 0 else t * 0.7))
        out.append(svg.polyline(pts, colour, sw=t * 0.16))
    elif kind == 'corner':
        out.append(m_dot(t / 2.0 + 0.5, t / 2.0 + 0.5, t * 0.25, colour, C('white')))
    return out


def d_wave(kind, b, band, colour, unused):
    w, t = _size(kind, b)
    out = band_shape(kind, b, band)
    if kind == 'side':
        p = b.period
        d = 'M0,%s' % (t / 2.0)
        for i in range(b.sides):
            x = i * p
            d += ' C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s' % (
                x + p * 0.2, t * 0.2, x + p * 0.3, t * 0.2, x + p * 0.5, t / 2.0, x + p * 0.7, t * 0.8,
                x + p * 0.8, t * 0.8, x + p, t / 2.0)
        out.append(svg.path(d, stroke=colour, sw=t * 0.16))
    elif kind == 'corner':
        out.append(svg.circle(t / 2.0 + 0.5, t / 2.0 + 0.5, t * 0.2, fill=colour, stroke=INK, sw=1.2))
    return out


def d_scallop(kind, b, colour, lace, unused):
    """A lace edge of round scallops."""
    w, t = _size(kind, b)
    out = []
    if kind == 'side':
        p = b.period
        out.append(svg.rect(0, 0, w, t * 0.45, fill=colour))
        for i in range(b.sides):
            out.append(svg.circle(i * p + p / 2.0, t * 0.45, p / 2.0, fill=colour, stroke=INK, sw=1.5))
            out.append(svg.circle(i * p + p / 2.0, t * 0.5, p * 0.16, fill=lace, stroke=INK, sw=1))
        out.append(svg.rect(0, 0, w, t * 0.45, fill=colour))
        out.append(svg.line(-1, 1, w + 1, 1, INK, sw=2))
        out.append(svg.line(-1, t * 0.45, w + 1, t * 0.45, lace, sw=1.5, stroke_dasharray='2,2'))
    elif kind == 'sliver':
        out += [svg.rect(0, 0, w, t * 0.45, fill=colour), svg.line(-1, 1, w + 1, 1, INK, sw=2),
                svg.line(-1, t * 0.45, w + 1, t * 0.45, lace, sw=1.5)]
    else:
        out += [svg.circle(t * 0.45, t * 0.45, t * 0.45, fill=colour, stroke=INK, sw=1.5),
                svg.rect(0, 0, t, t * 0.45, fill=colour), svg.rect(0, 0, t * 0.45, t, fill=colour),
                svg.path('M1,%s V1 H%s' % (t, t), stroke=INK, sw=2, stroke_linecap='butt'),
                svg.circle(t * 0.45, t * 0.45, t * 0.16, fill=lace, stroke=INK, sw=1)]
    return [_clip(kind, b, _new_id(), out)]


def d_rope(kind, b, colour, dark, unused):
    """A twisted rope."""
    w, t = _size(kind, b)
    out = []
    y0, y1 = t * 0.2, t * 0.8
    if kind in ('side', 'sliver'):
        out.append(svg.rect(0, y0, w, y1 - y0, fill=colour))
        if kind == 'side':
            step = b.period / 2.0
            for i in range(int(w / step) + 2):
                x = i * step
                out.append(svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (x - step * 0.4, y1, x - step * 0.1, y1,
                                                                   x + step * 0.1, y0, x + step * 0.4, y0),
                                    stroke=dark, sw=1.8))
        out += [svg.line(-1, y0, w + 1, y0, INK, sw=1.5), svg.line(-1, y1, w + 1, y1, INK, sw=1.5)]
    else:
        c = t / 2.0
        out += [svg.circle(c + 0.5, c + 0.5, t * 0.34, fill=colour, stroke=INK, sw=1.5),
                svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (c - t * 0.2, c + 0.5, c - t * 0.1, c - t * 0.2,
                                                       c + t * 0.1, c + t * 0.2, c + t * 0.2, c + 0.5),
                         stroke=dark, sw=1.8)]
    return [_clip(kind, b, _new_id(), out)]


def d_beads(kind, b, a, c, unused):
    """A string of beads in two colours."""
    w, t = _size(kind, b)
    cy = t / 2.0
    out = []
    if kind == 'corner':
        out.append(svg.circle(cy + 0.5, cy + 0.5, t * 0.42, fill=c, stroke=INK, sw=1.5))
        out.append(svg.circle(cy - t * 0.1, cy - t * 0.1, t * 0.12, fill=C('white')))
        return out
    out.append(svg.line(-1, cy, w + 1, cy, INK, sw=1.5))
    if kind == 'side':
        p = b.period / 2.0
        for i in range(b.sides * 2):
            big = i % 2 == 0
            out.append(svg.circle(p * (i + 0.5), cy, t * (0.36 if big else 0.22), fill=a if big else c,
                                  stroke=INK, sw=1.3))
    return [_clip(kind, b, _new_id(), out)]


def d_bunting(kind, b, line_colour, colour_a, colour_b):
    """Little flags hanging from a string."""
    w, t = _size(kind, b)
    out = []
    if kind == 'corner':
        out.append(svg.circle(t * 0.35, t * 0.35, t * 0.2, fill=line_colour, stroke=INK, sw=1.5))
        return out
    out.append(svg.line(-1, t * 0.18, w + 1, t * 0.18, INK, sw=1.5))
    if kind == 'side':
        p = b.period / 2.0
        cols = [colour_a, colour_b, line_colour]
        for i in range(b.sides * 2):
            x = i * p
            out.append(svg.polygon([(x + 1, t * 0.18), (x + p - 1, t * 0.18), (x + p / 2.0, t * 0.9)],
                                   fill=cols[i % 3], stroke=INK, sw=1.3))
    return [_clip(kind, b, _new_id(), out)]


def d_piano(kind, b, white, black, unused):
    w, t = _size(kind, b)
    out = [svg.rect(0, 0, w, t, fill=white)]
    if kind == 'side':
        k = b.period / 7.0
        for i in range(b.sides * 7 + 1):
            out.append(svg.line(i * k, 0, i * k, t, INK, sw=1))
        for i in range(b.sides * 7):
            if i % 7 not in (2, 6):
                out.append(svg.rect(i * k + k * 0.65, 0, k * 0.7, t * 0.58, fill=black))
    elif kind == 'corner':
        out.append(svg.rect(0, 0, w, t, fill=black))
        out.append(svg.circle(t / 2.0, t / 2.0, t * 0.2, fill=C('gold', 3), stroke=INK, sw=1))
    return _edged(kind, b, out)


def d_film(kind, b, strip, hole, unused):
    w, t = _size(kind, b)
    out = [svg.rect(0, 0, w, t, fill=strip)]
    if kind == 'side':
        step = b.period / 3.0
        for i in range(b.sides * 3):
            x = i * step + step * 0.25
            out += [svg.rect(x, t * 0.1, step * 0.5, t * 0.2, fill=hole, rx=1),
                    svg.rect(x, t * 0.7, step * 0.5, t * 0.2, fill=hole, rx=1)]
    elif kind == 'corner':
        out.append(svg.circle(t / 2.0, t / 2.0, t * 0.22, fill=hole))
    return [_clip(kind, b, _new_id(), out)]


def d_rail(kind, b, sleeper, rail, unused):
    w, t = _size(kind, b)
    out = []
    if kind == 'side':
        step = b.period / 3.0
        for i in range(b.sides * 3):
            out.append(svg.rect(i * step + step * 0.2, t * 0.1, step * 0.6, t * 0.8, fill=sleeper,
                                stroke=INK, sw=1))
    elif kind == 'corner':
        out.append(svg.rect(t * 0.1, t * 0.1, t * 0.8, t * 0.8, fill=sleeper, stroke=INK, sw=1))
    if kind != 'corner':
        out += [svg.line(-1, t * 0.3, w + 1, t * 0.3, rail, sw=2.5),
                svg.line(-1, t * 0.7, w + 1, t * 0.7, rail, sw=2.5)]
    else:
        out += [svg.path('M%s,%s V%s H%s' % (t * 0.3, t + 1, t * 0.3, t + 1), stroke=rail, sw=2.5),
                svg.path('M%s,%s V%s H%s' % (t * 0.7, t + 1, t * 0.7, t + 1), stroke=rail, sw=2.5)]
    return [_clip(kind, b, _new_id(), out)]


def d_bricks(kind, b, brick, mortar, unused):
    w, t = _size(kind, b)
    out = [svg.rect(0, 0, w, t, fill=mortar)]
    rows = 2
    bh = t / float(rows)
    bw = b.period / 2.0
    for j in range(rows):
        off = 0 if j % 2 == 0 else bw / 2.0
        x = -off
        while x < w:
            out.append(svg.rect(x + 0.75, j * bh + 0.75, bw - 1.5, bh - 1.5, fill=brick, stroke=INK,
                                sw=1))
            x += bw
    return [_clip(kind, b, _new_id(), out)]


def d_fence(kind, b, wood, unused, unused2):
    w, t = _size(kind, b)
    out = []
    if kind != 'corner':
        out += [svg.rect(-1, t * 0.3, w + 2, t * 0.14, fill=wood, stroke=INK, sw=1),
                svg.rect(-1, t * 0.66, w + 2, t * 0.14, fill=wood, stroke=INK, sw=1)]
    if kind == 'side':
        step = b.period / 2.0
        for i in range(b.sides * 2):
            x = i * step + step * 0.22
            pw = step * 0.56
            out.append(svg.path('M%s,%s V%s L%s,%s L%s,%s V%s Z' % (x, t - 1, t * 0.22, x + pw / 2.0, 1,
                                                                  x + pw, t * 0.22, t - 1),
                                fill=wood, stroke=INK, sw=1.2))
    elif kind == 'corner':
        out.append(svg.rect(t * 0.15, t * 0.15, t * 0.7, t * 0.7, fill=wood, stroke=INK, sw=1.2))
        out.append(svg.circle(t / 2.0, t / 2.0, t * 0.12, fill=INK))
    return [_clip(kind, b, _new_id(), out)]


def d_rainbow(kind, b, *unused):
    w, t = _size(kind, b)
    n = len(glyphs.RAINBOW)
    s = (t - 2) / float(n)
    out = []
    for i, col in enumerate(glyphs.RAINBOW):
        a, z = 1 + i * s, 1 + (i + 1) * s
        if kind == 'corner':
            out.append(svg.polygon([(a, t), (a, a), (t, a), (t, z + 0.3), (z + 0.3, z + 0.3),
                                    (z + 0.3, t)], fill=col))
        else:
            out.append(svg.rect(0, a, w, s + 0.3, fill=col))
    if kind == 'corner':
        out += [svg.path('M1,%s V1 H%s' % (t, t), stroke=INK, sw=2, stroke_linecap='butt'),
                svg.path('M%s,%s H%s V%s' % (t, t - 1, t - 1, t), stroke=INK, sw=2,
                         stroke_linecap='butt')]
    else:
        out += [svg.line(0, 1, w, 1, INK, sw=2, stroke_linecap='butt'),
                svg.line(0, t - 1, w, t - 1, INK, sw=2, stroke_linecap='butt')]
    return out


def d_double(kind, b, outer, inner, unused):
    """Two plain lines, one thick and one thin."""
    w, t = _size(kind, b)
    out = []
    if kind == 'corner':
        out += [svg.path('M%s,%s V%s H%s' % (t * 0.3, t + 1, t * 0.3, t + 1), stroke=outer, sw=t * 0.35,
                         stroke_linecap='butt', stroke_linejoin='miter'),
                svg.path('M%s,%s V%s H%s' % (t * 0.78, t + 1, t * 0.78, t + 1), stroke=inner,
                         sw=t * 0.14, stroke_linecap='butt', stroke_linejoin='miter')]
    else:
        out += [svg.line(-1, t * 0.3, w + 1, t * 0.3, outer, sw=t * 0.35, stroke_linecap='butt'),
                svg.line(-1, t * 0.78, w + 1, t * 0.78, inner, sw=t * 0.14, stroke_linecap='butt')]
    return [_clip(kind, b, _new_id(), out)]


def d_stitch(kind, b, band, thread, unused):
    """A felt band with running stitches."""
    w, t = _size(kind, b)
    out = band_shape(kind, b, band, round_corner=False)
    if kind == 'side':
        out.append(svg.line(0, t / 2.0, w, t / 2.0, thread, sw=2, stroke_dasharray='%s,%s' % (
            b.period / 4.0, b.period / 4.0), stroke_dashoffset=-b.period / 8.0, stroke_linecap='butt'))
    elif kind == 'corner':
        out.append(svg.path('M%s,%s V%s H%s' % (t / 2.0, t, t / 2.0, t), stroke=thread, sw=2,
                            stroke_linecap='butt'))
    return out


def d_grass(kind, b, green, flower, unused):
    """Blades of grass with flowers, growing inwards from the edge."""
    w, t = _size(kind, b)
    out = []
    if kind in ('side', 'sliver'):
        out.append(svg.rect(-1, 0, w + 2, t * 0.3, fill=green))
    if kind == 'side':
        step = b.period / 4.0
        for i in range(b.sides * 4):
            x = i * step + step / 2.0
            h = t * (0.85 if i % 2 == 0 else 0.65)
            out.append(svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
                x - step * 0.45, 0, x - step * 0.2, h * 0.5, x + step * 0.1, h * 0.8, x + step * 0.05, h,
                x, h * 0.6, x + step * 0.3, h * 0.3, x + step * 0.45, 0), fill=green, stroke=INK, sw=1))
        for i in range(b.sides):
            out.append(m_flower(i * b.period + b.period * 0.62, t * 0.62, t * 0.2, flower, C('yellow', 3)))
    elif kind == 'corner':
        out.append(svg.path('M0,%s V0 H%s C%s,%s %s,%s 0,%s Z' % (t, t, t * 0.8, t * 0.4, t * 0.4, t * 0.8,
                                                                t), fill=green, stroke=INK, sw=1))
        out.append(m_flower(t * 0.38, t * 0.38, t * 0.22, flower, C('yellow', 3)))
    if kind != 'corner':
        out.append(svg.line(-1, 0.75, w + 1, 0.75, INK, sw=1.5))
    return [_clip(kind, b, _new_id(), out)]


def d_vine(kind, b, stem, leaf, berry):
    w, t = _size(kind, b)
    out = []
    if kind in ('side', 'sliver'):
        p = b.period
        d = 'M0,%s' % (t / 2.0)
        n = b.sides if kind == 'side' else 0
        for i in range(n):
            x = i * p
            d += ' C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s' % (x + p * 0.25, t * 0.25, x + p * 0.25, t * 0.25,
                                                          x + p * 0.5, t / 2.0, x + p * 0.75, t * 0.75,
                                                          x + p * 0.75, t * 0.75, x + p, t / 2.0)
        if kind == 'sliver':
            d += ' H%s' % w
        out.append(svg.path(d, stroke=stem, sw=2))
        for i in range(n):
            out.append(m_leaf(i * p + p * 0.25, t * 0.26, t * 0.22, leaf, C('white')))
            out.append(m_leaf(i * p + p * 0.75, t * 0.74, t * 0.22, leaf, C('white')))
            out.append(svg.circle(i * p + p * 0.5, t / 2.0, t * 0.1, fill=berry, stroke=INK, sw=0.8))
    else:
        out.append(svg.path('M%s,%s V%s H%s' % (t / 2.0, t + 1, t / 2.0, t + 1), stroke=stem, sw=2))
        out.append(m_flower(t / 2.0, t / 2.0, t * 0.3, berry, C('yellow', 3)))
    return [_clip(kind, b, _new_id(), out)]


def d_bubbles(kind, b, colour, rim, unused):
    w, t = _size(kind, b)
    rnd = glyphs.Dots(int(w * 31 + t * 7 + (0 if kind == 'side' else 5)))
    out = []
    n = {'side': b.sides * 5, 'corner': 3, 'sliver': 0}[kind]
    for i in range(n):
        x = (i + 0.5) * w / float(n) if kind == 'side' else t * (0.3 + 0.2 * i)
        y = t * (0.25 + 0.5 * rnd.next())
        r = t * (0.12 + 0.16 * rnd.next())
        out.append(svg.circle(round(x, 1), round(y, 1), round(r, 1), fill=colour, stroke=rim, sw=1.2))
        out.append(svg.circle(round(x - r * 0.35, 1), round(y - r * 0.35, 1), round(r * 0.25, 1),
                              fill=C('white')))
    return [_clip(kind, b, _new_id(), out)]


def d_sawtooth(kind, b, colour, accent, unused):
    w, t = _size(kind, b)
    out = []
    if kind == 'side':
        p = b.period / 2.0
        for i in range(b.sides * 2):
            out.append(svg.polygon([(i * p, 1), (i * p + p, 1), (i * p + p / 2.0, t - 2)],
                                   fill=colour if i % 2 == 0 else accent, stroke=INK, sw=1.3))
    elif kind == 'corner':
        out.append(svg.polygon([(1, 1), (t - 1, 1), (1, t - 1)], fill=colour, stroke=INK, sw=1.3))
    if kind != 'corner':
        out.append(svg.line(-1, 1, w + 1, 1, INK, sw=2))
    return [_clip(kind, b, _new_id(), out)]


# --- the catalogue ----------------------------------------------------------------------------

def _c(*names):
    return tuple(C(n, k) if n not in ('white', 'black') else C(n) for n, k in names)


def _motifs():
    kinds = [
        ('dots', m_dot, [(('sky', 1), ('blue', 3), ('white', 0)), (('lemon', 1), ('red', 3), ('white', 0)),
                         (('mint', 1), ('violet', 3), ('white', 0)), (('pink', 1), ('grass', 3), ('white', 0))]),
        ('stars', m_star, [(('blue', 4), ('yellow', 3), ('white', 0)), (('pink', 1), ('yellow', 3), ('white', 0)),
                           (('ultra', 5), ('gold', 2), ('white', 0)), (('lemon', 1), ('orange', 3), ('white', 0))]),
        ('hearts', m_heart, [(('pink', 1), ('red', 3), ('white', 0)), (('white', 0), ('magenta', 3), ('white', 0)),
                             (('lavender', 1), ('pink', 3), ('white', 0)), (('red', 3), ('pink', 1), ('white', 0))]),
        ('flowers', m_flower, [(('grass', 2), ('pink', 3), ('yellow', 3)), (('sky', 1), ('white', 0), ('orange', 3)),
                               (('lemon', 1), ('violet', 3), ('yellow', 3)), (('mint', 1), ('red', 3), ('yellow', 2))]),
        ('gems', m_gem, [(('violet', 1), ('violet', 3), ('white', 0)), (('turq', 1), ('teal', 3), ('white', 0)),
                         (('gold', 1), ('red', 3), ('white', 0))]),
        ('diamonds', m_square, [(('orange', 1), ('orange', 3), ('yellow', 1)), (('sky', 1), ('blue', 3), ('white', 0)),
                                (('grass', 1), ('green', 3), ('lemon', 1))]),
        ('rings', m_ring, [(('yellow', 1), ('orange', 3), ('white', 0)), (('sky', 1), ('blue', 3), ('sky', 0)),
                           (('pink', 1), ('magenta', 3), ('pink', 0))]),
        ('crosses', m_plus, [(('sky', 1), ('red', 3), ('white', 0)), (('lemon', 1), ('grass', 3), ('white', 0)),
                             (('lavender', 1), ('blue', 3), ('white', 0))]),
        ('suns', m_sun, [(('sky', 1), ('yellow', 3), ('orange', 3)), (('lemon', 0), ('gold', 3), ('red', 3)),
                         (('blue', 3), ('yellow', 2), ('yellow', 1))]),
        ('moons', m_moon, [(('ultra', 5), ('lemon', 1), ('white', 0)), (('blue', 4), ('yellow', 2), ('white', 0)),
                           (('violet', 4), ('gold', 1), ('white', 0))]),
        ('snowflakes', m_snow, [(('sky', 3), ('white', 0), ('sky', 0)), (('blue', 4), ('sky', 0), ('white', 0)),
                                (('lavender', 2), ('white', 0), ('white', 0))]),
        ('paws', m_paw, [(('sand', 1), ('brown', 4), ('white', 0)), (('mint', 1), ('green', 4), ('white', 0)),
                         (('pink', 1), ('choc', 4), ('white', 0))]),
        ('notes', m_note, [(('lemon', 1), ('grey', 17), ('white', 0)), (('sky', 1), ('blue', 5), ('white', 0)),
                           (('pink', 1), ('violet', 4), ('white', 0))]),
        ('fish', m_fish, [(('sky', 2), ('orange', 3), ('white', 0)), (('turq', 1), ('yellow', 3), ('white', 0)),
                          (('blue', 2), ('red', 3), ('white', 0))]),
        ('balloons', m_balloon, [(('sky', 1), ('red', 3), ('white', 0)), (('lemon', 1), ('blue', 3), ('white', 0)),
                                 (('mint', 1), ('violet', 3), ('white', 0))]),
        ('leaves', m_leaf, [(('lemon', 1), ('grass', 3), ('lime', 1)), (('sand', 1), ('orange', 3), ('yellow', 1)),
                            (('mint', 0), ('green', 4), ('mint', 1))]),
        ('sweets', m_candy, [(('pink', 1), ('red', 3), ('yellow', 2)), (('sky', 1), ('violet', 3), ('pink', 2)),
                             (('lemon', 1), ('grass', 3), ('orange', 2))]),
        ('clouds', m_cloud, [(('sky', 3), ('white', 0), ('white', 0)), (('blue', 2), ('white', 0), ('white', 0)),
                             (('violet', 2), ('pink', 0), ('white', 0))]),
    ]
    out = []
    for name, motif, ways in kinds:
        for i, way in enumerate(ways):
            thick = (20, 24, 22, 26)[i % 4]
            out.append(Border('%s %d' % (name, i + 1), thick, thick + 4, 1, motif_border(motif),
                              _c(*way), klass=TURNED))
    return out


def _structured():
    kinds = [
        ('checks', d_checker, 20, 20, 1, 0, [(('white', 0), ('red', 3)), (('white', 0), ('blue', 3)),
                                             (('yellow', 2), ('grass', 3)), (('white', 0), ('grey', 17))]),
        ('candy stripes', d_stripes, 18, 16, 1, 0, [(('white', 0), ('red', 3)), (('white', 0), ('grass', 3)),
                                                    (('yellow', 2), ('blue', 3)), (('white', 0), ('pink', 3))]),
        ('zigzag', d_zigzag, 20, 16, 1, 0, [(('lemon', 1), ('red', 3)), (('sky', 1), ('blue', 4)),
                                            (('pink', 1), ('violet', 3))]),
        ('waves', d_wave, 20, 24, 1, 0, [(('sky', 1), ('blue', 3)), (('turq', 1), ('teal', 4)),
                                         (('lemon', 1), ('orange', 3))]),
        ('lace', d_scallop, 22, 16, 1, 0, [(('white', 0), ('sky', 1)), (('pink', 1), ('white', 0)),
                                           (('lemon', 1), ('white', 0))]),
        ('rope', d_rope, 18, 16, 1, 4, [(('tan', 2), ('brown', 4)), (('red', 2), ('red', 4)),
                                        (('sky', 2), ('blue', 4))]),
        ('beads', d_beads, 20, 24, 1, 0, [(('red', 3), ('yellow', 3)), (('blue', 3), ('white', 0)),
                                          (('violet', 3), ('pink', 2)), (('grass', 3), ('orange', 3))]),
        ('flags', d_bunting, 24, 32, 1, 0, [(('red', 3), ('yellow', 3), ('blue', 3)),
                                            (('pink', 3), ('sky', 3), ('lime', 3)),
                                            (('orange', 3), ('violet', 3), ('grass', 3))]),
        ('piano', d_piano, 24, 28, 1, 0, [(('white', 0), ('grey', 18))]),
        ('film', d_film, 22, 18, 1, 0, [(('grey', 17), ('white', 0)), (('choc', 4), ('yellow', 1))]),
        ('rails', d_rail, 22, 18, 1, 0, [(('brown', 3), ('grey', 8)), (('tan', 3), ('grey', 10))]),
        ('bricks', d_bricks, 20, 28, 1, 0, [(('red', 3), ('grey', 3)), (('orange', 3), ('sand', 1)),
                                            (('grey', 6), ('grey', 2))]),
        ('fence', d_fence, 26, 20, 1, 0, [(('white', 0), None), (('tan', 2), None)]),
        ('rainbow', d_rainbow, 20, 16, 1, 4, [()]),
        ('lines', d_double, 16, 16, 1, 4, [(('blue', 4), ('sky', 3)), (('red', 4), ('orange', 3)),
                                           (('grey', 17), ('grey', 8))]),
        ('stitches', d_stitch, 18, 16, 1, 0, [(('red', 2), ('white', 0)), (('sky', 2), ('blue', 5)),
                                              (('grass', 2), ('yellow', 1))]),
        ('grass', d_grass, 26, 24, 1, 4, [(('grass', 3), ('pink', 3)), (('lime', 3), ('red', 3))]),
        ('vine', d_vine, 22, 26, 1, 0, [(('green', 4), ('grass', 3), ('red', 3)),
                                        (('brown', 3), ('lime', 3), ('violet', 3)),
                                        (('forest', 4), ('emerald', 3), ('orange', 3))]),
        ('bubbles', d_bubbles, 22, 24, 1, 4, [(('sky', 1), ('blue', 4)), (('pink', 1), ('magenta', 4)),
                                              (('mint', 1), ('green', 4))]),
        ('teeth', d_sawtooth, 16, 16, 1, 0, [(('red', 3), ('yellow', 3)), (('blue', 3), ('sky', 1)),
                                             (('grass', 3), ('lemon', 1))]),
    ]
    out = []
    for name, draw, thick, period, sides, sliver, ways in kinds:
        for i, way in enumerate(ways):
            named = [w for w in way if w]
            cols = _c(*named) + (None,) * (3 - len(named))
            out.append(Border('%s %d' % (name, i + 1), thick, period, sides, draw, cols,
                              klass=MIRRORED if draw in (d_grass, d_scallop) else TURNED,
                              sliver=sliver))
    return out


# Four sheets of borders, by kind: lines and stripes; things of nature; playthings; dots, gems,
# lace and strings.
SHEET_KINDS = [
    ['checks', 'candy stripes', 'zigzag', 'waves', 'lines', 'stitches', 'teeth', 'rope', 'rainbow'],
    ['flowers', 'leaves', 'vine', 'grass', 'suns', 'moons', 'snowflakes', 'clouds', 'fish',
     'bubbles'],
    ['stars', 'hearts', 'balloons', 'sweets', 'notes', 'piano', 'film', 'rails', 'fence', 'bricks'],
    ['dots', 'gems', 'diamonds', 'rings', 'crosses', 'lace', 'paws', 'beads', 'flags'],
]


def catalogue():
    """The borders, sheet by sheet."""
    every = _motifs() + _structured()
    by_kind = {}
    for b in every:
        by_kind.setdefault(b.name.rsplit(' ', 1)[0], []).append(b)
    sheets = [[b for kind in kinds for b in by_kind.pop(kind)] for kinds in SHEET_KINDS]
    assert not by_kind, 'borders on no sheet: %s' % sorted(by_kind)
    return sheets
