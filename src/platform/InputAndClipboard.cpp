#include "platform/InputAndClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

#include "utils/TextSearch.h"

QString InputText(const QString& caption, const QString& prompt, const QString& initial, bool& ok, int x, int y)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.adjustSize();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (x != -1 && y != -1 && area.isValid()) {
        QPoint p(x, y);
        p.setX(qMax(0, qMin(p.x(), area.right() - dialog.width() + 1)));
        p.setY(qMax(0, qMin(p.y(), area.bottom() - dialog.height() + 1)));
        dialog.move(p);
    } else if (area.isValid()) {
        dialog.move(area.center() - dialog.rect().center());
    }
    ok = dialog.exec() == QDialog::Accepted;
    return ok ? dialog.textValue() : initial;
}

bool ClipboardHasText()
{
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    return d && d->hasText();
}

bool ClipboardHasBitmap()
{
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    return d && d->hasImage();
}

void SetClipboardText(const QString& text, int)
{
    QGuiApplication::clipboard()->setText(text);
}

QString GetClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

QString ClipboardFileNames(int firstOnly)
{
    const QMimeData* d = QGuiApplication::clipboard()->mimeData();
    if (!d || !d->hasUrls())
        return QString();
    QString out;
    for (const QUrl& url : d->urls()) {
        if (!url.isLocalFile())
            continue;
        out += url.toLocalFile() + QStringLiteral("\r\n");
        if (firstOnly == 1)
            break;
    }
    return ConvertLineBreaks(out, 0, nullptr, QString());
}
