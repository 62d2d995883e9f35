"""The start map (PIXT 181), its highlight sheet (182), the canvas chooser's backgrounds
(191-198) and the backdrop tile shown where no painting is open (129).

The map is one scene; each of its eleven places is drawn by its own function so that the
highlight sheet can draw the same scene with one place lit and cut that place's rectangle out."""
import math

from . import buttons, glyphs, style, svg, tools
from .palette import C
from .style import INK

MAP_SIZE = (640, 480)
SHEET_SIZE = (515, 320)

# area: (sheet left, top), (screen left, top, width, height), canvas category or what it does
AREAS = {
    1: ((0, 0), (13, 0, 65, 178), 2160),
    2: ((66, 0), (91, 76, 132, 90), 2130),
    3: ((199, 0), (419, 9, 148, 101), 2110),
    4: ((348, 0), (28, 243, 167, 116), 2140),
    5: ((0, 179), (361, 214, 156, 106), 2150),
    6: ((157, 179), (187, 336, 165, 141), 2120),
    7: ((323, 179), (467, 112, 171, 128), 2170),
    8: ((66, 135), (515, 434, 43, 43), 2180),
    9: ((66, 91), (567, 1, 73, 34), 'credits'),
    10: ((110, 154), (3, 449, 46, 24), 'open'),
    11: ((140, 91), (590, 449, 42, 25), 'quit'),
}

# What each canvas category holds, pictured by its place on the map.
PLACES = {
    2160: 'space (the rocket)', 2130: 'home and rooms (the house)',
    2110: 'plain and coloured papers (the rainbow)', 2140: 'farm and countryside (the barn)',
    2150: 'town (the houses of the town)', 2120: 'sea and beach (the bay with the boat)',
    2170: 'fairy tales (the castle)', 2180: 'colouring pages (the easel)',
}
BACKGROUND_OF = {2160: 191, 2130: 192, 2110: 193, 2140: 194, 2150: 195, 2120: 196, 2170: 197,
                 2180: 198}


def glow(cx, cy, rx, ry):
    """The light behind a place the pointer rests on."""
    return svg.g([svg.ellipse(cx, cy, rx, ry, fill=C('yellow', 1), stroke=C('orange', 3), sw=3,
                              stroke_dasharray='6,4'),
                  svg.ellipse(cx, cy, rx - 6, ry - 6, fill=C('yellow', 0))])


def sparkles(points, r=6):
    return svg.g([tools.star(x, y, r, C('yellow', 3), sw=1.2, inner=0.35) for x, y in points])


def tree(x, y, s=1.0, kind=0):
    """A round tree standing at (x, y)."""
    if kind == 1:
        return svg.g([svg.rect(x - 2.5 * s, y - 10 * s, 5 * s, 10 * s, fill=C('brown', 3), stroke=INK,
                               sw=1.5),
                      svg.polygon([(x, y - 40 * s), (x - 13 * s, y - 8 * s), (x + 13 * s, y - 8 * s)],
                                  fill=C('forest', 3), stroke=INK, sw=2)])
    return svg.g([svg.rect(x - 3 * s, y - 12 * s, 6 * s, 12 * s, fill=C('brown', 3), stroke=INK, sw=1.5),
                  svg.circle(x, y - 22 * s, 13 * s, fill=C('grass', 3), stroke=INK, sw=2),
                  svg.circle(x - 4 * s, y - 26 * s, 3.5 * s, fill=C('grass', 2))])


def flower(x, y, colour):
    petals = [svg.circle(x + 3.2 * math.cos(math.radians(a)), y + 3.2 * math.sin(math.radians(a)), 2.4,
                         fill=colour, stroke=INK, sw=0.8) for a in range(0, 360, 72)]
    return svg.g([svg.line(x, y, x, y + 8, C('grass', 4), sw=1.5)] + petals +
                 [svg.circle(x, y, 1.8, fill=C('yellow', 3))])


def cloud(cx, cy, s=1.0):
    return svg.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s '
                    'C%s,%s %s,%s %s,%s Z' % tuple(round(v, 1) for v in (
                        cx - 24 * s, cy + 8 * s, cx - 34 * s, cy + 8 * s, cx - 32 * s, cy - 8 * s,
                        cx - 20 * s, cy - 6 * s, cx - 18 * s, cy - 20 * s, cx + 4 * s, cy - 22 * s,
                        cx + 8 * s, cy - 10 * s, cx + 20 * s, cy - 18 * s, cx + 34 * s, cy - 6 * s,
                        cx + 26 * s, cy + 8 * s, cx + 10 * s, cy + 14 * s, cx - 12 * s, cy + 14 * s,
                        cx - 24 * s, cy + 8 * s)), fill=C('white'), stroke=INK, sw=2)


# --- the places ------------------------------------------------------------------------------

def place_rocket(lit):
    out = []
    if lit:
        out.append(glow(45, 88, 30, 84))
    out += [
        svg.path('M45,6 C60,22 62,52 60,118 H30 C28,52 30,22 45,6 Z', fill=C('white'), stroke=INK,
                 sw=3),
        svg.path('M45,6 C52,13 56,21 58,30 H32 C34,21 38,13 45,6 Z', fill=C('red', 3), stroke=INK,
                 sw=2.5),
        svg.circle(45, 56, 9, fill=C('sky', 2), stroke=INK, sw=3),
        svg.circle(42, 53, 3, fill=C('white')),
        svg.circle(45, 84, 5, fill=C('sky', 2), stroke=INK, sw=2),
        svg.path('M30,92 L16,118 V134 L30,122 Z', fill=C('red', 3), stroke=INK, sw=2.5),
        svg.path('M60,92 L74,118 V134 L60,122 Z', fill=C('red', 3), stroke=INK, sw=2.5),
        svg.rect(34, 118, 22, 10, fill=C('grey', 8), stroke=INK, sw=2.5),
        svg.path('M36,128 C32,142 40,152 45,166 C50,152 58,142 54,128 Z', fill=C('orange', 3),
                 stroke=INK, sw=2),
        svg.path('M40,128 C38,138 43,146 45,154 C47,146 52,138 50,128 Z', fill=C('yellow', 2)),
        svg.rect(16, 166, 58, 8, fill=C('grey', 6), stroke=INK, sw=2, rx=2),
    ]
    if lit:
        out.append(sparkles([(20, 30), (70, 60), (22, 150)]))
    return out


def place_house(lit):
    out = []
    if lit:
        out.append(glow(157, 122, 64, 42))
    out += [
        svg.rect(180, 86, 10, 20, fill=C('brown', 3), stroke=INK, sw=2),
        svg.path('M118,118 L157,84 L196,118 Z', fill=C('red', 3), stroke=INK, sw=3),
        svg.rect(124, 116, 66, 44, fill=C('yellow', 2), stroke=INK, sw=3),
        svg.rect(150, 132, 14, 28, fill=C('blue', 3), stroke=INK, sw=2.5),
        svg.circle(160, 147, 1.5, fill=C('yellow', 3)),
        svg.rect(130, 124, 14, 12, fill=C('sky', 1), stroke=INK, sw=2),
        svg.rect(170, 124, 14, 12, fill=C('sky', 1), stroke=INK, sw=2),
        svg.line(137, 124, 137, 136, INK, sw=1.5), svg.line(177, 124, 177, 136, INK, sw=1.5),
        tree(108, 160, 0.85),
        tree(206, 160, 0.7, kind=1),
    ]
    if lit:
        out.append(sparkles([(110, 90), (210, 98), (196, 158)], r=5))
    return out


def place_rainbow(lit):
    out = []
    cx, cy = 493, 100
    if lit:
        out.append(glow(cx, 62, 72, 46))
    bands = [C('red', 3), C('orange', 3), C('yellow', 3), C('grass', 3), C('sky', 3), C('violet', 3)]
    r = 66
    for col in bands:
        out.append(svg.path('M%s,%s A%s,%s 0 0 1 %s,%s' % (cx - r, cy, r, r, cx + r, cy), stroke=col,
                            sw=7, stroke_linecap='butt'))
        r -= 7
    out.append(svg.path('M%s,%s A66,66 0 0 1 %s,%s' % (cx - 69.5, cy, cx + 69.5, cy), stroke=INK,
                        sw=1.5))
    out.append(svg.path('M%s,%s A%s,%s 0 0 1 %s,%s' % (cx - r - 3.5, cy, r + 3.5, r + 3.5,
                                                      cx + r + 3.5, cy), stroke=INK, sw=1.5))
    out += [cloud(cx - 58, cy - 6, 0.8), cloud(cx + 58, cy - 6, 0.8)]
    if lit:
        out.append(sparkles([(433, 24), (553, 24), (493, 18)], r=5))
    return out


def place_barn(lit):
    out = []
    if lit:
        out.append(glow(111, 302, 80, 54))
    out += [
        svg.rect(150, 270, 26, 80, fill=C('grey', 4), stroke=INK, sw=3),
        svg.path('M150,272 C150,254 176,254 176,272 Z', fill=C('sky', 3), stroke=INK, sw=3),
        svg.line(150, 290, 176, 290, INK, sw=1.5), svg.line(150, 310, 176, 310, INK, sw=1.5),
        svg.line(150, 330, 176, 330, INK, sw=1.5),
        svg.path('M56,296 L70,264 H134 L148,296 Z', fill=C('brown', 4), stroke=INK, sw=3),
        svg.rect(60, 294, 84, 56, fill=C('red', 3), stroke=INK, sw=3),
        svg.rect(88, 312, 28, 38, fill=C('white'), stroke=INK, sw=2.5),
        svg.path('M88,312 L116,350 M116,312 L88,350', stroke=INK, sw=2),
        svg.rect(94, 274, 16, 14, fill=C('yellow', 1), stroke=INK, sw=2),
        svg.path('M36,350 H192 M36,338 H56 M144,338 H150 M176,338 H192', stroke=C('tan', 4), sw=3),
        svg.path('M40,330 V354 M50,330 V354 M180,330 V354 M188,330 V354', stroke=C('tan', 4), sw=3),
    ]
    if lit:
        out.append(sparkles([(40, 262), (186, 258), (46, 318)], r=5))
    return out


def place_town(lit):
    out = []
    if lit:
        out.append(glow(439, 268, 76, 50))
    blocks = [(368, 252, 34, 62, C('sky', 2)), (400, 226, 36, 88, C('violet', 2)),
              (434, 244, 36, 70, C('orange', 2)), (468, 262, 40, 52, C('grass', 2))]
    for x, y, w, h, col in blocks:
        out.append(svg.rect(x, y, w, h, fill=col, stroke=INK, sw=3))
        for j in range(int((h - 14) // 16)):
            for i in range(2):
                out.append(svg.rect(x + 7 + i * 13, y + 8 + j * 16, 8, 9, fill=C('yellow', 1),
                                    stroke=INK, sw=1.5))
    out.append(svg.path('M468,262 L488,244 L508,262 Z', fill=C('red', 3), stroke=INK, sw=3))
    out.append(svg.path('M400,226 L418,216 L436,226', fill=C('blue', 3), stroke=INK, sw=3))
    out.append(svg.rect(364, 312, 148, 6, fill=C('grey', 8), stroke=INK, sw=2))
    if lit:
        out.append(sparkles([(370, 232), (512, 240), (448, 226)], r=5))
    return out


def place_sea(lit):
    out = []
    if lit:
        out.append(glow(270, 410, 80, 66))
    # lit, the bay shines: paler sand and bright turquoise water
    out += [
        svg.path('M190,476 C188,430 200,372 240,352 C270,338 310,340 336,360 C352,380 352,440 350,476 Z',
                 fill=C('gold', 1) if lit else C('sand', 2), stroke=INK, sw=3),
        svg.path('M198,476 C196,436 210,386 244,366 C270,352 306,354 328,370 C342,390 342,440 342,476 Z',
                 fill=C('turq', 2) if lit else C('blue', 2), stroke=INK, sw=2.5),
    ]
    for k in range(4):
        y = 392 + k * 20
        out.append(svg.path('M%d,%d c6,-5 12,-5 18,0 c6,5 12,5 18,0' % (224 + (k % 2) * 40, y),
                            stroke=C('white'), sw=2))
    out += [
        svg.path('M238,418 H302 L292,434 H248 Z', fill=C('red', 3), stroke=INK, sw=2.5),
        svg.line(270, 418, 270, 372, INK, sw=2.5),
        svg.polygon([(272, 374), (272, 414), (298, 414)], fill=C('white'), stroke=INK, sw=2),
        svg.polygon([(268, 380), (268, 414), (248, 414)], fill=C('yellow', 2), stroke=INK, sw=2),
        svg.path('M300,456 C306,446 318,444 326,452 C318,460 306,462 300,456 Z M326,452 L334,446 '
                 'L334,460 Z', fill=C('orange', 3), stroke=INK, sw=2),
        svg.circle(306, 452, 1.5, fill=INK),
    ]
    if lit:
        out.append(sparkles([(206, 352), (340, 346), (214, 460)], r=5))
    return out


def place_castle(lit):
    out = []
    if lit:
        out.append(glow(552, 178, 82, 60))
    out += [svg.path('M470,238 C490,206 610,206 636,238 Z', fill=C('grass', 2), stroke=INK, sw=2.5)]
    towers = [(486, 150, 26), (592, 150, 26)]
    out.append(svg.rect(508, 172, 88, 48, fill=C('grey', 3), stroke=INK, sw=3))
    for i in range(5):
        out.append(svg.rect(508 + i * 18, 164, 10, 9, fill=C('grey', 3), stroke=INK, sw=2.5))
    for x, y, w in towers:
        out.append(svg.rect(x, y, w, 70, fill=C('grey', 4), stroke=INK, sw=3))
        out.append(svg.polygon([(x - 4, y), (x + w / 2.0, y - 26), (x + w + 4, y)], fill=C('violet', 3),
                               stroke=INK, sw=3))
        out.append(svg.line(x + w / 2.0, y - 26, x + w / 2.0, y - 36, INK, sw=2))
        out.append(svg.polygon([(x + w / 2.0, y - 36), (x + w / 2.0 + 10, y - 33),
                                (x + w / 2.0, y - 30)], fill=C('pink', 3), stroke=INK, sw=1.5))
        out.append(svg.rect(x + 8, y + 16, 10, 14, fill=C('yellow', 1), stroke=INK, sw=2, rx=5))
    out += [svg.path('M540,220 V198 C540,186 564,186 564,198 V220 Z', fill=C('brown', 3), stroke=INK,
                     sw=2.5),
            svg.rect(526, 182, 10, 12, fill=C('yellow', 1), stroke=INK, sw=2, rx=5),
            svg.rect(568, 182, 10, 12, fill=C('yellow', 1), stroke=INK, sw=2, rx=5)]
    if lit:
        out.append(sparkles([(478, 124), (630, 124), (552, 140)], r=5))
    return out


def place_easel(lit):
    out = []
    if lit:
        out.append(glow(536, 455, 21, 21))
    out += [svg.path('M524,474 L536,438 L548,474 M536,440 V476', stroke=C('brown', 4), sw=3),
            svg.rect(521, 440, 30, 24, fill=C('white'), stroke=INK, sw=2),
            svg.path('M526,458 C530,448 536,452 540,446 C543,450 546,450 547,452', stroke=C('red', 3),
                     sw=2),
            svg.circle(542, 447, 3, fill=C('yellow', 3), stroke=INK, sw=1),
            svg.rect(518, 464, 36, 4, fill=C('brown', 3), stroke=INK, sw=1.5)]
    if lit:
        out.append(sparkles([(519, 438), (554, 440)], r=3.5))
    return out


def place_plane(lit):
    out = []
    if lit:
        out.append(svg.rect(567, 1, 73, 34, fill=C('yellow', 1), stroke=C('orange', 3), sw=3, rx=8))
    out += [
        svg.path('M600,18 C592,10 586,12 582,10 C586,16 586,20 582,26 C586,24 592,26 600,18',
                 fill=C('white'), stroke=INK, sw=1.5),
        svg.line(600, 18, 608, 18, INK, sw=1.5),
        svg.path('M570,8 H582 C586,14 586,22 582,28 H570 C574,22 574,14 570,8 Z', fill=C('pink', 2),
                 stroke=INK, sw=1.5),
        svg.path(tools.heart_path(577, 18, 4), fill=C('red', 3), stroke=INK, sw=1),
        svg.path('M606,18 C610,10 630,10 636,16 C638,20 632,24 622,24 H610 Z', fill=C('orange', 3),
                 stroke=INK, sw=2),
        svg.path('M614,16 L622,6 L628,7 L624,16 Z', fill=C('sky', 3), stroke=INK, sw=1.5),
        svg.path('M608,14 L604,8 L610,8 L614,15 Z', fill=C('sky', 3), stroke=INK, sw=1.5),
        svg.circle(630, 16, 2.5, fill=C('sky', 1), stroke=INK, sw=1),
        svg.path('M618,22 L626,31 L630,30 L626,22 Z', fill=C('sky', 3), stroke=INK, sw=1.5),
    ]
    return out


def _sign(x, y, w, h, lit, picture):
    frame, dy = style.button(x, y, w, h, style.LIT_STATE if lit else style.PLAIN, r=6, lip=3)
    return frame + [svg.at(x + 3, y + 3 + dy, picture(w - 6, h - 9))]


def folder(w, h):
    cx, cy = w / 2.0, h / 2.0
    return svg.g([
        svg.path('M%s,%s V%s H%s L%s,%s H%s V%s Z' % (cx - 12, cy + 7, cy - 7, cx - 5, cx - 3, cy - 5,
                                                      cx + 12, cy + 7), fill=C('gold', 3), stroke=INK,
                 sw=1.5),
        glyphs.picture_card(cx - 7, cy - 9, 13, 10),
        svg.path('M%s,%s L%s,%s H%s L%s,%s Z' % (cx - 12, cy + 7, cx - 9, cy - 2, cx + 14, cx + 11,
                                                  cy + 7), fill=C('gold', 2), stroke=INK, sw=1.5),
    ])


def place_open(lit):
    return _sign(3, 449, 46, 24, lit, folder)


def place_quit(lit):
    return _sign(590, 449, 42, 25, lit, buttons.door)


PLACE_DRAWERS = {1: place_rocket, 2: place_house, 3: place_rainbow, 4: place_barn, 5: place_town,
                 6: place_sea, 7: place_castle, 8: place_easel, 9: place_plane, 10: place_open,
                 11: place_quit}
# back to front, so that places in front cover those behind
DRAW_ORDER = [3, 9, 1, 7, 2, 5, 4, 6, 8, 10, 11]


def landscape():
    """Sky, hills, the road and the trees, without the places."""
    out = [svg.rect(0, 0, 640, 480, fill=C('sky', 1)),
           svg.rect(0, 0, 640, 70, fill=C('sky', 2)),
           svg.rect(0, 70, 640, 60, fill=C('sky', 1)),
           svg.rect(0, 130, 640, 100, fill=C('sky', 0))]
    out += [svg.circle(318, 48, 22, fill=C('yellow', 3), stroke=INK, sw=2.5)]
    for k in range(12):
        a = math.radians(k * 30)
        out.append(svg.line(318 + 28 * math.cos(a), 48 + 28 * math.sin(a), 318 + 36 * math.cos(a),
                            48 + 36 * math.sin(a), C('orange', 3), sw=3))
    out += [cloud(240, 28, 0.7), cloud(385, 120, 0.6), cloud(130, 40, 0.55)]
    out += [
        svg.path('M0,174 C24,168 74,166 98,180 C112,190 114,212 112,232 H0 Z', fill=C('grass', 2),
                 stroke=INK, sw=3),
        svg.path('M0,230 C80,190 160,200 250,215 C330,228 400,180 500,200 C560,210 610,230 640,225 '
                 'V480 H0 Z', fill=C('grass', 2), stroke=INK, sw=3),
        svg.path('M0,300 C90,270 200,280 300,300 C400,320 520,280 640,300 V480 H0 Z',
                 fill=C('grass', 3), stroke=INK, sw=3),
        # the road that joins the places
        svg.path('M230,164 C240,200 200,230 180,250 M200,344 C230,320 280,310 330,300 '
                 'C370,292 400,330 420,330 M340,300 C380,280 470,250 520,236',
                 stroke=C('tan', 1), sw=12),
        svg.path('M230,164 C240,200 200,230 180,250 M200,344 C230,320 280,310 330,300 '
                 'C370,292 400,330 420,330 M340,300 C380,280 470,250 520,236',
                 stroke=C('tan', 3), sw=2, stroke_dasharray='6,8'),
    ]
    out += [tree(250, 250, 0.9), tree(290, 268, 0.7, kind=1), tree(335, 200, 0.75),
            tree(600, 300, 0.9), tree(625, 330, 0.7, kind=1), tree(570, 400, 0.8),
            tree(420, 420, 0.9), tree(460, 455, 0.7, kind=1), tree(385, 470, 0.75),
            tree(100, 420, 0.9), tree(150, 450, 0.7, kind=1), tree(60, 200, 0.6, kind=1)]
    cols = [C('red', 3), C('pink', 3), C('yellow', 3), C('violet', 3), C('white')]
    rnd = glyphs.Dots(11)
    for k in range(28):
        x = 20 + rnd.next() * 600
        y = 310 + rnd.next() * 160
        if 180 < x < 360 and y > 330:
            continue
        if 505 < x < 570 and y > 425:
            continue
        if x < 60 and y > 440 or x > 585 and y > 440:
            continue
        out.append(flower(round(x, 1), round(y, 1), cols[k % len(cols)]))
    return out


def scene(lit=None):
    out = landscape()
    for n in DRAW_ORDER:
        out += PLACE_DRAWERS[n](n == lit)
    return out


def start_map():
    w, h = MAP_SIZE
    return svg.document(w, h, scene(), note='PIXT 181: the start map, %d x %d; its eleven places '
                        'are listed in README.md.' % (w, h))


def highlight_sheet():
    w, h = SHEET_SIZE
    out = [svg.rect(0, 0, w, h, fill=C('white'))]
    for n, ((sx, sy), (x, y, aw, ah), _) in sorted(AREAS.items()):
        out.append(svg.el('svg', scene(lit=n), x=sx, y=sy, width=aw, height=ah,
                          viewBox='%d %d %d %d' % (x, y, aw, ah), overflow='hidden'))
    return svg.document(w, h, out, note='PIXT 182: the start map\'s highlight sheet, %d x %d: each '
                        'place lit, at the sheet positions listed in README.md.' % (w, h))


# --- the canvas chooser's backgrounds ---------------------------------------------------------

# The chooser lays its canvases on the calm panel; the band below it is left plain for its
# buttons. Around the panel each background shows its place of the map and things of its theme.
CHOOSER_PANEL = (56, 64, 528, 336)


def _panel(tint):
    x, y, w, h = CHOOSER_PANEL
    return [svg.rect(x + 4, y + 5, w, h, fill=C('grey', 12), rx=14),
            svg.rect(x, y, w, h, fill=tint, stroke=INK, sw=3, rx=14)]


def _moved(parts, x, y, s=1.0):
    return svg.g(parts, transform='translate(%s,%s) scale(%s)' % (x, y, s))


def planet(cx, cy, r, colour, ring=False):
    out = [svg.circle(cx, cy, r, fill=colour, stroke=INK, sw=2.5),
           svg.path('M%s,%s C%s,%s %s,%s %s,%s' % (cx - r * 0.7, cy - r * 0.2, cx - r * 0.2, cy,
                                                   cx + r * 0.3, cy - r * 0.4, cx + r * 0.8, cy - r * 0.1),
                    stroke=INK, sw=1.5)]
    if ring:
        out.append(svg.ellipse(cx, cy, r * 1.6, r * 0.45, stroke=C('yellow', 2), sw=3,
                               transform='rotate(-15 %s %s)' % (cx, cy)))
    return svg.g(out)


def _stars(n, seed, box, colour, r=(2, 5)):
    rnd = glyphs.Dots(seed)
    x0, y0, w, h = box
    return [tools.star(round(x0 + rnd.next() * w, 1), round(y0 + rnd.next() * h, 1),
                       round(r[0] + rnd.next() * (r[1] - r[0]), 1), colour, sw=1, inner=0.42)
            for _ in range(n)]


def back_space():
    out = [svg.rect(0, 0, 640, 480, fill=C('ultra', 5))]
    out += _stars(70, 5, (0, 0, 640, 480), C('yellow', 2))
    out += [planet(600, 36, 22, C('orange', 3), ring=True), planet(30, 440, 40, C('sky', 3)),
            planet(612, 300, 16, C('pink', 3)), planet(24, 200, 12, C('lime', 3)),
            svg.circle(320, 28, 18, fill=C('lemon', 1), stroke=INK, sw=2.5),
            _moved(place_rocket(False), 572, 296, 0.9)]
    return out + _panel(C('ultra', 0))


def _window(x, y, w, h):
    return svg.g([svg.rect(x, y, w, h, fill=C('sky', 1), stroke=INK, sw=3),
                  svg.line(x + w / 2.0, y, x + w / 2.0, y + h, INK, sw=3),
                  svg.line(x, y + h / 2.0, x + w, y + h / 2.0, INK, sw=3),
                  svg.rect(x - 6, y - 6, 12, h + 12, fill=C('red', 3), stroke=INK, sw=2),
                  svg.rect(x + w - 6, y - 6, 12, h + 12, fill=C('red', 3), stroke=INK, sw=2)])


def back_home():
    out = [svg.rect(0, 0, 640, 480, fill=C('pink', 0))]
    out += [svg.rect(i * 40, 0, 20, 410, fill=C('pink', 1)) for i in range(16)]
    out += [svg.rect(0, 410, 640, 70, fill=C('tan', 2), stroke=INK, sw=3)]
    out += [svg.line(i * 80 + 40, 410, i * 80 + 40, 480, C('tan', 4), sw=2) for i in range(8)]
    out += [_window(8, 90, 40, 70), _window(592, 90, 40, 70),
            svg.path('M300,6 H340 L350,40 H290 Z', fill=C('yellow', 2), stroke=INK, sw=3),
            svg.line(320, 0, 320, 6, INK, sw=2),
            svg.rect(6, 250, 44, 56, fill=C('gold', 3), stroke=INK, sw=3),
            glyphs.picture_card(12, 256, 32, 44),
            svg.ellipse(320, 452, 200, 18, fill=C('violet', 2), stroke=INK, sw=2.5),
            _moved([tree(0, 0)], 610, 400, 1.2)]
    return out + _panel(C('white'))


def back_papers():
    out = [svg.rect(0, 0, 640, 480, fill=C('white'))]
    for i, col in enumerate(glyphs.RAINBOW):
        out.append(svg.rect(0, i * 8, 640, 8, fill=col))
        out.append(svg.rect(0, 472 - i * 8, 640, 8, fill=col))
    for k, col in enumerate([C('pink', 1), C('sky', 1), C('lemon', 1), C('mint', 1)]):
        for x in (8, 592):
            out.append(svg.rect(x + k * 2, 90 + k * 70, 40, 54, fill=col, stroke=INK, sw=2,
                                transform='rotate(%d %d %d)' % ((-6 + 4 * k) * (1 if x < 300 else -1),
                                                                x + 20, 117 + k * 70)))
    return out + _panel(C('lemon', 0))


def back_farm():
    out = [svg.rect(0, 0, 640, 480, fill=C('sky', 1)),
           svg.path('M0,250 C150,220 480,230 640,250 V480 H0 Z', fill=C('grass', 3), stroke=INK, sw=3)]
    for i in range(17):
        out.append(svg.rect(4 + i * 38, 420, 8, 56, fill=C('white'), stroke=INK, sw=2))
    out += [svg.rect(0, 432, 640, 8, fill=C('white'), stroke=INK, sw=2),
            svg.rect(0, 452, 640, 8, fill=C('white'), stroke=INK, sw=2),
            svg.circle(600, 30, 22, fill=C('yellow', 3), stroke=INK, sw=2.5),
            cloud(80, 30, 0.8), cloud(330, 24, 0.6), _moved(place_barn(False), -18, 120, 0.55),
            _moved([tree(0, 0), tree(14, 30, 0.8)], 605, 220, 1.0)]
    return out + _panel(C('lemon', 0))


def back_town():
    out = [svg.rect(0, 0, 640, 480, fill=C('sky', 2))]
    rnd = glyphs.Dots(9)
    x = 0
    cols = [C('violet', 2), C('orange', 2), C('grass', 2), C('sky', 3), C('pink', 2)]
    k = 0
    while x < 640:
        w = 30 + int(rnd.next() * 30)
        h = 100 + int(rnd.next() * 200) if x < 56 or x > 560 else 60 + int(rnd.next() * 60)
        out.append(svg.rect(x, 480 - h, w, h, fill=cols[k % len(cols)], stroke=INK, sw=2.5))
        for wy in range(480 - h + 10, 470, 18):
            out.append(svg.rect(x + 6, wy, 7, 8, fill=C('yellow', 1), stroke=INK, sw=1))
            if w > 40:
                out.append(svg.rect(x + w - 14, wy, 7, 8, fill=C('yellow', 1), stroke=INK, sw=1))
        x += w
        k += 1
    out += [cloud(90, 28, 0.7), cloud(520, 26, 0.6), cloud(330, 34, 0.5)]
    return out + _panel(C('sky', 0))


def back_sea():
    out = [svg.rect(0, 0, 640, 480, fill=C('blue', 2)),
           svg.rect(0, 0, 640, 40, fill=C('sky', 1))]
    for k in range(6):
        y = 44 + k * 80
        out.append(svg.path(' '.join('M%d,%d c10,-8 20,-8 30,0 c10,8 20,8 30,0' % (x, y)
                                     for x in range(-20, 660, 60)), stroke=C('white'), sw=2.5))
    rnd = glyphs.Dots(13)
    for _ in range(18):
        out.append(svg.circle(round(rnd.next() * 640, 1), round(50 + rnd.next() * 420, 1),
                              round(2 + rnd.next() * 4, 1), fill=C('sky', 0), stroke=INK, sw=1))
    fish = 'M0,0 C8,-10 22,-10 30,0 C22,10 8,10 0,0 Z M30,0 L42,-9 L42,9 Z'
    for x, y, col in ((8, 150, C('orange', 3)), (600, 230, C('yellow', 3)), (10, 330, C('pink', 3)),
                      (598, 380, C('red', 3))):
        flip = 'scale(-1,1)' if x > 300 else ''
        out.append(svg.g([svg.path(fish, fill=col, stroke=INK, sw=2), svg.circle(7, -2, 2, fill=INK)],
                         transform='translate(%d,%d) %s' % (x + (40 if x > 300 else 0), y, flip)))
    out += [svg.path('M20,480 C10,440 34,420 20,380 M40,480 C50,450 30,430 44,400', stroke=C('grass', 4),
                     sw=5),
            svg.path('M600,480 C590,450 614,430 600,400', stroke=C('grass', 4), sw=5),
            _moved(place_sea(False)[2:7], 120, -370, 0.6)]
    return out + _panel(C('turq', 0))


def back_fairy():
    out = [svg.rect(0, 0, 640, 480, fill=C('violet', 4))]
    out += _stars(50, 21, (0, 0, 640, 480), C('yellow', 2))
    for x, h in ((4, 200), (590, 170)):
        out += [svg.rect(x, 480 - h, 46, h, fill=C('violet', 5), stroke=INK, sw=2.5),
                svg.polygon([(x - 4, 480 - h), (x + 23, 480 - h - 40), (x + 50, 480 - h)],
                            fill=C('pink', 3), stroke=INK, sw=2.5),
                svg.rect(x + 16, 480 - h + 30, 14, 22, fill=C('yellow', 1), stroke=INK, sw=2, rx=7)]
    out.append(svg.path('M560,12 C590,12 600,40 584,54 C600,46 608,22 588,8 Z', fill=C('lemon', 1),
                        stroke=INK, sw=2))
    out.append(svg.path('M290,46 L296,14 L308,30 L320,8 L332,30 L344,14 L350,46 Z', fill=C('gold', 3),
                        stroke=INK, sw=2.5))
    return out + _panel(C('lavender', 0))


def back_colouring():
    out = [svg.rect(0, 0, 640, 480, fill=C('white'))]
    cols = glyphs.RAINBOW + [C('pink', 3), C('brown', 3), C('grey', 14)]
    for i in range(20):
        col = cols[i % len(cols)]
        x = 8 + i * 32
        out += [svg.rect(x, 6, 20, 36, fill=col, stroke=INK, sw=2),
                svg.polygon([(x, 42), (x + 20, 42), (x + 10, 52)], fill=C('tan', 1), stroke=INK, sw=2),
                svg.polygon([(x + 6, 48), (x + 14, 48), (x + 10, 52)], fill=col),
                svg.rect(x, 438, 20, 36, fill=col, stroke=INK, sw=2),
                svg.polygon([(x, 438), (x + 20, 438), (x + 10, 428)], fill=C('tan', 1), stroke=INK,
                            sw=2),
                svg.polygon([(x + 6, 432), (x + 14, 432), (x + 10, 428)], fill=col)]
    out += [_moved([glyphs.palette_board(0, 0, 1.6)], 28, 240), _moved([glyphs.palette_board(0, 0, 1.6)], 612, 240)]
    return out + _panel(C('white'))


BACKGROUNDS = {2160: back_space, 2130: back_home, 2110: back_papers, 2140: back_farm,
               2150: back_town, 2120: back_sea, 2170: back_fairy, 2180: back_colouring}


def chooser_background(category):
    pixt = BACKGROUND_OF[category]
    return svg.document(640, 480, BACKGROUNDS[category](), note='PIXT %d: the canvas chooser\'s '
                        'background for canvas category %d, %s, 640 x 480; the canvases go on '
                        'the panel (%d, %d) %d x %d.' % ((pixt, category, PLACES[category])
                                                         + CHOOSER_PANEL))


# --- the backdrop where no painting is open ---------------------------------------------------

def nodoc_tile():
    """A seamless 64 x 64 tile of little stars and dots on a calm blue."""
    out = [svg.rect(0, 0, 64, 64, fill=C('denim', 1))]
    for x, y in ((16, 16), (48, 48)):
        out.append(tools.star(x, y, 6, C('denim', 0), sw=0, inner=0.45))
    for x, y in ((48, 16), (16, 48)):
        out.append(svg.circle(x, y, 2.5, fill=C('denim', 0)))
    return svg.document(64, 64, out, note='PIXT 129: the backdrop tile where no painting is open, '
                        '64 x 64, repeating seamlessly.')
