"""The layout every stamp sheet of the stamp packs shares, and the lines that list a sheet:
cells of CELL pixels with BORDER pixels between and around them, four columns and two rows at
most, and a pre-shrunk copy at half the size (its PIXT id one more) for the stamp bar."""

CELL = 96
BORDER = 4
COLUMNS = 4
PER_SHEET = 8
# The first PIXT id of each pack's own sheets and of its clip-art sheets (two ids a sheet).
OWN_FIRST_ID = {1: 5000, 2: 6000}
CLIPART_FIRST_ID = {1: 5200, 2: 6200}


def grid(n):
    """Columns and rows for n stamps (1 .. 8), with no cell left empty."""
    if not 0 < n <= PER_SHEET:
        raise ValueError('a sheet holds 1 to %d stamps, not %d' % (PER_SHEET, n))
    return (COLUMNS, 2) if n == PER_SHEET else (n, 1)


def sheet_size(cols, rows):
    return cols * (CELL + BORDER) + BORDER, rows * (CELL + BORDER) + BORDER


def cell_origin(k, cols):
    return BORDER + (k % cols) * (CELL + BORDER), BORDER + (k // cols) * (CELL + BORDER)


def pixt_lines(ident, source, cols, rows):
    w, h = sheet_size(cols, rows)
    return ['PIXT %d %s' % (ident, source),
            'PIXT %d %s size=%dx%d' % (ident + 1, source, w // 2, h // 2)]


def stam_lines(category, sub, jump, ident, cols, rows):
    return ['stamp      %d %2d %d %d %d %d %d %d %d' % (category, sub, jump, CELL, CELL, cols, rows,
                                                         BORDER, ident),
            'preshrunk  %d %2d 0 %d %d %d %d %d %d' % (category, sub, CELL // 2, CELL // 2, cols,
                                                        rows, BORDER // 2, ident + 1)]
