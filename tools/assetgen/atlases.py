"""Number atlases: one row of equal cells, one glyph per character code.

The game's number labels find a character's glyph at
(code - first code) x glyph width, so each atlas holds every code from its
first character on, in order, and nothing else.
"""

from PIL import Image

from canvas import Canvas, font, SCALE, fit_size
from lettering import draw_text, ink_box


def atlas(first, count, look, face="bold", fill_ratio=0.86, width_ratio=0.78, max_stretch=1.3, lean_one=0.0):
    """A builder for an atlas of `count` glyphs starting at character `first`.

    The digits fill fill_ratio of the cell height; when they are much narrower
    than the cell they are widened (up to max_stretch) to width_ratio of it,
    so that the figures read as one number rather than spaced-out letters.
    lean_one moves the narrow "1" that fraction of the cell width to the right:
    in an atlas whose numbers only ever start with a 1 (10 to 15), it closes
    the gap that would make "10" read as "1 0".
    """
    chars = [chr(ord(first) + i) for i in range(count)]

    def build(w, h):
        gw = w // count
        assert gw * count == w, "atlas width must be count x glyph width"
        c = Canvas(w, h)
        outline_w = max(1.0, h / 14.0)
        size = fit_size("0123456789", 10 * (gw - 2 * outline_w - 1), (h - 2 * outline_w - 1) * fill_ratio, face)
        x0, _, x1, _ = ink_box("0", size, face)
        stretch = min(max_stretch, max(1.0, (gw * width_ratio - 2 * outline_w) / (x1 - x0)))
        f = font(int(round(size * SCALE)), face)
        _, top, _, bottom = f.getbbox("0", anchor="ls")
        digit_h = (bottom - top) / SCALE
        baseline = (h + digit_h) / 2 - h * 0.02
        wide = int(gw * 2)
        for i, ch in enumerate(chars):
            cell = Canvas(wide, h)
            draw_text(cell, ch, wide / 2, h / 2, size, face=face, align="center", baseline=baseline,
                      outline_w=outline_w, shadow_dy=max(1.0, h / 24.0), **look)
            img = cell.image
            if stretch > 1.0:
                img = img.convert("RGBa").resize((int(round(img.width * stretch)), img.height),
                                                 Image.LANCZOS).convert("RGBA")
            left = (img.width - gw * SCALE) // 2
            if ch == "1":
                left -= int(round(lean_one * gw * SCALE))
            img = img.crop((left, 0, left + gw * SCALE, h * SCALE))
            c.paste_at(img, i * gw, 0)
        return c.final()
    return build
