#pragma once

// The fonts that stand in for the form's own when it is not installed, in
// the order they are tried: Gulim comes with Korean Windows, the others with
// the systems and packages that carry a Korean font.
inline constexpr const char* kKoreanFallbackFonts[] = {
    "Gulim", "NanumGothic", "Malgun Gothic", "Noto Sans CJK KR", "UnDotum",
};
