#!/usr/bin/env python3
"""Packs the files the page loads once the logo is shown into one data file and its index.

    pack-data.py OUT.data OUT.json [--leave-out PATH]... SOURCE@PATH...

Each SOURCE (a file, or a folder taken whole) is placed at PATH in the game's file system; a
--leave-out PATH (one the program's own package already holds) is not packed. The index names the
data file's size and, for every file, its path and where its bytes start and end:
    {"size": 123, "files": [{"path": "/assets/image/a.png", "start": 0, "end": 42}, ...]}
"""
import json
import os
import sys


def placed_files(source, path):
    """(file on disk, path in the game) for a source file, or for every file under a source folder."""
    if os.path.isfile(source):
        yield source, path
        return
    for folder, folders, names in os.walk(source):
        folders.sort()
        for name in sorted(names):
            found = os.path.join(folder, name)
            yield found, path.rstrip('/') + '/' + os.path.relpath(found, source).replace(os.sep, '/')


def main(arguments):
    if len(arguments) < 3:
        sys.exit(__doc__)
    data_path, index_path = arguments[0], arguments[1]
    leave_out, sources = set(), []
    rest = iter(arguments[2:])
    for argument in rest:
        if argument == '--leave-out':
            leave_out.add(next(rest))
        elif '@' in argument:
            sources.append(argument.split('@', 1))
        else:
            sys.exit('not SOURCE@PATH: ' + argument)

    files, offset = [], 0
    with open(data_path + '.part', 'wb') as data:
        for source, path in sources:
            for found, placed in placed_files(source, path):
                if placed in leave_out:
                    continue
                with open(found, 'rb') as f:
                    content = f.read()
                data.write(content)
                files.append({'path': placed, 'start': offset, 'end': offset + len(content)})
                offset += len(content)
    with open(index_path + '.part', 'w') as index:
        json.dump({'size': offset, 'files': files}, index, separators=(',', ':'))
    # Both appear at once, so a build stopped half-way leaves no data file beside another's index.
    os.replace(data_path + '.part', data_path)
    os.replace(index_path + '.part', index_path)


if __name__ == '__main__':
    main(sys.argv[1:])
