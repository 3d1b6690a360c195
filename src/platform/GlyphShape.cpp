#include "GlyphShape.h"

namespace {

// A green check mark and a red cross, the marks of the two buttons.
const GlyphShape kCheckMark = {0, 128, 0, 3, {{{{3, 9}, {7, 14}, {15, 4}}, 3}}, 1};
const GlyphShape kCross = {192, 0, 0, 3, {{{{4, 4}, {14, 14}}, 2}, {{{14, 4}, {4, 14}}, 2}}, 2};

}  // namespace

const GlyphShape* ShapeOf(Glyph glyph) {
    switch (glyph) {
        case Glyph::CheckMark:
            return &kCheckMark;
        case Glyph::Cancel:
            return &kCross;
        case Glyph::None:
            break;
    }
    return nullptr;
}
