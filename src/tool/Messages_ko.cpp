// studentdat의 문구: 한국어.
#include "Messages.h"

// Gives the Korean pattern for a text. The caller passes the same values in the same order for
// both languages, so an index means the same thing here as in EnglishText, though a sentence may
// use them in another order. In UTF-8 no byte of a Hangul syllable equals a brace or a digit, so
// the byte-wise search in Messages finds only real placeholders. Option names, choices and file
// names that the user types stay as they are.
const char* KoreanText(Text text) {
    switch (text) {
        case Text::ProgramHelp:
            return "학생 명부 파일 Student.dat을 보여 주고, 검사하고, 내보내고, 가져오며, 창의 "
                   "저널에 든 내용을 보여 주고 되살립니다.";
        case Text::FileHelp:
            return "명부 파일 (기본값: 현재 폴더의 Student.dat)";
        case Text::ShowHelp:
            return "학생을 한 줄에 한 명씩 보여 줍니다";
        case Text::ExportHelp:
            return "학생을 CSV(기본값)나 JSON으로 씁니다";
        case Text::FormatHelp:
            // csv and json stay untranslated: IsMember compares what the user types with exactly
            // these words.
            return "csv(기본값) 또는 json";
        case Text::ExportOutputHelp:
            return "쓸 파일 (기본값: 표준 출력)";
        case Text::NoBomHelp:
            return "CSV 파일 첫머리에 UTF-8 바이트 순서 표시를 넣지 않습니다";
        case Text::ImportHelp:
            // Names the Korean columns first and the English ones in brackets, the reverse of the
            // English help; slot has only its English name in both.
            return "머리글 행에 학번, 성명(또는 이름), 나이 열과 선택 사항인 slot 열이 있는 "
                   "CSV 파일로 명부를 만듭니다 (number, name, age도 됩니다)";
        case Text::CsvHelp:
            return "읽을 CSV 파일: UTF-8 또는 코드 페이지 949, 쉼표나 세미콜론이나 탭으로 구분";
        case Text::ImportOutputHelp:
            return "쓸 명부 (기본값: Student.dat)";
        // 칸 is the word for a slot in these messages, and a counter too: 100칸 is a hundred slots,
        // while 7번 칸 is slot 7.
        case Text::SlotsHelp:
            return "칸 수, 최대 {0} (기본값: 100, 또는 행에 필요한 만큼)";
        case Text::ReplaceHelp:
            return "파일이 있으면 바꿉니다";
        case Text::EncodingHelp:
            return "CSV 파일의 인코딩, utf-8 또는 cp949 (기본값: 파일을 보고 판단)";
        case Text::CheckHelp:
            return "명부에서 이상한 점을 알립니다. 종료 상태 0: 없음, 1: 발견, 2: 파일을 읽을 수 "
                   "없음";
        case Text::JournalHelp:
            return "창의 저널에 든 변경 내용을 한 줄에 하나씩 보여 주거나, 그 변경을 명부에 "
                   "넣습니다(--apply)";
        case Text::JournalFileHelp:
            return "저널: 명부 옆의 Student.dat.journal, 또는 따로 둔 "
                   "Student.dat.journal-YYYYMMDD-HHMMSS";
        case Text::ListFormatHelp:
            return "text(기본값) 또는 csv (가져오기가 읽는 slot,number,name,age 열)";
        case Text::ApplyHelp:
            return "저널의 변경을 이 명부에 넣어 -o 파일에 씁니다 (이 파일에는 쓰지 않습니다)";
        case Text::ApplyOutputHelp:
            return "쓸 새 명부 (--apply와 함께)";
        case Text::HelpFlagHelp:
            return "이 도움말을 보여 주고 끝냅니다";
        case Text::VersionFlagHelp:
            return "버전을 보여 주고 끝냅니다";
        case Text::UsageLabel:
            return "사용법";
        // OptionsLabel and OptionsHeading are one word here, where English sets them apart by
        // capitals; they stay separate texts, and Main uses the heading as a CLI11 group name.
        case Text::OptionsLabel:
            return "옵션";
        case Text::CommandLabel:
            return "명령";
        case Text::PositionalsLabel:
            return "인자";
        case Text::OptionsHeading:
            return "옵션";
        case Text::CommandsHeading:
            return "명령";
        case Text::RequiredLabel:
            return "필수";
        case Text::TextLabel:
            return "문자열";
        case Text::NumberLabel:
            return "정수";
        case Text::NeedsLabel:
            return "필요";
        case Text::ExcludesLabel:
            return "함께 못 씀";
        // CLI11's message comes in English, so it goes in brackets inside a Korean sentence
        // instead of being the whole line.
        case Text::BadCommandLine:
            return "명령줄이 잘못되었습니다 ({0})";
        case Text::HelpHint:
            return "자세한 내용은 --help를 붙여 실행하십시오.";
        case Text::NotEnoughMemory:
            return "메모리가 부족합니다";

        case Text::NoSuchFile:
            return "{0} 파일이 없습니다";
        // The noun 파일 after the name takes the particle, so the sentence is right whatever sound
        // the name ends in.
        case Text::CannotRead:
            return "{0} 파일을 읽을 수 없습니다: {1}";
        // 은(는) gives both forms of the particle, 은 after a consonant and 는 after a vowel, because
        // the pattern cannot know how the name put in ends. 이(가) in other texts does the same.
        case Text::NotRegularFile:
            return "{0}은(는) 일반 파일이 아니어서 읽을 수 없습니다";
        case Text::TooManyRecords:
            return "{0} 파일을 읽을 수 없습니다: 레코드가 {1}개로, 명부가 가질 수 있는 수({2})보다 "
                   "많습니다";

        case Text::SlotHeading:
            return "칸";
        case Text::NumberHeading:
            return "학번";
        case Text::NameHeading:
            return "이름";
        case Text::AgeHeading:
            return "나이";
        // Inside the brackets a space must follow {1}: a particle joined to it would look like
        // part of the file name to type.
        case Text::JournalNotInFile:
            return "{0} 파일에는 창에서 바꾼 최근 내용이 아직 들어 있지 않습니다. 그 내용은 {1} "
                   "파일에 있습니다(studentdat journal {1} 명령으로 볼 수 있습니다)";

        case Text::ExportedReplacement:
            return "{0}번 칸: 이름이 올바른 코드 페이지 949가 아닙니다. 잘못된 바이트는 U+FFFD로 "
                   "내보냅니다";
        case Text::ExportIsRegister:
            return "{0}은(는) 명부 파일 자체입니다. 다른 곳으로 내보내십시오";
        case Text::CannotWrite:
            return "{0} 파일을 쓸 수 없습니다: {1}";
        case Text::CannotWriteStandardOutput:
            return "내보낸 내용을 표준 출력에 쓸 수 없었습니다";

        case Text::FindingEmptyNotZero:
            return "{0}번 칸: 빈 칸(used 0)인데 0이 아닌 바이트가 있습니다";
        case Text::FindingUsedByte:
            return "{0}번 칸: used 바이트가 0이나 1이 아닌 {1}입니다";
        case Text::FindingNumberZero:
            return "{0}번 칸: 사용 중인데 학번이 0입니다";
        case Text::FindingAgeZero:
            return "{0}번 칸: 사용 중인데 나이가 0입니다";
        case Text::FindingNoNul:
            return "{0}번 칸: 이름의 100바이트 안에 NUL이 없습니다";
        case Text::FindingNotCp949:
            return "{0}번 칸: 이름이 올바른 코드 페이지 949가 아닙니다";
        // Values 7, 12 and 3 give "7번 칸: 학번 12이(가) 3번 칸에도 있습니다": slot 7 is reported, and slot 3
        // has the same number.
        case Text::FindingDuplicate:
            return "{0}번 칸: 학번 {1}이(가) {2}번 칸에도 있습니다";
        case Text::FindingTail:
            return "{0}번 칸: 레코드보다 짧은 {1}바이트가 끝에 남아 있습니다";
        // The verb tells the cases apart: 저장하지 못한 (could not save) for changes left behind, 저장하지
        // 않은 (has not saved) in FindingJournalUnknown, where the window may still be open.
        case Text::FindingJournal:
            return "{0}: 창이 저장하지 못한 변경 내용이 있습니다. 창에서 명부를 열면 되살아납니다";
        case Text::FindingLiveJournal:
            return "{0}: 지금 명부를 열어 둔 창의 변경 내용입니다. 창이 저장하면 파일에 "
                   "들어갑니다";
        case Text::FindingJournalUnknown:
            return "{0}: 창이 저장하지 않은 변경 내용이 있습니다. 명부를 연 창이 있는지는 알 수 "
                   "없습니다({1})";
        case Text::NothingToReport:
            return "{0}: {1}칸, 알릴 것이 없습니다";
        case Text::MoreFindings:
            return "그 밖에 {0}건이 더 있습니다. 모두 {1}건입니다";

        case Text::AlreadyExists:
            return "{0} 파일이 이미 있습니다. 바꾸려면 --replace를 붙이십시오";
        case Text::HeldByWindow:
            return "{0} 파일은 학생 명부 창에서 쓰고 있습니다. 먼저 창을 닫으십시오";
        case Text::HasJournal:
            return "{0} 파일에는 창이 저장하지 못한 변경 내용이 있습니다({1}). 학생 명부 창에서 "
                   "{0} 파일을 열어 되살리고 창을 닫은 뒤에 가져오십시오(--replace로도 덮어쓰지 "
                   "않습니다)";
        case Text::HoldUnavailable:
            return "{0} 파일을 쓰는 동안 다른 프로그램이 쓰지 못하게 막을 수 없어({1}) 쓰지 "
                   "않았습니다";
        case Text::CsvReadFailed:
            return "{0} 파일을 읽을 수 없습니다. {1} 파일은 쓰지 않았습니다";
        case Text::CsvChanged:
            return "{0} 파일이 읽는 동안 바뀌었습니다. {1} 파일은 쓰지 않았습니다";
        case Text::NotWritten:
            return "{0} 파일은 쓰지 않았습니다";
        case Text::Written:
            return "학생 {0}명을 {1}칸에 담아 {2} 파일에 썼습니다";
        case Text::MoreBadRows:
            return "그 밖에 잘못된 행이 {0}개 더 있습니다. 모두 {1}개입니다";

        case Text::NotUtf8:
            return "UTF-8 텍스트가 아닙니다";
        case Text::NotCp949Text:
            return "코드 페이지 949 텍스트가 아닙니다";
        case Text::NeitherEncoding:
            return "UTF-8 텍스트도 코드 페이지 949 텍스트도 아닙니다";
        case Text::EmptyFile:
            return "파일이 비어 있습니다. 학번, 이름, 나이를 적은 머리글 행이 있어야 합니다";
        case Text::UnknownColumn:
            return "알 수 없는 열 \"{0}\" (열은 학번, 성명 또는 이름, 나이와 선택 사항인 "
                   "slot이며, number, name, age도 됩니다. 쉼표나 세미콜론이나 탭으로 구분합니다)";
        case Text::ColumnTwice:
            return "\"{0}\" 열이 두 번 있습니다";
        case Text::MissingColumns:
            return "머리글에 다음 열이 없습니다: {0}";
        case Text::NumberColumn:
            return "학번";
        case Text::NameColumn:
            return "이름";
        case Text::AgeColumn:
            return "나이";
        case Text::FieldCount:
            return "행의 필드가 {0}개인데 머리글은 {1}개입니다";
        case Text::ValueWithoutHeader:
            return "{0}번째 필드에 \"{1}\"이(가) 있는데, 그 열에는 머리글이 없습니다";
        case Text::SlotNotNumber:
            return "칸 \"{0}\"은(는) 칸 번호가 아닙니다";
        case Text::SlotNegative:
            return "칸 {0}은(는) 음수입니다";
        case Text::SlotOutsideTable:
            return "칸 {0}은(는) 명부의 {1}칸 밖에 있습니다";
        case Text::SlotTooLarge:
            return "칸 {0}은(는) 너무 큽니다. 창은 {1}칸까지의 명부만 읽습니다";
        case Text::TooManyRows:
            return "파일에 행이 {0}개 있습니다. 창은 {1}칸까지의 명부만 읽습니다";
        case Text::FileChanged:
            return "읽는 동안 파일이 바뀌었습니다";
        // {1} is a line of the CSV file (번째 줄) and {0} a slot (번 칸); DuplicateNumber also points
        // to a line.
        case Text::SlotTaken:
            return "{0}번 칸은 이미 {1}번째 줄이 차지했습니다";
        case Text::NoEmptySlot:
            return "명부의 {0}칸 가운데 빈 칸이 남아 있지 않습니다";
        case Text::DuplicateNumber:
            return "학번 {0}은(는) 이미 {1}번째 줄에 있습니다";
        case Text::BadNumber:
            return "\"{0}\"은(는) 학번이 아닙니다 (0이 아닌 정수여야 합니다)";
        case Text::EmptyName:
            return "이름이 비어 있습니다";
        case Text::NameNotCp949:
            return "이름 \"{0}\"에 코드 페이지 949로 나타낼 수 없는 문자가 있습니다";
        // {0} counts bytes in code page 949, where a Hangul syllable has 2; in UTF-8 it has 3, so
        // 40 syllables are 120 bytes in a UTF-8 file but 80 here, and fit.
        case Text::NameTooLong:
            return "이름이 코드 페이지 949로 {0}바이트로, 99바이트보다 깁니다";
        case Text::BadAge:
            return "\"{0}\"은(는) 나이가 아닙니다 (0이 아닌 정수여야 합니다)";
        case Text::ReasonSeparator:
            return "; ";
        case Text::RowTooLong:
            return "행이 {0}바이트보다 깁니다";
        case Text::QuoteNeverClosed:
            return "따옴표로 시작한 필드가 닫히지 않았습니다";
        case Text::TextAfterQuote:
            return "따옴표로 닫은 필드 뒤에 글자가 더 있습니다";
        case Text::QuoteInsideField:
            return "따옴표로 시작하지 않은 필드 안에 따옴표가 있습니다";

        case Text::JournalHolds:
            return "항목 {0}: {1}번 칸에 학번 {2}, 이름 {3}, 나이 {4}";
        // The listing's lines close with a noun form such as 비움 or 저장함, without a full stop, since
        // each is an item of a list.
        case Text::JournalEmptied:
            return "항목 {0}: {1}번 칸을 비움";
        case Text::JournalSaved:
            return "항목 {0}: 여기까지의 변경을 모두 담아 {1} 파일을 저장함";
        // The number {1} is one past the entries read, and the last words say why leaving it out
        // loses nothing: the change was never confirmed.
        case Text::JournalTorn:
            return "{0}: 항목 {1}은(는) 쓰는 도중에 끊겼습니다(창이 쓰다가 멈춤). 확정된 적이 "
                   "없는 변경이므로 뺐습니다";
        // 그 항목부터는 includes the damaged entry itself: with entry 5 damaged, the doubt starts at 5,
        // not at 6.
        case Text::JournalDamaged:
            return "{0}: 항목 {1}이(가) 손상되었고 그 뒤에 온전한 항목이 있습니다. 그 항목부터는 "
                   "믿을 수 없습니다";
        case Text::JournalHeaderDamaged:
            return "{0}: 저널의 머리 부분이 손상되어 항목을 하나도 읽을 수 없습니다";
        case Text::NotAJournal:
            return "{0}은(는) 학생 명부의 저널이 아닙니다";
        case Text::JournalNoChanges:
            return "{0}에는 변경 내용이 없습니다. 저널을 시작한 창이 확정한 변경이 없습니다";
        case Text::JournalReplacement:
            return "항목 {0}, {1}번 칸: 이름이 올바른 코드 페이지 949가 아닙니다. 잘못된 바이트는 "
                   "U+FFFD로 씁니다";
        case Text::JournalEmptiedLeftOut:
            return "칸을 비운 변경 {0}건은 CSV에 넣지 않았습니다. 행 하나가 학생 하나이고, "
                   "학생이 없는 행은 가져오기가 받지 않습니다. --apply로 만든 명부에서는 그 칸이 "
                   "비어 있습니다";
        case Text::ListingNotWritten:
            return "목록을 표준 출력에 쓸 수 없었습니다";
        case Text::JournalSlotCount:
            return "{0}은(는) {1}칸 명부의 저널인데 {2} 파일은 {3}칸입니다";
        case Text::JournalSlotOutside:
            return "{0}: 항목 {1}이(가) {2}번 칸을 바꾸는데 {3} 파일의 {4}칸에는 그 칸이 "
                   "없습니다";
        case Text::ApplyIsRegister:
            return "{0}은(는) 명부 {1} 파일 자체입니다. 새 명부는 다른 곳에 쓰십시오";
        case Text::ApplyIsJournal:
            return "{0}은(는) 저널 파일 자체입니다. 새 명부는 다른 곳에 쓰십시오";
        case Text::OutputHasJournal:
            // Ends with two ways out, bringing back the changes or writing to another place, where
            // HasJournal has only the first.
            return "{0} 파일에는 창이 저장하지 못한 변경 내용이 있습니다({1}). 학생 명부 창에서 "
                   "{0} 파일을 열어 되살리고 창을 닫거나, 다른 곳에 쓰십시오(--replace로도 "
                   "덮어쓰지 않습니다)";
        case Text::JournalApplied:
            // The order is {1}, {0}, {2}, {3}: with 5, a.journal, a.dat and b.dat it says that 5
            // changes of a.journal were put into a.dat and written to b.dat.
            return "{1}의 변경 {0}건을 {2}에 넣어 {3} 파일에 썼습니다";

        // The progress texts end in 중, "in the middle of", and take no values, since they are
        // shown while the work goes on.
        case Text::ProgressReadingRegister:
            return "명부를 읽는 중";
        case Text::ProgressExporting:
            return "학생을 내보내는 중";
        case Text::ProgressChecking:
            return "명부를 검사하는 중";
        case Text::ProgressCsvText:
            return "CSV 파일의 인코딩을 확인하는 중";
        case Text::ProgressCsvRows:
            return "CSV 파일의 행을 읽는 중";
        case Text::ProgressPlacing:
            return "학생을 칸에 넣는 중";
        case Text::ProgressWritingRegister:
            return "명부를 쓰는 중";
    }
    // An empty pattern gives an empty message for a value outside the enum; Messages needs a
    // pointer that is not null.
    return "";
}
