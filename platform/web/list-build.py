#!/usr/bin/env python3
"""Writes build.js beside the page: the build's version and every file of it with its size and SHA-256.

    list-build.py WEB_DIR FILE...

The page reads it for its progress bar (the bytes to come) and names every file it asks for by the
version, so no cache can hand it a file of another build; the offline worker imports it, keeps a
version only when every file it fetched has the size and digest named here, and the browser sees a
new worker whenever this file changes, so a new build is taken whole or not at all."""
import hashlib
import json
import os
import sys


def main():
    web_dir, names = sys.argv[1], sys.argv[2:]
    files = {}
    for name in sorted(names):
        with open(os.path.join(web_dir, name), 'rb') as f:
            data = f.read()
        files[name] = {'size': len(data), 'sha256': hashlib.sha256(data).hexdigest()}
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    text = 'self.quiboBuild = ' + json.dumps({'version': version, 'files': files}, sort_keys=True) + ';\n'
    target = os.path.join(web_dir, 'build.js')
    try:
        with open(target) as f:
            if f.read() == text:
                return   # unchanged: the worker keeps its version
    except OSError:
        pass
    with open(target + '.tmp', 'w') as f:
        f.write(text)
    os.replace(target + '.tmp', target)


if __name__ == '__main__':
    main()
