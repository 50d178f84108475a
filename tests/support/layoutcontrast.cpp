/*
 * Holds the windows' stored layout as rectangles in client coordinates and runs the contrast
 * measures over them, passing each result to TFindings under the control's name. The painted
 * checks belong before the measuring, since an unpainted shot gives meaningless ratios. Text,
 * symbols and spinner arrows are required in every scheme; edges are measured and reported in
 * each, but can fail only in high contrast.
 */
#include "layoutcontrast.h"

#include "contrast.h"
#include "programlayout.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct TPlace {
    const char* name;
    QRect rect;
};

QString named(const char* name, const char* part) {
    return QString::fromLatin1(name) + QLatin1Char(' ') + QString::fromLatin1(part);
}

} // namespace

bool MainWindowPainted(const QImage& shot) {
    const QPoint clubPip(315, 88), cardPaper(295, 125);
    return shot.rect().contains(clubPip) && shot.pixel(clubPip) == qRgb(0, 0, 0) &&
           shot.pixel(cardPaper) == qRgb(255, 255, 255);
}

bool DialogPainted(const QImage& shot) {
    // A label area of one single colour has a text ratio of 1, well below the threshold, so a
    // blank dialog does not pass.
    return textRatio(shot, {DialogLayoutLeft + 8, 8, 66, 13}) >= Contrast::Text;
}

void MeasureMainWindow(TFindings& findings, const QImage& shot, const QColor& face,
                       bool highContrast, int indicator) {
    const TPlace symbols[] = {{"Image1", {23, 142, 20, 20}},
                              {"Image2", {63, 142, 20, 20}},
                              {"Image3", {103, 142, 20, 20}},
                              {"Image4", {143, 142, 20, 20}}};
    // The face is passed in rather than taken from the area, because a symbol may fill more of its
    // 20 x 20 square than the background does.
    for (const TPlace& symbol : symbols)
        findings.check(QString::fromLatin1(symbol.name), symbolRatio(shot, symbol.rect, face),
                       Contrast::Graphic, true);
    const TPlace buttons[] = {{"Button1", {92, 264, 81, 25}},
                              {"bSettings", {280, 144, 71, 25}},
                              {"bStart", {352, 144, 71, 25}}};
    // Text is measured 4 pixels inside the button, 73 x 17 of its 81 x 25, since textRatio() takes
    // the single furthest pixel and a dark frame line would otherwise pass for the caption's ink.
    for (const TPlace& button : buttons) {
        findings.check(named(button.name, "text"),
                       textRatio(shot, button.rect.adjusted(4, 4, -4, -4)), Contrast::Text, true);
        findings.check(named(button.name, "edge"), edgeRatio(shot, button.rect, face, false),
                       Contrast::Graphic, highContrast);
    }
    const QRect panel(280, 16, 71, 25); // pCardNr, "Karte #1"
    findings.check(u"pCardNr text"_s, textRatio(shot, panel.adjusted(2, 2, -2, -2)), Contrast::Text,
                   true);
    findings.check(u"pCardNr bevel"_s, edgeRatio(shot, panel, face, false), Contrast::Graphic,
                   highContrast);
    findings.check(u"GroupBox1 text"_s, textRatio(shot, {8, 0, 56, 13}), Contrast::Text, true);
    const TPlace boxes[] = {{"chbLoesung", {8, 120, 97, 17}}, {"chbPik", {88, 144, 17, 17}}};
    // With an indicator of 13 the mark starts 2 pixels below the top of the 17-pixel box. With 20
    // the offset is -1, and the cut leaves the box's 17 rows.
    for (const TPlace& box : boxes) {
        // Centred in the box's height, and cut to the box: a style whose
        // mark is taller than the box (Breeze's) shows only what lies in it.
        const QRect mark =
            QRect(box.rect.left(), box.rect.top() + (box.rect.height() - indicator) / 2, indicator,
                  indicator)
                .intersected(box.rect);
        findings.check(named(box.name, "edge"), edgeRatio(shot, mark, face, false),
                       Contrast::Graphic, highContrast);
    }
    // The text begins 4 pixels after the mark, so that the mark is not taken for ink: with an
    // indicator of 13 the area runs from x 25 and is 80 wide.
    findings.check(u"chbLoesung text"_s,
                   textRatio(shot, QRect(8, 120, 97, 17).adjusted(indicator + 4, 0, 0, 0)),
                   Contrast::Text, true);
}

void MeasureDialog(TFindings& findings, const QImage& shot, const QColor& face, bool highContrast) {
    // The rectangles below are relative to the stored layout, which starts 63 pixels into the
    // dialog: the field at 80 lies at x 143 in the shot, and its spinner at 192, just past the
    // field's last column.
    const int left = DialogLayoutLeft;
    findings.check(u"Label1"_s, textRatio(shot, {left + 8, 8, 66, 13}), Contrast::Text, true);
    for (const auto& [name, x] :
         {std::pair{"eCards", 8}, {"eMemoTime", 80}, {"eReplayTime", 152}}) {
        const QRect edit(left + x, 24, 49, 21);
        findings.check(named(name, "text"), textRatio(shot, edit.adjusted(3, 3, -3, -3)),
                       Contrast::Text, true);
        findings.check(named(name, "edge"), edgeRatio(shot, edit, face, false), Contrast::Graphic,
                       highContrast);
        // The spinner's two arrow buttons, each half of its height.
        const QRect spinner(edit.right() + 1, 24, 15, 21);
        // The 21 rows split into 10 for the up arrow (24 to 33) and 11 for the down arrow (34 to
        // 44), without overlap.
        const QRect halves[] = {spinner.adjusted(0, 0, 0, -11), spinner.adjusted(0, 10, 0, 0)};
        // An arrow is measured like text, by its furthest pixel, but held to the lower threshold
        // for graphics. The inset keeps the button's frame out of it.
        for (const QRect& half : halves)
            findings.check(named(name, "spinner arrow"),
                           textRatio(shot, half.adjusted(3, 2, -3, -2)), Contrast::Graphic, true);
        findings.check(named(name, "spinner edge"), edgeRatio(shot, spinner, face, false),
                       Contrast::Graphic, highContrast);
    }
    for (const auto& [name, x] : {std::pair{"OK", 28}, {"Abbrechen", 124}}) {
        const QRect button(left + x, 56, 81, 25);
        findings.check(named(name, "text"), textRatio(shot, button.adjusted(4, 4, -4, -4)),
                       Contrast::Text, true);
        findings.check(named(name, "edge"), edgeRatio(shot, button, face, false), Contrast::Graphic,
                       highContrast);
    }
}
