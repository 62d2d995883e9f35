#!/usr/bin/env python3
"""Writes the animated stamps of the art-anim pack: the sheet of their stamps as the stamp bar
shows them (with its pre-shrunk copy), one picture of frames for each animation, and the STAM,
ANIX and ANIF tables that tie them together. Needs nothing beyond Python's standard library.

    generate.py           write every file
    generate.py --check   write nothing; fail when a written file would differ from the one here

The animations: a frog that hops in place, a caterpillar that crawls along while the button is
held, and a bunny that hops, leaps away and lands.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path[:0] = [os.path.join(HERE, '..', 'stamps'), os.path.join(HERE, '..', 'art')]

import layout  # noqa: E402
from artgen import sources, svg  # noqa: E402

GENERATED = ['own']
SHEET_ID = 7000  # and 7001, its pre-shrunk copy
CATEGORY = 1020  # creatures that move
INK = '#000000'
SW = 3

# Sound effects of the sound pack: one when the stamp is chosen, one when it starts to play.
CHOSEN = 131
HOP, CRAWL, LEAP = 152, 141, 153


def eye(x, y, r=5):
    return [svg.circle(x, y, r, fill='#ffffff', stroke=INK, sw=2), svg.circle(x + 1, y, r / 2.2, fill=INK)]


# ---- the frog: sits, crouches, rises and lands -------------------------------------------

FROG_W, FROG_H = 80, 96


def frog(lift, squash):
    """The frog lifted `lift` pixels above the bottom, body squashed by `squash` pixels."""
    base = FROG_H - 8 - lift
    body_ry = 20 - squash
    cy = base - body_ry
    legs = 6 + lift // 3
    parts = [
        svg.ellipse(22, base - 2 + legs // 2, 12, 6 + legs // 3, fill='#3fae3f', stroke=INK, sw=SW),
        svg.ellipse(58, base - 2 + legs // 2, 12, 6 + legs // 3, fill='#3fae3f', stroke=INK, sw=SW),
        svg.ellipse(40, cy, 28, body_ry, fill='#50c850', stroke=INK, sw=SW),
        svg.ellipse(40, cy + 6, 16, body_ry * 0.55, fill='#c8f0a0'),
    ]
    parts += eye(28, cy - body_ry + 2) + eye(52, cy - body_ry + 2)
    parts.append(svg.path('M30 %d Q40 %d 50 %d' % (cy + 2, cy + 9, cy + 2), stroke=INK, sw=2))
    return parts


FROG_FRAMES = [(0, 0), (0, 6), (10, 0), (22, -2), (30, -2), (22, 0), (10, 0), (0, 6), (0, 0)]


# ---- the caterpillar: its round end, body segments and a head that nods ------------------

SEG_H = 44
END_W, BODY_W, HEAD_W = 34, 26, 40


def caterpillar_end():
    return [svg.circle(20, SEG_H / 2, 15, fill='#8fd14f', stroke=INK, sw=SW)]


def caterpillar_body():
    return [svg.circle(BODY_W / 2, SEG_H / 2, 15, fill='#a6e05a', stroke=INK, sw=SW),
            svg.circle(BODY_W / 2, SEG_H / 2 + 2, 4, fill='#f5d232')]


def caterpillar_head(nod):
    cy = SEG_H / 2 + nod
    return [
        svg.line(14, cy - 14, 8, cy - 21, INK, 2), svg.circle(8, cy - 21, 3, fill='#e11e28'),
        svg.line(26, cy - 14, 32, cy - 21, INK, 2), svg.circle(32, cy - 21, 3, fill='#e11e28'),
        svg.circle(20, cy, 16, fill='#f55fa0', stroke=INK, sw=SW),
    ] + eye(15, cy - 3, 4) + eye(25, cy - 3, 4) + [
        svg.path('M14 %d Q20 %d 26 %d' % (cy + 6, cy + 11, cy + 6), stroke=INK, sw=2)]


# ---- the bunny: sits, crouches, stretches and leaps ----------------------------------------

BUNNY_W, BUNNY_H = 84, 100


def bunny(lift, stretch):
    base = BUNNY_H - 6 - lift
    body = [svg.ellipse(42, base - 20 - stretch // 2, 20, 20 + stretch // 2, fill='#f0f0f0', stroke=INK, sw=SW),
            svg.circle(64, base - 14, 7, fill='#ffffff', stroke=INK, sw=2)]
    hy = base - 46 - stretch
    head = [svg.ellipse(33, hy - 20, 6, 16, fill='#f0f0f0', stroke=INK, sw=SW),
            svg.ellipse(47, hy - 22, 6, 16, fill='#f0f0f0', stroke=INK, sw=SW),
            svg.ellipse(33, hy - 20, 2.5, 10, fill='#f5a0c8'),
            svg.ellipse(47, hy - 22, 2.5, 10, fill='#f5a0c8'),
            svg.circle(40, hy, 15, fill='#f0f0f0', stroke=INK, sw=SW)]
    face = eye(35, hy - 3, 3.5) + eye(46, hy - 3, 3.5) + [svg.circle(40, hy + 5, 2.5, fill='#f55fa0')]
    feet = [svg.ellipse(30, base - 3, 11, 5, fill='#f0f0f0', stroke=INK, sw=2),
            svg.ellipse(54, base - 3, 11, 5, fill='#f0f0f0', stroke=INK, sw=2)]
    return feet + body + head + face


BUNNY_FRAMES = [(0, 0), (0, -6), (6, 8), (20, 12), (34, 8)]


# ---- sheets, frames and tables ---------------------------------------------------------------

def framed(w, h, frames, note):
    """One row of frames of w x h, each drawn by a function of no argument."""
    cells = [svg.at(k * w, 0, draw()) for k, draw in enumerate(frames)]
    return svg.document(w * len(frames), h, cells, note)


def stamp_cell(draw, w, h):
    """A frame scaled to fit a stamp cell, centred."""
    scale = min((layout.CELL - 8) / w, (layout.CELL - 8) / h)
    return svg.at((layout.CELL - w * scale) / 2, (layout.CELL - h * scale) / 2, draw(), scale=round(scale, 3))


def caterpillar_stamp():
    parts = [svg.at(0, 0, caterpillar_end())]
    for k in range(2):
        parts.append(svg.at(END_W + k * BODY_W, 0, caterpillar_body()))
    parts.append(svg.at(END_W + 2 * BODY_W, 0, caterpillar_head(0)))
    return parts


ANIMATIONS = [
    # (name, class, sound on start, delay in ticks, frame size, frame drawings, stamp drawing)
    ('frog', 0, HOP, 4, [(FROG_W, FROG_H, lambda f=f: frog(*f)) for f in FROG_FRAMES],
     lambda: stamp_cell(lambda: frog(0, 0), FROG_W, FROG_H)),
    ('caterpillar', 1, CRAWL, 6,
     [(END_W, SEG_H, caterpillar_end), (BODY_W, SEG_H, caterpillar_body),
      (HEAD_W, SEG_H, lambda: caterpillar_head(-2)), (HEAD_W, SEG_H, lambda: caterpillar_head(2))],
     lambda: stamp_cell(caterpillar_stamp, END_W + 2 * BODY_W + HEAD_W, SEG_H)),
    ('bunny', 2, LEAP, 5, [(BUNNY_W, BUNNY_H, lambda f=f: bunny(*f)) for f in BUNNY_FRAMES],
     lambda: stamp_cell(lambda: bunny(0, 0), BUNNY_W, BUNNY_H)),
]


def frames_picture(name, frames):
    h = max(fh for _, fh, _ in frames)
    cells, x, rects = [], 0, []
    for w, fh, draw in frames:
        cells.append(svg.at(x, 0, draw()))
        rects.append((x, 0, w, fh))
        x += w
    note = 'PIXT of the %s animation: %d frames in a row (rectangles in the ANIF table).' % (name, len(frames))
    return svg.document(x, h, cells, note), rects


def outputs():
    files, anix, anif = [], [], []
    cols, rows = layout.grid(len(ANIMATIONS))
    w, h = layout.sheet_size(cols, rows)
    cells = []
    for k, (name, klass, sound, delay, frames, stamp) in enumerate(ANIMATIONS):
        x, y = layout.cell_origin(k, cols)
        cells.append(svg.at(x, y, stamp()))
        picture, rects = frames_picture(name, frames)
        files.append(('own/%s.svg' % name, picture))
        first = len(anif) + 1
        anif += ['%d %d %d %d 0 0' % r for r in rects]
        anix.append('%d %d %d %d %d %d %d %d %d' % (SHEET_ID, k, klass, CHOSEN, sound,
                                                    SHEET_ID + 10 + k, first, len(rects), delay))
    files.append(('own/creatures.svg', svg.document(w, h, cells, 'PIXT %d: the animated stamps as the stamp bar shows them.' % SHEET_ID)))
    files.append(('own/stam.txt', '# set     category sub jump cell_w cell_h cols rows border pixt_id\n'
                  + '\n'.join(layout.stam_lines(CATEGORY, 1, 0, SHEET_ID, cols, rows)) + '\n'))
    files.append(('own/anix.txt', '# trigger_sheet trigger_offset class sound1 sound2 pixtx first_frame nframes delay\n'
                  + '\n'.join(anix) + '\n'))
    files.append(('own/anif.txt', '# bbox_x bbox_y bbox_h bbox_v dx dy\n' + '\n'.join(anif) + '\n'))
    pixt = layout.pixt_lines(SHEET_ID, 'anim/own/creatures.svg', cols, rows)
    pixt += ['PIXT %d anim/own/%s.svg' % (SHEET_ID + 10 + k, a[0]) for k, a in enumerate(ANIMATIONS)]
    files.append(('../art-anim.list',
                  '# Content pack art-anim: the animated stamps (generated by anim/generate.py).\n'
                  'PLTT 128 palette/palette128.txt\n'
                  'STAM 128 anim/own/stam.txt\n'
                  'ANIX 128 anim/own/anix.txt\n'
                  'ANIF 128 anim/own/anif.txt\n' + '\n'.join(pixt) + '\n'))
    return files


if __name__ == '__main__':
    sources.run(HERE, GENERATED, outputs, __doc__, 'packs/anim')
