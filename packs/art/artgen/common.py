"""Pieces shared by the program's screens: their frames, the cancel and OK buttons, radio
buttons, confetti."""
import math

from . import buttons, glyphs, style, svg, tools
from .palette import C
from .style import INK


def screen_back(w, h, colour, edge=None, radius=14):
    """A screen's background: a rounded card with a thick dark rim on a darker edge."""
    edge = edge or C('sand', 3)
    return [svg.rect(0, 0, w, h, fill=edge),
            svg.rect(4, 4, w - 8, h - 8, fill=colour, stroke=INK, sw=3, rx=radius)]


def confetti(box, n, seed, colours=None, r=(3, 6), avoid=()):
    """Scattered dots, stars and hearts inside box, away from the rectangles in `avoid`."""
    colours = colours or glyphs.RAINBOW
    x0, y0, w, h = box
    rnd = glyphs.Dots(seed)
    out = []
    tries = 0
    while len(out) < n and tries < n * 40:
        tries += 1
        x = x0 + rnd.next() * w
        y = y0 + rnd.next() * h
        size = r[0] + rnd.next() * (r[1] - r[0])
        kind = int(rnd.next() * 3)
        col = colours[int(rnd.next() * len(colours)) % len(colours)]
        if any(ax - size - 3 <= x <= ax + aw + size + 3 and ay - size - 3 <= y <= ay + ah + size + 3
               for ax, ay, aw, ah in avoid):
            continue
        x, y, size = round(x, 1), round(y, 1), round(size, 1)
        if kind == 0:
            out.append(svg.circle(x, y, size, fill=col, stroke=INK, sw=1))
        elif kind == 1:
            out.append(tools.star(x, y, size * 1.5, col, sw=1))
        else:
            out.append(svg.path(tools.heart_path(x, y, size), fill=col, stroke=INK, sw=1))
    return out


def cross(cx, cy, s, colour, sw=4):
    return svg.g([svg.line(cx - s, cy - s, cx + s, cy + s, INK, sw=sw + 2.5),
                  svg.line(cx + s, cy - s, cx - s, cy + s, INK, sw=sw + 2.5),
                  svg.line(cx - s, cy - s, cx + s, cy + s, colour, sw=sw),
                  svg.line(cx + s, cy - s, cx - s, cy + s, colour, sw=sw)])


def check(cx, cy, s, colour, sw=4):
    d = 'M%s,%s L%s,%s L%s,%s' % (cx - s, cy, cx - s * 0.35, cy + s * 0.7, cx + s, cy - s * 0.8)
    return svg.g([svg.path(d, stroke=INK, sw=sw + 2.5), svg.path(d, stroke=colour, sw=sw)])


def cancel_button(x, y, state, w=46, h=24):
    """The cancel button: a red cross."""
    frame, dy = style.button(x, y, w, h, state, r=6, lip=3)
    return svg.g(frame + [cross(x + w / 2.0, y + h / 2.0 - 1 + dy, 4.5, C('red', 3), sw=3)])


def ok_button(x, y, state, w=43, h=43):
    """The OK button: a big green tick."""
    frame, dy = style.button(x, y, w, h, state, r=8, lip=4)
    return svg.g(frame + [check(x + w / 2.0, y + h / 2.0 - 1 + dy, 11, C('grass', 3), sw=5)])


def radio(x, y, selected, w=14, h=17):
    """A round choice button in the box (x, y, w, h); chosen, it holds a green dot."""
    cx, cy, r = x + w / 2.0, y + 7.5, 6
    out = [svg.circle(cx, cy + 1.5, r, fill=C('grey', 8)),
           svg.circle(cx, cy, r, fill=C('white'), stroke=INK, sw=1.5)]
    if selected:
        out.append(svg.circle(cx, cy, 3.5, fill=C('grass', 4)))
    return svg.g(out)


def sign_on(cx, cy):
    return check(cx, cy, 6, C('grass', 3), sw=3)


def sign_off(cx, cy):
    return cross(cx, cy, 5, C('red', 3), sw=3)


def speaker(cx, cy, s, on):
    """A loudspeaker, with sound waves when on and a cross when off."""
    body = svg.polygon([(cx - s, cy - s * 0.45), (cx - s * 0.45, cy - s * 0.45), (cx + s * 0.2, cy - s),
                        (cx + s * 0.2, cy + s), (cx - s * 0.45, cy + s * 0.45),
                        (cx - s, cy + s * 0.45)], fill=C('sky', 3), stroke=INK, sw=2)
    out = [body]
    if on:
        for k in (1, 2):
            rr = s * 0.45 * k
            out.append(svg.path('M%s,%s A%s,%s 0 0 1 %s,%s' % (
                cx + s * 0.35 + rr * math.cos(math.radians(-45)), cy + rr * math.sin(math.radians(-45)),
                rr, rr, cx + s * 0.35 + rr * math.cos(math.radians(45)),
                cy + rr * math.sin(math.radians(45))), stroke=INK, sw=2.5))
    else:
        out.append(cross(cx + s * 0.85, cy, s * 0.32, C('red', 3), sw=2.5))
    return svg.g(out)


def printer(cx, cy, s, on):
    out = [svg.g(buttons.printer(0, 0), transform='translate(%s,%s) scale(%s)' % (cx, cy, s / 9.0))]
    if not on:
        out.append(cross(cx + s * 1.3, cy + s * 0.3, s * 0.35, C('red', 3), sw=2.5))
    return svg.g(out)


def window_picture(x, y, w, h, menu):
    """A little program window, with a menu bar or without."""
    out = [svg.rect(x, y, w, h, fill=C('white'), stroke=INK, sw=2, rx=2),
           svg.rect(x, y, w, 6, fill=C('blue', 3), stroke=INK, sw=2, rx=2)]
    if menu:
        out.append(svg.rect(x + 1, y + 6, w - 2, 5, fill=C('grey', 3)))
        for i in range(3):
            out.append(svg.rect(x + 4 + i * 9, y + 7.5, 6, 2, fill=INK))
        out.append(svg.line(x + 1, y + 11, x + w - 1, y + 11, INK, sw=1))
    out.append(glyphs.picture_card(x + 6, y + (15 if menu else 11), w - 12, h - (20 if menu else 16)))
    return svg.g(out)
