"""Pictures used by the clear effects: bursts and sparkles, flames, a puff of smoke, and the
stand-in for a missing stamp. All on nothing (transparent), opaque white where white is meant."""
import math

from . import font, glyphs, svg, tools
from .palette import C
from .style import INK


def burst(k):
    """Ten bursts and sparkles of changing shape and colour, 40 x 40."""
    rnd = glyphs.Dots(31 + k)
    cols = [(C('yellow', 3), C('orange', 3)), (C('pink', 2), C('magenta', 3)), (C('sky', 2), C('blue', 3)),
            (C('lime', 2), C('grass', 3)), (C('lemon', 1), C('gold', 3))]
    inner, outer = cols[k % len(cols)]
    if k % 2 == 0:
        n = 8 + (k % 4) * 2
        pts = []
        for i in range(2 * n):
            a = math.radians(i * 180.0 / n - 90 + k * 7)
            r = (17 if i % 2 == 0 else 8) * (0.85 + 0.3 * rnd.next())
            pts.append((round(20 + r * math.cos(a), 2), round(20 + r * math.sin(a), 2)))
        return [svg.polygon(pts, fill=inner, stroke=outer, sw=2),
                svg.circle(20, 20, 4, fill=C('white'))]
    out = []
    for i in range(5):
        x, y = 6 + rnd.next() * 28, 6 + rnd.next() * 28
        r = 3 + rnd.next() * 5
        out.append(tools.star(round(x, 1), round(y, 1), round(r, 1), inner if i % 2 else outer, sw=1,
                              inner=0.3))
    return out


def flame(k):
    """Eight flames, 40 x 48: each a tongue of fire with a yellow heart."""
    rnd = glyphs.Dots(5 + k * 3)
    lean = (rnd.next() - 0.5) * 10
    tall = 40 + rnd.next() * 6
    outer = C('red', 3) if k % 3 else C('verm', 3)

    def tongue(cx, base, width, height, lean):
        return ('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % tuple(
            round(v, 1) for v in (
                cx, base, cx - width, base, cx - width * 0.9, base - height * 0.5, cx + lean,
                base - height, cx + width * 0.2, base - height * 0.65, cx + width, base - height * 0.4,
                cx + width * 0.8, base - height * 0.15, cx + width * 0.7, base, cx + width * 0.2, base,
                cx, base)))
    return [svg.path(tongue(20, 46, 15, tall, lean), fill=outer, stroke=C('red', 5), sw=1.5),
            svg.path(tongue(20, 45, 10, tall * 0.7, lean * 0.7), fill=C('orange', 3)),
            svg.path(tongue(20, 44, 6, tall * 0.42, lean * 0.4), fill=C('yellow', 2))]


def puff():
    return [svg.circle(17, 26, 11, fill=C('grey', 2), stroke=C('grey', 8), sw=1.5),
            svg.circle(31, 25, 10, fill=C('grey', 2), stroke=C('grey', 8), sw=1.5),
            svg.circle(24, 16, 11, fill=C('grey', 2), stroke=C('grey', 8), sw=1.5),
            svg.rect(14, 20, 20, 12, fill=C('grey', 2)),
            svg.circle(21, 14, 3, fill=C('white'))]


def placeholder():
    """A dashed box with a question mark: something was meant to be here."""
    return [svg.rect(4, 4, 40, 40, fill=C('white'), stroke=INK, sw=2.5, rx=6,
                     stroke_dasharray='5,3', stroke_linecap='butt'),
            font.fit('?', C('violet', 3), (12, 8, 24, 32), 4.5)]
