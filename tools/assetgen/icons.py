"""The desktop icon at the sizes a desktop menu asks for, and as a scalable SVG; the browser page's
icons (192 and 512 pixels, and a maskable 512 whose tile sits within the circle a phone may cut it to).

The 256-point picture (scenes.desktop_icon) is the master: the smaller PNGs are
reductions of it, and the SVG draws the same tile, moon and red jewel with
vector shapes (Quibo himself is left out: at menu sizes he is a blur).
"""

import os

from PIL import Image

import scenes

SIZES = (16, 24, 32, 48, 64, 128)
SVG = "desktop/quibo.svg"


def reduced(w, h):
    """The master icon reduced to w x h, with correct alpha at the edges."""
    master = scenes.desktop_icon(256, 256)
    return master.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")


PAGE_SIZE = 512
MASKABLE_SAFE = 0.8  # the share of a maskable icon's side that no mask cuts into


def page_reduced(w, h):
    """The page's large icon, drawn at 512 points, reduced to w x h."""
    master = scenes.desktop_icon(PAGE_SIZE, PAGE_SIZE)
    return master.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")


def page_maskable(w, h):
    """The tile reduced into the safe circle, on the tile's own night sky to the very edges."""
    sky = Image.new("RGBA", (w, h), (24, 30, 90, 255))
    bottom = Image.new("RGBA", (w, h), (60, 36, 110, 255))
    ramp = Image.linear_gradient("L").resize((w, h))
    sky = Image.composite(bottom, sky, ramp)
    side = int(round(w * MASKABLE_SAFE))
    tile = page_reduced(side, side)
    sky.alpha_composite(tile, ((w - side) // 2, (h - side) // 2))
    return sky


def png_entries():
    """Catalog entries: (path, width, height, builder) for every reduced size and the page's icons."""
    return [("desktop/icons/%dx%d/quibo.png" % (s, s), s, s, reduced) for s in SIZES] + [
        ("web/icon-512.png", PAGE_SIZE, PAGE_SIZE, scenes.desktop_icon),
        ("web/icon-192.png", 192, 192, page_reduced),
        ("web/icon-maskable-512.png", PAGE_SIZE, PAGE_SIZE, page_maskable),
    ]


_SVG_TEXT = """<?xml version="1.0" encoding="UTF-8"?>
<!-- Quibo the Phantom Thief: the desktop icon, made by tools/assetgen/icons.py. MIT licence. -->
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="night" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#181e5a"/>
      <stop offset="1" stop-color="#3c246e"/>
    </linearGradient>
    <linearGradient id="ruby" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ff8a9a"/>
      <stop offset="0.5" stop-color="#e8243c"/>
      <stop offset="1" stop-color="#8c0c1e"/>
    </linearGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="48" fill="url(#night)"/>
  <g fill="#ffffff" opacity="0.85">
    <circle cx="44" cy="40" r="2"/><circle cx="92" cy="62" r="1.5"/><circle cx="150" cy="34" r="2"/>
    <circle cx="66" cy="104" r="1.5"/><circle cx="212" cy="110" r="1.5"/><circle cx="120" cy="96" r="1.2"/>
  </g>
  <circle cx="189" cy="69" r="34" fill="#f4ecc8"/>
  <circle cx="178" cy="60" r="6" fill="#ddd2a6"/><circle cx="200" cy="80" r="4" fill="#ddd2a6"/>
  <polygon points="92,122 164,122 196,150 128,226 60,150" fill="url(#ruby)" stroke="#5a0612" stroke-width="4"
           stroke-linejoin="round"/>
  <polyline points="60,150 196,150" fill="none" stroke="#ffd0d6" stroke-width="3" opacity="0.7"/>
  <polyline points="92,122 110,150 128,226 146,150 164,122" fill="none" stroke="#ffd0d6" stroke-width="3"
            opacity="0.6" stroke-linejoin="round"/>
  <polygon points="104,128 118,128 108,146 88,146" fill="#ffffff" opacity="0.55"/>
  <rect x="8" y="8" width="240" height="240" rx="48" fill="none" stroke="#d6a646" stroke-width="5"/>
</svg>
"""


def write_svg(out):
    target = os.path.join(out, SVG)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(_SVG_TEXT)
    return SVG
