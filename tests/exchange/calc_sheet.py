"""LibreOffice Calc, headless, as the spreadsheet tests use it: a file opened
with one of Calc's import filters and read back from the flat OpenDocument
file Calc writes of it."""
import os
import shutil
import subprocess
from xml.etree import ElementTree

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}

# The exit status that tells CTest a test was skipped.
SKIPPED = 77


def find_soffice():
    """Calc's program, or None after saying why the test is skipped."""
    soffice = shutil.which("soffice")
    if not soffice:
        print("skipped: soffice is missing (scripts/install-deps --all installs "
              "libreoffice-calc-nogui)")
    return soffice


def cells(row):
    """The row's cells as (value type, text), repeated cells written out."""
    found = []
    for cell in row.findall("table:table-cell", NS):
        repeat = int(cell.get(f"{{{NS['table']}}}number-columns-repeated", "1"))
        kind = cell.get(f"{{{NS['office']}}}value-type")
        text = "\n".join("".join(p.itertext()) for p in cell.findall("text:p", NS))
        found += [(kind, text)] * min(repeat, 8)
    return found


def read_rows(soffice, path, infilter, folder):
    """The rows of the sheet Calc makes of `path` with `infilter`, each as its
    cells; Calc works in `folder`, with a profile of its own there, so that no
    other Calc's settings or lock matter."""
    profile = "file://" + os.path.join(folder, "profile")
    out = os.path.join(folder, "calc-" + os.path.basename(path))
    subprocess.run([soffice, f"-env:UserInstallation={profile}", "--headless",
                    f"--infilter={infilter}", "--convert-to", "fods", "--outdir", out, path],
                   check=True, timeout=300, stdout=subprocess.DEVNULL)
    name = os.path.splitext(os.path.basename(path))[0] + ".fods"
    sheet = ElementTree.parse(os.path.join(out, name))
    return [cells(row) for row in sheet.getroot().findall(".//table:table-row", NS)]
