"""Pictures of the painting tools and the things they hold (pencil, brush, spray can, bucket,
eraser, stamp ...). Each drawing function works in its own box with the origin at the top-left
and returns SVG text; callers place it with svg.at()."""
import math

from . import font, svg
from .palette import C
from .style import INK


def _rot(angle, children, x=0, y=0):
    return svg.g(children, transform='translate(%s,%s) rotate(%s)' % (x, y, angle))


def pencil(tipx, tipy, angle, length=26, width=7, body=None):
    """A pencil whose lead touches (tipx, tipy), its body running off at `angle` degrees."""
    body = body or C('yellow', 3)
    h = width / 2.0
    parts = [
        svg.polygon([(0, 0), (8, -h), (8, h)], fill=C('tan', 2), stroke=INK, sw=1.5),
        svg.polygon([(0, 0), (3.2, -h * 0.4), (3.2, h * 0.4)], fill=INK),
        svg.rect(8, -h, length - 15, width, fill=body, stroke=INK, sw=1.5),
        svg.line(9, 0, length - 8, 0, C('gold', 4), sw=1),
        svg.rect(length - 7, -h, 3, width, fill=C('grey', 6), stroke=INK, sw=1.5),
        svg.rect(length - 4, -h, 4, width, fill=C('pink', 2), stroke=INK, sw=1.5, rx=1.5),
    ]
    return _rot(angle, parts, tipx, tipy)


def paintbrush(tipx, tipy, angle, length=30, paint=None, handle=None):
    """A round paintbrush, its wet tip at (tipx, tipy)."""
    paint = paint or C('blue', 3)
    handle = handle or C('red', 3)
    parts = [
        svg.path('M0,0 C2,-4 6,-5 10,-4.5 L10,4.5 C6,5 2,4 0,0 Z', fill=paint, stroke=INK, sw=1.5),
        svg.rect(10, -3.5, 5, 7, fill=C('grey', 4), stroke=INK, sw=1.5),
        svg.path('M15,-3 L%d,-2 C%d,-2 %d,2 %d,2 L15,3 Z' % (length - 2, length + 1, length + 1,
                                                             length - 2),
                 fill=handle, stroke=INK, sw=1.5),
        svg.line(17, -1, length - 3, -0.6, C('white'), sw=1),
    ]
    return _rot(angle, parts, tipx, tipy)


def spray_can(x, y, colour=None, mist=True):
    """A spray can 14 x 24 whose nozzle points left, its box's top-left at (x, y)."""
    colour = colour or C('red', 3)
    parts = []
    if mist:
        for mx, my, r in ((2, 4, 1.5), (5, 1.5, 1.2), (6, 6.5, 1.5), (1, 9, 1.2), (4, 11, 1.0),
                          (9, 3, 1.2), (9.5, 8.5, 1.0), (0.5, 0.5, 1.0)):
            parts.append(svg.circle(x + mx, y + my, r, fill=C('sky', 3)))
    cx = x + 13
    parts += [
        svg.rect(cx, y + 9, 14, 20, fill=colour, stroke=INK, sw=2, rx=2),
        svg.rect(cx + 1, y + 15, 12, 6, fill=C('white')),
        svg.line(cx + 1, y + 15, cx + 13, y + 15, INK, sw=1),
        svg.line(cx + 1, y + 21, cx + 13, y + 21, INK, sw=1),
        svg.path('M%d,%d C%d,%d %d,%d %d,%d Z' % (cx + 1, y + 9, cx + 2, y + 4, cx + 12, y + 4,
                                                 cx + 13, y + 9),
                 fill=C('grey', 3), stroke=INK, sw=2),
        svg.rect(cx + 4, y + 2, 6, 4, fill=C('grey', 6), stroke=INK, sw=1.5, rx=1),
        svg.rect(cx - 2, y + 2.5, 6, 3, fill=C('grey', 8), stroke=INK, sw=1.2),
    ]
    return svg.g(parts)


def bucket(x, y, paint=None):
    """A tipped paint bucket pouring, box about 34 x 30 with its top-left at (x, y)."""
    paint = paint or C('blue', 3)
    body = [
        svg.path('M0,0 L22,0 L19,19 C19,21 3,21 3,19 Z', fill=C('grey', 3), stroke=INK, sw=2),
        svg.path('M1.5,10 L20.5,10', stroke=C('grey', 6), sw=1.5),
        svg.ellipse(11, 0, 11, 3.5, fill=paint, stroke=INK, sw=2),
        svg.path('M0,2 C-2,-12 24,-12 22,2', stroke=INK, sw=1.5),
    ]
    pour = svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        x + 9, y + 6, x + 2, y + 10, x + 4, y + 18, x + 3, y + 24,
        x + 6, y + 24, x + 5, y + 16, x + 13, y + 10), fill=paint, stroke=INK, sw=1.5)
    puddle = svg.ellipse(x + 7, y + 27, 6.5, 2.5, fill=paint, stroke=INK, sw=1.5)
    return svg.g([puddle, pour, svg.g(body, transform='translate(%s,%s) rotate(-35) scale(0.85)'
                                       % (x + 12, y + 9))])


def eraser(x, y):
    """A pink and blue eraser block, box about 30 x 22."""
    block = [
        svg.path('M0,0 L22,0 L28,-6 L6,-6 Z', fill=C('pink', 1), stroke=INK, sw=1.5),
        svg.path('M22,0 L28,-6 L28,6 L22,12 Z', fill=C('blue', 4), stroke=INK, sw=1.5),
        svg.rect(0, 0, 22, 12, fill=C('pink', 2), stroke=INK, sw=2, rx=1),
        svg.rect(11, 0, 11, 12, fill=C('blue', 3), stroke=INK, sw=2),
        svg.path('M11,0 L17,-6 L28,-6 L22,0 Z', fill=C('blue', 2), stroke=INK, sw=1.5),
    ]
    crumbs = [svg.circle(x + 3, y + 21, 1.3, fill=C('pink', 3)),
              svg.circle(x + 7, y + 22.5, 1.1, fill=C('pink', 3)),
              svg.circle(x + 1, y + 24, 1.0, fill=C('pink', 3))]
    return svg.g(crumbs + [_rot(-20, block, x + 2, y + 12)])


def rubber_stamp(x, y, colour=None):
    """A rubber stamp with a round red knob, box about 22 x 24."""
    colour = colour or C('red', 3)
    return svg.g([
        svg.rect(x + 8, y + 8, 6, 7, fill=C('brown', 2), stroke=INK, sw=1.5),
        svg.circle(x + 11, y + 6, 5.5, fill=colour, stroke=INK, sw=2),
        svg.circle(x + 9.5, y + 4.5, 1.5, fill=C('white')),
        svg.rect(x + 1, y + 15, 20, 6, fill=C('tan', 3), stroke=INK, sw=2, rx=1.5),
        svg.rect(x + 2, y + 21, 18, 3, fill=C('grey', 12), stroke=INK, sw=1.5),
    ])


def star_points(cx, cy, r, inner=0.45, n=5, rot=-90):
    out = []
    for k in range(2 * n):
        a = math.radians(rot + k * 180.0 / n)
        rr = r if k % 2 == 0 else r * inner
        out.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return out


def star(cx, cy, r, fill, sw=1.5, inner=0.45):
    return svg.polygon(star_points(cx, cy, r, inner), fill=fill, stroke=INK, sw=sw)


def heart_path(cx, cy, s):
    """A heart of width about 2s centred on (cx, cy)."""
    return ('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        cx, cy + s * 0.9, cx - s * 1.4, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45,
        cx + s * 0.7, cy - s * 1.2, cx + s * 1.4, cy - s * 0.1, cx, cy + s * 0.9))


def marquee(x, y, w, h, oval=False):
    """A dashed selection outline, black dashes on white."""
    if oval:
        shape = lambda **kw: svg.ellipse(x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0, **kw)
    else:
        shape = lambda **kw: svg.rect(x, y, w, h, **kw)
    return svg.g([shape(stroke=C('white'), sw=2.5),
                  shape(stroke=INK, sw=2, stroke_dasharray='3,3', stroke_linecap='butt')])


def arrow_pointer(x, y, s=1.0):
    """The pointer arrow, its tip at (x, y)."""
    p = [(0, 0), (0, 13), (3.5, 10), (6, 15.5), (8.5, 14.5), (6, 9.2), (10.5, 9.2)]
    return svg.polygon([(x + a * s, y + b * s) for a, b in p], fill=C('white'), stroke=INK,
                       sw=1.5)


# The twelve tools of the tool grid, each in a box of 35 x 31 pixels.

def tool_polygon():
    pts = [(4, 24), (9, 5), (22, 3), (31, 13), (25, 27)]
    out = [svg.polygon(pts, fill=C('sky', 3), stroke=INK, sw=2.5)]
    out += [svg.circle(px, py, 2.6, fill=C('yellow', 3), stroke=INK, sw=1.5) for px, py in pts]
    return svg.g(out)


def tool_line():
    return svg.g([svg.line(3, 28, 18, 14, C('blue', 3), sw=4),
                  svg.line(3, 28, 18, 14, INK, sw=1, stroke_opacity=0),
                  pencil(18, 14, -43, length=21, width=7)])


def tool_oval():
    return svg.ellipse(17.5, 15.5, 15, 11, fill=C('grass', 3), stroke=INK, sw=2.5)


def tool_rect():
    return svg.rect(4, 5, 27, 21, fill=C('orange', 3), stroke=INK, sw=2.5, rx=1)


def tool_spray():
    return spray_can(3, 1)


def tool_bucket():
    return bucket(4, 3)


def tool_brush():
    wave = svg.path('M2,26 C6,18 10,30 15,23 C18,19 20,21 22,20', stroke=C('blue', 3), sw=3.5)
    return svg.g([wave, paintbrush(21, 19, -48, length=27)])


def tool_eraser():
    return eraser(2, 10)


def tool_border():
    return svg.g([
        svg.rect(3, 2, 29, 27, fill=C('gold', 3), stroke=INK, sw=2, rx=2),
        svg.rect(9, 8, 17, 15, fill=C('sky', 1), stroke=INK, sw=1.5),
        svg.path('M9.5,23 L9.5,19 C13,15 17,17 20,19 C22,18 24,18 25.5,19 L25.5,22.5 Z',
                 fill=C('grass', 3)),
        svg.circle(21, 12.5, 2.5, fill=C('yellow', 3)),
        svg.rect(9, 8, 17, 15, stroke=INK, sw=1.5),
    ] + [svg.circle(px, py, 1.4, fill=C('red', 3)) for px, py in
         ((6, 5), (17.5, 5), (29, 5), (6, 15.5), (29, 15.5), (6, 26), (17.5, 26), (29, 26))])


def tool_text():
    return font.fit('Abc', [C('red', 3), C('grass', 4), C('blue', 3)], (1, 3, 33, 25), 3.6)


def tool_select():
    return svg.g([marquee(4, 4, 24, 18), arrow_pointer(21, 15, 0.95)])


def tool_stamp():
    return svg.g([star(8, 24, 6.5, C('yellow', 3), sw=1.5), rubber_stamp(12, 2)])


TOOL_ICONS = [tool_polygon, tool_line, tool_oval, tool_rect, tool_spray, tool_bucket, tool_brush,
              tool_eraser, tool_border, tool_text, tool_select, tool_stamp]
