#!/usr/bin/env python3
"""Checks the committed .ts files against the sources: lupdate run afresh on the sources must
find exactly the texts the files hold, and each file must translate every one of them, keeping
its placeholders (%1, %2, ...) and its line breaks.

Usage: check_ts.py LUPDATE SOURCE_FOLDER TS_FILE..."""
import glob
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            found[(name, message.find("source").text)] = message.find("translation")
    return found


def main():
    lupdate, source, ts_files = sys.argv[1], sys.argv[2], sys.argv[3:]
    sources = []
    for folder in ("listing", "platform", "output", "desktop", "ui", "cli", "app"):
        for pattern in ("*.h", "*.cpp"):
            sources += sorted(glob.glob(os.path.join(source, folder, pattern)))
    problems = []
    with tempfile.TemporaryDirectory() as work:
        fresh = os.path.join(work, "fresh.ts")
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", "-I", source, *sources,
                        "-ts", fresh], check=True)
        wanted = set(messages(fresh))
    if not wanted:
        problems.append("lupdate found no text in the sources")
    for ts in ts_files:
        name = os.path.basename(ts)
        held = messages(ts)
        for key in sorted(wanted - set(held)):
            problems.append(f"{name}: not in the file (run the lumbra_translations_lupdate target): {key}")
        for key in sorted(set(held) - wanted):
            problems.append(f"{name}: no longer in the sources: {key}")
        for key, translation in held.items():
            text = translation.text or ""
            if translation.get("type") in ("unfinished", "vanished", "obsolete") or not text:
                problems.append(f"{name}: untranslated: {key}")
                continue
            source_text = key[1]
            if sorted(re.findall(r"%\d", source_text)) != sorted(re.findall(r"%\d", text)):
                problems.append(f"{name}: placeholders differ: {key} -> {text!r}")
            if source_text.count("\n") != text.count("\n"):
                problems.append(f"{name}: line breaks differ: {key} -> {text!r}")
    for problem in problems:
        print(problem)
    print(f"{len(wanted)} texts checked in {len(ts_files)} files")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
