#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every text studentdat shows, in English and in Korean. Each language has
// one table of them (Messages_en.cpp, Messages_ko.cpp), so a text is found
// and translated in one place. A text's {0}, {1}, ... stand for the values
// given with it, in whatever order the language puts them.

enum class Language { English, Korean };

// The language the user reads: Korean when the system says so (the locale's
// variables on Linux, the user's interface language on Windows), else English.
Language UserLanguage();

enum class Text {
    // The command line and its help.
    ProgramHelp,
    FileHelp,
    ShowHelp,
    ExportHelp,
    FormatHelp,
    ExportOutputHelp,
    NoBomHelp,
    ImportHelp,
    CsvHelp,
    ImportOutputHelp,
    SlotsHelp,
    ReplaceHelp,
    EncodingHelp,
    CheckHelp,
    JournalHelp,
    JournalFileHelp,
    ListFormatHelp,
    ApplyHelp,
    ApplyOutputHelp,
    HelpFlagHelp,
    VersionFlagHelp,
    UsageLabel,
    OptionsLabel,
    CommandLabel,
    PositionalsLabel,
    OptionsHeading,
    CommandsHeading,
    RequiredLabel,
    TextLabel,
    NumberLabel,
    NeedsLabel,
    ExcludesLabel,
    BadCommandLine,
    HelpHint,
    NotEnoughMemory,

    // Reading a register.
    NoSuchFile,
    CannotRead,
    NotRegularFile,
    TooManyRecords,

    // show
    SlotHeading,
    NumberHeading,
    NameHeading,
    AgeHeading,
    JournalNotInFile,

    // export
    ExportedReplacement,
    ExportIsRegister,
    CannotWrite,
    CannotWriteStandardOutput,

    // check
    FindingEmptyNotZero,
    FindingUsedByte,
    FindingNumberZero,
    FindingAgeZero,
    FindingNoNul,
    FindingNotCp949,
    FindingDuplicate,
    FindingTail,
    FindingJournal,
    FindingLiveJournal,
    FindingJournalUnknown,
    NothingToReport,
    MoreFindings,

    // import: the command
    AlreadyExists,
    HeldByWindow,
    HasJournal,
    HoldUnavailable,
    CsvReadFailed,
    CsvChanged,
    NotWritten,
    Written,
    MoreBadRows,

    // import: the file and its rows
    NotUtf8,
    NotCp949Text,
    NeitherEncoding,
    EmptyFile,
    UnknownColumn,
    ColumnTwice,
    MissingColumns,
    NumberColumn,
    NameColumn,
    AgeColumn,
    FieldCount,
    ValueWithoutHeader,
    SlotNotNumber,
    SlotNegative,
    SlotOutsideTable,
    SlotTooLarge,
    TooManyRows,
    FileChanged,
    SlotTaken,
    NoEmptySlot,
    DuplicateNumber,
    BadNumber,
    EmptyName,
    NameNotCp949,
    NameTooLong,
    BadAge,
    ReasonSeparator,
    RowTooLong,
    QuoteNeverClosed,
    TextAfterQuote,
    QuoteInsideField,

    // journal: the listing
    JournalHolds,
    JournalEmptied,
    JournalSaved,
    JournalTorn,
    JournalDamaged,
    JournalHeaderDamaged,
    NotAJournal,
    JournalNoChanges,
    JournalReplacement,
    JournalEmptiedLeftOut,
    ListingNotWritten,

    // journal --apply
    JournalSlotCount,
    JournalSlotOutside,
    ApplyIsRegister,
    ApplyIsJournal,
    OutputHasJournal,
    JournalApplied,

    // The progress line of a long command on a terminal.
    ProgressReadingRegister,
    ProgressExporting,
    ProgressChecking,
    ProgressCsvText,
    ProgressCsvRows,
    ProgressPlacing,
    ProgressWritingRegister,
};

// One value of a text: words, or a whole number.
struct TextValue {
    TextValue(std::string_view text) : text(text) {}
    TextValue(const std::string& text) : text(text) {}
    TextValue(const char* text) : text(text) {}
    TextValue(long long number) : text(std::to_string(number)) {}
    TextValue(long number) : text(std::to_string(number)) {}
    TextValue(int number) : text(std::to_string(number)) {}
    TextValue(unsigned number) : text(std::to_string(number)) {}
    TextValue(unsigned long number) : text(std::to_string(number)) {}
    TextValue(unsigned long long number) : text(std::to_string(number)) {}
    std::string text;
};

class Messages {
public:
    explicit Messages(Language language) : language_(language) {}

    // The text in this language, its {N} replaced by values[N].
    std::string operator()(Text text, std::initializer_list<TextValue> values = {}) const;
    Language language() const { return language_; }

private:
    Language language_;
};

// The tables, one per language.
const char* EnglishText(Text text);
const char* KoreanText(Text text);
