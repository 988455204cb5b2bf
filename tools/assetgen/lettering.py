"""Captions: text with a gradient fill, an outline, a drop shadow and a glow."""

from canvas import Canvas, font, rgba, fit_size, text_size

# A few ready-made looks, each a dict of keyword arguments for draw_text().
GOLD = dict(stops=[(0, (255, 248, 200)), (0.5, (255, 208, 70)), (1, (214, 130, 20))],
            outline=(60, 30, 0), shadow=(0, 0, 0, 150))
SILVER = dict(stops=[(0, (255, 255, 255)), (0.55, (214, 236, 242)), (1, (140, 178, 190))],
              outline=(18, 36, 52), shadow=(0, 0, 0, 150))
RED = dict(stops=[(0, (255, 214, 200)), (0.45, (255, 80, 70)), (1, (170, 10, 30))],
           outline=(50, 0, 10), shadow=(0, 0, 0, 150))
CYAN = dict(stops=[(0, (230, 255, 255)), (0.5, (110, 226, 248)), (1, (30, 140, 200))],
            outline=(0, 34, 60), shadow=(0, 0, 0, 150))
GREEN = dict(stops=[(0, (235, 255, 220)), (0.5, (120, 235, 110)), (1, (30, 150, 60))],
             outline=(0, 45, 10), shadow=(0, 0, 0, 150))
TEAL_DARK = dict(stops=[(0, (70, 104, 112)), (1, (40, 70, 80))], outline=None, shadow=None)


def ink_box(string, size, face):
    """Ink box of a text relative to its left baseline origin, in final pixels."""
    from canvas import SCALE
    f = font(int(round(size * SCALE)), face)
    x0, y0, x1, y1 = f.getbbox(string, anchor="ls")
    return x0 / SCALE, y0 / SCALE, x1 / SCALE, y1 / SCALE


def origin_for(string, size, face, x, y, align="center", baseline=None):
    """Left-baseline origin that puts the text's ink at (x, y).

    align: "center" centres the ink on x, "right" puts its right edge on x,
    "left" its left edge. The ink is centred vertically on y unless a
    baseline is given.
    """
    x0, y0, x1, y1 = ink_box(string, size, face)
    if align == "center":
        ox = x - (x0 + x1) / 2
    elif align == "right":
        ox = x - x1
    else:
        ox = x - x0
    oy = baseline if baseline is not None else y - (y0 + y1) / 2
    return ox, oy, (ox + x0, oy + y0, ox + x1, oy + y1)


def draw_text(canvas, string, x, y, size, stops=((0, (255, 255, 255)), (1, (255, 255, 255))),
              outline=(0, 0, 0), outline_w=None, shadow=(0, 0, 0, 140), shadow_dy=None,
              glow=None, glow_r=6, face="bold", align="center", baseline=None):
    """Draws one line of lettering onto a canvas.

    The fill is a vertical gradient over the ink box; the outline is a stroke
    of outline_w (default a twelfth of the size); the shadow is the outlined
    text offset downwards; the glow a blurred halo in the glow colour.
    """
    if outline_w is None:
        outline_w = max(1.0, size / 12.0)
    if shadow_dy is None:
        shadow_dy = max(1.0, size / 16.0)
    ox, oy, box = origin_for(string, size, face, x, y, align, baseline)
    if glow:
        halo = canvas.layer()
        halo.text((ox, oy), string, size, rgba(glow), face, "ls",
                  stroke=outline_w + 2, stroke_fill=rgba(glow))
        canvas.paste(halo.blurred(glow_r))
    if shadow:
        sh = canvas.layer()
        sh.text((ox, oy + shadow_dy), string, size, rgba(shadow), face, "ls",
                stroke=outline_w, stroke_fill=rgba(shadow))
        canvas.paste(sh)
    if outline:
        canvas.text((ox, oy), string, size, rgba(outline), face, "ls",
                    stroke=outline_w, stroke_fill=rgba(outline))
    m = canvas.mask()
    m.text((ox, oy), string, size, 255, face, "ls")
    grad = canvas.linear(list(stops), 0, box[1], 0, box[3])
    canvas.fill_mask(m, grad)
    return box


def caption_image(w, h, string, look, size=None, pad=4, face="bold", align="center", **extra):
    """A transparent w x h picture holding one line of lettering."""
    c = Canvas(w, h)
    if size is None:
        # The outline takes a twelfth of the size on each side, the shadow a sixteenth below.
        size = fit_size(string, w - 2 * pad - 4, h - 2 * pad - 1, face)
        while size > 4:
            tw, th = text_size(string, size, face)
            if tw + size / 6 + 2 <= w - 2 * pad and th + size / 6 + size / 16 <= h - 2 * pad:
                break
            size -= 1
    kw = dict(look)
    kw.update(extra)
    if align == "right":
        x = w - pad - (kw.get("outline_w") or size / 12.0)
    elif align == "left":
        x = pad + (kw.get("outline_w") or size / 12.0)
    else:
        x = w / 2
    shadow_dy = kw.get("shadow_dy", max(1.0, size / 16.0)) if kw.get("shadow") else 0
    draw_text(c, string, x, h / 2 - shadow_dy / 2, size, face=face, align=align, **kw)
    return c
