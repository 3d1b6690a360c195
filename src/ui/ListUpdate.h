#pragma once

#include "TListView.h"

// Holds back the list's changes for a scope, however the scope is left.
class ListUpdate {
public:
    explicit ListUpdate(TListItems& items) : items_(items) { items_.BeginUpdate(); }
    ~ListUpdate() { items_.EndUpdate(); }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

private:
    TListItems& items_;
};
