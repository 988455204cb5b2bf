"""The two characters: Quibo, the small masked hero, and the guard robot.

Each drawing function paints onto a Canvas in a local frame: (ox, oy) is the
top left of the figure's design box and s its scale, so one drawing serves
the 100-point game sprites and the larger pictures of the menus.
"""

import math

from canvas import star_points

INK = (22, 26, 44, 255)

# Robot colours: a friendly pale blue-grey shell with a navy guard cap.
SHELL_TOP = (232, 240, 248)
SHELL_BOTTOM = (150, 170, 196)
SHELL_LINE = (36, 52, 82, 255)
JOINT = (84, 100, 128, 255)
CAP = (30, 46, 96, 255)
CAP_LIGHT = (58, 84, 150, 255)
BADGE = (255, 206, 60, 255)
VISOR = (14, 24, 50, 255)
EYE = (110, 240, 255, 255)


class Frame:
    """Maps figure coordinates (0..100 box) to canvas coordinates."""

    def __init__(self, c, ox, oy, s, flip=False):
        self.c, self.ox, self.oy, self.s, self.flip = c, ox, oy, s, flip

    def p(self, x, y):
        if self.flip:
            x = 100 - x
        return (self.ox + x * self.s, self.oy + y * self.s)

    def box(self, x0, y0, x1, y1):
        (a, b), (c_, d) = self.p(x0, y0), self.p(x1, y1)
        return (min(a, c_), min(b, d), max(a, c_), max(b, d))

    def pts(self, pts):
        return [self.p(x, y) for x, y in pts]

    def w(self, width):
        return width * self.s


def _shell(f, box, radius, grad=True):
    """A rounded part of the robot's shell with a vertical gradient and outline."""
    c = f.c
    b = f.box(*box)
    m = c.mask()
    m.rect(b, fill=255, radius=radius * f.s)
    if grad:
        c.fill_mask(m, c.linear([(0, SHELL_TOP), (1, SHELL_BOTTOM)], 0, b[1], 0, b[3]))
    c.rect(b, outline=SHELL_LINE, width=f.w(2.4), radius=radius * f.s)
    # A soft shine along the top left.
    shine = c.layer()
    shine.rect((b[0] + f.w(5), b[1] + f.w(3), b[0] + (b[2] - b[0]) * 0.45, b[1] + f.w(7)),
               fill=(255, 255, 255, 170), radius=f.w(2))
    c.paste(shine.blurred(f.w(1)))


def _shadow(f, x0=20, x1=80, y=92):
    sh = f.c.layer()
    sh.ellipse(f.box(x0, y - 5, x1, y + 5), fill=(0, 0, 0, 110))
    f.c.paste(sh.blurred(f.w(2)))


def _badge(f, x, y, r):
    f.c.polygon([f.p(px, py) for px, py in star_points(x, y, r, r * 0.45, 5)],
                fill=BADGE, outline=(120, 80, 0, 255), width=f.w(0.8))


def _cap_front(f):
    c = f.c
    c.pieslice(f.box(24, 1, 76, 33), 180, 360, fill=CAP)
    c.rect(f.box(20, 14, 80, 21), fill=CAP_LIGHT, radius=f.w(3))
    c.arc(f.box(24, 1, 76, 33), 180, 360, fill=SHELL_LINE, width=f.w(2))
    c.rect(f.box(20, 14, 80, 21), outline=SHELL_LINE, width=f.w(1.6), radius=f.w(3))
    _badge(f, 50, 9.5, 5)


def robot_front(c, ox, oy, s, wave=False):
    """The robot walking towards the viewer (down the screen)."""
    f = Frame(c, ox, oy, s)
    _shadow(f)
    # Legs and feet, the left foot a little forward.
    c.rect(f.box(35, 74, 44, 88), fill=JOINT, radius=f.w(3))
    c.rect(f.box(56, 74, 65, 86), fill=JOINT, radius=f.w(3))
    c.rect(f.box(29, 84, 47, 94), fill=VISOR, radius=f.w(4))
    c.rect(f.box(53, 82, 71, 91), fill=VISOR, radius=f.w(4))
    # Arms.
    c.line([f.p(24, 52), f.p(15, 66)], fill=SHELL_LINE, width=f.w(9))
    c.line([f.p(24, 52), f.p(15, 66)], fill=(196, 210, 228, 255), width=f.w(5))
    c.circle(*f.p(14, 68), f.w(6), fill=(206, 218, 234, 255), outline=SHELL_LINE, width=f.w(2))
    if wave:
        c.line([f.p(76, 52), f.p(90, 30)], fill=SHELL_LINE, width=f.w(9))
        c.line([f.p(76, 52), f.p(90, 30)], fill=(196, 210, 228, 255), width=f.w(5))
        c.circle(*f.p(91, 27), f.w(6.5), fill=(206, 218, 234, 255), outline=SHELL_LINE, width=f.w(2))
    else:
        c.line([f.p(76, 52), f.p(85, 66)], fill=SHELL_LINE, width=f.w(9))
        c.line([f.p(76, 52), f.p(85, 66)], fill=(196, 210, 228, 255), width=f.w(5))
        c.circle(*f.p(86, 68), f.w(6), fill=(206, 218, 234, 255), outline=SHELL_LINE, width=f.w(2))
    # Body with a belly panel and badge.
    _shell(f, (24, 44, 76, 80), 12)
    c.rect(f.box(37, 53, 63, 71), fill=(62, 84, 122, 255), outline=SHELL_LINE, width=f.w(1.5),
           radius=f.w(4))
    _badge(f, 50, 62, 6.5)
    # Head, visor and smiling eyes.
    _shell(f, (19, 12, 81, 47), 15)
    c.rect(f.box(26, 22, 74, 39), fill=VISOR, radius=f.w(8))
    glow = c.layer()
    for ex in (39, 61):
        glow.arc(f.box(ex - 7, 26, ex + 7, 38), 200, 340, fill=EYE, width=f.w(3.2))
    c.paste(glow.blurred(f.w(1.6)))
    c.paste(glow)
    blush = c.layer()
    blush.circle(*f.p(27, 43), f.w(3.5), fill=(255, 140, 160, 150))
    blush.circle(*f.p(73, 43), f.w(3.5), fill=(255, 140, 160, 150))
    c.paste(blush.blurred(f.w(1)))
    _cap_front(f)


def robot_back(c, ox, oy, s):
    """The robot walking away from the viewer (up the screen)."""
    f = Frame(c, ox, oy, s)
    _shadow(f)
    c.rect(f.box(35, 74, 44, 86), fill=JOINT, radius=f.w(3))
    c.rect(f.box(56, 74, 65, 88), fill=JOINT, radius=f.w(3))
    c.rect(f.box(29, 82, 47, 90), fill=VISOR, radius=f.w(4))
    c.rect(f.box(53, 84, 71, 93), fill=VISOR, radius=f.w(4))
    for x0, x1 in ((24, 15), (76, 85)):
        c.line([f.p(x0, 52), f.p(x1, 66)], fill=SHELL_LINE, width=f.w(9))
        c.line([f.p(x0, 52), f.p(x1, 66)], fill=(196, 210, 228, 255), width=f.w(5))
        c.circle(*f.p(x1 - (1 if x1 < 50 else -1), 68), f.w(6), fill=(206, 218, 234, 255),
                 outline=SHELL_LINE, width=f.w(2))
    _shell(f, (24, 44, 76, 80), 12)
    for y in (55, 61, 67):
        c.line([f.p(38, y), f.p(62, y)], fill=(90, 110, 140, 255), width=f.w(2.2))
    _shell(f, (19, 12, 81, 47), 15)
    c.circle(*f.p(50, 34), f.w(5), fill=(84, 100, 128, 255), outline=SHELL_LINE, width=f.w(1.5))
    c.line([f.p(46, 34), f.p(54, 34)], fill=(200, 214, 230, 255), width=f.w(1.5))
    c.pieslice(f.box(24, 1, 76, 33), 180, 360, fill=CAP)
    c.arc(f.box(24, 1, 76, 33), 180, 360, fill=SHELL_LINE, width=f.w(2))
    c.rect(f.box(26, 14, 74, 19), fill=CAP_LIGHT, outline=SHELL_LINE, width=f.w(1.4), radius=f.w(2))


def robot_side(c, ox, oy, s):
    """The robot walking to the left, in profile."""
    f = Frame(c, ox, oy, s)
    _shadow(f, 22, 78)
    # Back leg, then front leg in stride.
    c.line([f.p(58, 74), f.p(66, 86)], fill=JOINT, width=f.w(9))
    c.rect(f.box(60, 82, 78, 91), fill=VISOR, radius=f.w(4))
    c.line([f.p(44, 74), f.p(34, 86)], fill=JOINT, width=f.w(9))
    c.rect(f.box(22, 84, 42, 94), fill=VISOR, radius=f.w(4))
    # Back arm.
    c.line([f.p(56, 52), f.p(68, 66)], fill=SHELL_LINE, width=f.w(9))
    c.line([f.p(56, 52), f.p(68, 66)], fill=(170, 186, 208, 255), width=f.w(5))
    _shell(f, (30, 44, 72, 80), 12)
    c.rect(f.box(30, 54, 40, 70), fill=(62, 84, 122, 255), radius=f.w(3))
    # Head in profile with the visor towards the left.
    _shell(f, (22, 12, 78, 47), 15)
    c.rect(f.box(16, 22, 52, 39), fill=VISOR, radius=f.w(8))
    c.rect(f.box(16, 22, 52, 39), outline=SHELL_LINE, width=f.w(1.2), radius=f.w(8))
    glow = c.layer()
    glow.arc(f.box(24, 26, 38, 38), 200, 340, fill=EYE, width=f.w(3.2))
    c.paste(glow.blurred(f.w(1.6)))
    c.paste(glow)
    c.circle(*f.p(64, 30), f.w(5), fill=(84, 100, 128, 255), outline=SHELL_LINE, width=f.w(1.5))
    # Cap with the brim to the front.
    c.pieslice(f.box(26, 1, 76, 33), 180, 360, fill=CAP)
    c.arc(f.box(26, 1, 76, 33), 180, 360, fill=SHELL_LINE, width=f.w(2))
    c.rect(f.box(10, 14, 62, 20), fill=CAP_LIGHT, outline=SHELL_LINE, width=f.w(1.4), radius=f.w(3))
    _badge(f, 40, 9.5, 4.5)
    # Front arm swinging forward.
    c.line([f.p(50, 52), f.p(38, 66)], fill=SHELL_LINE, width=f.w(9))
    c.line([f.p(50, 52), f.p(38, 66)], fill=(206, 218, 234, 255), width=f.w(5))
    c.circle(*f.p(36, 68), f.w(6), fill=(206, 218, 234, 255), outline=SHELL_LINE, width=f.w(2))


# --- Quibo --------------------------------------------------------------------
SKIN = (255, 218, 186, 255)
SKIN_SHADE = (232, 178, 146, 255)
HAT = (30, 30, 44, 255)
HAT_BAND = (214, 36, 52, 255)
MASK = (16, 16, 26, 255)
SUIT = (44, 56, 110, 255)
SUIT_DARK = (28, 34, 74, 255)
CAPE = (206, 30, 50, 255)
CAPE_IN = (120, 10, 30, 255)
GLOVE = (250, 250, 255, 255)
HAIR = (70, 46, 30, 255)


def _mask_front(f, cx, cy):
    c = f.c
    c.polygon(f.pts([(cx - 25, cy - 6), (cx - 12, cy - 11), (cx, cy - 7), (cx + 12, cy - 11),
                     (cx + 25, cy - 6), (cx + 22, cy + 5), (cx + 10, cy + 7), (cx, cy + 3),
                     (cx - 10, cy + 7), (cx - 22, cy + 5)]), fill=MASK)
    for ex in (cx - 10, cx + 10):
        c.ellipse(f.box(ex - 5, cy - 5, ex + 5, cy + 3), fill=(255, 255, 255, 255))
        c.circle(*f.p(ex + 0.8, cy - 1), f.w(2.2), fill=INK)
        c.circle(*f.p(ex + 1.6, cy - 2.2), f.w(0.8), fill=(255, 255, 255, 255))


def quibo_front(c, ox, oy, s, wave=True):
    """Quibo facing the viewer, one hand raised in greeting (100 x 110 box)."""
    f = Frame(c, ox, oy, s)
    # Cape behind the body.
    c.polygon(f.pts([(36, 64), (64, 64), (80, 104), (50, 100), (20, 104)]), fill=CAPE,
              outline=CAPE_IN, width=f.w(1.5))
    # Legs and shoes.
    c.line([f.p(44, 92), f.p(42, 103)], fill=SUIT_DARK, width=f.w(7))
    c.line([f.p(56, 92), f.p(58, 103)], fill=SUIT_DARK, width=f.w(7))
    c.ellipse(f.box(34, 100, 46, 107), fill=INK)
    c.ellipse(f.box(54, 100, 66, 107), fill=INK)
    # Body.
    c.rect(f.box(36, 62, 64, 95), fill=SUIT, outline=SUIT_DARK, width=f.w(1.8), radius=f.w(9))
    c.polygon(f.pts([(44, 63), (56, 63), (50, 74)]), fill=(255, 255, 255, 255))
    c.polygon(f.pts([(47, 66), (53, 66), (50, 71)]), fill=HAT_BAND)
    # Arms.
    c.line([f.p(38, 68), f.p(28, 84)], fill=SUIT_DARK, width=f.w(7))
    c.circle(*f.p(27, 86), f.w(5), fill=GLOVE, outline=(150, 160, 190, 255), width=f.w(1))
    if wave:
        c.line([f.p(62, 68), f.p(76, 52)], fill=SUIT_DARK, width=f.w(7))
        c.circle(*f.p(78, 49), f.w(5.5), fill=GLOVE, outline=(150, 160, 190, 255), width=f.w(1))
    else:
        c.line([f.p(62, 68), f.p(72, 84)], fill=SUIT_DARK, width=f.w(7))
        c.circle(*f.p(73, 86), f.w(5), fill=GLOVE, outline=(150, 160, 190, 255), width=f.w(1))
    # Head.
    c.circle(*f.p(50, 44), f.w(24), fill=SKIN, outline=(120, 80, 60, 255), width=f.w(1.5))
    c.pieslice(f.box(27, 22, 73, 56), 190, 350, fill=HAIR)
    _mask_front(f, 50, 45)
    c.arc(f.box(43, 50, 57, 60), 20, 160, fill=(150, 60, 60, 255), width=f.w(2))
    blush = c.layer()
    blush.circle(*f.p(34, 54), f.w(3.5), fill=(255, 130, 140, 150))
    blush.circle(*f.p(66, 54), f.w(3.5), fill=(255, 130, 140, 150))
    c.paste(blush.blurred(f.w(1.2)))
    # Top hat.
    c.ellipse(f.box(24, 22, 76, 31), fill=HAT)
    c.rect(f.box(34, 0, 66, 27), fill=HAT, radius=f.w(3))
    c.rect(f.box(34, 18, 66, 24), fill=HAT_BAND)
    shine = c.layer()
    shine.rect(f.box(37, 3, 42, 16), fill=(255, 255, 255, 70), radius=f.w(2))
    c.paste(shine)


def quibo_run(c, ox, oy, s, phase=0):
    """Quibo running to the left, in profile (100 x 100 box); phase 0 or 1."""
    f = Frame(c, ox, oy, s)
    lean = 4
    # Cape streaming behind (to the right).
    flap = 6 if phase else 0
    c.polygon(f.pts([(50, 48), (58, 46), (96, 36 - flap), (92, 58 - flap), (98, 72 - flap), (56, 72)]),
              fill=CAPE, outline=CAPE_IN, width=f.w(1.5))
    # Legs: phase 0 a long stride, phase 1 legs gathered.
    if phase == 0:
        legs = [((54, 78), (70, 88), (78, 94)), ((48, 78), (36, 86), (26, 92))]
    else:
        legs = [((54, 78), (62, 90), (58, 97)), ((48, 78), (42, 88), (30, 86))]
    for (hx, hy), (kx, ky), (fx, fy) in legs:
        c.line([f.p(hx, hy), f.p(kx, ky), f.p(fx, fy)], fill=SUIT_DARK, width=f.w(7))
        c.ellipse(f.box(fx - 8, fy - 3.5, fx + 4, fy + 3.5), fill=INK)
    # Back arm.
    c.line([f.p(56, 56), f.p(68, 64) if phase == 0 else f.p(62, 68)], fill=SUIT_DARK, width=f.w(6.5))
    # Body, leaning forward.
    c.polygon(f.pts([(44 - lean, 50), (60 - lean, 50), (62, 80), (44, 80)]), fill=SUIT,
              outline=SUIT_DARK, width=f.w(1.6))
    # Front arm swinging forward with the glove.
    hand = (32, 62) if phase == 0 else (38, 70)
    c.line([f.p(48, 56), f.p(*hand)], fill=SUIT_DARK, width=f.w(6.5))
    c.circle(*f.p(hand[0] - 1, hand[1]), f.w(4.5), fill=GLOVE, outline=(150, 160, 190, 255),
             width=f.w(1))
    # Head in profile, facing left.
    hx, hy = 46, 30
    c.circle(*f.p(hx, hy), f.w(21), fill=SKIN, outline=(120, 80, 60, 255), width=f.w(1.5))
    c.circle(*f.p(hx - 21, hy + 3), f.w(3.5), fill=SKIN)  # nose
    c.pieslice(f.box(hx - 18, hy - 22, hx + 22, hy + 16), 250, 360, fill=HAIR)
    c.polygon(f.pts([(hx - 23, hy - 4), (hx - 6, hy - 8), (hx + 12, hy - 5), (hx + 12, hy + 4),
                     (hx - 6, hy + 5), (hx - 22, hy + 4)]), fill=MASK)
    c.ellipse(f.box(hx - 17, hy - 4, hx - 8, hy + 3), fill=(255, 255, 255, 255))
    c.circle(*f.p(hx - 14, hy - 0.5), f.w(2), fill=INK)
    c.line([f.p(hx + 12, hy - 1), f.p(hx + 26, hy - 6 + flap / 2)], fill=MASK, width=f.w(2.5))
    c.arc(f.box(hx - 18, hy + 6, hx - 8, hy + 14), 30, 150, fill=(150, 60, 60, 255), width=f.w(1.8))
    # Top hat, tilted back by the wind.
    hat = [(hx - 12, hy - 26), (hx + 12, hy - 30), (hx + 14, hy - 10), (hx - 10, hy - 8)]
    brim = [(hx - 22, hy - 12), (hx + 22, hy - 18), (hx + 23, hy - 13), (hx - 21, hy - 6)]
    c.polygon(f.pts(hat), fill=HAT)
    c.polygon(f.pts([(hx - 10.5, hy - 14), (hx + 13.5, hy - 17), (hx + 14, hy - 12), (hx - 10, hy - 9)]),
              fill=HAT_BAND)
    c.polygon(f.pts(brim), fill=HAT)


def speed_lines(c, ox, oy, s, n=4):
    """Short white dashes behind a running figure."""
    f = Frame(c, ox, oy, s)
    layer = c.layer()
    for i in range(n):
        y = 40 + i * 12
        x0 = 74 + (i % 2) * 8
        layer.line([f.p(x0, y), f.p(x0 + 18, y)], fill=(255, 255, 255, 190), width=f.w(2.4))
    c.paste(layer)


def moon(c, cx, cy, r):
    """A pale full moon with a halo."""
    halo = c.layer()
    halo.circle(cx, cy, r * 1.6, fill=(200, 220, 255, 60))
    c.paste(halo.blurred(r * 0.6))
    m = c.mask()
    m.circle(cx, cy, r, fill=255)
    c.fill_mask(m, c.radial([(0, (255, 252, 236)), (1, (226, 222, 196))], cx - r * 0.3, cy - r * 0.3, r * 1.5))
    for dx, dy, rr in ((-0.3, -0.1, 0.18), (0.25, 0.2, 0.12), (0.1, -0.4, 0.09), (-0.1, 0.4, 0.1)):
        c.circle(cx + dx * r, cy + dy * r, rr * r, fill=(210, 206, 182, 200))


def sparkle_field(c, rng, box, n, rmax=2.0, alpha=220):
    """Small twinkling stars scattered deterministically over a box."""
    x0, y0, x1, y1 = box
    layer = c.layer()
    for _ in range(n):
        x = x0 + rng.random() * (x1 - x0)
        y = y0 + rng.random() * (y1 - y0)
        r = 0.5 + rng.random() * rmax
        layer.circle(x, y, r * 0.5, fill=(255, 255, 255, int(alpha * (0.5 + rng.random() * 0.5))))
        if r > rmax * 0.75:
            layer.polygon(star_points(x, y, r * 2.2, r * 0.3, 4), fill=(255, 255, 255, alpha))
    c.paste(layer)


def angle_point(cx, cy, r, deg):
    """Point at a distance r from (cx, cy) at a bearing clockwise from up."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)
