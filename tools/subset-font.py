#!/usr/bin/python3
"""subset-font.py [--family NAME] FONT OUT SOURCE_DIR...: cuts FONT down to the glyphs the game can show.

The game's texts (both languages) are in its C++ sources, so every character of those files is
kept, with the whole of printable ASCII for numbers, names and shared text. What is left of a
Japanese font is a small part of it, which keeps the download small.

--family NAME gives the cut-down font a name of its own (family, full and PostScript names), for
fonts whose licence forbids a changed font to carry the original's name (the IPA fonts').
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


def rename(path, family):
    from fontTools.ttLib import TTFont
    font = TTFont(path)
    names = font['name']
    version = names.getDebugName(5) or ''
    for record in list(names.names):
        if record.nameID in (16, 17, 21, 22):   # typographic and WWS family names: the family alone says it
            names.removeNames(nameID=record.nameID)
    for name_id, value in ((1, family), (3, f'{family} {version}'.strip()), (4, family), (6, family.replace(' ', ''))):
        names.removeNames(nameID=name_id)
        names.setName(value, name_id, 3, 1, 0x409)
    font.save(path)


def main():
    arguments = sys.argv[1:]
    family = None
    if arguments[:1] == ['--family'] and len(arguments) > 1:
        family, arguments = arguments[1], arguments[2:]
    if len(arguments) < 3:
        sys.exit(__doc__)
    font, out, folders = arguments[0], arguments[1], arguments[2:]
    text = pathlib.Path(out).with_suffix('.txt')
    text.write_text(characters(folders), encoding='utf-8')
    subprocess.run([sys.executable, '-m', 'fontTools.subset', font, '--text-file=' + str(text), '--output-file=' + out,
                    '--layout-features=*', '--no-hinting', '--desubroutinize'], check=True)
    if family:
        rename(out, family)


if __name__ == '__main__':
    main()
