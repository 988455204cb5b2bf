#!/usr/bin/python3
"""Writes every asset of the game into assets/ and the list of them.

Usage: /usr/bin/python3 tools/assetgen/assetgen.py [--out DIR] [--only TEXT]
       [--no-sound] [--jobs N]

Deterministic: the same sources and tool versions give the same files.
"""

import argparse
import os
import sys
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import catalog  # noqa: E402
import particles  # noqa: E402
import sound  # noqa: E402

DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def _render(job):
    index, out = job
    path, w, h, build = catalog.IMAGES[index]
    image = build(w, h)
    if image.size != (w, h):
        raise SystemExit("%s: made %dx%d, expected %dx%d" % (path, image.size[0], image.size[1], w, h))
    target = os.path.join(out, path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    image.save(target, "PNG", optimize=True)
    return path


def write_manifest(out):
    """assets/MANIFEST: 'path width height' per image, 'path' per other file, sorted."""
    lines = ["%s %d %d" % (p, w, h) for p, w, h, _ in catalog.IMAGES]
    lines += list(catalog.PARTICLES) + [p for p, _ in sound.SOUNDS]
    with open(os.path.join(out, "MANIFEST"), "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(sorted(lines)) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=DEFAULT_OUT, help="asset folder (default: the repository's assets/)")
    ap.add_argument("--only", default=None, help="only images whose path contains this text")
    ap.add_argument("--no-sound", action="store_true", help="skip the sounds")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="images drawn in parallel")
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)

    jobs = [(i, out) for i, (p, _, _, _) in enumerate(catalog.IMAGES) if not args.only or args.only in p]
    with Pool(max(1, args.jobs)) as pool:
        for path in pool.imap_unordered(_render, jobs):
            print("image  ", path)
    if not args.only:
        for path in particles.write_all(out):
            print("plist  ", path)
        if not args.no_sound:
            for path in sound.write_all(out, jobs=max(1, args.jobs)):
                print("sound  ", path)
        write_manifest(out)
        print("manifest", os.path.join(out, "MANIFEST"))


if __name__ == "__main__":
    main()
