#pragma once

#include "TBitBtn.h"

// The button glyphs, described once and stroked by each backend: lines
// through points on a square of kGlyphSize pixels at 96 DPI, with one pen.
struct GlyphPoint {
    int x;
    int y;
};

// One line through up to three points.
struct GlyphStroke {
    GlyphPoint points[3];
    int count;
};

struct GlyphShape {
    unsigned char red, green, blue;
    int penWidth;  // round ends and joins
    GlyphStroke strokes[2];
    int strokeCount;
};

constexpr int kGlyphSize = 18;

// The shape of `glyph`; null for Glyph::None.
const GlyphShape* ShapeOf(Glyph glyph);
