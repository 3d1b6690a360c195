"""What LibreOffice Calc makes of the HTML table a copy of the list puts on
the clipboard: read with Calc's own HTML import, headless, and written as a
flat OpenDocument file, every name cell must be a text cell holding the name
exactly, and the numbers numbers.

    calc_paste_test.py CLIPBOARD_HTML_DUMP
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from xml.etree import ElementTree

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


def cells(row):
    """The row's cells as (value type, text), repeated cells written out."""
    found = []
    for cell in row.findall("table:table-cell", NS):
        repeat = int(cell.get(f"{{{NS['table']}}}number-columns-repeated", "1"))
        kind = cell.get(f"{{{NS['office']}}}value-type")
        text = "\n".join("".join(p.itertext()) for p in cell.findall("text:p", NS))
        found += [(kind, text)] * min(repeat, 8)
    return found


def main():
    dump = sys.argv[1]
    soffice = shutil.which("soffice")
    if not soffice:
        print("skipped: soffice is missing (scripts/install-deps --all installs "
              "libreoffice-calc-nogui)")
        return 77
    with tempfile.TemporaryDirectory() as folder:
        html = os.path.join(folder, "rows.html")
        names_file = os.path.join(folder, "names.txt")
        subprocess.run([dump, html, names_file], check=True)
        with open(names_file, encoding="utf-8") as f:
            names = f.read().splitlines()
        # A profile of its own, so that no other Calc's settings or lock matter.
        profile = "file://" + os.path.join(folder, "profile")
        subprocess.run([soffice, f"-env:UserInstallation={profile}", "--headless",
                        "--infilter=HTML (StarCalc)", "--convert-to", "fods",
                        "--outdir", folder, html],
                       check=True, timeout=300, stdout=subprocess.DEVNULL)
        sheet = ElementTree.parse(os.path.join(folder, "rows.fods"))
        rows = sheet.getroot().findall(".//table:table-row", NS)
        read = [cells(row)[:3] for row in rows]
    failures = []
    if read[0] != [("string", "학번"), ("string", "성명"), ("string", "나이")]:
        failures.append(f"header row: {read[0]}")
    for number, name in enumerate(names, start=1):
        row = read[number] if number < len(read) else []
        want = [("float", str(number)), ("string", name), ("float", "20")]
        if row != want:
            failures.append(f"row {number}: {row}, not {want}")
    for failure in failures:
        print("FAIL", failure)
    print(f"{len(names) - len(failures)} of {len(names)} names came through Calc as text")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
