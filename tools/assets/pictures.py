"""The 35 pictures of Data/, at the sizes and sheet layouts the game draws them with.

Every picture is 8-bit RGB; pure black (0, 0, 0) only where transparent. Each builder
returns a PIL image; PICTURES lists them in manifest order with their required size.
"""
import math

import numpy as np
from PIL import Image

import aircraft as A
import icon
from canvas import OUTLINE, Canvas, dilate, erode, fbm, font, value_noise

SEED = 1943


def rng(n):
    return np.random.default_rng(SEED * 1000 + n)


# ---------------------------------------------------------------------------------------
# Aircraft sprites
# ---------------------------------------------------------------------------------------

def sprite(w, h, draw, flip, line=1, **kw):
    c = Canvas(w, h)
    c.place(flip=flip)
    draw(c, **kw)
    c.outline(width=line)
    return c


def damage(c, r, n_scorch, n_holes, fires, line=1):
    """Scorches, bullet holes, a torn panel and engine fires inside the drawn shape only,
    so the damaged picture keeps the original's outline exactly."""
    inner = c.mask.copy()
    for _ in range(line + 1):
        inner = erode(inner)
    ys, xs = np.nonzero(inner)
    noise = fbm(c.h, c.w, [(8, 8), (4, 4), (2, 2)], r, wrap=False)
    for _ in range(n_scorch):
        i = r.integers(len(xs))
        cx, cy = xs[i], ys[i]
        rad = r.uniform(5, 11) * max(c.w, c.h) / 170
        d = np.hypot(c.X - cx, c.Y - cy) / rad + (noise - 0.5) * 0.9
        c.rgb[(d < 1) & inner] *= 0.55
        c.rgb[(d < 0.55) & inner] = (58, 50, 44)
    for _ in range(n_holes):
        i = r.integers(len(xs))
        cx, cy = xs[i], ys[i]
        rad = r.uniform(1.2, 2.4)
        d = np.hypot(c.X - cx, c.Y - cy)
        c.rgb[(d < rad + 1.0) & inner] = (150, 150, 150)
        c.rgb[(d < rad) & inner] = (44, 36, 32)
    for fx, fy, size in fires:
        for k, col in enumerate([(220, 60, 20), (250, 140, 30), (255, 230, 120)]):
            s = size * (1 - 0.3 * k)
            d = np.hypot((c.X - fx) / s, (c.Y - fy) / (s * 1.6)) + (noise - 0.5) * 0.8
            c.rgb[(d < 1) & inner] = col
    c.outline(width=line)


def pic_zero():
    return sprite(64, 64, A.zero, False).image()


def pic_j7w():
    return sprite(50, 50, A.j7w, True).image()


def pic_bearcat():
    return sprite(60, 60, A.bearcat, True).image()


def pic_ju87():
    return sprite(70, 60, A.ju87, True).image()


def pic_gekko():
    return sprite(100, 100, A.gekko, True).image()


def pic_p61():
    return sprite(90, 80, A.p61, True).image()


def pic_betty(damaged=False):
    c = sprite(170, 170, A.betty, True, line=2)
    if damaged:
        damage(c, rng(34), 9, 26, [(120, 114, 9), (85, 40, 7)], line=2)
    return c.image()


def pic_b29(damaged=False):
    c = sprite(250, 200, A.b29, True, line=2)
    if damaged:
        damage(c, rng(29), 12, 40, [(69, 132, 10), (194, 138, 8), (125, 60, 8)], line=2)
    return c.image()


# ---------------------------------------------------------------------------------------
# Ground units, ships and their mounts
# ---------------------------------------------------------------------------------------

STEEL = (126, 132, 120)
OLIVE = (118, 124, 92)
DARK = (58, 60, 62)


def barrel(c, x0, y0, x1, y1, w, col=(96, 100, 96)):
    horiz = abs(x1 - x0) > abs(y1 - y0)
    c.line((x0, y0), (x1, y1), w, col, ("cylh", y0, w / 2) if horiz else ("cyl", x0, w / 2))


def pic_car():
    """Rocket truck, 60 x 60, front UP at angle 0, centred on (30, 30)."""
    c = Canvas(60, 60)
    for x in (16, 44):
        for y in (12, 26, 40, 48):
            c.rect(x - 3, y - 4, x + 3, y + 4, (52, 52, 56), ("cyl", x, 3))
    c.rect(19, 6, 41, 55, (104, 112, 70), ("lin", 0.3))
    c.rect(19, 6, 41, 20, (120, 128, 82), ("cyl", 30, 11), edge=0.7)
    c.rect(22, 12, 38, 17, A.GLASS, ("cyl", 30, 8))
    c.rect(21, 22, 39, 53, (94, 100, 62), edge=0.7)
    for x in (24, 30, 36):
        c.rect(x - 2, 23, x + 2, 51, (140, 146, 138), ("cyl", x, 2), edge=0.7)
        c.rect(x - 1.5, 23, x + 1.5, 27, (190, 50, 40))
    c.outline()
    return c.image()


def pic_houtou():
    """Land battleship main turret, 88 x 88, twin barrels pointing DOWN from (44, 44)."""
    c = Canvas(88, 88)
    for x in (37, 51):
        barrel(c, x, 44, x, 84, 6)
        c.rect(x - 4, 78, x + 4, 86, (84, 88, 84), ("cyl", x, 4))
    pts = [(44 + 26 * math.cos(a), 44 + 26 * math.sin(a)) for a in np.linspace(0, 2 * math.pi, 9)[:-1] + math.pi / 8]
    c.poly(pts, OLIVE, ("sph", 44, 40, 34), edge=0.7)
    c.rect(32, 58, 56, 68, [v * 0.85 for v in OLIVE], ("cyl", 44, 12), edge=0.7)
    c.ellipse(36, 34, 5, 5, [v * 0.9 for v in OLIVE], ("sph", 36, 34, 5), edge=0.7)
    c.ellipse(52, 34, 3, 3, DARK)
    c.outline()
    return c.image()


def pic_latgun():
    """Land battleship deck gun, 30 x 30, barrel pointing LEFT from (15, 15)."""
    c = Canvas(30, 30)
    barrel(c, 15, 15, 1, 15, 4)
    c.ellipse(15, 15, 9, 9, OLIVE, ("sph", 15, 14, 10), edge=0.7)
    c.rect(4, 13, 8, 17, (80, 84, 80))
    c.ellipse(18, 15, 2.5, 2.5, DARK)
    c.outline()
    return c.image()


def pic_luncher():
    """Rocket launcher, 50 x 50, left-right symmetric, rockets pointing down."""
    c = Canvas(50, 50)
    c.rect(3, 3, 47, 47, OLIVE, ("lin", 0.3), edge=0.7)
    c.rect(7, 7, 43, 43, [v * 0.8 for v in OLIVE], edge=0.8)
    for x in (13, 21, 29, 37):
        c.rect(x - 3, 8, x + 3, 42, (150, 154, 146), ("cyl", x, 3), edge=0.7)
        c.poly([(x - 3, 38), (x + 3, 38), (x, 45)], (196, 56, 42), ("cyl", x, 3))
    for x, y in ((6, 6), (44, 6), (6, 44), (44, 44)):
        c.ellipse(x, y, 1.5, 1.5, DARK)
    c.outline()
    return c.image()


def mount_plate(c, cx, cy, r):
    c.ellipse(cx, cy, r, r, (92, 96, 88), ("sph", cx, cy, r), edge=0.6)
    c.ellipse(cx, cy, r * 0.7, r * 0.7, (64, 66, 64), edge=0.8)


def pic_lat():
    """Land battleship hull, 150 x 250, bow down; empty mounts where the guns sit."""
    c = Canvas(150, 250)
    for x0, x1 in ((0, 20), (130, 150)):
        c.rect(x0, 6, x1, 244, (70, 70, 72), ("cyl", (x0 + x1) / 2, 10))
        for y in range(8, 242, 8):
            c.rect(x0, y, x1, y + 3, (100, 100, 98), ("cyl", (x0 + x1) / 2, 10))
    hull = [(18, 0), (132, 0), (136, 12), (136, 220), (118, 249), (32, 249), (14, 220), (14, 12)]
    c.poly(hull, OLIVE, ("lin", 0.3), edge=0.6)
    c.poly([(26, 8), (124, 8), (126, 215), (112, 238), (38, 238), (24, 215)], [v * 1.08 for v in OLIVE], ("lin", 0.25), edge=0.8)
    for y in range(30, 230, 28):
        c.rect(26, y, 124, y + 2, [v * 0.88 for v in OLIVE], only_inside=True)
    c.rect(6, 16, 64, 74, STEEL, ("lin", 0.3), edge=0.6)
    c.rect(86, 16, 144, 74, STEEL, ("lin", 0.3), edge=0.6)
    for cx in (35, 115):
        c.rect(cx - 22, 22, cx + 22, 68, (70, 74, 70), edge=0.8)
    for cx, cy in ((20, 110), (130, 111)):
        mount_plate(c, cx, cy, 15)
    c.rect(52, 92, 104, 150, [v * 0.92 for v in STEEL], ("lin", 0.35), edge=0.6)
    c.rect(60, 100, 96, 126, (150, 156, 146), ("lin", 0.3), edge=0.7)
    c.rect(64, 104, 92, 110, A.GLASS)
    c.ellipse(78, 138, 9, 7, (80, 80, 82), ("sph", 78, 137, 9), edge=0.7)
    c.ellipse(78, 138, 5, 3.5, (44, 40, 40))
    c.ellipse(78, 200, 38, 38, (104, 108, 98), ("sph", 78, 196, 40), edge=0.6)
    c.ellipse(78, 200, 30, 30, (66, 68, 64), edge=0.8)
    c.ellipse(78, 200, 8, 8, (84, 86, 82))
    c.outline(width=2)
    return c.image()


def pic_ship():
    """Battleship hull, 200 x 1000, bow up; barbettes at x 102, y 195/290/680/770."""
    c = Canvas(200, 1000)
    right = []
    for y in range(0, 1001, 10):
        if y < 260:
            hw = 5 + 93 * math.sqrt(y / 260)
        elif y < 880:
            hw = 98
        else:
            t = (y - 880) / 120
            hw = 98 - 40 * t * t
        right.append((100 + hw, y))
    left = [(200 - x, y) for x, y in reversed(right)]
    hull = right + left
    c.poly(hull, (118, 124, 132), ("lin", 0.2))
    deck = [(100 + (x - 100) * 0.93, y + 6) for x, y in right[:-1]] + [(100 - (x - 100) * 0.93, y + 6) for x, y in reversed(right[:-1])]
    dm = c.poly_mask(deck)
    c.apply(dm, (196, 172, 126))
    planks = np.zeros_like(dm)
    planks[:, 4::6] = True
    c.rgb[planks & dm] *= 0.86
    seams = np.zeros_like(dm)
    for y in range(20, 1000, 40):
        seams[y, :] = True
    c.rgb[seams & dm] *= 0.92
    c.rect(97, 20, 103, 60, (96, 96, 100), ("cyl", 100, 3))  # breakwater / anchor gear
    c.poly([(70, 120), (100, 100), (130, 120), (130, 126), (100, 108), (70, 126)], (140, 146, 152), edge=0.7)
    for cy in (195, 290, 680, 770):
        c.ellipse(102, cy, 24, 24, (140, 146, 154), ("sph", 102, cy, 26), edge=0.6)
        c.ellipse(102, cy, 17, 17, (86, 90, 96), edge=0.8)
    for cx in (40, 160):
        c.ellipse(cx, 484, 17, 17, (140, 146, 154), ("sph", cx, 484, 18), edge=0.6)
        c.ellipse(cx, 484, 11, 11, (86, 90, 96), edge=0.8)
    grey = (150, 156, 164)
    c.rect(62, 336, 142, 640, grey, ("lin", 0.3), edge=0.7)
    c.poly([(74, 340), (130, 340), (134, 380), (130, 430), (74, 430), (70, 380)], (170, 176, 184), ("cyl", 102, 32), edge=0.7)
    c.poly([(82, 350), (122, 350), (124, 380), (120, 410), (84, 410), (80, 380)], (186, 190, 198), ("cyl", 102, 22), edge=0.7)
    c.rect(86, 356, 118, 364, A.GLASS)
    c.ellipse(102, 385, 6, 6, (120, 124, 130), ("sph", 102, 385, 6))
    c.ellipse(102, 475, 19, 32, (126, 130, 138), ("sph", 100, 470, 30), edge=0.7)
    c.ellipse(102, 470, 12, 22, (58, 54, 54), edge=0.8)
    c.rect(96, 520, 108, 560, (130, 136, 144), ("cyl", 102, 6), edge=0.7)
    for cx, cy in ((80, 596), (104, 596), (80, 622), (104, 622), (126, 610)):
        c.ellipse(cx, cy, 8, 8, (168, 172, 180), ("sph", cx, cy, 8), edge=0.7)
        c.rect(cx - 1, cy - 14, cx + 1, cy, (104, 108, 114))
    for y in range(320, 660, 40):
        for x in (14, 186):
            c.ellipse(x, y, 3.5, 3.5, (110, 116, 122), edge=0.7)
    c.rect(90, 850, 114, 900, (140, 146, 152), ("lin", 0.3), edge=0.7)
    c.line((102, 905), (102, 990), 3, (110, 110, 114))
    c.outline(width=2)
    return c.image()


def pic_shipgun():
    """Battleship deck gun, 40 x 36, left-right symmetric twin mount."""
    c = Canvas(40, 36)
    barrel(c, 20, 16, 1, 16, 3)
    barrel(c, 20, 22, 39, 22, 3)
    c.ellipse(20, 19, 13, 13, (150, 156, 164), ("sph", 19, 17, 14), edge=0.7)
    c.rect(12, 10, 28, 28, (170, 176, 184), ("sph", 19, 17, 14), edge=0.7)
    c.ellipse(20, 19, 3, 3, (100, 104, 110))
    c.outline()
    return c.image()


def pic_shiphou():
    """Battleship main turret, 44 x 40, three barrels pointing DOWN from (22, 20)."""
    c = Canvas(44, 40)
    for x in (14, 22, 30):
        barrel(c, x, 20, x, 39, 3.2, (120, 124, 130))
    c.poly([(8, 6), (36, 6), (40, 14), (38, 30), (6, 30), (4, 14)], (160, 166, 174), ("sph", 21, 16, 22), edge=0.7)
    c.rect(10, 26, 34, 31, (130, 136, 144), edge=0.7)
    c.ellipse(12, 12, 3, 3, (120, 124, 130), ("sph", 12, 12, 3))
    c.ellipse(32, 12, 3, 3, (120, 124, 130), ("sph", 32, 12, 3))
    c.outline()
    return c.image()


# ---------------------------------------------------------------------------------------
# Bullets, sparks and explosions
# ---------------------------------------------------------------------------------------

def pic_eshot():
    c = Canvas(10, 10)
    c.ellipse(5, 5, 4.9, 4.9, (150, 40, 30))
    c.ellipse(5, 5, 3.8, 3.8, (250, 110, 40), ("sph", 4.5, 4.5, 4))
    c.ellipse(4.5, 4.5, 2, 2, (255, 240, 170))
    return c.image()


def pic_erocket():
    """Enemy rocket, 10 x 32, nose DOWN with the tip in rows 28..31."""
    c = Canvas(10, 32)
    c.poly([(5, 0), (7.5, 3), (7, 6), (3, 6), (2.5, 3)], (250, 180, 60))
    c.ellipse(5, 3.5, 1.3, 2.2, (255, 245, 190))
    c.poly([(0, 6), (10, 6), (7, 12), (3, 12)], (120, 124, 130), ("lin", 0.3))
    c.rect(3, 6, 7, 25, (160, 164, 168), ("cyl", 5, 2.2))
    c.rect(3, 14, 7, 16, (190, 50, 40))
    c.poly([(3, 24), (7, 24), (5.5, 31.9), (4.5, 31.9)], (200, 56, 44), ("cyl", 5, 2.2))
    c.outline()
    return c.image()


def pic_shot():
    """Player bullet, 20 x 20: two tracer rounds pointing up."""
    c = Canvas(20, 20)
    for x in (6, 14):
        c.poly([(x - 2.5, 19), (x - 2.5, 6), (x, 1), (x + 2.5, 6), (x + 2.5, 19)], (240, 150, 40))
        c.poly([(x - 1.4, 17), (x - 1.4, 6), (x, 3), (x + 1.4, 6), (x + 1.4, 17)], (255, 236, 130))
        c.rect(x - 0.6, 5, x + 0.6, 12, (255, 255, 230))
    return c.image()


def pic_shotefect():
    c = Canvas(16, 16)
    pts = []
    for i in range(16):
        rr = 7.9 if i % 2 == 0 else 3.0
        if i % 4 == 2:
            rr = 5.5
        a = i * math.pi / 8
        pts.append((8 + rr * math.cos(a), 8 + rr * math.sin(a)))
    c.poly(pts, (255, 170, 50))
    c.ellipse(8, 8, 3.5, 3.5, (255, 236, 140))
    c.ellipse(8, 8, 1.8, 1.8, (255, 255, 240))
    return c.image()


FIRE = [(255, 252, 214), (255, 224, 110), (250, 160, 48), (222, 88, 34), (150, 56, 40), (96, 80, 74)]
SMOKE = [(170, 160, 150), (128, 118, 110), (92, 84, 80), (70, 64, 62)]


def fireball(c, fx, fy, fw, fh, cx, cy, radius, stage, r):
    """One explosion frame inside the box (fx, fy, fw, fh) of a sheet canvas.
    stage 0: bright flash; 1: full fireball with smoke rim; 2: breaking-up smoke with holes."""
    noise = np.zeros((c.h, c.w))
    noise[fy:fy + fh, fx:fx + fw] = fbm(fh, fw, [(12, 12), (6, 6), (3, 3)], r, wrap=False)
    box = np.zeros((c.h, c.w), bool)
    box[fy + 1:fy + fh - 1, fx + 1:fx + fw - 1] = True
    d = np.hypot(c.X - (fx + cx), c.Y - (fy + cy)) / radius + (noise - 0.5) * (0.7 + 0.3 * stage)
    lit = np.clip(((c.X - (fx + cx)) * -0.5 + (c.Y - (fy + cy)) * -0.6) / radius, -1, 1)
    if stage == 0:
        bands = [(0.35, 0), (0.6, 1), (0.85, 2), (1.0, 3)]
        pal = FIRE
    elif stage == 1:
        bands = [(0.2, 0), (0.4, 1), (0.6, 2), (0.78, 3), (0.9, 4), (1.0, 5)]
        pal = FIRE
    else:
        holes = value_noise(c.h, c.w, 5, 5, r, wrap=False)
        bands = [(0.35, 2), (0.7, 1), (1.0, 0)]
        pal = SMOKE
    for limit, idx in reversed(bands):
        m = box & (d < limit)
        if stage == 2:
            m &= holes > 0.42
        col = np.asarray(pal[idx], float)[None, None, :] * (1 + 0.12 * lit[:, :, None])
        c.rgb[m] = col[m]
        c.mask |= m
    if stage == 2:  # a few embers in the smoke
        m = box & c.mask & (noise > 0.68) & (d < 0.7)
        c.rgb[m] = FIRE[3]
        m = box & c.mask & (noise > 0.74) & (d < 0.6)
        c.rgb[m] = FIRE[1]


def pic_itsu_bomb():
    """Small explosion sheet 220 x 80: frames 70 x 80 at x 0, 70, 150 (140..149 unused)."""
    c = Canvas(220, 80)
    r = rng(14)
    for fx, radius, stage in ((0, 18, 0), (70, 31, 1), (150, 33, 2)):
        fireball(c, fx, 0, 70, 80, 35, 40, radius, stage, r)
    return c.image()


def pic_big_bomb():
    """Large explosion sheet 315 x 100: frames 105 x 100 at x 0, 105, 210; the third
    frame keeps its content inside x 210..309 (the Betty shows only 100 columns)."""
    c = Canvas(315, 100)
    r = rng(16)
    fireball(c, 0, 0, 105, 100, 52, 50, 27, 0, r)
    fireball(c, 105, 0, 105, 100, 52, 50, 46, 1, r)
    fireball(c, 210, 0, 100, 100, 50, 50, 46, 2, r)
    return c.image()


# ---------------------------------------------------------------------------------------
# Backgrounds
# ---------------------------------------------------------------------------------------

def posterize(img_f, levels):
    return np.floor(np.clip(img_f, 0, 0.999) * levels) / (levels - 1)


def pic_haikei1():
    """Open sea, 640 x 480, tiles vertically; light tones under the black HUD text."""
    r = rng(11)
    h, w = 480, 640
    base = fbm(h, w, [(160, 160), (80, 80), (40, 40)], r)
    waves = fbm(h, w, [(16, 80), (8, 40), (4, 20)], r)
    land = fbm(h, w, [(120, 160), (60, 80), (30, 40), (15, 20)], r)
    deep = np.array([104, 160, 204])
    shallow = np.array([150, 200, 226])
    t = posterize(base, 5)[:, :, None]
    img = deep * (1 - t) + shallow * t
    crest = waves > 0.66
    img[crest] = img[crest] * 0.7 + np.array([226, 240, 248]) * 0.3
    crest2 = waves > 0.74
    img[crest2] = (232, 244, 250)
    trough = waves < 0.3
    img[trough] *= 0.93
    isl = land > 0.70
    shore = land > 0.665
    img[shore & ~isl] = (226, 238, 232)
    img[isl] = (226, 212, 160)
    grass = land > 0.715
    img[grass] = (150, 186, 112)
    hills = land > 0.75
    img[hills] = (126, 166, 98)
    trees = hills & (waves > 0.55)
    img[trees] = (104, 146, 84)
    return Image.fromarray(img.astype(np.uint8), "RGB")


def pic_haikei2():
    """Farmland with a road, 640 x 480, tiles vertically; x 140..500 is often covered by a
    grey strip in stage 2, so the road and airstrip edge run down the middle."""
    r = rng(12)
    h, w = 480, 640
    img = np.zeros((h, w, 3))
    Y, X = np.mgrid[0:h, 0:w]
    fields = [(178, 204, 128), (196, 210, 140), (214, 206, 148), (168, 196, 122), (206, 190, 136), (186, 214, 150)]
    y = 0
    rows = []
    while y < h:
        hh = int(r.integers(50, 110))
        if h - y - hh < 50:
            hh = h - y
        rows.append((y, hh))
        y += hh
    for y0, hh in rows:
        x = 0
        while x < w:
            ww = int(r.integers(70, 170))
            if w - x - ww < 60:
                ww = w - x
            col = np.array(fields[int(r.integers(len(fields)))], float)
            m = (Y >= y0) & (Y < y0 + hh) & (X >= x) & (X < x + ww)
            img[m] = col
            if r.random() < 0.6:
                stripes = (((X if r.random() < 0.5 else Y) // 3) % 2 == 0)
                img[m & stripes] = col * 0.94
            hedge = m & ((Y == y0) | (Y == y0 + 1) | (X == x) | (X == x + 1))
            img[hedge] = (128, 160, 96)
            x += ww
    noise = fbm(h, w, [(40, 40), (20, 20)], r)
    img *= (0.95 + 0.1 * noise)[:, :, None]
    # trees and houses, placed with vertical wrap
    for _ in range(150):
        cx, cy, rad = r.uniform(0, w), r.uniform(0, h), r.uniform(3, 7)
        for dy in (-h, 0, h):
            d = np.hypot(X - cx, Y - (cy + dy))
            img[d < rad] = (96, 142, 80)
            img[d < rad * 0.55] = (120, 166, 96)
    for _ in range(18):
        cx, cy = int(r.integers(0, w - 20)), int(r.integers(0, h))
        ww, hh = int(r.integers(10, 18)), int(r.integers(8, 14))
        for dy in (-h, 0, h):
            m = (X >= cx) & (X < cx + ww) & (Y >= cy + dy) & (Y < cy + dy + hh)
            img[m] = (188, 96, 70)
            img[m & (X < cx + ww // 2)] = (210, 120, 90)
    # the north-south road and an east-west lane
    img[:, 300:340] = (196, 190, 176)
    img[:, 300:302] = img[:, 338:340] = (160, 156, 146)
    img[((Y // 20) % 2 == 0) & (X >= 319) & (X < 321)] = (240, 236, 220)
    lane = (Y >= 236) & (Y < 248) & ((X < 300) | (X >= 340))
    img[lane] = (204, 190, 160)
    # everything but the field rows wraps already; move their boundary off row 0
    img = np.roll(img, 40, axis=0)
    return Image.fromarray(np.clip(img, 0, 255).astype(np.uint8), "RGB")


def pic_haikei_kumo():
    """Cloud layer, 640 x 300, row 299 joins row 0; clouds thin out near rows 0 and 299."""
    r = rng(13)
    h, w = 300, 640
    n = fbm(h, w, [(60, 80), (30, 40), (15, 20), (5, 10)], r)
    window = np.sin(np.pi * (np.arange(h) + 0.5) / h) ** 2
    v = n * (0.3 + 0.7 * window[:, None])
    cloud = v > 0.47
    smooth = sum(np.roll(n, (dy, dx), axis=(0, 1)) for dy in range(-3, 4) for dx in range(-3, 4)) / 49
    shade = np.roll(smooth, (4, 4), axis=(0, 1)) - smooth  # light from the upper left
    img = np.zeros((h, w, 3))
    img[cloud] = (214, 222, 234)
    img[cloud & (shade < -0.012)] = (246, 248, 252)
    img[cloud & (shade > 0.015)] = (184, 194, 210)
    img[cloud & (v < 0.49)] = (198, 206, 220)
    return Image.fromarray(img.astype(np.uint8), "RGB")


# ---------------------------------------------------------------------------------------
# Title, portraits, warning sign
# ---------------------------------------------------------------------------------------

def pic_title():
    """Title screen 640 x 480: the scrolling sea shows through the black (transparent) areas."""
    c = Canvas(640, 480)
    c.rect(0, 0, 640, 40, (30, 40, 70), ("lin", 0.2))
    c.rect(0, 38, 640, 41, (200, 170, 80))
    c.text(16, 12, "KORVEX ENGINE  -  1940s AIR WAR", font(16), (200, 210, 230))
    # logo plate
    c.rect(40, 96, 600, 232, (40, 52, 86), ("lin", 0.35), edge=0.6)
    c.rect(48, 104, 592, 224, (58, 74, 116), ("lin", 0.3), edge=0.7)
    c.text(320, 162, "VELLANTOR", font(80), ((255, 236, 140), (236, 124, 40)), stroke=4,
           stroke_fill=(28, 26, 40), anchor="mm")
    c.text(320, 213, "~ Wings over a burning sea ~", font(17, bold=False), (206, 216, 236), anchor="mm")
    # the player's fighter, three times its size
    c.place(ox=320 - 96, oy=236, s=3)
    A.zero(c)
    c.place()
    c.outline(width=2)
    # prompt plate
    c.rect(130, 420, 510, 462, (30, 40, 70), edge=0.6)
    c.text(320, 441, "PRESS  Z  OR  SPACE  TO START", font(19), (255, 240, 160), anchor="mm")
    return c.image()


def scaled_sprite(draw, w, h, s, flip, line=1):
    """An aircraft drawn at scale s into a w x h sprite (shapes are scaled, not pixels)."""
    c = Canvas(w, h)
    c.place(s=s, flip=flip, design_h=h / s)
    draw(c)
    c.outline(width=line)
    return np.asarray(c.image())


def paste(c, sprite_rgb, x0, y0):
    """Copy the non-black pixels of sprite_rgb onto c at (x0, y0), clipped to c."""
    h, w = sprite_rgb.shape[:2]
    sx0, sy0 = max(0, -x0), max(0, -y0)
    sx1, sy1 = min(w, c.w - x0), min(h, c.h - y0)
    src = sprite_rgb[sy0:sy1, sx0:sx1]
    m = src.astype(int).sum(axis=2) > 0
    region = c.rgb[y0 + sy0:y0 + sy1, x0 + sx0:x0 + sx1]
    region[m] = src[m]


def portrait(w, h, sky, sprites, label, stars=0):
    """A framed portrait of a stage's target: sky gradient, sprites, frame and label."""
    c = Canvas(w, h)
    top, bottom = np.asarray(sky[0], float), np.asarray(sky[1], float)
    t = (c.Y / h)[:, :, None]
    c.rgb[:] = top * (1 - t) + bottom * t
    c.mask[:] = True
    r = rng(20 + w)
    for _ in range(stars):
        x, y = int(r.integers(6, w - 6)), int(r.integers(6, h - 24))
        c.rgb[y, x] = (236, 236, 210)
    for rgb, x, y in sprites:
        paste(c, rgb, x, y)
    frame = np.zeros((h, w), bool)
    frame[:4, :] = frame[-4:, :] = True
    frame[:, :4] = frame[:, -4:] = True
    c.rgb[frame] = (168, 142, 84)
    inner = np.zeros((h, w), bool)
    inner[4:-4, 4] = inner[4:-4, -5] = True
    inner[4, 4:-4] = inner[-5, 4:-4] = True
    c.rgb[inner] = OUTLINE
    c.rgb[0, :] = c.rgb[-1, :] = (96, 78, 44)
    c.rgb[:, 0] = c.rgb[:, -1] = (96, 78, 44)
    tw = int(font(12).getlength(label))
    c.rect(6, h - 22, 16 + tw, h - 6, (30, 40, 70))
    c.text(11, h - 20, label, font(12), (255, 236, 150))
    return c.image()


def pic_portrait(stage):
    if stage == 1:
        return portrait(140, 100, ((120, 170, 220), (200, 226, 240)),
                        [(np.asarray(pic_p61()), 25, 6)], "STAGE 1")
    if stage == 2:
        lat = np.asarray(pic_lat().rotate(90, expand=True).resize((125, 75), Image.NEAREST))
        return portrait(140, 100, ((204, 214, 160), (170, 190, 120)), [(lat, 8, 6)], "STAGE 2")
    if stage == 3:
        return portrait(140, 100, ((70, 110, 170), (170, 196, 226)),
                        [(scaled_sprite(A.b29, 110, 88, 0.44, True), 15, 4)], "STAGE 3")
    if stage == 4:
        ship = np.asarray(pic_ship().rotate(90, expand=True).resize((200, 40), Image.NEAREST))
        c_wake = portrait(140, 100, ((92, 140, 190), (120, 170, 204)), [(ship, -10, 26)], "STAGE 4")
        return c_wake
    p = np.asarray(pic_p61())
    return portrait(220, 100, ((24, 30, 64), (70, 60, 110)), [(p, 18, 4), (p, 116, 12)], "STAGE 5 - FINAL", stars=30)


def pic_keikoku():
    """Warning sign 140 x 100: hazard stripes (near-black, never pure black)."""
    c = Canvas(140, 100)
    c.rect(0, 0, 140, 100, (236, 190, 40))
    stripes = (((c.X + c.Y) // 14) % 2 == 0)
    border = ~((c.X > 10) & (c.X < 130) & (c.Y > 10) & (c.Y < 90))
    c.rgb[stripes & border] = (34, 30, 30)
    c.rect(12, 12, 128, 88, (250, 214, 70), edge=0.6)
    c.poly([(40, 70), (60, 20), (80, 70)], (200, 30, 30), edge=0.7)
    c.poly([(47, 65), (60, 32), (73, 65)], (250, 236, 200))
    c.rect(58.5, 40, 61.5, 56, (34, 30, 30))
    c.rect(58.5, 59, 61.5, 62, (34, 30, 30))
    c.text(104, 35, "WARN", font(15), (170, 24, 24), anchor="mm")
    c.text(104, 55, "ING", font(15), (170, 24, 24), anchor="mm")
    c.text(104, 75, "!!", font(15), (170, 24, 24), anchor="mm")
    c.outline()
    return c.image()


# ---------------------------------------------------------------------------------------
# Manifest, in the game's load order
# ---------------------------------------------------------------------------------------

PICTURES = [
    ("Title.png", (640, 480), pic_title),
    ("haikei1.png", (640, 480), pic_haikei1),
    ("haikei2.png", (640, 480), pic_haikei2),
    ("haikei_kumo.png", (640, 300), pic_haikei_kumo),
    ("itsu_bomb.png", (220, 80), pic_itsu_bomb),
    ("ShotEfect.png", (16, 16), pic_shotefect),
    ("big_bomb.png", (315, 100), pic_big_bomb),
    ("JI_otakebi.png", (140, 100), lambda: pic_portrait(1)),
    ("JI_kamudo.png", (140, 100), lambda: pic_portrait(2)),
    ("JI_ryuu.png", (140, 100), lambda: pic_portrait(3)),
    ("JI_kumaso.png", (140, 100), lambda: pic_portrait(4)),
    ("JI_otakebi2.png", (220, 100), lambda: pic_portrait(5)),
    ("keikoku.png", (140, 100), pic_keikoku),
    ("P61.png", (90, 80), pic_p61),
    ("Lat.png", (150, 250), pic_lat),
    ("Houtou.png", (88, 88), pic_houtou),
    ("LatGun.png", (30, 30), pic_latgun),
    ("Luncher.png", (50, 50), pic_luncher),
    ("B29.png", (250, 200), pic_b29),
    ("B29dam.png", (250, 200), lambda: pic_b29(True)),
    ("Ship.png", (200, 1000), pic_ship),
    ("ShipGun.png", (40, 36), pic_shipgun),
    ("ShipHou.png", (44, 40), pic_shiphou),
    ("Betty.png", (170, 170), pic_betty),
    ("Bettydam.png", (170, 170), lambda: pic_betty(True)),
    ("gekko.png", (100, 100), pic_gekko),
    ("ju87.png", (70, 60), pic_ju87),
    ("j7w.png", (50, 50), pic_j7w),
    ("Bearcat.png", (60, 60), pic_bearcat),
    ("car.png", (60, 60), pic_car),
    ("Zero.png", (64, 64), pic_zero),
    ("EShot.png", (10, 10), pic_eshot),
    ("ERocket.png", (10, 32), pic_erocket),
    ("Shot.png", (20, 20), pic_shot),
    ("icon.png", (64, 64), icon.icon_keyed),
]


def write_pictures(out_dir):
    for name, size, build in PICTURES:
        img = build()
        assert img.size == size, (name, img.size, size)
        assert img.mode == "RGB"
        img.save(out_dir / name, optimize=True)
