/*
 * Undo and Redo only move `done_` over the steps; the pointers they return hold until the next
 * Record.
 */
#include "ChangeHistory.h"

#include <utility>

void ChangeHistory::Record(ChangeStep step) {
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    ++done_;
}

const ChangeStep* ChangeHistory::Undo() {
    if (!CanUndo()) return nullptr;
    return &steps_[--done_];
}

const ChangeStep* ChangeHistory::Redo() {
    if (!CanRedo()) return nullptr;
    return &steps_[done_++];
}
