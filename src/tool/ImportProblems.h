#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What is wrong with one row (or the header) of an import.
struct ImportProblem {
    long long line = 0;
    std::string reason;
};

// The problems of an import with the lowest lines, at most kShown of them,
// and how many there were in all. Problems come in any order (each pass of
// the import finds its own), and a file may hold millions, so only the ones
// that will be shown are kept.
class ImportProblems {
public:
    static constexpr std::size_t kShown = 100;

    void Add(long long line, std::string reason);
    void Clear();
    bool Empty() const { return total_ == 0; }
    long long Total() const { return total_; }
    // The kept problems in line order; those on one line in the order they came.
    std::vector<ImportProblem> Shown() const;

private:
    struct Kept {
        ImportProblem problem;
        long long order;  // when it came
    };
    static bool Before(const Kept& a, const Kept& b);

    std::vector<Kept> kept_;  // a heap with the latest of them on top
    long long total_ = 0;
};
