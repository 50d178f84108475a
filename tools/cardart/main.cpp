// cardart draws the card pictures of Tessaro and writes them as 4-bit
// bitmaps, so the artwork in cards/pictures can always be drawn again from
// source: cardart OUTDIR

#include "bmpfile.h"
#include "cardset.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <exception>

namespace {

bool WritePicture(const QDir& dir, const CardArt::TNamedPicture& picture) {
    QFile file(dir.filePath(picture.name + QStringLiteral(".bmp")));
    const QByteArray bytes = CardArt::EncodeBitmap(picture.picture);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "cardart: cannot write %s: %s\n", qPrintable(file.fileName()),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cardart OUTDIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cardart: cannot create %s\n", argv[1]);
        return 1;
    }
    try {
        for (const CardArt::TNamedPicture& picture : CardArt::PaintAllPictures())
            if (!WritePicture(dir, picture))
                return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cardart: %s\n", error.what());
        return 1;
    }
    return 0;
}
