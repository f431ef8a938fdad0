/*
 * Runs Qt file dialogs with Windows-style filters and enlarges them when they first show. The open
 * and save functions refuse a missing folder, set up a dialog with the filters from
 * dialogNameFilters, and take the first file chosen. Sizing happens apart from them: the event
 * filter installed by fitFileDialogsWhenShown sees a QFileDialog's show event and calls fit.
 */
#include "platform/FileDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

namespace {
// Qt wants patterns parted by blanks: "*.htm;*.html" becomes "*.htm *.html", and "*.txt;*.*"
// becomes "*.txt *".
QString qtPattern(const QString& windowsPattern)
{
    QString p = windowsPattern;
    p.replace(QLatin1Char(';'), QLatin1Char(' '));
    // "*.*" means every file, also those without a dot.
    QStringList parts = p.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& s : parts)
        if (s == QLatin1String("*.*"))
            s = QStringLiteral("*");
    return parts.join(QLatin1Char(' '));
}

QString allFilesEntry()
{
    // Qt matches files by the part in parentheses; the text before it is the label.
    return QStringLiteral("*.* (*)");
}

void fit(QFileDialog& dialog)
{
    // The mark lives on the dialog itself, so one that is hidden and shown again keeps the size
    // the user gave it.
    if (dialog.property("nrvFitted").toBool())
        return;
    dialog.setProperty("nrvFitted", true);
    const QFontMetrics metrics = dialog.fontMetrics();
    const QRect screen = dialog.screen() ? dialog.screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    // With characters 8 pixels wide, 110 of them make 880: taken whole on a screen 1920 wide, but
    // cut to 720 on one 800 wide. expandedTo() never makes the dialog smaller.
    const QSize wanted(std::min(metrics.averageCharWidth() * 110, screen.width() * 9 / 10),
                       std::min(metrics.height() * 30, screen.height() * 8 / 10));
    dialog.resize(dialog.size().expandedTo(wanted));
    // The child names are those inside Qt's own dialog; where a child is not found, its step is
    // skipped. The splitter shares out its real width by these sizes, so they need not add up to
    // it.
    if (auto* places = dialog.findChild<QSplitter*>(QStringLiteral("splitter")); places && places->count() == 2)
        places->setSizes({metrics.averageCharWidth() * 22, dialog.width()});
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Size, type and date as wide as their longest usual texts; the name takes the rest.
        const int widths[] = {0, metrics.horizontalAdvance(QStringLiteral("999,99 KiB")) + 16,
                              metrics.horizontalAdvance(QStringLiteral("HTML document")) + 24,
                              metrics.horizontalAdvance(QStringLiteral("2026. 12. 31. 23:59:59")) + 16};
        QHeaderView* header = details->header();
        // Column 0 is left to the stretch mode below, and the bound of 4 is the length of the
        // widths array.
        for (int column = 1; column < header->count() && column < 4; ++column)
            header->resizeSection(column, widths[column]);
        // Otherwise the last column would also claim the spare width meant for the name.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

class FileDialogFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                fit(*dialog);
        // The event goes on to the dialog, which still has to handle its own showing.
        return false;
    }
};
} // namespace

void fitFileDialogsWhenShown()
{
    // Repeated calls install one filter only. A call before the application object exists does
    // nothing and leaves a later call free to install it.
    static FileDialogFitter* fitter = nullptr;
    if (!fitter && qApp) {
        fitter = new FileDialogFitter(qApp);
        qApp->installEventFilter(fitter);
    }
}

QString dialogFilterText(const QString& filter)
{
    if (filter.isEmpty())
        return QStringLiteral("*.*|*.*");
    return filter + QLatin1Char('|') + filter + QStringLiteral("|*.*|*.*");
}

QStringList dialogNameFilters(const QString& filter)
{
    if (filter.isEmpty())
        return {allFilesEntry()};
    return {filter + QStringLiteral(" (") + qtPattern(filter) + QLatin1Char(')'), allFilesEntry()};
}

QString forceExtension(const QString& fileName, const QString& extension)
{
    if (fileName.isEmpty() || extension.isEmpty())
        return fileName;
    const QString ext = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    const QFileInfo fi(fileName);
    const QString name = fi.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "a.tar.gz" with "zip" gives "a.tar.zip". A dot in first place
    // starts a hidden name, not an extension, so ".profile" gives ".profile.zip".
    const QString stem = dot > 0 ? name.left(dot) : name;
    // The folder part is cut from the text as given, so a relative path stays relative and dots in
    // folder names are not touched.
    const QString dir = fileName.left(fileName.size() - name.size());
    return dir + stem + ext;
}

QString selectOpenFile(QWidget* parent, const QString& folder, const QString& filter, const QString& fileName, const QString& extension,
                       bool multiSelect, const QString& title)
{
    // An empty folder passes this check; only a named one that is not a folder ends the call.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return {};
    QFileDialog dlg(parent);
    if (!title.isEmpty())
        dlg.setWindowTitle(title);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dlg.setDirectory(folder);
    dlg.setNameFilters(dialogNameFilters(filter));
    if (!fileName.isEmpty())
        dlg.selectFile(fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    // An empty extension leaves the chosen name unchanged.
    return forceExtension(dlg.selectedFiles().first(), extension);
}

QString selectSaveFile(QWidget* parent, const QString& folder, const QString& fileName, const QString& filter, const QString& title)
{
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return {};
    QFileDialog dlg(parent);
    if (!title.isEmpty())
        dlg.setWindowTitle(title);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Accepts a name that does not exist yet, which a new file needs.
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setSizeGripEnabled(true);
    if (!folder.isEmpty())
        dlg.setDirectory(folder);
    dlg.setNameFilters(dialogNameFilters(filter));
    if (!fileName.isEmpty())
        dlg.selectFile(fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

QString selectFolder(QWidget* parent, const QString& start, const QString& caption)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}
