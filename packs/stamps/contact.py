#!/usr/bin/env python3
"""Contact sheets of built stamp packs, through palette 128 as the program shows them, the
transparent white (255) in pale green so that the outlines of each stamp can be judged.

    contact.py OUTDIR PACK.MVA ...

Writes OUTDIR/NAME.png for each pack: its stamp sheets in STAM order, three to a row."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path[:0] = [os.path.join(HERE, '..', 'canvas'), os.path.join(HERE, '..', 'art')]

from artgen.palette import RGB  # noqa: E402
from contact import entries, pixt_image, write_png  # noqa: E402

STAMP_SET = 1
CLEAR = (200, 235, 200)
GAP = 8


def stamp_sheets(res):
    stam = res[('STAM', 128)]
    out = []
    for k in range(struct.unpack_from('<H', stam, 2)[0]):
        fields = struct.unpack_from('<BB9h', stam, 4 + 20 * k)
        if fields[0] == STAMP_SET:
            out.append(pixt_image(res[('PIXT', fields[10])]))
    return out


def contact(path, images, cols=3):
    cw = max(w for w, _, _ in images)
    ch = max(h for _, h, _ in images)
    rows_n = (len(images) + cols - 1) // cols
    width, height = cols * (cw + GAP) + GAP, rows_n * (ch + GAP) + GAP
    canvas = [bytearray(b'\x60\x60\x60' * width) for _ in range(height)]
    for k, (w, h, rows) in enumerate(images):
        x0, y0 = GAP + (k % cols) * (cw + GAP), GAP + (k // cols) * (ch + GAP)
        for y in range(h):
            line = canvas[y0 + y]
            line[x0 * 3:(x0 + w) * 3] = b''.join(
                bytes(CLEAR if v == 255 else RGB[v]) for v in rows[y])
    write_png(path, width, height, canvas)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    for pack in sys.argv[2:]:
        name = os.path.splitext(os.path.basename(pack))[0]
        contact(os.path.join(sys.argv[1], name + '.png'),
                stamp_sheets(entries(open(pack, 'rb').read())))


if __name__ == '__main__':
    main()
