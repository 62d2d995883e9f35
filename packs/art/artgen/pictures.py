"""The splash picture shown while the program starts (PIXT 171), the credits picture (183) and
the program's icon."""
import math

from . import common, glyphs, svg, tools, world
from .palette import C
from .style import INK


def splat(cx, cy, r, colour, seed):
    """A blob of paint with drops around it."""
    rnd = glyphs.Dots(seed)
    pts = []
    n = 14
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (0.75 + 0.45 * rnd.next())
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = 'M%.1f,%.1f' % pts[0]
    for i in range(n):
        p0, p1 = pts[i], pts[(i + 1) % n]
        mid = ((p0[0] + p1[0]) / 2.0, (p0[1] + p1[1]) / 2.0)
        d += ' Q%.1f,%.1f %.1f,%.1f' % (p0[0], p0[1], mid[0], mid[1])
    out = [svg.path(d + ' Z', fill=colour, stroke=INK, sw=2.5)]
    for i in range(4):
        a = rnd.next() * 2 * math.pi
        dist = r * (1.3 + rnd.next() * 0.5)
        out.append(svg.circle(round(cx + dist * math.cos(a), 1), round(cy + dist * math.sin(a), 1),
                              round(r * (0.1 + 0.1 * rnd.next()), 1), fill=colour, stroke=INK, sw=1.5))
    return svg.g(out)


def mascot(cx, cy, s):
    """A happy painter's palette holding a brush."""
    face = [svg.circle(-14, -6, 7, fill=C('white'), stroke=INK, sw=2.5),
            svg.circle(14, -6, 7, fill=C('white'), stroke=INK, sw=2.5),
            svg.circle(-12, -5, 3.5, fill=INK), svg.circle(16, -5, 3.5, fill=INK),
            svg.circle(-11, -7, 1.2, fill=C('white')), svg.circle(17, -7, 1.2, fill=C('white')),
            svg.path('M-14,8 C-8,20 8,20 14,8 Z', fill=C('red', 4), stroke=INK, sw=2.5),
            svg.circle(-26, 6, 5, fill=C('pink', 2)), svg.circle(26, 6, 5, fill=C('pink', 2))]
    return svg.g([glyphs.palette_board(0, 0, 6.0),
                  svg.g(face, transform='translate(-4,-6) scale(1.1)'),
                  svg.g(tools.paintbrush(0, 0, -35, length=70, paint=C('red', 3), handle=C('blue', 3)),
                        transform='translate(62,22) scale(1.6)')],
                 transform='translate(%s,%s) scale(%s)' % (cx, cy, s))


def splash():
    out = [svg.rect(0, 0, 640, 480, fill=C('sky', 1)),
           svg.rect(0, 0, 640, 120, fill=C('sky', 2)),
           svg.rect(0, 380, 640, 100, fill=C('grass', 2))]
    out.append(svg.path('M0,390 C160,360 480,360 640,390 V480 H0 Z', fill=C('grass', 3), stroke=INK, sw=3))
    cx, cy = 320, 330
    r = 290
    for col in glyphs.RAINBOW:
        out.append(svg.path('M%s,%s A%s,%s 0 0 1 %s,%s' % (cx - r, cy, r, r, cx + r, cy), stroke=col,
                            sw=22, stroke_linecap='butt'))
        r -= 22
    out.append(svg.path('M%s,%s A301,301 0 0 1 %s,%s' % (cx - 301, cy, cx + 301, cy), stroke=INK, sw=2.5))
    out.append(svg.path('M%s,%s A%s,%s 0 0 1 %s,%s' % (cx - r - 11, cy, r + 11, r + 11, cx + r + 11, cy),
                        stroke=INK, sw=2.5))
    out += [world.cloud(40, 330, 1.6), world.cloud(600, 330, 1.6), world.cloud(120, 60, 0.9),
            world.cloud(520, 70, 0.8)]
    out += [splat(120, 420, 26, C('red', 3), 3), splat(520, 425, 28, C('blue', 3), 8),
            splat(60, 200, 18, C('yellow', 3), 5), splat(590, 190, 20, C('violet', 3), 9),
            splat(320, 440, 20, C('orange', 3), 12)]
    out.append(mascot(320, 250, 1.2))
    out += [tools.pencil(230, 440, -60, length=60, width=14, body=C('grass', 3)),
            tools.pencil(410, 445, -120, length=60, width=14, body=C('pink', 3))]
    out += common.confetti((20, 10, 600, 100), 20, 51)
    return svg.document(640, 480, out, note='PIXT 171: the splash picture shown while the program '
                        'starts, 640 x 480.')


def person(cx, cy, skin, hair, shirt, wave, hairstyle):
    """A waving child, standing at (cx, cy) (the feet)."""
    out = [svg.path('M%s,%s V%s M%s,%s V%s' % (cx - 8, cy, cy - 30, cx + 8, cy, cy - 30),
                    stroke=C('blue', 4), sw=8),
           svg.path('M%s,%s C%s,%s %s,%s %s,%s Z' % (cx - 22, cy - 28, cx - 22, cy - 80, cx + 22, cy - 80,
                                                   cx + 22, cy - 28), fill=shirt, stroke=INK, sw=3)]
    arm_up = 'M%s,%s C%s,%s %s,%s %s,%s' % (cx + 18, cy - 62, cx + 30, cy - 70, cx + 34, cy - 90,
                                            cx + 32, cy - 104)
    arm_down = 'M%s,%s C%s,%s %s,%s %s,%s' % (cx - 18, cy - 62, cx - 28, cy - 52, cx - 30, cy - 40,
                                              cx - 30, cy - 34)
    out += [svg.path(arm_up if wave else arm_down.replace(str(cx - 18), str(cx + 18)), stroke=INK,
                     sw=9),
            svg.path(arm_up if wave else arm_down, stroke=shirt, sw=6),
            svg.path(arm_down, stroke=INK, sw=9), svg.path(arm_down, stroke=shirt, sw=6)]
    hand = (cx + 32, cy - 106) if wave else (cx - 30, cy - 32)
    out.append(svg.circle(hand[0], hand[1], 6, fill=skin, stroke=INK, sw=2))
    head_y = cy - 100
    if hairstyle == 'long':
        out.append(svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
            cx - 24, head_y + 22, cx - 30, head_y - 30, cx + 30, head_y - 30, cx + 24, head_y + 22,
            cx + 10, head_y + 26, cx - 10, head_y + 26, cx - 24, head_y + 22), fill=hair, stroke=INK, sw=2.5))
    out += [svg.circle(cx, head_y, 20, fill=skin, stroke=INK, sw=3)]
    if hairstyle in ('short', 'long'):
        out.append(svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
            cx - 20, head_y - 2, cx - 22, head_y - 28, cx + 22, head_y - 28, cx + 20, head_y - 2,
            cx + 8, head_y - 12, cx - 8, head_y - 14, cx - 20, head_y - 2), fill=hair, stroke=INK, sw=2.5))
    elif hairstyle == 'curly':
        for k in range(7):
            a = math.radians(200 + k * 23)
            out.append(svg.circle(round(cx + 18 * math.cos(a), 1), round(head_y + 18 * math.sin(a), 1), 7,
                                  fill=hair, stroke=INK, sw=2))
    else:
        out.append(svg.path('M%s,%s C%s,%s %s,%s %s,%s Z' % (cx - 20, head_y - 4, cx - 18, head_y - 26,
                                                           cx + 18, head_y - 26, cx + 20, head_y - 4),
                            fill=C('red', 3), stroke=INK, sw=2.5))
        out.append(svg.path('M%s,%s H%s' % (cx + 14, head_y - 6, cx + 34), stroke=INK, sw=5))
    out += [svg.circle(cx - 7, head_y + 1, 2.5, fill=INK), svg.circle(cx + 7, head_y + 1, 2.5, fill=INK),
            svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (cx - 8, head_y + 8, cx - 4, head_y + 14, cx + 4,
                                                    head_y + 14, cx + 8, head_y + 8), stroke=INK, sw=2.5),
            svg.circle(cx - 13, head_y + 7, 3.5, fill=C('pink', 2)),
            svg.circle(cx + 13, head_y + 7, 3.5, fill=C('pink', 2))]
    return svg.g(out)


def credits():
    out = [svg.rect(0, 0, 640, 480, fill=C('violet', 4))]
    # a stage with curtains, and the children who made the program taking a bow
    out += [svg.rect(0, 360, 640, 120, fill=C('brown', 3), stroke=INK, sw=3),
            svg.rect(0, 360, 640, 14, fill=C('brown', 4), stroke=INK, sw=3)]
    for k in range(9):
        out.append(svg.line(k * 80, 374, k * 80 - 30, 480, C('brown', 4), sw=2))
    for side in (0, 1):
        x = 0 if side == 0 else 640
        s = 1 if side == 0 else -1
        out.append(svg.path('M%s,0 H%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
            x, x + s * 130, x + s * 120, 120, x + s * 60, 200, x + s * 90, 360, x + s * 60, 365,
            x + s * 20, 365, x, 360), fill=C('red', 3), stroke=INK, sw=3))
        for k in range(3):
            out.append(svg.path('M%s,10 C%s,%s %s,%s %s,350' % (x + s * (30 + k * 30), x + s * (25 + k * 25),
                                                                 120, x + s * (15 + k * 20), 250,
                                                                 x + s * (20 + k * 20)),
                                stroke=C('red', 4), sw=3))
        out.append(svg.circle(x + s * 92, 300, 9, fill=C('gold', 3), stroke=INK, sw=2))
    out.append(svg.path('M0,0 H640 V40 C560,60 480,40 400,56 C320,40 240,60 160,44 C80,60 40,44 0,56 Z',
                        fill=C('red', 4), stroke=INK, sw=3))
    for k in range(9):
        out.append(svg.circle(40 + k * 70, 48, 5, fill=C('gold', 3), stroke=INK, sw=1.5))
    skins = [C('peach', 2), C('honey', 3), C('umber', 3), C('goldskin', 2), C('bronze', 3)]
    hairs = [C('brown', 3), C('choc', 5), C('grey', 18), C('gold', 3), C('verm', 4)]
    shirts = [C('sky', 3), C('grass', 3), C('yellow', 3), C('pink', 3), C('orange', 3)]
    styles = ['short', 'curly', 'cap', 'long', 'short']
    for k in range(5):
        out.append(person(200 + k * 60, 370 + (k % 2) * 6, skins[k], hairs[k], shirts[k], k % 2 == 0,
                          styles[k]))
    # a spotlight of stars over them
    out += common.confetti((150, 70, 340, 140), 22, 61,
                           colours=[C('yellow', 2), C('gold', 1), C('white'), C('pink', 1)])
    out += [tools.star(320, 110, 30, C('yellow', 3), sw=3)]
    return svg.document(640, 480, out, note='PIXT 183: the credits picture, 640 x 480: the children '
                        'who made the program on a stage, taking a bow.')


def icon(size):
    """The program's icon, a painter's palette and a brush, drawn in 64 units; the smallest sizes
    get fewer, bigger blobs and a thicker rim so that they stay clear."""
    small = size <= 32
    pen = 3.4 if small else 2.6
    board = ('M8,40 C2,26 12,8 32,8 C50,8 60,20 58,32 C57,40 50,42 44,40 C38,38 34,42 36,48 '
             'C38,56 30,60 22,58 C14,56 10,48 8,40 Z')
    blobs = ([((22, 20), C('red', 3)), ((38, 17), C('yellow', 3)), ((18, 38), C('blue', 3))] if small
             else [((20, 22), C('red', 3)), ((32, 16), C('yellow', 3)), ((45, 20), C('grass', 3)),
                   ((17, 36), C('blue', 3)), ((25, 48), C('violet', 3))])
    r = 6.5 if small else 5
    body = [svg.path(board, fill=C('tan', 2), stroke=INK, sw=pen)]
    body += [svg.circle(x, y, r, fill=c, stroke=INK, sw=pen * 0.6) for (x, y), c in blobs]
    brush = [svg.path('M34,46 C33,40 36,36 40,35 L44,39 C43,43 39,46 34,46 Z', fill=C('red', 3),
                      stroke=INK, sw=pen * 0.8),
             svg.path('M40,35 L44,31 L48,35 L44,39 Z', fill=C('grey', 4), stroke=INK, sw=pen * 0.8),
             svg.path('M44,31 L58,9 C60,6 63,8 61,11 L48,35 Z', fill=C('blue', 3), stroke=INK,
                      sw=pen * 0.8)]
    return svg.document(size, size, [svg.g(body + brush, transform='scale(%s)' % (size / 64.0))],
                        note='The program\'s icon, %d x %d.' % (size, size))
