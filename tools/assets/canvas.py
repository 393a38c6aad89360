"""Drawing helpers for the picture generator: a sprite canvas with hard edges.

A Canvas keeps a colour layer and a coverage mask. Shapes are rasterised by PIL without
anti-aliasing, shaded with a fixed light from the upper left, and outlined in a dark
colour that is not black. `image()` writes pure black (0, 0, 0) exactly where nothing
was drawn (the game's transparent colour) and lifts any drawn pixel that came out black.
"""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

OUTLINE = (24, 24, 32)
LIGHT = np.array([-0.45, -0.55, 0.70])
LIGHT = LIGHT / np.linalg.norm(LIGHT)

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"


def font(size, bold=True, mono=False):
    name = "DejaVuSansMono" if mono else "DejaVuSans"
    if bold:
        name += "-Bold"
    return ImageFont.truetype(FONT_DIR + name + ".ttf", size)


def erode(mask):
    """Pixels of mask whose four neighbours are all in mask."""
    m = mask.copy()
    m[1:, :] &= mask[:-1, :]
    m[:-1, :] &= mask[1:, :]
    m[:, 1:] &= mask[:, :-1]
    m[:, :-1] &= mask[:, 1:]
    m[0, :] = m[-1, :] = False
    m[:, 0] = m[:, -1] = False
    return m


def dilate(mask):
    m = mask.copy()
    m[1:, :] |= mask[:-1, :]
    m[:-1, :] |= mask[1:, :]
    m[:, 1:] |= mask[:, :-1]
    m[:, :-1] |= mask[:, 1:]
    return m


def value_noise(h, w, cell_y, cell_x, rng, wrap=True):
    """Smooth value noise in 0..1; periodic over (h, w) when wrap and cells divide it."""
    gh = -(-h // cell_y) + (0 if wrap else 1)
    gw = -(-w // cell_x) + (0 if wrap else 1)
    grid = rng.random((gh, gw))
    y = np.arange(h) / cell_y
    x = np.arange(w) / cell_x
    y0 = np.floor(y).astype(int)
    x0 = np.floor(x).astype(int)
    fy = y - y0
    fx = x - x0
    fy = fy * fy * (3 - 2 * fy)
    fx = fx * fx * (3 - 2 * fx)
    y1 = (y0 + 1) % gh
    x1 = (x0 + 1) % gw
    y0 %= gh
    x0 %= gw
    a = grid[y0][:, x0]
    b = grid[y0][:, x1]
    c = grid[y1][:, x0]
    d = grid[y1][:, x1]
    fx = fx[None, :]
    fy = fy[:, None]
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def fbm(h, w, cells, rng, wrap=True):
    """Sum of octaves; cells is a list of (cell_y, cell_x); result normalised to 0..1."""
    total = np.zeros((h, w))
    amp = 1.0
    norm = 0.0
    for cy, cx in cells:
        total += amp * value_noise(h, w, cy, cx, rng, wrap)
        norm += amp
        amp *= 0.5
    return total / norm


class Canvas:
    """A sprite under construction. Coordinates given to the drawing calls are design
    coordinates; place() sets offset, scale and a vertical flip (nose-down pictures are
    designed nose up and flipped)."""

    def __init__(self, w, h, flip=False, axis=None):
        self.w, self.h = w, h
        self.rgb = np.zeros((h, w, 3))
        self.mask = np.zeros((h, w), bool)
        self.ox, self.oy, self.s = 0.0, 0.0, 1.0
        self.flip = flip
        self.fh = h  # design height used by the flip
        self.axis = w / 2 if axis is None else axis
        self.Y, self.X = np.mgrid[0:h, 0:w].astype(float) + 0.5

    def place(self, ox=0.0, oy=0.0, s=1.0, flip=False, design_h=None, axis=None):
        self.ox, self.oy, self.s, self.flip = ox, oy, s, flip
        self.fh = design_h if design_h is not None else self.h
        if axis is not None:
            self.axis = axis

    # -- coordinate transform ------------------------------------------------------
    def tx(self, x, y):
        if self.flip:
            y = self.fh - y
        return (self.ox + self.s * x, self.oy + self.s * y)

    def tpts(self, pts):
        return [self.tx(x, y) for x, y in pts]

    def mirror_pts(self, pts):
        return [(2 * self.axis - x, y) for x, y in pts]

    # -- masks ---------------------------------------------------------------------
    def poly_mask(self, pts):
        img = Image.new("L", (self.w, self.h), 0)
        ImageDraw.Draw(img).polygon(self.tpts(pts), fill=255)
        return np.asarray(img) > 0

    def ellipse_mask(self, cx, cy, rx, ry):
        x, y = self.tx(cx, cy)
        rx *= self.s
        ry *= self.s
        return ((self.X - x) / rx) ** 2 + ((self.Y - y) / ry) ** 2 <= 1.0

    def line_pts(self, p0, p1, width):
        (x0, y0), (x1, y1) = p0, p1
        dx, dy = x1 - x0, y1 - y0
        n = max(1e-9, (dx * dx + dy * dy) ** 0.5)
        nx, ny = -dy / n * width / 2, dx / n * width / 2
        return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]

    # -- shading -------------------------------------------------------------------
    def shading(self, shade, mask):
        if shade is None:
            return np.ones((self.h, self.w))
        kind = shade[0]
        if kind == "cyl":  # cylinder along the vertical axis: ("cyl", cx, r)
            cx, _ = self.tx(shade[1], 0)
            r = shade[2] * self.s
            nx = np.clip((self.X - cx) / r, -1, 1)
            nz = np.sqrt(1 - nx * nx)
            d = nx * LIGHT[0] + nz * LIGHT[2]
            return 0.42 + 0.72 * np.clip(d, 0, 1)
        if kind == "cylh":  # cylinder along the horizontal axis: ("cylh", cy, r)
            _, cy = self.tx(0, shade[1])
            r = shade[2] * self.s
            ny = np.clip((self.Y - cy) / r, -1, 1)
            nz = np.sqrt(1 - ny * ny)
            d = ny * LIGHT[1] + nz * LIGHT[2]
            return 0.42 + 0.72 * np.clip(d, 0, 1)
        if kind == "sph":  # ("sph", cx, cy, r)
            cx, cy = self.tx(shade[1], shade[2])
            r = shade[3] * self.s
            nx = np.clip((self.X - cx) / r, -1, 1)
            ny = np.clip((self.Y - cy) / r, -1, 1)
            nz = np.sqrt(np.clip(1 - nx * nx - ny * ny, 0, 1))
            d = nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2]
            return 0.40 + 0.75 * np.clip(d, 0, 1)
        if kind == "lin":  # gradient over the part's box, lighter at the upper left
            strength = shade[1]
            ys, xs = np.nonzero(mask)
            if len(xs) == 0:
                return np.ones((self.h, self.w))
            u = (self.X - xs.min()) / max(1, xs.ptp() + 1) + (self.Y - ys.min()) / max(1, ys.ptp() + 1)
            return 1.0 + strength * (0.5 - u / 2) * 2
        raise ValueError(kind)

    # -- painting ------------------------------------------------------------------
    def apply(self, mask, color, shade=None, edge=None, only_inside=False):
        if only_inside:
            mask = mask & self.mask
        inten = self.shading(shade, mask)
        col = np.asarray(color, float)[None, None, :] * inten[:, :, None]
        self.rgb[mask] = col[mask]
        if edge is not None:
            border = mask & ~erode(mask)
            self.rgb[border] *= edge
        self.mask |= mask
        return mask

    def poly(self, pts, color, shade=None, edge=None, mirror=False, only_inside=False):
        m = self.poly_mask(pts)
        if mirror:
            m |= self.poly_mask(self.mirror_pts(pts))
        return self.apply(m, color, shade, edge, only_inside)

    def ellipse(self, cx, cy, rx, ry, color, shade=None, edge=None, mirror=False, only_inside=False):
        m = self.ellipse_mask(cx, cy, rx, ry)
        if mirror:
            m |= self.ellipse_mask(2 * self.axis - cx, cy, rx, ry)
        return self.apply(m, color, shade, edge, only_inside)

    def rect(self, x0, y0, x1, y1, color, shade=None, edge=None, mirror=False, only_inside=False):
        return self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], color, shade, edge, mirror, only_inside)

    def line(self, p0, p1, width, color, shade=None, edge=None, mirror=False, only_inside=False):
        return self.poly(self.line_pts(p0, p1, width), color, shade, edge, mirror, only_inside)

    def ring(self, cx, cy, r_out, r_in, color, shade=None, edge=None):
        m = self.ellipse_mask(cx, cy, r_out, r_out) & ~self.ellipse_mask(cx, cy, r_in, r_in)
        return self.apply(m, color, shade, edge)

    def star(self, cx, cy, r, color, mirror=False):
        import math
        pts = []
        for i in range(10):
            rr = r if i % 2 == 0 else r * 0.42
            a = -math.pi / 2 + i * math.pi / 5
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * (-1 if self.flip else 1)))
        return self.poly(pts, color, None, None, mirror)

    def darken(self, mask, factor):
        mask = mask & self.mask
        self.rgb[mask] *= factor

    def text(self, x, y, txt, fnt, fill, stroke=0, stroke_fill=OUTLINE, anchor="la"):
        """Hard-edged text at final pixel coordinates; fill may be a colour or a pair
        (top colour, bottom colour) for a vertical gradient."""
        def text_mask(sw):
            img = Image.new("L", (self.w, self.h), 0)
            d = ImageDraw.Draw(img)
            d.fontmode = "1"
            d.text((x, y), txt, font=fnt, fill=255, anchor=anchor, stroke_width=sw, stroke_fill=255)
            return np.asarray(img) > 0
        if stroke:
            self.apply(text_mask(stroke), stroke_fill)
        m = text_mask(0)
        if isinstance(fill[0], (tuple, list)):
            ys = np.nonzero(m)[0]
            t = np.clip((self.Y - ys.min()) / max(1, ys.ptp()), 0, 1)[:, :, None]
            col = np.asarray(fill[0], float) * (1 - t) + np.asarray(fill[1], float) * t
            self.rgb[m] = col[m]
            self.mask |= m
        else:
            self.apply(m, fill)
        return m

    # -- output --------------------------------------------------------------------
    def outline(self, color=OUTLINE, width=1):
        """Paint the outer `width` pixels of the drawn shape in the outline colour."""
        cur = self.mask
        for _ in range(width):
            cur = erode(cur)
        self.rgb[self.mask & ~cur] = color

    def fill_pinholes(self):
        """Close single undrawn pixels whose four neighbours are drawn (a pure-black
        pixel inside a sprite would show as a see-through hole)."""
        m = self.mask
        hole = np.zeros_like(m)
        hole[1:-1, 1:-1] = ~m[1:-1, 1:-1] & m[:-2, 1:-1] & m[2:, 1:-1] & m[1:-1, :-2] & m[1:-1, 2:]
        ys, xs = np.nonzero(hole)
        for y, x in zip(ys, xs):
            self.rgb[y, x] = (self.rgb[y - 1, x] + self.rgb[y + 1, x] + self.rgb[y, x - 1] + self.rgb[y, x + 1]) / 4
        self.mask |= hole

    def image(self):
        self.fill_pinholes()
        rgb = np.clip(np.rint(self.rgb), 0, 255).astype(np.uint8)
        dark = self.mask & (rgb.astype(int).sum(axis=2) < 40)
        rgb[dark] = OUTLINE
        rgb[~self.mask] = 0
        return Image.fromarray(rgb, "RGB")
