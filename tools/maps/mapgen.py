"""Draws the two map pictures and their label images."""

import colorsys

import numpy as np
from PIL import Image, ImageDraw
from shapely.geometry import MultiPolygon

import geometry
import tables
import warp

CORSICA = ("2A", "2B")

# Frames of the two map pictures in window units, and the pictures' sizes.
DEPT_FRAME = (8, 8, 210, 177)
DEPT_SIZE = (458, 451)
REG_FRAME = (216, 8, 418, 177)
REG_SIZE = (417, 381)

# The number marker is about 8 x 8 units; its middle must lie on its own
# département.
MARK_OFFSET = (4, 4)

SUPERSAMPLE = 4


class MapData:
    def __init__(self):
        self.shapes = geometry.load()
        self.depts = [d for d in tables.departements() if d.svg_id in self.shapes]
        if len(self.depts) != len(self.shapes):
            raise SystemExit("the built-in table and the source disagree on the départements")
        self.by_id = {d.svg_id: d for d in self.depts}
        self.zones = tables.zones()
        self.region_of = {d.svg_id: d.region for d in self.depts}
        # A region is known by the first of its rows in table order.
        self.region_index = {}
        for d in self.depts:
            self.region_index.setdefault(d.region, d.order)


def _unit_centres(data, unit_of):
    return {u: warp.centre(MultiPolygon(
        [p for i, v in unit_of.items() if v == u for p in warp.polygons(data.shapes[i])]))
        for u in set(unit_of.values())}


def _pieces(data, unit_of, zone_of, corsica_box, enlarge=None, before=None):
    """The mainland: `before` (a fitted map, if any) then a least-squares
    affine onto the zone centres, each unit's centre then pinned onto its
    zone's; Corsica, placed on its own, onto `corsica_box`."""
    before = before or (lambda p: np.atleast_2d(p))
    centres = _unit_centres(data, unit_of)
    island_units = {unit_of[i] for i in CORSICA}
    main_units = sorted(u for u in zone_of if u not in island_units)
    affine = warp.affine_fit(before(np.array([centres[u] for u in main_units])),
                             np.array([zone_centre(zone_of[u]) for u in main_units]))
    mainland = warp.Piece([i for i in unit_of if i not in CORSICA],
                          lambda p: affine(before(p)), enlarge)
    island = geometry.union([data.shapes[i] for i in CORSICA])
    corsica = warp.Piece(CORSICA, warp.box_fit(island.bounds, corsica_box))
    for u in main_units:
        mainland.pin(centres[u], zone_centre(zone_of[u]))
    # The box alone places the island; its corners stay put, which gives its
    # spline the points that its affine part needs.
    x0, y0, x1, y1 = island.bounds
    for c in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        corsica.pin(np.array(c), corsica.base(np.array(c))[0])
    return [mainland, corsica]


def zone_centre(rect):
    x, y, w, h = rect
    return np.array([x + w / 2.0, y + h / 2.0])


def departements_fit(data):
    unit_of = {i: i for i in data.shapes}
    zone_of = {}
    for z in data.zones:
        ident = z.value.replace(" ", "")
        if ident in data.shapes:
            zone_of[ident] = z.rect
    paris = zone_centre(zone_of["75"])
    # Paris and its inner ring are a few units across with a plain fit; its
    # zone is 8 x 6. Paris is enlarged about twice, the ring of 92, 93 and 94
    # squeezed round it, and the suburbs further out come back to scale.
    enlarge = warp.Enlargement(paris, (2.0, 1.2), [0.0, 1.0, 2.5, 6.0],
                               [0.0, 2.2, 3.1, 6.0], [2.2, 1.0, 0.7, 1.0])
    # Corsica spans the height of its two zones with a little to spare.
    pieces = _pieces(data, unit_of, zone_of, (184.5, 142.5, 201.5, 175.0), enlarge)
    fit = warp.Fit(data.shapes, unit_of, pieces, DEPT_FRAME, 1.0)
    fit.zones = sorted(zone_of.items())
    fit.points = [(d.svg_id, (d.num_pos[0] + MARK_OFFSET[0], d.num_pos[1] + MARK_OFFSET[1]))
                  for d in data.depts if d.num_pos != (0, 0)]
    return fit


def regions_fit(data, dept_fit):
    """The regions map starts from the fitted départements map (so that
    regions keep the shapes they have there) and is fitted anew onto the
    region zones."""
    unit_of = dict(data.region_of)
    zone_of = {z.value: z.rect for z in data.zones if z.value in set(unit_of.values())}
    pieces = _pieces(data, unit_of, zone_of, (396.0, 144.0, 416.0, 176.0),
                     before=dept_fit.pieces[0])
    fit = warp.Fit(data.shapes, unit_of, pieces, REG_FRAME, 1.0)
    fit.zones = sorted(zone_of.items())
    fit.points = sorted({(d.region, label_middle(d)) for d in data.depts})
    return fit


def label_middle(d):
    """Middle of the first line of a region's label: the text up to its first
    hyphen, at about one average character (4 units) per letter."""
    x, y = d.reg_pos
    return (x + 2 * len(d.region.split("-")[0]), y + 4)


# --- drawing ---------------------------------------------------------------

SEA = (214, 230, 238)
COAST = (70, 100, 122)
REGION_LINE = (92, 92, 92)
DEPT_LINE = (150, 150, 150)

# Light fills that keep black and pure red text readable: no reds or pinks,
# and nothing as blue as the sea. The region graph needs four of them.
PALETTE = [
    (246, 238, 190),   # straw
    (216, 236, 198),   # sage
    (232, 222, 242),   # lavender
    (244, 228, 208),   # sand
    (236, 234, 216),   # stone
    (214, 238, 222),   # mint
]


def region_colours(data, warped):
    """Greedy colouring of the region adjacency graph, so that neighbouring
    regions never share a fill."""
    reg = {}
    for i, s in warped.items():
        reg.setdefault(data.region_of[i], []).append(s.buffer(0.6))
    names = sorted(reg, key=lambda r: data.region_index[r])
    shapes = {r: MultiPolygon([p for s in reg[r] for p in warp.polygons(s)]).buffer(0) for r in names}
    colour = {}
    for r in sorted(names, key=lambda r: -sum(shapes[r].intersects(shapes[o]) for o in names)):
        taken = {colour[o] for o in colour if shapes[r].intersects(shapes[o])}
        colour[r] = next(c for c in range(len(PALETTE)) if c not in taken)
    return {r: PALETTE[c] for r, c in colour.items()}


def _shade(rgb, k):
    """A département's fill: its region's colour, a touch lighter or darker."""
    h, l, s = colorsys.rgb_to_hls(*(c / 255.0 for c in rgb))
    l = min(0.97, max(0.80, l + k))
    return tuple(int(round(c * 255)) for c in colorsys.hls_to_rgb(h, l, s))


class Canvas:
    """Window units onto picture pixels: the picture spans its whole frame."""

    def __init__(self, frame, size, scale):
        self.frame, self.size, self.scale = frame, size, scale
        x0, y0, x1, y1 = frame
        self.k = np.array([size[0] / (x1 - x0), size[1] / (y1 - y0)]) * scale
        self.o = np.array([x0, y0])

    def px(self, coords):
        return [tuple(p) for p in (np.asarray(coords) - self.o) * self.k]


def _fill_order(warped):
    """Polygons largest first, so that enclaves drawn later stay visible."""
    parts = [(i, p) for i, s in warped.items() for p in warp.polygons(s)]
    return sorted(parts, key=lambda t: -t[1].area)


def _fill(draw, canvas, warped, colour_of, hole_colour):
    for i, p in _fill_order(warped):
        draw.polygon(canvas.px(p.exterior.coords), fill=colour_of(i))
        for h in p.interiors:
            draw.polygon(canvas.px(h.coords), fill=hole_colour)


def _rings(shape):
    for p in warp.polygons(shape):
        yield p.exterior.coords
        yield from (h.coords for h in p.interiors)


def _stroke(draw, canvas, shape, colour, width):
    w = max(1, int(round(width * canvas.scale)))
    for ring in _rings(shape):
        pts = canvas.px(ring)
        draw.line(pts + pts[1:2], fill=colour, width=w, joint="curve")


def label_image(canvas, warped, index_of):
    """One exact palette index per unit, 0 for the sea; no smoothing."""
    img = Image.new("P", canvas.size, 0)
    pal = [255, 255, 255]
    for n in range(1, 256):
        h = (n * 0.618034) % 1.0
        pal.extend(int(255 * c) for c in colorsys.hsv_to_rgb(h, 0.55, 0.95))
    img.putpalette(pal)
    _fill(ImageDraw.Draw(img), canvas, warped, index_of, 0)
    return img


def picture(frame, size, warped, data, colours, dept_lines):
    """The map itself: fills by region, borders, coast; drawn large and
    scaled down so that the lines come out smooth."""
    canvas = Canvas(frame, size, SUPERSAMPLE)
    big = (size[0] * SUPERSAMPLE, size[1] * SUPERSAMPLE)
    img = Image.new("RGB", big, SEA)
    draw = ImageDraw.Draw(img)
    members = {}
    for d in data.depts:
        members.setdefault(d.region, []).append(d.svg_id)
    shade = {}
    for r, ids in members.items():
        for n, i in enumerate(ids):
            shade[i] = _shade(colours[r], (0.025, -0.02, 0.0, 0.035, -0.03)[n % 5]
                              if dept_lines else 0.0)
    _fill(draw, canvas, warped, lambda i: shade[i], SEA)
    # Line widths are in picture pixels; the picture is shown at about two
    # thirds of its size.
    if dept_lines:
        for s in warped.values():
            _stroke(draw, canvas, s, DEPT_LINE, 1.2)
    for r, ids in members.items():
        _stroke(draw, canvas, geometry.union([warped[i] for i in ids]), REGION_LINE, 2.4)
    _stroke(draw, canvas, geometry.union(list(warped.values())), COAST, 2.4)
    return img.resize(size, Image.LANCZOS)


def build(out_dir, label_dir, log=print):
    data = MapData()
    log("Carte-de-france2: fitting")
    dept_fit = departements_fit(data)
    dept_warped = _solve(dept_fit, "Carte-de-france2", log)
    log("Regions2: fitting")
    reg_warped = _solve(regions_fit(data, dept_fit), "Regions2", log)
    colours = region_colours(data, dept_warped)
    for name, warped, frame, size, dept_lines, index_of in (
            ("Carte-de-france2", dept_warped, DEPT_FRAME, DEPT_SIZE, True,
             lambda i: data.by_id[i].order),
            ("Regions2", reg_warped, REG_FRAME, REG_SIZE, False,
             lambda i: data.region_index[data.region_of[i]])):
        img = picture(frame, size, warped, data, colours, dept_lines)
        img.save(out_dir / f"{name}.JPG", "JPEG", quality=92, dpi=(96, 96),
                 subsampling=0, optimize=True)
        label_image(Canvas(frame, size, 1), warped, index_of).save(
            label_dir / f"{name}.labels.png", optimize=True)


def _solve(fit, name, log):
    warped, bad = fit.solve(log=log)
    if bad:
        raise SystemExit(f"{name}: targets missed: {bad}")
    return warped
