"""Draws the small pictures: icons, the hand cursor, the wallpaper tile and
the animated arrow. One flat style: simple shapes, a dark outline, a few
clear colours. Everything is drawn large and scaled down, then reduced to
the colour depth each file is meant to have."""

import math
import struct

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import geometry

BIG = 8                     # drawing scale for smooth edges
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

INK = (32, 44, 72)          # outlines
BLUE = (44, 104, 196)
SKY = (132, 184, 236)
PAPER = (252, 250, 240)
RED = (212, 40, 40)
GOLD = (240, 196, 64)
GREEN = (64, 160, 88)
GLASS = (200, 228, 248)


# --- .ico / .cur files -----------------------------------------------------

def _rows(bits_per_row):
    return (bits_per_row + 31) // 32 * 4


def _dib(img, bpp):
    """One icon image as a DIB: header, palette, colour bitmap, AND mask
    (set where the picture is transparent), rows bottom-up."""
    w, h = img.size
    rgba = np.asarray(img.convert("RGBA"))
    opaque = rgba[:, :, 3] >= 128
    if bpp == 32:
        # True colour with its alpha: Qt takes the alpha of a 24-bit icon
        # as opaque and would ignore its mask.
        palette = b""
        xor = bytearray()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b, a = (int(v) for v in rgba[y, x])
                xor += bytes((b, g, r, a)) if a else b"\0\0\0\0"
    else:
        colours = 1 << bpp
        rgb = Image.fromarray(np.where(opaque[:, :, None], rgba[:, :, :3], 0).astype(np.uint8))
        if bpp == 1:
            idx = (np.asarray(rgb.convert("L")) >= 128).astype(np.uint8)
            pal = [(0, 0, 0), (255, 255, 255)]
        else:
            q = rgb.quantize(colors=colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
            idx = np.asarray(q)
            flat = q.getpalette()[:3 * colours]
            flat += [0] * (3 * colours - len(flat))
            pal = [tuple(flat[3 * i:3 * i + 3]) for i in range(colours)]
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in pal)
        stride = _rows(w * bpp)
        xor = bytearray()
        for y in range(h - 1, -1, -1):
            bits = 0
            row = bytearray()
            acc = 0
            for x in range(w):
                acc = (acc << bpp) | int(idx[y, x])
                bits += bpp
                if bits == 8:
                    row.append(acc)
                    acc = bits = 0
            if bits:
                row.append(acc << (8 - bits))
            xor += row.ljust(stride, b"\0")
    mstride = _rows(w)
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray((w + 7) // 8)
        for x in range(w):
            if not opaque[y, x]:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row.ljust(mstride, b"\0")
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, bpp, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    return header + palette + bytes(xor) + bytes(mask)


def write_ico(path, images, bpp, hotspot=None):
    """An icon file (or, with a hot spot, a cursor file) of BMP images."""
    kind = 2 if hotspot else 1
    blobs = [_dib(im, bpp) for im in images]
    out = bytearray(struct.pack("<HHH", 0, kind, len(images)))
    offset = 6 + 16 * len(images)
    for im, blob in zip(images, blobs):
        w, h = im.size
        if hotspot:
            planes, bits = hotspot
        else:
            planes, bits = 1, bpp
        out += struct.pack("<BBBBHHII", w % 256, h % 256, (1 << bpp) if bpp < 8 else 0,
                           0, planes, bits, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    path.write_bytes(bytes(out))


# --- drawing helpers -------------------------------------------------------

def canvas(size=32):
    img = Image.new("RGBA", (size * BIG, size * BIG), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def s(*v):
    """Coordinates in icon pixels to drawing pixels."""
    return [c * BIG for c in v]


def finish(img, size=32):
    return img.resize((size, size), Image.LANCZOS)


def outline_width(px=1.5):
    return int(round(px * BIG))


# --- the icons -------------------------------------------------------------

def france_icon(size):
    """The outline of France, from the same source as the maps."""
    shapes = geometry.load()
    land = geometry.union(list(shapes.values())).simplify(1.0)
    x0, y0, x1, y1 = land.bounds
    pad = 1.5 if size >= 32 else 0.8
    k = (size - 2 * pad) / max(x1 - x0, y1 - y0)
    ox = (size - (x1 - x0) * k) / 2
    oy = (size - (y1 - y0) * k) / 2
    img, d = canvas(size)
    lw = outline_width(1.2 if size >= 32 else 0.8)
    polys = land.geoms if land.geom_type == "MultiPolygon" else [land]
    for p in polys:
        if p.area < (x1 - x0) * (y1 - y0) * 0.0005:
            continue
        pts = [((x - x0) * k * BIG + ox * BIG, (y - y0) * k * BIG + oy * BIG)
               for x, y in p.exterior.coords]
        d.polygon(pts, fill=BLUE)
        d.line(pts + pts[1:2], fill=INK, width=lw, joint="curve")
    return finish(img, size)


def search_icon():
    img, d = canvas()
    w = outline_width(1.5)
    d.line(s(19, 19, 29, 29), fill=INK, width=int(5 * BIG))
    d.line(s(20, 20, 28.5, 28.5), fill=GOLD, width=int(2.6 * BIG))
    d.ellipse(s(3, 3, 23, 23), fill=GLASS, outline=INK, width=int(2.5 * BIG))
    d.arc(s(7, 7, 19, 19), 190, 260, fill=(255, 255, 255), width=w)
    return finish(img)


def _badge(d, colour):
    d.ellipse(s(2, 2, 30, 30), fill=colour, outline=INK, width=outline_width())


def _glyph(img, text, colour, centre, height):
    """A letter drawn from the font, sized to a height in icon pixels."""
    font = ImageFont.truetype(FONT, int(height * BIG * 1.35))
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = d.textbbox((0, 0), text, font=font)
    cx, cy = centre
    d.text((cx * BIG - (x0 + x1) / 2, cy * BIG - (y0 + y1) / 2), text, font=font, fill=colour)


def help_icon():
    img, d = canvas()
    _badge(d, BLUE)
    _glyph(img, "?", (255, 255, 255), (16, 16.5), 18)
    return finish(img)


def about_icon():
    img, d = canvas()
    _badge(d, GREEN)
    _glyph(img, "i", (255, 255, 255), (16, 16.5), 18)
    return finish(img)


def record_icon():
    """A microphone beside a red recording dot."""
    img, d = canvas()
    w = outline_width()
    d.rounded_rectangle(s(7, 3, 17, 19), radius=5 * BIG, fill=(170, 178, 190), outline=INK, width=w)
    for y in (7, 10, 13):
        d.line(s(9, y, 15, y), fill=INK, width=int(BIG))
    d.arc(s(4, 8, 20, 24), 0, 180, fill=INK, width=int(2 * BIG))
    d.line(s(12, 24, 12, 28), fill=INK, width=int(2 * BIG))
    d.line(s(7, 29, 17, 29), fill=INK, width=int(2.2 * BIG))
    d.ellipse(s(19, 17, 30, 28), fill=RED, outline=INK, width=w)
    return finish(img)


def web_icon():
    """A globe: meridians and parallels on a blue sphere."""
    img, d = canvas()
    w = outline_width(1.2)
    d.ellipse(s(2, 2, 30, 30), fill=SKY, outline=INK, width=outline_width())
    d.ellipse(s(10, 2.5, 22, 29.5), outline=INK, width=w)
    d.line(s(16, 2.5, 16, 29.5), fill=INK, width=w)
    d.line(s(2.5, 16, 29.5, 16), fill=INK, width=w)
    d.arc(s(-4, -14, 36, 12), 60, 120, fill=INK, width=w)
    d.arc(s(-4, 20, 36, 46), 240, 300, fill=INK, width=w)
    # Two green lands to make it a globe rather than a ball.
    d.polygon(s(6, 9, 11, 7, 13, 11, 10, 15, 7, 14), fill=GREEN)
    d.polygon(s(18, 19, 24, 18, 25, 23, 21, 26, 18, 23), fill=GREEN)
    return finish(img)


def mail_icon():
    """An envelope."""
    img, d = canvas()
    w = outline_width()
    d.rectangle(s(2, 7, 30, 25), fill=PAPER, outline=INK, width=w)
    d.line(s(2.5, 7.5, 16, 18, 29.5, 7.5), fill=INK, width=w, joint="curve")
    d.line(s(2.5, 24.5, 12, 15), fill=INK, width=w)
    d.line(s(29.5, 24.5, 20, 15), fill=INK, width=w)
    d.rectangle(s(22, 9.5, 27, 14), fill=BLUE)
    return finish(img)


def hand_cursor():
    """A pointing hand, black outline on white, the tip of the index finger
    at (6, 1): the hot spot."""
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    white, black = (255, 255, 255, 255), (0, 0, 0, 255)
    # Index finger, then three folded fingers, then the palm and thumb; each
    # piece is outlined and filled, drawn pixel-exact (a cursor has no grey).
    d.rounded_rectangle((5, 1, 8, 13), radius=1, fill=white, outline=black)
    d.rounded_rectangle((8, 7, 11, 14), radius=1, fill=white, outline=black)
    d.rounded_rectangle((11, 8, 14, 15), radius=1, fill=white, outline=black)
    d.rounded_rectangle((14, 9, 17, 16), radius=1, fill=white, outline=black)
    d.polygon([(1, 12), (3, 10), (5, 12), (5, 14), (6, 14), (17, 14),
               (17, 20), (15, 24), (7, 24), (4, 19)], fill=white, outline=black)
    # Clear the seams where the pieces meet so that they read as one hand.
    d.line((6, 13, 7, 13), fill=white)
    d.line((9, 14, 10, 14), fill=white)
    d.line((12, 14, 13, 15), fill=white)
    d.line((15, 15, 16, 15), fill=white)
    return img


# --- GIFs ------------------------------------------------------------------

def wallpaper():
    """A 67 x 54 tile of quiet warm paper: faint waves whose periods divide
    the tile, so that it repeats without seams."""
    w, h = 67, 54
    y, x = np.mgrid[0:h, 0:w].astype(float)
    t = (np.sin(2 * math.pi * (x / w + 2 * y / h)) * 0.5
         + np.sin(2 * math.pi * (3 * x / w - y / h)) * 0.35
         + np.sin(2 * math.pi * (2 * x / w + 3 * y / h) + 1.0) * 0.25)
    base = np.array([240, 238, 228], float)
    tint = np.array([3.0, 3.0, 4.0])
    rgb = np.clip(base + t[:, :, None] * tint, 0, 255).astype(np.uint8)
    return Image.fromarray(rgb).quantize(colors=16, dither=Image.Dither.NONE)


def arrow_frames():
    """Ten frames of an arrow leaving through an open door."""
    frames = []
    w, h = 34, 33
    for n in range(10):
        img = Image.new("RGBA", (w * BIG, h * BIG), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        lw = outline_width(1.2)
        # Door frame, with the door swung open.
        d.rectangle(s(3, 4, 17, 30), fill=(122, 84, 52), outline=INK, width=lw)
        d.rectangle(s(5.5, 6.5, 14.5, 30), fill=(40, 30, 26))
        d.polygon(s(5.5, 6.5, 11, 9, 11, 32, 5.5, 30), fill=(196, 148, 96), outline=INK)
        # The arrow slides out to the right and comes round again.
        x = 8 + 2.2 * n
        body = [(x, 15), (x + 8, 15), (x + 8, 11), (x + 15, 18), (x + 8, 25),
                (x + 8, 21), (x, 21)]
        d.polygon(s(*[c for p in body for c in p]), fill=GREEN, outline=INK)
        frames.append(img.resize((w, h), Image.LANCZOS))
    return frames


def _gif_frame(rgba):
    """Onto a palette with index 0 kept for transparency."""
    a = np.asarray(rgba)
    opaque = a[:, :, 3] >= 128
    rgb = Image.fromarray(np.where(opaque[:, :, None], a[:, :, :3], 255).astype(np.uint8))
    q = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    idx = np.asarray(q).astype(np.int32) + 1
    idx[~opaque] = 0
    pal = [255, 255, 255] + q.getpalette()[:765]
    out = Image.fromarray(idx.astype(np.uint8), "P")
    out.putpalette(pal)
    out.info["transparency"] = 0
    return out


def build(out_dir, log=print):
    log("icons, cursor, wallpaper, arrow")
    write_ico(out_dir / "CTRFRAN.ICO", [france_icon(32), france_icon(16)], 4)
    write_ico(out_dir / "wizextf.ico", [search_icon()], 4)
    write_ico(out_dir / "Help.ico", [help_icon()], 32)
    write_ico(out_dir / "ENREG.ICO", [record_icon()], 4)
    write_ico(out_dir / "About.ico", [about_icon()], 8)
    write_ico(out_dir / "Ie.ico", [web_icon()], 8)
    write_ico(out_dir / "Mail.ico", [mail_icon()], 8)
    write_ico(out_dir / "Main.cur", [hand_cursor()], 1, hotspot=(6, 1))
    wallpaper().save(out_dir / "WIZBCK01.GIF")
    frames = [_gif_frame(f) for f in arrow_frames()]
    frames[0].save(out_dir / "flech10[1].gif", save_all=True, append_images=frames[1:],
                   duration=100, loop=0, transparency=0, disposal=2, optimize=False)
