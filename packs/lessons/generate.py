#!/usr/bin/env python3
"""Writes the event scripts of the lessons and demonstrations (lessonN.events, demoN.events)
from the sessions described below. Needs nothing beyond Python's standard library.

    generate.py           write every file
    generate.py --check   write nothing; fail when a written file would differ from the one here

A script is what a child would do on the program's 800 x 600 area at the kids level, from the
start map on: it presses the panels' tools, colours and stamps where they are shown and drags the
pointer over the painting. The build plays every script on the program without a window
(morvel --script FILE --record OUT) and keeps the painting's history as the lesson, so a lesson
always replays on the program as it is. Places on the screen are named once, below.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# The white paper: a place of the start map, then the first cell of its canvas chooser.
START = [(125, 150), (208, 187)]
# The tool grid of the left column.
TOOL = {'polygon': (47, 239), 'line': (92, 239), 'oval': (47, 282), 'rect': (92, 282),
        'spray': (47, 325), 'bucket': (92, 325), 'brush': (47, 368), 'stamp': (92, 454)}
# Colours of the palette bar.
COLOUR = {'black': (628, 574), 'darkred': (305, 525), 'navy': (331, 525), 'sky': (693, 525),
          'orange': (703, 538), 'gold': (345, 551), 'brown': (355, 551), 'red': (665, 574),
          'green': (674, 574), 'yellow': (683, 574), 'blue': (691, 574), 'magenta': (700, 574)}
# Stamps of the stamp bar's first page.
STAMP = {'star': (355, 547), 'heart': (412, 547), 'sun': (469, 547), 'moon': (526, 547),
         'cloud': (583, 547), 'balloon': (754, 547)}
# Below the tools: the biggest brush; the frame (not solid) form of a shape.
BIG_BRUSH = (98, 573)
FRAME = (70, 510)


class Session:
    def __init__(self, title):
        self.lines = ['# %s' % line for line in title] + ['# Written by generate.py.']
        self.note('The white paper, from the start map.')
        self.lines.append('wait 200')
        for place in START:
            self.click(place, 60)

    def note(self, text):
        self.lines += ['', '# ' + text]

    def click(self, place, rest=5):
        x, y = place
        self.lines += ['press %d %d' % (x, y), 'release %d %d' % (x, y), 'wait %d' % rest]

    def tool(self, name):
        self.click(TOOL[name])

    def colour(self, name):
        self.click(COLOUR[name])

    def stamp(self, name, places):
        self.click(STAMP[name])
        for place in places:
            self.click(place, 10)

    def drag(self, points, hold=0):
        """Pressed at the first point, through the others, let go at the last; hold ticks at
        each point keep a spray going there."""
        x, y = points[0]
        # The tracker's first look at the button takes the first move: it repeats the press.
        self.lines += ['press %d %d' % (x, y), 'move %d %d' % (x, y)]
        for x, y in points[1:]:
            if hold:
                self.lines.append('wait %d' % hold)
            self.lines.append('move %d %d' % (x, y))
        self.lines += ['release %d %d' % points[-1], 'wait 10']

    def text(self):
        return '\n'.join(self.lines) + '\n'


def arc(cx, cy, r, start, end, step):
    """Points of a circle's arc, angles in degrees counted up from the right."""
    points = []
    for a in range(start, end + (1 if step > 0 else -1), step):
        t = math.radians(a)
        points.append((round(cx + r * math.cos(t)), round(cy - r * math.sin(t))))
    return points


def zigzag(x, y, n, dx, dy):
    return [(x + dx * i, y + (dy if i % 2 else 0)) for i in range(n)]


def house():
    s = Session(['Lesson 1: a house in the sun. Shapes, a polygon roof, the bucket and the',
                 'brush.'])
    s.note('The walls: a rectangle in brown.')
    s.tool('rect')
    s.colour('brown')
    s.drag([(300, 260), (360, 320), (440, 400), (520, 450)])
    s.note('The roof: a polygon traced round three corners.')
    s.tool('polygon')
    s.colour('darkred')
    s.drag([(290, 258), (350, 201), (410, 145), (470, 201), (530, 258), (410, 258), (292, 258)])
    s.note('The walls filled with gold by the bucket.')
    s.tool('bucket')
    s.colour('gold')
    s.click((400, 360))
    s.note('A yellow sun, grown from its centre.')
    s.tool('oval')
    s.colour('yellow')
    s.drag([(670, 100), (690, 120), (710, 140)])
    s.note('Green grass, brushed along the ground with the biggest brush.')
    s.tool('brush')
    s.click(BIG_BRUSH)
    s.colour('green')
    s.drag(zigzag(160, 470, 7, 100, 10))
    s.note('Two clouds from the stamps.')
    s.tool('stamp')
    s.stamp('cloud', [(240, 90), (420, 70)])
    return s


def garden():
    s = Session(['Lesson 2: a garden. The spray can, held a while at each place, and stamps',
                 'placed with one press each.'])
    s.note('Grass sprayed along the ground.')
    s.tool('spray')
    s.colour('green')
    for y in (420, 450, 480):
        s.drag(zigzag(160, y, 31, 20, 15), hold=5)
    s.note('A blue sky sprayed above.')
    s.colour('sky')
    for y in (45, 75):
        s.drag(zigzag(160, y, 31, 20, 15), hold=5)
    s.note('Hearts for flowers, the sun and a balloon.')
    s.tool('stamp')
    s.stamp('heart', [(240, 400), (360, 420), (480, 395), (600, 415), (700, 400)])
    s.stamp('sun', [(660, 170)])
    s.stamp('balloon', [(300, 230)])
    return s


def rainbow():
    s = Session(['Lesson 3: a rainbow. Brush strokes with the biggest brush, one colour after',
                 'another.'])
    s.tool('brush')
    s.click(BIG_BRUSH)
    for i, name in enumerate(['red', 'orange', 'yellow', 'green', 'blue', 'magenta']):
        s.note('The %s band.' % name)
        s.colour(name)
        s.drag(arc(460, 450, 260 - 22 * i, 180, 0, -15))
    s.note('Two clouds where the rainbow ends.')
    s.tool('stamp')
    s.stamp('cloud', [(210, 440), (710, 440)])
    return s


def shapes():
    s = Session(['Lesson 4: shapes and lines. Frames and solid shapes, and lines between them.'])
    s.note('A solid blue square and a red frame round it.')
    s.tool('rect')
    s.colour('blue')
    s.drag([(200, 120), (260, 180), (320, 240)])
    s.click(FRAME)
    s.colour('red')
    s.drag([(180, 100), (260, 180), (340, 260)])
    s.note('A green circle grown from its centre, and a frame round it.')
    s.tool('oval')
    s.colour('green')
    s.drag([(560, 180), (600, 220), (620, 240)])
    s.click(FRAME)
    s.colour('magenta')
    s.drag([(560, 180), (620, 240), (640, 260)])
    s.note('Lines joining them.')
    s.tool('line')
    s.colour('black')
    s.drag([(340, 260), (450, 300), (500, 320)])
    s.drag([(260, 300), (400, 380), (560, 420)])
    s.colour('orange')
    s.drag([(200, 440), (460, 330), (700, 440)])
    return s


def night():
    s = Session(['Demonstration 1: a night sky. The bucket fills the page, then stamps and the',
                 'spray.'])
    s.note('The night.')
    s.tool('bucket')
    s.colour('navy')
    s.click((460, 270), 10)
    s.note('The moon and the stars.')
    s.tool('stamp')
    s.stamp('moon', [(640, 130)])
    s.stamp('star', [(220, 90), (330, 160), (450, 80), (520, 210), (260, 260), (380, 300),
                     (690, 300), (560, 370)])
    s.note('Stardust sprayed across the sky.')
    s.tool('spray')
    s.colour('yellow')
    s.drag([(180 + 15 * i, 440 - int(120 * math.sin(i / 10))) for i in range(38)], hold=5)
    return s


def face():
    s = Session(['Demonstration 2: a happy face. A big oval, eyes, a smile brushed in red.'])
    s.note('The face.')
    s.tool('oval')
    s.colour('yellow')
    s.drag([(460, 270), (540, 350), (620, 440)])
    s.note('The eyes.')
    s.colour('black')
    s.drag([(400, 220), (410, 232), (420, 245)])
    s.drag([(520, 220), (530, 232), (540, 245)])
    s.note('The smile.')
    s.tool('brush')
    s.click(BIG_BRUSH)
    s.colour('red')
    s.drag(arc(460, 270, 100, 200, 340, 10))
    s.note('Balloons for the party.')
    s.tool('stamp')
    s.stamp('balloon', [(220, 160), (700, 160)])
    return s


SESSIONS = {'lesson1': house, 'lesson2': garden, 'lesson3': rainbow, 'lesson4': shapes,
            'demo1': night, 'demo2': face}


def main():
    check = sys.argv[1:] == ['--check']
    stale = []
    for name, session in SESSIONS.items():
        path = os.path.join(HERE, name + '.events')
        text = session().text()
        old = open(path).read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(name)
        else:
            with open(path, 'w') as f:
                f.write(text)
    if stale:
        print('generate.py: out of date: %s' % ', '.join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
