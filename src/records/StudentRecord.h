#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// One slot of the student table, stored byte for byte in "Student.dat".
// The layout is the file format: 212 bytes, little-endian, no padding.
struct StudentRecord {
    std::uint8_t used;       // 0: empty slot; anything else: holds a student
    std::uint8_t filler[3];  // not interpreted
    std::int32_t no;         // student number
    char name[100];          // code page 949 text, NUL-terminated when shorter than 100 bytes
    std::int32_t age;
    std::uint8_t reserved[100];  // carried unchanged, never interpreted

    StudentRecord() { Clear(); }

    // Turns the record into an empty slot: all 212 bytes zero.
    void Clear();

    // The stored name bytes up to the first NUL, never past the field.
    std::string_view Name() const;
};

static_assert(sizeof(StudentRecord) == 212, "a record is 212 bytes in the file");
static_assert(offsetof(StudentRecord, used) == 0, "record layout");
static_assert(offsetof(StudentRecord, filler) == 1, "record layout");
static_assert(offsetof(StudentRecord, no) == 4, "record layout");
static_assert(offsetof(StudentRecord, name) == 8, "record layout");
static_assert(offsetof(StudentRecord, age) == 108, "record layout");
static_assert(offsetof(StudentRecord, reserved) == 112, "record layout");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "records are stored in memory order, which must be little-endian");
