"""The particle burst shown where a jewel is taken, as an XML property list.

A ring of stars: all particles leave the centre at nearly the same speed in
every direction during a tenth of a second, slow down and fade from warm
white to orange. Particles are emitted at maxParticles / particleLifespan
per second for `duration` seconds, so 200 / 0.5 x 0.1 = about 40 stars.
"""

import os
from xml.sax.saxutils import escape

GL_ONE = 1
GL_SRC_ALPHA = 770

# (key, kind, value) in the order they are written. Kinds: real, integer, string.
EXPLODING_RING = [
    ("maxParticles", "integer", 200),
    ("duration", "real", 0.1),
    ("emitterType", "integer", 0),
    ("angle", "real", 90.0),
    ("angleVariance", "real", 180.0),
    ("speed", "real", 260.0),
    ("speedVariance", "real", 16.0),
    ("gravityx", "real", 0.0),
    ("gravityy", "real", 0.0),
    ("radialAcceleration", "real", -300.0),
    ("radialAccelVariance", "real", 0.0),
    ("tangentialAcceleration", "real", 0.0),
    ("tangentialAccelVariance", "real", 0.0),
    ("particleLifespan", "real", 0.5),
    ("particleLifespanVariance", "real", 0.1),
    ("startParticleSize", "real", 30.0),
    ("startParticleSizeVariance", "real", 8.0),
    ("finishParticleSize", "real", 8.0),
    ("finishParticleSizeVariance", "real", 4.0),
    ("startColorRed", "real", 1.0),
    ("startColorGreen", "real", 0.95),
    ("startColorBlue", "real", 0.7),
    ("startColorAlpha", "real", 1.0),
    ("startColorVarianceRed", "real", 0.0),
    ("startColorVarianceGreen", "real", 0.05),
    ("startColorVarianceBlue", "real", 0.2),
    ("startColorVarianceAlpha", "real", 0.0),
    ("finishColorRed", "real", 1.0),
    ("finishColorGreen", "real", 0.55),
    ("finishColorBlue", "real", 0.15),
    ("finishColorAlpha", "real", 0.0),
    ("finishColorVarianceRed", "real", 0.0),
    ("finishColorVarianceGreen", "real", 0.1),
    ("finishColorVarianceBlue", "real", 0.1),
    ("finishColorVarianceAlpha", "real", 0.0),
    ("rotationStart", "real", 0.0),
    ("rotationStartVariance", "real", 180.0),
    ("rotationEnd", "real", 360.0),
    ("rotationEndVariance", "real", 180.0),
    ("sourcePositionVariancex", "real", 0.0),
    ("sourcePositionVariancey", "real", 0.0),
    ("blendFuncSource", "integer", GL_SRC_ALPHA),
    ("blendFuncDestination", "integer", GL_ONE),
    ("textureFileName", "string", "ExplodingRing.png"),
]


def plist_text(entries):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>']
    for key, kind, value in entries:
        if kind == "real":
            text = repr(float(value))
        elif kind == "integer":
            text = str(int(value))
        else:
            text = escape(str(value))
        out.append("\t<key>%s</key>" % escape(key))
        out.append("\t<%s>%s</%s>" % (kind, text, kind))
    out += ["</dict>", "</plist>"]
    return "\n".join(out) + "\n"


def write_all(out):
    path = "particles/ExplodingRing.plist"
    target = os.path.join(out, path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(EXPLODING_RING))
    return [path]
