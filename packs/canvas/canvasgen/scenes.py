"""The canvases of categories 2110 to 2170: papers and places to paint on. Each scene keeps a big
calm area free for the child's painting and stamps."""
from artgen.palette import C
from artgen.style import INK

from . import svg
from .parts import (H, LINE, W, Dots, band, bubble, bush, cloud, curtain, fence, fill, floorboards,
                    flower, frame, hill, house, moon, rock, seaweed, shell, star, stars, stripes,
                    sun, tiles, tree, tufts, waves, window)


# --- 2110: plain and coloured papers -----------------------------------------------------------

def paper(colour):
    return lambda: [fill(colour)]


def squared_paper():
    out = [fill(C('white'))]
    out += [svg.line(x, 0, x, H, C('sky', 1), sw=2) for x in range(20, W, 40)]
    out += [svg.line(0, y, W, y, C('sky', 1), sw=2) for y in range(20, H, 40)]
    return out


# --- 2120: sea and beach -----------------------------------------------------------------------

def beach():
    out = [fill(C('sky', 1)), sun(540, 80, 40), cloud(150, 80, 1.0), cloud(360, 56, 0.7)]
    out += band(220, 480, C('blue', 2))
    out += [waves(y, C('white'), n=9, amp=5) for y in (250, 285)]
    out.append(svg.path('M-10,330 C160,300 420,300 650,340 V490 H-10 Z', fill=C('sand', 2),
                        stroke=INK, sw=LINE))
    out += shell(80, 430, 1.2, C('pink', 1)) + shell(560, 410, 1.0, C('peach', 2))
    return out


def open_sea():
    out = [fill(C('sky', 0)), cloud(110, 70, 0.9), cloud(480, 100, 1.1)]
    out += band(180, 480, C('blue', 3))
    out += [waves(y, C('sky', 1), n=7 + k % 3, amp=6 + k) for k, y in enumerate(range(215, 480, 45))]
    return out


def underwater():
    out = [fill(C('turq', 2))]
    out += [svg.path('M%d,-10 L%d,300 L%d,300 L%d,-10 Z' % (x, x - 60, x + 10, x + 50),
                     fill=C('turq', 1)) for x in (120, 330, 540)]
    out.append(svg.path('M-10,400 C120,370 260,390 380,380 C480,372 560,392 650,380 V490 H-10 Z',
                        fill=C('sand', 2), stroke=INK, sw=LINE))
    out += seaweed(40, 420, 200) + seaweed(80, 430, 140, C('grass', 3)) + seaweed(600, 410, 180)
    out += [rock(520, 410, 1.3), rock(170, 415, 0.8, C('slate', 1))]
    out += bubble(70, 180, 10) + bubble(90, 140, 6) + bubble(600, 150, 12) + bubble(585, 110, 7)
    return out


def island():
    out = [fill(C('sky', 1)), sun(90, 80, 34), cloud(500, 70, 0.9)]
    out += band(250, 480, C('turq', 3))
    out += [waves(y, C('turq', 1), n=8, amp=5) for y in (300, 360, 420)]
    out.append(svg.path('M300,268 C340,200 520,200 580,268 Z', fill=C('sand', 2), stroke=INK,
                        sw=LINE))
    out += tree(440, 236, 0.85, 'palm')
    return out


def pier():
    out = [fill(C('orange', 0)), sun(470, 190, 46), cloud(140, 70, 0.8, C('pink', 0))]
    out += band(230, 480, C('blue', 2))
    out += [waves(y, C('sky', 1), n=8, amp=5) for y in (270, 330, 390, 450)]
    # the lighthouse far away
    out += [svg.path('M96,230 L104,130 H126 L134,230 Z', fill=C('white'), stroke=INK, sw=3),
            svg.rect(104, 158, 26, 14, fill=C('red', 3)), svg.rect(102, 192, 30, 14, fill=C('red', 3)),
            svg.path('M96,230 L104,130 H126 L134,230 Z', stroke=INK, sw=3),
            svg.rect(102, 114, 26, 16, fill=C('yellow', 2), stroke=INK, sw=3),
            svg.path('M98,114 L115,98 L132,114 Z', fill=C('red', 3), stroke=INK, sw=3)]
    # the jetty
    out += [svg.rect(x, 330, 12, 150, fill=C('brown', 4), stroke=INK, sw=3) for x in (250, 380)]
    out += [svg.polygon([(230, 480), (290, 300), (350, 300), (410, 480)], fill=C('tan', 3),
                        stroke=INK, sw=LINE)]
    out += [svg.line(230 + k * 9.0, 480 - k * 27.0, 410 - k * 9.0, 480 - k * 27.0, C('brown', 4), sw=2)
            for k in range(1, 7)]
    return out


def deep_sea():
    out = [fill(C('ultra', 4))]
    out += [svg.path('M%d,-10 L%d,360 L%d,360 L%d,-10 Z' % (x, x - 80, x - 30, x + 40),
                     fill=C('ultra', 3)) for x in (160, 420)]
    out.append(svg.path('M-10,410 C100,390 220,420 330,400 C440,380 540,410 650,400 V490 H-10 Z',
                        fill=C('umber', 2), stroke=INK, sw=LINE))
    for x, col in ((90, C('pink', 3)), (540, C('orange', 3)), (470, C('magenta', 2))):
        for dx, h in ((-18, 60), (0, 90), (18, 50)):
            out += [svg.line(x + dx, 410, x + dx * 1.6, 410 - h, INK, sw=12),
                    svg.line(x + dx, 410, x + dx * 1.6, 410 - h, col, sw=7)]
    out += bubble(300, 120, 8) + bubble(320, 80, 5) + bubble(200, 240, 6)
    return out


# --- 2130: home and rooms ----------------------------------------------------------------------

def wall(colour, stripe=None, floor_y=360):
    out = [fill(colour)]
    if stripe:
        out += stripes(0, 0, W, floor_y, stripe, 24, 24)
    return out


def bedroom():
    out = wall(C('sky', 0), C('sky', 1))
    out += window(60, 70, 150, 120, C('sky', 2))
    out += floorboards(360, C('tan', 2), C('tan', 4))
    # the bed, its head against the right wall
    out += [svg.rect(370, 250, 250, 110, fill=C('pink', 2), stroke=INK, sw=LINE, rx=10),
            svg.rect(590, 190, 30, 190, fill=C('brown', 3), stroke=INK, sw=LINE, rx=6),
            svg.rect(370, 300, 20, 80, fill=C('brown', 3), stroke=INK, sw=LINE, rx=4),
            svg.ellipse(540, 245, 40, 20, fill=C('white'), stroke=INK, sw=3),
            svg.path('M380,290 H585', stroke=C('pink', 4), sw=3)]
    out.append(svg.ellipse(220, 420, 130, 34, fill=C('violet', 1), stroke=INK, sw=3))
    return out


def kitchen():
    out = [fill(C('lemon', 0))]
    out += tiles(0, 230, W, 90, 30, C('white'), C('sky', 1))
    out += window(250, 50, 150, 110, C('sky', 1))
    out += [svg.rect(0, 320, W, 26, fill=C('slate', 1), stroke=INK, sw=LINE),
            svg.rect(0, 346, W, 134, fill=C('mint', 2), stroke=INK, sw=LINE)]
    for x in range(0, W, 160):
        out += [svg.rect(x + 8, 356, 144, 114, fill=C('mint', 1), stroke=INK, sw=3, rx=4),
                svg.rect(x + 64, 366, 32, 8, fill=C('slate', 3), stroke=INK, sw=2, rx=3)]
    out += [svg.rect(40, 90, 150, 14, fill=C('brown', 3), stroke=INK, sw=3),
            svg.rect(460, 90, 150, 14, fill=C('brown', 3), stroke=INK, sw=3)]
    out += [svg.rect(60, 54, 34, 36, fill=C('red', 2), stroke=INK, sw=3, rx=4),
            svg.rect(110, 64, 28, 26, fill=C('yellow', 2), stroke=INK, sw=3, rx=4),
            svg.circle(500, 70, 20, fill=C('white'), stroke=INK, sw=3),
            svg.rect(540, 50, 40, 40, fill=C('grass', 2), stroke=INK, sw=3, rx=4)]
    return out


def living_room():
    out = wall(C('peach', 1))
    out += frame(200, 50, 240, 170, C('gold', 3))
    out += floorboards(340, C('brown', 2), C('brown', 4))
    out.append(svg.ellipse(320, 420, 220, 40, fill=C('red', 2), stroke=INK, sw=3))
    # a plant in a pot and a lamp
    out += [svg.path('M60,340 L70,290 H110 L120,340 Z', fill=C('orange', 3), stroke=INK, sw=3),
            svg.path('M90,290 C60,230 40,220 50,180 C80,210 90,240 90,290 C100,230 120,200 140,190 '
                     'C140,230 110,260 90,290 Z', fill=C('grass', 3), stroke=INK, sw=3),
            svg.line(560, 340, 560, 170, INK, sw=5),
            svg.ellipse(560, 340, 30, 8, fill=C('slate', 3), stroke=INK, sw=3),
            svg.path('M525,170 L540,110 H580 L595,170 Z', fill=C('yellow', 2), stroke=INK, sw=3)]
    return out


def bathroom():
    out = [fill(C('white'))]
    out += tiles(0, 0, W, 300, 40, C('turq', 0), C('white'))
    out += [svg.rect(0, 300, W, 180, fill=C('sky', 2)), svg.line(-4, 300, W + 4, 300, INK, sw=LINE)]
    out += [svg.path('M60,260 H580 V300 C580,380 520,400 460,400 H180 C120,400 60,380 60,300 Z',
                     fill=C('white'), stroke=INK, sw=LINE),
            svg.rect(50, 250, 540, 20, fill=C('white'), stroke=INK, sw=LINE, rx=8),
            svg.path('M540,250 V190 H500', stroke=C('slate', 3), sw=9),
            svg.path('M540,250 V190 H500', stroke=INK, sw=2)]
    out += bubble(200, 230, 18) + bubble(240, 214, 12) + bubble(400, 226, 16)
    out += [svg.rect(120, 406, 70, 66, fill=C('yellow', 1), stroke=INK, sw=3, rx=8)]
    return out


def backyard():
    out = [fill(C('sky', 1)), sun(560, 70, 36), cloud(200, 70, 0.8)]
    out += [svg.rect(0, 120, 250, 230, fill=C('sand', 1), stroke=INK, sw=LINE)]
    out += window(40, 170, 80, 70) + window(150, 170, 80, 70)
    out += [svg.polygon([(-10, 124), (130, 40), (270, 124)], fill=C('red', 3), stroke=INK, sw=LINE)]
    out.append(hill(350, 3, C('grass', 2), 4, depth=4))
    out += fence(350, C('white'))
    out += tufts(30, 2, (0, 380, W, 100))
    out += flower(300, 330, C('red', 3)) + flower(420, 326, C('violet', 2)) + flower(520, 330,
                                                                                     C('yellow', 3))
    return out


def playroom():
    out = wall(C('lavender', 0), C('lavender', 1))
    out += floorboards(370, C('honey', 1), C('honey', 3))
    out += [svg.rect(40, 80, 180, 290, fill=C('brown', 2), stroke=INK, sw=LINE)]
    out += [svg.rect(40, y, 180, 10, fill=C('brown', 3), stroke=INK, sw=3) for y in (160, 250)]
    out += [svg.rect(60, 120, 30, 40, fill=C('red', 3), stroke=INK, sw=3),
            svg.rect(96, 110, 26, 50, fill=C('blue', 3), stroke=INK, sw=3),
            svg.rect(128, 124, 24, 36, fill=C('yellow', 3), stroke=INK, sw=3),
            svg.circle(180, 230, 20, fill=C('orange', 3), stroke=INK, sw=3),
            svg.rect(60, 210, 40, 40, fill=C('grass', 3), stroke=INK, sw=3),
            svg.polygon([(110, 250), (130, 210), (150, 250)], fill=C('pink', 3), stroke=INK, sw=3)]
    out += [svg.rect(0, 440, W, 40, fill=C('grass', 2)), svg.line(0, 440, W, 440, INK, sw=3)]
    out += [svg.ellipse(430, 430, 170, 30, fill=C('sky', 2), stroke=INK, sw=3)]
    return out


# --- 2140: farm and countryside ----------------------------------------------------------------

def meadow():
    out = [fill(C('sky', 1)), sun(540, 80, 40), cloud(140, 80, 1.0), cloud(360, 120, 0.6)]
    out += [hill(300, 3, C('grass', 2), 7, depth=30), hill(360, 2, C('grass', 3), 8, depth=26)]
    out += tufts(30, 3, (0, 390, W, 90))
    for k, col in enumerate((C('red', 3), C('yellow', 3), C('violet', 2), C('pink', 3), C('orange', 3))):
        out += flower(60 + k * 130, 400 + (k % 2) * 30, col)
    return out


def farm():
    out = [fill(C('sky', 1)), sun(90, 70, 34), cloud(360, 60, 0.8)]
    out.append(hill(310, 2, C('lime', 2), 11, depth=24))
    # the barn
    out += [svg.rect(380, 170, 180, 150, fill=C('red', 3), stroke=INK, sw=LINE),
            svg.polygon([(366, 176), (410, 110), (530, 110), (574, 176)], fill=C('slate', 3),
                        stroke=INK, sw=LINE),
            svg.rect(430, 230, 80, 90, fill=C('white'), stroke=INK, sw=LINE),
            svg.path('M430,230 L510,320 M510,230 L430,320', stroke=INK, sw=3),
            svg.rect(450, 180, 40, 30, fill=C('yellow', 2), stroke=INK, sw=3)]
    out += fence(360, C('tan', 2), spacing=48, h=50)
    out += [svg.rect(0, 360, W, 120, fill=C('grass', 3)), svg.line(0, 360, W, 360, INK, sw=LINE)]
    out += tufts(24, 5, (0, 390, W, 90))
    return out


def mountains():
    out = [fill(C('sky', 0)), cloud(520, 60, 0.8)]
    for x, h, col in ((120, 260, C('slate', 2)), (330, 300, C('slate', 3)), (540, 240, C('slate', 2))):
        out += [svg.polygon([(x - 200, 330), (x, 330 - h), (x + 200, 330)], fill=col, stroke=INK,
                            sw=LINE),
                svg.polygon([(x - 50, 330 - h + 62), (x, 330 - h), (x + 50, 330 - h + 62),
                             (x + 24, 330 - h + 50), (x, 330 - h + 66), (x - 24, 330 - h + 50)],
                            fill=C('white'), stroke=INK, sw=3)]
    out += band(330, 480, C('grass', 2))
    out.append(svg.ellipse(330, 420, 220, 40, fill=C('blue', 2), stroke=INK, sw=LINE))
    out += tree(60, 420, 0.6, 'pine') + tree(590, 430, 0.7, 'pine')
    return out


def forest():
    out = [fill(C('mint', 0))]
    out += band(330, 480, C('grass', 3))
    out.append(svg.path('M260,480 C300,420 300,370 320,330 H340 C350,370 380,420 420,480 Z',
                        fill=C('tan', 1), stroke=INK, sw=3))
    for x, s, kind in ((40, 1.1, 'pine'), (130, 0.9, 'round'), (200, 1.2, 'pine'), (450, 1.2, 'pine'),
                       (530, 0.95, 'round'), (610, 1.1, 'pine')):
        out += tree(x, 350, s, kind, C('forest', 3) if kind == 'pine' else C('grass', 4))
    out += bush(80, 400, 0.8) + bush(560, 410, 0.9)
    return out


def pond():
    out = [fill(C('sky', 1)), cloud(480, 70, 0.9)]
    out += band(200, 480, C('grass', 2))
    out.append(svg.ellipse(320, 340, 250, 100, fill=C('blue', 2), stroke=INK, sw=LINE))
    out += [waves(y, C('sky', 1), n=6, amp=3, sw=2.5) for y in (320, 360)]
    for x, y in ((200, 320), (420, 380)):
        out.append(svg.path('M%d,%d a34,16 0 1 0 16,-14 L%d,%d Z' % (x + 16, y - 14, x, y),
                            fill=C('grass', 3), stroke=INK, sw=3))
    for x in (80, 96, 560, 576, 592):
        out += [svg.line(x, 330, x + 4, 240, C('grass', 4), sw=4),
                svg.rect(x - 2, 240, 10, 34, fill=C('brown', 3), stroke=INK, sw=2, rx=5)]
    return out


def country_road():
    out = [fill(C('sky', 1)), sun(520, 80, 36), cloud(180, 70, 0.9)]
    out += [hill(280, 2, C('lime', 2), 12, depth=30), hill(330, 3, C('grass', 2), 13, depth=20)]
    out.append(svg.path('M300,300 C320,340 200,400 120,490 H520 C440,400 360,340 330,300 Z',
                        fill=C('tan', 2), stroke=INK, sw=LINE))
    # a windmill on the hill
    out += [svg.path('M90,300 L100,190 H130 L140,300 Z', fill=C('white'), stroke=INK, sw=3),
            svg.polygon([(96, 192), (115, 170), (134, 192)], fill=C('red', 3), stroke=INK, sw=3)]
    for dx, dy in ((-50, -40), (50, 40), (40, -50), (-40, 50)):
        out.append(svg.polygon([(115, 185), (115 + dx, 185 + dy), (115 + dx + (dy / 5.0),
                                                                    185 + dy - (dx / 5.0))],
                               fill=C('sand', 1), stroke=INK, sw=2.5))
    out.append(svg.circle(115, 185, 6, fill=C('brown', 4), stroke=INK, sw=2))
    out += tufts(16, 9, (0, 400, 140, 80)) + tufts(16, 10, (500, 400, 140, 80))
    return out


# --- 2150: town --------------------------------------------------------------------------------

def street():
    out = [fill(C('sky', 1)), cloud(120, 60, 0.7), cloud(500, 50, 0.9)]
    cols = ((C('sand', 2), C('red', 3)), (C('sky', 2), C('slate', 3)), (C('pink', 1), C('brown', 3)),
            (C('lemon', 1), C('red', 4)))
    for k, (wall_c, roof_c) in enumerate(cols):
        out += house(20 + k * 160, 190 - (k % 2) * 30, 120, 150 + (k % 2) * 30, wall_c, roof_c,
                     chimney=k % 2 == 0)
    out += band(340, 480, C('grey', 4))
    out += [svg.rect(0, 370, W, 110, fill=C('grey', 10)), svg.line(0, 370, W, 370, INK, sw=LINE)]
    out += [svg.rect(x, 420, 60, 10, fill=C('white')) for x in range(20, W, 110)]
    return out


def park():
    out = [fill(C('sky', 1)), sun(80, 70, 34)]
    out += band(230, 480, C('grass', 2))
    out.append(svg.path('M-10,400 C160,360 300,330 650,350 V390 C300,372 160,400 -10,450 Z',
                        fill=C('sand', 2), stroke=INK, sw=3))
    out += tree(120, 300, 1.0) + tree(520, 280, 1.2) + tree(330, 240, 0.7)
    # a bench
    out += [svg.rect(400, 330, 120, 12, fill=C('brown', 3), stroke=INK, sw=3),
            svg.rect(400, 306, 120, 12, fill=C('brown', 3), stroke=INK, sw=3),
            svg.line(412, 342, 412, 362, INK, sw=5), svg.line(508, 342, 508, 362, INK, sw=5)]
    out += tufts(20, 12, (0, 430, W, 50))
    return out


def night_town():
    out = [fill(C('ultra', 5)), moon(540, 80, 40)]
    out += stars(30, 17, (0, 0, W, 200), C('yellow', 2))
    rnd = Dots(19)
    x = -10
    while x < W:
        w = int(rnd.between(60, 110))
        h = int(rnd.between(140, 300))
        out.append(svg.rect(x, 420 - h, w, h + 80, fill=C('slate', 4), stroke=INK, sw=3))
        for wy in range(420 - h + 16, 400, 30):
            for wx in range(x + 10, x + w - 16, 22):
                lit = rnd.next() < 0.55
                out.append(svg.rect(wx, wy, 12, 14, fill=C('yellow', 2) if lit else C('slate', 5)))
        x += w + 4
    out += band(420, 480, C('grey', 14))
    return out


def square():
    out = [fill(C('sky', 1)), cloud(320, 60, 0.9)]
    cols = (C('orange', 1), C('mint', 1), C('pink', 1), C('sand', 2), C('sky', 2))
    for k, col in enumerate(cols):
        x = k * 128
        out += [svg.rect(x, 120, 128, 180, fill=col, stroke=INK, sw=3),
                svg.rect(x + 14, 150, 100, 60, fill=C('sky', 0), stroke=INK, sw=3)]
        awning = (C('red', 3), C('grass', 3), C('blue', 3), C('yellow', 3), C('violet', 3))[k]
        out += [svg.path('M%d,214 h25 v16 q-12.5,10 -25,0 Z' % (x + 4 + 30 * j), fill=awning if j % 2 == 0
                         else C('white'), stroke=INK, sw=2) for j in range(4)]
        out.append(svg.rect(x + 44, 240, 40, 60, fill=C('brown', 3), stroke=INK, sw=3))
    out += [svg.rect(0, 300, W, 180, fill=C('khaki', 1)), svg.line(0, 300, W, 300, INK, sw=LINE)]
    out += [svg.line(0, y, W, y, C('khaki', 3), sw=2) for y in (340, 390, 450)]
    # the fountain
    out += [svg.ellipse(320, 400, 120, 30, fill=C('slate', 1), stroke=INK, sw=LINE),
            svg.ellipse(320, 394, 100, 20, fill=C('sky', 2), stroke=INK, sw=3),
            svg.rect(312, 330, 16, 64, fill=C('slate', 1), stroke=INK, sw=3),
            svg.path('M320,332 C290,300 270,330 260,380 M320,332 C350,300 370,330 380,380',
                     stroke=C('sky', 2), sw=5)]
    return out


def playground():
    out = [fill(C('sky', 1)), sun(560, 70, 34), cloud(240, 70, 0.8)]
    out += band(300, 480, C('grass', 2))
    out.append(svg.rect(380, 380, 220, 70, fill=C('sand', 2), stroke=INK, sw=LINE, rx=10))
    # the slide
    out += [svg.line(80, 380, 80, 200, INK, sw=6), svg.line(120, 380, 120, 200, INK, sw=6)]
    out += [svg.line(80, y, 120, y, INK, sw=4) for y in range(230, 380, 30)]
    out += [svg.rect(70, 190, 60, 14, fill=C('red', 3), stroke=INK, sw=3),
            svg.path('M130,196 C200,200 220,360 300,376 L300,392 C200,380 180,230 130,214 Z',
                     fill=C('yellow', 3), stroke=INK, sw=3)]
    # the swings
    out += [svg.polygon([(400, 300), (440, 150), (560, 150), (600, 300)], stroke=INK, sw=6),
            svg.line(420, 150, 580, 150, C('blue', 3), sw=10),
            svg.line(460, 154, 460, 260, INK, sw=2.5), svg.line(490, 154, 490, 260, INK, sw=2.5),
            svg.rect(452, 258, 46, 8, fill=C('red', 3), stroke=INK, sw=2)]
    return out


def market():
    out = [fill(C('lemon', 0))]
    out += [svg.rect(0, 0, W, 60, fill=C('sky', 1)), cloud(500, 34, 0.5)]
    out += [svg.rect(0, 320, W, 160, fill=C('khaki', 1)), svg.line(0, 320, W, 320, INK, sw=LINE)]
    for k, col in enumerate((C('red', 3), C('grass', 3), C('blue', 3))):
        x = 20 + k * 210
        out += [svg.line(x + 10, 130, x + 10, 330, INK, sw=6), svg.line(x + 180, 130, x + 180, 330,
                                                                         INK, sw=6)]
        out += [svg.path('M%d,90 h32 v40 q-16,14 -32,0 Z' % (x + j * 32), fill=col if j % 2 == 0
                         else C('white'), stroke=INK, sw=3) for j in range(6)]
        out.append(svg.rect(x, 260, 190, 70, fill=C('brown', 2), stroke=INK, sw=LINE))
    return out


# --- 2160: space and sky -----------------------------------------------------------------------

def planet(cx, cy, r, colour, ring=False):
    out = [svg.circle(cx, cy, r, fill=colour, stroke=INK, sw=LINE),
           svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (cx - r * 0.8, cy - r * 0.1, cx - r * 0.3, cy + r * 0.2,
                                                   cx + r * 0.3, cy - r * 0.3, cx + r * 0.9, cy),
                    stroke=INK, sw=2)]
    if ring:
        out.append(svg.ellipse(cx, cy, r * 1.7, r * 0.42, stroke=C('yellow', 2), sw=6,
                               transform='rotate(-14 %s %s)' % (cx, cy)))
    return out


def outer_space():
    out = [fill(C('ultra', 5))]
    out += stars(50, 23, (0, 0, W, H), C('yellow', 2))
    out += planet(520, 110, 50, C('orange', 3), ring=True) + planet(90, 400, 70, C('sky', 3))
    out += planet(600, 420, 24, C('pink', 3))
    return out


def moon_surface():
    out = [fill(C('ultra', 5))]
    out += stars(30, 29, (0, 0, W, 280), C('yellow', 1))
    out += planet(130, 110, 56, C('blue', 3))
    out.append(svg.path('M-10,300 C120,280 260,320 380,300 C480,284 560,300 650,290 V490 H-10 Z',
                        fill=C('grey', 5), stroke=INK, sw=LINE))
    for x, y, rx in ((120, 380, 60), (420, 350, 40), (540, 430, 70), (300, 440, 30)):
        out.append(svg.ellipse(x, y, rx, rx * 0.3, fill=C('grey', 8), stroke=INK, sw=3))
    return out


def red_planet():
    out = [fill(C('peach', 2)), svg.circle(520, 90, 30, fill=C('white'), stroke=INK, sw=3)]
    out.append(hill(300, 3, C('verm', 2), 31, depth=30))
    out.append(hill(370, 2, C('verm', 3), 37, depth=20))
    out += [rock(120, 430, 1.4, C('verm', 4)), rock(500, 410, 1.0, C('verm', 4)),
            rock(560, 450, 0.6, C('verm', 4))]
    return out


def night_sky():
    out = [fill(C('denim', 4)), moon(500, 110, 56)]
    out += stars(40, 41, (0, 0, W, 300), C('yellow', 2))
    out += [hill(360, 3, C('forest', 4), 43, depth=40), hill(420, 2, C('forest', 5), 47, depth=30)]
    return out


def blue_sky():
    return [fill(C('sky', 2)), sun(540, 90, 46), cloud(140, 100, 1.3), cloud(380, 200, 0.9),
            cloud(180, 340, 0.8), cloud(520, 380, 1.1)]


def launch_pad():
    out = [fill(C('sky', 1)), cloud(500, 80, 1.0)]
    out += band(400, 480, C('grey', 6))
    # the tower
    out += [svg.rect(110, 90, 50, 310, fill=C('red', 3), stroke=INK, sw=LINE)]
    out += [svg.path('M110,%d L160,%d M160,%d L110,%d' % (y, y + 40, y, y + 40), stroke=INK, sw=3)
            for y in range(100, 400, 40)]
    out += [svg.rect(160, 150, 60, 12, fill=C('slate', 3), stroke=INK, sw=3),
            svg.rect(200, 390, 160, 16, fill=C('slate', 3), stroke=INK, sw=3),
            svg.rect(60, 400, 220, 20, fill=C('slate', 2), stroke=INK, sw=3)]
    out += [svg.path('M280,110 C320,150 330,240 324,360 H236 C230,240 240,150 280,110 Z',
                     fill=C('white'), stroke=INK, sw=LINE),
            svg.path('M280,110 C296,126 306,144 312,166 H248 C254,144 264,126 280,110 Z',
                     fill=C('red', 3), stroke=INK, sw=LINE),
            svg.circle(280, 220, 20, fill=C('sky', 2), stroke=INK, sw=LINE),
            svg.path('M238,300 L204,360 V392 L238,370 Z', fill=C('red', 3), stroke=INK, sw=LINE),
            svg.path('M322,300 L356,360 V392 L322,370 Z', fill=C('red', 3), stroke=INK, sw=LINE),
            svg.rect(250, 360, 60, 30, fill=C('grey', 8), stroke=INK, sw=LINE)]
    return out


# --- 2170: fairy tales -------------------------------------------------------------------------

def tower(x, y, w, h, wall_c, roof_c):
    out = [svg.rect(x, y, w, h, fill=wall_c, stroke=INK, sw=LINE),
           svg.polygon([(x - 10, y + 2), (x + w / 2.0, y - w * 1.1), (x + w + 10, y + 2)], fill=roof_c,
                       stroke=INK, sw=LINE),
           svg.path('M%s,%s v-24 l20,8 l-20,8' % (x + w / 2.0, y - w * 1.1), fill=C('yellow', 3),
                    stroke=INK, sw=2),
           svg.path('M%s,%s v-20 a%s,%s 0 0 1 %s,0 v20 Z' % (x + w * 0.3, y + h * 0.45, w * 0.2,
                                                             w * 0.2, w * 0.4),
                    fill=C('ultra', 4), stroke=INK, sw=2.5)]
    return out


def castle():
    out = [fill(C('lavender', 1)), cloud(100, 70, 0.8), cloud(540, 60, 0.7)]
    out.append(hill(380, 1, C('grass', 2), 53, depth=80))
    out += [svg.rect(220, 220, 200, 140, fill=C('slate', 1), stroke=INK, sw=LINE)]
    out += [svg.rect(220 + k * 40, 200, 20, 22, fill=C('slate', 1), stroke=INK, sw=3) for k in range(5)]
    out += tower(170, 170, 60, 190, C('slate', 1), C('pink', 3))
    out += tower(410, 170, 60, 190, C('slate', 1), C('pink', 3))
    out += tower(290, 110, 60, 120, C('slate', 1), C('violet', 3))
    out += [svg.path('M290,360 V300 a30,30 0 0 1 60,0 V360 Z', fill=C('brown', 3), stroke=INK, sw=LINE)]
    out += flower(80, 420, C('pink', 3)) + flower(560, 430, C('yellow', 3))
    return out


def mushroom(x, y, s, cap):
    return [svg.path('M%s,%s C%s,%s %s,%s %s,%s H%s C%s,%s %s,%s %s,%s Z' % (
        x - 14 * s, y, x - 10 * s, y - 20 * s, x - 12 * s, y - 30 * s, x - 12 * s, y - 36 * s,
        x + 12 * s, x + 12 * s, y - 30 * s, x + 10 * s, y - 20 * s, x + 14 * s, y),
        fill=C('sand', 0), stroke=INK, sw=3),
        svg.path('M%s,%s C%s,%s %s,%s %s,%s Z' % (x - 40 * s, y - 34 * s, x - 40 * s, y - 90 * s,
                                                  x + 40 * s, y - 90 * s, x + 40 * s, y - 34 * s),
                 fill=cap, stroke=INK, sw=LINE),
        svg.circle(x - 16 * s, y - 56 * s, 7 * s, fill=C('white'), stroke=INK, sw=1.5),
        svg.circle(x + 14 * s, y - 62 * s, 8 * s, fill=C('white'), stroke=INK, sw=1.5),
        svg.circle(x + 2 * s, y - 44 * s, 5 * s, fill=C('white'), stroke=INK, sw=1.5)]


def magic_forest():
    out = [fill(C('teal', 1))]
    out += band(340, 480, C('emerald', 2))
    for x, s in ((50, 1.3), (590, 1.4), (180, 0.9), (470, 1.0)):
        out += tree(x, 360, s, 'round', C('emerald', 4))
    out += mushroom(140, 440, 1.1, C('red', 3)) + mushroom(520, 450, 0.8, C('violet', 3))
    out += stars(14, 59, (60, 60, 520, 260), C('yellow', 1), r=(4, 8))
    return out


def stage():
    out = [fill(C('choc', 4))]
    out += [svg.path('M160,-10 L60,420 H580 L480,-10 Z', fill=C('yellow', 0))]
    out += [svg.rect(-4, 380, W + 8, 110, fill=C('brown', 3), stroke=INK, sw=LINE)]
    out += [svg.line(0, y, W, y, C('brown', 4), sw=2) for y in (410, 445)]
    out += curtain(170, C('red', 3), False) + curtain(170, C('red', 3), True)
    out += [svg.rect(-4, -4, W + 8, 50, fill=C('red', 4), stroke=INK, sw=LINE)]
    out += [svg.path('M%d,46 q20,22 40,0' % x, fill=C('red', 4), stroke=INK, sw=3)
            for x in range(0, W, 40)]
    out += [svg.path('M%d,46 q20,22 40,0' % x, stroke=C('gold', 2), sw=2) for x in range(0, W, 40)]
    return out


def candy_land():
    out = [fill(C('pink', 0)), cloud(120, 70, 0.8, C('white')), cloud(480, 90, 0.9, C('magenta', 0))]
    out.append(hill(340, 3, C('mint', 1), 61, depth=40))
    out.append(svg.path('M-10,480 C120,400 220,430 320,390 C420,350 520,380 650,340 V490 Z',
                        fill=C('white'), stroke=INK, sw=3))
    out += [svg.path('M-10,480 C120,400 220,430 320,390 C420,350 520,380 650,340', stroke=C('red', 3),
                     sw=10, stroke_dasharray='24,24')]
    for x, col in ((120, C('red', 3)), (520, C('sky', 3))):
        out += [svg.line(x, 330, x, 200, C('white'), sw=10), svg.line(x, 330, x, 200, INK, sw=2),
                svg.circle(x, 180, 40, fill=col, stroke=INK, sw=LINE),
                svg.path('M%d,180 a20,20 0 1 1 20,20 a30,30 0 1 1 -30,-30' % x, stroke=C('white'),
                         sw=5)]
    return out


def cloud_kingdom():
    out = [fill(C('sky', 0))]
    cx, cy = 320, 360
    for k, col in enumerate((C('red', 3), C('orange', 3), C('yellow', 3), C('grass', 3), C('sky', 3),
                             C('violet', 3))):
        r = 280 - k * 22
        out.append(svg.path('M%d,%d A%d,%d 0 0 1 %d,%d' % (cx - r, cy, r, r, cx + r, cy), stroke=col,
                            sw=23, stroke_linecap='butt'))
    out += [cloud(90, 380, 1.6), cloud(550, 380, 1.6), cloud(320, 450, 1.8)]
    out += stars(12, 67, (20, 20, 600, 200), C('yellow', 2))
    return out


def beanstalk():
    out = [fill(C('sky', 1)), cloud(470, 70, 1.6), cloud(150, 110, 0.8)]
    out.append(hill(400, 2, C('grass', 2), 73, depth=30))
    d = 'M300,480 C240,400 380,330 310,250 C250,180 380,150 420,80'
    out += [svg.path(d, stroke=INK, sw=30), svg.path(d, stroke=C('grass', 3), sw=22)]
    for x, y, side in ((290, 430, -1), (340, 350, 1), (290, 270, -1), (350, 190, 1), (390, 120, -1)):
        out.append(svg.path('M%d,%d q%d,-40 %d,-20 q%d,30 %d,20 Z' % (x, y, 30 * side, 70 * side,
                                                                      -10 * side, -70 * side),
                            fill=C('grass', 2), stroke=INK, sw=3))
    out += [house(460, 36, 70, 36, C('sand', 1), C('red', 3), windows=1, chimney=False)]
    return out


CATEGORIES = [
    (2110, 'papers', [('cream', paper(C('sand', 0))), ('pink', paper(C('pink', 0))),
                      ('sky', paper(C('sky', 0))), ('mint', paper(C('mint', 0))),
                      ('lemon', paper(C('lemon', 0))), ('squared', squared_paper)]),
    (2120, 'sea', [('beach', beach), ('open-sea', open_sea), ('underwater', underwater),
                   ('island', island), ('pier', pier), ('deep-sea', deep_sea)]),
    (2130, 'home', [('bedroom', bedroom), ('kitchen', kitchen), ('living-room', living_room),
                    ('bathroom', bathroom), ('backyard', backyard), ('playroom', playroom)]),
    (2140, 'country', [('meadow', meadow), ('farm', farm), ('mountains', mountains),
                       ('forest', forest), ('pond', pond), ('country-road', country_road)]),
    (2150, 'town', [('street', street), ('park', park), ('night-town', night_town),
                    ('square', square), ('playground', playground), ('market', market)]),
    (2160, 'space', [('outer-space', outer_space), ('moon', moon_surface), ('red-planet', red_planet),
                     ('night-sky', night_sky), ('blue-sky', blue_sky), ('launch-pad', launch_pad)]),
    (2170, 'fairy', [('castle', castle), ('magic-forest', magic_forest), ('stage', stage),
                     ('candy-land', candy_land), ('cloud-kingdom', cloud_kingdom),
                     ('beanstalk', beanstalk)]),
]


def picture(draw, note):
    return svg.document(W, H, draw(), note=note)
