#include "tools/screen/ImageOutputs.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/GifLibrary.h"

namespace imageOutputs {

int roundHalfUp(double value)
{
    const double whole = std::floor(value);
    return int(whole) + (value - whole >= 0.5 ? 1 : 0);
}

QImage resizeAveraged(const QImage& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    QImage target(width, height, QImage::Format_RGB32);
    const int sw = src.width();
    const int sh = src.height();
    const float sx = float(sw) / float(width);
    const float sy = float(sh) / float(height);
    float y0 = 0;
    for (int i = 0; i < height; ++i) {
        float y1 = y0 + sy;
        if (y1 >= float(sh))
            y1 = float(sh - 1);
        float x0 = 0;
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(i));
        for (int j = 0; j < width; ++j) {
            float x1 = x0 + sx;
            if (x1 >= float(sw))
                x1 = float(sw - 1);
            qint64 r = 0, g = 0, b = 0, n = 0;
            const int rowEnd = qMin(roundHalfUp(y1), sh - 1);
            const int colEnd = qMin(roundHalfUp(x1), sw - 1);
            for (int y = roundHalfUp(y0); y <= rowEnd; ++y) {
                const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
                for (int x = roundHalfUp(x0); x <= colEnd; ++x) {
                    r += qRed(s[x]);
                    g += qGreen(s[x]);
                    b += qBlue(s[x]);
                    ++n;
                }
            }
            if (n == 0)
                n = 1;
            line[j] = qRgb(roundHalfUp(double(r) / double(n)), roundHalfUp(double(g) / double(n)), roundHalfUp(double(b) / double(n)));
            x0 = x1;
        }
        y0 = y1;
    }
    return target;
}

QSize savedSize(const QSize& source, const QSize& target, bool resize, bool onlyIfBigger)
{
    if (!resize)
        return source;
    if (onlyIfBigger && source.width() <= target.width() && source.height() <= target.height())
        return source;
    return target;
}

int numberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

int jpegQuality(const QString& text)
{
    const int q = numberOr(text, 0);
    return q >= 1 && q <= 99 ? q : 50;
}

QStringList reductionNames()
{
    return {QStringLiteral("None ( Do not perform color reduction )"),
            QStringLiteral("Windows20 ( Reduce to the Windows 20 color system palette )"),
            QStringLiteral("Windows256 ( Reduce to the Windows 256 color halftone palette (Only works in 256 color display mode) )"),
            QStringLiteral("WindowsGray ( Reduce to the Windows 4 grayscale colors )"),
            QStringLiteral("Monochrome ( Reduce to a black/white monochrome palette )"),
            QStringLiteral("GrayScale ( Reduce to a uniform 256 shade grayscale palette )"),
            QStringLiteral("Netscape ( Reduce to the Netscape 216 color palette )"),
            QStringLiteral("Quantize ( Reduce to optimal 2^n color palette )"),
            QStringLiteral("QuantizeWindows ( Reduce to optimal 256 color windows palette )"),
            QStringLiteral("Palette ( Reduce to custom palette )")};
}

namespace {
QList<QRgb> windows20()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),   qRgb(0, 0, 128),
            qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192), qRgb(192, 220, 192), qRgb(166, 202, 240),
            qRgb(255, 251, 240), qRgb(160, 160, 164), qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),
            qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255)};
}

QList<QRgb> netscape216()
{
    QList<QRgb> table;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                table << qRgb(r * 51, g * 51, b * 51);
    return table;
}

QList<QRgb> grays(int count)
{
    QList<QRgb> table;
    for (int i = 0; i < count; ++i) {
        const int v = count == 1 ? 0 : i * 255 / (count - 1);
        table << qRgb(v, v, v);
    }
    return table;
}

// Nearest palette entry of every pixel, by the sum of squared differences.
QImage mapToTable(const QImage& image, const QList<QRgb>& table)
{
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    QImage out(src.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < src.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uchar* d = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            int best = 0;
            int bestDistance = INT_MAX;
            for (int i = 0; i < table.size(); ++i) {
                const int dr = qRed(s[x]) - qRed(table[i]);
                const int dg = qGreen(s[x]) - qGreen(table[i]);
                const int db = qBlue(s[x]) - qBlue(table[i]);
                const int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            d[x] = uchar(best);
        }
    }
    return out;
}
} // namespace

QImage reduceColours(const QImage& image, int reduction)
{
    switch (Reduction(reduction)) {
    case Reduction::Windows20:
        return mapToTable(image, windows20());
    case Reduction::WindowsGray:
        return mapToTable(image, {qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 255, 255)});
    case Reduction::Monochrome:
        return image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither).convertToFormat(QImage::Format_Indexed8);
    case Reduction::GrayScale:
        return mapToTable(image.convertToFormat(QImage::Format_Grayscale8), grays(256));
    case Reduction::Netscape:
        return mapToTable(image, netscape216());
    default:
        // An exact palette when the image has few colours, else Qt's dithered colour cube.
        return image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
    }
}

bool writeGif(const QImage& image, const QString& path, int reduction, QString* error)
{
    const QImage indexed = reduceColours(image, reduction);
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (indexed.isNull())
        return fail(QStringLiteral("üres kép"));
    QString libraryError;
    const GifLibrary* giflib = GifLibrary::get(&libraryError);
    if (!giflib)
        return fail(libraryError);
    // A GIF colour map has a power-of-two size of at least 2 entries.
    int mapSize = 2;
    while (mapSize < indexed.colorCount())
        mapSize *= 2;
    std::vector<GifColorType> colours(size_t(mapSize), GifColorType{0, 0, 0});
    for (int i = 0; i < indexed.colorCount(); ++i)
        colours[size_t(i)] =
            GifColorType{GifByteType(qRed(indexed.color(i))), GifByteType(qGreen(indexed.color(i))), GifByteType(qBlue(indexed.color(i)))};
    int status = 0;
    GifFileType* gif = giflib->EGifOpenFileName(QFile::encodeName(path).constData(), false, &status);
    if (!gif)
        return fail(QString::fromLatin1(giflib->GifErrorString(status)));
    ColorMapObject* map = giflib->GifMakeMapObject(mapSize, colours.data());
    bool ok = map && giflib->EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK
        && giflib->EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok = giflib->EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
    const QString text = ok ? QString() : QString::fromLatin1(giflib->GifErrorString(gif->Error));
    if (map)
        giflib->GifFreeMapObject(map);
    if (giflib->EGifCloseFile(gif, &status) != GIF_OK && ok)
        return fail(QString::fromLatin1(giflib->GifErrorString(status)));
    return ok ? true : fail(text);
}

QString baseName(const QString& prefix, int index)
{
    return prefix + QString::number(index);
}

QString normalisedFolder(const QString& folder)
{
    QString f = folder;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

SaveResult save(const QImage& image, const SaveRequest& request)
{
    SaveResult result;
    const QString base = request.folder + baseName(request.prefix, request.index);
    auto write = [&](const Format& format, const QString& extension, const std::function<bool(const QImage&, const QString&)>& writer) {
        if (!format.on)
            return;
        const QString path = base + extension;
        const QSize size = savedSize(image.size(), format.size, format.resize, request.onlyIfBigger);
        const QImage out = size == image.size() ? image : resizeAveraged(image, size.width(), size.height());
        QFile::remove(path);
        if (out.isNull() || !writer(out, path)) {
            result.failed << path;
            return;
        }
        const QFileInfo info(path);
        result.saved << SavedFile{path, out.size(), info.exists() ? info.size() : -1};
    };
    write(request.gif, QStringLiteral(".gif"),
          [&](const QImage& img, const QString& path) { return writeGif(img, path, request.gifReduction); });
    write(request.png, QStringLiteral(".png"), [](const QImage& img, const QString& path) {
        QImageWriter w(path, "png");
        w.setCompression(9);
        return w.write(img);
    });
    write(request.jpg, QStringLiteral(".jpg"), [&](const QImage& img, const QString& path) {
        QImageWriter w(path, "jpeg");
        w.setQuality(request.jpgQuality);
        return w.write(img.convertToFormat(QImage::Format_RGB32));
    });
    return result;
}

} // namespace imageOutputs
