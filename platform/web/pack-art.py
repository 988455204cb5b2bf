#!/usr/bin/env python3
"""pack-art.py ASSET_DIR OUT_DIR CACHE_DIR: the assets as the page ships them, in OUT_DIR.

Every picture is shipped in the smallest of two lossless forms, under its own name (the engine goes
by what a file holds, not by its name):
- lossless WebP (cwebp -lossless -exact: every pixel kept, the colour under a transparent one too),
  which takes about a third off our art; not for 16-bit pictures, which WebP would cut to 8 bits;
- the PNG deflated again with zopflipng, which keeps every pixel and takes about a tenth off; used
  only when it keeps the PNG's colour type and bit depth.
The music is encoded again from its own decoded samples at MUSIC_BITRATE (see below), and shipped so
only when its decoded length is the original's to the sample (the loop stays seamless).
The pictures' forms are slow (a minute for the largest backgrounds), so each result is kept in
CACHE_DIR under the original's SHA-256 and only a changed picture pays again. The other assets are copied as they are;
the asset list, the desktop's own files (window and install icons, the about page, which the page
serves beside it) and the page's icons (files of the page) stay out.
"""
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import wave
from fractions import Fraction

LEFT_OUT = {"MANIFEST"}
LEFT_OUT_FOLDERS = ("desktop/", "web/")


def png_format(data):
    """The colour type and bit depth from a PNG's IHDR."""
    return data[24:26]


def bit_depth(data):
    return data[24]


def cached(original, suffix, cache_dir, make):
    """The file make(trial_path) wrote, kept under the original's hash; b"" when it made none."""
    kept = os.path.join(cache_dir, hashlib.sha256(original).hexdigest() + suffix)
    if not os.path.exists(kept):
        trial = kept + ".%d.tmp" % os.getpid()
        made = make(trial) and os.path.exists(trial)
        packed = open(trial, "rb").read() if made else b""
        with open(trial, "wb") as out:
            out.write(packed)
        os.replace(trial, kept)
    return open(kept, "rb").read()


def run(command):
    return subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def packed_png(source, cache_dir):
    """The smallest lossless form of the picture: its bytes."""
    original = open(source, "rb").read()
    forms = [original]
    deflated = cached(original, ".png", cache_dir, lambda trial: run(["zopflipng", "-y", source, trial]))
    if deflated and png_format(deflated) == png_format(original):
        forms.append(deflated)
    if bit_depth(original) <= 8:
        forms.append(cached(original, ".webp", cache_dir, lambda trial: run(
            ["cwebp", "-quiet", "-lossless", "-exact", "-z", "9", "-metadata", "none", source, "-o", trial])))
    return min((form for form in forms if form), key=len)


# 64 kbit/s: lame then samples at 24 kHz and cuts above 11 kHz (the generator's 96 kbit/s file: 32 kHz,
# 15 kHz); the hats and brushes lose their topmost air, the pads, bass and vibes nothing audible. Lower
# rates resample to 22.05 kHz, cut at 7.5 kHz (dull hats) and no longer keep the length exact.
MUSIC_BITRATE = "64"


def decoded_length(mp3, wav):
    """Decodes mp3 into wav (gapless, by the LAME header); its length in seconds, or None."""
    if not run(["lame", "--quiet", "--decode", mp3, wav]):
        return None
    with wave.open(wav) as samples:
        return Fraction(samples.getnframes(), samples.getframerate())


def packed_music(source):
    """The music at MUSIC_BITRATE when that keeps its length exactly and is smaller: its bytes."""
    original = open(source, "rb").read()
    with tempfile.TemporaryDirectory() as work:
        wav, mp3 = os.path.join(work, "music.wav"), os.path.join(work, "music.mp3")
        length = decoded_length(source, wav)
        if length is None or not run(["lame", "--quiet", "-b", MUSIC_BITRATE, "-q", "2", "--noreplaygain", wav, mp3]):
            return original
        packed = open(mp3, "rb").read()
        if decoded_length(mp3, wav) != length or len(packed) >= len(original):
            return original
        return packed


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
        packed.update({source: pool.submit(packed_music, source) for source, _ in jobs if source.endswith(".mp3")})
        for source, target in jobs:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if source in packed:
                with open(target, "wb") as out:
                    out.write(packed[source].result())
            else:
                shutil.copyfile(source, target)
    before = sum(os.path.getsize(source) for source, _ in jobs)
    after = sum(os.path.getsize(target) for _, target in jobs)
    print("the page's assets: %d files, %d bytes (%d before packing the art)" % (len(jobs), after, before))


if __name__ == "__main__":
    main()
