// The words a screen reader is told after a rename: the particle after the
// new name follows how the name's last syllable is read.
#include <gtest/gtest.h>

#include "Outcomes.h"
#include "RecordFixtures.h"

namespace {

TEST(OutcomesTest, ParticleFollowsTheLastSyllable) {
    const struct {
        const char* word;
        const char* particle;
    } cases[] = {
        {"김영수", "로"},     // no final consonant
        {"김철", "로"},       // ㄹ takes 로
        {"이준혁", "으로"},   // any other final consonant
        {"학생2", "로"},      // 이
        {"학생3", "으로"},    // 삼
        {"학생10", "으로"},   // 십
        {"Lee", "(으)로"},    // not Hangul: either reading
        {"", "(으)로"},
    };
    for (const auto& c : cases) EXPECT_STREQ(ToParticle(c.word), c.particle) << c.word;
}

TEST(OutcomesTest, NamesAreDecodedFromTheRecord) {
    const StudentRecord kim = Student(1, "\xB1\xE8\xC3\xB6\xBC\xF6", 20);  // 김철수
    const StudentRecord lee = Student(1, "\xC0\xCC\xBF\xB5\xC8\xF1", 20);  // 이영희
    EXPECT_EQ(AddedWords(kim).str(), "김철수 학생을 추가하였소.");
    EXPECT_EQ(DeletedWords(kim).str(), "김철수 학생을 삭제하였소.");
    EXPECT_EQ(RenamedWords(kim, lee).str(), "김철수 학생의 이름을 이영희로 바꾸었소.");
    EXPECT_EQ(AgeChangedWords(kim, Student(1, "", 21)).str(),
              "김철수 학생의 나이를 21로 바꾸었소.");
    EXPECT_EQ(AgeChangedWords(kim, Student(1, "", 30)).str(),
              "김철수 학생의 나이를 30으로 바꾸었소.");
}

}  // namespace
