#!/usr/bin/env python3
"""Checks that the generated content is what its generators write today.

    python3 tools/check_generated.py

Copies content/ to a temporary folder, removes every file content/generated.txt lists,
runs each generator into the copy and compares the whole tree with content/: a generator
changed without being run, an output edited by hand, a file a generator no longer writes
and a new output left uncommitted all show up. Exits 1 with the differing files.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

from scene_json import MANIFEST

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
# Their outputs are sorted, so the order they run in does not matter.
GENERATORS = ["tools/gen_garage_scene.py", "tools/gen_city_scenes.py", "tools/gen_poster.py", "tools/gen_sounds.sh"]


def listed(content):
    with open(os.path.join(content, MANIFEST), encoding="utf-8") as source:
        return [line.split()[0] for line in source if line.strip() and not line.startswith("#")]


def files(folder):
    found = set()
    for at, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(at, name), folder).replace(os.sep, "/"))
    return found


def main():
    with tempfile.TemporaryDirectory(prefix="torvel-generated-") as scratch:
        copy = os.path.join(scratch, "content")
        shutil.copytree(CONTENT, copy)
        for name in listed(copy):
            os.remove(os.path.join(copy, name))
        os.remove(os.path.join(copy, MANIFEST))
        for generator in GENERATORS:
            program = [sys.executable] if generator.endswith(".py") else ["bash"]
            run = subprocess.run(program + [os.path.join(ROOT, generator), copy], capture_output=True, text=True)
            if run.returncode != 0:
                print("%s failed:\n%s%s" % (generator, run.stdout, run.stderr))
                return 1
        made, kept = files(copy), files(CONTENT)
        problems = ["%s: written by the generators but not in content/" % n for n in sorted(made - kept)]
        problems += ["%s: in content/ but no generator writes it any more" % n for n in sorted(kept - made)]
        problems += ["%s: differs from what the generators write" % n for n in sorted(made & kept)
                     if not filecmp.cmp(os.path.join(copy, n), os.path.join(CONTENT, n), shallow=False)]
    if problems:
        print("content/ is not what the generators write; run them (%s) and commit the result:" % ", ".join(GENERATORS))
        print("\n".join("  " + p for p in problems))
        return 1
    print("generated content is fresh")
    return 0


if __name__ == "__main__":
    sys.exit(main())
