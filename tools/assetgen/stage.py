"""Pictures of a room: the lit room, its lamps, the breaker, the cell guide,
the warning lamps, the running hero and the speech box.

Image coordinates run from the top left. The board of the game (5 x 6 cells
of 100 points, lower left corner at (110, 108) from the bottom of the
720 x 960 screen) therefore lies at x 110..610, y 252..852 in the room
background.
"""


import numpy as np

from canvas import Canvas, shade, star_points
import characters

BOARD = (110, 252, 610, 852)
CELL = 100


def _rng(seed):
    return np.random.RandomState(seed)


def _parquet(c, box, seed):
    """Dark planks of wood in rows, tinted by the night."""
    x0, y0, x1, y1 = box
    rng = _rng(seed)
    plank_h = 24
    y = y0
    row = 0
    while y < y1:
        x = x0 - rng.randint(0, 120)
        while x < x1:
            length = 110 + rng.randint(0, 90)
            tone = 0.82 + rng.random() * 0.3
            base = (int(62 * tone), int(46 * tone), int(56 * tone), 255)
            c.rect((x, y, x + length, y + plank_h), fill=base)
            c.line([(x, y + plank_h - 0.5), (x + length, y + plank_h - 0.5)], fill=(20, 14, 22, 255), width=1)
            c.line([(x + length - 0.5, y), (x + length - 0.5, y + plank_h)], fill=(24, 16, 26, 255), width=1)
            c.line([(x + 2, y + 1.5), (x + length - 2, y + 1.5)], fill=(96, 76, 90, 110), width=1)
            x += length
        y += plank_h
        row += 1
    # Wood grain as faint noise.
    xs, ys = c.coords()
    grain = (np.sin(ys * 2.3 + np.sin(xs * 0.05) * 3.0) * 0.5 + 0.5) * 18
    overlay = np.zeros(xs.shape + (4,), dtype=np.float32)
    overlay[..., 0:3] = 0
    overlay[..., 3] = grain
    m = c.mask()
    m.rect(box, fill=255)
    c.fill_mask(m, overlay)


def _board(c):
    """The checkered marble floor of the board, in a gold-trimmed frame."""
    x0, y0, x1, y1 = BOARD
    sh = c.layer()
    sh.rect((x0 - 18, y0 - 12, x1 + 18, y1 + 24), fill=(0, 0, 0, 170), radius=10)
    c.paste(sh.blurred(8))
    c.rect((x0 - 14, y0 - 14, x1 + 14, y1 + 14), fill=(120, 84, 30, 255), radius=8)
    c.rect((x0 - 11, y0 - 11, x1 + 11, y1 + 11), fill=(214, 166, 70, 255), radius=6)
    c.rect((x0 - 7, y0 - 7, x1 + 7, y1 + 7), fill=(74, 44, 24, 255), radius=4)
    rng = _rng(7)
    for col in range(5):
        for row in range(6):
            cx0, cy0 = x0 + col * CELL, y0 + row * CELL
            dark = (col + row) % 2 == 0
            top = (48, 84, 104) if dark else (62, 104, 124)
            bottom = (32, 60, 78) if dark else (44, 80, 98)
            m = c.mask()
            m.rect((cx0, cy0, cx0 + CELL, cy0 + CELL), fill=255)
            c.fill_mask(m, c.linear([(0, top), (1, bottom)], cx0, cy0, cx0 + CELL, cy0 + CELL))
            # Marble veins.
            vein = c.layer()
            for _ in range(2):
                px, py = cx0 + rng.random() * CELL, cy0
                pts = [(px, py)]
                for k in range(6):
                    px += (rng.random() - 0.5) * 34
                    py += CELL / 6
                    pts.append((min(max(px, cx0), cx0 + CELL), py))
                vein.line(pts, fill=(190, 220, 230, 34), width=1.2)
            c.paste(vein.blurred(0.6))
            c.rect((cx0, cy0, cx0 + CELL, cy0 + CELL), outline=(18, 34, 44, 255), width=1.6)
            c.line([(cx0 + 2, cy0 + 2), (cx0 + CELL - 2, cy0 + 2)], fill=(255, 255, 255, 28), width=1.2)


def _window(c, box):
    x0, y0, x1, y1 = box
    c.rect((x0 - 6, y0 - 6, x1 + 6, y1 + 6), fill=(64, 48, 40, 255), radius=4)
    m = c.mask()
    m.rect(box, fill=255)
    c.fill_mask(m, c.linear([(0, (40, 60, 120)), (1, (18, 24, 58))], 0, y0, 0, y1))
    rng = _rng(int(x0))
    characters.sparkle_field(c, rng, box, 14, rmax=1.4)
    c.line([((x0 + x1) / 2, y0), ((x0 + x1) / 2, y1)], fill=(64, 48, 40, 255), width=5)
    c.line([(x0, (y0 + y1) / 2), (x1, (y0 + y1) / 2)], fill=(64, 48, 40, 255), width=5)
    c.rect(box, outline=(30, 22, 20, 255), width=2)


def room_background(w, h):
    c = Canvas(w, h, fill=(30, 24, 34, 255))
    _parquet(c, (0, 150, w, h), seed=3)
    # Wall at the top with two windows and the moon.
    m = c.mask()
    m.rect((0, 0, w, 168), fill=255)
    c.fill_mask(m, c.linear([(0, (16, 20, 48)), (1, (34, 38, 80))], 0, 0, 0, 168))
    for x in range(0, w, 36):
        c.line([(x + 18, 0), (x + 18, 160)], fill=(255, 255, 255, 10), width=10)
    characters.moon(c, 360, 70, 26)
    _window(c, (136, 62, 262, 150))
    _window(c, (458, 62, 584, 150))
    c.rect((0, 160, w, 176), fill=(52, 34, 30, 255))
    c.line([(0, 161), (w, 161)], fill=(120, 84, 60, 255), width=2)
    c.line([(0, 176), (w, 176)], fill=(14, 10, 12, 255), width=2)
    # Moonlight falling through the windows onto the floor.
    light = c.layer()
    for x0 in (136, 458):
        light.polygon([(x0, 176), (x0 + 126, 176), (x0 + 190, 520), (x0 + 40, 520)], fill=(170, 200, 255, 26))
    c.paste(light.blurred(14))
    _board(c)
    # The breaker's wall plate at the bottom.
    c.rect((w / 2 - 74, h - 112, w / 2 + 74, h + 10), fill=(20, 16, 24, 200), radius=10)
    # Night vignette.
    xs, ys = c.coords()
    d = np.sqrt(((xs - w / 2) / (w * 0.62)) ** 2 + ((ys - h * 0.55) / (h * 0.62)) ** 2)
    vig = np.zeros(xs.shape + (4,), dtype=np.float32)
    vig[..., 3] = np.clip((d - 0.55) * 260, 0, 150)
    m = c.mask()
    m.rect((0, 0, w, h), fill=255)
    c.fill_mask(m, vig)
    return c.final()


def room_light(w, h):
    """A brass wall lamp near the top left corner and its warm light cone.

    The stage mirrors this picture for the other three corners. The lamp
    hangs 75 points in from the picture's left edge, so it stays on screen
    where a narrow phone shows only the middle 540 points of the room.
    """
    c = Canvas(w, h)
    sx, sy = 100.0, 30.0
    xs, ys = c.coords()
    dx, dy = xs - sx, ys - sy
    dist = np.sqrt(dx * dx + dy * dy)
    ang = np.degrees(np.arctan2(dy, dx))  # 0 = right, 90 = down
    cone = np.exp(-((ang - 66.0) / 30.0) ** 2)
    fall = np.clip(1 - dist / (1.0 * h), 0, 1) ** 1.2
    edge = np.clip(np.minimum.reduce([xs + 10, w - xs, ys + 30, h - ys]) / 30.0, 0, 1)
    core = np.exp(-(dist / 24.0) ** 2)
    a = np.clip((cone * fall * 0.8 + core * 0.55) * edge, 0, 1) * 255
    glow = np.zeros(xs.shape + (4,), dtype=np.float32)
    glow[..., 0] = 255
    glow[..., 1] = 214 + 30 * core
    glow[..., 2] = 140 + 90 * core
    glow[..., 3] = a * 0.7
    m = c.mask()
    m.rect((0, 0, w, h), fill=255)
    c.fill_mask(m, glow)
    # The fixture: a wall bracket and a brass shade aimed down into the room.
    c.rect((74, 4, 86, 36), fill=(60, 44, 30, 255), outline=(30, 20, 12, 255), width=1, radius=3)
    c.line([(84, 18), (94, 20)], fill=(120, 90, 40, 255), width=4)
    shade_pts = [(86, 6), (104, 6), (116, 34), (88, 38)]
    c.polygon(shade_pts, fill=(196, 146, 56, 255), outline=(96, 64, 20, 255), width=1.6)
    c.line([(89, 9), (101, 9)], fill=(255, 226, 150, 255), width=2)
    bulb = c.layer()
    bulb.circle(103, 36, 9, fill=(255, 250, 220, 255))
    c.paste(bulb.blurred(3))
    c.circle(103, 36, 5, fill=(255, 255, 240, 255))
    return c.final()


def breaker(on):
    """The breaker: lever up with a green lamp (power on) or down with red."""
    def build(w, h):
        c = Canvas(w, h)
        sh = c.layer()
        sh.rect((4, 6, w - 2, h), fill=(0, 0, 0, 150), radius=10)
        c.paste(sh.blurred(3))
        m = c.mask()
        m.rect((3, 3, w - 5, h - 3), fill=255, radius=10)
        c.fill_mask(m, c.linear([(0, (176, 186, 198)), (1, (96, 106, 122))], 0, 0, 0, h))
        c.rect((3, 3, w - 5, h - 3), outline=(30, 34, 44, 255), width=2, radius=10)
        for sx, sy in ((12, 12), (w - 14, 12), (12, h - 12), (w - 14, h - 12)):
            c.circle(sx, sy, 3, fill=(70, 76, 88, 255), outline=(40, 44, 52, 255), width=1)
            c.line([(sx - 2, sy), (sx + 2, sy)], fill=(150, 156, 168, 255), width=1)
        # Slot and lever.
        slot = (w / 2 - 13, 16, w / 2 + 13, h - 16)
        c.rect(slot, fill=(24, 26, 34, 255), outline=(10, 10, 14, 255), width=1.5, radius=6)
        mid = h / 2
        knob_y = 30 if on else h - 30
        c.line([(w / 2, mid), (w / 2, knob_y)], fill=(50, 54, 64, 255), width=8)
        c.line([(w / 2, mid), (w / 2, knob_y)], fill=(150, 156, 170, 255), width=4)
        m = c.mask()
        knob = (w / 2 - 20, knob_y - 11, w / 2 + 20, knob_y + 11)
        m.rect(knob, fill=255, radius=7)
        col = (60, 200, 90) if on else (226, 50, 50)
        c.fill_mask(m, c.linear([(0, shade(col, 1.45)), (1, shade(col, 0.6))], 0, knob[1], 0, knob[3]))
        c.rect(knob, outline=(20, 20, 26, 255), width=1.6, radius=7)
        c.text((w / 2, knob_y + 0.5), "ON" if on else "OFF", 12, (255, 255, 255, 255), "bold",
               stroke=1, stroke_fill=(0, 0, 0, 160))
        # Indicator lamp.
        lamp_y = h - 24 if on else 24
        lx = w - 22
        glow = c.layer()
        glow.circle(lx, lamp_y, 8, fill=col + (255,))
        c.paste(glow.blurred(3.5))
        c.circle(lx, lamp_y, 5.5, fill=shade(col, 1.3), outline=(20, 20, 26, 255), width=1)
        c.circle(lx - 1.6, lamp_y - 1.6, 1.6, fill=(255, 255, 255, 220))
        bolt = [(22, h / 2 - 14), (14, h / 2 + 2), (20, h / 2 + 2), (16, h / 2 + 14), (27, h / 2 - 3),
                (21, h / 2 - 3), (26, h / 2 - 14)]
        c.polygon(bolt, fill=(255, 214, 60, 255), outline=(80, 50, 0, 255), width=1.2)
        return c.final()
    return build


def cell_guide(w, h):
    """Faint glowing outlines of the 5 x 6 cells, seen on black."""
    c = Canvas(w, h)
    lines = c.layer()
    for col in range(w // CELL):
        for row in range(h // CELL):
            x0, y0 = col * CELL, row * CELL
            lines.rect((x0 + 5, y0 + 5, x0 + CELL - 5, y0 + CELL - 5), outline=(90, 200, 230, 150),
                       width=1.6, radius=10)
            for cx, cy in ((x0, y0), (x0 + CELL, y0), (x0, y0 + CELL), (x0 + CELL, y0 + CELL)):
                lines.line([(cx - 4, cy), (cx + 4, cy)], fill=(140, 230, 255, 120), width=1.2)
                lines.line([(cx, cy - 4), (cx, cy + 4)], fill=(140, 230, 255, 120), width=1.2)
    c.paste(lines.blurred(2.5))
    c.paste(lines)
    return c.final()


def _dome_points(w, top, bottom, inset):
    return [(inset, bottom), (inset, top + (bottom - top) * 0.45), (w / 2, top), (w - inset, top + (bottom - top) * 0.45),
            (w - inset, bottom)]


def patlite(on):
    """A rotating warning lamp: a red dome on a dark base, lit or dull."""
    def build(w, h):
        c = Canvas(w, h)
        base_top = h - 18
        dome = (8, 6, w - 8, base_top + 6)
        if on:
            glow = c.layer()
            glow.ellipse((dome[0] - 2, dome[1], dome[2] + 2, dome[3]), fill=(255, 60, 40, 200))
            c.paste(glow.blurred(4))
        m = c.mask()
        m.rect(dome, fill=255, radius=(dome[2] - dome[0]) / 2)
        if on:
            grad = c.radial([(0, (255, 236, 210)), (0.35, (255, 70, 50)), (1, (170, 0, 10))],
                            w / 2 - 6, dome[1] + 20, (dome[2] - dome[0]) * 0.9)
        else:
            grad = c.radial([(0, (150, 90, 96)), (0.5, (96, 36, 44)), (1, (54, 16, 22))],
                            w / 2 - 6, dome[1] + 20, (dome[2] - dome[0]) * 0.9)
        c.fill_mask(m, grad)
        c.rect(dome, outline=(60, 0, 6, 255) if on else (30, 10, 14, 255), width=2,
               radius=(dome[2] - dome[0]) / 2)
        # Reflector stripes inside the dome.
        for k in (0.35, 0.65):
            y = dome[1] + (dome[3] - dome[1]) * k
            c.line([(dome[0] + 5, y), (dome[2] - 5, y)], fill=(255, 255, 255, 60 if on else 25), width=1.5)
        c.rect((w / 2 - 12, dome[1] + 8, w / 2 - 6, dome[1] + 30), fill=(255, 255, 255, 150 if on else 50),
               radius=3)
        # Base.
        m = c.mask()
        base = (3, base_top, w - 3, h - 2)
        m.rect(base, fill=255, radius=4)
        c.fill_mask(m, c.linear([(0, (120, 126, 140)), (1, (40, 44, 54))], 0, base[1], 0, base[3]))
        c.rect(base, outline=(16, 18, 24, 255), width=1.6, radius=4)
        c.line([(8, base_top + 4), (w - 8, base_top + 4)], fill=(200, 206, 220, 150), width=1.2)
        return c.final()
    return build


def patlite_light(w, h):
    """The turning beam drawn over the lamp: two opposite wedges of light."""
    c = Canvas(w, h)
    cx, cy = w / 2, 43 * h / 80.0
    xs, ys = c.coords()
    dx, dy = xs - cx, ys - cy
    ax = np.abs(dx) / (w / 2)
    spread = np.abs(dy) / (6 + np.abs(dx) * 0.55)
    beam = np.exp(-spread ** 2 * 1.6) * np.clip(1 - ax, 0, 1) ** 0.8
    core = np.exp(-(dx ** 2 + dy ** 2) / (2 * 9.0 ** 2))
    edge = np.clip(np.minimum.reduce([xs, w - xs, ys, h - ys]) / 6.0, 0, 1)
    a = np.clip(beam * 0.85 + core * 0.8, 0, 1) * edge
    col = np.zeros(xs.shape + (4,), dtype=np.float32)
    col[..., 0] = 255
    col[..., 1] = 120 + 135 * core
    col[..., 2] = 80 + 175 * core
    col[..., 3] = a * 255
    m = c.mask()
    m.rect((0, 0, w, h), fill=255)
    c.fill_mask(m, col)
    return c.final()


def quibo_run(phase):
    def build(w, h):
        c = Canvas(w, h)
        s = min(w, h) / 100.0
        halo = c.layer()
        characters.quibo_run(halo, (w - 100 * s) / 2, (h - 100 * s) / 2, s, phase)
        c.paste(halo.blurred(3), 0.0)
        # A pale outline so the dark suit reads on the black room.
        outline = c.layer()
        characters.quibo_run(outline, (w - 100 * s) / 2, (h - 100 * s) / 2, s, phase)
        white = outline.blurred(1.6)
        arr = np.asarray(white.image).astype(np.float32)
        arr[..., 0:3] = 255
        arr[..., 3] = np.clip(arr[..., 3] * 2.0, 0, 200)
        m = c.mask()
        m.rect((0, 0, w, h), fill=255)
        c.fill_mask(m, arr)
        if phase == 1:
            characters.speed_lines(c, (w - 100 * s) / 2, (h - 100 * s) / 2, s)
        c.paste(outline)
        return c.final()
    return build


def speech_background(w, h):
    """The hero beside a speech panel.

    The game lays a 285 x 205 text area at (201, 49) from the lower left and a
    blinking marker at x 447, y 17 above the lower edge, both inside the panel.
    The panel leaves a margin of 13 to 16 points around the text area, so no
    line of the speech touches its edge.
    """
    c = Canvas(w, h)
    sh = c.layer()
    sh.rect((4, 8, w - 2, h), fill=(0, 0, 0, 150), radius=22)
    c.paste(sh.blurred(5))
    m = c.mask()
    m.rect((2, 2, w - 4, h - 6), fill=255, radius=20)
    c.fill_mask(m, c.linear([(0, (36, 52, 96, 240)), (1, (16, 22, 50, 240))], 0, 0, 0, h))
    c.rect((2, 2, w - 4, h - 6), outline=(214, 166, 70, 255), width=3, radius=20)
    # Spotlight behind the hero.
    spot = c.layer()
    spot.ellipse((14, 30, 186, h - 10), fill=(120, 170, 230, 70))
    c.paste(spot.blurred(18))
    rng = np.random.RandomState(11)
    characters.sparkle_field(c, rng, (16, 16, 180, 120), 10, rmax=1.6)
    characters.quibo_front(c, 14, h - 12 - 110 * 1.62, 1.62)
    # The text area in picture coordinates (y down): 201..486 across, its top 254 above the lower edge.
    text_left, text_right, text_top, text_bottom = 201, 486, h - 254, h - 49
    panel = (text_left - 13, text_top - 14, text_right + 16, text_bottom + 34)
    tail_y = (panel[1] + panel[3]) / 2
    c.polygon([(panel[0] + 2, tail_y - 20), (panel[0] - 18, tail_y), (panel[0] + 2, tail_y + 12)],
              fill=(246, 251, 251, 255), outline=(70, 120, 130, 255), width=2.5)
    m = c.mask()
    m.rect(panel, fill=255, radius=16)
    c.fill_mask(m, c.linear([(0, (255, 255, 255)), (1, (226, 240, 242))], 0, panel[1], 0, panel[3]))
    c.rect(panel, outline=(70, 120, 130, 255), width=2.5, radius=16)
    c.polygon([(panel[0] + 3, tail_y - 17), (panel[0] - 14, tail_y), (panel[0] + 3, tail_y + 9)],
              fill=(246, 251, 251, 255))
    return c.final()


def speak_next(w, h):
    """The blinking 'touch for more' marker: a downward arrow."""
    c = Canvas(w, h)
    pts = [(w * 0.14, h * 0.26), (w * 0.86, h * 0.26), (w * 0.5, h * 0.84)]
    glow = c.layer()
    glow.polygon(pts, fill=(90, 170, 190, 200))
    c.paste(glow.blurred(1.5))
    c.polygon(pts, fill=(90, 150, 160, 255), outline=(40, 80, 90, 255), width=1.6)
    return c.final()


def tap_here(w, h):
    """'TAP HERE' with an arrow pointing left at the breaker."""
    from lettering import draw_text, GOLD
    c = Canvas(w, h)
    cy = h / 2
    arrow = [(3, cy), (26, cy - 20), (26, cy - 9), (44, cy - 9), (44, cy + 9), (26, cy + 9), (26, cy + 20)]
    glow = c.layer()
    glow.polygon(arrow, fill=(255, 210, 80, 200))
    c.paste(glow.blurred(3))
    c.polygon(arrow, fill=(255, 214, 70, 255), outline=(80, 40, 0, 255), width=2)
    from canvas import fit_size
    size = fit_size("TAP HERE", w - 56, h - 14, "condensed")
    draw_text(c, "TAP HERE", 50 + (w - 54) / 2, cy, size, face="condensed", **GOLD)
    return c.final()


def pause_button(w, h):
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 3
    sh = c.layer()
    sh.circle(cx, cy + 2, r, fill=(0, 0, 0, 150))
    c.paste(sh.blurred(2))
    m = c.mask()
    m.circle(cx, cy, r, fill=255)
    c.fill_mask(m, c.linear([(0, (90, 130, 150)), (1, (30, 52, 72))], 0, cy - r, 0, cy + r))
    c.circle(cx, cy, r, outline=(220, 240, 246, 255), width=2.5)
    bw, bh = r * 0.26, r * 0.9
    for sx in (-1, 1):
        x = cx + sx * r * 0.3
        c.rect((x - bw / 2, cy - bh / 2, x + bw / 2, cy + bh / 2), fill=(255, 255, 255, 255), radius=2)
    return c.final()


def star_shape(on):
    """A rating star, gold when on, a dark hollow when off."""
    def build(w, h):
        c = Canvas(w, h)
        cx, cy = w / 2, h / 2 + h * 0.03
        r = min(w, h) / 2 - max(1.5, w / 24)
        pts = star_points(cx, cy, r, r * 0.48, 5)
        if on:
            glow = c.layer()
            glow.polygon(pts, fill=(255, 220, 90, 220))
            c.paste(glow.blurred(max(1, w / 24)))
            m = c.mask()
            m.polygon(pts, fill=255)
            c.fill_mask(m, c.linear([(0, (255, 252, 210)), (0.5, (255, 206, 50)), (1, (214, 120, 10))],
                                    0, cy - r, 0, cy + r))
            c.polygon(pts, outline=(110, 60, 0, 255), width=max(1.0, w / 28))
            hl = star_points(cx - r * 0.12, cy - r * 0.12, r * 0.42, r * 0.2, 5)
            c.polygon(hl, fill=(255, 255, 255, 110))
        else:
            c.polygon(pts, fill=(34, 40, 62, 230), outline=(120, 136, 160, 255), width=max(1.0, w / 28))
        return c.final()
    return build

