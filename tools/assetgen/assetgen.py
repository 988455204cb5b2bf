#!/usr/bin/python3
"""Writes every asset of the game into assets/ and the list of them.

Usage: /usr/bin/python3 tools/assetgen/assetgen.py [--out DIR] [--only TEXT]
       [--no-sound] [--jobs N]
       /usr/bin/python3 tools/assetgen/assetgen.py --check [--out DIR]

Deterministic: the same sources and tool versions give the same files.
"""

import argparse
import os
import sys
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import catalog  # noqa: E402
import icons  # noqa: E402
import particles  # noqa: E402
import sound  # noqa: E402

# Written by hand, not by the generator, and listed so that the list names every file: the desktop's
# about page (what the game is, its licence and credits), which the desktop host opens.
KEPT_BY_HAND = ["desktop/about.html"]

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
    lines += list(catalog.PARTICLES) + [p for p, _ in sound.SOUNDS] + [icons.SVG] + KEPT_BY_HAND
    with open(os.path.join(out, "MANIFEST"), "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(sorted(lines)) + "\n")


def check(out):
    """Reads assets/MANIFEST back and checks every file: PNG size, Ogg Vorbis,
    MP3 and property-list content. Answers the number of problems found."""
    import xml.etree.ElementTree as ET
    from PIL import Image
    problems = 0
    with open(os.path.join(out, "MANIFEST"), encoding="ascii") as f:
        entries = [line.split() for line in f if line.strip()]
    for entry in entries:
        path = os.path.join(out, entry[0])
        problem = None
        if not os.path.isfile(path):
            problem = "missing"
        elif len(entry) == 3:
            with Image.open(path) as im:
                if im.format != "PNG" or im.size != (int(entry[1]), int(entry[2])):
                    problem = "is %s %dx%d" % (im.format, im.size[0], im.size[1])
        else:
            with open(path, "rb") as f:
                head = f.read(64)
            if path.endswith(".ogg") and not (head.startswith(b"OggS") and b"vorbis" in head):
                problem = "not Ogg Vorbis"
            elif path.endswith(".mp3") and not (head[:3] == b"ID3" or (head[0] == 0xFF and head[1] & 0xE0 == 0xE0)):
                problem = "not MP3"
            elif path.endswith((".ogg", ".mp3")):
                problem = sound.loudness_problem(path)
            elif path.endswith(".svg"):
                if not ET.parse(path).getroot().tag.endswith("svg"):
                    problem = "not SVG"
            elif path.endswith(".plist"):
                keys = [k.text for k in ET.parse(path).getroot().find("dict").findall("key")]
                missing = [k for k, _, _ in particles.EXPLODING_RING if k not in keys]
                if missing:
                    problem = "lacks keys " + " ".join(missing)
        if problem:
            problems += 1
            print("PROBLEM", entry[0], problem)
    print("checked %d files, %d problems" % (len(entries), problems))
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=DEFAULT_OUT, help="asset folder (default: the repository's assets/)")
    ap.add_argument("--only", default=None, help="only images whose path contains this text")
    ap.add_argument("--no-sound", action="store_true", help="skip the sounds")
    ap.add_argument("--check", action="store_true", help="check the files listed in MANIFEST and stop")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="images drawn in parallel")
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    if args.check:
        sys.exit(1 if check(out) else 0)
    os.makedirs(out, exist_ok=True)

    jobs = [(i, out) for i, (p, _, _, _) in enumerate(catalog.IMAGES) if not args.only or args.only in p]
    with Pool(max(1, args.jobs)) as pool:
        for path in pool.imap_unordered(_render, jobs):
            print("image  ", path)
    if not args.only:
        for path in particles.write_all(out):
            print("plist  ", path)
        print("svg    ", icons.write_svg(out))
        if not args.no_sound:
            for path in sound.write_all(out, jobs=max(1, args.jobs)):
                print("sound  ", path)
        write_manifest(out)
        print("manifest", os.path.join(out, "MANIFEST"))


if __name__ == "__main__":
    main()
