"""The five jewels, each with its own cut, and the sparkle star.

Colour is what the combo rule counts, so every colour also has a shape of
its own (round, square, hexagon, heart, triangle): a player who cannot tell
the colours apart can still tell the jewels apart.
"""

import math

from canvas import Canvas, mix, regular_polygon, heart_points, star_points, shade

LIGHT = (-0.6, -0.8)  # light from the upper left (image y grows downwards)

COLOURS = {
    "cyan": dict(base=(40, 196, 236), light=(200, 252, 255), dark=(0, 70, 118)),
    "green": dict(base=(40, 196, 86), light=(190, 255, 196), dark=(0, 82, 36)),
    "purple": dict(base=(162, 84, 232), light=(236, 200, 255), dark=(58, 10, 112)),
    "red": dict(base=(236, 40, 62), light=(255, 180, 188), dark=(104, 0, 22)),
    "yellow": dict(base=(255, 204, 28), light=(255, 250, 190), dark=(146, 90, 0)),
}


def _subdivide(pts, k):
    out = []
    n = len(pts)
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        for j in range(k):
            t = j / k
            out.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
    return out


def _toward(pts, cx, cy, f):
    return [(cx + (x - cx) * f, cy + (y - cy) * f) for x, y in pts]


def outline_for(colour, cx, cy):
    """The outline polygon of a colour's cut and how often to split its edges."""
    if colour == "cyan":  # round brilliant
        return regular_polygon(cx, cy, 37, 16, rotation=-90 + 11.25), 1
    if colour == "green":  # square emerald cut with clipped corners
        a, c = 33, 11
        return [(cx - a + c, cy - a), (cx + a - c, cy - a), (cx + a, cy - a + c),
                (cx + a, cy + a - c), (cx + a - c, cy + a), (cx - a + c, cy + a),
                (cx - a, cy + a - c), (cx - a, cy - a + c)], 2
    if colour == "purple":  # hexagon, point up
        return regular_polygon(cx, cy, 40, 6, rotation=-90), 2
    if colour == "red":  # heart
        pts = heart_points(cx, cy + 1, 78, steps=28)
        return pts, 1
    if colour == "yellow":  # trillion (triangle, point up)
        return regular_polygon(cx, cy + 7, 45, 3, rotation=-90), 3
    raise ValueError(colour)


def draw_gem(c, colour, cx, cy, scale=1.0, glow=True):
    """Draws one faceted jewel centred on (cx, cy) onto canvas c."""
    pal = COLOURS[colour]
    pts, k = outline_for(colour, 0, 0)
    pts = [(cx + x * scale, cy + y * scale) for x, y in pts]
    outer = _subdivide(pts, k)
    ring = _toward(outer, cx, cy, 0.78)
    table = _toward(outer, cx, cy, 0.50)

    if glow:
        halo = c.layer()
        halo.polygon(outer, fill=mix(pal["light"], pal["base"], 0.3)[:3] + (200,))
        c.paste(halo.blurred(4 * scale), 0.9)

    # Dark outline first, a little larger than the stone.
    c.polygon(outer, fill=shade(pal["dark"], 0.55), outline=shade(pal["dark"], 0.45),
              width=3.2 * scale)
    n = len(outer)
    for i in range(n):
        p0, p1 = outer[i], outer[(i + 1) % n]
        q0, q1 = ring[i], ring[(i + 1) % n]
        t0, t1 = table[i], table[(i + 1) % n]
        ex, ey = p1[0] - p0[0], p1[1] - p0[1]
        ln = math.hypot(ex, ey) or 1
        nx, ny = ey / ln, -ex / ln  # outward normal for a clockwise outline
        mx, my = (p0[0] + p1[0]) / 2 - cx, (p0[1] + p1[1]) / 2 - cy
        if nx * mx + ny * my < 0:
            nx, ny = -nx, -ny
        lit = nx * LIGHT[0] + ny * LIGHT[1]  # -1 (away from light) .. 1 (facing it)
        alt = 0.12 if i % 2 else -0.06
        # Outer girdle facets: brighter on the lit side.
        b = 0.5 + 0.5 * lit + alt
        col = mix(pal["dark"], pal["base"], min(1, b * 1.4)) if b < 0.7 else \
            mix(pal["base"], pal["light"], (b - 0.7) / 0.5)
        c.polygon([p0, p1, q1, q0], fill=col)
        # Crown facets: the light falls on the opposite side inside the stone.
        b2 = 0.5 - 0.35 * lit - alt
        col2 = mix(pal["dark"], pal["base"], min(1, b2 * 1.6)) if b2 < 0.62 else \
            mix(pal["base"], pal["light"], (b2 - 0.62) / 0.6)
        c.polygon([q0, q1, t1, t0], fill=col2)
    # Table with a soft gradient and the facet lines of a brilliant.
    m = c.mask()
    m.polygon(table, fill=255)
    minx = min(x for x, _ in table)
    maxy = max(y for _, y in table)
    miny = min(y for _, y in table)
    grad = c.linear([(0, mix(pal["light"], pal["base"], 0.25)), (1, mix(pal["base"], pal["dark"], 0.15))],
                    minx, miny, minx + (maxy - miny) * 0.6, maxy)
    c.fill_mask(m, grad)
    edge = mix(pal["light"], pal["base"], 0.5)[:3] + (140,)
    for i in range(0, n, max(1, n // 8)):
        c.line([table[i], ring[i]], fill=edge, width=0.8 * scale)
    c.polygon(table, outline=mix(pal["light"], (255, 255, 255), 0.4)[:3] + (170,), width=1.0 * scale)
    # Highlight and glints.
    hl = c.layer()
    hl.ellipse((cx - 16 * scale, cy - 20 * scale, cx - 2 * scale, cy - 10 * scale),
               fill=(255, 255, 255, 150))
    c.paste(hl.blurred(1.5 * scale))
    glint(c, cx - 14 * scale, cy - 16 * scale, 11 * scale)
    glint(c, cx + 17 * scale, cy + 12 * scale, 6 * scale, alpha=200)


def glint(c, x, y, r, alpha=255):
    """A four-pointed white sparkle."""
    g = c.layer()
    g.polygon(star_points(x, y, r, r * 0.16, n=4, rotation=-90), fill=(255, 255, 255, alpha))
    g.circle(x, y, r * 0.22, fill=(255, 255, 255, alpha))
    soft = g.blurred(r * 0.25)
    c.paste(soft)
    c.paste(g)


def jewel(colour):
    def build(w, h):
        c = Canvas(w, h)
        draw_gem(c, colour, w / 2, h / 2, scale=w / 90.0)
        return c.final()
    return build


def particle_star(w, h):
    """White star with a soft halo; the particle colours tint it."""
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, w / 2
    halo = c.layer()
    halo.circle(cx, cy, r * 0.55, fill=(255, 255, 255, 150))
    c.paste(halo.blurred(r * 0.28))
    c.polygon(star_points(cx, cy + r * 0.05, r * 0.92, r * 0.40, n=5), fill=(255, 255, 255, 255))
    core = c.layer()
    core.circle(cx, cy, r * 0.3, fill=(255, 255, 240, 255))
    c.paste(core.blurred(r * 0.12))
    return c.final()
