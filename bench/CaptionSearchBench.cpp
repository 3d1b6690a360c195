// Typing in a list of a million students: the search for the row whose name
// begins with the typed text, against one look at every row's stored bytes
// (the least any search of every row does). The searches below all end at
// the last row or find nothing, so each looks at every row.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "CaptionSearch.h"
#include "Cp949.h"
#include "ListRows.h"
#include "PairedTiming.h"

namespace {

const int kRows = 1000000;

std::string Cp949(const std::string& utf8) {
    const auto bytes = EncodeCp949(utf8);
    if (!bytes) throw std::runtime_error("code page 949 cannot hold " + utf8);
    return *bytes;
}

// A million three-syllable Korean names as the window keeps them (code page
// 949 bytes), none of them beginning with 황 or a Latin letter; the last row
// is "황보나래" or "Zed", whichever the benchmark looks for.
const ListRows& Rows(const std::string& lastName) {
    static ListRows rows;
    static bool made = false;
    if (!made) {
        const char* family[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"};
        const char* given[] = {"민", "서", "지", "하", "도", "준", "예", "윤", "수", "현"};
        std::string names[1000];
        for (int i = 0; i < 1000; ++i) {
            names[i] = Cp949(std::string(family[i / 100]) + given[i / 10 % 10] + given[i % 10]);
        }
        rows.Reserve(kRows);
        for (int row = 0; row < kRows; ++row) {
            rows.Append();
            rows.SetText(row, 0, names[row % 1000], ListRows::Encoding::Cp949);
        }
        made = true;
    }
    ListRows& changed = rows;
    changed.SetText(kRows - 1, 0, lastName, ListRows::Encoding::Cp949);
    return rows;
}

void LookAtEveryRow(const ListRows& rows) {
    std::size_t bytes = 0;
    for (int row = 0; row < rows.Count(); ++row) bytes += rows.Stored(row, 0).bytes.size();
    benchmark::DoNotOptimize(bytes);
}

void Search(benchmark::State& state, const std::string& lastName, const std::string& typed,
            int expected) {
    const ListRows& rows = Rows(lastName);
    RunPaired(
        state, [&] { LookAtEveryRow(rows); },
        [&] {
            const int found = FindCaption(rows, typed, 1);
            if (found != expected) state.SkipWithError("the search found the wrong row");
            benchmark::DoNotOptimize(found);
        });
}

void BM_LatinLettersAtTheLastRow(benchmark::State& state) {
    Search(state, "Zed", "ze", kRows - 1);
}
void BM_HangulAtTheLastRow(benchmark::State& state) {
    Search(state, Cp949("황보나래"), "황보", kRows - 1);
}
void BM_NoRowMatches(benchmark::State& state) {
    Search(state, "Zed", "김민민x", -1);
}
// What decoding every name would cost instead (not what the search does).
void BM_DecodingEveryRow(benchmark::State& state) {
    const ListRows& rows = Rows("Zed");
    RunPaired(
        state, [&] { LookAtEveryRow(rows); },
        [&] {
            std::size_t bytes = 0;
            for (int row = 0; row < rows.Count(); ++row) bytes += rows.Text(row, 0).size();
            benchmark::DoNotOptimize(bytes);
        });
}

#define SEARCH_BENCHMARK(name)          \
    BENCHMARK(name)                     \
        ->UseManualTime()               \
        ->Unit(benchmark::kMillisecond) \
        ->Repetitions(5)                \
        ->ReportAggregatesOnly(true)
SEARCH_BENCHMARK(BM_LatinLettersAtTheLastRow);
SEARCH_BENCHMARK(BM_HangulAtTheLastRow);
SEARCH_BENCHMARK(BM_NoRowMatches);
SEARCH_BENCHMARK(BM_DecodingEveryRow);

}  // namespace

BENCHMARK_MAIN();
