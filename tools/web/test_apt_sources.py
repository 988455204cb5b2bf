#!/usr/bin/env python3
"""Tests of apt-sources on both apt layouts of a Debian 12 machine, and of build-libs saying on the
terminal that it found no archive to fetch its sources from."""

import os
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
APT_SOURCES = os.path.join(HERE, "apt-sources")
BUILD_LIBS = os.path.join(HERE, "build-libs")

MAIN = "http://deb.debian.org/debian bookworm main"
SECURITY = "[signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main"

# What Debian's installer and debootstrap write: one line an archive, comments, a deb-src already there.
ONE_LINE = f"""# written by debootstrap
deb {MAIN}
deb-src {MAIN}

  deb {SECURITY}
"""

# The deb822 layout of Debian's cloud and container images.
DEB822 = """Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


class AptSources(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="apt-sources-test-")
        self.apt = os.path.join(self.root, "apt")
        self.out = os.path.join(self.root, "out")
        os.makedirs(os.path.join(self.apt, "sources.list.d"))

    def tearDown(self):
        shutil.rmtree(self.root)

    def run_script(self):
        return subprocess.run([APT_SOURCES, self.apt, self.out], capture_output=True, text=True)

    def test_each_layout_gives_its_archives_with_their_sources(self):
        one_line_lines = [f"deb {MAIN}", f"deb-src {MAIN}", f"deb {SECURITY}", f"deb-src {SECURITY}"]
        cases = [
            ("one-line sources.list", {"sources.list": ONE_LINE}, one_line_lines, None),
            ("one-line list in sources.list.d", {"sources.list.d/extra.list": ONE_LINE}, one_line_lines, None),
            ("deb822 only", {"sources.list.d/debian.sources": DEB822}, None, 2),
            ("both", {"sources.list": ONE_LINE, "sources.list.d/debian.sources": DEB822}, one_line_lines, 2),
        ]
        for name, files, lines, stanzas in cases:
            with self.subTest(name):
                shutil.rmtree(self.apt)
                os.makedirs(os.path.join(self.apt, "sources.list.d"))
                for path, text in files.items():
                    write(os.path.join(self.apt, path), text)
                done = self.run_script()
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(done.stderr, "")
                listed = os.path.join(self.out, "machine.list")
                deb822 = os.path.join(self.out, "machine.sources")
                if lines is None:
                    self.assertFalse(os.path.exists(listed))
                else:
                    self.assertEqual(read(listed).splitlines(), lines, "each archive once, and its sources once")
                if stanzas is None:
                    self.assertFalse(os.path.exists(deb822))
                else:
                    types = [line for line in read(deb822).splitlines() if line.startswith("Types:")]
                    self.assertEqual(types, ["Types: deb deb-src"] * stanzas)
                    self.assertIn("URIs: http://deb.debian.org/debian-security", read(deb822))

    def test_a_machine_without_archives_is_told(self):
        cases = [
            ("nothing at all", {}),
            ("comments and blank lines only", {"sources.list": "# deb http://example.org/debian bookworm main\n\n"}),
            ("a disabled list only", {"sources.list.d/old.list.disabled": f"deb {MAIN}\n"}),
        ]
        for name, files in cases:
            with self.subTest(name):
                shutil.rmtree(self.apt)
                os.makedirs(os.path.join(self.apt, "sources.list.d"))
                for path, text in files.items():
                    write(os.path.join(self.apt, path), text)
                done = self.run_script()
                self.assertEqual(done.returncode, 1)
                self.assertIn("no apt archive is named in " + self.apt, done.stderr)
                self.assertEqual(os.listdir(self.out), [])

    @unittest.skipUnless(shutil.which("emcc"), "emscripten is not installed")
    def test_build_libs_says_on_the_terminal_what_failed(self):
        cache = os.path.join(self.root, "cache")
        environment = dict(os.environ, XDG_CACHE_HOME=cache, QUIBO_APT_DIR=self.apt)
        done = subprocess.run([BUILD_LIBS], capture_output=True, text=True, env=environment, timeout=300)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout, "", "no prefix is printed")
        self.assertIn("apt-sources: no apt archive is named in " + self.apt, done.stderr)
        self.assertIn("build-libs: cannot find the machine's apt archives to fetch the sources from; see "
                      + cache + "/quibo-web/build-", done.stderr)


if __name__ == "__main__":
    unittest.main()
