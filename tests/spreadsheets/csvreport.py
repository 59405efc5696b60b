# SPDX-FileCopyrightText: 2026 Rectarrays developers
# SPDX-License-Identifier: MIT
"""Whether a spreadsheet document read from the CSV report holds what the JSON report of the same
files says: every text a text (a file's name, a bad cell's text, a status, a reason, a message),
never a formula's result, and every number a number.

  csvreport.py JSON DOCUMENT LABEL
"""
import json
import sys

from matrixvalues import ods_cells

NUMBERS = {"rows", "columns", "max", "min"}
TEXTS = {"file", "status", "reason", "message", "bad_text"}


def expected(record):
    """The record's fields as the CSV report's columns name them: None where a field is empty."""
    fields = {key: record.get(key) for key in NUMBERS | {"file", "status", "reason", "message"}}
    for column, mean in enumerate(record.get("means", []), 1):
        fields[f"mean{column}"] = mean
    bad = record.get("bad_cell")
    if bad:
        fields["bad_text"] = bad["text"]
    return fields


def visible(text):
    # A tab or a line break is the cell's layout, which each spreadsheet keeps in its own way.
    return "".join(ch for ch in text if ch not in "\t\r\n")


def main():
    records = json.load(open(sys.argv[1], encoding="utf-8"))
    rows = ods_cells(sys.argv[2])
    label = sys.argv[3]
    header = [text for _, text in rows[0]]
    wrong = []
    for index, record in enumerate(records, 1):
        cells = rows[index] if index < len(rows) else []
        for column, value in expected(record).items():
            at = header.index(column)
            kind, found = cells[at] if at < len(cells) else ("t", "")
            if value is None:
                continue
            if column in TEXTS:
                # Calc shows the apostrophe that keeps a text from being a formula, Gnumeric takes it as the mark it is.
                if kind != "t" or visible(found) not in (visible(value), "'" + visible(value)):
                    wrong.append(f"record {index} {column}: {kind}:{found!r}, not the text {value!r}")
            elif kind != "n" or found != float(value):
                wrong.append(f"record {index} {column}: {kind}:{found!r}, not the number {value!r}")
    for line in wrong:
        print(f"FAIL: {label}: {line}", file=sys.stderr)
    if not wrong:
        print(f"ok: {label}: {len(records)} records, every text a text and every number a number")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
