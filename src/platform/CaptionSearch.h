#pragma once

#include <string_view>

class ListRows;

// The search behind typing in a list: which row's caption begins with what
// the user typed. Latin letters match either case; every other character,
// a Hangul syllable included, matches only itself, syllable by syllable.
struct CaptionSearch {
    // Whether the caption must be the whole text rather than begin with it.
    bool wholeCaption = false;
    // Whether the search goes on from the first row after the last.
    bool wrap = true;
};

// The first row from `start` on (and, when wrapping, from the first row up
// to `start`) whose caption matches `text` (UTF-8), or -1. A start outside
// the rows starts at the first. Captions kept in code page 949 are compared
// as bytes against the text encoded once, so a search of a million rows
// decodes none of them.
int FindCaption(const ListRows& rows, std::string_view text, int start, CaptionSearch how = {});
