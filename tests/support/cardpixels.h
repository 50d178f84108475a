#pragma once

#include <QImage>
#include <QList>
#include <QPoint>

#include <optional>
#include <utility>

// Which card a screenshot shows, matched pixel for pixel against the card
// store's pictures drawn through its mask.

// How many pixels of shot, a card drawn scale times its size, differ from
// picture: each picture pixel a scale x scale block, and where the mask is
// black the background (anything, when none is given).
int cardMismatches(const QImage& shot, const QImage& picture, int scale,
                   std::optional<QRgb> background);

// Of faces, the one shot resembles most, with its mismatches: 0 when the
// card shows it exactly.
std::pair<int, int> closestFace(const QImage& shot, const QList<int>& faces, int scale,
                                std::optional<QRgb> background);

// Which face the card whose top-left corner is at in shot shows exactly, or -1.
int shownFace(const QImage& shot, const QPoint& at);
