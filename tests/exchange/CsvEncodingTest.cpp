// The guess of a CSV file's encoding on its own: where each reading first
// breaks, counted in lines as the CSV reader counts them, and the same
// whether the bytes come whole or one at a time (a character then always
// arrives cut in two).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Cp949Bytes.h"
#include "Cp949Cache.h"
#include "CsvEncoding.h"

namespace {

CsvReader::Source Chunks(const std::string& text, std::size_t chunk) {
    return [text, chunk, at = std::size_t(0)](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min({size, chunk, text.size() - at});
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return n;
    };
}

TEST(CsvEncodingTest, FindsTheLineOfTheFirstBadBytes) {
    const std::string kim = Cp949("김");  // B1 E8: no UTF-8
    const struct {
        const char* what;
        std::string text;
        long long notUtf8;
        long long notCp949;
    } cases[] = {
        {"ASCII is both", "a,b\r\n1,2\r\n", 0, 0},
        {"Korean in UTF-8", "\xEA\xB9\x80\n", 0, 1},
        {"Korean in code page 949, after CRLF and a lone CR", "a\r\nb\rc\n" + kim, 4, 0},
        {"a line break inside quotes counts", "\"a\nb\"," + kim, 2, 0},
        {"a character cut at the end (whole in code page 949)", "a\n\xEA\xB9", 2, 0},
        {"a lead byte alone at the end", "a\n" + kim.substr(0, 1), 2, 2},
        {"bytes neither has", "a\n\n\xFF", 3, 3},
        {"an overlong form and a surrogate are no UTF-8", "\xC0\xAF\n\xED\xA0\x80", 1, 2},
    };
    Cp949Cache codec;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t chunk : {std::size_t(1), std::size_t(1) << 20}) {
            EXPECT_EQ(FirstBadLine(Chunks(c.text, chunk), TextEncoding::Utf8, codec), c.notUtf8);
            EXPECT_EQ(FirstBadLine(Chunks(c.text, chunk), TextEncoding::Cp949, codec), c.notCp949);
        }
    }
}

TEST(CsvEncodingTest, CodePage949BecomesUtf8WhateverTheChunks) {
    const std::string text = Cp949("학번,성명\r\n1,김철수\r\n");
    Cp949Cache codec;
    for (std::size_t chunk : {std::size_t(1), std::size_t(3), std::size_t(1) << 20}) {
        CsvReader::Source source = Cp949ToUtf8(Chunks(text, chunk), codec);
        std::string utf8;
        char buffer[2];  // smaller than a decoded character
        while (const std::size_t n = source(buffer, sizeof(buffer))) utf8.append(buffer, n);
        EXPECT_EQ(utf8, "학번,성명\r\n1,김철수\r\n") << chunk;
    }
}

}  // namespace
