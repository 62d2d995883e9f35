"""The shared look: outline pen, button faces, frames of plain and selected controls."""
from . import svg
from .palette import C

INK = C('black')        # every outline
PANEL = C('sand', 1)    # the panel strips' colour (the interface's "dead" colour)
FACE = C('white')       # a button at rest
LIP = C('sand', 3)      # the raised edge under a button at rest
LIT = C('yellow', 1)    # the face of a pressed or chosen button
LIT_RING = C('red', 3)  # the ring round a pressed or chosen button

PLAIN, LIT_STATE = 0, 1


def button(x, y, w, h, state, r=6, lip=4):
    """A rounded push button filling the pixel box (x, y, w, h), its outline 1 pixel inside the
    box. At rest it stands on a darker lip; pressed it sits down on the lip, yellow, ringed red.
    Returns (svg, dy): dy is how far the face content moves down when pressed."""
    x0, y0, w0, h0 = x + 2, y + 2, w - 4, h - 4
    if state == PLAIN:
        return [svg.rect(x0, y0, w0, h0, fill=LIP, stroke=INK, sw=2, rx=r),
                svg.rect(x0 + 1, y0 + 1, w0 - 2, h0 - 1 - lip, fill=FACE, rx=r - 1),
                svg.path('M%d,%d H%d' % (x0 + r - 2, y0 + h0 - lip + 0.5, x0 + w0 - r + 2),
                         stroke=C('sand', 4), sw=1)], 0
    return [svg.rect(x0 + 1, y0 + 1, w0 - 2, h0 - 2, fill=LIT, stroke=LIT_RING, sw=4, rx=r),
            svg.rect(x0, y0, w0, h0, stroke=INK, sw=1, rx=r)], lip - 1
