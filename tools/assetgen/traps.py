"""Trap pictures: infrared lasers, the surveillance camera and the guard robot.

The game tests touches against the lasers' and the robot's bounding boxes,
so those pictures fill their whole images; the camera is tested against a
circular sector, which its picture draws exactly (apex on the pivot 50
points above the lower edge, 250 points long, 11.31 degrees to each side).
"""

import math

import numpy as np

from canvas import Canvas
import characters

CAMERA_REACH = 250.0
CAMERA_HALF_ANGLE = 11.31
CAMERA_PIVOT_FROM_BOTTOM = 50.0


def _beam_profile(dist, width):
    """Colour and alpha of a laser beam at a distance (pixels) from its axis."""
    core = np.exp(-(dist / 1.3) ** 2)
    mid = np.exp(-(dist / 3.6) ** 2)
    halo = np.exp(-(dist / 6.5) ** 2) * np.clip(1 - dist / (width / 2), 0, 1)
    r = 255 * np.clip(core + mid + halo, 0, 1)
    g = 255 * np.clip(core * 0.95 + mid * 0.18 + halo * 0.05, 0, 1)
    b = 255 * np.clip(core * 0.9 + mid * 0.22 + halo * 0.10, 0, 1)
    a = 255 * np.clip(core + mid * 0.95 + halo * 0.55, 0, 1)
    return np.stack([r, g, b, a], axis=-1)


def _emitter(c, box, horizontal):
    x0, y0, x1, y1 = box
    c.rect(box, fill=(58, 62, 76, 255), outline=(20, 22, 30, 255), width=1.4, radius=2.5)
    c.rect((x0 + 2, y0 + 2, x1 - 2, (y0 + y1) / 2), fill=(96, 102, 120, 255), radius=1.5)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    led = c.layer()
    led.circle(cx, cy, 3.2, fill=(255, 60, 60, 255))
    c.paste(led.blurred(1.5))
    c.circle(cx, cy, 2.2, fill=(255, 200, 200, 255))


def laser(horizontal):
    def build(w, h):
        c = Canvas(w, h)
        xs, ys = c.coords()
        if horizontal:
            dist, across = np.abs(ys - h / 2), h
        else:
            dist, across = np.abs(xs - w / 2), w
        beam = _beam_profile(dist, across)
        # A faint shimmer along the beam so it reads as light, not as a bar.
        along = xs if horizontal else ys
        shimmer = 0.88 + 0.12 * np.sin(along * 0.21) * np.sin(along * 0.057 + 1.0)
        beam[..., 3] *= shimmer
        m = c.mask()
        m.rect((0, 0, w, h), fill=255)
        c.fill_mask(m, beam)
        cap = 14
        if horizontal:
            _emitter(c, (0, 1, cap, h - 1), True)
            _emitter(c, (w - cap, 1, w, h - 1), True)
        else:
            _emitter(c, (1, 0, w - 1, cap), False)
            _emitter(c, (1, h - cap, w - 1, h), False)
        return c.final()
    return build


def camera(w, h):
    """A ceiling camera seen from above, looking up the image, with its view."""
    c = Canvas(w, h)
    px, py = w / 2, h - CAMERA_PIVOT_FROM_BOTTOM
    # Field of view: the exact sector the game tests, fading with distance.
    m = c.mask()
    box = (px - CAMERA_REACH, py - CAMERA_REACH, px + CAMERA_REACH, py + CAMERA_REACH)
    m.pieslice(box, 270 - CAMERA_HALF_ANGLE, 270 + CAMERA_HALF_ANGLE, fill=255)
    xs, ys = c.coords()
    d = np.sqrt((xs - px) ** 2 + (ys - py) ** 2) / CAMERA_REACH
    fov = np.zeros(d.shape + (4,), dtype=np.float32)
    fov[..., 0] = 255
    fov[..., 1] = 236 - 40 * d
    fov[..., 2] = 120 - 60 * d
    fov[..., 3] = 150 - 85 * d
    c.fill_mask(m, fov)
    # Bright edges of the sector.
    edge = c.layer()
    for sign in (-1, 1):
        a = math.radians(sign * CAMERA_HALF_ANGLE)
        edge.line([(px, py), (px + CAMERA_REACH * math.sin(a) * 0.995, py - CAMERA_REACH * math.cos(a) * 0.995)],
                  fill=(255, 240, 160, 190), width=1.6)
    edge.arc(box, 270 - CAMERA_HALF_ANGLE, 270 + CAMERA_HALF_ANGLE, fill=(255, 240, 160, 150), width=1.6)
    c.paste(edge)
    # Mount, housing and lens.
    sh = c.layer()
    sh.rect((px - 13, py - 52, px + 15, py + 16), fill=(0, 0, 0, 120), radius=9)
    c.paste(sh.blurred(3))
    c.circle(px, py, 17, fill=(70, 76, 92, 255), outline=(22, 24, 32, 255), width=2)
    c.circle(px, py, 10, fill=(120, 128, 146, 255), outline=(40, 44, 56, 255), width=1.5)
    m = c.mask()
    body = (px - 12, py - 56, px + 12, py + 8)
    m.rect(body, fill=255, radius=7)
    c.fill_mask(m, c.linear([(0, (236, 238, 244)), (0.5, (196, 202, 214)), (1, (130, 138, 156))],
                            body[0], 0, body[2], 0))
    c.rect(body, outline=(30, 34, 46, 255), width=2, radius=7)
    c.rect((px - 14, py - 64, px + 14, py - 52), fill=(44, 48, 62, 255), outline=(20, 22, 30, 255),
           width=1.5, radius=3)
    c.ellipse((px - 8, py - 70, px + 8, py - 60), fill=(16, 20, 36, 255), outline=(10, 10, 16, 255), width=1)
    c.ellipse((px - 5, py - 68, px + 1, py - 64), fill=(120, 200, 255, 220))
    led = c.layer()
    led.circle(px + 5, py - 40, 3, fill=(255, 40, 40, 255))
    c.paste(led.blurred(1.5))
    c.circle(px + 5, py - 40, 2, fill=(255, 170, 170, 255))
    c.line([(px - 6, py - 30), (px - 6, py - 4)], fill=(255, 255, 255, 120), width=2)
    return c.final()


def robot_strip(w, h):
    """Three 100 x 100 frames: walking left, walking down, walking up."""
    f = h
    c = Canvas(w, h)
    characters.robot_side(c, 0, 0, f / 100.0)
    characters.robot_front(c, f, 0, f / 100.0)
    characters.robot_back(c, 2 * f, 0, f / 100.0)
    return c.final()


def title_robot(w, h):
    c = Canvas(w, h)
    s = min(w / 100.0, h / 100.0)
    characters.robot_front(c, (w - 100 * s) / 2, h - 100 * s, s, wave=True)
    return c.final()
