"""Top-down aircraft drawn on a Canvas.

Each function draws one type nose up in its own design coordinates (the native picture
size); the caller's Canvas.place() sets position, scale and the vertical flip that turns
enemies nose down. Colours are mid tones so that shading and the dark outline read on the
light sea and land backgrounds.
"""

GLASS = (150, 195, 225)
PROP = (172, 172, 178)
SPINNER = (200, 200, 206)
COWL = (74, 76, 84)
RED = (196, 32, 32)
WHITE = (236, 236, 236)
US_BLUE = (44, 62, 120)
YELLOW = (222, 182, 44)


def body(cx, stations):
    """Outline of a body symmetric about x = cx from (y, half width) stations."""
    right = [(cx + hw, y) for y, hw in stations]
    left = [(cx - hw, y) for y, hw in reversed(stations)]
    return right + left


def hinomaru(c, x, y, r, ring=True, mirror=True):
    if ring:
        c.ellipse(x, y, r + 1.2, r + 1.2, WHITE, mirror=mirror)
    c.ellipse(x, y, r, r, RED, ("sph", x, y, r * 1.4), mirror=mirror)


def us_star(c, x, y, r):
    c.ellipse(x, y, r, r, US_BLUE)
    c.star(x, y, r * 0.95, WHITE)


def balkenkreuz(c, x, y, r, mirror=True):
    w = r * 0.42
    for xx in ([x, 2 * c.axis - x] if mirror else [x]):
        c.rect(xx - r - 1, y - w - 1, xx + r + 1, y + w + 1, WHITE)
        c.rect(xx - w - 1, y - r - 1, xx + w + 1, y + r + 1, WHITE)
        c.rect(xx - r, y - w + 0.6, xx + r, y + w - 0.6, (40, 40, 44))
        c.rect(xx - w + 0.6, y - r, xx + w - 0.6, y + r, (40, 40, 44))


def prop_disc(c, x, y, rx, mirror=False):
    c.ellipse(x, y, rx, max(1.0, rx * 0.09), PROP, mirror=mirror)
    c.ellipse(x, y + 0.5, max(1.2, rx * 0.14), max(1.2, rx * 0.14), SPINNER, ("sph", x, y, rx * 0.2), mirror=mirror)


def zero(c, col=(112, 138, 88)):
    """Player fighter, 64 x 64, span 50 (x 7..57) so the lives icons do not overlap."""
    a = 32
    c.axis = a
    c.poly([(30, 22), (14, 25), (9.5, 26.5), (8, 29), (8.6, 32), (12, 34), (30, 37)], col, ("lin", 0.3), mirror=True)
    c.poly([(30, 22.5), (20, 24), (20, 25.6), (30, 24.4)], YELLOW, mirror=True)
    c.poly([(30, 34.6), (16, 33.2), (16, 34.6), (30, 36.4)], [v * 0.8 for v in col], mirror=True)
    c.poly([(31, 49), (24, 51), (22, 53.5), (24, 56), (31, 56)], col, ("lin", 0.25), mirror=True)
    c.poly(body(a, [(5, 3), (8, 4.5), (14, 5), (26, 5), (38, 4), (50, 2.6), (60, 1.4), (61, 0.5)]),
           col, ("cyl", a, 5), edge=0.75)
    c.rect(a - 0.6, 50, a + 0.6, 61, [v * 0.65 for v in col])
    prop_disc(c, a, 3.2, 12)
    c.ellipse(a, 8.5, 5, 4, COWL, ("sph", a, 8, 5))
    c.ellipse(a, 23, 2.6, 6, GLASS, ("sph", a - 0.5, 21, 4))
    c.rect(a - 2.4, 22, a + 2.4, 22.8, (90, 100, 110))
    hinomaru(c, 17.5, 30, 3)


def j7w(c, col=(78, 104, 74)):
    """Canard pusher fighter, 50 x 50."""
    a = 25
    c.axis = a
    c.poly([(25, 24), (14, 30), (3, 35), (3, 38), (14, 39), (25, 41)], col, ("lin", 0.3), mirror=True)
    c.poly([(25, 8), (16, 10), (15, 12.5), (25, 13)], col, ("lin", 0.3), mirror=True)
    c.poly(body(a, [(2, 0.6), (4, 2.5), (10, 3.4), (20, 4), (36, 4), (43, 3), (45, 1.4)]), col, ("cyl", a, 4), edge=0.75)
    c.rect(11.5, 31, 13.5, 42, [v * 0.6 for v in col], mirror=True)
    prop_disc(c, a, 45.5, 11)
    c.ellipse(a, 17, 2.2, 4.2, GLASS, ("sph", a - 0.5, 16, 3))
    hinomaru(c, 11, 36, 1.8, ring=False)


def bearcat(c, col=(58, 84, 136)):
    """Radial-engined naval fighter, 60 x 60 (rotated about its centre)."""
    a = 30
    c.axis = a
    c.poly([(29, 24), (10, 26), (6, 27.5), (5, 30.5), (7, 33), (10, 34), (29, 36)], col, ("lin", 0.3), mirror=True)
    c.poly([(29, 46), (21, 48), (19, 50.5), (21, 53), (29, 53)], col, ("lin", 0.25), mirror=True)
    c.poly(body(a, [(4, 5), (8, 7), (14, 6.5), (24, 5), (36, 4), (48, 2.5), (54, 1.5), (56, 0.5)]), col, ("cyl", a, 6.5), edge=0.75)
    c.rect(a - 0.7, 46, a + 0.7, 56, [v * 0.6 for v in col])
    prop_disc(c, a, 3.5, 13)
    c.ellipse(a, 8.5, 6.5, 4.5, [v * 0.75 for v in col], ("sph", a, 8, 7))
    c.ellipse(a, 21, 3.2, 4.5, GLASS, ("sph", a - 1, 19.5, 4))
    us_star(c, 14.5, 30.5, 3.6)


def ju87(c, col=(96, 112, 72), col2=(70, 84, 58)):
    """Dive bomber with cranked wings and a long canopy, 70 x 60."""
    a = 35
    c.axis = a
    wing = [(33, 21), (20, 24), (8, 23.5), (3, 25), (2, 28.5), (4, 31), (10, 32), (20, 33), (33, 35)]
    c.poly(wing, col, ("lin", 0.3), mirror=True)
    c.poly([(12, 20), (22, 20), (16, 40), (6, 40)], col2, ("lin", 0.3), only_inside=True)
    c.poly([(48, 20), (60, 20), (66, 40), (54, 40)], col2, ("lin", 0.3), only_inside=True)
    c.poly([(34, 46), (25, 47), (23, 50), (25, 53), (34, 53)], col, ("lin", 0.25), mirror=True)
    c.poly(body(a, [(2.5, 3), (6, 5), (14, 5.5), (30, 5), (44, 3.5), (52, 2), (56, 1)]), col, ("cyl", a, 5.5), edge=0.75)
    c.poly([(31, 8), (39, 8), (37, 20), (33, 20)], col2, ("cyl", a, 5.5), only_inside=True)
    c.rect(a - 0.7, 45, a + 0.7, 56, [v * 0.6 for v in col])
    c.ellipse(a, 6.5, 5, 3.5, (206, 186, 60), ("sph", a, 6, 5))
    prop_disc(c, a, 2, 14)
    c.ellipse(a, 24, 3, 8.5, GLASS, ("sph", a - 1, 21, 5))
    for y in (19, 24, 29):
        c.rect(a - 3, y, a + 3, y + 0.8, (80, 90, 96), only_inside=True)
    balkenkreuz(c, 13, 28, 3.4)


def gekko(c, col=(64, 92, 64)):
    """Twin-engined night fighter, 100 x 100: fuselage near x 38..62, wings y 38..60."""
    a = 50
    c.axis = a
    c.poly([(48, 42), (25, 42), (7, 45), (2, 48), (2, 52), (7, 55), (25, 58), (48, 60)], col, ("lin", 0.3), mirror=True)
    c.poly([(49, 82), (36, 84), (33, 87), (35, 90), (49, 91)], col, ("lin", 0.25), mirror=True)
    for x in (27, 73):
        c.poly(body(x, [(27, 2), (30, 5), (35, 6.3), (50, 5.8), (64, 3.2), (70, 1)]), col, ("cyl", x, 6.3), edge=0.75)
        c.ellipse(x, 32.5, 5.8, 3.8, COWL, ("sph", x, 32, 6))
        prop_disc(c, x, 27, 13)
    c.poly(body(a, [(7, 2), (12, 5), (20, 6.5), (50, 6.5), (74, 4), (88, 2), (92, 0.8)]), col, ("cyl", a, 6.5), edge=0.75)
    c.rect(a - 0.8, 80, a + 0.8, 93, [v * 0.6 for v in col])
    c.ellipse(a, 29, 3.4, 12, GLASS, ("sph", a - 1, 24, 6))
    for y in (22, 28, 34):
        c.rect(a - 3.4, y, a + 3.4, y + 0.9, (70, 84, 90), only_inside=True)
    c.rect(46.5, 44, 47.5, 50, (44, 44, 50), mirror=True)
    hinomaru(c, 15, 50, 4.2)


def betty(c, col=(90, 110, 74), line=2):
    """Twin-engined bomber, 170 x 170: wings y 68..100 (nose up), fuselage x 69..101."""
    a = 85
    c.axis = a
    c.poly([(83, 68), (45, 70), (12, 75), (4, 79), (3, 85), (10, 88), (45, 94), (83, 100)], col, ("lin", 0.3), mirror=True)
    c.poly([(45, 91.5), (16, 87), (16, 89.5), (45, 94.2)], [v * 0.82 for v in col], mirror=True)
    c.poly([(83, 137), (60, 140), (54, 145), (57, 150), (83, 151)], col, ("lin", 0.25), mirror=True)
    for x in (50, 120):
        c.poly(body(x, [(48, 3), (52, 8), (60, 10), (85, 9), (100, 6), (110, 2)]), col, ("cyl", x, 10), edge=0.72)
        c.ellipse(x, 56, 9.5, 6, COWL, ("sph", x, 55, 10))
        prop_disc(c, x, 48, 20)
    c.poly(body(a, [(4, 5), (10, 11), (20, 15), (60, 16), (100, 15), (130, 10), (150, 6), (160, 4), (165, 2)]),
           col, ("cyl", a, 16), edge=0.72)
    for y in (42, 110):
        c.rect(a - 16, y, a + 16, y + line, [v * 0.8 for v in col], only_inside=True)
    c.rect(a - 1.2, 132, a + 1.2, 164, [v * 0.6 for v in col])
    c.ellipse(a, 13, 7, 9, GLASS, ("sph", a - 2, 10, 8))
    c.rect(a - 7, 12, a + 7, 13.5, (80, 96, 106), only_inside=True)
    c.ellipse(a, 34, 6, 8, GLASS, ("sph", a - 2, 31, 7))
    c.ellipse(a, 88, 5, 5, GLASS, ("sph", a - 1.5, 86.5, 5))
    c.ellipse(a, 161, 3, 4, GLASS, ("sph", a - 1, 160, 3))
    hinomaru(c, 28, 83, 7.5)


def p61(c, col=(64, 68, 80)):
    """Twin-boom night fighter, 90 x 80, guns at the nose and in a rear-facing turret."""
    a = 45
    c.axis = a
    c.poly([(44, 26), (20, 26), (5, 29), (1, 32), (2, 36), (6, 38), (20, 41), (44, 43)], col, ("lin", 0.35), mirror=True)
    c.rect(21, 64, 69, 71, col, ("lin", 0.3))
    c.poly([(15, 66), (21, 64), (21, 71), (15, 71)], col, ("lin", 0.3), mirror=True)
    for x in (22, 68):
        c.poly(body(x, [(9, 2), (12, 5), (18, 6), (40, 5), (60, 3.4), (72, 3), (75, 1.5)]), col, ("cyl", x, 6), edge=0.75)
        c.ellipse(x, 14, 5.6, 3.8, (84, 86, 96), ("sph", x, 13.5, 6))
        prop_disc(c, x, 9, 13)
        c.rect(x - 0.6, 60, x + 0.6, 76, [v * 0.6 for v in col])
    for dx in (-3, -1, 1, 3):  # nose guns (fire forward)
        c.rect(a + dx - 0.5, 1, a + dx + 0.5, 6, (120, 120, 128))
    c.poly(body(a, [(4, 2), (8, 6), (20, 8), (40, 8), (50, 5), (55, 2.5)]), col, ("cyl", a, 8), edge=0.75)
    c.ellipse(a, 14, 4, 5.5, GLASS, ("sph", a - 1, 12, 5))
    c.ellipse(a, 36, 3.5, 4, GLASS, ("sph", a - 1, 35, 4))
    for dx in (-3, -1, 1, 3):  # dorsal turret guns (fire backward)
        c.rect(a + dx - 0.5, 24, a + dx + 0.5, 33, (120, 120, 128))
    c.ellipse(a, 25, 5.5, 5.5, (88, 92, 106), ("sph", a, 25, 6))
    us_star(c, 11, 33.5, 3.6)


def b29(c, col=(182, 188, 196), line=2):
    """Four-engined bomber, 250 x 200, natural metal, wings y 70..116 (nose up)."""
    a = 125
    c.axis = a
    c.poly([(123, 70), (80, 73), (30, 80), (8, 85), (4, 89), (7, 93), (30, 97), (80, 104), (123, 114)], col, ("lin", 0.35), mirror=True)
    for x in (38, 62, 100):  # panel lines across the wings
        c.line((x, 70), (x - 3, 118), line, [v * 0.82 for v in col], only_inside=True, mirror=True)
    c.poly([(80, 100), (30, 94), (30, 96.5), (80, 103)], [v * 0.84 for v in col], mirror=True)
    c.poly([(123, 160), (94, 165), (86, 171), (89, 177), (123, 180)], col, ("lin", 0.3), mirror=True)
    for x, nose, tail, hw in ((92, 56, 122, 8), (56, 64, 112, 7)):
        for xx in (x, 2 * a - x):
            c.poly(body(xx, [(nose, 3), (nose + 4, hw), (nose + 20, hw), (tail - 8, hw * 0.7), (tail, 2)]),
                   col, ("cyl", xx, hw), edge=0.7)
            c.ellipse(xx, nose + 5, hw - 0.5, 4.5, (120, 124, 132), ("sph", xx, nose + 4, hw))
            prop_disc(c, xx, nose - 1, 18)
    c.poly(body(a, [(4, 6), (10, 11), (22, 13), (150, 13), (172, 10), (186, 6), (194, 3)]), col, ("cyl", a, 13), edge=0.7)
    for y in (40, 66, 124, 150):
        c.rect(a - 13, y, a + 13, y + line, [v * 0.84 for v in col], only_inside=True)
    c.rect(a - 2, 156, a + 2, 197, [v * 0.62 for v in col])
    c.ellipse(a, 14, 10, 11, GLASS, ("sph", a - 3, 10, 10))
    for y in (9, 15, 21):
        c.rect(a - 10, y, a + 10, y + line, (96, 110, 122), only_inside=True)
    c.rect(a - 1, 3, a + 1, 25, (96, 110, 122), only_inside=True)
    for y in (44, 132):
        c.ellipse(a, y, 5.5, 5.5, (150, 156, 166), ("sph", a, y, 6))
        c.rect(a - 3, y - 11, a - 1, y, (90, 92, 100))
        c.rect(a + 1, y - 11, a + 3, y, (90, 92, 100))
    c.ellipse(a, 188, 3.5, 5, GLASS, ("sph", a - 1, 187, 4))
    us_star(c, 40, 88, 7)
