"""Captions and banners: every picture that is mostly words."""

import numpy as np

from canvas import Canvas, fit_size, star_points, shade
import lettering
from lettering import draw_text


def caption(text, look, face="bold", align="center", pad=1, **extra):
    def build(w, h):
        return lettering.caption_image(w, h, text, look, face=face, align=align, pad=pad, **extra).final()
    return build


def _ribbon(c, w, h, top, bottom, edge, inset=0):
    """A band across the picture with notched ends."""
    y0, y1 = inset + 6, h - inset - 6
    notch = (y1 - y0) * 0.35
    pts = [(4, y0), (w - 4, y0), (w - 4 - notch, (y0 + y1) / 2), (w - 4, y1), (4, y1), (4 + notch, (y0 + y1) / 2)]
    sh = c.layer()
    sh.polygon([(x, y + 4) for x, y in pts], fill=(0, 0, 0, 150))
    c.paste(sh.blurred(4))
    m = c.mask()
    m.polygon(pts, fill=255)
    c.fill_mask(m, c.linear([(0, top), (1, bottom)], 0, y0, 0, y1))
    c.polygon(pts, outline=edge, width=3)
    c.line([(16, y0 + 5), (w - 16, y0 + 5)], fill=(255, 255, 255, 60), width=2)


def banner(text, look, band=None, face="bold", sparkles=False, sub=None):
    """A large banner: lettering over an optional ribbon band."""
    def build(w, h):
        c = Canvas(w, h)
        if band:
            _ribbon(c, w, h, *band, inset=h * 0.12)
        if sparkles:
            for x, y, r in ((24, 18, 9), (w - 26, h - 20, 8), (w - 44, 16, 6), (40, h - 16, 6)):
                c.polygon(star_points(x, y, r, r * 0.2, 4), fill=(255, 255, 220, 255))
        text_h = h * (0.56 if band else 0.74)
        text_w = w - (70 if band else 24)
        size = fit_size(text, text_w, text_h, face)
        draw_text(c, text, w / 2, h / 2 - size / 32, size, face=face, glow=look.get("glow_colour"),
                  glow_r=size / 8, **{k: v for k, v in look.items() if k != "glow_colour"})
        return c.final()
    return build


def caution(w, h):
    """'CAUTION!' on a yellow and black hazard band."""
    c = Canvas(w, h)
    y0, y1 = 8, h - 8
    sh = c.layer()
    sh.rect((4, y0 + 4, w - 4, y1 + 4), fill=(0, 0, 0, 160), radius=8)
    c.paste(sh.blurred(4))
    c.rect((4, y0, w - 4, y1), fill=(255, 206, 30, 255), radius=8)
    stripes = c.layer()
    step = 28
    for x in range(-int(h), int(w + h), step * 2):
        stripes.polygon([(x, y1), (x + step, y1), (x + step + (y1 - y0), y0), (x + (y1 - y0), y0)],
                        fill=(24, 24, 28, 255))
    m = c.mask()
    m.rect((4, y0, w - 4, y0 + 14), fill=255)
    m.rect((4, y1 - 14, w - 4, y1), fill=255)
    arr = np.asarray(stripes.image).astype(np.float32)
    c.fill_mask(m, arr)
    c.rect((4, y0, w - 4, y1), outline=(30, 24, 0, 255), width=3, radius=8)
    size = fit_size("CAUTION!", w - 60, (y1 - y0) - 40)
    draw_text(c, "CAUTION!", w / 2, h / 2, size, stops=[(0, (60, 10, 10)), (1, (20, 0, 0))],
              outline=(255, 250, 220), outline_w=3, shadow=None)
    return c.final()


def miss(w, h):
    c = Canvas(w, h)
    size = fit_size("MISS", w - 14, h - 12)
    draw_text(c, "MISS", w / 2, h / 2, size, glow=(255, 255, 255, 150), glow_r=3,
              **lettering.SILVER)
    # A small cross before the word.
    return c.final()


def logo_wordmark(dark):
    """The maker's word mark: a small gem and 'kestrune' in rounded letters."""
    def build(w, h):
        from jewels import draw_gem
        c = Canvas(w, h)
        gem = h * 0.62
        text = "kestrune"
        size = fit_size(text, w - gem - 28, h * 0.62)
        from lettering import ink_box
        x0, _, x1, _ = ink_box(text, size, "bold")
        total = gem + 10 + (x1 - x0)
        left = (w - total) / 2
        draw_gem(c, "cyan", left + gem / 2, h / 2, scale=gem / 90.0, glow=False)
        col = (36, 54, 70) if dark else (255, 255, 255)
        draw_text(c, text, left + gem + 10, h / 2, size, align="left",
                  stops=[(0, shade(col, 1.2)), (1, col)], outline=None, shadow=None)
        return c.final()
    return build
