"""The pointers: 32 x 32 pictures in two colours (black and white) on nothing, each with its hot
spot, the pixel that marks where the pointer points. Shapes are drawn white with a black rim, or
black with a white rim, so that they show on any painting."""
import math

from . import svg
from .palette import C

B, W = C('black'), C('white')


def rimmed(shape_fn, body=W, rim=B, width=1.0):
    """The shape painted `body` with a `rim` of the given width around it."""
    return [shape_fn(fill=body, stroke=rim, sw=width * 2, stroke_linejoin='miter',
                     stroke_linecap='square'), shape_fn(fill=body)]


def halo(element_fn, ink=B, glow=W, width=1.5, glow_width=3.5):
    """Lines drawn in ink over a wider white glow."""
    return [element_fn(stroke=glow, sw=glow_width), element_fn(stroke=ink, sw=width)]


def arrow():
    pts = [(1, 1), (1, 17), (5, 13.5), (8, 20), (11, 18.8), (8, 12.5), (13, 12.5)]
    return [svg.polygon(pts, fill=W, stroke=B, sw=1.2, stroke_linejoin='miter')]


def crosshair():
    d = 'M7.5,0 V6 M7.5,9 V15 M0,7.5 H6 M9,7.5 H15'
    return halo(lambda **kw: svg.path(d, stroke_linecap='square', **kw), width=1, glow_width=3) + [
        svg.rect(7, 7, 1, 1, fill=B)]


def tiny():
    d = 'M7.5,5 V10 M5,7.5 H10'
    return halo(lambda **kw: svg.path(d, stroke_linecap='square', **kw), width=1, glow_width=3)


def pencil():
    body = 'M0,14 L2,9 L11,0 L15,4 L6,13 Z'
    return [svg.path(body, fill=W, stroke=B, sw=1.2),
            svg.path('M0,14 L1,11 L3,13 Z', fill=B),
            svg.path('M2,9 L6,13 M9,2 L13,6', stroke=B, sw=1)]


def dropper(sign=None):
    out = [svg.path('M0,15 L1,12 L9,4 L11,6 L3,14 Z', fill=W, stroke=B, sw=1.2),
           svg.path('M8,3 L12,7 L14,5 C16,3 15,0 13,0 C12,0 11,0.5 10,1.5 Z', fill=B, stroke=B, sw=1),
           svg.path('M0,15 L1,13 L2,14 Z', fill=B)]
    if sign:
        out += [svg.rect(8, 10, 9, 9, fill=W, stroke=B, sw=1)]
        out.append(svg.path('M10,14.5 H15' + (' M12.5,12 V17' if sign == 'plus' else ''), stroke=B,
                            sw=1.6, stroke_linecap='butt'))
    return out


def brush():
    return [svg.path('M0,15 C0,12 1,10 3,9 L6,12 C5,14 3,15 0,15 Z', fill=B, stroke=B, sw=1),
            svg.path('M4,8 L7,11 L9,9 L6,6 Z', fill=W, stroke=B, sw=1),
            svg.path('M6,6 L14,0 L15,1 L9,9 Z', fill=W, stroke=B, sw=1.2)]


def magnifier(sign):
    out = [svg.path('M10,10 L15,15', stroke=B, sw=4, stroke_linecap='round'),
           svg.circle(6, 6, 5.5, fill=W, stroke=B, sw=1.4)]
    if sign == 'plus':
        out.append(svg.path('M3.5,6 H8.5 M6,3.5 V8.5', stroke=B, sw=1.3, stroke_linecap='butt'))
    elif sign == 'minus':
        out.append(svg.path('M3.5,6 H8.5', stroke=B, sw=1.3, stroke_linecap='butt'))
    else:
        out.append(svg.path('M3.5,4.8 H8.5 M3.5,7.2 H8.5', stroke=B, sw=1.1, stroke_linecap='butt'))
    return out


def hand(open_):
    """An open hand for moving the view, or a fist while it is held."""
    if open_:
        d = ('M4,14 L1,9 C0.5,8 1.5,7 2.5,7.5 L4,9 V3 C4,2 6,2 6,3 V7 V1.5 C6,0.5 8,0.5 8,1.5 V7 '
             'V2 C8,1 10,1 10,2 V7.5 V4 C10,3 12,3 12,4 V10 C12,13 11,15 9,15 H6 C5,15 4.5,14.5 4,14 Z')
        lines = 'M6,7 V4 M8,7 V3 M10,7.5 V5'
    else:
        d = ('M3,8 C3,6 4,4 5,4 C5,3 7,3 7,4 C7,2.5 9,2.5 9,4 C9,3 11,3 11,4.5 C12,4.5 13,5 13,6.5 '
             'V10 C13,13 11.5,15 9.5,15 H6.5 C4.5,15 3,13 3,11 Z')
        lines = 'M5,4 V7 M7,4 V7 M9,4 V7 M11,4.5 V7'
    return [svg.path(d, fill=W, stroke=B, sw=1.2), svg.path(lines, stroke=B, sw=0.9)]


def center():
    d = 'M8.5,0 V5 M8.5,12 V17 M0,8.5 H5 M12,8.5 H17'
    return [svg.circle(8.5, 8.5, 6, stroke=W, sw=3), svg.circle(8.5, 8.5, 6, stroke=B, sw=1.2)] + halo(
        lambda **kw: svg.path(d, stroke_linecap='butt', **kw), width=1.2, glow_width=3) + [
        svg.rect(8, 8, 1, 1, fill=B)]


def bucket():
    body = svg.path('M2,6 L9,1 L15,9 L8,14 Z', fill=W, stroke=B, sw=1.3)
    paint = svg.path('M9,1 C11,0 12,1 11.5,2.5 L15,9 C16,11 15,12.5 14,13 C13,13.5 13.2,14 13,14 '
                     'C12.8,14 13,12.5 12.5,11 Z', fill=B)
    handle = svg.path('M2,6 C0,3 4,-1 7,2', stroke=B, sw=1)
    return [body, paint, handle]


def spray():
    mist = [svg.rect(x, y, 1, 1, fill=B) for x, y in ((0, 2), (1, 0), (2, 4), (0, 5), (3, 1), (1, 7))]
    can = [svg.rect(7, 7, 7, 11, fill=W, stroke=B, sw=1.2, rx=1),
           svg.path('M7.5,7 C8,5 13,5 13.5,7 Z', fill=B),
           svg.rect(8.5, 2.5, 3, 3, fill=W, stroke=B, sw=1),
           svg.path('M8.5,3.5 H5', stroke=B, sw=1.2, stroke_linecap='butt'),
           svg.path('M8,11 H13', stroke=B, sw=1)]
    return mist + can


def spinner(frame):
    """A ball of four black and white quarters, turned a little further each frame."""
    out = [svg.circle(7.5, 7.5, 7, fill=W, stroke=B, sw=1.2)]
    for q in (0, 2):
        a0 = math.radians(frame * 22.5 + q * 90)
        a1 = a0 + math.pi / 2
        out.append(svg.path('M7.5,7.5 L%.2f,%.2f A6.4,6.4 0 0 1 %.2f,%.2f Z' % (
            7.5 + 6.4 * math.cos(a0), 7.5 + 6.4 * math.sin(a0), 7.5 + 6.4 * math.cos(a1),
            7.5 + 6.4 * math.sin(a1)), fill=B))
    return out


def blink(frame):
    """An arrow pointing up at the stamp's place, black and white in turn."""
    pts = [(6, 1), (11.5, 8), (8, 8), (8, 14), (4, 14), (4, 8), (0.5, 8)]
    body, rim = (B, W) if frame == 0 else (W, B)
    return [svg.polygon(pts, fill=body, stroke=rim, sw=1.5, stroke_linejoin='miter')]


# id: (name, hot spot, picture)
CURSORS = {
    146: ('arrow', (1, 1), arrow),
    145: ('fist', (5, 2), lambda: hand(False)),
    128: ('tiny', (7, 7), tiny),
    139: ('eyedropper', (0, 15), dropper),
    141: ('eyedropper minus', (0, 15), lambda: dropper('minus')),
    140: ('eyedropper plus', (0, 15), lambda: dropper('plus')),
    138: ('brush', (0, 15), brush),
    132: ('zoom equal', (6, 6), lambda: magnifier('equal')),
    133: ('zoom plus', (6, 6), lambda: magnifier('plus')),
    134: ('zoom minus', (6, 6), lambda: magnifier('minus')),
    130: ('pencil', (0, 14), pencil),
    129: ('crosshair', (7, 7), crosshair),
    131: ('grabber', (7, 7), lambda: hand(True)),
    135: ('center', (8, 8), center),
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
    return svg.document(32, 32, picture(), note='CURS %d: the %s pointer, 32 x 32, two colours, hot '
                        'spot (%d, %d).' % (ident, name, hot[0], hot[1]))
