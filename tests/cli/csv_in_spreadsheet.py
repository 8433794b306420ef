#!/usr/bin/python3
"""The CSV as a spreadsheet reads it: converted by LibreOffice with its UTF-8 import options,
the cells read back from the xlsx. Dates and sizes must be numbers (dates with a date format),
names, paths and offsets text."""
import os
import re
import subprocess
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
# Comma, double quote, UTF-8 (76), from line 1, no column formats, English (US) (1033),
# quoted fields not forced to text, special numbers (dates) detected, and (token 13) formulas
# not evaluated: a name such as "=SUM(1;2).csv" stays a name.
IMPORT = "44,34,76,1,,1033,false,true,false,false,false,,false"


def cells(xlsx):
    """{(row, column letter): (type, style number format code, text)}"""
    with zipfile.ZipFile(xlsx) as z:
        shared = [
            "".join(t.text or "" for t in si.iter("{%s}t" % NS["m"]))
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS)
        ]
        styles = ET.fromstring(z.read("xl/styles.xml"))
        codes = {int(f.get("numFmtId")): f.get("formatCode") for f in styles.iter("{%s}numFmt" % NS["m"])}
        xfs = [int(x.get("numFmtId")) for x in styles.find("m:cellXfs", NS).findall("m:xf", NS)]
        sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
    out = {}
    for c in sheet.iter("{%s}c" % NS["m"]):
        column, row = re.match(r"([A-Z]+)(\d+)", c.get("r")).groups()
        value = c.find("m:v", NS)
        kind = c.get("t", "n")
        text = value.text if value is not None else ""
        if kind == "s":
            text = shared[int(text)]
        fmt = xfs[int(c.get("s", "0"))]
        out[(int(row), column)] = (kind, codes.get(fmt, str(fmt)), text)
    return out


def main():
    lumbra_list = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        tree = os.path.join(work, "tree")
        os.makedirs(os.path.join(tree, "Unterordner"))
        for path, data, mtime in [
            ("Bericht März.txt", b"x" * 1234, 1797338428),  # 2026-12-15 12:40:28 UTC
            ("Unterordner/=SUM(1;2).csv", b"", 1781527228),  # 2026-06-15 12:40:28 UTC
        ]:
            full = os.path.join(tree, path)
            with open(full, "wb") as f:
                f.write(data)
            os.utime(full, (mtime, mtime))
        csv = os.path.join(work, "list.csv")
        env = dict(os.environ, TZ="CET-1CEST,M3.5.0,M10.5.0/3")
        subprocess.run([lumbra_list, "-r", "--details", "--format", "csv", "--encoding", "utf-8",
                        "-o", csv, tree], check=True, env=env)
        profile = "file://" + os.path.join(work, "profile")
        subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless",
                        "--infilter=CSV:" + IMPORT, "--convert-to", "xlsx", "--outdir", work, csv],
                       check=True, stdout=subprocess.DEVNULL, env=env, timeout=300)
        got = cells(os.path.join(work, "list.xlsx"))

    header = [got[(1, c)][2] for c in "ABCDEFGH"]
    assert header == ["path", "folder", "name", "extension", "size", "modified", "offset",
                      "attributes"], header
    rows = {got[(r, "A")][2]: r for r in (2, 3)}
    assert set(rows) == {"Bericht März.txt", "Unterordner/=SUM(1;2).csv"}, rows
    failures = []

    def expect_offset(row, text, hours):
        # Calc reads "+01:00" as text or as a duration; either denotes the offset.
        k, _, t = got.get((row, "G"), ("", "", ""))
        if not ((k == "s" and t == text) or (k == "n" and abs(float(t) - hours / 24) < 1e-9)):
            failures.append(f"G{row}: {k} {t!r}, expected the offset {text}")

    def expect(row, column, kind, text, date=False):
        k, code, t = got.get((row, column), ("", "", ""))
        if k != kind or (kind == "s" and t != text) or (kind == "n" and abs(float(t) - text) > 1e-6):
            failures.append(f"{column}{row}: {k} {t!r}, expected {kind} {text!r}")
        if date and not re.search(r"[yY].*[dD].*[hH]", code):
            failures.append(f"{column}{row}: format {code!r} is not a date and time")

    # Serial dates count days from 1899-12-30; the time is the local one (CET/CEST).
    winter = (1797338428 + 3600) / 86400 + 25569
    summer = (1781527228 + 7200) / 86400 + 25569
    r = rows["Bericht März.txt"]
    if got.get((r, "B"), ("", "", ""))[2]:
        failures.append(f"B{r}: a file in the root has folder {got[(r, 'B')][2]!r}")
    expect(r, "C", "s", "Bericht März.txt")
    expect(r, "D", "s", "txt")
    expect(r, "E", "n", 1234)
    expect(r, "F", "n", winter, date=True)
    expect_offset(r, "+01:00", 1)
    r = rows["Unterordner/=SUM(1;2).csv"]
    expect(r, "B", "s", "Unterordner")
    expect(r, "C", "s", "=SUM(1;2).csv")
    expect(r, "E", "n", 0)
    expect(r, "F", "n", summer, date=True)
    expect_offset(r, "+02:00", 2)
    if failures:
        print("\n".join(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
