/*
 * Reduces the fault that StoreStudentName reports to a yes or no.
 */
#include "StudentName.h"

#include "StudentRules.h"

bool StoreName(StudentRecord& record, const AnsiString& text) {
    return StoreStudentName(text.str(), record.name, sizeof(record.name)).fault == NameFault::None;
}
