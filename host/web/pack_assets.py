#!/usr/bin/env python3
"""Packs the generated assets for the page: what the loading screen and the
title need (and the fonts) in one bundle fetched before the first frame, the
rest in a few bundles, an index of where each file lies, and the list of every
file the service worker keeps.

A player's page does not download the rest: it draws those files on the
device with the asset generator in WebAssembly (the index's "drawn" list, with
the system fonts the generator reads and the assets that hold the same bytes).
Only a script run or a benchmark, which must see the desktop's very pixels,
fetches the rest bundles; so they are not among the files kept offline.

usage: pack_assets.py MANDAP ASSETGEN ASSET-DIR OUT-DIR

Which files the first scenes open is found by playing them on the desktop
build under strace (the pictures, fonts and particle files) and from its trace
(the sounds, which a headless run names but does not open); which fonts the
generator reads, by running it under strace."""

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


def generator_fonts(assetgen, assets, names):
    """The system fonts the generator reads for names, each with the asset of
    the same bytes; None when one has no such asset (then nothing is drawn on
    the device)."""
    if shutil.which("strace") is None:
        return None
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "open.log")
        run = subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat", "-o", log, assetgen,
                              os.path.join(tmp, "out"), "--only"] + names,
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("pack_assets: the generator failed:\n" + run.stderr)
        read = set()
        with open(log) as f:
            for line in f:
                m = re.search(r'openat\([^"]*"(/usr/share/fonts/[^"]+)"', line)
                if m and "ENOENT" not in line:
                    read.add(m.group(1))
    by_content = {}
    for a in os.listdir(assets):
        if a.endswith((".ttf", ".otf")):
            with open(os.path.join(assets, a), "rb") as f:
                by_content.setdefault(hashlib.sha256(f.read()).digest(), a)
    fonts = []
    for path in sorted(read):
        with open(path, "rb") as f:
            asset = by_content.get(hashlib.sha256(f.read()).digest())
        if asset is None:
            print("pack_assets: %s is no asset; the pictures are downloaded" % path, file=sys.stderr)
            return None
        fonts.append({"path": path, "asset": asset})
    return fonts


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
    mandap, assetgen, assets, out = (os.path.abspath(a) for a in sys.argv[1:5])
    files = sorted(f for f in os.listdir(assets)
                   if os.path.isfile(os.path.join(assets, f)) and not f.startswith("."))
    # The fonts come with the first frame: the generator reads them.
    first = sorted(first_files(mandap, assets) | {f for f in files if f.endswith((".ttf", ".otf"))})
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
    index = {"bundles": bundles}
    fonts = generator_fonts(assetgen, assets, rest) if rest else None
    if fonts is not None:
        digest = hashlib.sha256()
        with open(os.path.join(out, "assetgen.wasm"), "rb") as f:
            digest.update(f.read())
        digest.update("\n".join(rest).encode())
        index["drawn"] = {"version": digest.hexdigest()[:16], "names": rest, "fonts": fonts}
    with open(os.path.join(target, "index.json"), "w") as f:
        json.dump(index, f, separators=(",", ":"))

    # Every file the page may load, for the service worker, versioned by content.
    every, digest = [], hashlib.sha256()
    for folder, _, names in os.walk(out):
        for n in sorted(names):
            path = os.path.relpath(os.path.join(folder, n), out)
            if path == "files.json":
                continue
            # Drawn on the device, these are only for script runs.
            if fonts is not None and re.match(r"assets/rest-\d+\.bin$", path):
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
    print("pack_assets: %d files, %d before the first frame (%.1f MB), %d bundles, %s" %
          (len(files), len(first), bundles[0]["size"] / 1e6, len(bundles),
           "the rest drawn on the device" if fonts is not None else "the rest downloaded"))


if __name__ == "__main__":
    main()
