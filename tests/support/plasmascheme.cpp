/*
 * Builds the text of a kdeglobals file, reads the window colour back from such a text and writes
 * it to a folder. The text comes either from an installed scheme, adapted by pattern replacement,
 * or from a template filled in per colour group. Either text can go to PlasmaFace() for the colour
 * to measure against, and to WriteKdeglobals() for the program to read.
 */
#include "plasmascheme.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString PlasmaScheme(const QString& name) {
    QFile file(u"/usr/share/color-schemes/%1.colors"_s.arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString scheme = QString::fromUtf8(file.readAll());
    // The scheme's own name is left out, as it is in no user's kdeglobals.
    scheme.remove(
        QRegularExpression(u"^Name(\\[[^]]*\\])?=.*\n"_s, QRegularExpression::MultilineOption));
    // The style goes in right under the existing header, so it joins that group's other keys.
    scheme.replace(QRegularExpression(u"^\\[KDE\\]\n"_s, QRegularExpression::MultilineOption),
                   u"[KDE]\nwidgetStyle=Breeze\n"_s);
    // The leading line break keeps the header on a line of its own even if the scheme's last line
    // has none.
    return scheme + u"\n[Icons]\nTheme=breeze\n"_s;
}

QString PlasmaHighContrast() {
    // One background and one foreground fill every role of a group, so no text role, such as links
    // or visited links, falls below the contrast of the rest.
    const auto group = [](const QString& name, const QString& back, const QString& fore) {
        return u"[Colors:%1]\nBackgroundAlternate=%2\nBackgroundNormal=%2\n"
               "DecorationFocus=26,235,255\nDecorationHover=26,235,255\n"
               "ForegroundActive=%3\nForegroundInactive=%3\nForegroundLink=%3\n"
               "ForegroundNegative=%3\nForegroundNeutral=%3\nForegroundNormal=%3\n"
               "ForegroundPositive=%3\nForegroundVisited=%3\n\n"_s.arg(name, back, fore);
    };
    // Inactive windows are left as they are.
    QString scheme = u"[ColorEffects:Disabled]\nColor=56,56,56\nColorAmount=0\nColorEffect=0\n"
                     "ContrastAmount=0.65\nContrastEffect=1\nIntensityAmount=0.1\n"
                     "IntensityEffect=2\n\n[ColorEffects:Inactive]\nEnable=false\n\n"_s;
    for (const char* name : {"Button", "Complementary", "Header", "Tooltip", "View", "Window"})
        scheme += group(QString::fromLatin1(name), u"0,0,0"_s, u"255,255,255"_s);
    scheme += group(u"Selection"_s, u"26,235,255"_s, u"0,0,0"_s);
    return scheme + u"[General]\nColorScheme=HighContrastBlack\n\n[KDE]\ncontrast=7\n"
                    "widgetStyle=Breeze\n\n[Icons]\nTheme=breeze\n"_s;
}

QColor PlasmaFace(const QString& kdeglobals) {
    // The lazy group skips as few whole lines as it can after the window header. In the
    // high-contrast text it passes BackgroundAlternate and captures 0, 0 and 0 from the next line,
    // giving black.
    const QRegularExpressionMatch match =
        QRegularExpression(
            u"\\[Colors:Window\\]\n(?:.*\n)*?BackgroundNormal=(\\d+),(\\d+),(\\d+)"_s)
            .match(kdeglobals);
    return match.hasMatch() ? QColor(match.captured(1).toInt(), match.captured(2).toInt(),
                                     match.captured(3).toInt())
                            : QColor();
}

bool WriteKdeglobals(const QString& folder, const QString& text) {
    const QString path = QDir(folder).filePath(u"kdeglobals"_s);
    QFile file(path + u".new"_s);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return false;
    // Closing flushes the text before the file takes its final name. QFile::rename() does not
    // overwrite, so the old file is removed first; that there may be none is no failure.
    file.close();
    QFile::remove(path);
    return QFile::rename(file.fileName(), path);
}
