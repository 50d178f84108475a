#include "faces.h"

#include "courts.h"
#include "glyphs.h"
#include "jokers.h"
#include "pips.h"

#include <stdexcept>
#include <vector>

namespace CardArt {

namespace {

// The corner index: rank over a small pip, centred on column 6. The lower
// right copy is the same box turned.
constexpr int IndexCentreX = 6;
constexpr int IndexTop = 3;
constexpr int CornerPipTop = IndexTop + GlyphHeight + 2;
constexpr int CornerBoxLeft = 2;
constexpr int CornerBoxTop = 2;
constexpr int CornerBoxWidth = 10;
constexpr int CornerBoxHeight = 18;

void DrawCornerIndices(TPixelCanvas& canvas, TSuit suit, int rank) {
    const std::string_view index = RankIndex(rank);
    const int width = TextWidth(index);
    DrawText(canvas, index, IndexCentreX - width / 2, IndexTop, SuitInk(suit));
    // Pips are placed by their centre in doubled coordinates; the corner pips
    // are at most 7 rows tall, so this puts their top row on CornerPipTop.
    DrawPip(canvas, suit, TPipSize::Corner, 2 * IndexCentreX, 2 * CornerPipTop + 6);
    canvas.CopyTurned(CornerBoxLeft, CornerBoxTop, CornerBoxWidth, CornerBoxHeight);
}

struct TPipPlace {
    int x2;
    int y2;
};

// Pip field in doubled coordinates: three columns and the rows of the
// classic layouts; the card's middle row is 95 (47.5).
constexpr int Left = 42;
constexpr int Middle = 70;
constexpr int Right = 98;
constexpr int Top = 29;
constexpr int UpperQuarter = 73;
constexpr int LowerQuarter = 117;
constexpr int Bottom = 161;
constexpr int Centre = 95;
constexpr int SevenUpper = 62;
constexpr int SevenLower = 128;
constexpr int TenUpper = 51;
constexpr int TenLower = 139;

std::vector<TPipPlace> PipLayout(int rank) {
    const std::vector<TPipPlace> corners = {
        {Left, Top}, {Right, Top}, {Left, Bottom}, {Right, Bottom}};
    std::vector<TPipPlace> pips;
    switch (rank) {
    case 2:
        return {{Middle, Top}, {Middle, Bottom}};
    case 3:
        return {{Middle, Top}, {Middle, Centre}, {Middle, Bottom}};
    case 4:
        return corners;
    case 5:
        pips = corners;
        pips.push_back({Middle, Centre});
        return pips;
    case 6:
    case 7:
    case 8:
        pips = corners;
        pips.push_back({Left, Centre});
        pips.push_back({Right, Centre});
        if (rank >= 7)
            pips.push_back({Middle, SevenUpper});
        if (rank == 8)
            pips.push_back({Middle, SevenLower});
        return pips;
    case 9:
    case 10:
        pips = corners;
        pips.insert(pips.end(), {{Left, UpperQuarter},
                                 {Right, UpperQuarter},
                                 {Left, LowerQuarter},
                                 {Right, LowerQuarter}});
        if (rank == 9)
            pips.push_back({Middle, Centre});
        else
            pips.insert(pips.end(), {{Middle, TenUpper}, {Middle, TenLower}});
        return pips;
    default:
        throw std::out_of_range("no pip layout for this rank");
    }
}

} // namespace

TPixelCanvas PaintFace(int index) {
    if (index < 0 || index >= FaceCount)
        throw std::out_of_range("face index outside 0..53");
    if (index == 0)
        return PaintJoker(TJoker::Black);
    if (index == FaceCount - 1)
        return PaintJoker(TJoker::Red);

    const auto suit = static_cast<TSuit>((index - 1) / 13);
    const int rank = (index - 1) % 13 + 1;
    TPixelCanvas canvas;
    DrawCornerIndices(canvas, suit, rank);
    if (rank == 1) {
        DrawPip(canvas, suit, TPipSize::Ace, 2 * 35, Centre);
    } else if (rank <= 10) {
        for (const TPipPlace& pip : PipLayout(rank))
            DrawPip(canvas, suit, TPipSize::Centre, pip.x2, pip.y2, pip.y2 > Centre);
    } else {
        DrawCourtFigure(canvas, suit, rank);
    }
    canvas.DrawCardEdge();
    return canvas;
}

} // namespace CardArt
