"""The stamps we draw ourselves, each in a cell of 96 x 96 on nothing: big shapes, flat colours of
palette 128 and thick black outlines, in the program art's style."""
import math

from artgen import svg, tools
from artgen.palette import C
from artgen.style import INK

W = 4  # the outline's width


def _star(cx, cy, r, fill, inner=0.45, n=5):
    return svg.polygon(tools.star_points(cx, cy, r, inner, n), fill=fill, stroke=INK, sw=W)


def _eyes(cx, cy, gap, r=4):
    return [svg.circle(cx - gap, cy, r, fill=INK), svg.circle(cx + gap, cy, r, fill=INK),
            svg.circle(cx - gap + 1.3, cy - 1.3, r * 0.35, fill=C('white')),
            svg.circle(cx + gap + 1.3, cy - 1.3, r * 0.35, fill=C('white'))]


def _smile(cx, cy, w, d=8):
    return svg.path('M%s,%s Q%s,%s %s,%s' % (cx - w, cy, cx, cy + d, cx + w, cy), stroke=INK,
                    sw=W)


def _petals(cx, cy, n, dist, rx, ry, fill):
    return [svg.ellipse(cx, cy - dist, rx, ry, fill=fill, stroke=INK, sw=W,
                        transform='rotate(%d %s %s)' % (k * 360 // n, cx, cy)) for k in range(n)]


# ---- Shapes and sky -------------------------------------------------------------------------

def star():
    return [_star(48, 50, 44, C('yellow', 2))]


def heart():
    return [svg.path(tools.heart_path(48, 46, 38), fill=C('red', 3), stroke=INK, sw=W),
            svg.ellipse(30, 30, 7, 4, fill=C('pink', 1), transform='rotate(-35 30 30)')]


def sun():
    rays = [svg.polygon([(48 + 44 * math.cos(a), 48 + 44 * math.sin(a)),
                         (48 + 28 * math.cos(a + 0.25), 48 + 28 * math.sin(a + 0.25)),
                         (48 + 28 * math.cos(a - 0.25), 48 + 28 * math.sin(a - 0.25))],
                        fill=C('orange', 3), stroke=INK, sw=W)
            for a in (math.radians(k * 30) for k in range(12))]
    return rays + [svg.circle(48, 48, 27, fill=C('yellow', 3), stroke=INK, sw=W)] + \
        _eyes(48, 42, 9) + [_smile(48, 55, 11)]


def moon():
    return [svg.path('M62,8 A42,42 0 1,0 88,70 A34,34 0 1,1 62,8 Z', fill=C('lemon', 2),
                     stroke=INK, sw=W),
            svg.circle(30, 44, 3.5, fill=INK), _smile(34, 60, 7, 5)]


def cloud():
    return [svg.path('M18,70 C4,70 4,48 20,48 C18,30 42,24 48,38 C54,20 82,24 78,46 C94,46 94,70 '
                     '78,70 Z', fill=C('white'), stroke=INK, sw=W),
            svg.circle(38, 56, 3.5, fill=INK), svg.circle(58, 56, 3.5, fill=INK)]


def rainbow():
    bands = ['red', 'orange', 'yellow', 'green', 'blue', 'violet']
    out = []
    for k, name in enumerate(bands):
        r = 44 - k * 5
        out.append(svg.path('M%s,74 A%s,%s 0 0,1 %s,74' % (48 - r, r, r, 48 + r), stroke=C(name, 3),
                            sw=5.5, stroke_linecap='butt'))
    out.append(svg.path('M4,74 A44,44 0 0,1 92,74 L70,74 A22,22 0 0,0 26,74 Z', stroke=INK, sw=W))
    return out + [cloud_puff(10, 78), cloud_puff(86, 78)]


def cloud_puff(cx, cy):
    return svg.path('M%s,%s a8,8 0 0,1 0,-14 a9,9 0 0,1 16,-2 a8,8 0 0,1 2,16 Z' % (cx - 9, cy + 6),
                    fill=C('white'), stroke=INK, sw=3)


def smiley():
    return [svg.circle(48, 48, 42, fill=C('yellow', 3), stroke=INK, sw=W)] + _eyes(48, 38, 14, 6) + \
        [svg.path('M24,56 Q48,84 72,56', fill=C('red', 4), stroke=INK, sw=W)]


def balloon():
    return [svg.path('M48,74 Q44,84 52,92', stroke=INK, sw=3),
            svg.ellipse(48, 40, 28, 34, fill=C('magenta', 3), stroke=INK, sw=W),
            svg.polygon([(42, 78), (54, 78), (48, 71)], fill=C('magenta', 4), stroke=INK, sw=3),
            svg.ellipse(37, 26, 6, 10, fill=C('pink', 1), transform='rotate(25 37 26)')]


# ---- Sea --------------------------------------------------------------------------------------

def fish():
    return [svg.polygon([(70, 48), (92, 28), (92, 68)], fill=C('orange', 4), stroke=INK, sw=W),
            svg.ellipse(42, 48, 36, 24, fill=C('orange', 3), stroke=INK, sw=W),
            svg.path('M40,26 Q50,36 40,70', stroke=INK, sw=3),
            svg.circle(20, 42, 6, fill=C('white'), stroke=INK, sw=2.5),
            svg.circle(20, 42, 3, fill=INK)]


def whale():
    return [svg.path('M8,56 C8,26 70,22 80,46 L92,30 L90,60 C80,86 8,84 8,56 Z', fill=C('blue', 3),
                     stroke=INK, sw=W),
            svg.path('M14,64 C30,76 60,76 78,62', stroke=INK, sw=3),
            svg.path('M30,26 Q26,12 18,12 M30,26 Q32,10 40,10', stroke=C('sky', 2), sw=4),
            svg.circle(26, 48, 4, fill=INK)]


def crab():
    legs = [svg.line(48 + s * 18, 60 + k * 8, 48 + s * 40, 68 + k * 10, INK, sw=W)
            for s in (-1, 1) for k in range(3)]
    claws = [svg.path('M%s,44 L%s,20' % (48 + s * 24, 48 + s * 34), stroke=INK, sw=W)
             for s in (-1, 1)]
    pincers = [svg.path('M%s,22 a10,10 0 1,1 %s,-4 l-6,4 Z' % (48 + s * 30, s * 8),
                        fill=C('red', 3), stroke=INK, sw=3) for s in (-1, 1)]
    return legs + claws + pincers + [svg.ellipse(48, 58, 30, 20, fill=C('red', 3), stroke=INK, sw=W)] \
        + _eyes(48, 52, 10) + [_smile(48, 64, 8, 5)]


def starfish():
    return [_star(48, 50, 44, C('verm', 2), inner=0.5)] + \
        [svg.circle(48 + 16 * math.cos(math.radians(a)), 50 + 16 * math.sin(math.radians(a)), 2.5,
                    fill=C('yellow', 1)) for a in range(-90, 270, 72)] + _eyes(48, 48, 7, 3.5)


def shell():
    ribs = [svg.path('M48,86 L%s,%s' % (48 + 38 * math.cos(math.radians(a)),
                                         60 - 46 * math.sin(math.radians(a))), stroke=INK, sw=3)
            for a in range(30, 151, 30)]
    return [svg.path('M48,88 L10,56 C8,20 88,20 86,56 Z', fill=C('pink', 2), stroke=INK, sw=W)] + \
        ribs + [svg.rect(38, 80, 20, 10, fill=C('pink', 3), stroke=INK, sw=3, rx=3)]


def boat():
    return [svg.line(48, 10, 48, 64, INK, sw=W),
            svg.polygon([(52, 12), (52, 58), (84, 58)], fill=C('white'), stroke=INK, sw=W),
            svg.polygon([(44, 18), (44, 58), (18, 58)], fill=C('yellow', 3), stroke=INK, sw=W),
            svg.path('M8,64 L88,64 L74,86 L22,86 Z', fill=C('red', 3), stroke=INK, sw=W),
            svg.path('M4,92 Q16,84 28,92 Q40,100 52,92 Q64,84 76,92 Q86,98 94,92', stroke=C('sky', 4),
                     sw=4)]


def octopus():
    arms = [svg.path('M%s,56 Q%s,80 %s,88' % (20 + k * 11, 14 + k * 11 + (k % 2) * 12,
                                              22 + k * 10), stroke=C('violet', 3), sw=9)
            for k in range(6)]
    return arms + [svg.ellipse(48, 40, 30, 30, fill=C('violet', 3), stroke=INK, sw=W)] + \
        _eyes(48, 38, 10, 5) + [_smile(48, 52, 9, 6)]


def jellyfish():
    strands = [svg.path('M%s,54 q-6,10 0,20 q6,10 0,20' % x, stroke=C('pink', 3), sw=4)
               for x in (28, 40, 52, 64)]
    return strands + [svg.path('M10,56 C10,4 86,4 86,56 Q74,48 62,56 Q48,48 34,56 Q22,48 10,56 Z',
                               fill=C('pink', 2), stroke=INK, sw=W)] + _eyes(48, 34, 11, 4) + \
        [_smile(48, 42, 7, 4)]


# ---- Countryside -------------------------------------------------------------------------------

def flower():
    return [svg.path('M48,56 Q44,76 48,92', stroke=C('green', 4), sw=6),
            svg.ellipse(60, 78, 12, 6, fill=C('grass', 3), stroke=INK, sw=3,
                        transform='rotate(-30 60 78)')] + \
        _petals(48, 36, 6, 18, 11, 15, C('pink', 3)) + \
        [svg.circle(48, 36, 12, fill=C('yellow', 3), stroke=INK, sw=W)]


def tree():
    return [svg.rect(40, 56, 16, 36, fill=C('brown', 3), stroke=INK, sw=W, rx=3),
            svg.path('M20,62 C2,60 4,34 20,34 C18,10 46,2 56,18 C72,6 96,20 84,40 C98,50 88,68 74,64 '
                     'C66,74 30,74 20,62 Z', fill=C('grass', 3), stroke=INK, sw=W),
            svg.circle(34, 40, 5, fill=C('red', 3), stroke=INK, sw=2),
            svg.circle(62, 30, 5, fill=C('red', 3), stroke=INK, sw=2),
            svg.circle(66, 54, 5, fill=C('red', 3), stroke=INK, sw=2)]


def mushroom():
    return [svg.path('M36,52 L34,88 L62,88 L60,52 Z', fill=C('white'), stroke=INK, sw=W),
            svg.path('M6,56 C6,8 90,8 90,56 Z', fill=C('red', 3), stroke=INK, sw=W),
            svg.circle(30, 34, 7, fill=C('white'), stroke=INK, sw=2.5),
            svg.circle(58, 24, 6, fill=C('white'), stroke=INK, sw=2.5),
            svg.circle(70, 44, 5, fill=C('white'), stroke=INK, sw=2.5)] + _eyes(48, 68, 7, 3)


def ladybug():
    legs = [svg.line(48 + s * 20, 40 + k * 14, 48 + s * 38, 36 + k * 16, INK, sw=W)
            for s in (-1, 1) for k in range(3)]
    return legs + [svg.circle(48, 20, 14, fill=INK),
                   svg.ellipse(48, 56, 32, 34, fill=C('red', 3), stroke=INK, sw=W),
                   svg.line(48, 24, 48, 90, INK, sw=W)] + \
        [svg.circle(x, y, 6, fill=INK) for x, y in ((34, 46), (62, 46), (32, 68), (64, 68))] + \
        _eyes(48, 18, 6, 3)


def butterfly():
    wings = []
    for s in (-1, 1):
        wings += [svg.ellipse(48 + s * 22, 32, 22, 20, fill=C('sky', 3), stroke=INK, sw=W),
                  svg.ellipse(48 + s * 18, 64, 16, 18, fill=C('violet', 2), stroke=INK, sw=W),
                  svg.circle(48 + s * 24, 30, 7, fill=C('yellow', 2), stroke=INK, sw=2.5)]
    return wings + [svg.ellipse(48, 50, 7, 30, fill=C('choc', 3), stroke=INK, sw=3),
                    svg.path('M46,22 Q38,6 30,8 M50,22 Q58,6 66,8', stroke=INK, sw=3)]


def snail():
    return [svg.path('M6,84 L80,84 Q90,84 88,72 L84,62 Q76,70 70,76 L10,76 Q2,80 6,84 Z',
                     fill=C('khaki', 2), stroke=INK, sw=W),
            svg.circle(42, 50, 28, fill=C('orange', 3), stroke=INK, sw=W),
            svg.path('M42,50 m-4,0 a4,4 0 1,1 8,0 a10,10 0 1,1 -18,0 a16,16 0 1,1 30,0', stroke=INK,
                     sw=3),
            svg.path('M80,66 L78,44 M86,66 L92,46', stroke=INK, sw=3),
            svg.circle(78, 42, 4, fill=INK), svg.circle(92, 44, 4, fill=INK)]


def apple():
    return [svg.path('M48,26 C30,12 6,22 10,50 C14,80 36,92 48,82 C60,92 82,80 86,50 C90,22 66,12 '
                     '48,26 Z', fill=C('red', 3), stroke=INK, sw=W),
            svg.path('M48,26 Q46,14 52,6', stroke=C('brown', 4), sw=5),
            svg.ellipse(64, 14, 12, 6, fill=C('grass', 3), stroke=INK, sw=3,
                        transform='rotate(-20 64 14)'),
            svg.ellipse(28, 40, 5, 10, fill=C('pink', 1), transform='rotate(20 28 40)')]


def bee():
    return [svg.ellipse(36, 26, 14, 18, fill=C('sky', 1), stroke=INK, sw=3,
                        transform='rotate(-20 36 26)'),
            svg.ellipse(58, 24, 14, 18, fill=C('sky', 1), stroke=INK, sw=3,
                        transform='rotate(20 58 24)'),
            svg.ellipse(48, 58, 36, 26, fill=C('yellow', 3), stroke=INK, sw=W),
            svg.path('M40,34 L40,82 M56,34 L56,82', stroke=INK, sw=7),
            svg.polygon([(84, 58), (94, 54), (94, 62)], fill=INK)] + _eyes(22, 54, 5, 3.5)


# ---- Town and home -------------------------------------------------------------------------------

def car():
    return [svg.path('M8,70 L8,50 Q10,42 22,40 L32,22 Q34,18 40,18 L66,18 Q72,18 74,24 L82,40 Q92,42 '
                     '92,52 L92,70 Z', fill=C('blue', 3), stroke=INK, sw=W),
            svg.path('M36,40 L42,26 L52,26 L52,40 Z M58,40 L58,26 L68,26 L74,40 Z',
                     fill=C('sky', 1), stroke=INK, sw=3),
            svg.circle(28, 72, 12, fill=C('grey', 14), stroke=INK, sw=W),
            svg.circle(72, 72, 12, fill=C('grey', 14), stroke=INK, sw=W),
            svg.circle(28, 72, 4, fill=C('grey', 3)), svg.circle(72, 72, 4, fill=C('grey', 3)),
            svg.circle(88, 52, 3, fill=C('yellow', 2))]


def house():
    return [svg.rect(18, 44, 60, 46, fill=C('lemon', 2), stroke=INK, sw=W),
            svg.polygon([(8, 48), (48, 8), (88, 48)], fill=C('red', 3), stroke=INK, sw=W),
            svg.rect(40, 62, 16, 28, fill=C('brown', 3), stroke=INK, sw=3),
            svg.rect(24, 54, 12, 12, fill=C('sky', 1), stroke=INK, sw=3),
            svg.rect(60, 54, 12, 12, fill=C('sky', 1), stroke=INK, sw=3),
            svg.circle(53, 77, 2, fill=INK)]


def ball():
    return [svg.circle(48, 48, 40, fill=C('white'), stroke=INK, sw=W),
            svg.path('M48,8 A40,40 0 0,1 88,48 L48,48 Z', fill=C('red', 3), stroke=INK, sw=3),
            svg.path('M48,88 A40,40 0 0,1 8,48 L48,48 Z', fill=C('blue', 3), stroke=INK, sw=3),
            svg.circle(48, 48, 10, fill=C('yellow', 3), stroke=INK, sw=3)]


def ice_cream():
    return [svg.polygon([(28, 46), (68, 46), (48, 92)], fill=C('honey', 2), stroke=INK, sw=W),
            svg.path('M34,56 L58,66 M38,68 L56,76 M62,56 L38,66', stroke=C('bronze', 3), sw=2.5),
            svg.circle(36, 38, 14, fill=C('pink', 2), stroke=INK, sw=W),
            svg.circle(60, 38, 14, fill=C('mint', 2), stroke=INK, sw=W),
            svg.circle(48, 22, 14, fill=C('choc', 2), stroke=INK, sw=W),
            svg.circle(50, 8, 5, fill=C('red', 3), stroke=INK, sw=2.5)]


def cake():
    candles = [svg.rect(x, 14, 6, 18, fill=C('sky', 2), stroke=INK, sw=2.5) for x in (30, 45, 60)]
    flames = [svg.ellipse(x + 3, 9, 3.5, 6, fill=C('orange', 2), stroke=INK, sw=2)
              for x in (30, 45, 60)]
    return candles + flames + [
        svg.rect(12, 30, 72, 56, fill=C('peach', 1), stroke=INK, sw=W, rx=6),
        svg.path('M12,44 Q21,54 30,44 Q39,54 48,44 Q57,54 66,44 Q75,54 84,44 L84,36 Q84,30 78,30 '
                 'L18,30 Q12,30 12,36 Z', fill=C('pink', 3), stroke=INK, sw=3),
        svg.line(12, 68, 84, 68, C('red', 3), sw=5)]


def present():
    return [svg.rect(12, 38, 72, 52, fill=C('green', 3), stroke=INK, sw=W),
            svg.rect(8, 26, 80, 16, fill=C('green', 2), stroke=INK, sw=W),
            svg.rect(42, 26, 12, 64, fill=C('yellow', 3), stroke=INK, sw=3),
            svg.path('M48,26 C30,2 18,24 48,26 C78,24 66,2 48,26 Z', fill=C('yellow', 3),
                     stroke=INK, sw=3)]


def kite():
    return [svg.path('M60,70 Q50,80 60,88 Q70,94 62,96', stroke=INK, sw=2.5),
            svg.polygon([(60, 6), (90, 34), (60, 72), (30, 34)], fill=C('verm', 3), stroke=INK, sw=W),
            svg.path('M60,6 L60,72 M30,34 L90,34', stroke=INK, sw=3),
            svg.polygon([(60, 6), (90, 34), (60, 34)], fill=C('yellow', 2), stroke=INK, sw=3),
            svg.polygon([(60, 34), (30, 34), (60, 72)], fill=C('yellow', 2), stroke=INK, sw=3),
            svg.path('M10,92 L30,70', stroke=INK, sw=2)]


def umbrella():
    return [svg.path('M48,48 L48,82 Q48,92 38,90', stroke=INK, sw=W),
            svg.path('M6,50 C6,8 90,8 90,50 Q80,42 69,50 Q58,42 48,50 Q38,42 27,50 Q16,42 6,50 Z',
                     fill=C('violet', 3), stroke=INK, sw=W),
            svg.path('M48,12 Q34,30 27,50 M48,12 Q62,30 69,50', stroke=INK, sw=3)]


# ---- Space and fairy tales -----------------------------------------------------------------------

def rocket():
    return [svg.polygon([(30, 62), (14, 84), (34, 78)], fill=C('red', 3), stroke=INK, sw=W),
            svg.polygon([(66, 62), (82, 84), (62, 78)], fill=C('red', 3), stroke=INK, sw=W),
            svg.path('M36,82 Q48,100 60,82 Z', fill=C('orange', 2), stroke=INK, sw=3),
            svg.path('M48,4 C70,20 70,60 62,80 L34,80 C26,60 26,20 48,4 Z', fill=C('white'),
                     stroke=INK, sw=W),
            svg.circle(48, 40, 10, fill=C('sky', 2), stroke=INK, sw=W),
            svg.path('M38,16 Q48,8 58,16', stroke=C('red', 3), sw=5)]


def planet():
    return [svg.ellipse(48, 50, 46, 14, stroke=INK, sw=10, transform='rotate(-18 48 50)'),
            svg.ellipse(48, 50, 46, 14, stroke=C('gold', 2), sw=5, transform='rotate(-18 48 50)'),
            svg.circle(48, 48, 28, fill=C('purple', 3), stroke=INK, sw=W),
            svg.path('M22,40 Q48,34 74,42 M22,56 Q48,50 76,56', stroke=C('purple', 1), sw=4)]


def ufo():
    return [svg.path('M28,40 C28,14 68,14 68,40 Z', fill=C('sky', 1), stroke=INK, sw=W),
            svg.ellipse(48, 50, 44, 14, fill=C('grey', 6), stroke=INK, sw=W),
            svg.circle(24, 50, 4, fill=C('yellow', 2), stroke=INK, sw=2),
            svg.circle(48, 54, 4, fill=C('yellow', 2), stroke=INK, sw=2),
            svg.circle(72, 50, 4, fill=C('yellow', 2), stroke=INK, sw=2)] + _eyes(48, 30, 7, 3)


def alien():
    return [svg.path('M34,16 L26,4 M62,16 L70,4', stroke=INK, sw=3),
            svg.circle(26, 4, 4, fill=C('yellow', 3), stroke=INK, sw=2),
            svg.circle(70, 4, 4, fill=C('yellow', 3), stroke=INK, sw=2),
            svg.path('M30,92 L34,66 L62,66 L66,92 Z', fill=C('lime', 3), stroke=INK, sw=W),
            svg.ellipse(48, 40, 30, 28, fill=C('lime', 3), stroke=INK, sw=W),
            svg.ellipse(38, 38, 7, 10, fill=INK), svg.ellipse(58, 38, 7, 10, fill=INK),
            _smile(48, 54, 9, 6)]


def comet():
    return [svg.path('M62,34 L6,10 L40,44 L4,60 L50,58 Z', fill=C('sky', 2), stroke=INK, sw=3),
            _star(66, 52, 28, C('yellow', 2), inner=0.5)]


def crown():
    return [svg.path('M10,80 L6,26 L28,50 L48,14 L68,50 L90,26 L86,80 Z', fill=C('gold', 2),
                     stroke=INK, sw=W),
            svg.rect(10, 70, 76, 14, fill=C('gold', 3), stroke=INK, sw=W),
            svg.circle(48, 56, 7, fill=C('red', 3), stroke=INK, sw=2.5),
            svg.circle(26, 62, 5, fill=C('blue', 3), stroke=INK, sw=2.5),
            svg.circle(70, 62, 5, fill=C('green', 3), stroke=INK, sw=2.5)] + \
        [svg.circle(x, y, 4, fill=C('white'), stroke=INK, sw=2) for x, y in ((6, 24), (48, 12),
                                                                          (90, 24))]


def castle():
    towers = [svg.rect(x, 30, 22, 62, fill=C('grey', 3), stroke=INK, sw=W) for x in (6, 68)]
    roofs = [svg.polygon([(x - 4, 32), (x + 11, 6), (x + 26, 32)], fill=C('blue', 3), stroke=INK,
                         sw=W) for x in (6, 68)]
    return towers + roofs + [
        svg.path('M26,92 L26,40 L34,40 L34,48 L42,48 L42,40 L54,40 L54,48 L62,48 L62,40 L70,40 '
                 'L70,92 Z', fill=C('grey', 2), stroke=INK, sw=W),
        svg.path('M38,92 L38,72 Q48,60 58,72 L58,92 Z', fill=C('brown', 3), stroke=INK, sw=3)]


def wand():
    return [svg.line(14, 88, 56, 46, INK, sw=10), svg.line(14, 88, 56, 46, C('violet', 3), sw=5),
            _star(64, 34, 28, C('yellow', 2), inner=0.48)] + \
        [svg.circle(x, y, 3, fill=C('pink', 3)) for x, y in ((22, 40), (88, 70), (34, 18))]


SHEETS = [
    # (pack, category, name, stamps)
    (1, 1010, 'shapes', [star, heart, sun, moon, cloud, rainbow, smiley, balloon]),
    (1, 2120, 'sea', [fish, whale, crab, starfish, shell, boat, octopus, jellyfish]),
    (1, 2140, 'countryside', [flower, tree, mushroom, ladybug, butterfly, snail, apple, bee]),
    (2, 2150, 'town-and-home', [car, house, ball, ice_cream, cake, present, kite, umbrella]),
    (2, 2160, 'space-and-fairy-tales', [rocket, planet, ufo, alien, comet, crown, castle, wand]),
]
