#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// An uncompressed 1-, 4- or 8-bit Windows bitmap, checked when it is found
// and decoded only when its pixels are asked for. Found among the program's
// embedded resources it reads them in place: holding one costs no copy of
// its pixels.
class TBitmapResource {
public:
    TBitmapResource() = default; // null
    // The resource ":/bitmaps/<name>.bmp"; null when missing or malformed.
    static TBitmapResource Find(const QString& name);
    // A bitmap file's bytes (shared, not copied); null when malformed.
    explicit TBitmapResource(const QByteArray& file);

    bool IsNull() const { return m_pixels < 0; }
    // Where the file's bytes are: the same for every copy of one resource.
    const void* Identity() const { return m_file.constData(); }

    // An 8-bit indexed image with the file's palette (one entry for each index
    // the bit depth allows; those past the palette are black).
    QImage Indexed() const;
    // The same pixels through the palette, 32 bits each.
    QImage Rgb32() const;

private:
    QByteArray m_file;
    qsizetype m_pixels = -1; // offset of the top row
    qsizetype m_step = 0;    // from one row to the next one down, negative bottom-up
    qsizetype m_palette = 0;
    int m_colours = 0;
    int m_width = 0;
    int m_rows = 0;
    int m_bits = 0;

    // The device-independent bitmap at dib in file, its pixels at pixels
    // (right after the palette when -1). An icon's image counts its mask rows
    // in the header's height; heightDivisor 2 leaves them out.
    TBitmapResource(const QByteArray& file, qsizetype dib, qsizetype pixels, int heightDivisor);
    friend QImage LoadIconA(const QString& name);

    QList<QRgb> colourTable() const;
    template <typename Pixel, typename Map> QImage decode(QImage::Format format, Map map) const;
};

// LoadBitmapA(name) is TBitmapResource::Find(name).Indexed(): a null (0 x 0)
// image when the resource is missing or malformed; it never throws.
QImage LoadBitmapA(const QString& name);

// Loads the first image of the icon resource called name
// (":/icons/<name>.ico"), an uncompressed 1-, 4- or 8-bit icon, with its
// mask as transparency (ARGB32); a null image when it is missing or
// malformed. Read here rather than by Qt's image plugins, which start-up
// would otherwise have to load.
QImage LoadIconA(const QString& name);
