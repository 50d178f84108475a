/*
 * Turns pixels into contrast ratios, from 1 for no difference upwards. The background is either
 * the commonest colour of the area or given by the caller, and each measure reduces its pixels to
 * one number: the furthest pixel for text, the median for symbols, edges and focus changes.
 * TFindings then collects those numbers and decides which fall short.
 */
#include "contrastchecks.h"

#include "contrast.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// An empty list gives 1, the lowest contrast there is, so a missing symbol or edge fails a
// required check. With an even count the upper of the two middle values is taken: of 1, 2, 5 and 9
// it is 5.
double median(std::vector<double> values) {
    if (values.empty())
        return 1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

QColor commonest(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.empty())
        return {};
    // The map is ordered by colour value, so of equally common colours the lowest value wins.
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                  })->first);
}

double textRatio(const QImage& image, const QRect& area) {
    const QColor background = commonest(image, area);
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, Contrast::Ratio(QColor(image.pixel(x, y)), background));
    return best;
}

double symbolRatio(const QImage& image, const QRect& area, const QColor& background) {
    std::vector<double> ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)) != background)
                ink.push_back(Contrast::Ratio(QColor(image.pixel(x, y)), background));
    return median(ink);
}

double edgeRatio(const QImage& image, const QRect& r, const QColor& around, bool round) {
    const auto line = [&](QPoint from, QPoint step, int length) {
        // A round side 30 pixels long is measured from pixel 10 to 19, a square one from 3 to 26.
        const int skip = round ? length / 3 : 3;
        std::vector<double> ratios;
        for (int i = skip; i < length - skip; ++i)
            ratios.push_back(Contrast::Ratio(QColor(image.pixel(from + step * i)), around));
        return median(ratios);
    };
    const QPoint right(1, 0), down(0, 1);
    const double sides[] = {
        std::max(line(r.topLeft(), right, r.width()), line(r.topLeft() + down, right, r.width())),
        std::max(line(r.bottomLeft(), right, r.width()),
                 line(r.bottomLeft() - down, right, r.width())),
        std::max(line(r.topLeft(), down, r.height()), line(r.topLeft() + right, down, r.height())),
        std::max(line(r.topRight(), down, r.height()),
                 line(r.topRight() - right, down, r.height())),
    };
    return *std::min_element(std::begin(sides), std::end(sides));
}

double focusRatio(const QImage& before, const QImage& after, const QRect& area) {
    std::vector<double> changed;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed.push_back(
                    Contrast::Ratio(QColor(before.pixel(x, y)), QColor(after.pixel(x, y))));
    return median(changed);
}

void TFindings::check(const QString& what, double ratio, double needed, bool required) {
    // The report rounds to one decimal, the failure to two: 4.47 against 4.5 reads 4.5 in the
    // report but 4.47 in the failure.
    report << u"%1 %2"_s.arg(what).arg(ratio, 0, 'f', 1);
    if (required && ratio < needed)
        failures << u"%1 at %2:1 (needs %3:1)"_s.arg(what).arg(ratio, 0, 'f', 2).arg(needed);
}
