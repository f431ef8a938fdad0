/*
 * Carries out the small actions behind the HTML panels: choosing pictures, writing image-map
 * coordinates, checking targets and filling fields. The routines keep no state of their own; they
 * look controls up by name at each call, and most do nothing when a control they need is absent.
 * Image-map changes go to the area first and are then shown in its combo and box.
 * registerTagPanelCommands() ties the remaining actions to command names, and these run later,
 * when the host is asked for them.
 */
#include "html/panels/TagPanelRoutines.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStorageInfo>
#include <QTableWidget>
#include <cmath>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/panels/ControlTags.h"
#include "core/panels/ErrorLine.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/OptionsUi.h"
#include "core/routines/DesktopActions.h"
#include "utils/TextPlaces.h"

using controls::findNamed;
using controls::findNamedAs;

namespace {
QString missingTargetMessage(const QString& text)
{
    return nrv::texts().message(35) + QStringLiteral(" (\"") + text + QStringLiteral("\")");
}

// The setting is a list parted by spaces; when it is empty the default list is used, so clearing
// it does not turn the test off.
bool beginsWithAddressPrefix(const QString& text)
{
    QString list = nrv::settings().text(Setting::EditorHyperLinkBrowserPrefixes);
    if (list.isEmpty())
        list = nrv::settings().defaultText(Setting::EditorHyperLinkBrowserPrefixes);
    for (const QString& p : list.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (text.startsWith(p, Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

QString askPicturePath(const QString& folder, const QString& def, const QString& title)
{
    const QString picked = userInput::pickPicture(title, folder);
    if (picked.isEmpty())
        return def;
    // No relative path across file systems: keep the absolute one, and ask when warnings are on.
    const auto volumeOf = [](QString path) {
        // A path that does not exist yet has no volume to ask for, so this climbs to its nearest
        // existing parent. The top of a path is its own parent; that ends the loop with an empty
        // result.
        while (!path.isEmpty() && !QFileInfo::exists(path))
            path = QFileInfo(path).path() == path ? QString() : QFileInfo(path).path();
        return path.isEmpty() ? QString() : QStorageInfo(path).rootPath();
    };
    const QString volume = volumeOf(folder);
    // Two unknown volumes would compare equal, so an empty one counts as different.
    const bool sameVolume = !folder.isEmpty() && !volume.isEmpty() && volume == volumeOf(picked);
    if (sameVolume)
        return QDir(folder).relativeFilePath(picked);
    // With any other value of the setting the absolute path is returned without a question.
    if (nrv::settings().integer(Setting::ProgramAlert) == 1) {
        const QString q = fillPlaces(nrv::texts().message(85), QStringLiteral("\n"));
        if (nrv::messages().ask(q, Question::YesNo) != Answer::Yes)
            return def;
    }
    return picked;
}

QString pathUpToLastSeparator(const QString& path)
{
    // Both separators count, whichever comes last: "a/b\c.png" gives "a/b\", and a bare "c.png"
    // gives an empty text.
    const int at = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return at < 0 ? QString() : path.left(at + 1);
}

void deleteOptimizerTempFiles(QWidget* root)
{
    const QString hint = controls::hintOf(findNamed(root, QStringLiteral("pOptimalTempFile")));
    if (!hint.contains(QLatin1Char('|')))
        return;
    // Only the first two parts are file names to remove; anything after a second "|" is ignored,
    // and so are empty parts.
    for (const QString& f : hint.split(QLatin1Char('|')).mid(0, 2))
        if (!f.isEmpty() && QFileInfo::exists(f))
            QFile::remove(f);
}

QString imageMapCoordsText(const ImageMapArea& a)
{
    QStringList parts;
    if (a.shape == ImageMapArea::Circle) {
        if (a.points.isEmpty())
            return {};
        const QPoint c = a.points[0];
        // With only the centre set, the rim falls on it and the radius is 0.
        const QPoint e = a.points.size() > 1 ? a.points[1] : c;
        const double r = std::hypot(double(e.x() - c.x()), double(e.y() - c.y()));
        // Centre, then rounded radius: centre (10,10) with rim point (13,14) gives "10,10,5".
        return QStringLiteral("%1,%2,%3").arg(c.x()).arg(c.y()).arg(qint64(std::nearbyint(r)));
    }
    // Rectangles and polygons list their points in stored order, as "x,y" pairs; no points give an
    // empty text.
    for (const QPoint& p : a.points)
        parts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(','));
}

void showImageMapAreaCoords(const ImageMapArea* area, QWidget* root)
{
    auto combo = findNamedAs<QComboBox>(root, QStringLiteral("lstim4"));
    if (!combo)
        return;
    // Clearing comes first, so the combo holds one entry at most and a null area leaves it empty.
    combo->clear();
    if (area) {
        combo->addItem(imageMapCoordsText(*area));
        combo->setCurrentIndex(0);
    }
}

bool moveImageMapAreaByKey(ImageMapArea* area, QWidget* root, int qtKey)
{
    if (!area)
        return false;
    QPoint delta;
    switch (qtKey) {
    case Qt::Key_Right:
        delta = {1, 0};
        break;
    case Qt::Key_Left:
        delta = {-1, 0};
        break;
    case Qt::Key_Down:
        delta = {0, 1};
        break;
    case Qt::Key_Up:
        delta = {0, -1};
        break;
    default:
        // Any other key leaves the area and the controls untouched.
        return false;
    }
    // Every point shifts by the same step, so the shape keeps its size; a circle's radius holds
    // because its centre and rim point move together.
    for (QPoint& p : area->points)
        p += delta;
    showImageMapAreaCoords(area, root);
    if (auto box = findNamedAs<QWidget>(root, QStringLiteral("boxim")))
        box->update();
    return true;
}

void selectBackgroundColour(InputPanelHost& host, QLineEdit* edit)
{
    if (auto r = findNamedAs<QAbstractButton>(host.dialog(), QStringLiteral("chk_newbgcolor")))
        r->setChecked(true);
    controls::showNamedColour(edit, host.dialog()->palette());
}

void selectBackgroundPicture(InputPanelHost& host, const ActiveDocument& document)
{
    QWidget* d = host.dialog();
    if (auto r = findNamedAs<QAbstractButton>(d, QStringLiteral("chk_newbg")))
        r->setChecked(true);
    auto edit = findNamedAs<QLineEdit>(d, QStringLiteral("edt_newbg"));
    if (!edit)
        return;
    // A relative entry is resolved against the program's current folder, not the document's.
    const QString full = QFileInfo(edit->text()).absoluteFilePath();
    if (auto group = findNamedAs<QGroupBox>(d, QStringLiteral("gSeged")))
        group->setTitle(full);
    const QString file = document.fileName();
    const QString base = file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
    // The picture is written relative to the document's folder; a document without a file name has
    // no such folder, so the full path stays.
    if (auto picture = findNamedAs<QLineEdit>(d, QStringLiteral("eKep")))
        picture->setText(base.isEmpty() ? full : QDir(base).relativeFilePath(full));
}

void insertChosenAnchor(InputPanelHost& host)
{
    host.runCommand(QStringLiteral("btninsert09Click"));
}

void updateDownloadSortOrder(QWidget* root)
{
    auto combo = findNamedAs<QComboBox>(root, QStringLiteral("lstdwn3"));
    auto box = findNamedAs<QAbstractButton>(root, QStringLiteral("chk_dwn4"));
    if (!combo || !box)
        return;
    // The last entry stands for no sorting. The count is tested because an empty combo has index
    // -1, which would equal count - 1.
    const bool none = combo->count() > 0 && combo->currentIndex() == combo->count() - 1;
    box->setEnabled(!none);
    if (none)
        box->setChecked(false);
}

void checkLinkTarget(InputPanelHost& host)
{
    auto e = findNamedAs<QLineEdit>(host.dialog(), QStringLiteral("edtlnk1"));
    if (!e)
        return;
    const QString t = e->text();
    QString msg;
    // Three kinds of text pass: an empty one, an existing file and one that begins with a listed
    // address prefix. The message then stays empty but is still handed on below.
    if (!t.isEmpty() && !QFileInfo::exists(t) && !beginsWithAddressPrefix(t))
        msg = missingTargetMessage(t);
    showPanelError(host, QStringLiteral("pHivatkozas"), msg);
}

void checkDownloadTarget(InputPanelHost& host)
{
    auto e = findNamedAs<QLineEdit>(host.dialog(), QStringLiteral("edtdwn1"));
    const QString t = e ? e->text() : QString();
    // Stricter than the link check: an empty field is an error here, and an address prefix does
    // not help.
    if (t.isEmpty() || !QFileInfo::exists(t))
        showPanelError(host, QStringLiteral("pLetoltes"), missingTargetMessage(t));
}

bool specialCharWarns(int code)
{
    // The lowest code is 197, so plain ASCII characters do not warn.
    static const int codes[] = {197, 198, 200, 202, 204, 207, 210, 216, 217, 222, 224, 227, 229,
                                230, 232, 234, 236, 239, 240, 241, 242, 248, 249, 254, 255};
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

// The commands keep the dialog's pointer, and one keeps a reference to the host, so both must
// outlive the registrations. Controls are looked up when a command runs, not here.
void registerTagPanelCommands(InputPanelHost& host)
{
    QWidget* d = host.dialog();
    host.registerCommand(QStringLiteral("tblchr1Click"), [d](QObject*) {
        auto grid = findNamedAs<QTableWidget>(d, QStringLiteral("tblchr1"));
        auto big = findNamedAs<QLabel>(d, QStringLiteral("lblchr1"));
        auto warn = findNamedAs<QLabel>(d, QStringLiteral("lblchr2"));
        if (!grid || !big || !grid->currentItem())
            return;
        const QString t = grid->currentItem()->text();
        big->setText(t);
        if (t.isEmpty() || !warn)
            return;
        // Cleared first, so that the warning for an earlier character does not stay beside one
        // that needs none.
        warn->clear();
        warn->setStyleSheet(QString());
        // The grid shows the 8-bit page's characters; their codes there decide.
        const QByteArray bytes = t.toLatin1();
        // The cast matters where char is signed: "è" is 232 and would otherwise read as -24,
        // matching no code in the list.
        const int code = bytes.isEmpty() ? t[0].unicode() : static_cast<unsigned char>(bytes[0]);
        if (specialCharWarns(code)) {
            warn->setStyleSheet(QStringLiteral("color: maroon"));
            warn->setText(nrv::texts().general(46));
        }
    });
    host.registerCommand(QStringLiteral("btn_lnk1Click"), [d](QObject* sender) {
        auto text = findNamedAs<QLineEdit>(d, QStringLiteral("edtlnk1"));
        auto address = findNamedAs<QLineEdit>(d, QStringLiteral("edtlnk2"));
        if (!text || !address)
            return;
        // The sender's tag gives the direction: 1 copies edtlnk2 into edtlnk1, 2 copies back;
        // other tags do nothing.
        if (controls::tagOf(sender) == 1)
            text->setText(address->text());
        else if (controls::tagOf(sender) == 2)
            address->setText(text->text());
    });
    host.registerCommand(QStringLiteral("sgcssfbekerDblClick"), [d](QObject*) {
        auto g = findNamedAs<QTableWidget>(d, QStringLiteral("sgcssfbeker"));
        if (!g || g->currentRow() < 0)
            return;
        auto item = g->item(g->currentRow(), 2);
        bool ok = false;
        const QString v = userInput::input(nrv::texts().word(66), nrv::texts().general(148), item ? item->text() : QString(), ok);
        // Cancelling or entering nothing keeps the old value, so a cell cannot be emptied this
        // way.
        if (!ok || v.isEmpty())
            return;
        // A cell never filled has no item; the table takes ownership of the new one.
        if (!item) {
            item = new QTableWidgetItem;
            g->setItem(g->currentRow(), 2, item);
        }
        item->setText(v);
    });
    host.registerCommand(QStringLiteral("btnok22Click"), [&host, d](QObject* sender) {
        auto c = findNamedAs<QComboBox>(d, QStringLiteral("lsttagpair1"));
        if (c && !c->currentText().trimmed().isEmpty()) {
            // The tag is set before closing, so it is already in place when the dialog ends. A
            // blank pair leaves the dialog open.
            controls::setTag(sender, 1);
            host.dialog()->close();
        }
    });
    host.registerCommand(QStringLiteral("chk_ptrn1Change"), [d](QObject* sender) {
        auto box = qobject_cast<QAbstractButton*>(sender);
        if (auto e = findNamedAs<QPlainTextEdit>(d, QStringLiteral("edt_ptrn2")); e && box)
            e->setLineWrapMode(box->isChecked() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    host.registerCommand(QStringLiteral("lstfileopen1MouseDown"), [d](QObject*) {
        auto l = findNamedAs<QListWidget>(d, QStringLiteral("lstfileopen1"));
        if (l && l->currentItem())
            openAddressInBrowser(l->currentItem()->text());
    });
    // Image insertion: a ticked box fills its attribute column with the pictures' names.
    host.registerCommand(QStringLiteral("chk_inserthtml1Change"), [d](QObject* sender) {
        auto box = qobject_cast<QAbstractButton*>(sender);
        auto grid = findNamedAs<QTableWidget>(d, QStringLiteral("sgimg"));
        if (!box || !box->isChecked() || !grid)
            return;
        // One command serves several boxes: the last character of the box's name chooses the
        // column, "1" for name, "2" for title, anything else for alt.
        const QString n = box->objectName();
        const QString attr = n.endsWith(QLatin1Char('1')) ? QStringLiteral("name")
            : n.endsWith(QLatin1Char('2'))                ? QStringLiteral("title")
                                                          : QStringLiteral("alt");
        // Columns are found by header text, so their order is free; if either is missing nothing
        // is filled.
        int col = -1, src = -1;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString h = grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString();
            if (h == attr)
                col = c;
            if (h == QLatin1String("src"))
                src = c;
        }
        if (col < 0 || src < 0)
            return;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QString path = grid->item(r, src) ? grid->item(r, src)->text() : QString();
            path.replace(QLatin1Char('\\'), QLatin1Char('/'));
            // Only the last suffix goes: "img\cat.small.png" gives "cat.small". The new item
            // replaces what the cell held, including typed text.
            grid->setItem(r, col, new QTableWidgetItem(QFileInfo(path).completeBaseName()));
        }
    });
}
