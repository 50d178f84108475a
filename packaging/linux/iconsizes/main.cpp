// Writes the program icon as PNG files for the desktop's icon theme: the
// 32 x 32 design itself and larger sizes, each design pixel a square block,
// so menus and docks show the same crisp pixel art at every size.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5) {
        std::fputs("usage: iconsizes ICON.ico THEME_DIR NAME SIZE...\n", stderr);
        return 2;
    }
    const QImage icon = QImage(arguments[1]).convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull()) {
        std::fprintf(stderr, "iconsizes: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    for (const QString& argument : arguments.mid(4)) {
        const int size = argument.toInt();
        if (size <= 0 || size % icon.width() != 0 || size % icon.height() != 0) {
            std::fprintf(stderr, "iconsizes: %s is no multiple of the icon's size\n",
                         qPrintable(argument));
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(arguments[2]).arg(size);
        // Whole multiples with FastTransformation repeat each pixel exactly;
        // smooth scaling would blur the pixel art.
        const QImage scaled =
            icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QString path = QStringLiteral("%1/%2.png").arg(dir, arguments[3]);
        if (!QDir().mkpath(dir) || !scaled.save(path, "PNG")) {
            std::fprintf(stderr, "iconsizes: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
