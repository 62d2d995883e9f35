"""The 38 pattern tiles of the pattern sheets: 32 x 32 pictures that repeat seamlessly. Each
motif that crosses an edge is drawn again one tile over, so that the tiles join."""
import math

from . import glyphs, svg, tools
from .palette import C
from .style import INK

T = 32


def wrapped(draw):
    """Draws `draw(dx, dy)` at the nine offsets that cover a tile's neighbours."""
    return [draw(dx, dy) for dy in (-T, 0, T) for dx in (-T, 0, T)]


def back(colour):
    return [svg.rect(0, 0, T, T, fill=colour)]


def p_dots(bg, fg, r=4.5, ink=True):
    def one(dx, dy):
        return svg.g([svg.circle(8 + dx, 8 + dy, r, fill=fg, stroke=INK if ink else None, sw=1),
                      svg.circle(24 + dx, 24 + dy, r, fill=fg, stroke=INK if ink else None, sw=1)])
    return (back(bg) if bg else []) + wrapped(one)


def p_stripes(a, b, vertical=False, n=4):
    w = T / float(n)
    out = back(a)
    for i in range(0, n, 2):
        out.append(svg.rect(i * w, 0, w, T, fill=b) if vertical else svg.rect(0, i * w, T, w, fill=b))
    return out


def p_diagonal(a, b):
    out = back(a)
    for k in range(-2, 3):
        x = k * 16
        out.append(svg.polygon([(x, 0), (x + 8, 0), (x + 8 + T, T), (x + T, T)], fill=b))
    return out


def p_checker(a, b, s):
    out = back(a)
    n = T // s
    for j in range(n):
        for i in range(n):
            if (i + j) % 2:
                out.append(svg.rect(i * s, j * s, s, s, fill=b))
    return out


def p_gingham(bg, fg, mid):
    return back(bg) + [svg.rect(0, 0, 16, T, fill=mid), svg.rect(0, 0, T, 16, fill=mid),
                       svg.rect(0, 0, 16, 16, fill=fg)]


def p_plaid(bg, a, b):
    return back(bg) + [svg.rect(4, 0, 8, T, fill=a), svg.rect(0, 4, T, 8, fill=a),
                       svg.rect(22, 0, 2, T, fill=b), svg.rect(0, 22, T, 2, fill=b)]


def p_motif(bg, motif):
    """Two motifs a tile on a colour, or on nothing (the painting shows through) when bg is None."""
    def one(dx, dy):
        return svg.g([motif(8 + dx, 8 + dy), motif(24 + dx, 24 + dy)])
    return (back(bg) if bg else []) + wrapped(one)


def heart(colour):
    return lambda x, y: svg.path(tools.heart_path(x, y, 5.5), fill=colour, stroke=INK, sw=1)


def star(colour):
    return lambda x, y: tools.star(x, y, 6.5, colour, sw=1)


def flower(colour, eye):
    def draw(x, y):
        petals = [svg.circle(round(x + 3.6 * math.cos(math.radians(a)), 2),
                             round(y + 3.6 * math.sin(math.radians(a)), 2), 2.8, fill=colour, stroke=INK,
                             sw=0.8) for a in range(-90, 270, 72)]
        return svg.g(petals + [svg.circle(x, y, 2.2, fill=eye, stroke=INK, sw=0.8)])
    return draw


def p_chevron(a, b):
    out = back(a)
    for y in (0, 16):
        out.append(svg.polyline([(-8, y + 12), (0, y + 4), (8, y + 12), (16, y + 4), (24, y + 12),
                                 (32, y + 4), (40, y + 12)], b, sw=4, stroke_linecap='butt',
                                stroke_linejoin='miter'))
    return out


def p_waves(a, b):
    out = back(a)
    for y in (8, 24):
        out.append(svg.path('M-16,%d C-12,%d -4,%d 0,%d C4,%d 12,%d 16,%d C20,%d 28,%d 32,%d '
                            'C36,%d 44,%d 48,%d' % (y, y - 6, y - 6, y, y + 6, y + 6, y, y - 6, y - 6, y,
                                                    y + 6, y + 6, y), stroke=b, sw=3))
    return out


def p_scales(a, b):
    def one(dx, dy):
        return svg.g([svg.circle(8 + dx, 8 + dy, 8, fill=a, stroke=b, sw=1.5),
                      svg.circle(24 + dx, 8 + dy, 8, fill=a, stroke=b, sw=1.5),
                      svg.circle(16 + dx, 16 + dy, 8, fill=a, stroke=b, sw=1.5),
                      svg.circle(0 + dx, 16 + dy, 8, fill=a, stroke=b, sw=1.5)])
    return back(a) + [one(dx, dy) for dy in (-T, -16, 0, 16, T) for dx in (-T, 0, T)]


def p_bricks(brick, mortar):
    out = back(mortar)
    for j in range(4):
        off = 0 if j % 2 == 0 else 8
        for i in range(-1, 3):
            out.append(svg.rect(i * 16 + off + 0.75, j * 8 + 0.75, 14.5, 6.5, fill=brick))
    return out


def p_honeycomb(a, b):
    def hexa(x, y):
        pts = [(round(x + 9 * math.cos(math.radians(k * 60)), 2), round(y + 9 * math.sin(math.radians(k * 60)) * 1.0, 2))
               for k in range(6)]
        return svg.polygon(pts, fill=a, stroke=b, sw=1.5)
    out = back(b)
    for dy in (-T, 0, T):
        for dx in (-T, 0, T):
            out += [hexa(dx, dy + 0), hexa(dx + 16, dy + 8), hexa(dx, dy + 16), hexa(dx + 16, dy + 24)]
    return out


def p_grid(a, b):
    out = back(a)
    for k in (0, 8, 16, 24):
        out += [svg.line(k + 0.5, 0, k + 0.5, T, b, sw=1, stroke_linecap='butt'),
                svg.line(0, k + 0.5, T, k + 0.5, b, sw=1, stroke_linecap='butt')]
    return out


def p_confetti(bg):
    rnd = glyphs.Dots(99)
    pieces = []
    for i in range(10):
        x, y = rnd.next() * T, rnd.next() * T
        col = glyphs.RAINBOW[i % 6]
        pieces.append((x, y, col, rnd.next() * 180))

    def one(dx, dy):
        return svg.g([svg.rect(round(x + dx - 2.5, 1), round(y + dy - 1, 1), 5, 2, fill=col,
                               transform='rotate(%d %s %s)' % (a, round(x + dx, 1), round(y + dy, 1)))
                      for x, y, col, a in pieces])
    return back(bg) + wrapped(one)


def p_triangles(a, b):
    out = back(a)
    for j in range(2):
        for i in range(-1, 3):
            x = i * 16 + (8 if j else 0)
            out.append(svg.polygon([(x, j * 16 + 16), (x + 8, j * 16), (x + 16, j * 16 + 16)], fill=b))
    return out


def p_argyle(a, b, line):
    out = back(a)
    for cx, cy in ((16, 16), (0, 0), (32, 0), (0, 32), (32, 32)):
        out.append(svg.polygon([(cx, cy - 16), (cx + 8, cy), (cx, cy + 16), (cx - 8, cy)], fill=b))
    out += [svg.line(-8, 0, 24, 32, line, sw=1, stroke_dasharray='2,2'),
            svg.line(8, 0, 40, 32, line, sw=1, stroke_dasharray='2,2'),
            svg.line(24, 0, -8, 32, line, sw=1, stroke_dasharray='2,2'),
            svg.line(40, 0, 8, 32, line, sw=1, stroke_dasharray='2,2')]
    return out


def p_rings(a, b):
    return p_motif(a, lambda x, y: svg.g([svg.circle(x, y, 6, stroke=b, sw=2.5),
                                          svg.circle(x, y, 2, fill=b)]))


def p_leaves(bg, leaf):
    def draw(x, y):
        return svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
            x - 6, y + 4, x - 4, y - 4, x + 2, y - 6, x + 6, y - 4, x + 4, y + 4, x - 2, y + 6, x - 6,
            y + 4), fill=leaf, stroke=INK, sw=1)
    return p_motif(bg, draw)


def paw(colour):
    def draw(x, y):
        toes = [svg.circle(round(x + 4 * math.cos(math.radians(a)), 2),
                           round(y - 1 + 4 * math.sin(math.radians(a)), 2), 1.6, fill=colour)
                for a in (-150, -110, -70, -30)]
        return svg.g(toes + [svg.ellipse(x, y + 2.5, 3.2, 2.6, fill=colour)])
    return draw


def cloud(x, y):
    """A little cloud with a flat bottom."""
    return svg.g([svg.circle(x - 4, y + 0.5, 3, fill=C('white')), svg.circle(x + 3.5, y, 3.5, fill=C('white')),
                  svg.circle(x - 0.5, y - 2, 4, fill=C('white')),
                  svg.rect(x - 7, y, 14, 3.5, fill=C('white'), rx=1.5)])


def p_rainbow_diagonal():
    """Four colours of the rainbow in slanting bands; four bands of 8 make the tile repeat."""
    cols = [C('red', 3), C('yellow', 3), C('grass', 3), C('sky', 3)]
    out = back(cols[0])
    for k in range(-4, 4):
        x = k * 8
        out.append(svg.polygon([(x, 0), (x + 8, 0), (x + 8 + T, T), (x + T, T)], fill=cols[k % 4]))
    return out


def p_moons(bg, moon, starc):
    def one(dx, dy):
        return svg.g([svg.path('M%s,%s A6,6 0 0 0 %s,%s A7.5,7.5 0 0 1 %s,%s Z' % (
            10 + dx, 3 + dy, 10 + dx, 15 + dy, 10 + dx, 3 + dy), fill=moon, stroke=INK, sw=0.8),
            tools.star(24 + dx, 24 + dy, 4.5, starc, sw=0.8)])
    return back(bg) + wrapped(one)


def snowflake(colour):
    def draw(x, y):
        return svg.g([svg.line(round(x - 6 * math.cos(math.radians(a)), 2), round(y - 6 * math.sin(math.radians(a)), 2),
                               round(x + 6 * math.cos(math.radians(a)), 2), round(y + 6 * math.sin(math.radians(a)), 2),
                               colour, sw=1.6) for a in (0, 60, 120)])
    return draw


def bubble(x, y):
    return svg.g([svg.circle(x, y, 5, fill=C('sky', 0), stroke=C('blue', 3), sw=1.2),
                  svg.circle(x - 1.8, y - 1.8, 1.2, fill=C('white'))])


def plus(colour):
    return lambda x, y: svg.polygon([(x - 1.8, y - 5), (x + 1.8, y - 5), (x + 1.8, y - 1.8), (x + 5, y - 1.8),
                                     (x + 5, y + 1.8), (x + 1.8, y + 1.8), (x + 1.8, y + 5), (x - 1.8, y + 5),
                                     (x - 1.8, y + 1.8), (x - 5, y + 1.8), (x - 5, y - 1.8), (x - 1.8, y - 1.8)],
                                    fill=colour)


def p_basket(a, b):
    out = back(a)
    for j in range(2):
        for i in range(2):
            x, y = i * 16, j * 16
            if (i + j) % 2 == 0:
                out += [svg.rect(x + 1, y + 2 + k * 5, 14, 3, fill=b) for k in range(3)]
            else:
                out += [svg.rect(x + 2 + k * 5, y + 1, 3, 14, fill=b) for k in range(3)]
    return out


def p_planks(a, line):
    out = back(a)
    for y in (0, 8, 16, 24):
        out.append(svg.line(0, y + 0.5, T, y + 0.5, line, sw=1))
    for x, y in ((10, 0), (26, 8), (4, 16), (20, 24)):
        out.append(svg.line(x + 0.5, y, x + 0.5, y + 8, line, sw=1))
    out += [svg.ellipse(20, 4, 2, 1.2, stroke=line, sw=0.8), svg.ellipse(12, 20, 2, 1.2, stroke=line, sw=0.8)]
    return out


def p_grass(bg, blade):
    out = back(bg)
    for i in range(8):
        x = i * 4 + 2
        out.append(svg.path('M%s,32 C%s,24 %s,20 %s,14' % (x - 1, x, x + 2, x + 1 + (i % 2) * 2),
                            stroke=blade, sw=1.5))
        out.append(svg.path('M%s,16 C%s,8 %s,4 %s,-2' % (x + 1, x + 2, x + 4, x + 3 + (i % 2) * 2),
                            stroke=blade, sw=1.5))
    return out


def p_sprinkles(bg):
    rnd = glyphs.Dots(7)
    pts = [(rnd.next() * T, rnd.next() * T, glyphs.RAINBOW[i % 6]) for i in range(12)]

    def one(dx, dy):
        return svg.g([svg.circle(round(x + dx, 1), round(y + dy, 1), 1.5, fill=c) for x, y, c in pts])
    return back(bg) + wrapped(one)


def smiley(x, y):
    return svg.g([svg.circle(x, y, 6, fill=C('yellow', 3), stroke=INK, sw=1),
                  svg.circle(x - 2, y - 1.5, 0.9, fill=INK), svg.circle(x + 2, y - 1.5, 0.9, fill=INK),
                  svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (x - 3, y + 1.5, x - 1.5, y + 4, x + 1.5, y + 4,
                                                          x + 3, y + 1.5), stroke=INK, sw=0.9)])


def p_mosaic(a, b):
    out = back(a)
    for j in range(2):
        for i in range(2):
            x, y = i * 16 + 8, j * 16 + 8
            out += [svg.polygon([(x, y - 7), (x + 7, y), (x, y + 7), (x - 7, y)], fill=b),
                    svg.circle(x, y, 2, fill=a)]
    return out


# The sheets: three of ten opaque tiles, then eight more, the last two see-through.
def catalogue():
    w = C('white')
    return [
        [p_dots(w, C('red', 3)), p_dots(C('blue', 3), w), p_stripes(C('yellow', 2), C('orange', 3)),
         p_stripes(C('lime', 1), C('grass', 3), vertical=True), p_diagonal(w, C('pink', 3)),
         p_checker(w, C('grey', 17), 8), p_checker(C('yellow', 3), C('red', 3), 16),
         p_gingham(w, C('blue', 3), C('sky', 1)), p_plaid(C('grass', 4), C('red', 3), C('yellow', 3)),
         p_motif(C('pink', 1), heart(C('red', 3)))],
        [p_motif(C('ultra', 5), star(C('yellow', 3))), p_motif(C('grass', 2), flower(C('white'), C('yellow', 3))),
         p_chevron(C('sky', 1), C('violet', 3)), p_waves(C('sky', 2), C('blue', 4)),
         p_scales(C('turq', 2), C('teal', 4)), p_bricks(C('red', 3), C('grey', 3)),
         p_honeycomb(C('gold', 2), C('gold', 4)), p_grid(w, C('sky', 3)), p_confetti(w),
         p_triangles(C('lemon', 1), C('orange', 3))],
        [p_argyle(C('violet', 1), C('violet', 3), C('white')), p_rings(C('mint', 1), C('green', 4)),
         p_leaves(C('lemon', 1), C('grass', 3)), p_motif(C('sand', 1), paw(C('brown', 4))),
         p_motif(C('sky', 2), cloud), p_rainbow_diagonal(),
         p_moons(C('blue', 5), C('lemon', 1), C('yellow', 3)), p_motif(C('sky', 3), snowflake(C('white'))),
         p_motif(C('sky', 1), bubble), p_motif(C('lemon', 1), plus(C('red', 3)))],
        [p_basket(C('tan', 1), C('tan', 3)), p_planks(C('tan', 2), C('brown', 4)),
         p_grass(C('grass', 2), C('green', 4)), p_sprinkles(C('pink', 0)),
         p_motif(C('orange', 1), smiley), p_mosaic(w, C('blue', 3)),
         p_dots(None, C('red', 3), r=3.5), p_motif(None, heart(C('magenta', 3)))],
    ]
