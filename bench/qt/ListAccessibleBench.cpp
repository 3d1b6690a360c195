// What a screen reader asks of the list, on registers of 10^4 and 10^7
// students: the table's row count, and the text of a cell far down (made
// when first asked for, then kept). Each size runs in a
// process of its own; the last lines compare the sizes.
// Usage: list_accessible_bench [benchmark flags] [slots ...]   (default 10000 10000000)
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Application.h"
#include "ListPainted.h"
#include "MedianKeeper.h"
#include "NativeControl_qt.h"
#include "RegisterFiles.h"
#include "SizeRuns.h"
#include "TempDir.h"
#include "Unit1.h"

namespace {

QAccessibleTableInterface* Table() {
    QWidget* view = WidgetOf<QAbstractItemView>(Form1->LV1);
    return QAccessible::queryAccessibleInterface(view)->tableInterface();
}

void BM_RowCount(benchmark::State& state) {
    QAccessibleTableInterface* table = Table();
    for (auto _ : state) benchmark::DoNotOptimize(table->rowCount());
}

void BM_CellFarDown(benchmark::State& state) {
    QAccessibleTableInterface* table = Table();
    const int rows = table->rowCount();
    int back = 0;
    for (auto _ : state) {
        // The last 10,000 rows, the same at every size: the first pass
        // makes their cells, later ones find them made.
        const int row = rows - 1 - back % std::min(rows, 10000);
        ++back;
        QAccessibleInterface* cell = table->cellAt(row, back % 2);
        benchmark::DoNotOptimize(cell->text(QAccessible::Name));
    }
}

BENCHMARK(BM_RowCount)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CellFarDown)->Iterations(20000)->Repetitions(5)->ReportAggregatesOnly(true);

int RunSize(const std::string& directory, const std::string& medians) {
    if (chdir(directory.c_str()) != 0) return 1;
    Application->Initialize();
    Application->CreateForm(Form1);
    ShowAndPaint(Form1, Form1->LV1);
    // As the AT-SPI bridge does when a reader connects.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    MedianKeeper reporter(medians);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The window is not closed: nothing is saved over the register.
    Application->Finalize();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {10000, 10000000};

    MediansBySize results;
    const bool ran = RunEachSizeAlone(
        sizes, "students",
        [](const std::string& file, int size) { WriteRegister(file, size, size); }, RunSize,
        results);
    if (!ran) return 1;

    std::printf("\n%-20s", "median ns");
    for (int size : sizes) std::printf("%12d", size);
    std::printf("   largest/smallest\n");
    for (const auto& [name, bySize] : results) {
        std::printf("%-20s", name.c_str());
        for (int size : sizes) {
            std::printf("%12.1f", bySize.count(size) ? bySize.at(size).time : 0.0);
        }
        const double small = bySize.count(sizes.front()) ? bySize.at(sizes.front()).time : 0;
        const double large = bySize.count(sizes.back()) ? bySize.at(sizes.back()).time : 0;
        std::printf("   %8.2fx\n", small > 0 ? large / small : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
