// What the start tells the user of the work a window left when it ended
// without saving, in the window's words.
#include "RecoveryNotice.h"

namespace {

// What is at the journal's name, in the window's words.
AnsiString WhatIsThere(osfile::NameKind kind) {
    // Each phrase carries its own subject particle, 가 or 이, because the caller goes straight on
    // with " 있어".
    switch (kind) {
        case osfile::NameKind::Folder:
            return "폴더가";
        case osfile::NameKind::Link:
            return "링크가";
        case osfile::NameKind::Other:
            return "파일이 아닌 것(FIFO 따위)이";
        default:
            return "기록 파일이 아닌 파일이";
    }
}

// An empty reason adds no line break, so the message doesn't end in a blank line.
AnsiString WithReason(const AnsiString& text, const std::string& reason) {
    return reason.empty() ? text : text + "\n" + reason;
}

}  // namespace

// The sentence parts are built up front since several outcomes share them, and the outcome then
// picks and joins them. Leftover journals and this window's own journal are added after that,
// whatever the outcome was. The result is empty when there is nothing to tell.
AnsiString RecoveryNotice(const JournalRecovery& recovery, const std::string& ownJournal) {
    using Outcome = JournalRecovery::Outcome;
    // Stops at the verb's stem on purpose: each outcome finishes it, with "소." to end the sentence
    // or "는데, " to carry on.
    const AnsiString crashed = "지난번에 프로그램이 저장하지 못하고 끝났";
    const AnsiString brought =
        AnsiString("그때 바꾼 내용 ") + AnsiString(recovery.changes) + "건을 되살렸소.";
    const AnsiString notApplied = "그때 바꾼 내용은 지금 파일에 넣지 않았소.\n";
    // An empty keptName means the work stayed under the journal's own name, and the reason is
    // given if there is one. Otherwise the new name is told, along with the command that reads it.
    const AnsiString keptAt =
        recovery.keptName.empty()
            ? WithReason("그 내용을 Student.dat.journal 파일에 그대로 두었소.", recovery.reason)
            : AnsiString("그 내용은 ") + recovery.keptName + " 파일에 보관하였소.\n" +
                  "studentdat journal " + recovery.keptName +
                  " 명령으로 그 내용을 보고 되살릴 수 있소.";
    // Entry 0 stands for the head of the journal; a positive number is the damaged entry's place,
    // so 3 reads "3번째 것이".
    const AnsiString damage = recovery.damagedEntry == 0
                                  ? AnsiString("그때 남긴 기록의 머리 부분이 망가졌소.\n")
                                  : AnsiString("그때 남긴 기록 가운데 ") +
                                        AnsiString(recovery.damagedEntry) + "번째 것이 망가졌소.\n";
    AnsiString text;
    switch (recovery.outcome) {
        case Outcome::None:
        case Outcome::Removed:
            // The text stays empty here, but the lines below can still fill it.
            break;
        case Outcome::Replayed:
            text = crashed + "소.\n" + brought;
            break;
        case Outcome::ReplayedInPlace:
            text = crashed + "소.\n" + brought + "\n" +
                   WithReason(
                       "그 기록은 이 창이 맡지 못하여 Student.dat.journal 파일에 그대로 두었소.",
                       recovery.reason);
            break;
        case Outcome::KeptBeside:
            text = crashed + "는데, 그 뒤에 Student.dat 파일이 바뀌었소.\n" + notApplied + keptAt;
            break;
        case Outcome::Damaged:
            text = crashed + "는데, " + damage + notApplied + keptAt;
            break;
        case Outcome::Waiting:
            text = crashed +
                   "소.\nStudent.dat 파일을 읽지 못하여, 그때 바꾼 내용은 Student.dat.journal "
                   "파일에 그대로 두었소.\n파일을 읽을 수 있을 때 다시 열면 되살리오.";
            break;
        case Outcome::LeftAlone:
            // Damage is mentioned just for a positive entry. In this outcome 0 isn't taken as a
            // damaged head, so `damage` can't be added unconditionally.
            text = crashed + "는데, " + (recovery.damagedEntry > 0 ? damage : AnsiString()) +
                   notApplied +
                   "그 기록은 이 창이 맡지 못하여 Student.dat.journal 파일에 그대로 두었소.";
            break;
        case Outcome::Unusable:
            text = WithReason(AnsiString("Student.dat.journal 자리에 ") +
                                  WhatIsThere(recovery.found) + " 있어 손대지 않았소.",
                              recovery.reason);
            break;
    }
    // Work beside the register that the user never heard of: the program
    // was killed while it said so, or a window that journaled beside died.
    for (const std::string& name : recovery.untold) {
        const AnsiString where = AnsiString("지난번 작업 내용이 ") + name + " 파일에 남아 있소.";
        // The line break goes in when something precedes, so a notice that starts here has no
        // empty first line.
        text = text.IsEmpty() ? where : text + "\n" + where;
    }
    // Said last, after any news of earlier work, and skipped when no name was passed.
    if (!ownJournal.empty()) {
        const AnsiString where =
            AnsiString("이번에 바꾸는 내용은 ") + ownJournal + " 파일에 기록하오.";
        text = text.IsEmpty() ? where : text + "\n" + where;
    }
    return text;
}
