#!/usr/bin/env python3
"""Makes a folder tree for bench/tree_run.sh: GROUPS folders of 100 folders of 100 empty files
each (10 groups: 100,000 files in 1,010 folders; 100 groups: 1,000,000 in 10,100), or of FILES
files each when given (10 groups of 10: 10,000 files in 1,010 folders). Names mix
case, digits and extensions the way real folders do, so sorting has work to do. The tree is
built under a temporary name and renamed into place when complete, so a run that was stopped
never leaves a half tree that looks finished.

    make_tree.py TARGET GROUPS [FILES]
"""
import os
import shutil
import sys

FOLDERS_PER_GROUP = 100
FILES_PER_FOLDER = 100
EXTENSIONS = ["txt", "JPG", "pdf", "cpp", "h", "tar.gz", "Md", ""]
WORDS = ["report", "Photo", "notes", "backup", "Invoice", "draft", "scan", "data"]


def file_name(folder: int, index: int) -> str:
    word = WORDS[(folder + index) % len(WORDS)]
    ext = EXTENSIONS[(index * 7 + folder) % len(EXTENSIONS)]
    name = f"{word}_{(index * 7919 + folder * 31) % 100000:05d}"
    return f"{name}.{ext}" if ext else name


def make(target: str, groups: int, files: int) -> None:
    partial = target + ".partial"
    shutil.rmtree(partial, ignore_errors=True)
    os.makedirs(partial)
    for group in range(groups):
        group_dir = os.path.join(partial, f"Group {group:03d}")
        os.mkdir(group_dir)
        for sub in range(FOLDERS_PER_GROUP):
            folder = os.path.join(group_dir, f"folder_{sub:02d}")
            os.mkdir(folder)
            for index in range(files):
                fd = os.open(os.path.join(folder, file_name(group * 100 + sub, index)),
                             os.O_CREAT | os.O_WRONLY, 0o644)
                os.close(fd)
    os.rename(partial, target)


if __name__ == "__main__":
    make(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]) if len(sys.argv) > 3 else FILES_PER_FOLDER)
