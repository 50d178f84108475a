/*
 * Compares a shot with what the card store's pictures give through the mask. The count of
 * differing pixels is the base: the closest face is the one with the lowest count, and a face
 * counts as shown only when that count is 0.
 */
#include "cardpixels.h"

#include "cardstore.h"
#include "pixelchecks.h"

#include <QRect>
#include <QSize>

#include <limits>

int cardMismatches(const QImage& shot, const QImage& picture, int scale,
                   std::optional<QRgb> background) {
    const QImage& mask = Cards::GetMask();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb shown = shot.pixel(x, y);
            // At scale 2, shot pixels 4 and 5 both fall on picture pixel 2. Without a background
            // the shot's own pixel is the expected one where the mask is black, so it cannot
            // mismatch.
            count += shown != expectedCardPixel(picture, mask, QPoint(x / scale, y / scale), false,
                                                background.value_or(shown));
        }
    return count;
}

std::pair<int, int> closestFace(const QImage& shot, const QList<int>& faces, int scale,
                                std::optional<QRgb> background) {
    std::pair<int, int> closest{-1, std::numeric_limits<int>::max()};
    for (int face : faces) {
        const int mismatches = cardMismatches(shot, Cards::GetFace(face), scale, background);
        // On a tie the earlier face stays; an empty list leaves -1 with the largest int.
        if (mismatches < closest.second)
            closest = {face, mismatches};
    }
    return closest;
}

int shownFace(const QImage& shot, const QPoint& at) {
    QList<int> faces;
    for (int face = 0; face < Cards::FaceCount(); ++face)
        faces << face;
    const QRect card(at, QSize(Cards::CardWidth, Cards::CardHeight));
    const auto [face, mismatches] = closestFace(shot.copy(card), faces, 1, std::nullopt);
    return mismatches == 0 ? face : -1;
}
