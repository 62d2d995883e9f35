"""The pointers: 32 x 32 pictures in two colours (black and white) on nothing, each with its hot
spot, the pixel that marks where the pointer points. They are drawn pixel by pixel, since a
two-colour picture has no in-between colours to smooth its edges: shapes are filled, then rimmed
with a 1-pixel line of the other colour so that they show on any painting."""
import math

from . import svg
from .palette import C

SIDE = 32
CLEAR, WHITE, BLACK = ' ', '.', '#'


class Grid:
    def __init__(self):
        self.cells = [[CLEAR] * SIDE for _ in range(SIDE)]

    def put(self, x, y, v):
        if 0 <= x < SIDE and 0 <= y < SIDE:
            self.cells[y][x] = v

    def get(self, x, y):
        return self.cells[y][x] if 0 <= x < SIDE and 0 <= y < SIDE else CLEAR

    def where(self, test, v):
        """Sets every cell whose centre (x + 0.5, y + 0.5) passes the test."""
        for y in range(SIDE):
            for x in range(SIDE):
                if test(x + 0.5, y + 0.5):
                    self.cells[y][x] = v

    def rect(self, x0, y0, x1, y1, v):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, v)

    def disc(self, cx, cy, r, v):
        self.where(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, v)

    def bar(self, x0, y0, x1, y1, half_width, v):
        """A thick straight bar between two points (cell centres within half_width of it)."""
        dx, dy = x1 - x0, y1 - y0
        n = dx * dx + dy * dy

        def near(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / n))
            return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= half_width ** 2
        self.where(near, v)

    def rim(self, body, edge, diagonal=True):
        """Every empty cell next to a `body` cell (any drawn cell when body is None) becomes
        `edge`."""
        steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        touches = (lambda v: v != CLEAR) if body is None else (lambda v: v == body)
        marks = [(x, y) for y in range(SIDE) for x in range(SIDE) if self.cells[y][x] == CLEAR and
                 any(touches(self.get(x + a, y + b)) for a, b in steps)]
        for x, y in marks:
            self.cells[y][x] = edge

    def art(self, x0, y0, rows):
        """Copies hand-drawn rows ('#' black, '.' white, ' ' nothing) with their top-left at (x0, y0)."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch != CLEAR:
                    self.put(x0 + i, y0 + j, ch)

    def svg(self):
        out = []
        for y in range(SIDE):
            x = 0
            while x < SIDE:
                v = self.cells[y][x]
                run = 1
                while x + run < SIDE and self.cells[y][x + run] == v:
                    run += 1
                if v != CLEAR:
                    out.append(svg.rect(x, y, run, 1, fill=C('black') if v == BLACK else C('white')))
                x += run
        return svg.g(out, shape_rendering='crispEdges')


def arrow():
    g = Grid()
    g.art(0, 0, [
        "             ",
        " #           ",
        " ##          ",
        " #.#         ",
        " #..#        ",
        " #...#       ",
        " #....#      ",
        " #.....#     ",
        " #......#    ",
        " #.......#   ",
        " #........#  ",
        " #.........# ",
        " #......#### ",
        " #...#..#    ",
        " #..# #..#   ",
        " #.#  #..#   ",
        " ##    #..#  ",
        " #     #..#  ",
        "        ##   ",
    ])
    return g


def ticks(g, c, near, far):
    """Black arms from `near` to `far` pixels out of the centre (c, c), and the centre itself."""
    for d in range(near, far + 1):
        for x, y in ((c + d, c), (c - d, c), (c, c + d), (c, c - d)):
            g.put(x, y, BLACK)
    g.put(c, c, BLACK)


def cross(half, gap):
    g = Grid()
    ticks(g, 7, gap, half)
    g.rim(BLACK, WHITE, diagonal=False)
    return g


def pencil():
    g = Grid()
    g.bar(2.5, 11.5, 12.5, 1.5, 2.2, WHITE)      # the body, up to the eraser
    g.bar(11.0, 3.0, 13.5, 0.5, 2.2, BLACK)      # the eraser end, dark
    g.rim(WHITE, BLACK)
    g.bar(0.5, 14.5, 2.0, 13.0, 0.9, BLACK)      # the lead
    g.bar(3.5, 10.5, 11.5, 2.5, 0.5, BLACK)      # a line along the wood
    g.put(0, 14, BLACK)
    return g


def dropper(sign=None):
    g = Grid()
    g.bar(2.0, 13.5, 9.5, 6.0, 1.4, WHITE)       # the glass
    g.rim(WHITE, BLACK)
    g.disc(12.0, 3.5, 3.2, BLACK)                # the rubber bulb
    g.bar(8.5, 7.0, 10.5, 5.0, 1.8, BLACK)
    g.put(0, 15, BLACK), g.put(1, 14, BLACK)
    if sign:
        g.rect(9, 9, 16, 16, BLACK)
        g.rect(10, 10, 15, 15, WHITE)
        g.rect(11, 12, 14, 13, BLACK)
        if sign == 'plus':
            g.rect(12, 11, 13, 14, BLACK)
    return g


def brush():
    g = Grid()
    g.bar(6.5, 9.5, 14.0, 2.0, 1.1, WHITE)       # the handle
    g.rim(WHITE, BLACK)
    g.bar(1.5, 14.0, 4.5, 11.0, 1.9, BLACK)      # the wet bristles
    g.bar(4.0, 12.0, 6.5, 9.5, 1.6, BLACK)
    g.put(0, 15, BLACK)
    return g


def magnifier(sign):
    g = Grid()
    g.disc(6.5, 6.5, 5.0, WHITE)
    g.rim(WHITE, BLACK, diagonal=False)
    g.bar(11.0, 11.0, 15.0, 15.0, 1.6, BLACK)
    g.rect(4, 6, 8, 6, BLACK) if sign != 'equal' else None
    if sign == 'plus':
        g.rect(6, 4, 6, 8, BLACK)
    if sign == 'equal':
        g.rect(4, 5, 8, 5, BLACK), g.rect(4, 7, 8, 7, BLACK)
    return g


def hand(open_):
    """An open hand to move the view, or a fist while it holds."""
    g = Grid()
    if open_:
        for x0, top in ((3, 2), (6, 1), (9, 2), (12, 4)):
            g.rect(x0 + 1, top, x0 + 2, 9, WHITE)
        g.rect(2, 8, 14, 14, WHITE)
        g.bar(1.5, 7.5, 3.5, 10.5, 1.0, WHITE)   # the thumb
        g.rim(WHITE, BLACK, diagonal=False)
        for x in (6, 9, 12):
            g.rect(x, 5, x, 9, BLACK)
    else:
        for x0 in (3, 6, 9, 12):
            g.rect(x0 + 1, 3, x0 + 2, 6, WHITE)
        g.rect(3, 5, 14, 13, WHITE)
        g.rim(WHITE, BLACK, diagonal=False)
        for x in (6, 9, 12):
            g.rect(x, 3, x, 6, BLACK)
        g.rect(4, 2, 5, 2, BLACK)
    return g


def centre_mark():
    g = Grid()
    g.where(lambda x, y: 5.2 <= math.hypot(x - 8.5, y - 8.5) <= 6.3, BLACK)
    ticks(g, 8, 5, 8)
    g.rim(BLACK, WHITE, diagonal=False)
    return g


def bucket():
    g = Grid()
    g.where(lambda x, y: abs((x - 7) * 0.8 + (y - 7) * 0.6) <= 5.0 and
            abs(-(x - 7) * 0.6 + (y - 7) * 0.8) <= 4.0, WHITE)
    g.rim(WHITE, BLACK)
    g.bar(10.5, 3.5, 13.5, 12.5, 1.1, BLACK)     # the paint pouring out
    g.rect(13, 12, 13, 14, BLACK)
    g.bar(2.5, 5.5, 6.5, 0.8, 0.6, BLACK)        # the handle
    return g


def spray():
    g = Grid()
    g.rect(7, 7, 13, 18, WHITE)
    g.rect(9, 4, 11, 6, WHITE)
    g.rim(WHITE, BLACK, diagonal=False)
    g.rect(8, 11, 12, 11, BLACK)
    g.rect(4, 5, 8, 5, BLACK)                    # the nozzle
    for x, y in ((0, 2), (2, 0), (2, 4), (0, 6), (3, 2), (1, 8)):
        g.put(x, y, BLACK)
    return g


def spinner(frame):
    """A ball of black and white quarters, a little further round in each frame."""
    g = Grid()
    base = frame * math.pi / 8

    def quarter(x, y):
        return int(((math.atan2(y - 7.5, x - 7.5) - base) % (2 * math.pi)) / (math.pi / 2)) % 2
    g.where(lambda x, y: math.hypot(x - 7.5, y - 7.5) <= 6.5 and quarter(x, y) == 0, BLACK)
    g.where(lambda x, y: math.hypot(x - 7.5, y - 7.5) <= 6.5 and quarter(x, y) == 1, WHITE)
    g.rim(None, BLACK)
    g.rim(None, WHITE, diagonal=False)
    return g


def blink(frame):
    """An arrow pointing up at the stamp's place, black and white in turn."""
    g = Grid()
    body, edge = (BLACK, WHITE) if frame == 0 else (WHITE, BLACK)
    g.where(lambda x, y: 2 <= y <= 8 and abs(x - 6.5) <= (y - 1.0) * 0.75 + 0.2, body)
    g.rect(5, 8, 7, 13, body)
    g.rim(body, edge)
    g.put(6, 1, edge)
    return g


# id: (name, hot spot, picture)
CURSORS = {
    146: ('arrow', (1, 1), arrow),
    145: ('fist', (5, 2), lambda: hand(False)),
    128: ('tiny', (7, 7), lambda: cross(2, 1)),
    139: ('eyedropper', (0, 15), dropper),
    141: ('eyedropper minus', (0, 15), lambda: dropper('minus')),
    140: ('eyedropper plus', (0, 15), lambda: dropper('plus')),
    138: ('brush', (0, 15), brush),
    132: ('zoom equal', (6, 6), lambda: magnifier('equal')),
    133: ('zoom plus', (6, 6), lambda: magnifier('plus')),
    134: ('zoom minus', (6, 6), lambda: magnifier('minus')),
    130: ('pencil', (0, 14), pencil),
    129: ('crosshair', (7, 7), lambda: cross(7, 2)),
    131: ('grabber', (7, 7), lambda: hand(True)),
    135: ('center', (8, 8), centre_mark),
    137: ('bucket', (13, 14), bucket),
    136: ('spray', (0, 2), spray),
    300: ('spin 1', (7, 7), lambda: spinner(0)),
    301: ('spin 2', (7, 7), lambda: spinner(1)),
    302: ('spin 3', (7, 7), lambda: spinner(2)),
    303: ('spin 4', (7, 7), lambda: spinner(3)),
    200: ('blink 1', (6, 1), lambda: blink(0)),
    201: ('blink 2', (6, 1), lambda: blink(1)),
}
ANIMATED = {128: [300, 301, 302, 303], 129: [200, 201]}


def cursor(ident):
    name, hot, picture = CURSORS[ident]
    return svg.document(SIDE, SIDE, [picture().svg()], note='CURS %d: the %s pointer, 32 x 32, two '
                        'colours, hot spot (%d, %d).' % (ident, name, hot[0], hot[1]))
