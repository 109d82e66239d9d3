#!/usr/bin/python3
# Prints a workbook's cells as JSON for tst_export, as openpyxl reads them: per sheet its name, the
# frozen cell, the autofilter, the column widths, and per cell its value, type ('s' text, 'n'
# number, 'd' date, 'f' formula, 'b' truth value), number format, boldness and fill.
#   sheet_cells.py BOOK.xlsx
import datetime
import json
import sys

import openpyxl


def value(v):
    if isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
        return v.isoformat()
    return v


book = openpyxl.load_workbook(sys.argv[1])
out = {"title": book.properties.title, "sheets": []}
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows():
        rows.append([{"v": value(c.value), "t": c.data_type, "fmt": c.number_format,
                      "bold": bool(c.font.b), "italic": bool(c.font.i),
                      "fill": c.fill.fgColor.rgb if c.fill.fill_type == "solid" else None}
                     for c in row])
    widths = {k: d.width for k, d in sheet.column_dimensions.items()}
    out["sheets"].append({"name": sheet.title, "freeze": sheet.freeze_panes,
                          "filter": sheet.auto_filter.ref, "widths": widths, "rows": rows})
json.dump(out, sys.stdout, ensure_ascii=False)
