#!/usr/bin/env python3
"""Runs tools/layers/check over tiny trees written into a temporary directory."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check")


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


def run_check(files, allowances=None, *arguments):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        allow = os.path.join(root, "tolerated")
        with open(allow, "w", encoding="utf-8") as out:
            out.write(allowances or "")
        done = subprocess.run([sys.executable, CHECK, "--root", root, "--allow", allow, *arguments],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


# A clean tree: each layer includes only itself and those below; A.cpp includes its own header.
CLEAN = {
    "engine/core/Ref.h": "#pragma once\n",
    "engine/core/Ref.cpp": '#include "engine/core/Ref.h"\n',
    "framework/A.h": '#include "engine/core/Ref.h"\n',
    "framework/A.cpp": '#include "framework/A.h"\n#include <vector>\n#include "not/in/tree.h"\n',
    "game/G.cpp": '#include "framework/A.h"\n#include "engine/core/Ref.h"\n',
    "platform/shell/C.h": '#include "game/G.h"\n',
    "platform/desktop/D.cpp": '#include "platform/shell/C.h"\n#include "game/G.h"\n',
    "platform/web/W.cpp": '  #  include "platform/shell/C.h"\n',
}


class LayerCheck(unittest.TestCase):
    def test_a_clean_tree_passes_and_counts_files_per_folder(self):
        status, output = run_check(CLEAN, None, "--counts")
        self.assertEqual(status, 0, output)
        self.assertIn("Includes running up or sideways between layers: 0", output)
        self.assertIn("Include circles (a .cpp and its .h count as one): 0", output)
        self.assertIn("   2  engine/core/", output)
        self.assertIn("   1  platform/web/", output)
        self.assertIn("(8 in all)", output)

    def test_arrows_against_the_layers_are_reported(self):
        cases = [
            ("engine/core/Ref.cpp", "framework/A.h", "up"),
            ("framework/A.cpp", "game/G.h", "up"),
            ("game/G.cpp", "platform/shell/C.h", "up"),
            ("platform/shell/C.cpp", "platform/desktop/D.h", "up"),
            ("platform/web/W.cpp", "platform/desktop/D.h", "sideways"),
        ]
        for source, target, way in cases:
            with self.subTest(source=source, target=target):
                tree = dict(CLEAN)
                tree.setdefault(target, "#pragma once\n")
                tree[source] = tree.get(source, "") + f'#include "{target}"\n'
                status, output = run_check(tree)
                self.assertEqual(status, 1, output)
                self.assertIn("Includes running up or sideways between layers: 1", output)
                self.assertIn(f"includes {target} ({way})", output)

    def test_a_circle_through_a_cpp_and_its_header_is_reported(self):
        tree = dict(CLEAN)
        tree["framework/B.h"] = "#pragma once\n"
        tree["framework/B.cpp"] = '#include "framework/B.h"\n#include "framework/A.h"\n'
        tree["framework/A.cpp"] += '#include "framework/B.h"\n'
        status, output = run_check(tree)
        self.assertEqual(status, 1, output)
        self.assertIn("Include circles (a .cpp and its .h count as one): 1", output)
        self.assertIn("2 units: framework/A, framework/B", output)
        self.assertIn("for example framework/A -> framework/B -> framework/A", output)

    def test_an_include_written_beside_its_file_is_followed(self):
        tree = dict(CLEAN)
        tree["engine/core/Ref.h"] = '#include "Pool.h"\n'
        tree["engine/core/Pool.h"] = '#include "Ref.h"\n'
        status, output = run_check(tree)
        self.assertEqual(status, 1, output)
        self.assertIn("2 units: engine/core/Pool, engine/core/Ref", output)

    def test_tolerated_findings_pass_but_are_listed_and_stale_allowances_named(self):
        tree = dict(CLEAN)
        tree["framework/A.cpp"] += '#include "game/H.h"\n#include "framework/B.h"\n'
        tree["framework/B.h"] = '#include "framework/A.h"\n'
        tree["game/H.h"] = "#pragma once\n"
        allowances = "# for now\nframework/ -> game/\ncircle within framework/\ncircle within game/\n"
        status, output = run_check(tree, allowances)
        self.assertEqual(status, 0, output)
        self.assertIn("Tolerated for now by", output)
        self.assertIn("framework/A.cpp:4 includes game/H.h (up)", output)
        self.assertIn("Circles tolerated for now by", output)
        self.assertIn("'circle within game/' is no longer needed", output)

        tree["game/H.h"] = '#include "framework/A.h"\n'   # a circle across two layers is not tolerated
        status, output = run_check(tree, allowances)
        self.assertEqual(status, 1, output)
        self.assertIn("Include circles (a .cpp and its .h count as one): 1", output)
        self.assertIn("3 units: framework/A, framework/B, game/H", output)

    def test_a_malformed_allowance_and_a_wrong_root_are_refused(self):
        status, output = run_check(CLEAN, "framework/ game/\n")
        self.assertNotEqual(status, 0)
        self.assertIn("expected 'from-prefix -> to-prefix'", output)
        with tempfile.TemporaryDirectory() as empty:
            done = subprocess.run([sys.executable, CHECK, "--root", empty], capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("nothing to check", done.stderr)


if __name__ == "__main__":
    unittest.main()
