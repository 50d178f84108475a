#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Helpers for tests that look at the real program from outside, through the
// X tools (xdotool, xwininfo, xprop).

// Runs one of the tools and returns what it printed, or nothing on a timeout.
inline QString tool(const QString& name, const QStringList& arguments, int timeoutMs = 10000) {
    QProcess process;
    process.start(name, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first capture of pattern in text as a number, or -1.
inline int number(const QString& text, const QString& pattern) {
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
