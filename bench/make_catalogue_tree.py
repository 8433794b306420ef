#!/usr/bin/env python3
"""Makes a folder tree for bench/catalogue.sh: FILES files spread evenly over FOLDERS folders
(groups of 100; the deepest four levels below the last group: 20 files each for 100,000 in
5,000), with sizes (sparse, no data written) and names the way real folders have them; the last
file is "needle-7f3a.bin" in the deepest folder. Built under a temporary name and renamed into
place when complete.

    make_catalogue_tree.py TARGET FILES FOLDERS
"""
import os
import shutil
import sys

WORDS = ["report", "Invoice", "IMG", "holiday", "notes", "Budget", "draft", "README",
         "backup", "photo", "Final", "data", "résumé", "月報", "Scan", "config"]
EXTENSIONS = [".txt", ".jpg", ".pdf", ".docx", ".c", ".md", ".log", ".tar.gz", ".png", ""]
PER_GROUP = 100


def folder_paths(count):
    paths = []
    group = 0
    while len(paths) < count:
        base = f"Group {group:03d}"
        paths.append(base)
        for sub in range(PER_GROUP - 1):
            if len(paths) == count:
                break
            paths.append(f"{base}/folder_{sub:02d}")
        group += 1
    return paths


def make(target, files, folders):
    partial = target + ".partial"
    shutil.rmtree(partial, ignore_errors=True)
    os.makedirs(partial)
    deep = "deep/er/and/deeper"
    paths = folder_paths(folders - 1 - deep.count("/") - 1)  # the root and the deep chain
    paths[-1] = paths[-1] + "/" + deep
    for p in paths:
        os.makedirs(os.path.join(partial, p), exist_ok=True)
    folders_in_turn = [""] + paths
    for n in range(files - 1):
        word = WORDS[(n * 7) % len(WORDS)]
        ext = EXTENSIONS[(n * 3) % len(EXTENSIONS)]
        name = f"{word}_{(n * 7919) % 100000:05d}{ext}"
        path = os.path.join(partial, folders_in_turn[n % len(folders_in_turn)], name)
        fd = os.open(path, os.O_CREAT | os.O_WRONLY, 0o644)
        os.ftruncate(fd, (n * 104729) % 5000000)
        os.close(fd)
    fd = os.open(os.path.join(partial, paths[-1], "needle-7f3a.bin"), os.O_CREAT | os.O_WRONLY)
    os.close(fd)
    os.rename(partial, target)


if __name__ == "__main__":
    make(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))
