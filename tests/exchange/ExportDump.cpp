// Writes the register's export, as the window writes it, in UTF-8 with its
// byte-order mark and in code page 949, for students with Korean names and
// names that CSV must quote, so that a real spreadsheet can open them
// (calc_export_test.py). Their names, one per line, go to "names.txt".
#include <cstdio>
#include <fstream>
#include <string>

#include "CStudent.h"
#include "Cp949.h"
#include "RecordFixtures.h"
#include "RegisterExport.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_dump FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const char* names[] = {"김철수",
                           "이영희, 반장",
                           "\"별명\" 박민수",
                           "최 지우",
                           "가나다라마바사아자차카타파하",
                           "Anna Kim",
                           "세미콜론; 쉼표, 있음"};
    CStudent table(16);
    std::ofstream list(folder + "/names.txt", std::ios::binary);
    int number = 1;
    for (const char* name : names) {
        const std::optional<std::string> stored = EncodeCp949(name);
        if (!stored) return 1;
        table.Add(Student(number++, stored->c_str(), 20));
        list << name << '\n';
    }
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Cp949}) {
        ExportShape shape;
        shape.encoding = encoding;
        std::ofstream out(folder + (encoding == TextEncoding::Utf8 ? "/utf8.csv" : "/cp949.csv"),
                          std::ios::binary);
        WriteExport(table, shape, [&out](std::string_view text) { out << text; });
        if (!out) return 1;
    }
    return list ? 0 : 1;
}
