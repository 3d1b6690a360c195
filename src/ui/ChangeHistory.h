#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "StudentRecord.h"

// What a change did to one slot: the record before and after it, and the key
// of the list row that shows the slot while it is used (a row that goes
// comes back under the same key, at the same place).
struct SlotChange {
    std::int32_t slot = -1;
    StudentRecord before;
    StudentRecord after;
    std::int64_t rowKey = -1;
};

enum class ChangeKind { Add, Delete, Rename, Age, Paste, Import };

// Students added in one go (a paste, an import): the empty slots they went
// into, in order, what each slot holds now and the key of its row. Half the
// size of a SlotChange each, for a step that may add a million.
struct AddedStudents {
    std::vector<std::int32_t> intoSlots;
    std::vector<StudentRecord> records;
    std::vector<std::int64_t> rowKeys;
};

// One change the user made, taken back and made again whole: the changes
// of single slots, or students added in one go.
struct ChangeStep {
    ChangeKind kind = ChangeKind::Add;
    std::vector<SlotChange> changes;
    AddedStudents added;
    // How many slots it changed.
    std::size_t Count() const { return changes.size() + added.intoSlots.size(); }
};

// The window's changes to the register in this session, in order: the steps
// done, which can be taken back from the last, and the steps taken back,
// which can be made again until a new change drops them.
class ChangeHistory {
public:
    // A new change: the steps taken back can no longer be made again.
    void Record(ChangeStep step);
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The last step done, now counted as taken back; null when there is none.
    const ChangeStep* Undo();
    // The last step taken back, now counted as done again; null when none.
    const ChangeStep* Redo();

private:
    std::vector<ChangeStep> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are done, the rest taken back
};
