/*
 * Keeps the earliest problems in a heap of bounded size, while total_ also counts those dropped.
 * Add and Shown both order by Before.
 */
#include "ImportProblems.h"

#include <algorithm>
#include <utility>

bool ImportProblems::Before(const Kept& a, const Kept& b) {
    if (a.problem.line != b.problem.line) return a.problem.line < b.problem.line;
    return a.order < b.order;
}

void ImportProblems::Add(long long line, std::string reason) {
    const long long order = total_++;
    Kept candidate{ImportProblem{line, std::move(reason)}, order};
    if (kept_.size() == kShown) {
        if (!Before(candidate, kept_.front())) return;
        std::pop_heap(kept_.begin(), kept_.end(), Before);
        kept_.pop_back();
    }
    kept_.push_back(std::move(candidate));
    std::push_heap(kept_.begin(), kept_.end(), Before);
}

void ImportProblems::Clear() {
    kept_.clear();
    total_ = 0;
}

std::vector<ImportProblem> ImportProblems::Shown() const {
    std::vector<Kept> sorted = kept_;
    std::sort(sorted.begin(), sorted.end(), Before);
    std::vector<ImportProblem> shown;
    for (Kept& kept : sorted) shown.push_back(std::move(kept.problem));
    return shown;
}
