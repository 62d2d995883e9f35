#!/usr/bin/env python3
"""Builds the resource list of a stamp pack: its own stamp sheets (a committed list and STAM
table written by generate.py) and sheets of clip art from the openclipart-png package, made at
build time from the pictures that clipart-N.txt names. A picture that is not installed, or not a
PNG of sensible size, is left out, so the pack builds, smaller, without the package.

    clipart.py PACK SOURCE_FOLDER CLIPART_ROOT OUTPUT_FOLDER

writes OUTPUT_FOLDER/art-stamps-PACK.list, its STAM table stamps-PACK.txt and the sheets
clipart-PACK/sheet-NN.svg, each picture drawn into its cell from the PNG file's own bytes.
"""
import base64
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout  # noqa: E402

MAX_SIDE = 4000  # larger pictures would take hundreds of megabytes to draw


def read_names(path):
    """[(category, [picture path ...])] in the file's order."""
    cats = []
    with open(path) as f:
        for n, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            if line.startswith('category '):
                cats.append((int(line.split()[1]), []))
            elif not cats:
                raise SystemExit('%s:%d: a picture before the first category' % (path, n))
            else:
                cats[-1][1].append(line)
    return cats


def png_size(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', data[16:24])


def usable(root, name):
    """The PNG's bytes, or None when it is missing or unusable."""
    try:
        with open(os.path.join(root, name), 'rb') as f:
            data = f.read()
    except OSError:
        return None
    size = png_size(data)
    if not size or not 0 < size[0] <= MAX_SIDE or not 0 < size[1] <= MAX_SIDE:
        return None
    return data


def sheet_svg(pictures):
    cols, rows = layout.grid(len(pictures))
    w, h = layout.sheet_size(cols, rows)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (w, h, w, h)]
    for k, data in enumerate(pictures):
        x, y = layout.cell_origin(k, cols)
        out.append('<image x="%d" y="%d" width="%d" height="%d" preserveAspectRatio="xMidYMid '
                   'meet" href="data:image/png;base64,%s"/>'
                   % (x, y, layout.CELL, layout.CELL, base64.b64encode(data).decode('ascii')))
    out.append('</svg>\n')
    return '\n'.join(out)


def main(argv):
    if len(argv) != 5:
        raise SystemExit(__doc__)
    pack, source, root, output = int(argv[1]), argv[2], argv[3], argv[4]
    os.makedirs(os.path.join(output, 'clipart-%d' % pack), exist_ok=True)
    with open(os.path.join(source, 'own-%d.txt' % pack)) as f:
        stam = [f.read().rstrip('\n')]
    lines = ['# art-stamps-%d, written by the build (packs/stamps/clipart.py).' % pack,
             'PLTT 128 "%s"' % os.path.join(source, '..', 'palette', 'palette128.txt'),
             'STAM 128 stamps-%d.txt' % pack,
             'include "%s"' % os.path.join(source, 'art-stamps-%d-own.list' % pack)]
    ident = layout.CLIPART_FIRST_ID[pack]
    missing = 0
    for category, names in read_names(os.path.join(source, 'clipart-%d.txt' % pack)):
        pictures = [p for p in (usable(root, n) for n in names) if p is not None]
        missing += len(names) - len(pictures)
        for sub, start in enumerate(range(0, len(pictures), layout.PER_SHEET), 2):
            chunk = pictures[start:start + layout.PER_SHEET]
            name = 'clipart-%d/sheet-%d.svg' % (pack, ident)
            with open(os.path.join(output, name), 'w') as f:
                f.write(sheet_svg(chunk))
            cols, rows = layout.grid(len(chunk))
            lines += layout.pixt_lines(ident, name, cols, rows)
            stam += layout.stam_lines(category, sub, 0, ident, cols, rows)
            ident += 2
    with open(os.path.join(output, 'stamps-%d.txt' % pack), 'w') as f:
        f.write('\n'.join(stam) + '\n')
    with open(os.path.join(output, 'art-stamps-%d.list' % pack), 'w') as f:
        f.write('\n'.join(lines) + '\n')
    if missing:
        print('art-stamps-%d: %d clip-art pictures not installed or unusable, left out'
              % (pack, missing))


if __name__ == '__main__':
    main(sys.argv)
