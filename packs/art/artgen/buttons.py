"""Pictures on the one-shot buttons, each drawn in the face box (w x h) of its button."""
import math

from . import font, glyphs, svg, tools
from .palette import C
from .style import INK


def badge(cx, cy, plus, r=4.5):
    """A round plus (green) or minus (red) badge."""
    out = [svg.circle(cx, cy, r, fill=C('grass', 3) if plus else C('red', 3), stroke=INK, sw=1.2),
           svg.line(cx - r * 0.55, cy, cx + r * 0.55, cy, C('white'), sw=1.6)]
    if plus:
        out.append(svg.line(cx, cy - r * 0.55, cx, cy + r * 0.55, C('white'), sw=1.6))
    return svg.g(out)


def arrow(x0, y0, x1, y1, colour, sw=3.5, head=5.5):
    """A straight arrow from (x0, y0) to (x1, y1) with a solid head."""
    a = math.atan2(y1 - y0, x1 - x0)
    bx, by = x1 - head * math.cos(a), y1 - head * math.sin(a)
    px, py = -math.sin(a) * head * 0.75, math.cos(a) * head * 0.75
    return svg.g([svg.line(x0, y0, bx, by, colour, sw=sw, stroke_linecap='butt'),
                  svg.polygon([(x1, y1), (bx + px, by + py), (bx - px, by - py)], fill=colour,
                              stroke=INK, sw=1),
                  ])


def outlined_arrow(points, colour):
    """A fat arrow outline (polygon) filled with colour."""
    return svg.polygon(points, fill=colour, stroke=INK, sw=1.5)


def curved_arrow(cx, cy, r, start, end, colour, head=5.0, sw=3.5):
    """An arc arrow from angle `start` to `end` (degrees, clockwise on screen), head at `end`."""
    a0, a1 = math.radians(start), math.radians(end)
    p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    # stop the line short of the tip so the head covers it
    back = math.radians(end - math.copysign(head / r * 57.3 * 0.8, end - start))
    pb = (cx + r * math.cos(back), cy + r * math.sin(back))
    large = 1 if abs(end - start) > 180 else 0
    sweep = 1 if end > start else 0
    arc = svg.path('M%.2f,%.2f A%s,%s 0 %d %d %.2f,%.2f' % (p0[0], p0[1], r, r, large, sweep, pb[0],
                                                          pb[1]),
                   stroke=INK, sw=sw + 2, stroke_linecap='butt')
    arc2 = svg.path('M%.2f,%.2f A%s,%s 0 %d %d %.2f,%.2f' % (p0[0], p0[1], r, r, large, sweep,
                                                           pb[0], pb[1]),
                    stroke=colour, sw=sw, stroke_linecap='butt')
    tip = (cx + r * math.cos(a1), cy + r * math.sin(a1))
    # tangent direction at the tip
    t = a1 + (math.pi / 2 if end > start else -math.pi / 2)
    base = (tip[0] - head * math.cos(t), tip[1] - head * math.sin(t))
    n = (-math.sin(t) * head * 0.8, math.cos(t) * head * 0.8)
    headp = svg.polygon([tip, (base[0] + n[0], base[1] + n[1]), (base[0] - n[0], base[1] - n[1])],
                        fill=colour, stroke=INK, sw=1.2)
    return svg.g([arc, arc2, headp])


def new_canvas(w, h):
    x, y, pw, ph = w / 2.0 - 10, h / 2.0 - 13, 20, 26
    return svg.g([
        svg.path('M%s,%s H%s L%s,%s V%s H%s Z' % (x, y, x + pw - 6, x + pw, y + 6, y + ph, x),
                 fill=C('white'), stroke=INK, sw=2),
        svg.path('M%s,%s V%s H%s' % (x + pw - 6, y, y + 6, x + pw), fill=C('grey', 3), stroke=INK,
                 sw=1.5),
        tools.star(x + pw + 1, y + ph - 3, 7.5, C('yellow', 3), sw=1.5),
    ])


def projects(w, h):
    cx, cy = w / 2.0, h / 2.0
    cards = []
    for angle, dx, fill in ((-16, -7, C('pink', 1)), (0, 0, C('lemon', 1)), (16, 7, C('sky', 1))):
        cards.append(svg.g(glyphs.picture_card(-9, -11, 18, 22, fill),
                           transform='translate(%s,%s) rotate(%s)' % (cx + dx, cy + 1, angle)))
    return svg.g(cards)


def world_map(w, h):
    cx, cy = w / 2.0, h / 2.0
    x0, y0, pw, ph = cx - 15, cy - 11, 10, 22
    panels = []
    cols = [C('grass', 2), C('sky', 1), C('grass', 2)]
    for i in range(3):
        x = x0 + i * pw
        top = y0 + (0 if i % 2 == 0 else 3)
        bottom = top + ph
        nxt_top = y0 + (3 if i % 2 == 0 else 0)
        panels.append(svg.polygon([(x, top), (x + pw, nxt_top), (x + pw, nxt_top + ph),
                                   (x, bottom)], fill=cols[i], stroke=INK, sw=1.5))
    trail = svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (x0 + 4, y0 + 17, x0 + 10, y0 + 8, x0 + 18,
                                                    y0 + 20, x0 + 24, y0 + 8),
                     stroke=C('red', 3), sw=1.5, stroke_dasharray='2,2', stroke_linecap='butt')
    pin = svg.g([svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        x0 + 24, y0 + 9, x0 + 18, y0 + 2, x0 + 21, y0 - 4, x0 + 24, y0 - 4, x0 + 27, y0 - 4,
        x0 + 30, y0 + 2, x0 + 24, y0 + 9), fill=C('red', 3), stroke=INK, sw=1.5),
        svg.circle(x0 + 24, y0 + 0.5, 1.6, fill=C('white'))])
    return svg.g(panels + [trail, pin])


def save(w, h):
    cx, cy = w / 2.0, h / 2.0
    tray = svg.path('M%s,%s V%s H%s V%s' % (cx - 11, cy + 1, cy + 7, cx + 11, cy + 1), stroke=INK,
                    sw=2.5)
    tray_fill = svg.rect(cx - 10, cy + 2, 20, 4.5, fill=C('tan', 2))
    arr = outlined_arrow([(cx - 3, cy - 8), (cx + 3, cy - 8), (cx + 3, cy - 2), (cx + 7, cy - 2),
                          (cx, cy + 5), (cx - 7, cy - 2), (cx - 3, cy - 2)], C('grass', 3))
    return svg.g([tray_fill, tray, arr])


def page_arrow(w, h, right):
    cx, cy = w / 2.0, h / 2.0
    s = 1 if right else -1
    pts = [(cx - 8 * s, cy - 2.5), (cx + 1 * s, cy - 2.5), (cx + 1 * s, cy - 6), (cx + 9 * s, cy),
           (cx + 1 * s, cy + 6), (cx + 1 * s, cy + 2.5), (cx - 8 * s, cy + 2.5)]
    return outlined_arrow(pts, C('sky', 3))


def index(w, h):
    cx, cy = w / 2.0, h / 2.0
    cols = [C('red', 3), C('yellow', 3), C('grass', 3), C('sky', 3), C('violet', 3), C('orange', 3)]
    out = []
    for j in range(2):
        for i in range(3):
            out.append(svg.rect(cx - 10 + i * 7, cy - 6 + j * 6.5, 6, 5.5, fill=cols[j * 3 + i],
                                stroke=INK, sw=1))
    return svg.g(out)


def help_mark(w, h):
    return font.fit('?', C('blue', 3), (0.5, 1, w - 1, h - 2), 2.6)


def undo(w, h):
    cx, cy = w / 2.0, h / 2.0 + 2
    return curved_arrow(cx, cy + 2, 8, -10, -170, C('orange', 3), head=6, sw=3.2)


def gear(cx, cy, r, colour):
    teeth = 8
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        rr = r if (k % 4) in (1, 2) else r * 0.72
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return svg.g([svg.polygon(pts, fill=colour, stroke=INK, sw=1.3),
                  svg.circle(cx, cy, r * 0.3, fill=C('white'), stroke=INK, sw=1.2)])


def switch(x, y, w, h, on):
    r = h / 2.0
    knob_x = x + w - r if on else x + r
    return svg.g([svg.rect(x, y, w, h, rx=r, fill=C('grass', 3) if on else C('grey', 5), stroke=INK,
                           sw=1.5),
                  svg.circle(knob_x, y + r, r - 1.5, fill=C('white'), stroke=INK, sw=1.2)])


def preferences(w, h):
    cx, cy = w / 2.0, h / 2.0
    return svg.g([gear(cx - 9, cy, 7.5, C('grey', 6)), switch(cx + 1, cy - 4.5, 15, 9, True)])


def door(w, h):
    cx, cy = w / 2.0, h / 2.0
    x0, y0 = cx - 12, cy - 8.5
    return svg.g([
        svg.rect(x0, y0, 12, 17, fill=C('grey', 12), stroke=INK, sw=1.5),
        svg.polygon([(x0 + 0.5, y0 + 0.5), (x0 + 8, y0 + 2.5), (x0 + 8, y0 + 18.5),
                     (x0 + 0.5, y0 + 16.5)], fill=C('brown', 3), stroke=INK, sw=1.5),
        svg.circle(x0 + 6.5, y0 + 9.5, 1, fill=C('yellow', 3)),
        arrow(cx - 1, cy, cx + 12, cy, C('grass', 3), sw=3.5, head=6),
    ])


def printer(w, h):
    cx, cy = w / 2.0, h / 2.0
    return svg.g([
        svg.rect(cx - 5, cy - 9, 10, 6, fill=C('white'), stroke=INK, sw=1.2),
        svg.rect(cx - 9, cy - 4, 18, 9, fill=C('grey', 4), stroke=INK, sw=1.5, rx=2),
        svg.circle(cx + 6, cy - 1, 1, fill=C('grass', 3)),
        svg.rect(cx - 5, cy + 2, 10, 7, fill=C('white'), stroke=INK, sw=1.2),
        svg.line(cx - 3, cy + 5, cx + 3, cy + 5, C('red', 3), sw=1),
    ])


def spacing(w, h, more):
    cx, cy = w / 2.0, h / 2.0 - 1
    gap = 7.5 if more else 4
    dots = [svg.circle(cx + (i - 1) * gap, cy, 2.6, fill=C('blue', 3), stroke=INK, sw=1)
            for i in range(3)]
    return svg.g(dots + [badge(w - 6, h - 6, more)])


def rotate(w, h, clockwise):
    cx, cy = w / 2.0, h / 2.0
    star = tools.star(cx, cy + 0.5, 5.5, C('yellow', 3), sw=1.2)
    if clockwise:
        arr = curved_arrow(cx, cy, 9, -150, 60, C('sky', 3), head=5, sw=2.6)
    else:
        arr = curved_arrow(cx, cy, 9, -30, -240, C('sky', 3), head=5, sw=2.6)
    return svg.g([star, arr])


def radius(w, h, more):
    cx, cy = w / 2.0 - 1, h / 2.0 - 1
    r = 9 if more else 5
    rnd = glyphs.Dots(3 if more else 5)
    dots = []
    for _ in range(26 if more else 14):
        a = rnd.next() * 2 * math.pi
        d = r * math.sqrt(rnd.next())
        dots.append(svg.circle(round(cx + d * math.cos(a), 1), round(cy + d * math.sin(a), 1), 1.1,
                               fill=C('blue', 4)))
    ring = svg.circle(cx, cy, r + 1.5, stroke=C('grey', 10), sw=1.2, stroke_dasharray='2,2')
    return svg.g([ring] + dots + [badge(w - 6, h - 6, more)])


def text_size(w, h, more):
    box = (2, 1, 16, h - 3) if more else (4, 8, 10, 11)
    return svg.g([font.fit('A', INK, box, 2.6 if more else 2.0, valign='caps'),
                  badge(w - 5, h - 5, more, r=4)])


def stamp_size(w, h, more):
    cx, cy = w / 2.0 - 1, h / 2.0 - 1
    return svg.g([tools.star(cx, cy, 9.5 if more else 5, C('yellow', 3), sw=1.3),
                  badge(w - 6, h - 6, more)])


def flip(w, h, vertical):
    """A shape and its mirror image either side of a dashed line: left and right, or up and
    down."""
    cx, cy = w / 2.0, h / 2.0
    a, b = 2.0, 10.0  # from the line to the shape's near and far side
    if not vertical:
        shapes = [[(cx - a, cy), (cx - b, cy - 7), (cx - b, cy + 7)],
                  [(cx + a, cy), (cx + b, cy - 7), (cx + b, cy + 7)]]
        axis = svg.line(cx, 1, cx, h - 1, C('red', 3), sw=1.5, stroke_dasharray='2,2',
                        stroke_linecap='butt')
    else:
        shapes = [[(cx, cy - a), (cx - 7, cy - b), (cx + 7, cy - b)],
                  [(cx, cy + a), (cx - 7, cy + b), (cx + 7, cy + b)]]
        axis = svg.line(1, cy, w - 1, cy, C('red', 3), sw=1.5, stroke_dasharray='2,2',
                        stroke_linecap='butt')
    return svg.g([axis, svg.polygon(shapes[0], fill=C('orange', 3), stroke=INK, sw=1.5),
                  svg.polygon(shapes[1], fill=C('orange', 1), stroke=INK, sw=1.5)])


def zap(w, h):
    """A cartoon bomb with a lit fuse on a burst: the painting is cleared with a bang."""
    cx, cy = w / 2.0, h / 2.0 + 3
    burst = []
    pts = []
    for k in range(24):
        a = math.radians(k * 15 - 90)
        rr = 24 if k % 2 == 0 else 17
        pts.append((round(cx + rr * math.cos(a), 2), round(cy - 2 + rr * math.sin(a), 2)))
    burst.append(svg.polygon(pts, fill=C('yellow', 2), stroke=C('orange', 3), sw=1.5))
    return svg.g(burst + [
        svg.circle(cx - 2, cy + 3, 12, fill=C('grey', 16), stroke=INK, sw=2),
        svg.circle(cx - 6, cy - 1, 3, fill=C('grey', 10)),
        svg.rect(cx + 3, cy - 12, 7, 6, fill=C('grey', 12), stroke=INK, sw=1.5,
                 transform='rotate(40 %s %s)' % (cx + 6.5, cy - 9)),
        svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (cx + 9, cy - 13, cx + 12, cy - 18, cx + 16,
                                                cy - 14, cx + 15, cy - 20),
                 stroke=C('tan', 4), sw=2),
        tools.star(cx + 15, cy - 21, 5.5, C('orange', 3), sw=1.2, inner=0.4),
        tools.star(cx + 15, cy - 21, 2.5, C('yellow', 3), sw=0.6, inner=0.5),
    ])


def keyboard(w, h):
    cx, cy = w / 2.0, h / 2.0
    x0, y0 = cx - 12, cy - 8
    keys = []
    for j, n in enumerate((5, 5, 3)):
        for i in range(n):
            kx = x0 + 2 + i * 4.5 + (j * 1.2 if j < 2 else 4.5)
            kw = 3.5 if j < 2 else 13.5 if i == 1 else 3.5
            if j == 2 and i == 1:
                kx = x0 + 2 + 4.5 + 4.5
            if j == 2 and i == 2:
                kx = x0 + 2 + 4.5 * 4 + 1
            keys.append(svg.rect(kx, y0 + 3 + j * 4.5, kw, 3.5, fill=C('white'), stroke=INK,
                                 sw=0.8, rx=0.6))
    return svg.g([svg.rect(x0, y0, 24.5, 16.5, fill=C('grey', 5), stroke=INK, sw=1.5, rx=2)] + keys
                 + [tools.pencil(cx + 5, cy - 6, -50, length=14, width=4.5)])


def flower(cx, cy, r, petals, fill):
    """Petals turned evenly about a yellow heart: a picture of symmetric copies."""
    out = []
    for k in range(petals):
        a = 360.0 * k / petals - 90
        px, py = cx + r * 0.55 * math.cos(math.radians(a)), cy + r * 0.55 * math.sin(math.radians(a))
        out.append(svg.ellipse(px, py, r * 0.5, r * 0.26, fill=fill, stroke=INK, sw=1,
                               transform='rotate(%s %s %s)' % (round(a, 2), round(px, 2),
                                                               round(py, 2))))
    out.append(svg.circle(cx, cy, r * 0.28, fill=C('yellow', 3), stroke=INK, sw=1))
    return svg.g(out)


def symmetry(w, h):
    return flower(w / 2.0, h / 2.0, h / 2.0 + 1, 6, C('pink', 3))


def symmetry_count(w, h, more):
    return svg.g([flower(w / 2.0 - 3, h / 2.0, h / 2.0, 6 if more else 3, C('violet', 2)),
                  badge(w - 4.5, h - 4.5, more, r=4)])


def stencil(w, h):
    """A card with a star cut out of it."""
    cx, cy = w / 2.0, h / 2.0
    return svg.g([svg.rect(cx - 10, cy - 7.5, 20, 15, rx=2, fill=C('tan', 2), stroke=INK, sw=1.5),
                  tools.star(cx, cy + 0.5, 6.5, C('white'), sw=1.2)])


def stencil_on(w, h):
    """A shield: protected colours keep their paint."""
    cx, cy = w / 2.0, h / 2.0
    shield = 'M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
        cx, cy - 8, cx + 7, cy - 5, cx + 7, cy, cx + 7, cy + 5, cx, cy + 8.5, cx - 7, cy + 5,
        cx - 7, cy)
    return svg.g([svg.path(shield + ' L%s,%s Z' % (cx - 7, cy - 5), fill=C('grass', 3), stroke=INK,
                           sw=1.5),
                  svg.polyline([(cx - 3.5, cy), (cx - 0.5, cy + 3), (cx + 4, cy - 3)], C('white'),
                               sw=2)])


def stencil_reverse(w, h):
    """Protected and free swap places: a half-dark disc in a turning arrow."""
    cx, cy = w / 2.0, h / 2.0
    return svg.g([svg.circle(cx, cy, 4.5, fill=C('white'), stroke=INK, sw=1.2),
                  svg.path('M%s,%s A4.5,4.5 0 0 1 %s,%s Z' % (cx, cy - 4.5, cx, cy + 4.5),
                           fill=C('grey', 6)),
                  curved_arrow(cx, cy, 7.5, -60, 200, C('sky', 3), head=4, sw=2.2)])
