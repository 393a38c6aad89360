"""docs/assets.png: every picture of Data/ with its name and size.

Transparent (pure black) pixels are shown as a grey checkerboard so that the sprites'
outlines can be judged; pictures taller than 520 px are shown at half size
(marked in the label)."""
import numpy as np
from PIL import Image, ImageDraw

from canvas import font

SHEET_W = 1320
PAD = 12
LABEL_H = 30


def checker(w, h):
    Y, X = np.mgrid[0:h, 0:w]
    c = np.where(((X // 8 + Y // 8) % 2) == 0, 88, 104).astype(np.uint8)
    return np.stack([c, c, c + 12], axis=2)


def show(img):
    a = np.asarray(img)
    key = (a == 0).all(axis=2)
    out = checker(a.shape[1], a.shape[0])
    out[~key] = a[~key]
    return Image.fromarray(out, "RGB")


def build(data_dir, names):
    tiles = []
    for name in names:
        img = Image.open(data_dir / name).convert("RGB")
        w, h = img.size
        scale = 1
        while h // scale > 520 or w // scale > SHEET_W - 2 * PAD:
            scale *= 2
        view = show(img)
        if scale > 1:
            view = view.resize((w // scale, h // scale), Image.NEAREST)
        label = f"{name}  {w}x{h}" + (f"  (1/{scale})" if scale > 1 else "")
        tiles.append((view, label))
    small = font(12, bold=False)
    # flow layout
    rows, row, x = [], [], PAD
    for view, label in tiles:
        tw = max(view.width, int(small.getlength(label)))
        if row and x + tw > SHEET_W - PAD:
            rows.append(row)
            row, x = [], PAD
        row.append((view, label, x))
        x += tw + PAD
    rows.append(row)
    height = PAD + sum(max(v.height for v, _, _ in r) + LABEL_H + PAD for r in rows) + 40
    sheet = Image.new("RGB", (SHEET_W, height), (236, 232, 222))
    d = ImageDraw.Draw(sheet)
    d.text((PAD, PAD), "Vellantor - Data/ pictures (transparent = checkerboard)", font=font(16), fill=(30, 30, 40))
    y = PAD + 34
    for r in rows:
        rh = max(v.height for v, _, _ in r)
        for view, label, x in r:
            sheet.paste(view, (x, y))
            d.text((x, y + view.height + 4), label, font=small, fill=(20, 20, 30))
        y += rh + LABEL_H + PAD
    return sheet


def write_contact_sheet(data_dir, names, path):
    build(data_dir, names).save(path, optimize=True)
