#!/usr/bin/env python3
"""Writes the event scripts of the lessons and demonstrations (lessonN.events, demoN.events)
from the sessions described below. Needs nothing beyond Python's standard library.

    generate.py           write every file
    generate.py --check   write nothing; fail when a written file would differ from the one here
    generate.py --built DATA   fail when a lesson built into DATA (the build's data folder) chose
                          other tools or made other paint steps than its script: presses missed
    generate.py --narration NAME DOCUMENT FOLDER   write the recipes (recipes.txt) and the
                          resource list (narration.list) of the narration of the built DOCUMENT
                          of session NAME into FOLDER, for make-sound.py and mvpack

A script is what a child would do on the program's 800 x 600 area at the kids level, from the
start map on: it presses the panels' tools, colours and stamps where they are shown and drags the
pointer over the painting. The build plays every script on the program without a window
(morvel --script FILE --record OUT) and keeps the painting's history as the lesson, so a lesson
always replays on the program as it is. Places on the screen are named once, below.

What a session says is spoken just before the ghost presses the tool it goes with: the
narration file beside a lesson holds one clip a saying, numbered by the record of that press.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Places of the start map. A painting begins on the white paper, the first cell of the place's
# canvas chooser, with the stamp bar on the place's own stamps: the house's first sheet is star,
# heart, sun, moon, cloud, rainbow, smiley face and balloon; the farm's flower, tree, mushroom,
# ladybird, butterfly, snail, apple and bee.
PLACE = {'house': (237, 181), 'farm': (191, 361)}
PAPER = (208, 187)
# The tool grid of the left column, and the tool each cell chooses (as the history stores it).
TOOL_VALUE = {'polygon': 0, 'line': 1, 'oval': 2, 'rect': 3, 'spray': 4, 'bucket': 5, 'brush': 6,
              'stamp': 11}
TOOL = {'polygon': (47, 239), 'line': (92, 239), 'oval': (47, 282), 'rect': (92, 282),
        'spray': (47, 325), 'bucket': (92, 325), 'brush': (47, 368), 'stamp': (92, 454)}
# Colours of the palette bar.
COLOUR = {'black': (628, 574), 'darkred': (305, 525), 'navy': (331, 525), 'sky': (693, 525),
          'orange': (703, 538), 'gold': (345, 551), 'brown': (355, 551), 'red': (665, 574),
          'green': (674, 574), 'yellow': (683, 574), 'blue': (691, 574), 'magenta': (700, 574)}
# Stamps of the stamp bar's first page, by the house's and the farm's sheets.
STAMP = {'star': (355, 547), 'heart': (412, 547), 'sun': (469, 547), 'moon': (526, 547),
         'cloud': (583, 547), 'balloon': (754, 547),
         'flower': (355, 547), 'tree': (412, 547), 'butterfly': (583, 547), 'bee': (754, 547)}
# Below the tools: the biggest brush; the frame (not solid) form of a shape.
BIG_BRUSH = (98, 573)
FRAME = (70, 510)


class Session:
    def __init__(self, title, place='house'):
        self.title = ['# %s' % line for line in title] + ['# Written by generate.py.']
        self.lines = []
        self.paints = 0  # drags and presses on the painting: one paint step each
        self.tools = []  # the tools chosen, in turn
        self.sayings = []  # (the tool choice it comes before, counted from 0; the words)
        self.pending = None
        self.note('The white paper, from the start map.')
        self.lines.append('wait 200')
        for at in (PLACE[place], PAPER):
            self.click(at, 60)

    def note(self, text):
        self.lines += ['', '# ' + text]

    def click(self, place, rest=5):
        x, y = place
        self.lines += ['press %d %d' % (x, y), 'release %d %d' % (x, y), 'wait %d' % rest]

    def say(self, words):
        """Words spoken as the next tool is chosen."""
        self.pending = words

    def tool(self, name):
        if self.pending:
            self.sayings.append((len(self.tools), self.pending))
            self.pending = None
        self.click(TOOL[name])
        self.tools.append(TOOL_VALUE[name])

    def colour(self, name):
        self.click(COLOUR[name])

    def paint_click(self, place, rest=5):
        self.click(place, rest)
        self.paints += 1

    def stamp(self, name, places):
        self.click(STAMP[name])
        for place in places:
            self.paint_click(place, 10)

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
        self.paints += 1

    def text(self):
        head = self.title + ['# Paint steps: %d' % self.paints]
        return '\n'.join(head + self.lines) + '\n'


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
    s.say("Let's paint a house! First the walls: choose the rectangle, pick brown, and drag.")
    s.tool('rect')
    s.colour('brown')
    s.drag([(300, 260), (360, 320), (440, 400), (520, 450)])
    s.note('The roof: a polygon traced round three corners.')
    s.say('Now the roof. The polygon tool paints any shape you trace round.')
    s.tool('polygon')
    s.colour('darkred')
    s.drag([(290, 258), (350, 201), (410, 145), (470, 201), (530, 258), (410, 258), (292, 258)])
    s.note('The walls filled with gold by the bucket.')
    s.say('The paint bucket fills the walls with colour.')
    s.tool('bucket')
    s.colour('gold')
    s.paint_click((400, 360))
    s.note('A yellow sun, grown from its centre.')
    s.say('An oval makes a round yellow sun.')
    s.tool('oval')
    s.colour('yellow')
    s.drag([(670, 100), (690, 120), (710, 140)])
    s.note('Green grass, brushed along the ground with the biggest brush.')
    s.say('Brush green grass along the ground.')
    s.tool('brush')
    s.click(BIG_BRUSH)
    s.colour('green')
    s.drag(zigzag(160, 470, 7, 100, 10))
    s.note('Two clouds from the stamps.')
    s.say('Stamps make clouds, one click each.')
    s.tool('stamp')
    s.stamp('cloud', [(240, 90), (420, 70)])
    return s


def garden():
    s = Session(['Lesson 2: a garden. The spray can, held a while at each place, and stamps',
                 'placed with one press each.'], 'farm')
    s.note('Grass sprayed along the ground.')
    s.say("Let's make a garden! The spray can sprinkles grass and sky. Hold it still for more.")
    s.tool('spray')
    s.colour('green')
    for y in (420, 450, 480):
        s.drag(zigzag(160, y, 31, 20, 15), hold=5)
    s.note('A blue sky sprayed above.')
    s.colour('sky')
    for y in (45, 75):
        s.drag(zigzag(160, y, 31, 20, 15), hold=5)
    s.note('Flowers, trees, a butterfly and a bee from the farm\'s stamps.')
    s.say('Click the stamps to plant flowers and trees. A butterfly and a bee come to visit.')
    s.tool('stamp')
    s.stamp('flower', [(240, 400), (360, 420), (480, 395), (600, 415), (700, 400)])
    s.stamp('tree', [(200, 300), (720, 290)])
    s.stamp('butterfly', [(420, 200)])
    s.stamp('bee', [(560, 240)])
    return s


def rainbow():
    s = Session(['Lesson 3: a rainbow. Brush strokes with the biggest brush, one colour after',
                 'another.'])
    s.say("Let's paint a rainbow! Pick the big brush, then a colour for each band.")
    s.tool('brush')
    s.click(BIG_BRUSH)
    for i, name in enumerate(['red', 'orange', 'yellow', 'green', 'blue', 'magenta']):
        s.note('The %s band.' % name)
        s.colour(name)
        s.drag(arc(460, 450, 260 - 22 * i, 180, 0, -15))
    s.note('Two clouds where the rainbow ends.')
    s.say('Two clouds where the rainbow ends.')
    s.tool('stamp')
    s.stamp('cloud', [(210, 440), (710, 440)])
    return s


def shapes():
    s = Session(['Lesson 4: shapes and lines. Frames and solid shapes, and lines between them.'])
    s.note('A solid blue square and a red frame round it.')
    s.say('Shapes! Drag a solid square, then choose the frame to draw round it.')
    s.tool('rect')
    s.colour('blue')
    s.drag([(200, 120), (260, 180), (320, 240)])
    s.click(FRAME)
    s.colour('red')
    s.drag([(180, 100), (260, 180), (340, 260)])
    s.note('A green circle grown from its centre, and a frame round it.')
    s.say('Circles work the same way, growing from the middle.')
    s.tool('oval')
    s.colour('green')
    s.drag([(560, 180), (600, 220), (620, 240)])
    s.click(FRAME)
    s.colour('magenta')
    s.drag([(560, 180), (620, 240), (640, 260)])
    s.note('Lines joining them.')
    s.say('Lines join the shapes together.')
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
    s.say('A night sky. The bucket fills the whole page with dark blue.')
    s.tool('bucket')
    s.colour('navy')
    s.paint_click((460, 270), 10)
    s.note('The moon and the stars.')
    s.say('The moon and the stars are stamps.')
    s.tool('stamp')
    s.stamp('moon', [(640, 130)])
    s.stamp('star', [(220, 90), (330, 160), (450, 80), (520, 210), (260, 260), (380, 300),
                     (690, 300), (560, 370)])
    s.note('Stardust sprayed across the sky.')
    s.say('And a sprinkle of stardust from the spray can.')
    s.tool('spray')
    s.colour('yellow')
    s.drag([(180 + 15 * i, 440 - int(120 * math.sin(i / 10))) for i in range(38)], hold=5)
    return s


def face():
    s = Session(['Demonstration 2: a happy face. A big oval, eyes, a smile brushed in red.'])
    s.note('The face.')
    s.say('A happy face! A big yellow oval, and two small black ones for the eyes.')
    s.tool('oval')
    s.colour('yellow')
    s.drag([(460, 270), (540, 350), (620, 440)])
    s.note('The eyes.')
    s.colour('black')
    s.drag([(400, 220), (410, 232), (420, 245)])
    s.drag([(520, 220), (530, 232), (540, 245)])
    s.note('The smile.')
    s.say('A big red smile, with the brush.')
    s.tool('brush')
    s.click(BIG_BRUSH)
    s.colour('red')
    s.drag(arc(460, 270, 100, 200, 340, 10))
    s.note('Balloons for the party.')
    s.say('And balloons for the party!')
    s.tool('stamp')
    s.stamp('balloon', [(220, 160), (700, 160)])
    return s


SESSIONS = {'lesson1': house, 'lesson2': garden, 'lesson3': rainbow, 'lesson4': shapes,
            'demo1': night, 'demo2': face}


def built_document(data, name):
    folder, stem = ('Lessons', 'Script') if name.startswith('lesson') else ('Demos', 'ScriptA')
    number = name.lstrip('lesondem')
    return os.path.join(data, folder, '%s%s.MVL' % (stem, number))


# Operand bytes of each record by operation (docs/history-format.md); VARIABLE: a length first.
VARIABLE = 255
OP_LEN = [0, 3, 2, 1, 1, 4, 5, 3, 4, 2, 4, VARIABLE, 1, 1, 4, 1, 0, 5, 8, 5, 9, 15, VARIABLE,
          VARIABLE, 8, 8, VARIABLE, 8, 8, VARIABLE, 0, 2, 6, 2, 0]
OP_INTF_ICONGRID, TOOL_GRID = 2, 10


def read_document(path):
    """The paint steps of a native document (its pstepx, less the 1 it starts from), the tools
    its records choose and the records that choose them (counted from 1, as rstepx counts)."""
    with open(path, 'rb') as f:
        data = f.read()
    be16 = lambda at: int.from_bytes(data[at:at + 2], 'big')
    top, left, bottom, right = (be16(20 + 2 * k) for k in range(4))
    at = 28 + (bottom - top) * (right - left)
    paints, length = be16(at + 2) - 1, be16(at + 4)
    stream, at, record, tools, records = data[at + 6:at + 6 + length], 0, 1, [], []
    while at < len(stream):
        op = stream[at]
        n = OP_LEN[op]
        if op == OP_INTF_ICONGRID and stream[at + 1] == TOOL_GRID:
            tools.append(stream[at + 2])
            records.append(record)
        at += 1 if n == 0 else n + 2 if n != VARIABLE else int.from_bytes(
            stream[at + 1:at + 3], 'big') + 6
        record += 1
    return paints, tools, records


def check_built(data):
    wrong = []
    for name, session in SESSIONS.items():
        want = session()
        paints, tools, _ = read_document(built_document(data, name))
        if paints != want.paints or tools != want.tools:
            wrong.append('%s: tools %s and %d paint steps, %s and %d written' %
                         (name, tools, paints, want.tools, want.paints))
    for line in wrong:
        print('generate.py: %s' % line, file=sys.stderr)
    return 1 if wrong else 0


def write_narration(name, document, folder):
    """A clip a saying, numbered by the record of the tool choice it comes before."""
    _, _, records = read_document(document)
    recipes, waves = [], []
    for k, (choice, words) in enumerate(SESSIONS[name]().sayings, 1):
        recipes.append('say-%d  speak  "%s"' % (k, words.replace('"', "'")))
        waves.append('WAVE %d  say-%d.wav' % (records[choice], k))
    os.makedirs(folder, exist_ok=True)
    for file, lines in (('recipes.txt', recipes), ('narration.list', waves)):
        with open(os.path.join(folder, file), 'w') as f:
            f.write('# Written by generate.py for %s.\n' % name + '\n'.join(lines) + '\n')
    return 0


def main():
    if sys.argv[1:2] == ['--built'] and len(sys.argv) == 3:
        return check_built(sys.argv[2])
    if sys.argv[1:2] == ['--narration'] and len(sys.argv) == 5:
        return write_narration(*sys.argv[2:])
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
