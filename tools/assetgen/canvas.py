"""Supersampled drawing on RGBA images.

Every picture is drawn at SCALE times its final size and reduced at the end,
which gives smooth anti-aliased edges with Pillow's plain (aliased) drawing
primitives. Coordinates handed to a Canvas are always in final pixels (design
points); the canvas multiplies them by its scale.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SCALE = 4
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FONT_FILES = {
    "bold": "DejaVuSans-Bold.ttf",
    "regular": "DejaVuSans.ttf",
    "condensed": "DejaVuSansCondensed-Bold.ttf",
    "oblique": "DejaVuSans-BoldOblique.ttf",
}
_font_cache = {}


def font(size, face="bold"):
    """A DejaVu font at a pixel size, with the basic layout engine.

    The basic engine is used on purpose: it exists on every Pillow build, so
    the same text is laid out the same way on every machine.
    """
    key = (size, face)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(
            FONT_DIR + FONT_FILES[face], size, layout_engine=ImageFont.Layout.BASIC)
    return _font_cache[key]


def rgba(color, alpha=None):
    """Normalises (r, g, b) or (r, g, b, a) to a 4-tuple of ints."""
    if len(color) == 3:
        color = tuple(color) + (255,)
    if alpha is not None:
        color = tuple(color[:3]) + (int(alpha),)
    return tuple(int(c) for c in color)


def mix(c0, c1, t):
    """Linear mix of two colours, t from 0 (c0) to 1 (c1)."""
    c0, c1 = rgba(c0), rgba(c1)
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def shade(color, factor):
    """Darkens (factor < 1) or lightens towards white (factor > 1) a colour."""
    c = rgba(color)
    if factor <= 1:
        return (int(c[0] * factor), int(c[1] * factor), int(c[2] * factor), c[3])
    t = min(factor - 1, 1)
    return mix(c, (255, 255, 255, c[3]), t)


class Pen:
    """ImageDraw wrapper taking final-pixel coordinates on a scaled image."""

    def __init__(self, image, scale):
        self.image = image
        self.s = scale
        self.draw = ImageDraw.Draw(image)

    def _pts(self, pts):
        return [(x * self.s, y * self.s) for x, y in pts]

    def _box(self, box):
        x0, y0, x1, y1 = box
        return (x0 * self.s, y0 * self.s, x1 * self.s - 1, y1 * self.s - 1)

    def _w(self, width):
        return max(1, int(round(width * self.s))) if width else 0

    def rect(self, box, fill=None, outline=None, width=0, radius=0):
        if radius:
            self.draw.rounded_rectangle(self._box(box), radius=radius * self.s,
                                        fill=fill, outline=outline, width=self._w(width))
        else:
            self.draw.rectangle(self._box(box), fill=fill, outline=outline, width=self._w(width))

    def ellipse(self, box, fill=None, outline=None, width=0):
        self.draw.ellipse(self._box(box), fill=fill, outline=outline, width=self._w(width))

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def polygon(self, pts, fill=None, outline=None, width=0):
        if outline and width:
            self.draw.polygon(self._pts(pts), fill=fill)
            self.line(list(pts) + [pts[0], pts[1]], outline, width)
        else:
            self.draw.polygon(self._pts(pts), fill=fill, outline=outline)

    def line(self, pts, fill, width=1, round_caps=True):
        w = self._w(width)
        self.draw.line(self._pts(pts), fill=fill, width=w, joint="curve")
        if round_caps and w > 2:
            r = w / 2 / self.s
            for x, y in (pts[0], pts[-1]):
                self.circle(x, y, r, fill=fill)

    def pieslice(self, box, start, end, fill=None):
        self.draw.pieslice(self._box(box), start, end, fill=fill)

    def arc(self, box, start, end, fill, width=1):
        self.draw.arc(self._box(box), start, end, fill=fill, width=self._w(width))

    def text(self, xy, string, size, fill, face="bold", anchor="mm",
             stroke=0, stroke_fill=None):
        f = font(int(round(size * self.s)), face)
        self.draw.text((xy[0] * self.s, xy[1] * self.s), string, font=f, fill=fill,
                       anchor=anchor, stroke_width=self._w(stroke) if stroke else 0,
                       stroke_fill=stroke_fill)


class Canvas(Pen):
    """An RGBA picture of w x h final pixels, drawn at SCALE."""

    def __init__(self, w, h, scale=SCALE, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        super().__init__(Image.new("RGBA", (w * scale, h * scale), rgba(fill)), scale)

    # Layers ---------------------------------------------------------------
    def layer(self):
        """An empty canvas of the same size and scale, to compose into this one."""
        return Canvas(self.w, self.h, self.s)

    def mask(self):
        """An empty greyscale mask pen of the same size and scale."""
        return Pen(Image.new("L", self.image.size, 0), self.s)

    def paste(self, other, opacity=1.0):
        src = other.image if isinstance(other, Pen) else other
        if opacity < 1.0:
            src = src.copy()
            a = np.asarray(src.getchannel("A"), dtype=np.float32) * opacity
            src.putalpha(Image.fromarray(a.astype(np.uint8)))
        self.image.alpha_composite(src)
        self.draw = ImageDraw.Draw(self.image)

    def paste_at(self, picture, x, y):
        """Composites an RGBA image drawn at this scale with its top left at (x, y)."""
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        layer.paste(picture, (int(round(x * self.s)), int(round(y * self.s))))
        self.image.alpha_composite(layer)
        self.draw = ImageDraw.Draw(self.image)

    def blurred(self, radius):
        """A copy of this canvas blurred by radius final pixels."""
        out = Canvas(self.w, self.h, self.s)
        out.image = blur_rgba(self.image, radius * self.s)
        out.draw = ImageDraw.Draw(out.image)
        return out

    def glow(self, radius, strength=1.0):
        """Composites a blurred copy of the current picture under itself."""
        g = self.blurred(radius)
        base = Canvas(self.w, self.h, self.s)
        for _ in range(int(strength)):
            base.paste(g)
        frac = strength - int(strength)
        if frac > 0:
            base.paste(g, frac)
        base.paste(self)
        self.image = base.image
        self.draw = ImageDraw.Draw(self.image)

    def fill_mask(self, mask, color_image):
        """Composites color_image (RGBA array or colour) through a mask pen."""
        m = np.asarray(mask.image, dtype=np.float32) / 255.0
        if isinstance(color_image, tuple):
            col = np.zeros(m.shape + (4,), dtype=np.float32)
            col[...] = rgba(color_image)
        else:
            col = color_image.astype(np.float32)
        col = col.copy()
        col[..., 3] *= m
        self.image.alpha_composite(Image.fromarray(np.clip(col, 0, 255).astype(np.uint8), "RGBA"))
        self.draw = ImageDraw.Draw(self.image)

    # Gradients (arrays at the canvas scale) ----------------------------------
    def coords(self):
        """Arrays of final-pixel x and y of each scaled pixel centre."""
        hs, ws = self.image.size[1], self.image.size[0]
        ys, xs = np.mgrid[0:hs, 0:ws].astype(np.float32)
        return (xs + 0.5) / self.s, (ys + 0.5) / self.s

    def linear(self, stops, x0, y0, x1, y1):
        xs, ys = self.coords()
        dx, dy = x1 - x0, y1 - y0
        t = ((xs - x0) * dx + (ys - y0) * dy) / max(dx * dx + dy * dy, 1e-6)
        return ramp(np.clip(t, 0, 1), stops)

    def radial(self, stops, cx, cy, r, ry=None):
        xs, ys = self.coords()
        ry = ry or r
        t = np.sqrt(((xs - cx) / r) ** 2 + ((ys - cy) / ry) ** 2)
        return ramp(np.clip(t, 0, 1), stops)

    # Output -----------------------------------------------------------------
    def final(self):
        """The picture reduced to its final size, with alpha handled correctly."""
        return downsample(self.image, (self.w, self.h))


def ramp(t, stops):
    """Maps an array t in [0, 1] through colour stops [(pos, colour), ...]."""
    out = np.zeros(t.shape + (4,), dtype=np.float32)
    pos = [p for p, _ in stops]
    cols = [rgba(c) for _, c in stops]
    for ch in range(4):
        out[..., ch] = np.interp(t, pos, [c[ch] for c in cols])
    return out


def blur_rgba(image, radius):
    """Gaussian blur with premultiplied alpha, so edges do not go dark."""
    pre = image.convert("RGBa")
    pre = pre.filter(ImageFilter.GaussianBlur(radius))
    return pre.convert("RGBA")


def downsample(image, size):
    pre = image.convert("RGBa")
    pre = pre.resize(size, Image.LANCZOS)
    return pre.convert("RGBA")


def star_points(cx, cy, r_out, r_in, n=5, rotation=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular_polygon(cx, cy, r, n, rotation=-90):
    return [(cx + r * math.cos(math.radians(rotation + i * 360.0 / n)),
             cy + r * math.sin(math.radians(rotation + i * 360.0 / n))) for i in range(n)]


def heart_points(cx, cy, size, steps=120):
    """Outline of a heart of the given overall width, centred on (cx, cy)."""
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x, -y))
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    k = size / (max(xs) - min(xs))
    my = (max(ys) + min(ys)) / 2
    return [(cx + x * k, cy + (y - my) * k) for x, y in pts]


def text_size(string, size, face="bold"):
    """Width and height (final pixels) of a text's ink box at a size."""
    f = font(int(round(size * SCALE)), face)
    x0, y0, x1, y1 = f.getbbox(string)
    return (x1 - x0) / SCALE, (y1 - y0) / SCALE


def fit_size(string, max_w, max_h, face="bold", start=200):
    """The largest font size whose ink box fits max_w x max_h."""
    size = start
    while size > 4:
        w, h = text_size(string, size, face)
        if w <= max_w and h <= max_h:
            return size
        size -= 1
    return size
