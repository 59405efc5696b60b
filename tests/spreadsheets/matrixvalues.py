# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
"""The matrix of tests/spreadsheets/matrixfiles.sh, read from standard input ("n:VALUE" a number,
"t:TEXT" a text, tab between cells), and its comparisons.

  matrixvalues.py typed LOCALE              the matrix as TSV, numbers as a user of LOCALE types them
  matrixvalues.py ods LOCALE FILE LABEL     whether a spreadsheet document holds the matrix's values
  matrixvalues.py tsv LOCALE FILE LABEL     whether the program's TSV holds them, read in LOCALE
"""
import csv
import io
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"


def matrix():
    return [[(cell[0], cell[2:]) for cell in line.split("\t")] for line in sys.stdin.read().splitlines()]


def decimal_point(locale):
    return "," if locale.startswith("ru") else "."


def typed(cells, locale):
    out = io.StringIO()
    writer = csv.writer(out, delimiter="\t", quotechar='"', lineterminator="\n")
    writer.writerows([[v.replace(".", decimal_point(locale)) if k == "n" else v for k, v in row] for row in cells])
    return out.getvalue()


def ods_cells(path):
    """The first sheet's cells as ("n", value) or ("t", text), repeated cells spread out."""
    with zipfile.ZipFile(path) as document:
        root = ElementTree.fromstring(document.read("content.xml"))
    table = root.find(f".//{{{TABLE}}}table")
    rows = []
    for row in table.iter(f"{{{TABLE}}}table-row"):
        cells = []
        for cell in row:
            if cell.tag not in (f"{{{TABLE}}}table-cell", f"{{{TABLE}}}covered-table-cell"):
                continue
            repeat = min(int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1")), 64)
            kind = cell.get(f"{{{OFFICE}}}value-type")
            if kind in ("float", "percentage", "currency"):
                value = ("n", float(cell.get(f"{{{OFFICE}}}value")))
            else:
                value = ("t", "\n".join("".join(p.itertext()) for p in cell.iter(f"{{{TEXT}}}p")))
            cells += [value] * repeat
        rows += [cells] * min(int(row.get(f"{{{TABLE}}}number-rows-repeated", "1")), 64)
    return rows


def tsv_cells(path, locale):
    with open(path, encoding="utf-8", newline="") as file:
        rows = list(csv.reader(file, delimiter="\t", quotechar='"'))
    point = decimal_point(locale)
    cells = []
    for row in rows:
        out = []
        for text in row:
            try:
                out.append(("n", float(text.replace(point, "."))) if text and (point == "." or "." not in text)
                           else ("t", text))
            except ValueError:
                out.append(("t", text))
        cells.append(out)
    return cells


def compare(expected, found, label):
    def cell(rows, r, c):
        return rows[r][c] if r < len(rows) and c < len(rows[r]) else ("t", "")

    wrong = []
    for r, row in enumerate(expected):
        for c, (kind, value) in enumerate(row):
            want = ("n", float(value)) if kind == "n" else ("t", value)
            got = cell(found, r, c)
            if got != want:
                wrong.append(f"row {r + 1}, column {c + 1}: {got[1]!r} ({got[0]}), expected {want[1]!r} ({want[0]})")
    extra = [f"row {r + 1}, column {c + 1}: {v[1]!r} beyond the matrix" for r, row in enumerate(found)
             for c, v in enumerate(row) if (r >= len(expected) or c >= len(expected[0])) and v != ("t", "")]
    if wrong or extra:
        print(f"FAIL: {label}:", *(wrong + extra), sep="\n  ", file=sys.stderr)
        return 1
    print(f"ok: {label}")
    return 0


def main():
    mode, locale = sys.argv[1], sys.argv[2]
    cells = matrix()
    if mode == "typed":
        sys.stdout.write(typed(cells, locale))
        return 0
    path, label = sys.argv[3], sys.argv[4]
    try:
        found = ods_cells(path) if mode == "ods" else tsv_cells(path, locale)
    except (OSError, KeyError, zipfile.BadZipFile, ElementTree.ParseError) as error:
        print(f"FAIL: {label}: cannot read {path}: {error}", file=sys.stderr)
        return 1
    return compare(cells, found, label)


if __name__ == "__main__":
    sys.exit(main())
