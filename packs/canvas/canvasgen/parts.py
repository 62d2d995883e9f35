"""Pieces the canvases are built from: sky, ground, sun, clouds, trees, houses, waves ...
Everything has a thick dark outline, as in the program's own pictures."""
import math

from artgen.palette import C
from artgen.style import INK

from . import svg

W, H = 640, 480
LINE = 4  # the outline of big shapes


class Dots:
    """A small fixed pseudo-random sequence, so that every run writes the same pictures."""

    def __init__(self, seed):
        self.state = seed * 7919 + 17

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648.0

    def between(self, lo, hi):
        return lo + self.next() * (hi - lo)


def fill(colour):
    return svg.rect(0, 0, W, H, fill=colour)


def band(y0, y1, colour, stroke=True):
    """A level strip of the picture from y0 to y1, its top edge outlined."""
    out = [svg.rect(0, y0, W, y1 - y0, fill=colour)]
    if stroke:
        out.append(svg.line(-4, y0, W + 4, y0, INK, sw=LINE))
    return out


def hill(y, bumps, colour, seed, depth=40, sw=LINE):
    """Rolling ground from y down to the bottom; its top edge is `bumps` soft humps."""
    rnd = Dots(seed)
    step = (W + 80) / float(bumps)
    d = 'M-40,%s' % y
    x = -40.0
    for _ in range(bumps):
        h = rnd.between(depth * 0.4, depth)
        d += ' Q%s,%s %s,%s' % (x + step / 2, y - 2 * h, x + step,
                                y)
        x += step
    d += ' V%d H-40 Z' % (H + 10)
    return svg.path(d, fill=colour, stroke=INK, sw=sw)


def sun(cx, cy, r, face=False):
    rays = []
    for k in range(12):
        a = math.radians(k * 30)
        rays.append(svg.line(cx + math.cos(a) * (r + 8), cy + math.sin(a) * (r + 8),
                             cx + math.cos(a) * (r + 24), cy + math.sin(a) * (r + 24),
                             C('orange', 3), sw=6))
    out = rays + [svg.circle(cx, cy, r, fill=C('yellow', 3), stroke=INK, sw=LINE)]
    if face:
        out += [svg.circle(cx - r * 0.35, cy - r * 0.15, r * 0.09, fill=INK),
                svg.circle(cx + r * 0.35, cy - r * 0.15, r * 0.09, fill=INK),
                svg.path('M%s,%s Q%s,%s %s,%s' % (cx - r * 0.4, cy + r * 0.25, cx, cy + r * 0.6,
                                                  cx + r * 0.4, cy + r * 0.25), stroke=INK, sw=3)]
    return out


def moon(cx, cy, r, colour=None):
    """A crescent opening to the right."""
    colour = colour or C('lemon', 1)
    return svg.path('M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 1 %s,%s Z' % (
        cx + r * 0.3, cy - r * 0.95, r, r, cx + r * 0.3, cy + r * 0.95, r * 0.75, r * 0.75,
        cx + r * 0.3, cy - r * 0.95), fill=colour, stroke=INK, sw=LINE - 1)


def cloud(cx, cy, s=1.0, colour=None, sw=LINE):
    """A cloud of four puffs on a flat base, about 120 x 60 at s = 1."""
    s *= 1.2
    return svg.path('M%s,%s a%s,%s 0 0 1 %s,%s a%s,%s 0 0 1 %s,%s a%s,%s 0 0 1 %s,%s '
                    'a%s,%s 0 0 1 %s,%s Z' % (
                        cx - 50 * s, cy + 16 * s, 22 * s, 22 * s, 20 * s, -34 * s, 28 * s, 28 * s,
                        50 * s, -6 * s, 22 * s, 22 * s, 32 * s, 24 * s, 16 * s, 16 * s, -2 * s,
                        16 * s), fill=colour or C('white'), stroke=INK, sw=sw)


def star(cx, cy, r, colour, inner=0.45, sw=2):
    points = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rr = r if k % 2 == 0 else r * inner
        points.append((round(cx + math.cos(a) * rr, 1), round(cy + math.sin(a) * rr, 1)))
    return svg.polygon(points, fill=colour, stroke=INK, sw=sw)


def stars(n, seed, box, colour, r=(3, 7)):
    rnd = Dots(seed)
    x0, y0, w, h = box
    return [star(round(rnd.between(x0, x0 + w), 1), round(rnd.between(y0, y0 + h), 1),
                 round(rnd.between(*r), 1), colour, sw=1.5) for _ in range(n)]


def tree(x, y, s=1.0, kind='round', colour=None):
    """A tree standing at (x, y): round, pine or palm."""
    if kind == 'pine':
        colour = colour or C('forest', 3)
        return [svg.rect(x - 6 * s, y - 20 * s, 12 * s, 20 * s, fill=C('brown', 4), stroke=INK,
                         sw=3),
                svg.polygon([(x, y - 110 * s), (x - 40 * s, y - 20 * s), (x + 40 * s, y - 20 * s)],
                            fill=colour, stroke=INK, sw=LINE),
                svg.polygon([(x, y - 130 * s), (x - 28 * s, y - 66 * s), (x + 28 * s, y - 66 * s)],
                            fill=colour, stroke=INK, sw=LINE)]
    if kind == 'palm':
        leaves = []
        for a in (-160, -120, -60, -20, -90):
            t = math.radians(a)
            ex, ey = x + 18 * s + math.cos(t) * 70 * s, y - 150 * s + math.sin(t) * 40 * s + 30 * s
            leaves.append(svg.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
                x + 18 * s, y - 150 * s, (x + 18 * s + ex) / 2, min(y - 150 * s, ey) - 30 * s, ex, ey,
                (x + 18 * s + ex) / 2, min(y - 150 * s, ey) - 4 * s, x + 18 * s, y - 150 * s),
                fill=C('grass', 3), stroke=INK, sw=3))
        return [svg.path('M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % (
            x - 10 * s, y, x - 6 * s, y - 90 * s, x + 14 * s, y - 150 * s, x + 22 * s, y - 148 * s,
            x + 8 * s, y - 90 * s, x + 10 * s, y), fill=C('tan', 3), stroke=INK, sw=3)] + leaves + [
            svg.circle(x + 12 * s, y - 140 * s, 8 * s, fill=C('brown', 4), stroke=INK, sw=2),
            svg.circle(x + 26 * s, y - 138 * s, 8 * s, fill=C('brown', 4), stroke=INK, sw=2)]
    colour = colour or C('grass', 3)
    return [svg.path('M%s,%s L%s,%s L%s,%s L%s,%s Z' % (x - 8 * s, y, x - 6 * s, y - 60 * s,
                                                         x + 6 * s, y - 60 * s, x + 8 * s, y),
                     fill=C('brown', 3), stroke=INK, sw=3),
            svg.circle(x, y - 88 * s, 42 * s, fill=colour, stroke=INK, sw=LINE),
            svg.circle(x - 30 * s, y - 64 * s, 24 * s, fill=colour, stroke=INK, sw=LINE),
            svg.circle(x + 30 * s, y - 64 * s, 24 * s, fill=colour, stroke=INK, sw=LINE),
            svg.rect(x - 34 * s, y - 80 * s, 68 * s, 30 * s, fill=colour),
            svg.circle(x - 14 * s, y - 104 * s, 10 * s, fill=C('grass', 1))]


def bush(x, y, s=1.0, colour=None):
    colour = colour or C('grass', 4)
    return [svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        x - 40 * s, y, x - 50 * s, y - 30 * s, x - 20 * s, y - 46 * s, x, y - 34 * s, x + 16 * s,
        y - 50 * s, x + 48 * s, y - 36 * s, x + 40 * s, y - 8 * s, x + 44 * s, y, x, y + 2 * s,
        x - 40 * s, y), fill=colour, stroke=INK, sw=LINE - 1)]


def flower(x, y, colour, s=1.0):
    petals = [svg.circle(x + 7 * s * math.cos(math.radians(a)), y + 7 * s * math.sin(math.radians(a)),
                         5.5 * s, fill=colour, stroke=INK, sw=1.5) for a in range(0, 360, 72)]
    return [svg.line(x, y + 4 * s, x, y + 22 * s, C('grass', 4), sw=3)] + petals + [
        svg.circle(x, y, 4 * s, fill=C('yellow', 3), stroke=INK, sw=1.5)]


def tufts(n, seed, box, colour=None):
    """Little strokes of grass scattered over a lawn."""
    colour = colour or C('grass', 4)
    rnd = Dots(seed)
    x0, y0, w, h = box
    out = []
    for _ in range(n):
        x, y = rnd.between(x0, x0 + w), rnd.between(y0, y0 + h)
        out.append(svg.path('M%s,%s l-5,-10 M%s,%s l0,-13 M%s,%s l5,-10' % (
            x, y, x, y, x, y),
            stroke=colour, sw=2.5))
    return out


def house(x, y, w, h, wall, roof, door=None, windows=2, chimney=True):
    """A house standing on (x, y + h): walls x .. x + w, a pointed roof above them."""
    door = door or C('blue', 3)
    rh = h * 0.55
    out = []
    if chimney:
        out.append(svg.rect(x + w * 0.68, y - rh * 0.9, w * 0.12, rh * 0.7, fill=C('red', 4),
                            stroke=INK, sw=3))
    out += [svg.rect(x, y, w, h, fill=wall, stroke=INK, sw=LINE),
            svg.polygon([(x - w * 0.1, y + 2), (x + w / 2.0, y - rh), (x + w * 1.1, y + 2)],
                        fill=roof, stroke=INK, sw=LINE)]
    dw, dh = w * 0.22, h * 0.48
    out.append(svg.rect(x + (w - dw) / 2.0, y + h - dh, dw, dh, fill=door, stroke=INK, sw=3,
                        rx=3))
    out.append(svg.circle(x + (w + dw) / 2.0 - 6, y + h - dh / 2.0, 2.5, fill=C('yellow', 3)))
    for k in range(windows):
        wx = x + w * (0.1 if k == 0 else 0.66)
        out += window(wx, y + h * 0.2, w * 0.24, h * 0.26)
    return out


def window(x, y, w, h, glass=None, frame=None):
    glass = glass or C('sky', 1)
    frame = frame or C('white')
    return [svg.rect(x, y, w, h, fill=glass, stroke=INK, sw=3),
            svg.line(x + w / 2.0, y, x + w / 2.0, y + h, INK, sw=2.5),
            svg.line(x, y + h / 2.0, x + w, y + h / 2.0, INK, sw=2.5),
            svg.rect(x - 3, y + h, w + 6, 5, fill=frame, stroke=INK, sw=2)]


def waves(y, colour, n=8, amp=8, sw=3):
    """A row of wave crests across the picture."""
    step = (W + 80) / float(n)
    d = 'M-40,%s' % y
    x = -40.0
    for _ in range(n):
        d += ' q%s,%s %s,0' % (step / 2, -2.0 * amp, step)
        x += step
    return svg.path(d, stroke=colour, sw=sw)


def fence(y, colour, spacing=40, h=56):
    out = [svg.rect(-4, y - h * 0.75, W + 8, 9, fill=colour, stroke=INK, sw=2.5),
           svg.rect(-4, y - h * 0.35, W + 8, 9, fill=colour, stroke=INK, sw=2.5)]
    for x in range(8, W, spacing):
        out.append(svg.path('M%d,%d V%d L%d,%d L%d,%d V%d Z' % (x, y, y - h + 8, x + 7, y - h,
                                                               x + 14, y - h + 8, y),
                            fill=colour, stroke=INK, sw=2.5))
    return out


def rock(x, y, s, colour=None):
    colour = colour or C('slate', 2)
    return svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        x - 30 * s, y, x - 34 * s, y - 30 * s, x - 4 * s, y - 40 * s, x + 10 * s, y - 32 * s,
        x + 34 * s, y - 28 * s, x + 38 * s, y - 4 * s, x + 30 * s, y), fill=colour, stroke=INK,
        sw=3)


def seaweed(x, y, h, colour=None):
    colour = colour or C('green', 3)
    d = 'M%s,%s' % (x, y)
    for k in range(4):
        d += ' q%s,%s 0,%s' % (14 if k % 2 == 0 else -14, -h / 8.0, -h / 4.0)
    return [svg.path(d, stroke=INK, sw=11), svg.path(d, stroke=colour, sw=6)]


def bubble(x, y, r):
    return [svg.circle(x, y, r, fill=C('sky', 0), stroke=INK, sw=2),
            svg.circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill=C('white'))]


def shell(x, y, s, colour):
    return [svg.path('M%s,%s A%s,%s 0 0 1 %s,%s Z' % (x - 14 * s, y, 14 * s, 14 * s, x + 14 * s, y),
                     fill=colour, stroke=INK, sw=2.5)] + [
        svg.line(x, y, x + 12 * s * math.cos(math.radians(a)), y - 12 * s * math.sin(math.radians(a)),
                 INK, sw=1.5) for a in (30, 60, 90, 120, 150)]


def curtain(w, colour, right):
    """A stage curtain hanging from the top, gathered at the outer edge below."""
    shade = C('red', 5) if colour == C('red', 3) else INK
    out = [svg.path('M-4,-4 H%s C%s,200 %s,%d -4,%d Z' % (w, w * 0.9, w * 0.35, H - 130, H + 4),
                    fill=colour, stroke=INK, sw=LINE)]
    for k in (0.25, 0.5, 0.75):
        out.append(svg.path('M%s,0 C%s,160 %s,%d %s,%d' % (
            w * k, w * k * 0.95, w * k * 0.5, H - 200, w * k * 0.25, H - 120 + 90 * k),
            stroke=shade, sw=3))
    if right:
        return [svg.g(out, transform='translate(%d,0) scale(-1,1)' % W)]
    return out


def floorboards(y, colour, dark):
    out = [svg.rect(0, y, W, H - y, fill=colour), svg.line(-4, y, W + 4, y, INK, sw=LINE)]
    rows = 4
    for k in range(1, rows):
        yy = y + (H - y) * k / float(rows)
        out.append(svg.line(0, yy, W, yy, dark, sw=2))
    for k in range(rows):
        y0 = y + (H - y) * k / float(rows)
        y1 = y + (H - y) * (k + 1) / float(rows)
        for x in range(60 + 70 * (k % 2), W, 140):
            out.append(svg.line(x, y0, x, y1, dark, sw=2))
    return out


def stripes(x, y, w, h, colour, width, gap):
    return [svg.rect(xx, y, width, h, fill=colour) for xx in range(x, x + w, width + gap)]


def tiles(x, y, w, h, size, a, b):
    out = []
    for row, yy in enumerate(range(y, y + h, size)):
        for col, xx in enumerate(range(x, x + w, size)):
            out.append(svg.rect(xx, yy, size, size, fill=a if (row + col) % 2 == 0 else b,
                                stroke=C('grey', 6), sw=1))
    return out


def frame(x, y, w, h, colour, inner=None):
    """An empty picture frame on a wall, ready to be painted in."""
    inner = inner or C('white')
    return [svg.rect(x, y, w, h, fill=colour, stroke=INK, sw=LINE),
            svg.rect(x + 12, y + 12, w - 24, h - 24, fill=inner, stroke=INK, sw=3)]
