"""Buttons: rounded glossy plates with a caption and an optional icon.

A pressed variant ("_on") is the same plate sunk by two points, darker and
with a light rim, so the player sees the touch land.
"""

import math

from canvas import Canvas, fit_size, shade
from lettering import draw_text, ink_box


def plate(c, box, colour, pressed=False, radius=None):
    x0, y0, x1, y1 = box
    r = radius if radius is not None else min(x1 - x0, y1 - y0) * 0.3
    dy = 2 if pressed else 0
    sh = c.layer()
    sh.rect((x0 + 1, y0 + 4, x1 - 1, y1), fill=(0, 0, 0, 160), radius=r)
    c.paste(sh.blurred(2.5))
    # Edge under the face gives the plate its thickness.
    c.rect((x0, y0 + 3, x1, y1), fill=shade(colour, 0.45), radius=r)
    face = (x0, y0 + dy, x1, y1 - 3 + dy)
    m = c.mask()
    m.rect(face, fill=255, radius=r)
    top = shade(colour, 1.3 if not pressed else 1.05)
    bottom = shade(colour, 0.8 if not pressed else 0.62)
    c.fill_mask(m, c.linear([(0, top), (0.5, colour if not pressed else shade(colour, 0.85)), (1, bottom)],
                            0, face[1], 0, face[3]))
    # Gloss on the upper half.
    gl = c.mask()
    gl.rect((face[0] + 4, face[1] + 3, face[2] - 4, (face[1] + face[3]) / 2), fill=255, radius=r * 0.8)
    c.fill_mask(gl, c.linear([(0, (255, 255, 255, 110 if not pressed else 50)), (1, (255, 255, 255, 0))],
                             0, face[1], 0, (face[1] + face[3]) / 2))
    rim = (255, 255, 255, 230) if pressed else shade(colour, 0.35)
    c.rect(face, outline=rim, width=2.2 if pressed else 1.8, radius=r)
    return face


def _icon(c, kind, cx, cy, s, colour=(255, 255, 255, 255)):
    """Small white pictograms drawn with shapes, s = icon height."""
    if kind == "play":
        c.polygon([(cx - s * 0.35, cy - s * 0.45), (cx + s * 0.45, cy), (cx - s * 0.35, cy + s * 0.45)], fill=colour)
    elif kind == "retry":
        r = s * 0.38
        c.arc((cx - r, cy - r, cx + r, cy + r), 300, 240 + 360 - 20, fill=colour, width=s * 0.16)
        a = math.radians(300)
        tx, ty = cx + r * math.cos(a), cy + r * math.sin(a)
        c.polygon([(tx - s * 0.2, ty - s * 0.14), (tx + s * 0.16, ty - s * 0.22), (tx + s * 0.06, ty + s * 0.16)],
                  fill=colour)
    elif kind == "home":
        c.polygon([(cx, cy - s * 0.48), (cx + s * 0.48, cy - s * 0.02), (cx - s * 0.48, cy - s * 0.02)], fill=colour)
        c.rect((cx - s * 0.32, cy - s * 0.06, cx + s * 0.32, cy + s * 0.44), fill=colour)
    elif kind == "grid":
        q = s * 0.4
        for dx in (-1, 1):
            for dy in (-1, 1):
                x, y = cx + dx * q * 0.58, cy + dy * q * 0.58
                c.rect((x - q * 0.45, y - q * 0.45, x + q * 0.45, y + q * 0.45), fill=colour, radius=q * 0.12)
    elif kind == "crown":
        c.polygon([(cx - s * 0.45, cy + s * 0.32), (cx - s * 0.5, cy - s * 0.3), (cx - s * 0.2, cy),
                   (cx, cy - s * 0.42), (cx + s * 0.2, cy), (cx + s * 0.5, cy - s * 0.3), (cx + s * 0.45, cy + s * 0.32)],
                  fill=colour)
    elif kind == "gem":
        c.polygon([(cx - s * 0.45, cy - s * 0.15), (cx - s * 0.22, cy - s * 0.42), (cx + s * 0.22, cy - s * 0.42),
                   (cx + s * 0.45, cy - s * 0.15), (cx, cy + s * 0.45)], fill=colour)
    elif kind == "bird":
        c.ellipse((cx - s * 0.36, cy - s * 0.22, cx + s * 0.3, cy + s * 0.34), fill=colour)
        c.circle(cx + s * 0.22, cy - s * 0.2, s * 0.18, fill=colour)
        c.polygon([(cx + s * 0.36, cy - s * 0.24), (cx + s * 0.54, cy - s * 0.18), (cx + s * 0.36, cy - s * 0.1)],
                  fill=colour)
        c.polygon([(cx - s * 0.3, cy + s * 0.04), (cx - s * 0.56, cy - s * 0.3), (cx - s * 0.1, cy - s * 0.02)],
                  fill=colour)
    elif kind == "bubble":
        c.ellipse((cx - s * 0.5, cy - s * 0.4, cx + s * 0.5, cy + s * 0.3), fill=colour)
        c.polygon([(cx - s * 0.2, cy + s * 0.2), (cx - s * 0.34, cy + s * 0.48), (cx + s * 0.05, cy + s * 0.25)],
                  fill=colour)
    elif kind == "thumb":
        c.rect((cx - s * 0.45, cy - s * 0.05, cx - s * 0.22, cy + s * 0.45), fill=colour, radius=s * 0.05)
        c.rect((cx - s * 0.16, cy - s * 0.1, cx + s * 0.42, cy + s * 0.45), fill=colour, radius=s * 0.12)
        c.polygon([(cx - s * 0.16, cy - s * 0.05), (cx + s * 0.02, cy - s * 0.5), (cx + s * 0.14, cy - s * 0.42),
                   (cx + s * 0.08, cy - s * 0.08)], fill=colour)


def labelled(text, colour, pressed=False, icon=None, face="bold", text_ratio=0.46):
    """A plate filling the picture with a caption and an icon on its left."""
    def build(w, h):
        c = Canvas(w, h)
        face_box = plate(c, (2, 2, w - 2, h - 2), colour, pressed)
        fx0, fy0, fx1, fy1 = face_box
        cy = (fy0 + fy1) / 2
        icon_s = (fy1 - fy0) * 0.5 if icon else 0
        gap = icon_s * 0.35 if icon else 0
        size = fit_size(text, (fx1 - fx0) - 18 - icon_s - gap, (fy1 - fy0) * text_ratio, face)
        x0, _, x1, _ = ink_box(text, size, face)
        total = icon_s + gap + (x1 - x0)
        left = (w - total) / 2
        if icon:
            sh = c.layer()
            _icon(sh, icon, left + icon_s / 2, cy + 2, icon_s, (0, 0, 0, 110))
            c.paste(sh.blurred(1))
            _icon(c, icon, left + icon_s / 2, cy, icon_s)
        draw_text(c, text, left + icon_s + gap, cy, size, face=face, align="left",
                  stops=[(0, (255, 255, 255)), (1, (226, 236, 244))], outline=shade(colour, 0.3),
                  outline_w=max(1.2, size / 11), shadow=(0, 0, 0, 90))
        return c.final()
    return build


def symbol(kind, colour):
    """A square plate with a large plus or minus (the volume buttons)."""
    def build(w, h):
        c = Canvas(w, h)
        face = plate(c, (4, 2, w - 4, h - 2), colour, radius=(h - 4) * 0.3)
        cx, cy = (face[0] + face[2]) / 2, (face[1] + face[3]) / 2
        s = (face[3] - face[1]) * 0.46
        t = s * 0.28
        for layer_col, dy in (((0, 0, 0, 110), 2), ((255, 255, 255, 255), 0)):
            c.rect((cx - s / 2, cy - t / 2 + dy, cx + s / 2, cy + t / 2 + dy), fill=layer_col, radius=t * 0.3)
            if kind == "plus":
                c.rect((cx - t / 2, cy - s / 2 + dy, cx + t / 2, cy + s / 2 + dy), fill=layer_col, radius=t * 0.3)
        return c.final()
    return build


def gear(w, h):
    """The option icon: a gear on a round plate."""
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3
    sh = c.layer()
    sh.circle(cx, cy + 3, r, fill=(0, 0, 0, 150))
    c.paste(sh.blurred(2.5))
    m = c.mask()
    m.circle(cx, cy, r, fill=255)
    c.fill_mask(m, c.linear([(0, (96, 150, 170)), (1, (30, 60, 84))], 0, cy - r, 0, cy + r))
    c.circle(cx, cy, r, outline=(220, 240, 246, 255), width=2.5)
    teeth = 8
    pts = []
    ro, ri = r * 0.66, r * 0.5
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = ro if (i % 4) in (1, 2) else ri
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(pts, fill=(255, 255, 255, 255))
    c.circle(cx, cy, r * 0.3, fill=(40, 76, 100, 255))
    c.circle(cx, cy, r * 0.3, outline=(200, 220, 230, 255), width=1.5)
    return c.final()

