"""SVG elements written as text; every picture is built from these strings."""
import re

_LONG = re.compile(r'-?\d+\.\d{3,}')


def num(v):
    if isinstance(v, float):
        s = ('%.2f' % v).rstrip('0').rstrip('.')
        return '0' if s == '-0' else s
    return str(v)


def _attrs(kw):
    return ''.join(' %s="%s"' % (k.rstrip('_').replace('_', '-'), num(v))
                   for k, v in kw.items() if v is not None)


def el(tag, children=None, **kw):
    if not children:
        return '<%s%s/>' % (tag, _attrs(kw))
    if isinstance(children, (list, tuple)):
        children = '\n'.join(c for c in flatten(children) if c)
    return '<%s%s>\n%s\n</%s>' % (tag, _attrs(kw), children, tag)


def flatten(items):
    for item in items:
        if isinstance(item, (list, tuple)):
            yield from flatten(item)
        else:
            yield item


def g(children, transform=None, **kw):
    return el('g', list(children), transform=transform, **kw)


def at(x, y, children, scale=None, rotate=None):
    """children moved to (x, y), then rotated and scaled about that point."""
    t = 'translate(%s,%s)' % (num(x), num(y))
    if rotate:
        t += ' rotate(%s)' % num(rotate)
    if scale is not None:
        t += (' scale(%s,%s)' % (num(scale[0]), num(scale[1])) if isinstance(scale, tuple)
              else ' scale(%s)' % num(scale))
    return g(children, transform=t)


def _paint(fill, stroke, sw, kw):
    kw.setdefault('fill', fill if fill is not None else 'none')
    if stroke is not None:
        kw['stroke'] = stroke
        kw['stroke_width'] = sw if sw is not None else 2
        kw.setdefault('stroke_linejoin', 'round')
        kw.setdefault('stroke_linecap', 'round')
    return kw


def rect(x, y, w, h, fill=None, stroke=None, sw=None, rx=None, **kw):
    return el('rect', x=x, y=y, width=w, height=h, rx=rx, **_paint(fill, stroke, sw, kw))


def circle(cx, cy, r, fill=None, stroke=None, sw=None, **kw):
    return el('circle', cx=cx, cy=cy, r=r, **_paint(fill, stroke, sw, kw))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, **kw):
    return el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry, **_paint(fill, stroke, sw, kw))


def path(d, fill=None, stroke=None, sw=None, **kw):
    return el('path', d=d, **_paint(fill, stroke, sw, kw))


def line(x1, y1, x2, y2, stroke, sw=2, **kw):
    return el('line', x1=x1, y1=y1, x2=x2, y2=y2, **_paint(None, stroke, sw, kw))


def pts(points):
    return ' '.join('%s,%s' % (num(x), num(y)) for x, y in points)


def polygon(points, fill=None, stroke=None, sw=None, **kw):
    return el('polygon', points=pts(points), **_paint(fill, stroke, sw, kw))


def polyline(points, stroke, sw=2, **kw):
    return el('polyline', points=pts(points), **_paint(None, stroke, sw, kw))


def document(width, height, children, note=None, crisp=False):
    """A whole SVG file of the given size in pixels. crisp turns off smoothing of edges, so that
    every outlined area is one colour to its edge."""
    head = '<?xml version="1.0" encoding="UTF-8"?>\n'
    if note:
        head += '<!-- %s -->\n' % note.replace('--', '-')
    body = el('svg', list(children), xmlns='http://www.w3.org/2000/svg', width=width,
              height=height, viewBox='0 0 %d %d' % (width, height),
              shape_rendering='crispEdges' if crisp else None)
    return head + _LONG.sub(lambda m: num(round(float(m.group()), 2)), body) + '\n'
