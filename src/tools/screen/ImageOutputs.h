#pragma once
// Saving one captured image as GIF, PNG and JPG files: the file names (folder, prefix and running
// index), the number rules of the size and quality boxes, the resize rule with its averaging
// resize, and the writers. No widgets: the image-conversion window hands its boxes in here.
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace imageOutputs {

// The integer part of a non-negative real, plus one when the fraction is at least 0.5.
int roundHalfUp(double value);
// Each target pixel is the mean of the source block it covers; neighbouring blocks share their
// border row and column. Enlarges as well.
QImage resizeAveraged(const QImage& source, int width, int height);
// The size an image is saved at: unchanged without resizing, or with `onlyIfBigger` when it is
// no larger than the target in both dimensions; else exactly the target.
QSize savedSize(const QSize& source, const QSize& target, bool resize, bool onlyIfBigger);

// A box's number, or `fallback` when it holds no whole number.
int numberOr(const QString& text, int fallback);
// A whole number from 1 to 99, else 50.
int jpegQuality(const QString& text);

// The colour reductions of the GIF box, by list index; other indexes reduce nothing more than a
// GIF needs (at most 256 colours).
enum class Reduction {
    None = 0,
    Windows20 = 1,
    Windows256 = 2,
    WindowsGray = 3,
    Monochrome = 4,
    GrayScale = 5,
    Netscape = 6,
    Quantize = 7
};
QStringList reductionNames();
// The image with at most 256 colours by the method of list index `reduction`.
QImage reduceColours(const QImage& image, int reduction);
// Writes a GIF (giflib); false with `error` set on failure.
bool writeGif(const QImage& image, const QString& path, int reduction, QString* error = nullptr);

struct Format
{
    bool on = false;
    bool resize = false;
    QSize size{100, 100};
};

struct SaveRequest
{
    QString folder; // ends with "/"
    QString prefix;
    int index = 1;
    Format gif, png, jpg;
    int gifReduction = 7;
    int jpgQuality = 50;
    bool onlyIfBigger = true;
};

struct SavedFile
{
    QString path;
    QSize size;
    qint64 bytes = -1; // -1 when the size could not be read back
};

struct SaveResult
{
    QList<SavedFile> saved;
    QStringList failed; // paths of the formats that could not be written
};

QString baseName(const QString& prefix, int index);
// The folder in the form the window keeps: "/" separators and one trailing "/".
QString normalisedFolder(const QString& folder);
// Writes every format that is on, in the order GIF, PNG, JPG; a failed format does not stop the
// next one. The folder must exist.
SaveResult save(const QImage& image, const SaveRequest& request);

} // namespace imageOutputs
