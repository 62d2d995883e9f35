"""The picture screens: preferences (PIXT 178, 180), the text-entry dialog (184), the yes/no
question (185, 189), the item browser (188) and the lessons screen (179). Every screen carries
its pressed or chosen pictures in rows below the part that is shown."""
import math

from . import buttons, common, font, glyphs, style, svg, tools
from .palette import C
from .style import INK

PLAIN, LIT = style.PLAIN, style.LIT_STATE


# --- preferences -----------------------------------------------------------------------------

PREFS_SIZE = (456, 350)
# part: (position, selected picture's position)
PREFS_RADIOS = {
    2: ((53, 102), (80, 304)), 3: ((53, 126), (118, 304)),
    4: ((314, 102), (99, 304)), 5: ((314, 125), (137, 304)),
    6: ((187, 178), (156, 304)), 7: ((187, 202), (175, 304)),
}
PREFS_CANCEL = ((21, 260), (21, 304))
PREFS_OK = ((388, 244), (388, 304))


def _group_card(x, y, w, h, colour):
    return svg.rect(x, y, w, h, fill=colour, stroke=INK, sw=2, rx=10)


def preferences(with_menu):
    w, h = PREFS_SIZE
    back = C('mint', 0)
    # below the screen the screen's own colour, so that the chosen pictures fit in seamlessly
    out = [svg.rect(0, 0, w, h, fill=back)]
    out += common.screen_back(w, 301, back)
    # the three choices: sounds (left), printing (right), the menu bar (middle)
    out.append(_group_card(30, 20, 130, 135, C('sky', 0)))
    out.append(common.speaker(95, 58, 20, True))
    out.append(_group_card(292, 20, 134, 135, C('lemon', 0)))
    out.append(common.printer(352, 50, 17, True))
    labels = [(2, common.sign_on, lambda cx, cy: common.speaker(cx, cy, 7, True)),
              (3, common.sign_off, lambda cx, cy: common.speaker(cx, cy, 7, False)),
              (4, common.sign_on, lambda cx, cy: common.printer(cx - 2, cy - 1, 6, True)),
              (5, common.sign_off, lambda cx, cy: common.printer(cx - 2, cy - 1, 6, False))]
    if with_menu:
        out.append(_group_card(165, 166, 130, 66, C('lavender', 0)))
        out.append(common.window_picture(246, 176, 38, 44, True))
        labels += [(6, common.sign_on, None), (7, common.sign_off, None)]
    for part, sign, pic in labels:
        (x, y), _ = PREFS_RADIOS[part]
        out.append(common.radio(x, y, False))
        out.append(sign(x + 28, y + 8))
        if pic:
            out.append(pic(x + 55, y + 8))
    out.append(common.cancel_button(*PREFS_CANCEL[0], state=PLAIN))
    out.append(common.ok_button(*PREFS_OK[0], state=PLAIN))
    out += common.confetti((170, 20, 115, 140), 8, 41, avoid=[(165, 166, 130, 66)])
    # the selected pictures, below the screen
    out.append(common.cancel_button(*PREFS_CANCEL[1], state=LIT))
    out.append(common.ok_button(*PREFS_OK[1], state=LIT))
    for part, (_, (sx, sy)) in sorted(PREFS_RADIOS.items()):
        out.append(svg.rect(sx, sy, 14, 17, fill=back))
        out.append(common.radio(sx, sy, True))
    ident = 180 if with_menu else 178
    return svg.document(w, h, out, note='PIXT %d: the preferences screen%s, %d x %d: rows 0-300 '
                        'the screen, from row 304 the chosen pictures.' % (
                            ident, ' with the menu-bar choice' if with_menu else '', w, h))


# --- text entry ------------------------------------------------------------------------------

TEXT_SIZE = (456, 350)
TEXT_FIELD = (91, 62, 234, 152)
TEXT_PARTS = {  # part: (rectangle, highlighted picture's top-left)
    1: ((23, 258, 46, 24), (23, 304)),
    2: ((367, 239, 43, 43), (367, 304)),
    3: ((361, 68, 56, 38), (291, 304)),
    4: ((361, 119, 56, 38), (232, 304)),
    5: ((360, 172, 56, 38), (173, 304)),
}


def justify_button(x, y, w, h, state, how):
    frame, dy = style.button(x, y, w, h, state, r=6, lip=4)
    lines = []
    lengths = (30, 22, 34, 18)
    for i, n in enumerate(lengths):
        ly = y + 8 + i * 6 + dy
        if how == 'left':
            lx = x + 11
        elif how == 'center':
            lx = x + (w - n) / 2.0
        else:
            lx = x + w - 11 - n
        lines.append(svg.line(lx, ly, lx + n, ly, INK, sw=3))
    return svg.g(frame + lines)


def text_entry():
    w, h = TEXT_SIZE
    back = C('lemon', 0)
    out = [svg.rect(0, 0, w, h, fill=back)]
    out += common.screen_back(w, 301, back)
    fx, fy, fw, fh = TEXT_FIELD
    out.append(svg.rect(fx - 4, fy - 4, fw + 8, fh + 8, fill=C('blue', 3), stroke=INK, sw=2, rx=6))
    out.append(svg.rect(fx, fy, fw, fh, fill=C('white'), stroke=INK, sw=1))
    # what the screen is for, in pictures: typing keys and a pencil
    out.append(svg.g(buttons.keyboard(0, 0), transform='translate(48,112) scale(2.2)'))
    for i, (ch, col) in enumerate(zip('Abc', (C('red', 3), C('grass', 4), C('blue', 3)))):
        bx = 152 + i * 38
        out.append(svg.rect(bx, 14, 32, 32, fill=C('gold', 1), stroke=INK, sw=2, rx=4))
        out.append(font.fit(ch, col, (bx + 5, 18, 22, 24), 3.2))
    out += common.confetti((230, 12, 210, 40), 9, 17)
    shows = {3: 'left', 4: 'center', 5: 'right'}
    for part, ((x, y, bw, bh), (hx, hy)) in sorted(TEXT_PARTS.items()):
        if part == 1:
            out.append(common.cancel_button(x, y, PLAIN))
            out.append(common.cancel_button(hx, hy, LIT))
        elif part == 2:
            out.append(common.ok_button(x, y, PLAIN))
            out.append(common.ok_button(hx, hy, LIT))
        else:
            out.append(justify_button(x, y, bw, bh, PLAIN, shows[part]))
            out.append(justify_button(hx, hy, bw, bh, LIT, shows[part]))
    return svg.document(w, h, out, note='PIXT 184: the text-entry dialog, %d x %d: rows 0-300 the '
                        'dialog, from row 304 the highlighted buttons.' % (w, h))


# --- yes / no --------------------------------------------------------------------------------

YESNO_SIZE = (436, 461)
YES_FACE = ((66, 54, 80, 101), (1, 357, 81))   # screen rectangle; frames' top-left and step
NO_FACE = ((233, 52, 81, 104), (1, 252, 82))
YESNO_CANCEL = ((171, 213), (387, 213))
YESNO_BACK = C('sky', 0)


def _answer_face(w, h, frame, yes):
    """One of the five frames of the nodding yes face or the head-shaking no face."""
    phase = math.sin(2 * math.pi * frame / 5.0)
    dx = 0 if yes else round(5 * phase, 1)
    dy = round(4 * phase, 1) if yes else 0
    tilt = 0 if yes else round(-8 * phase, 1)
    cx, cy, r = w / 2.0 + dx, 40 + dy, 33
    skin = C('grass', 2) if yes else C('red', 2)
    rim = C('grass', 4) if yes else C('red', 4)
    look = 0 if yes else round(-2 * phase, 1)
    head = [svg.circle(0, 0, r, fill=skin, stroke=INK, sw=3),
            svg.ellipse(-12, -7, 5, 6.5, fill=C('white'), stroke=INK, sw=1.5),
            svg.ellipse(12, -7, 5, 6.5, fill=C('white'), stroke=INK, sw=1.5),
            svg.circle(-11 + look, -6 + (1 if yes else 0), 2.6, fill=INK),
            svg.circle(13 + look, -6 + (1 if yes else 0), 2.6, fill=INK),
            svg.circle(-21, 8, 4, fill=C('pink', 2))]
    head.append(svg.circle(21, 8, 4, fill=C('pink', 2)))
    if yes:
        head.append(svg.path('M-15,8 C-10,21 10,21 15,8 Z', fill=C('red', 4), stroke=INK, sw=2))
    else:
        head.append(svg.path('M-11,17 C-6,12 6,12 11,17', stroke=INK, sw=3))
    out = [svg.rect(0, 0, w, h, fill=YESNO_BACK),
           svg.g(head, transform='translate(%s,%s) rotate(%s)' % (cx, cy, tilt))]
    sign_y = h - 17
    if yes:
        out.append(common.check(w / 2.0, sign_y, 10, rim, sw=5))
    else:
        out.append(common.cross(w / 2.0, sign_y, 8, rim, sw=5))
    return svg.g(out)


def yes_no(with_cancel):
    w, h = YESNO_SIZE
    out = [svg.rect(0, 0, w, h, fill=YESNO_BACK)]
    out += common.screen_back(380, 251, YESNO_BACK)
    # the question, in a speech bubble between the faces
    out.append(svg.path('M165,14 H215 C224,14 228,18 228,26 V40 C228,48 224,52 215,52 H196 '
                        'L190,62 L184,52 H165 C156,52 152,48 152,40 V26 C152,18 156,14 165,14 Z',
                        fill=C('white'), stroke=INK, sw=2.5))
    out.append(font.fit('?', C('violet', 3), (176, 18, 28, 30), 5))
    out += common.confetti((20, 170, 340, 70), 12, 5,
                           avoid=[(171, 213, 46, 24)] if with_cancel else [])
    for (rect, (fx, fy, step)), yes in ((YES_FACE, True), (NO_FACE, False)):
        x, y, fw, fh = rect
        out.append(svg.at(x, y, _answer_face(fw, fh, 0, yes)))
        for f in range(5):
            out.append(svg.at(fx + step * f, fy, _answer_face(fw, fh, f, yes)))
    if with_cancel:
        out.append(common.cancel_button(*YESNO_CANCEL[0], state=PLAIN))
        out.append(common.cancel_button(*YESNO_CANCEL[1], state=PLAIN))
    ident = 189 if with_cancel else 185
    return svg.document(w, h, out, note='PIXT %d: the yes/no question%s, %d x %d: the screen is '
                        '(0, 0, 380, 251); the no face\'s five frames from (1, 252) every 82 '
                        'pixels, the yes face\'s from (1, 357) every 81 pixels%s.' % (
                            ident, ' with a cancel button' if with_cancel else '', w, h,
                            '; the cancel picture at (387, 213)' if with_cancel else ''))


# --- item browser ----------------------------------------------------------------------------

BROWSER_SIZE = (640, 542)
BROWSER_CELLS = (3, 34, 601, 351)
BROWSER_PARTS = {  # part: (rectangle, highlighted picture's top-left or None)
    2: ((148, 431, 46, 24), (148, 484)),
    3: ((13, 414, 54, 56), (13, 484)),
    4: ((293, 414, 50, 50), None),
    5: ((570, 414, 54, 56), (570, 484)),
}


def big_arrow_button(x, y, w, h, state, right):
    frame, dy = style.button(x, y, w, h, state, r=10, lip=5)
    cx, cy = x + w / 2.0, y + h / 2.0 - 2 + dy
    s = 1 if right else -1
    pts = [(cx - 14 * s, cy - 7), (cx + 1 * s, cy - 7), (cx + 1 * s, cy - 16), (cx + 17 * s, cy),
           (cx + 1 * s, cy + 16), (cx + 1 * s, cy + 7), (cx - 14 * s, cy + 7)]
    return svg.g(frame + [svg.polygon(pts, fill=C('sky', 3), stroke=INK, sw=2.5)])


def browser():
    w, h = BROWSER_SIZE
    out = [svg.rect(0, 0, w, h, fill=C('sand', 2)),
           svg.rect(0, 0, w, 396, fill=C('sand', 0))]
    # a bunting along the top
    flags = []
    for i in range(21):
        x = 6 + i * 30
        col = glyphs.RAINBOW[i % 6]
        flags.append(svg.polygon([(x, 6), (x + 24, 6), (x + 12, 27)], fill=col, stroke=INK, sw=1.5))
    out.append(svg.path('M0,6 H640', stroke=INK, sw=2))
    out += flags
    cx, cy, cw, ch = BROWSER_CELLS
    out.append(svg.rect(cx - 1, cy - 1, cw + 2, ch + 2, fill=C('white'), stroke=INK, sw=2))
    out.append(svg.line(0, 396, w, 396, INK, sw=2))
    out.append(svg.line(0, 481, w, 481, INK, sw=2))
    (px, py, pw, ph), _ = BROWSER_PARTS[4]
    out.append(svg.circle(px + pw / 2.0, py + ph / 2.0, 24, fill=C('white'), stroke=INK, sw=2.5))
    out += common.confetti((80, 405, 480, 70), 16, 23, avoid=[(140, 425, 62, 36), (285, 406, 66, 66)])
    for part, (rect, hl) in sorted(BROWSER_PARTS.items()):
        x, y, bw, bh = rect
        if part == 2:
            out.append(common.cancel_button(x, y, PLAIN))
            out.append(common.cancel_button(hl[0], hl[1], LIT))
        elif part in (3, 5):
            out.append(big_arrow_button(x, y, bw, bh, PLAIN, part == 5))
            out.append(big_arrow_button(hl[0], hl[1], bw, bh, LIT, part == 5))
    return svg.document(w, h, out, note='PIXT 188: the item browser, %d x %d: rows 0-479 the '
                        'window with the plain buttons, from row 484 the highlighted ones; the '
                        'cells go on the white area (3, 34) 601 x 351.' % (w, h))


# --- lessons ---------------------------------------------------------------------------------

LESSONS_SIZE = (640, 480)
LESSON_CLOSE = (37, 440, 46, 24)
LESSON_DEMOS = (289, 132, 73, 25)


def lesson_button(k):
    """The button of lesson k (1 to 13): its number on a coloured tile."""
    x = 282 + 44 * ((k - 1) % 2)
    y = 185 + 42 * ((k - 1) // 2)
    frame, _ = style.button(x, y, 44, 42, PLAIN, r=7, lip=4)
    tint = glyphs.RAINBOW[(k - 1) % 6]
    return svg.g(frame + [svg.circle(x + 22, y + 19, 14, fill=tint, stroke=INK, sw=1.5),
                          font.fit(str(k), INK, (x + 12, y + 11, 20, 16), 2.8, valign='caps')])


def owl(cx, cy, s):
    """A friendly owl teacher."""
    body = [
        svg.ellipse(0, 10, 34, 42, fill=C('brown', 3), stroke=INK, sw=3),
        svg.ellipse(0, 20, 22, 28, fill=C('tan', 1), stroke=INK, sw=2),
        svg.path('M-30,-22 L-22,-46 L-10,-30 Z', fill=C('brown', 3), stroke=INK, sw=3),
        svg.path('M30,-22 L22,-46 L10,-30 Z', fill=C('brown', 3), stroke=INK, sw=3),
        svg.circle(-13, -16, 12, fill=C('white'), stroke=INK, sw=2.5),
        svg.circle(13, -16, 12, fill=C('white'), stroke=INK, sw=2.5),
        svg.circle(-11, -15, 5, fill=INK), svg.circle(15, -15, 5, fill=INK),
        svg.circle(-9.5, -17, 1.8, fill=C('white')), svg.circle(16.5, -17, 1.8, fill=C('white')),
        svg.path('M-5,-5 L5,-5 L0,4 Z', fill=C('orange', 3), stroke=INK, sw=2),
        svg.path('M-34,6 C-46,14 -44,32 -30,38', fill=C('brown', 4), stroke=INK, sw=3),
        svg.path('M34,6 C46,14 44,32 30,38', fill=C('brown', 4), stroke=INK, sw=3),
        svg.path('M-14,50 l-4,6 M-10,51 l0,6 M-6,50 l4,6 M6,50 l-4,6 M10,51 l0,6 M14,50 l4,6',
                 stroke=C('orange', 4), sw=3),
        # a graduation cap
        svg.polygon([(-26, -40), (0, -52), (26, -40), (0, -30)], fill=C('grey', 17), stroke=INK,
                    sw=2),
        svg.path('M20,-38 V-24', stroke=C('yellow', 3), sw=2.5),
        svg.circle(20, -23, 2.5, fill=C('yellow', 3), stroke=INK, sw=1),
    ]
    return svg.g(body, transform='translate(%s,%s) scale(%s)' % (cx, cy, s))


def blackboard(x, y, w, h):
    out = [svg.rect(x, y, w, h, fill=C('brown', 3), stroke=INK, sw=3, rx=6),
           svg.rect(x + 10, y + 10, w - 20, h - 20, fill=C('forest', 4), stroke=INK, sw=2)]
    # chalk drawings: a house, a sun and a flower
    chalk = C('white')
    out += [svg.path('M%s,%s L%s,%s L%s,%s V%s H%s Z' % (x + 40, y + 80, x + 65, y + 55, x + 90,
                                                        y + 80, y + 115, x + 40),
                     stroke=chalk, sw=3),
            svg.rect(x + 58, y + 95, 14, 20, stroke=chalk, sw=2.5),
            svg.circle(x + w - 55, y + 50, 14, stroke=C('yellow', 1), sw=3)]
    for k in range(8):
        a = math.radians(k * 45)
        out.append(svg.line(x + w - 55 + 19 * math.cos(a), y + 50 + 19 * math.sin(a),
                            x + w - 55 + 26 * math.cos(a), y + 50 + 26 * math.sin(a),
                            C('yellow', 1), sw=2.5))
    fx, fy = x + w - 60, y + h - 40
    out += [svg.path('M%s,%s V%s' % (fx, fy - 25, fy + 15), stroke=C('grass', 1), sw=3)]
    for k in range(5):
        a = math.radians(k * 72 - 90)
        out.append(svg.circle(fx + 8 * math.cos(a), fy - 28 + 8 * math.sin(a), 5, stroke=C('pink', 1),
                              sw=2.5))
    out.append(svg.line(x + 20, y + h - 25, x + 110, y + h - 25, C('sky', 1), sw=2.5,
                        stroke_dasharray='8,6'))
    return svg.g(out)


def demo_button(x, y, w, h, state):
    frame, dy = style.button(x, y, w, h, state, r=6, lip=3)
    cx, cy = x + w / 2.0, y + h / 2.0 - 1 + dy
    film = [svg.rect(cx - 26, cy - 7, 22, 14, fill=C('grey', 15), stroke=INK, sw=1.5, rx=1)]
    for i in range(4):
        film.append(svg.rect(cx - 24 + i * 5, cy - 6, 3, 2, fill=C('white')))
        film.append(svg.rect(cx - 24 + i * 5, cy + 4, 3, 2, fill=C('white')))
    play = svg.polygon([(cx + 4, cy - 8), (cx + 4, cy + 8), (cx + 20, cy)], fill=C('grass', 3),
                       stroke=INK, sw=2)
    return svg.g(frame + film + [play])


def lessons():
    w, h = LESSONS_SIZE
    out = common.screen_back(w, h, C('lavender', 0))
    out.append(blackboard(24, 30, 230, 170))
    out.append(owl(140, 300, 1.45))
    out.append(demo_button(*LESSON_DEMOS, state=PLAIN))
    out.append(svg.rect(274, 177, 104, 300, fill=C('lavender', 1), stroke=INK, sw=2, rx=8))
    for k in range(1, 14):
        out.append(lesson_button(k))
    out.append(common.cancel_button(*LESSON_CLOSE[:2], state=PLAIN))
    # an easel with a painting on the right
    out += [svg.path('M430,420 L480,150 L530,420 M480,150 V440', stroke=C('brown', 4), sw=7),
            svg.rect(410, 170, 140, 120, fill=C('white'), stroke=INK, sw=3),
            glyphs.picture_card(420, 180, 120, 100),
            svg.rect(400, 290, 160, 10, fill=C('brown', 3), stroke=INK, sw=2),
            svg.g(tools.paintbrush(0, 0, -60, length=60), transform='translate(560,330) scale(1.3)'),
            glyphs.palette_board(540, 410, 2.2)]
    out += common.confetti((290, 20, 330, 100), 14, 77, avoid=[LESSON_DEMOS])
    return svg.document(w, h, out, note='PIXT 179: the lessons screen, %d x %d: close at (37, 440), '
                        'demonstrations at (289, 132), lessons 1 to 13 in two columns from '
                        '(282, 185), 44 x 42 each.' % (w, h))
