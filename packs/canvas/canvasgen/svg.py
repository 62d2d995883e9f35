"""The program art's SVG writer, taking nested lists of elements, with pictures whose edges may
be drawn unsmoothed and whose numbers are rounded to two places."""
import re

from artgen import svg as art
from artgen.svg import circle, ellipse, line, path, polygon, polyline, rect  # noqa: F401

_DECIMAL = re.compile(r'-?\d+\.\d+')


def flatten(items):
    for item in items:
        if isinstance(item, (list, tuple)):
            yield from flatten(item)
        else:
            yield item


def g(children, transform=None, **kw):
    return art.g(list(flatten(children)), transform=transform, **kw)


def _round(match):
    text = ('%.2f' % float(match.group())).rstrip('0').rstrip('.')
    return '0' if text == '-0' else text


def document(width, height, children, note=None, crisp=False):
    """A whole SVG file of the given size in pixels. crisp turns off the smoothing of edges, so
    that every outlined area is one colour right up to its outline."""
    text = art.document(width, height, list(flatten(children)), note)
    head, body = text.split('<svg ', 1)
    if crisp:
        body = 'shape-rendering="crispEdges" ' + body
    return head + '<svg ' + _DECIMAL.sub(_round, body)
