#!/usr/bin/env python3
"""Prints the include graph between the product's top-level directories and
checks it: no include against the layer order that CMakeLists.txt links the
libraries in (BRINDLEMOOR_LAYERS, bottom first).  Exits 1 on any such include.
With every include going down the layers there can be no cycle among them.

Usage: scripts/include_graph.py [source-root]
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))


def layer_order():
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        match = re.search(r"set\(BRINDLEMOOR_LAYERS ([^)]*)\)", f.read())
    if not match:
        sys.exit("include_graph: BRINDLEMOOR_LAYERS not found in CMakeLists.txt")
    return match.group(1).split()


def include_edges(layers):
    """{(from, to): [file, ...]} for every include from one layer into another."""
    edges = {}
    pattern = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')
    for layer in layers:
        for directory, _, files in os.walk(os.path.join(ROOT, layer)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(directory, name)
                with open(path, errors="replace") as f:
                    for line in f:
                        m = pattern.match(line)
                        if m and m.group(1) != layer and m.group(1) in layers:
                            edges.setdefault((layer, m.group(1)), []).append(os.path.relpath(path, ROOT))
    return edges


def main():
    layers = layer_order()
    rank = {layer: i for i, layer in enumerate(layers)}
    edges = include_edges(layers)
    print("layers, bottom first: " + " -> ".join(layers))
    failures = []
    for layer in layers:
        below = sorted((to for (fr, to) in edges if fr == layer), key=rank.get)
        print(f"{layer:10} includes {', '.join(f'{to} ({len(edges[(layer, to)])})' for to in below) or '-'}")
        for to in below:
            if rank[to] > rank[layer]:
                for path in edges[(layer, to)]:
                    failures.append(f"{path}: {layer}/ includes {to}/, a layer above it")
    for line in failures:
        print("include_graph: " + line, file=sys.stderr)
    if failures:
        return 1
    print("no cycle; every include goes down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
