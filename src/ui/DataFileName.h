#pragma once

// The register's file, in the current folder.
inline constexpr char kDataFile[] = "Student.dat";
