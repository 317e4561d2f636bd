"""Fitting the source geometry onto the window's hot zones.

A map is drawn in window units. Each piece of it (the mainland, Corsica) has a
base transform from the view box into window units, then a thin-plate spline
that takes chosen source points onto chosen window points, then optionally a
local radial enlargement (for Paris, far smaller than its zone). The spline's
control points start as one per département or region (its centre onto its
zone's centre) and are added to until every measured target holds: each zone
mostly over its own shape, each marker point inside its own shape, everything
inside the frame."""

import numpy as np
from scipy.interpolate import CubicHermiteSpline, RBFInterpolator
from shapely import vectorized
from shapely.geometry import MultiPolygon, Point, Polygon, box
from shapely.ops import polylabel

from geometry import union


# A little give in the spline keeps it from folding where pins crowd.
SMOOTHING = 0.3


def polygons(shape):
    return list(shape.geoms) if shape.geom_type == "MultiPolygon" else [shape]


def main_polygon(shape):
    return max(polygons(shape), key=lambda p: p.area)


def centre(shape):
    p = polylabel(main_polygon(shape), 0.05)
    return np.array([p.x, p.y])


def _densify(coords, step):
    pts = np.asarray(coords)
    out = []
    for a, b in zip(pts[:-1], pts[1:]):
        n = max(1, int(np.ceil(np.hypot(*(b - a)) / step)))
        out.extend(a + (b - a) * (k / n) for k in range(n))
    return np.array(out)


def apply(shape, f, step=0.8):
    """Maps a shape point by point, after densifying its edges (step in
    view-box units) so that straight source edges may bend."""
    parts = []
    for p in polygons(shape):
        q = Polygon(f(_densify(p.exterior.coords, step)),
                    [f(_densify(h.coords, step)) for h in p.interiors]).buffer(0)
        parts.extend(polygons(q))
    return MultiPolygon(parts)


def affine_fit(src, dst):
    """Least-squares affine map taking the rows of src onto those of dst."""
    a = np.c_[src, np.ones(len(src))]
    m = np.linalg.lstsq(a, dst, rcond=None)[0]
    return lambda p: np.c_[np.atleast_2d(p), np.ones(len(np.atleast_2d(p)))] @ m


def box_fit(bounds, target):
    """Axis-aligned map of a bounding box onto a target box."""
    x0, y0, x1, y1 = bounds
    tx0, ty0, tx1, ty1 = target
    s = np.array([(tx1 - tx0) / (x1 - x0), (ty1 - ty0) / (y1 - y0)])
    return lambda p: (np.atleast_2d(p) - [x0, y0]) * s + [tx0, ty0]


class Enlargement:
    """Radial enlargement around a centre, in a metric stretched by `axes`:
    distance r becomes profile(r), the identity beyond the last knot. The
    profile is a monotone cubic, so the map is one to one."""

    def __init__(self, centre, axes, knots, values, slopes):
        self.c, self.axes = np.asarray(centre, float), np.asarray(axes, float)
        self.reach = knots[-1]
        self.profile = CubicHermiteSpline(knots, values, slopes)
        self.r = np.linspace(0.0, self.reach, 20001)
        self.f = self.profile(self.r)
        if np.any(np.diff(self.f) <= 0) or abs(self.f[-1] - self.reach) > 1e-9:
            raise SystemExit("enlargement profile is not monotone onto itself")
        self.k0 = slopes[0]

    def _scale(self, p, fwd):
        p = np.atleast_2d(p)
        d = (p - self.c) / self.axes
        r = np.hypot(d[:, 0], d[:, 1])
        inside = r < self.reach
        out = np.where(inside, np.interp(r, self.r, self.f) if fwd
                       else np.interp(r, self.f, self.r), r)
        k = np.where(r > 1e-9, out / np.maximum(r, 1e-9),
                     self.k0 if fwd else 1.0 / self.k0)
        return self.c + (p - self.c) * k[:, None]

    def __call__(self, p):
        return self._scale(p, True)

    def inverse(self, p):
        return self._scale(p, False)


def _identity(p):
    return np.atleast_2d(p)


class Piece:
    """One part of a map with its own transform: base, spline, enlargement."""

    def __init__(self, ids, base, enlarge=None):
        self.ids = set(ids)
        self.base = base
        self.post = enlarge or _identity
        self.post_inv = enlarge.inverse if enlarge else _identity
        self.src, self.dst = [], []
        self.spline = None

    def pin(self, source_point, window_point):
        """The spline shall take this view-box point onto this window point."""
        s = self.base(source_point)[0]
        want = self.post_inv(window_point)[0]
        for j, q in enumerate(self.src):
            if np.hypot(*(s - q)) < 0.05:
                # Pinned already: the spline's give left it short, so aim
                # beyond the target by what it lacked.
                if self.spline is None:
                    return False
                lack = want - self.spline(s[None])[0]
                if np.hypot(*lack) < 0.01:
                    return False
                self.dst[j] = self.dst[j] + lack
                return True
        self.src.append(s)
        self.dst.append(want)
        return True

    def build(self):
        self.spline = RBFInterpolator(np.array(self.src), np.array(self.dst),
                                      kernel="thin_plate_spline", degree=1,
                                      smoothing=SMOOTHING)

    def __call__(self, p):
        return self.post(self.spline(self.base(p)))

    def min_jacobian(self, shape, step=0.7):
        """Smallest Jacobian determinant over the shape's area: a value at or
        below 0 would mean the map folds over itself."""
        pts = grid_inside(shape, step)
        h = 0.05
        fx = (self(pts + [h, 0]) - self(pts - [h, 0])) / (2 * h)
        fy = (self(pts + [0, h]) - self(pts - [0, h])) / (2 * h)
        return float(np.min(fx[:, 0] * fy[:, 1] - fx[:, 1] * fy[:, 0]))


def grid_inside(shape, step):
    x0, y0, x1, y1 = shape.bounds
    g = np.mgrid[x0:x1:step, y0:y1:step].reshape(2, -1).T
    return g[vectorized.contains(shape, g[:, 0], g[:, 1])]


class Fit:
    """A whole map: source shapes grouped into units (a département, or a
    region), pieces, and the targets the fit must meet."""

    def __init__(self, shapes, unit_of, pieces, frame, margin):
        self.shapes = shapes          # svg id -> view-box shape
        self.unit_of = unit_of        # svg id -> unit key
        self.pieces = pieces
        self.frame = frame            # x0, y0, x1, y1 in window units
        self.margin = margin
        self.zones = []               # (unit, rect x, y, w, h)
        self.points = []              # (unit, window point)
        self.units = {}
        for ident, u in unit_of.items():
            self.units.setdefault(u, []).append(ident)
        # Points well inside each source shape, where pins may be placed.
        self.inner = {}
        for ident, s in shapes.items():
            core = main_polygon(s)
            for depth in (3.0, 1.5, 0.5, 0.0):
                shrunk = core.buffer(-depth)
                pts = grid_inside(shrunk, 0.5) if shrunk.area > 0 else []
                if len(pts):
                    break
            self.inner[ident] = pts

    def piece(self, ident):
        return next(p for p in self.pieces if ident in p.ids)

    def warped(self):
        return {i: apply(s, self.piece(i)) for i, s in self.shapes.items()}

    def unit_shapes(self, warped):
        return {u: warped[ids[0]] if len(ids) == 1 else union([warped[i] for i in ids])
                for u, ids in self.units.items()}

    def failures(self, warped):
        """The targets not met, each as (kind, unit, detail)."""
        units = self.unit_shapes(warped)
        bad = []
        for u, (x, y, w, h) in self.zones:
            r = box(x, y, x + w, y + h)
            share = {k: s.intersection(r).area for k, s in units.items()}
            share[None] = r.area - sum(share.values())   # sea
            best = max(share, key=share.get)
            if best != u:
                bad.append(("zone", u, (x, y, w, h)))
        for u, pt in self.points:
            if not units[u].buffer(-0.6).contains(Point(*pt)):
                bad.append(("point", u, pt))
        x0, y0, x1, y1 = self.frame
        inner = box(x0 + self.margin, y0 + self.margin,
                    x1 - self.margin, y1 - self.margin)
        for i, s in warped.items():
            if not inner.contains(s):
                bad.append(("frame", i, None))
        return bad

    def _pull(self, unit, target):
        """Pins the unit's source point whose image lies nearest the target."""
        best = None
        for i in self.units[unit]:
            pts = self.inner[i]
            d = np.hypot(*(self.piece(i)(pts) - target).T)
            j = int(np.argmin(d))
            if best is None or d[j] < best[0]:
                best = (d[j], i, pts[j])
        _, i, p = best
        return self.piece(i).pin(p, target)

    def _fix(self, kind, unit, detail):
        if kind == "point":
            return self._pull(unit, np.asarray(detail, float))
        if kind == "zone":
            # Pull the unit onto the uncovered spot of its zone nearest to it;
            # a few rounds of this grow it across the zone.
            x, y, w, h = detail
            own = self.unit_shapes(self.warped())[unit]
            spots = [np.array([x + fx * w, y + fy * h])
                     for fx in np.linspace(0.2, 0.8, 5) for fy in np.linspace(0.2, 0.8, 5)]
            spots = [s for s in spots if not own.contains(Point(*s))]
            spots.sort(key=lambda s: own.distance(Point(*s)))
            return any([self._pull(unit, s) for s in spots[:2]])
        # Frame: pin the vertex that lies furthest out back inside.
        i = unit
        piece = self.piece(i)
        x0, y0, x1, y1 = self.frame
        m = self.margin + 0.5
        best = None
        for p in polygons(self.shapes[i]):
            v = np.asarray(p.exterior.coords)
            w = piece(v)
            c = np.clip(w, [x0 + m, y0 + m], [x1 - m, y1 - m])
            out = np.abs(c - w).sum(1)
            j = int(np.argmax(out))
            if best is None or out[j] > best[0]:
                best = (out[j], v[j], c[j])
        return piece.pin(best[1], best[2])

    def solve(self, rounds=20, log=print):
        for p in self.pieces:
            p.build()
        for n in range(rounds):
            warped = self.warped()
            bad = self.failures(warped)
            log(f"  round {n}: {len(bad)} targets missed"
                + (": " + ", ".join(f"{k} {u}" for k, u, _ in bad) if bad else ""))
            if not bad:
                break
            if not any([self._fix(*b) for b in bad]):
                break
            for p in self.pieces:
                p.build()
        else:
            warped = self.warped()
            bad = self.failures(warped)
        for p in self.pieces:
            land = MultiPolygon([q for i in p.ids for q in polygons(self.shapes[i])])
            j = p.min_jacobian(land)
            if j <= 0:
                bad.append(("fold", sorted(p.ids)[0], j))
        return warped, bad
