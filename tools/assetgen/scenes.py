"""Full-screen backgrounds of the menus and the result, room tiles and the icon.

Backgrounds are 720 x 960, the design screen; phones show the middle 540
points of it, so everything that matters stays within x 90..630.
"""

import math

import numpy as np

from canvas import Canvas, fit_size, shade
import characters
import jewels
import lettering
from lettering import draw_text


def _sky(c, w, h, horizon, rng):
    m = c.mask()
    m.rect((0, 0, w, h), fill=255)
    c.fill_mask(m, c.linear([(0, (6, 8, 30)), (0.7, (30, 26, 80)), (1, (70, 46, 110))], 0, 0, 0, horizon))
    characters.sparkle_field(c, rng, (0, 0, w, horizon * 0.9), 110, rmax=1.8)


def _skyline(c, w, base, rng, colour, windows=True):
    x = -10
    while x < w:
        bw = 50 + rng.randint(0, 70)
        bh = 60 + rng.randint(0, 150)
        top = base - bh
        c.rect((x, top, x + bw, base + 400), fill=colour)
        if rng.random() < 0.35:
            c.polygon([(x - 4, top), (x + bw / 2, top - 30 - rng.randint(0, 20)), (x + bw + 4, top)], fill=colour)
        if windows:
            lit = c.layer()
            for wy in range(int(top) + 12, int(base) - 8, 22):
                for wx in range(int(x) + 8, int(x + bw) - 10, 16):
                    if rng.random() < 0.28:
                        lit.rect((wx, wy, wx + 7, wy + 10), fill=(255, 214, 120, 220))
            c.paste(lit.blurred(1.2))
            c.paste(lit, 0.8)
        x += bw + rng.randint(-6, 10)


def title_background(w, h):
    rng = np.random.RandomState(21)
    c = Canvas(w, h)
    _sky(c, w, h, 700, rng)
    characters.moon(c, 560, 380, 62)
    _skyline(c, w, 720, rng, (22, 18, 48, 255))
    _skyline(c, w, 760, np.random.RandomState(5), (12, 10, 28, 255), windows=False)
    # The rooftop the two stand on, and the button area below.
    m = c.mask()
    m.rect((0, 700, w, h), fill=255)
    c.fill_mask(m, c.linear([(0, (34, 36, 64)), (1, (10, 10, 24))], 0, 700, 0, h))
    for y in range(712, h, 26):
        c.line([(0, y), (w, y)], fill=(0, 0, 0, 90), width=2)
    c.line([(0, 700), (w, 700)], fill=(120, 130, 180, 255), width=3)
    # Title lettering.
    size = fit_size("QUIBO", 470, 130)
    draw_text(c, "QUIBO", w / 2, 236, size, glow=(255, 200, 80, 160), glow_r=12, outline_w=size / 14,
              shadow_dy=size / 18, **lettering.GOLD)
    sub = "the Phantom Thief"
    size2 = fit_size(sub, 400, 44, "oblique")
    draw_text(c, sub, w / 2, 332, size2, face="oblique", **lettering.SILVER)
    # Quibo on the right, holding up a jewel under the moon.
    spot = c.layer()
    spot.ellipse((420, 520, 660, 720), fill=(140, 180, 255, 60))
    c.paste(spot.blurred(24))
    characters.quibo_front(c, 430, 458, 2.2)
    jewels.draw_gem(c, "red", 604, 548, scale=0.42)
    characters.sparkle_field(c, np.random.RandomState(8), (560, 500, 650, 580), 6, rmax=2.4)
    return c.final()


def select_background(w, h):
    """A blueprint of the mansion: the rooms to break into."""
    c = Canvas(w, h)
    m = c.mask()
    m.rect((0, 0, w, h), fill=255)
    c.fill_mask(m, c.radial([(0, (26, 60, 118)), (1, (10, 24, 60))], w / 2, h * 0.45, h * 0.75))
    grid = c.layer()
    for x in range(0, w + 1, 20):
        grid.line([(x, 0), (x, h)], fill=(150, 200, 255, 44 if x % 100 else 80), width=1)
    for y in range(0, h + 1, 20):
        grid.line([(0, y), (w, y)], fill=(150, 200, 255, 44 if y % 100 else 80), width=1)
    c.paste(grid)
    rng = np.random.RandomState(4)
    plan = c.layer()
    for _ in range(14):
        x0 = rng.randint(0, w // 20) * 20
        y0 = rng.randint(0, h // 20) * 20
        x1 = x0 + rng.randint(4, 12) * 20
        y1 = y0 + rng.randint(4, 10) * 20
        plan.rect((x0, y0, x1, y1), outline=(220, 236, 255, 60), width=3)
        door = x0 + rng.randint(1, 3) * 20
        plan.arc((door - 20, y1 - 20, door + 20, y1 + 20), 180, 270, fill=(220, 236, 255, 50), width=2)
    c.paste(plan)
    # Header.
    c.rect((60, 126, w - 60, 206), fill=(8, 18, 44, 190), radius=14)
    c.rect((60, 126, w - 60, 206), outline=(214, 166, 70, 255), width=2.5, radius=14)
    size = fit_size("SELECT ROOM", 380, 48)
    draw_text(c, "SELECT ROOM", w / 2, 166, size, **lettering.GOLD)
    # A faint 'TOP SECRET' stamp below the rooms.
    stamp = Canvas(w, h)
    stamp.rect((w / 2 - 130, 790, w / 2 + 130, 850), outline=(230, 60, 60, 120), width=4, radius=6)
    stamp.text((w / 2, 820), "TOP SECRET", 34, (230, 60, 60, 120), "bold")
    rot = stamp.image.rotate(6, resample=3, center=(w / 2 * stamp.s, 820 * stamp.s))
    c.paste(rot)
    return c.final()


def result_background(good):
    def build(w, h):
        c = Canvas(w, h)
        m = c.mask()
        m.rect((0, 0, w, h), fill=255)
        if good:
            c.fill_mask(m, c.radial([(0, (120, 70, 150)), (0.6, (46, 26, 84)), (1, (16, 10, 40))],
                                    w / 2, 200, h * 0.9))
            xs, ys = c.coords()
            ang = np.arctan2(ys - 180, xs - w / 2)
            rays = (np.sin(ang * 18) > 0.25).astype(np.float32)
            dist = np.sqrt((xs - w / 2) ** 2 + (ys - 180) ** 2)
            col = np.zeros(xs.shape + (4,), dtype=np.float32)
            col[..., 0], col[..., 1], col[..., 2] = 255, 220, 120
            col[..., 3] = rays * np.clip(1 - dist / 900, 0, 1) * 46
            c.fill_mask(m, col)
            rng = np.random.RandomState(31)
            conf = c.layer()
            palette = [(255, 90, 90), (255, 210, 60), (90, 220, 120), (90, 200, 255), (200, 120, 255)]
            for _ in range(70):
                x, y = rng.random() * w, rng.random() * h
                col_ = palette[rng.randint(0, 5)] + (200,)
                a = rng.random() * math.pi
                l, t = 6 + rng.random() * 6, 3
                pts = [(x + math.cos(a) * l - math.sin(a) * t, y + math.sin(a) * l + math.cos(a) * t),
                       (x - math.cos(a) * l - math.sin(a) * t, y - math.sin(a) * l + math.cos(a) * t),
                       (x - math.cos(a) * l + math.sin(a) * t, y - math.sin(a) * l - math.cos(a) * t),
                       (x + math.cos(a) * l + math.sin(a) * t, y + math.sin(a) * l - math.cos(a) * t)]
                conf.polygon(pts, fill=col_)
            c.paste(conf)
            for i, colour in enumerate(["cyan", "green", "purple", "red", "yellow"]):
                jewels.draw_gem(c, colour, 150 + i * 105, h - 300, scale=0.5)
        else:
            c.fill_mask(m, c.radial([(0, (80, 30, 46)), (0.6, (36, 12, 26)), (1, (10, 4, 12))],
                                    w / 2, 260, h * 0.9))
            bars = c.layer()
            for x in range(30, w, 60):
                bars.rect((x - 7, 0, x + 7, h), fill=(20, 16, 22, 255))
                bars.rect((x - 5, 0, x - 1, h), fill=(120, 110, 130, 140))
            bars.rect((0, 150, w, 168), fill=(24, 20, 28, 255))
            bars.rect((0, h - 260, w, h - 242), fill=(24, 20, 28, 255))
            c.paste(bars, 0.55)
            sad = c.layer()
            characters.robot_front(sad, w / 2 - 80, 560, 1.6)
            c.paste(sad, 0.9)
        # Calm band behind the figures.
        band = c.layer()
        band.rect((70, 220, w - 70, 520), fill=(0, 0, 0, 110), radius=24)
        c.paste(band.blurred(10))
        return c.final()
    return build


def room_tile(locked):
    """A room of the select screen: 135 x 135 points."""
    def build(w, h):
        c = Canvas(w, h)
        base = (40, 84, 110) if not locked else (52, 56, 70)
        sh = c.layer()
        sh.rect((6, 9, w - 4, h - 2), fill=(0, 0, 0, 170), radius=18)
        c.paste(sh.blurred(3))
        m = c.mask()
        m.rect((5, 5, w - 5, h - 5), fill=255, radius=18)
        c.fill_mask(m, c.linear([(0, shade(base, 1.3)), (1, shade(base, 0.7))], 0, 5, 0, h - 5))
        rim = (214, 166, 70, 255) if not locked else (110, 116, 130, 255)
        c.rect((5, 5, w - 5, h - 5), outline=rim, width=3, radius=18)
        c.rect((10, 10, w - 10, h - 10), outline=(255, 255, 255, 40), width=1.2, radius=14)
        if locked:
            cx, cy = w / 2, h / 2 + 6
            c.arc((cx - 18, cy - 44, cx + 18, cy - 8), 180, 360, fill=(200, 206, 220, 255), width=7)
            c.line([(cx - 18, cy - 26), (cx - 18, cy - 10)], fill=(200, 206, 220, 255), width=7)
            c.line([(cx + 18, cy - 26), (cx + 18, cy - 10)], fill=(200, 206, 220, 255), width=7)
            m = c.mask()
            body = (cx - 30, cy - 14, cx + 30, cy + 30)
            m.rect(body, fill=255, radius=8)
            c.fill_mask(m, c.linear([(0, (255, 220, 110)), (1, (186, 124, 30))], 0, body[1], 0, body[3]))
            c.rect(body, outline=(80, 50, 0, 255), width=2, radius=8)
            c.circle(cx, cy + 4, 6, fill=(60, 36, 0, 255))
            c.polygon([(cx - 3, cy + 6), (cx + 3, cy + 6), (cx + 4, cy + 20), (cx - 4, cy + 20)], fill=(60, 36, 0, 255))
        else:
            size = fit_size("ROOM", 70, 16)
            draw_text(c, "ROOM", w / 2, 26, size, **lettering.GOLD)
            # Inset behind the number (62..90 from the bottom, drawn at 1.4 times its atlas size) and
            # the stars (47..65).
            c.rect((24, h - 97, w - 24, h - 42), fill=(8, 20, 36, 150), radius=10)
            jewels.draw_gem(c, "cyan", w / 2, h - 24, scale=0.2, glow=False)
            jewels.draw_gem(c, "red", w / 2 - 26, h - 24, scale=0.16, glow=False)
            jewels.draw_gem(c, "yellow", w / 2 + 26, h - 24, scale=0.16, glow=False)
        return c.final()
    return build


def desktop_icon(w, h):
    """The icon's tile: drawn for 256 points and at whole multiples of that (the page's 512 px icon)."""
    k = w // 256  # 1 for the desktop's master, whose bytes stay as they were
    c = Canvas(w, h)
    m = c.mask()
    m.rect((8 * k, 8 * k, w - 8 * k, h - 8 * k), fill=255, radius=48 * k)
    c.fill_mask(m, c.linear([(0, (24, 30, 90)), (1, (60, 36, 110))], 0, 8 * k, 0, h - 8 * k))
    characters.sparkle_field(c, np.random.RandomState(2), (24 * k, 24 * k, w - 24 * k, h * 0.5), 18, rmax=2 * k)
    characters.moon(c, w * 0.74, h * 0.27, 34 * k)
    s = (h - 40 * k) / 110.0
    characters.quibo_front(c, (w - 100 * s) / 2 - 8 * k, 24 * k, s)
    jewels.draw_gem(c, "red", w * 0.72, h * 0.4, scale=0.5 * k)
    c.rect((8 * k, 8 * k, w - 8 * k, h - 8 * k), outline=(214, 166, 70, 255), width=5 * k, radius=48 * k)
    return c.final()

