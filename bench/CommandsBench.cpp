// The three commands on a register of a million slots and rows, each against
// one linear scan of the table: an Add that lands in the last slot, a Delete
// of the last student, and a selection of the last row. Each command is timed
// through the list's repaint, as the user waits for it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ListPainted.h"
#include "PairedTiming.h"
#include "RegisterFiles.h"
#include "TempDir.h"
#include "Unit1.h"

namespace {

const int kSlots = 1000000;
// The register holds students 1 to kSlots - 1 in slots 0 to kSlots - 2; the
// last slot is empty. Student kSlots is the one added and deleted.
const int kNewStudent = kSlots;

// One look at every slot, as the table's own searches take.
void ScanTable() {
    int used = 0;
    for (std::int32_t i = 0; i < students.count; ++i) used += students.data[i].used != 0;
    benchmark::DoNotOptimize(used);
}

void Settle() {
    ProcessUntilPainted(Form1->LV1);
}

void AddNewStudentDirectly() {
    StudentRecord record;
    record.used = 1;
    record.no = kNewStudent;
    record.name[0] = 'N';
    record.age = 20;
    students.Add(record);
    Form1->AddListItem(record);
    Settle();
}

void RemoveNewStudentDirectly() {
    Form1->LV1->Items.Item(Form1->LV1->Items.Count() - 1).Delete();
    students.Remove(kSlots - 1);
    Settle();
}

bool LastSlotUsed() {
    return students.data[kSlots - 1].used != 0;
}

void BM_AddLandingInTheLastSlot(benchmark::State& state) {
    Form1->EditNo->SetText(AnsiString(kNewStudent));
    Form1->EditName->SetText("김하나");
    Form1->EditAge->SetText("20");
    RunPaired(
        state, ScanTable,
        [&] {
            Form1->BitBtn1->Click();
            Settle();
            if (!LastSlotUsed() || Form1->LV1->Items.Count() != kSlots) {
                state.SkipWithError("the student was not added");
            }
        },
        RemoveNewStudentDirectly);
}

void BM_DeleteOfTheLastStudent(benchmark::State& state) {
    Form1->EditNo2->SetText(AnsiString(kNewStudent));
    AddNewStudentDirectly();
    RunPaired(
        state, ScanTable,
        [&] {
            Form1->BitBtn2->Click();
            Settle();
            if (LastSlotUsed() || Form1->LV1->Items.Count() != kSlots - 1) {
                state.SkipWithError("the student was not deleted");
            }
        },
        AddNewStudentDirectly);
    RemoveNewStudentDirectly();
}

void BM_SelectionOfTheLastRow(benchmark::State& state) {
    // The last row's student is in the last used slot: Find looks at every slot before it.
    const int lastRow = Form1->LV1->Items.Count() - 1;
    const std::string shown = " 의 학번은 " + std::to_string(kSlots - 1);
    RunPaired(
        state, ScanTable,
        [&] {
            Form1->LV1->SetItemIndex(lastRow);
            Settle();
            const std::string caption = Form1->LNo->Caption().str();
            if (caption.size() < shown.size() ||
                caption.compare(caption.size() - shown.size(), shown.size(), shown) != 0) {
                state.SkipWithError("the selection was not shown");
            }
        },
        [] {
            Form1->LV1->SetItemIndex(-1);
            Settle();
        });
}

BENCHMARK(BM_AddLandingInTheLastSlot)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DeleteOfTheLastStudent)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SelectionOfTheLastRow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Real widgets, drawn off the screen, unless a platform is chosen already.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    TempDir dir;
    WriteRegister(dir.File("Student.dat"), kSlots, kSlots - 1);
    if (chdir(dir.Path().c_str()) != 0) return 1;
    Application->Initialize();
    Application->CreateForm(Form1);
    ShowAndPaint(Form1, Form1->LV1);
    if (students.count != kSlots || Form1->LV1->Items.Count() != kSlots - 1) return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window is not closed: nothing is saved over the register.
    Application->Finalize();
    return chdir("/") == 0 ? 0 : 1;
}
