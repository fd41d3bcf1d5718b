#!/usr/bin/env python3
"""Packs the generated assets for the page: what the loading screen and the
title need in one bundle fetched before the first frame, the rest in a few
bundles fetched while the title plays, an index of where each file lies, and
the list of every file the service worker keeps.

usage: pack_assets.py MANDAP ASSET-DIR OUT-DIR

Which files the first scenes open is found by playing them on the desktop
build under strace (the pictures, fonts and particle files) and from its trace
(the sounds, which a headless run names but does not open)."""

import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Long enough for the loading screen and the title with its poster to settle.
FIRST_SCRIPT = "wait 8\nshot first.png\n"
REST_BUNDLE_BYTES = 4 << 20


def first_files(mandap, assets):
    names = set(os.listdir(assets))
    if shutil.which("strace") is None:
        print("pack_assets: no strace; every asset goes before the first frame", file=sys.stderr)
        return names
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "first.txt")
        with open(script, "w") as f:
            f.write(FIRST_SCRIPT)
        log = os.path.join(tmp, "open.log")
        run = subprocess.run(
            ["strace", "-f", "-qq", "-e", "trace=openat", "-o", log, mandap, "--headless",
             "--trace", "--script", script, "--assets", assets, "--store",
             os.path.join(tmp, "store.db")],
            cwd=tmp, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("pack_assets: the first scenes did not play:\n" + run.stderr)
        opened = set()
        prefix = os.path.realpath(assets) + os.sep
        with open(log) as f:
            for line in f:
                m = re.search(r'openat\([^"]*"([^"]+)"', line)
                if m and os.path.realpath(m.group(1)).startswith(prefix):
                    opened.add(os.path.basename(m.group(1)))
        for line in run.stdout.splitlines():
            m = re.match(r"\S+ (?:sound|music) (\S+)$", line)
            if m:
                opened.add(m.group(1))
    return opened & names


def bundle(out, name, files, assets, first):
    entries, offset = [], 0
    with open(os.path.join(out, name), "wb") as f:
        for file in files:
            with open(os.path.join(assets, file), "rb") as src:
                data = src.read()
            f.write(data)
            entries.append([file, offset, len(data)])
            offset += len(data)
    return {"name": name, "size": offset, "first": first, "files": entries}


def main():
    mandap, assets, out = (os.path.abspath(a) for a in sys.argv[1:4])
    files = sorted(f for f in os.listdir(assets)
                   if os.path.isfile(os.path.join(assets, f)) and not f.startswith("."))
    first = sorted(first_files(mandap, assets))
    rest = [f for f in files if f not in set(first)]
    target = os.path.join(out, "assets")
    os.makedirs(target, exist_ok=True)
    bundles = [bundle(target, "first.bin", first, assets, True)]
    chunk, size = [], 0
    for f in rest:
        chunk.append(f)
        size += os.path.getsize(os.path.join(assets, f))
        if size >= REST_BUNDLE_BYTES:
            bundles.append(bundle(target, "rest-%d.bin" % len(bundles), chunk, assets, False))
            chunk, size = [], 0
    if chunk:
        bundles.append(bundle(target, "rest-%d.bin" % len(bundles), chunk, assets, False))
    with open(os.path.join(target, "index.json"), "w") as f:
        json.dump({"bundles": bundles}, f, separators=(",", ":"))

    # Every file the page may load, for the service worker, versioned by content.
    every, digest = [], hashlib.sha256()
    for folder, _, names in os.walk(out):
        for n in sorted(names):
            path = os.path.relpath(os.path.join(folder, n), out)
            if path == "files.json":
                continue
            every.append(path)
    every.sort()
    for path in every:
        digest.update(path.encode())
        with open(os.path.join(out, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    every.append("./")
    with open(os.path.join(out, "files.json"), "w") as f:
        json.dump({"version": digest.hexdigest()[:16], "files": every}, f, indent=1)
    print("pack_assets: %d files, %d before the first frame (%.1f MB), %d bundles" %
          (len(files), len(first), bundles[0]["size"] / 1e6, len(bundles)))


if __name__ == "__main__":
    main()
