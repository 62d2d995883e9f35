"""A few helpers that write SVG elements as text; pictures are built from these strings."""


def _num(v):
    if isinstance(v, float):
        s = '%.2f' % v
        s = s.rstrip('0').rstrip('.')
        return '0' if s == '-0' else s
    return str(v)


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip('_').replace('_', '-')
        out.append(' %s="%s"' % (name, _num(v)))
    return ''.join(out)


def el(tag, children=None, **kw):
    if children is None or children == '' or children == []:
        return '<%s%s/>' % (tag, _attrs(kw))
    if isinstance(children, (list, tuple)):
        children = '\n'.join(c for c in children if c)
    return '<%s%s>\n%s\n</%s>' % (tag, _attrs(kw), children, tag)


def g(children, transform=None, **kw):
    return el('g', children, transform=transform, **kw)


def at(x, y, children, scale=None, rotate=None):
    t = 'translate(%s,%s)' % (_num(x), _num(y))
    if rotate is not None:
        t += ' rotate(%s)' % _num(rotate)
    if scale is not None:
        if isinstance(scale, tuple):
            t += ' scale(%s,%s)' % (_num(scale[0]), _num(scale[1]))
        else:
            t += ' scale(%s)' % _num(scale)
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
    return ' '.join('%s,%s' % (_num(x), _num(y)) for x, y in points)


def polygon(points, fill=None, stroke=None, sw=None, **kw):
    return el('polygon', points=pts(points), **_paint(fill, stroke, sw, kw))


def polyline(points, stroke, sw=2, **kw):
    return el('polyline', points=pts(points), **_paint(None, stroke, sw, kw))


def clip(ident, children):
    return el('clipPath', children, id=ident)


def document(width, height, children, note=None):
    """A whole SVG file of the given size in pixels; `note` becomes a leading comment."""
    head = '<?xml version="1.0" encoding="UTF-8"?>\n'
    if note:
        head += '<!-- %s -->\n' % note.replace('--', '-')
    body = el('svg', children, xmlns='http://www.w3.org/2000/svg', width=width, height=height,
              viewBox='0 0 %d %d' % (width, height))
    return head + body + '\n'
