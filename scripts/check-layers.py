#!/usr/bin/env python3
"""Fails when a file of src/ includes a header of a layer it may not use.

Usage: check-layers.py <src folder> <layers.txt>

layers.txt is written by CMake from cmake/Layers.cmake: "layer <name> <uses...>"
lines, lowest layer first, and "file <path below src> <layer>" lines. A layer
may include its own headers and those of the layers it uses, and of the layers
they use in turn. Only quoted includes that name a file below src/ count.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def read_table(path):
    uses, owner = {}, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "layer":
                uses[words[1]] = words[2:]
            elif words[0] == "file":
                owner[words[1]] = words[2]
    return uses, owner


def reachable(uses):
    # Lowest first, so every layer a layer uses is already complete.
    allowed = {}
    for layer, direct in uses.items():
        allowed[layer] = {layer}
        for used in direct:
            allowed[layer] |= allowed[used]
    return allowed


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, table = sys.argv[1], sys.argv[2]
    uses, owner = read_table(table)
    allowed = reachable(uses)
    shown = os.path.basename(os.path.normpath(root))
    problems = []
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith((".h", ".cpp")):
                rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                files[rel] = os.path.join(folder, name)
    for rel in sorted(files):
        if rel not in owner:
            problems.append(f"{shown}/{rel} is in no layer: re-run cmake, or add its folder to cmake/Layers.cmake")
            continue
        layer = owner[rel]
        with open(files[rel], encoding="utf-8") as f:
            text = f.read()
        for name in INCLUDE.findall(text):
            beside = os.path.normpath(os.path.join(os.path.dirname(rel), name)).replace(os.sep, "/")
            target = beside if beside in files else name if name in files else None
            if target is None or target not in owner:
                continue
            other = owner[target]
            if other not in allowed[layer]:
                problems.append(f'{shown}/{rel} includes "{name}": layer {layer} may not use layer {other}')
    for p in problems:
        print(p)
    if problems:
        sys.exit(f"{len(problems)} layering fault(s) in {shown}/")
    print(f"{len(owner)} files in {len(uses)} layers: no upward include")


if __name__ == "__main__":
    main()
