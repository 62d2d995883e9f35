#!/usr/bin/env python3
"""Contact sheets of built canvas packs, through palette 128 as the program shows them.

    contact.py OUTDIR PACK.MVA ...

Writes OUTDIR/thumbnails.png (every thumbnail, in pack and STAM order) and, per category,
OUTDIR/CATEGORY-N.png (the full pictures at half size, twelve to a sheet)."""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, '..', 'art'))

from artgen.palette import RGB  # noqa: E402


def entries(data):
    if data[:4] != b'MVRS':
        raise ValueError('not a resource file')
    n = struct.unpack_from('<I', data, 8)[0]
    out = {}
    for k in range(n):
        kind, ident, _, _, off, size = struct.unpack_from('<4shHIII', data, 16 + 20 * k)
        out[(kind.decode(), ident)] = data[off:off + size]
    return out


def expand_lzw(data):
    size = struct.unpack_from('<I', data, 0)[0]
    out = bytearray()
    pos, width = 32, 9
    bits = len(data) * 8

    def code():
        nonlocal pos
        if pos + width > bits:
            raise ValueError('code stream ends early')
        v = 0
        for _ in range(width):
            v = v << 1 | (data[pos >> 3] >> (7 - (pos & 7))) & 1
            pos += 1
        return v

    table = [bytes([i]) for i in range(256)] + [b'', b'']
    old = code()
    out += table[old]
    while len(out) < size:
        cd = code()
        if cd == 257:
            break
        if cd == 256:
            table, width = table[:258], 9
            old = code()
            if old == 257:
                break
            out += table[old]
            continue
        s = table[cd] if cd < len(table) else table[old] + table[old][:1]
        out += s
        table.append(table[old] + s[:1])
        if len(table) == (1 << width) and width < 12:
            width += 1
        old = cd
    return bytes(out[:size])


def pixt_image(res):
    row_bytes, _, _, w, h = struct.unpack_from('<hhhhh', res, 0)
    flags, nmap = res[10], struct.unpack_from('<H', res, 14)[0]
    pixels = res[16 + (nmap + 1) // 2 * 2:]
    if flags & 16:
        pixels = expand_lzw(pixels)
    rows = [pixels[(h - 1 - y) * row_bytes:(h - 1 - y) * row_bytes + w] for y in range(h)]
    return w, h, rows


def write_png(path, w, h, rgb_rows):
    raw = b''.join(b'\0' + bytes(row) for row in rgb_rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))


def sheet(path, images, cols, cell, scale):
    cw, ch = cell
    rows_n = (len(images) + cols - 1) // cols
    width, height = cols * (cw + 8) + 8, rows_n * (ch + 8) + 8
    canvas = [bytearray(b'\x60\x60\x60' * width) for _ in range(height)]
    for k, (w, h, rows) in enumerate(images):
        x0, y0 = 8 + (k % cols) * (cw + 8), 8 + (k // cols) * (ch + 8)
        for y in range(min(ch, h // scale)):
            src = rows[y * scale]
            line = canvas[y0 + y]
            for x in range(min(cw, w // scale)):
                line[(x0 + x) * 3:(x0 + x) * 3 + 3] = bytes(RGB[src[x * scale]])
    write_png(path, width, height, canvas)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    thumbs, fulls = [], {}
    for pack in sys.argv[2:]:
        res = entries(open(pack, 'rb').read())
        stam = res[('STAM', 128)]
        for k in range(struct.unpack_from('<H', stam, 2)[0]):
            fields = struct.unpack_from('<BB9h', stam, 4 + 20 * k)
            category, ident = fields[2], fields[10]
            thumbs.append(pixt_image(res[('PIXT', ident)]))
            fulls.setdefault(category, []).append(pixt_image(res[('PIXT', ident + 1)]))
    sheet(os.path.join(outdir, 'thumbnails.png'), thumbs, 10, (128, 96), 1)
    for category, images in fulls.items():
        for n in range(0, len(images), 12):
            sheet(os.path.join(outdir, '%d-%d.png' % (category, n // 12 + 1)), images[n:n + 12], 3,
                  (320, 240), 2)


if __name__ == '__main__':
    main()
