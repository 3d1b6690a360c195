#pragma once

#include <cstddef>

#include "AnsiString.h"
#include "StudentRecord.h"

// What a screen reader is told a command has done, in the window's voice.
AnsiString AddedWords(const StudentRecord& student);    // "김철수 학생을 추가하였소."
AnsiString DeletedWords(const StudentRecord& student);  // "박민수 학생을 삭제하였소."
// "김철수 학생의 이름을 김영수로 바꾸었소.": `before` is the record as it
// was, `after` as it is now.
AnsiString RenamedWords(const StudentRecord& before, const StudentRecord& after);
// "학생 3명을 붙여넣었소."
AnsiString PastedWords(std::size_t count);
// "학생 3명을 가져왔소.", "학생 3명을 내보냈소."
AnsiString ImportedWords(std::size_t count);
AnsiString ExportedWords(std::size_t count);
// "김철수 학생의 나이를 21로 바꾸었소."
AnsiString AgeChangedWords(const StudentRecord& before, const StudentRecord& after);

// What taking back a change, or making it again, did: "김철수 학생 추가를
// 되돌렸소.", "김철수 학생 추가를 다시 하였소.".
struct ChangeStep;
AnsiString UndoneWords(const ChangeStep& step);
AnsiString RedoneWords(const ChangeStep& step);
// What the progress window says meanwhile: "학생 3명 가져오기를 되돌리고
// 있소.", "학생 3명 가져오기를 다시 하고 있소.".
AnsiString UndoingWords(const ChangeStep& step);
AnsiString RedoingWords(const ChangeStep& step);

// The particle "로" or "으로" that follows `word`, as it is read aloud; "(으)로"
// after what is not Hangul or a digit.
const char* ToParticle(const std::string& word);
