/*
 * Builds the sentences that report a change to the register, finished, undone or under way. Names
 * are decoded from the record's code page 949 into UTF-8 first, and the particle after a new name
 * or age is then chosen from the last character of that UTF-8 text. The four undo and redo
 * sentences share one opening from ChangeName, which ends in an object particle, so each caller
 * adds just the verb.
 */
#include "Outcomes.h"

#include <string>

#include "ChangeHistory.h"
#include "Cp949.h"

namespace {

AnsiString NameOf(const StudentRecord& student) {
    const std::string_view name = student.Name();
    return AnsiString(DecodeCp949(name.data(), name.size()));
}

// The last character of UTF-8 `text`, or 0.
char32_t LastCharacter(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx; stepping back over them leaves `start` just past
    // the last lead byte.
    std::size_t start = text.size();
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return 0;
    --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    const std::size_t length = text.size() - start;
    if (lead < 0x80) return lead;
    // Three-byte sequences cover all Hangul syllables, so longer and two-byte ones may return 0.
    // For 로, EB A1 9C gives 0xB000 + 0x840 + 0x1C = U+B85C.
    if (lead >= 0xE0 && lead < 0xF0 && length == 3) {
        return (char32_t{lead & 0x0Fu} << 12) |
               (char32_t{static_cast<unsigned char>(text[start + 1]) & 0x3Fu} << 6) |
               (static_cast<unsigned char>(text[start + 2]) & 0x3Fu);
    }
    return 0;
}

// "김철수 학생 추가를": the change, named by the student it was made to.
AnsiString ChangeName(const ChangeStep& step) {
    // Students added in one go are counted, not named.
    if (step.kind == ChangeKind::Paste || step.kind == ChangeKind::Import) {
        const char* what = step.kind == ChangeKind::Paste ? "명 붙여넣기를" : "명 가져오기를";
        return "학생 " + std::to_string(step.Count()) + what;
    }
    // A step without changes has no student to name, and front() on an empty vector is undefined.
    if (step.changes.empty()) return "바꾸기를";
    const SlotChange& first = step.changes.front();
    switch (step.kind) {
        case ChangeKind::Add:
            return NameOf(first.after) + " 학생 추가를";
        // A deletion is named from the record as it was before, an addition from the record after.
        // Renames use the old name too.
        case ChangeKind::Delete:
            return NameOf(first.before) + " 학생 삭제를";
        case ChangeKind::Rename:
            return NameOf(first.before) + " 학생의 이름 바꾸기를";
        case ChangeKind::Age:
            return NameOf(first.before) + " 학생의 나이 바꾸기를";
        case ChangeKind::Paste:
        case ChangeKind::Import:
            break;  // counted above
    }
    return "바꾸기를";
}

}  // namespace

AnsiString UndoneWords(const ChangeStep& step) {
    return ChangeName(step) + " 되돌렸소.";
}

AnsiString RedoneWords(const ChangeStep& step) {
    return ChangeName(step) + " 다시 하였소.";
}

AnsiString UndoingWords(const ChangeStep& step) {
    return ChangeName(step) + " 되돌리고 있소.";
}

AnsiString RedoingWords(const ChangeStep& step) {
    return ChangeName(step) + " 다시 하고 있소.";
}

const char* ToParticle(const std::string& word) {
    const char32_t last = LastCharacter(word);
    if (last >= U'0' && last <= U'9') {
        // 영, 삼, 육 end in a consonant; 일, 칠, 팔 end in ㄹ, which takes 로.
        return (last == U'0' || last == U'3' || last == U'6') ? "으로" : "로";
    }
    if (last < 0xAC00 || last > 0xD7A3) return "(으)로";
    // Syllables are laid out in blocks of 28, one place for each final. 수 is U+C218: 5656 % 28 =
    // 0, so 로. 민 is U+BBFC: 4092 % 28 = 4, so 으로. 철 gives 8, the ㄹ case.
    const int finalConsonant = static_cast<int>((last - 0xAC00) % 28);
    // No final consonant, or ㄹ: 로.
    return (finalConsonant == 0 || finalConsonant == 8) ? "로" : "으로";
}

AnsiString AddedWords(const StudentRecord& student) {
    return NameOf(student) + " 학생을 추가하였소.";
}

AnsiString DeletedWords(const StudentRecord& student) {
    return NameOf(student) + " 학생을 삭제하였소.";
}

AnsiString RenamedWords(const StudentRecord& before, const StudentRecord& after) {
    const AnsiString name = NameOf(after);
    // The particle follows the new name, so it is chosen from `name` and not from the old one.
    return NameOf(before) + " 학생의 이름을 " + name + ToParticle(name.str()) + " 바꾸었소.";
}

AnsiString AgeChangedWords(const StudentRecord& before, const StudentRecord& after) {
    // Kept as text because ToParticle goes by the last digit: 21 takes 로, 20 takes 으로.
    const std::string age = std::to_string(after.age);
    return NameOf(before) + " 학생의 나이를 " + age + ToParticle(age) + " 바꾸었소.";
}

AnsiString PastedWords(std::size_t count) {
    return "학생 " + std::to_string(count) + "명을 붙여넣었소.";
}

AnsiString ImportedWords(std::size_t count) {
    return "학생 " + std::to_string(count) + "명을 가져왔소.";
}

AnsiString ExportedWords(std::size_t count) {
    return "학생 " + std::to_string(count) + "명을 내보냈소.";
}
