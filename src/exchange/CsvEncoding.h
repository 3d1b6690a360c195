#pragma once

#include <optional>

#include "CsvReader.h"

class Cp949Cache;

// The text encodings an import reads. Spreadsheets save CSV either as UTF-8
// (often with a byte-order mark) or in the system's code page, which on a
// Korean system is code page 949, with no mark.
enum class TextEncoding { Utf8, Cp949 };

// Which encoding a whole file is in, or the line where it is neither.
struct EncodingGuess {
    std::optional<TextEncoding> encoding;  // none: the file is in neither
    long long badLine = 0;                 // then: the line of the first bad bytes
    // The one encoding the file had to be in: the one given, or UTF-8 for a
    // file that starts with a byte-order mark; none when both were tried.
    std::optional<TextEncoding> expected;
};

// Reads the file through `open` once or twice. With `given`, the file must be
// in that encoding. Else a byte-order mark means UTF-8; without one, the file
// is UTF-8 when all of it is, else code page 949 when all of it decodes as
// that. When it is neither, badLine is where the encoding that went further
// met its first bad bytes.
EncodingGuess GuessEncoding(const std::function<CsvReader::Source()>& open,
                            std::optional<TextEncoding> given, Cp949Cache& codec);

// The line of the first bytes of the file that are not text in `encoding`;
// 0 when all of them are. Lines are counted as the CSV reader counts them.
long long FirstBadLine(CsvReader::Source source, TextEncoding encoding, Cp949Cache& codec);

// A source of the UTF-8 text of a code page 949 source that FirstBadLine has
// found to be all text.
CsvReader::Source Cp949ToUtf8(CsvReader::Source source, Cp949Cache& codec);
