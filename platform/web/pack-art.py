#!/usr/bin/env python3
"""pack-art.py ASSET_DIR OUT_DIR CACHE_DIR: the assets as the page ships them, in OUT_DIR.

Every PNG is deflated again with zopflipng, which keeps every pixel and takes about a tenth off our
art; a result is used only when it is smaller and keeps the PNG's colour type and bit depth (the
engine then loads the same surface as from the original). zopflipng is slow (a minute for the
largest backgrounds), so each result is kept in CACHE_DIR under the original's SHA-256 and only a
changed picture pays again. The other assets are copied as they are; the asset list and the
desktop's own files (window and install icons, the about page, which the page serves beside it) stay out.
"""
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys

LEFT_OUT = {"MANIFEST"}
LEFT_OUT_FOLDERS = ("desktop/",)


def png_format(data):
    """The colour type and bit depth from a PNG's IHDR."""
    return data[24:26]


def packed_png(source, cache_dir):
    original = open(source, "rb").read()
    kept = os.path.join(cache_dir, hashlib.sha256(original).hexdigest() + ".png")
    if not os.path.exists(kept):
        trial = kept + ".%d.tmp" % os.getpid()
        result = subprocess.run(["zopflipng", "-y", source, trial], stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        packed = open(trial, "rb").read() if result.returncode == 0 and os.path.exists(trial) else b""
        if not packed or len(packed) >= len(original) or png_format(packed) != png_format(original):
            packed = original
        with open(trial, "wb") as out:
            out.write(packed)
        os.replace(trial, kept)
    return kept


def main():
    asset_dir, out_dir, cache_dir = sys.argv[1:4]
    os.makedirs(cache_dir, exist_ok=True)
    if os.path.isdir(out_dir):
        shutil.rmtree(out_dir)
    jobs = []
    for folder, _, names in os.walk(asset_dir):
        for name in names:
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, asset_dir).replace(os.sep, "/")
            if relative in LEFT_OUT or relative.startswith(LEFT_OUT_FOLDERS):
                continue
            jobs.append((source, os.path.join(out_dir, relative)))
    workers = int(os.environ.get("QUIBO_WEB_JOBS") or os.cpu_count() or 2)
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        packed = {source: pool.submit(packed_png, source, cache_dir)
                  for source, _ in jobs if source.endswith(".png")}
        for source, target in jobs:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(packed[source].result() if source in packed else source, target)
    before = sum(os.path.getsize(source) for source, _ in jobs)
    after = sum(os.path.getsize(target) for _, target in jobs)
    print("the page's assets: %d files, %d bytes (%d before packing the art)" % (len(jobs), after, before))


if __name__ == "__main__":
    main()
