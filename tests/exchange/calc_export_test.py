"""What LibreOffice Calc shows of the window's export, in UTF-8 and in code
page 949: each file opened with Calc's text import in its encoding, as a
user chooses it in Calc's import dialog (told nothing, headless Calc reads
any CSV as Windows-1252, byte-order mark or not), and written as a flat
OpenDocument file, whose name column must hold every name exactly, as text.

    calc_export_test.py EXPORT_DUMP
"""
import os
import subprocess
import sys
import tempfile

from calc_sheet import SKIPPED, find_soffice, read_rows

# Calc's CSV filter: comma separated, double quotes, the encoding (76 is
# UTF-8, 62 code page 949), from the first line.
OPENED = {
    "utf8.csv": "Text - txt - csv (StarCalc):44,34,76,1",
    "cp949.csv": "Text - txt - csv (StarCalc):44,34,62,1",
}


def main():
    dump = sys.argv[1]
    soffice = find_soffice()
    if not soffice:
        return SKIPPED
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([dump, folder], check=True)
        with open(os.path.join(folder, "names.txt"), encoding="utf-8") as f:
            names = f.read().split("\n")[:-1]
        for name, infilter in OPENED.items():
            read = [row[:4] for row in
                    read_rows(soffice, os.path.join(folder, name), infilter, folder)]
            if read[0] != [("string", t) for t in ("slot", "number", "name", "age")]:
                failures.append(f"{name}: header row {read[0]}")
            for number, student in enumerate(names, start=1):
                row = read[number] if number < len(read) else []
                got = row[2] if len(row) > 2 else None
                if got != ("string", student):
                    failures.append(f"{name}: row {number}: {got}, not {student!r}")
            print(f"{name}: {len(names)} names read back")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
