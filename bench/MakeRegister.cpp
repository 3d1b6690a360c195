// Writes "Student.dat"-style registers for runs of the window program by hand
// or from a script: the benchmarks' own registers, Korean names and all.
// Usage: make_register FILE STUDENTS [SLOTS, default STUDENTS]
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "RegisterFiles.h"

int main(int argc, char** argv) try {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_register FILE STUDENTS [SLOTS]\n");
        return 2;
    }
    const int students = std::atoi(argv[2]);
    const int slots = argc > 3 ? std::atoi(argv[3]) : students;
    if (students < 0 || slots < students || slots < 1) {
        std::fprintf(stderr, "make_register: need 0 <= STUDENTS <= SLOTS, SLOTS >= 1\n");
        return 2;
    }
    const std::size_t size = WriteRegister(argv[1], slots, students);
    std::printf("%s: %d students in %d slots, %zu bytes\n", argv[1], students, slots, size);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "make_register: %s\n", error.what());
    return 1;
}
