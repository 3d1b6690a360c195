/*
 * Builds student records and joins their raw bytes into file images whose content depends on the
 * slot number alone, so that repeated calls give equal images.
 */
#include "RecordFixtures.h"

#include <cstring>

StudentRecord Student(int no, const char* name, int age) {
    StudentRecord record;
    record.used = 1;
    record.no = no;
    // Copies at most 99 bytes, so a longer name is cut and the last byte keeps its zero.
    std::strncpy(record.name, name, sizeof(record.name) - 1);
    record.age = age;
    return record;
}

std::string FileImage(int n) {
    std::string image;
    for (int i = 0; i < n; ++i) {
        StudentRecord record = Student(1000 + i, "Kim", 20 + i % 50);
        record.used = static_cast<unsigned char>(i % 3 == 2 ? 0 : 1 + i % 7);
        record.filler[1] = static_cast<unsigned char>(i);
        for (int b = 0; b < 100; ++b) record.reserved[b] = static_cast<unsigned char>(i + b);
        if (i == 1) std::memset(record.name, 'N', sizeof(record.name));
        image += FileImageOf(record);
    }
    return image;
}

std::string FileImageOf(const StudentRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof(record));
}
