"""The game's icon: the player's fighter climbing out of a sunlit sky on a rounded badge.

Drawn with the sprite canvas at every size from the same design (64 x 64 units):
`icon_rgba(n)` gives an n x n RGBA picture for the desktop's icon theme, drawn at four
times the size and reduced so its edges are smooth; `icon_keyed()` gives the 64 x 64
window icon in Data/, an 8-bit RGB picture with pure black where it is see-through, like
every other picture the game loads.
"""
import numpy as np
from PIL import Image

import aircraft as A
from canvas import Canvas

DESIGN = 64
THEME_SIZES = (48, 64, 128, 256)
SUPERSAMPLE = 4


def rounded_square(x0, y0, x1, y1, r, steps=8):
    pts = []
    corners = [(x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)]
    for cx, cy, start in corners:
        for k in range(steps + 1):
            a = np.radians(start + 90 * k / steps)
            pts.append((cx + r * np.cos(a), cy + r * np.sin(a)))
    return pts


def draw(n):
    """The icon drawn hard-edged on an n x n canvas."""
    c = Canvas(n, n)
    c.place(s=n / DESIGN)
    badge = c.poly(rounded_square(2, 2, 62, 62, 11), (0, 0, 0))
    t = np.clip((c.Y / n - 0.03) / 0.94, 0, 1)[:, :, None]
    sky = np.array([34, 64, 128], float) * (1 - t) + np.array([150, 196, 232], float) * t
    c.rgb[badge] = sky[badge]
    c.ellipse(47, 15, 11, 11, (250, 226, 150), only_inside=True)
    c.ellipse(47, 15, 8.5, 8.5, (255, 240, 190), only_inside=True)
    for cx, cy, rx, ry in [(14, 55, 14, 6), (30, 58, 12, 5), (50, 56, 16, 6), (58, 50, 8, 4)]:
        c.ellipse(cx, cy, rx, ry, (240, 244, 248), ("sph", cx - 2, cy - 3, rx), only_inside=True)
    # The fighter, nose up, a little larger than the sprite, centred on the badge.
    scale = 0.9
    c.place(ox=n / 2 - 32 * scale * n / DESIGN, oy=n * 0.10, s=scale * n / DESIGN)
    A.zero(c)
    c.outline(width=max(1, n // 64))
    return c


def icon_rgba(n):
    big = n * SUPERSAMPLE
    c = draw(big)
    rgb = np.asarray(c.image(), dtype=float)
    alpha = c.mask.astype(float)
    premultiplied = np.dstack([rgb * alpha[:, :, None], alpha * 255])
    small = np.stack([np.asarray(Image.fromarray(premultiplied[:, :, k].astype(np.float32), "F")
                                 .resize((n, n), Image.BOX)) for k in range(4)], axis=2)
    a = small[:, :, 3:4]
    colour = np.where(a > 0, small[:, :, :3] * 255 / np.maximum(a, 1e-6), 0)
    out = np.dstack([np.clip(np.rint(colour), 0, 255), np.clip(np.rint(a), 0, 255)]).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def icon_keyed():
    return draw(DESIGN).image()


def write_theme_icons(folder, name):
    """folder/<n>x<n>/apps/<name>.png for every theme size."""
    for n in THEME_SIZES:
        out = folder / f"{n}x{n}" / "apps"
        out.mkdir(parents=True, exist_ok=True)
        icon_rgba(n).save(out / f"{name}.png", optimize=True)
