"""What LibreOffice Calc makes of the HTML table a copy of the list puts on
the clipboard: read with Calc's own HTML import, headless, and written as a
flat OpenDocument file, every name cell must be a text cell holding the name
exactly, and the numbers numbers.

    calc_paste_test.py CLIPBOARD_HTML_DUMP
"""
import os
import subprocess
import sys
import tempfile

from calc_sheet import SKIPPED, find_soffice, read_rows


def main():
    dump = sys.argv[1]
    soffice = find_soffice()
    if not soffice:
        return SKIPPED
    with tempfile.TemporaryDirectory() as folder:
        html = os.path.join(folder, "rows.html")
        names_file = os.path.join(folder, "names.txt")
        subprocess.run([dump, html, names_file], check=True)
        with open(names_file, encoding="utf-8") as f:
            names = f.read().splitlines()
        read = [row[:3] for row in read_rows(soffice, html, "HTML (StarCalc)", folder)]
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
