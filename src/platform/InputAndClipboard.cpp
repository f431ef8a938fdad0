/*
 * Asks for a line of text in a modal box and moves text, file lists and pictures between the
 * program and the clipboard. File lists are written in several formats at once, because desktops
 * mark a cut differently, and clipboardFiles() reads the same marks back. The file list and
 * picture routines that check for a QGuiApplication answer with an empty or failed result without
 * one; the others need it to exist.
 */
#include "platform/InputAndClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QMimeData>
#include <QSaveFile>
#include <QScreen>
#include <QUrl>

QString askForText(const QString& caption, const QString& prompt, const QString& initial, bool& ok, int x, int y)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setInputMode(QInputDialog::TextInput);
    // Sized before it is placed, since the placing below uses the width and height.
    dialog.adjustSize();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // A single -1 is enough to centre the box.
    if (x != -1 && y != -1 && area.isValid()) {
        QPoint p(x, y);
        // QRect::right() is the last pixel inside, hence the + 1: with right() at 1919 and a box
        // 400 wide, x is at most 1520. The outer qMax wins for a box larger than the area, so its
        // top left corner stays visible.
        p.setX(qMax(0, qMin(p.x(), area.right() - dialog.width() + 1)));
        p.setY(qMax(0, qMin(p.y(), area.bottom() - dialog.height() + 1)));
        dialog.move(p);
    } else if (area.isValid()) {
        dialog.move(area.center() - dialog.rect().center());
    }
    ok = dialog.exec() == QDialog::Accepted;
    return ok ? dialog.textValue() : initial;
}

bool clipboardHasText()
{
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    return d && d->hasText();
}

bool clipboardHasPicture()
{
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    return d && d->hasImage();
}

void setClipboardText(const QString& text, int)
{
    QGuiApplication::clipboard()->setText(text);
}

QString clipboardPlainText()
{
    return QGuiApplication::clipboard()->text();
}

QString clipboardFileNames(int firstOnly)
{
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    if (!d || !d->hasUrls())
        return QString();
    QString out;
    for (const QUrl& url : d->urls()) {
        if (!url.isLocalFile())
            continue;
        // Each name gets a line break and the last one is cut off after the loop; with no local
        // file the string is empty and chop() does nothing.
        out += url.toLocalFile() + QStringLiteral("\r\n");
        if (firstOnly == 1)
            break;
    }
    out.chop(2); // no line break after the last name
    return out;
}

namespace {
const QString kGnomeFiles = QStringLiteral("x-special/gnome-copied-files");
const QString kKdeCut = QStringLiteral("application/x-kde-cutselection");
} // namespace

// The caller owns the result until it hands it on, as setClipboardFiles() does to the clipboard.
QMimeData* fileListMimeData(const QStringList& files, bool cut)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    // Relative names are resolved against the current folder now, because the pasting program may
    // run in another one. The plain text below keeps the names as given.
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    data->setUrls(urls);
    QByteArray gnome(cut ? "cut" : "copy");
    for (const QUrl& url : std::as_const(urls))
        gnome += '\n' + url.toEncoded();
    data->setData(kGnomeFiles, gnome);
    if (cut)
        data->setData(kKdeCut, QByteArray("1"));
    data->setText(files.join(QLatin1Char('\n')));
    return data;
}

ClipboardFiles clipboardFiles()
{
    ClipboardFiles out;
    // The cast gives null under a plain QCoreApplication, where the clipboard must not be touched.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const QMimeData* d = app ? QGuiApplication::clipboard()->mimeData() : nullptr;
    if (!d || !d->hasUrls())
        return out;
    for (const QUrl& url : d->urls())
        if (url.isLocalFile())
            out.files << QFileInfo(url.toLocalFile()).absoluteFilePath();
    // GNOME says "cut" on the first line of its list, KDE in a flag of its own.
    out.cut = d->data(kGnomeFiles).startsWith("cut\n") || d->data(kKdeCut) == "1";
    return out;
}

bool setClipboardFiles(const QStringList& files, bool cut)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !QGuiApplication::clipboard())
        return false;
    QGuiApplication::clipboard()->setMimeData(fileListMimeData(files, cut));
    return true;
}

ClipboardImageSave writeClipboardPicture(const QString& file)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return ClipboardImageSave::NoPicture;
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return ClipboardImageSave::NoPicture;
    const QString ext = QFileInfo(file).suffix().toLower();
    const char* format = "BMP";
    if (ext == QLatin1String("png") || ext == QLatin1String("gif"))
        format = "PNG";
    else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        format = "JPG";
    QSaveFile out(file);
    // QSaveFile ignores a failed flush of its buffer at commit(): flushed and checked first.
    const bool ok = out.open(QIODevice::WriteOnly) && image.save(&out, format) && out.flush() && out.commit();
    if (!ok)
        out.cancelWriting();
    return ok ? ClipboardImageSave::Saved : ClipboardImageSave::Failed;
}
