#!/usr/bin/python3
"""subset-font.py FONT OUT SOURCE_DIR...: cuts FONT down to the glyphs the game can show.

The game's texts (both languages) are in its C++ sources, so every character of those files is
kept, with the whole of printable ASCII for numbers, names and shared text. What is left of a
Japanese font is a small part of it, which keeps the page's download small.
"""
import pathlib
import subprocess
import sys


def characters(folders):
    seen = {chr(c) for c in range(0x20, 0x7F)}
    seen.update('\u3000、。「」・ー…')
    for folder in folders:
        for path in pathlib.Path(folder).rglob('*'):
            if path.suffix in ('.cpp', '.h') and path.is_file():
                seen.update(path.read_text(encoding='utf-8', errors='ignore'))
    return ''.join(sorted(c for c in seen if c.isprintable()))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font, out, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    text = pathlib.Path(out).with_suffix('.txt')
    text.write_text(characters(folders), encoding='utf-8')
    subprocess.run([sys.executable, '-m', 'fontTools.subset', font, '--text-file=' + str(text), '--output-file=' + out,
                    '--layout-features=*', '--no-hinting', '--desubroutinize'], check=True)


if __name__ == '__main__':
    main()
