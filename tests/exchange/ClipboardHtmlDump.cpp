// Writes the HTML table a copy of the list puts on the clipboard, for the
// students whose names a spreadsheet is most tempted to change, so that a
// real spreadsheet can read it (calc_paste_test.py). Their names, one per
// line, go to the file named second, for the reader to compare.
#include <cstdio>
#include <fstream>
#include <string>

#include "ClipboardRows.h"
#include "Cp949.h"
#include "RecordFixtures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: clipboard_html_dump HTML NAMES\n");
        return 2;
    }
    const char* names[] = {"007", "=1+1", "김철수", "1e5", "2024-01-02", "+82 10", "TRUE",
                           "'quoted", "12:30", "50%", "<b>bold</b> & co"};
    ClipboardRows rows(true);
    std::ofstream list(argv[2], std::ios::binary);
    int number = 1;
    for (const char* name : names) {
        const std::optional<std::string> stored = EncodeCp949(name);
        if (!stored) return 1;
        rows.Add(Student(number++, stored->c_str(), 20));
        list << name << '\n';
    }
    std::ofstream(argv[1], std::ios::binary) << rows.Html();
    return list ? 0 : 1;
}
