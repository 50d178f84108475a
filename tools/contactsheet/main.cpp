// Writes a PNG contact sheet of every card picture, each drawn the way the
// program draws it (through the mask, over a coloured table), so the whole
// deck can be reviewed at a glance: usage `contactsheet OUT.png`.

#include "cardstore.h"

#include <QImage>

#include <cstdio>
#include <functional>

namespace {

constexpr int Gap = 6;
constexpr int Columns = 13;
const QRgb Table = qRgb(0, 110, 70);

struct Row {
    std::function<void(int, TCanvas&, const QRect&)> draw;
    int count;
};

// Every picture of the store, one kind to a row, on a green table.
QImage contactSheet() {
    auto face = [](int first, bool inverted) {
        return [first, inverted](int i, TCanvas& c, const QRect& r) {
            Cards::DrawFace(first + i, c, r, inverted);
        };
    };
    const QList<Row> rows = {
        {face(1, false), 13},  // clubs
        {face(14, false), 13}, // diamonds
        {face(27, false), 13}, // hearts
        {face(40, false), 13}, // spades
        {[](int i, TCanvas& c, const QRect& r) {
             if (i < 2)
                 Cards::DrawFace(i == 0 ? 0 : 53, c, r, false);
             else if (i < 7)
                 Cards::DrawTool(i - 2, c, r, false);
             else
                 Cards::DrawMasked(Cards::GetMask(), c, r, false);
         },
         8},
        {[](int i, TCanvas& c, const QRect& r) { Cards::DrawBack(i, c, r, false); }, 11},
        {face(27, true), 13}, // hearts again, selected
    };

    QImage sheet(Gap + Columns * (Cards::CardWidth + Gap),
                 Gap + int(rows.size()) * (Cards::CardHeight + Gap), QImage::Format_RGB32);
    sheet.fill(Table);
    TCanvas canvas(sheet);
    for (int row = 0; row < rows.size(); ++row)
        for (int i = 0; i < rows[row].count; ++i)
            rows[row].draw(i, canvas,
                           QRect(Gap + i * (Cards::CardWidth + Gap),
                                 Gap + row * (Cards::CardHeight + Gap), Cards::CardWidth,
                                 Cards::CardHeight));
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: contactsheet OUT.png\n");
        return 2;
    }
    Cards::LoadCardStore();
    const QImage sheet = contactSheet();
    Cards::FreeCardStore();

    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
