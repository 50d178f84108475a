#pragma once

#include "xtools.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

// The text a title bar shows, read by OCR (tesseract with its German data)
// from a strip of a screenshot: enlarged four times and grey, which reads
// small title fonts reliably. The buttons come out as stray characters
// around the caption.
inline QString readTitleBar(const QImage& strip) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("title.png"));
    strip.scaled(strip.size() * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8)
        .save(file);
    return tool(QStringLiteral("tesseract"), {file, "-", "-l", "deu", "--psm", "7"}, 30000)
        .simplified();
}
