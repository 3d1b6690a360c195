#include "RegisterFile.h"

#include "Output.h"

bool LoadRegister(const std::string& file, CStudent& table, Output& err) {
    const LoadResult loaded = table.Load(file);
    switch (loaded.status) {
        case LoadStatus::Loaded:
            return true;
        case LoadStatus::Missing:
            err << "studentdat: " << file << ": no such file\n";
            return false;
        case LoadStatus::Failed:
            break;
    }
    err << "studentdat: cannot read " << file << ": " << loaded.reason << '\n';
    return false;
}
