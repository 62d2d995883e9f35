"""The program's own sheets: three clear-effect sheets, four border sheets, four pattern sheets
and the alphabet sheet, with the stamp-sheet table (STAM) and the border table (BORD) that
describe them."""
from . import borders, clears, font, glyphs, patterns, svg
from .style import INK

GAP = 2  # transparent pixels between pieces


class Sheet:
    """One sheet image and its STAM record."""

    def __init__(self, pixt, stamp_set, category, subcategory, size, body, note, cell=(0, 0),
                 cells=(0, 0), border=0, jump=0):
        self.pixt, self.stamp_set, self.category, self.subcategory = pixt, stamp_set, category, subcategory
        self.size, self.body, self.note = size, body, note
        self.cell, self.cells, self.border, self.jump = cell, cells, border, jump

    def document(self):
        return svg.document(self.size[0], self.size[1], self.body, note=self.note)

    def stam_line(self):
        return '%-9s %5d %2d %2d %3d %3d %2d %2d %d %d' % (
            self.stamp_set, self.category, self.subcategory, self.jump, self.cell[0], self.cell[1],
            self.cells[0], self.cells[1], self.border, self.pixt)


BORDER_SHEET_IDS = [150, 151, 152, 153]
BORDER_CATEGORIES = [3010, 3020, 3030, 3040]


def border_sheets():
    """The four border sheets and the BORD lines of their borders, in sheet order."""
    sheets, bord = [], []
    for n, group in enumerate(borders.catalogue()):
        pixt = BORDER_SHEET_IDS[n]
        half = (len(group) + 1) // 2
        columns = [group[:half], group[half:]]
        col_w = max(b.thick + b.side_length + b.sliver + 2 * GAP for b in group) + 2 * GAP
        body = []
        height = 0
        for c, column in enumerate(columns):
            y = GAP
            for b in column:
                x = GAP + c * col_w
                t, side, sliver = b.thick, b.side_length, b.sliver
                rects = {'corner': (x, y, t, t), 'side': (x + t + GAP, y, side, t),
                         'sliver': (x + t + GAP + side + GAP, y, sliver, t) if sliver else (0, 0, 0, 0)}
                for kind, (px, py, pw, ph) in rects.items():
                    if pw:
                        body.append(svg.at(px, py, b.piece(kind)))
                ltrb = lambda r: '%d %d %d %d' % (r[0], r[1], r[0] + r[2], r[1] + r[3])
                bord.append('%d %d  %s  %s  %s   # %s' % (pixt, b.klass, ltrb(rects['corner']),
                                                          ltrb(rects['side']), ltrb(rects['sliver']),
                                                          b.name))
                y += t + GAP
            height = max(height, y)
        size = (2 * col_w, height)
        sheets.append(Sheet(pixt, 'border', BORDER_CATEGORIES[n], 1, size, body,
                            'PIXT %d: border sheet %d, %d x %d, %d borders; each is a corner, a '
                            'side and a sliver in a row (rectangles in the BORD table).' % (
                                pixt, n + 1, size[0], size[1], len(group))))
    return sheets, bord


PATTERN_SHEET_IDS = [160, 161, 162, 163]
PATTERN_CATEGORIES = [4010, 4020, 4030, 4040]
PATTERN_BORDER = 2


def _cell_sheet(pixt, stamp_set, category, tiles, cols, cell, border, note, clip_prefix):
    """A sheet of cells laid out as stamp sheets are cut: cell k at column k mod cols."""
    rows = (len(tiles) + cols - 1) // cols
    w = cols * (cell[0] + border) + border
    h = rows * (cell[1] + border) + border
    body = []
    for k, tile in enumerate(tiles):
        x = border + (cell[0] + border) * (k % cols)
        y = border + (cell[1] + border) * (k // cols)
        ident = '%s%d' % (clip_prefix, k)
        body.append(svg.g([svg.clip(ident, svg.rect(0, 0, cell[0], cell[1])),
                           svg.g(tile, clip_path='url(#%s)' % ident)],
                          transform='translate(%d,%d)' % (x, y)))
    return Sheet(pixt, stamp_set, category, 1, (w, h), body, note % (pixt, w, h), cell=cell,
                 cells=(cols, rows), border=border)


def pattern_sheets():
    out = []
    for n, tiles in enumerate(patterns.catalogue()):
        # five tiles a row, or four for the sheet of eight: a sheet has no empty cells, since
        # every cell counts as a pattern
        cols = 5 if len(tiles) % 5 == 0 else 4
        out.append(_cell_sheet(PATTERN_SHEET_IDS[n], 'pattern', PATTERN_CATEGORIES[n], tiles, cols,
                               (patterns.T, patterns.T), PATTERN_BORDER,
                               'PIXT %%d: pattern sheet %d, %%d x %%d: tiles of 32 x 32 that repeat '
                               'seamlessly, 2 pixels apart.' % (n + 1), 'p%d_' % n))
    assert all(s.cells[0] * s.cells[1] == len(t) for s, t in zip(out, patterns.catalogue()))
    return out


# The letters in the order the alphabet keys expect: a-z 1-26, A-Z 27-52, 0-9 53-62, then signs.
ALPHABET = ('abcdefghijklmnopqrstuvwxyz' 'ABCDEFGHIJKLMNOPQRSTUVWXYZ' '0123456789'
            '?!&#$*@%-+"=' "'" '.()')
ALPHABET_SHEET_ID = 170
ALPHABET_CELL = (56, 72)
LETTER_PEN = 9      # pixels
LETTER_SCALE = 0.5  # pixels per font unit: capitals 50 pixels high


def letter(ch, colour):
    """One letter centred in its cell, in colour with a dark rim."""
    cw, ch_ = ALPHABET_CELL
    l, t, r, b = font.glyph_box(ch)
    # wide letters (M, W, m, w, @) are drawn a little smaller so that they keep inside the cell
    scale = min(LETTER_SCALE, (cw - LETTER_PEN - 8) / float(max(r - l, 1)))
    pen_units = LETTER_PEN / LETTER_SCALE  # the pen shrinks with the letter, keeping it open
    w = (r - l) * scale
    h = (b - t) * scale
    ox = (cw - w) / 2.0 - l * scale
    oy = (ch_ - h) / 2.0 - t * scale
    rim = font.text(ch, INK, pen_units + 4.0 / scale, spacing=0)
    body = font.text(ch, colour, pen_units, spacing=0)
    return [svg.at(round(ox, 2), round(oy, 2), [rim, body], scale=round(scale, 4))]


def alphabet_sheet():
    tiles = [letter(ch, glyphs.RAINBOW[k % 6]) for k, ch in enumerate(ALPHABET)]
    return _cell_sheet(ALPHABET_SHEET_ID, 'alphabet', 6010, tiles, 13, ALPHABET_CELL, 2,
                       'PIXT %d: the alphabet sheet, %d x %d: 78 letters in cells of 56 x 72, 2 '
                       'pixels apart, 13 a row: a-z, A-Z, 0-9, then ' + ALPHABET[62:].replace('%', '%%')
                       + '.', 'a')


CLEAR_SHEET_IDS = [140, 141, 142]


def clear_sheets():
    """Stamps 1-10 (bursts and sparkles), 11-18 (the flames of the fire clear), 19 (a puff of
    smoke) and 20 (the stand-in for a missing stamp)."""
    sparks = _cell_sheet(CLEAR_SHEET_IDS[0], 'clear', 1, [clears.burst(k) for k in range(10)], 5,
                         (40, 40), 2, 'PIXT %d: clear-effect stamps 1-10, %d x %d: bursts and '
                         'sparkles in cells of 40 x 40.', 'c')
    flames = _cell_sheet(CLEAR_SHEET_IDS[1], 'clear', 2, [clears.flame(k) for k in range(8)], 4,
                         (40, 48), 2, 'PIXT %d: clear-effect stamps 11-18, %d x %d: the flames '
                         'of the fire clear in cells of 40 x 48.', 'f')
    special = _cell_sheet(CLEAR_SHEET_IDS[2], 'clear', 3, [clears.puff(), clears.placeholder()], 2,
                          (48, 48), 2, 'PIXT %d: clear-effect stamps 19 and 20, %d x %d: a puff '
                          'of smoke and the stand-in for a missing stamp, cells of 48 x 48.', 'x')
    return [sparks, flames, special]
