"""The panel pictures: the tool grid (PIXT 186) and every other grid and button (PIXT 187).

Each item's plain picture lies at its rectangle, its pressed or chosen picture `verh` pixels
further right; grid cells are laid out as the panels cut them (neighbouring cells share `border`
pixels)."""
from functools import partial

from . import buttons, glyphs, style, svg, tools
from .style import INK

# name, top-left, (columns, rows), (cell width, height), border, verh, order, cell picture
GRIDS = [
    ('LEVEL_GRID', (1, 70), (3, 1), (28, 24), 2, 81, 'LRTB', glyphs.level),
    ('FSOVAL_GRID', (244, 248), (2, 1), (30, 31), 0, 61, 'LRTB',
     lambda k, w, h: glyphs.solid_or_hollow('oval', k == 1, w, h, glyphs.C('grass', 3))),
    ('FSRECT_GRID', (244, 280), (2, 1), (30, 31), 0, 61, 'LRTB',
     lambda k, w, h: glyphs.solid_or_hollow('rect', k == 1, w, h, glyphs.C('orange', 3))),
    ('ERASER_FIXED_GRID', (181, 312), (3, 3), (31, 31), 2, 90, 'LRTB', glyphs.eraser_size),
    ('TEXT_STYLE_GRID', (254, 588), (2, 2), (31, 30), 0, 63, 'TBLR', glyphs.text_style),
    ('GRAD_KIND_GRID', (64, 184), (3, 2), (31, 31), 2, 90, 'LRTB', glyphs.gradient_kind),
    ('SPRAY_KIND_GRID', (1, 402), (3, 1), (31, 31), 2, 90, 'LRTB', glyphs.spray_dots),
    ('MARQ_KIND_GRID', (1, 434), (3, 1), (31, 31), 2, 90, 'LRTB', glyphs.marquee_kind),
    ('MARQ_CUT_GRID', (244, 184), (2, 1), (31, 31), 2, 61, 'LRTB', glyphs.marquee_cut),
    ('MARQ_TRANSP_GRID', (244, 216), (2, 1), (31, 31), 2, 61, 'LRTB', glyphs.marquee_transparency),
    ('LINE_THICKNESS_GRID', (1, 466), (3, 2), (31, 31), 2, 90, 'LRTB', glyphs.line_thickness),
    ('BRUSH_KIND_GRID', (181, 712), (3, 1), (31, 33), 2, 90, 'LRTB', glyphs.brush_kind),
    ('BRUSH_SQUARE_GRID', (1, 712), (3, 2), (31, 31), 2, 90, 'LRTB', partial(glyphs.brush_shape, 0)),
    ('BRUSH_CIRCLE_GRID', (1, 651), (3, 2), (31, 31), 2, 90, 'LRTB', partial(glyphs.brush_shape, 1)),
    ('BRUSH_FUNNY_GRID', (181, 651), (3, 2), (31, 31), 2, 90, 'LRTB', partial(glyphs.brush_shape, 2)),
    # The tag grids picture the bars of their lists in order. TAGS2_GRID and TAGS7_GRID, which
    # the panels never show, point at the picture of TAGS4_GRID.
    ('TAGS1_GRID', (1, 527), (2, 1), (30, 33), 0, 61, 'LRTB', ('gradient', 'palette')),
    ('TAGS3_GRID', (123, 527), (2, 2), (30, 30), 0, 61, 'LRTB',
     ('gradient', 'palette', 'stamp', 'pattern')),
    ('TAGS4_GRID', (1, 561), (2, 1), (30, 33), 0, 61, 'LRTB', ('font', 'palette')),
    ('TAGS5_GRID', (1, 595), (2, 1), (30, 33), 0, 61, 'LRTB', ('alphabet', 'palette')),
    ('TAGS6_GRID', (181, 492), (2, 1), (30, 33), 0, 61, 'LRTB', ('stamp', 'palette')),
]

# name, (left, top, width, height), verh, picture
ONESHOTS = [
    ('NEWCANV_BUTTON', (1, 1, 43, 43), 44, buttons.new_canvas),
    ('PROJECT_BUTTON', (89, 1, 43, 43), 44, buttons.projects),
    ('MAP_BUTTON', (178, 1, 43, 43), 44, buttons.world_map),
    ('SAVE_BUTTON', (1, 45, 46, 24), 47, buttons.save),
    ('BAR_PREV_BUTTON', (95, 45, 45, 20), 136, lambda w, h: buttons.page_arrow(w, h, False)),
    ('BAR_INDEX_BUTTON', (139, 45, 48, 20), 136, buttons.index),
    ('BAR_NEXT_BUTTON', (187, 45, 43, 20), 136, lambda w, h: buttons.page_arrow(w, h, True)),
    ('HELP_BUTTON', (305, 68, 14, 24), 15, buttons.help_mark),
    ('UNDOREDO_BUTTON', (1, 95, 46, 24), 47, buttons.undo),
    ('CLIPBOARD_BUTTON', (95, 95, 54, 22), 55, buttons.preferences),
    ('EXIT_BUTTON', (163, 68, 42, 25), 43, buttons.door),
    ('PRINT_BUTTON', (249, 68, 27, 25), 28, buttons.printer),
    ('SPACING_LESS_BUTTON', (1, 120, 31, 31), 63, lambda w, h: buttons.spacing(w, h, False)),
    ('SPACING_MORE_BUTTON', (32, 120, 31, 31), 63, lambda w, h: buttons.spacing(w, h, True)),
    ('WARP0_ROTATECCW_BUTTON', (127, 120, 31, 31), 63, lambda w, h: buttons.rotate(w, h, False)),
    ('WARP0_ROTATECW_BUTTON', (158, 120, 31, 31), 63, lambda w, h: buttons.rotate(w, h, True)),
    ('RADIUS_LESS_BUTTON', (253, 120, 31, 31), 63, lambda w, h: buttons.radius(w, h, False)),
    ('RADIUS_MORE_BUTTON', (284, 120, 31, 31), 63, lambda w, h: buttons.radius(w, h, True)),
    ('TEXTSIZE_LESS_BUTTON', (1, 152, 31, 31), 63, lambda w, h: buttons.text_size(w, h, False)),
    ('TEXTSIZE_MORE_BUTTON', (32, 152, 31, 31), 63, lambda w, h: buttons.text_size(w, h, True)),
    ('WARP0_SMALLER_BUTTON', (127, 152, 31, 31), 63, lambda w, h: buttons.stamp_size(w, h, False)),
    ('WARP0_BIGGER_BUTTON', (158, 152, 31, 31), 63, lambda w, h: buttons.stamp_size(w, h, True)),
    ('WARP0_FLIPX_BUTTON', (253, 152, 33, 30), 34, lambda w, h: buttons.flip(w, h, False)),
    ('WARP0_FLIPY_BUTTON', (321, 152, 33, 30), 34, lambda w, h: buttons.flip(w, h, True)),
    ('ZAP_BUTTON', (128, 588, 62, 62), 63, buttons.zap),
    ('TEXT_ENTRY_BUTTON', (266, 1, 33, 33), 34, buttons.keyboard),
    # The symmetry and stencil controls of the top strip, in a row of their own below the rest.
    ('SYMMETRY_TOGGLE', (1, 777, 30, 26), 31, buttons.symmetry),
    ('SYMMETRY_LESS_BUTTON', (63, 777, 30, 26), 31, lambda w, h: buttons.symmetry_count(w, h, False)),
    ('SYMMETRY_MORE_BUTTON', (125, 777, 30, 26), 31, lambda w, h: buttons.symmetry_count(w, h, True)),
    ('STENCIL_BUTTON', (187, 777, 30, 26), 31, buttons.stencil),
    ('STENCIL_TOGGLE', (249, 777, 30, 26), 31, buttons.stencil_on),
    ('STENCIL_REVERSE_BUTTON', (311, 777, 30, 26), 31, buttons.stencil_reverse),
]

TOOL_GRID = ('TOOL_GRID', (1, 1), (2, 6), (45, 43), 0, 91, 'LRTB')

ITEMS_SIZE = (392, 804)  # PIXT 187
TOOLS_SIZE = (184, 262)  # PIXT 186


def cell_origin(k, cells, cell, border, order):
    cols, rows = cells
    if order == 'TBLR':
        c, r = k // rows, k % rows
    else:
        c, r = k % cols, k // cols
    return (cell[0] - border) * c, (cell[1] - border) * r


class _Ids:
    def __init__(self, prefix):
        self.prefix, self.n = prefix, 0

    def __call__(self):
        self.n += 1
        return '%s%d' % (self.prefix, self.n)


def _clipped(ids, box, content):
    x, y, w, h = box
    ident = ids()
    return svg.g([svg.clip(ident, svg.rect(x, y, w, h)),
                  svg.g(content, clip_path='url(#%s)' % ident)])


def _draw_picture(fn, k, w, h, ids):
    """Calls a cell picture; some need an id for their own clip paths."""
    if isinstance(fn, tuple):
        return glyphs.bar_tag(fn[k], w, h, ids())
    if fn in (glyphs.gradient_kind, glyphs.marquee_transparency):
        return fn(k, w, h, ids())
    return fn(k, w, h)


def grid(item, state, ids, dx=0):
    name, (x0, y0), cells, cell, border, verh, order, picture = item
    x0 += dx
    out = []
    n = cells[0] * cells[1]
    for k in range(n):
        cx, cy = cell_origin(k, cells, cell, border, order)
        x, y = x0 + cx, y0 + cy
        w, h = cell
        if border:
            if state == style.PLAIN:
                out.append(svg.rect(x + 1, y + 1, w - 2, h - 2, fill=style.FACE, stroke=INK, sw=2))
            else:
                out.append(svg.rect(x + 1.5, y + 1.5, w - 3, h - 3, fill=style.LIT,
                                    stroke=style.LIT_RING, sw=3))
            box = (x + 2, y + 2, w - 4, h - 4)
            shift = 0
        else:
            frame, shift = style.button(x, y, w, h, state, r=4, lip=3)
            out += frame
            box = (x + 3, y + 3, w - 6, h - 9)
        bx, by, bw, bh = box
        pic = svg.at(bx, by + shift, _draw_picture(picture, k, bw, bh, ids))
        out.append(_clipped(ids, (bx, by + shift, bw, bh), pic))
    return svg.g(out)


def oneshot(item, state, ids, dx=0):
    name, (x, y, w, h), verh, picture = item
    x += dx
    small = h < 26
    lip = 2 if small else 3
    frame, shift = style.button(x, y, w, h, state, r=4 if small else 6, lip=lip)
    box = (x + 3, y + 3 + shift, w - 6, h - 6 - lip)
    pic = svg.at(box[0], box[1], picture(box[2], box[3]))
    return svg.g(frame + [_clipped(ids, box, pic)])


def items_picture():
    ids = _Ids('i')
    w, h = ITEMS_SIZE
    out = [svg.rect(0, 0, w, h, fill=style.PANEL)]
    for item in GRIDS:
        verh = item[5]
        out.append(grid(item, style.PLAIN, ids))
        out.append(grid(item, style.LIT_STATE, ids, verh))
    for item in ONESHOTS:
        verh = item[2]
        out.append(oneshot(item, style.PLAIN, ids))
        out.append(oneshot(item, style.LIT_STATE, ids, verh))
    return svg.document(w, h, out, note='PIXT 187: every option grid and button of the panels, '
                        '%d x %d. Plain pictures at their rectangles, pressed or chosen ones '
                        'verh pixels to the right.' % (w, h))


def tools_picture():
    ids = _Ids('t')
    w, h = TOOLS_SIZE
    name, origin, cells, cell, border, verh, order = TOOL_GRID
    out = [svg.rect(0, 0, w, h, fill=style.PANEL)]
    for state in (style.PLAIN, style.LIT_STATE):
        for k, icon in enumerate(tools.TOOL_ICONS):
            cx, cy = cell_origin(k, cells, cell, border, order)
            x, y = origin[0] + cx + state * verh, origin[1] + cy
            frame, shift = style.button(x, y, cell[0], cell[1], state)
            out += frame
            box = (x + 3, y + 3 + shift, cell[0] - 6, cell[1] - 10)
            out.append(_clipped(ids, box, svg.at(x + 5, y + 4 + shift, icon())))
    return svg.document(w, h, out, note='PIXT 186: the tool grid, %d x %d: 2 x 6 cells of 45 x 43 '
                        'from (1, 1), cell k is tool k; chosen cells 91 pixels to the right.'
                        % (w, h))
