/*
 * Handlers that find the input dialog's controls by name and keep related controls in step, with a
 * few path and file routines beside them. connectSharedHandlers binds the colour edits, the
 * background edit, two combos and the anchor list; the rest is called directly. For image maps the
 * dialog holds the current area, and a key press moves its points and then rebuilds the coordinate
 * text from them. For the temp file, lst_opt4Change opens the edit group, and pC1Change closes it
 * and puts the typed path into the combo's first entry.
 */
#include "app/options/SharedHandlers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStorageInfo>
#include <cmath>

#include "app/options/ControlTags.h"
#include "app/options/IDialogHost.h"
#include "app/options/TfBeker.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamed;
using dlg::findNamedAs;

// The result is relative only when `folder` and the picture lie under the same volume root. An
// empty folder, or one whose volume cannot be found, leads to the absolute path and its question.
QString KepAd(const QString& folder, const QString& def, const QString& title)
{
    const QString picked = nrv::dialogHost().choosePicture(title, folder);
    if (picked.isEmpty())
        return def;
    // No relative path across file systems: keep the absolute one, and ask when warnings are on.
    const auto volumeOf = [](QString path) {
        // The folder may not exist yet, so the search climbs to the nearest parent that does: for
        // "/data/new/pics" with only "/data" present, the volume of "/data" counts. A path that is
        // its own parent ends the loop with an empty result.
        while (!path.isEmpty() && !QFileInfo::exists(path))
            path = QFileInfo(path).path() == path ? QString() : QFileInfo(path).path();
        return path.isEmpty() ? QString() : QStorageInfo(path).rootPath();
    };
    const QString volume = volumeOf(folder);
    const bool sameVolume = !folder.isEmpty() && !volume.isEmpty() && volume == volumeOf(picked);
    if (sameVolume)
        return QDir(folder).relativeFilePath(picked);
    // With setting 6 off the absolute path is returned without asking.
    if (nrv::settings().OKI(6) == 1) {
        const QString q = LangMes(85).replace(QStringLiteral("%s"), QStringLiteral("\n"));
        // ShowM gives 1 for yes, as every confirmation does.
        if (nrv::messages().ShowM(q, QStringLiteral("confirm")) != 1)
            return def;
    }
    return picked;
}

QString PathUpToLastBackslash(const QString& path)
{
    // The later of the two separators counts, so mixed paths work: "a/b\c.png" gives "a/b\". With
    // neither, both searches give -1 and the result is empty.
    const int at = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return at < 0 ? QString() : path.left(at + 1);
}

// The paths lie in the hint of the panel, parted by "|". Only the first two parts are files to
// remove, and a hint without "|" names none. A file that cannot be removed stays, without a
// message.
void DeleteOptimizerTempFiles(TfBeker& d)
{
    const QString hint = dlg::hintOf(findNamed(&d, QStringLiteral("pOptimalTempFile")));
    if (!hint.contains(QLatin1Char('|')))
        return;
    for (const QString& f : hint.split(QLatin1Char('|')).mid(0, 2))
        if (!f.isEmpty() && QFileInfo::exists(f))
            QFile::remove(f);
}

int UpdateTesterListExtent(TfBeker& d)
{
    auto list = findNamedAs<QListWidget>(&d, QStringLiteral("lstopt2"));
    if (!list)
        return 0;
    int widest = 0;
    const QFontMetrics fm(list->font());
    // The "x" added to each text leaves a little room after the widest one.
    for (int i = 0; i < list->count(); ++i)
        widest = qMax(widest, fm.horizontalAdvance(list->item(i)->text() + QLatin1Char('x')));
    list->setProperty("horizontalExtent", widest);
    return widest;
}

// A circle is kept as its centre and a point on its rim, and written as centre and rounded radius:
// (10,10) and (13,14) give "10,10,5". Other shapes list their points in order: (1,2) and (30,40)
// give "1,2,30,40".
QString imageMapCoordsText(const ImageMapArea& a)
{
    QStringList parts;
    if (a.shape == ImageMapArea::Circle) {
        if (a.points.isEmpty())
            return {};
        const QPoint c = a.points[0];
        // With the centre alone the radius is 0.
        const QPoint e = a.points.size() > 1 ? a.points[1] : c;
        const double r = std::hypot(double(e.x() - c.x()), double(e.y() - c.y()));
        return QStringLiteral("%1,%2,%3").arg(c.x()).arg(c.y()).arg(qint64(std::nearbyint(r)));
    }
    for (const QPoint& p : a.points)
        parts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(','));
}

// The combo shows at most one line; clearing first leaves it empty when there is no current area.
void ShowImageMapAreaCoords(TfBeker& d)
{
    auto combo = findNamedAs<QComboBox>(&d, QStringLiteral("lstim4"));
    if (!combo)
        return;
    combo->clear();
    if (ImageMapArea* a = d.imageMapArea())
    {
        combo->addItem(imageMapCoordsText(*a));
        combo->setCurrentIndex(0);
    }
}

// The key also counts as not handled, and nothing moves, when there is no area or its panel is not
// shown.
bool MoveImageMapAreaByKey(TfBeker& d, int qtKey)
{
    ImageMapArea* a = d.imageMapArea();
    if (!a || !d.panelShown(QStringLiteral("pImageMap")))
        return false;
    QPoint delta;
    switch (qtKey) {
    case Qt::Key_Right: delta = {1, 0}; break;
    case Qt::Key_Left: delta = {-1, 0}; break;
    case Qt::Key_Down: delta = {0, 1}; break;
    case Qt::Key_Up: delta = {0, -1}; break;
    default: return false;
    }
    // Every point gets the same shift, so the shape, and the radius of a circle, stay as they
    // were; y grows downwards.
    for (QPoint& p : a->points)
        p += delta;
    ShowImageMapAreaCoords(d);
    if (auto box = findNamedAs<QWidget>(&d, QStringLiteral("boxim")))
        box->update();
    return true;
}

void edtcolor2Change(TfBeker& d, QLineEdit* edit)
{
    if (auto r = findNamedAs<QAbstractButton>(&d, QStringLiteral("chk_newbgcolor")))
        r->setChecked(true);
    if (!edit)
        return;
    // The text shows in the colour it names, else in the theme's text colour.
    const QString t = edit->text().trimmed();
    QPalette pal = edit->palette();
    // Exactly six hex digits, with or without "#": "ff0000" and "#ff0000" both show red, while
    // "red" or "#fff" keep the theme's colour.
    static const QRegularExpression hex(QStringLiteral("^#?[0-9A-Fa-f]{6}$"));
    if (hex.match(t).hasMatch())
        pal.setColor(QPalette::Text, QColor(QLatin1Char('#') + QString(t).remove(QLatin1Char('#'))));
    else
        pal.setColor(QPalette::Text, d.palette().color(QPalette::Text));
    edit->setPalette(pal);
}

// Typing a path selects its option, shows the absolute path as the group title and puts the path
// relative to the document's folder into the eKep field. Without a document folder that field gets
// the absolute path too.
void edt_newbgChange(TfBeker& d)
{
    if (auto r = findNamedAs<QAbstractButton>(&d, QStringLiteral("chk_newbg")))
        r->setChecked(true);
    auto edit = findNamedAs<QLineEdit>(&d, QStringLiteral("edt_newbg"));
    if (!edit)
        return;
    const QString full = QFileInfo(edit->text()).absoluteFilePath();
    d.gSeged()->setTitle(full);
    const QString base = nrv::dialogHost().documentBaseDir();
    d.eKep()->setText(base.isEmpty() ? full : QDir(base).relativeFilePath(full));
}

// Rewrites entry 0 as the caption with the typed path behind it in brackets and quotes. An empty
// combo has no such entry, hence the early return.
void RelabelTempFileChoice(TfBeker& d)
{
    auto combo = findNamedAs<QComboBox>(&d, QStringLiteral("lst_opt4"));
    auto edit = findNamedAs<QLineEdit>(&d, QStringLiteral("edt_opt4"));
    if (!combo || combo->count() == 0)
        return;
    combo->setItemText(0, LangEgy(187) + QStringLiteral(" (\"") + (edit ? edit->text() : QString()) + QStringLiteral("\")"));
}

void lst_opt4Change(TfBeker& d)
{
    auto combo = findNamedAs<QComboBox>(&d, QStringLiteral("lst_opt4"));
    if (!combo || combo->currentIndex() != 0)
        return;
    // The path can be edited only while no document is open: the edit group then takes the place
    // of grp_opt8. Otherwise the user is at most told so, when setting 6 has messages on.
    if (nrv::dialogHost().documentCount() == 0) {
        if (auto g = findNamedAs<QWidget>(&d, QStringLiteral("grp_opt7")))
            g->show();
        if (auto g = findNamedAs<QWidget>(&d, QStringLiteral("grp_opt8")))
            g->hide();
        if (auto e = findNamedAs<QWidget>(&d, QStringLiteral("edt_opt4")))
            e->setFocus();
    } else if (nrv::settings().OKI(6) == 1) {
        nrv::messages().ShowM(LangMes(115), QStringLiteral("info"));
    }
}

void pC1Change(TfBeker& d, bool senderIsForm)
{
    auto g7 = findNamedAs<QWidget>(&d, QStringLiteral("grp_opt7"));
    // isHidden() tells whether the group itself was hidden, so an open group is also found while
    // its page or the dialog is out of sight.
    if (g7 && !g7->isHidden()) {
        g7->hide();
        if (auto g8 = findNamedAs<QWidget>(&d, QStringLiteral("grp_opt8")))
            g8->show();
        RelabelTempFileChoice(d);
        // Setting the index from code does not emit activated(), the signal lst_opt4Change is
        // bound to, so the group just closed does not open again.
        if (auto combo = findNamedAs<QComboBox>(&d, QStringLiteral("lst_opt4")))
            combo->setCurrentIndex(0);
    }
    auto edit = findNamedAs<QLineEdit>(&d, QStringLiteral("edt_opt4"));
    if (senderIsForm && edit && !edit->text().isEmpty())
        RelabelTempFileChoice(d);
}

void lst_anchr1DblClick(TfBeker& d)
{
    d.runCommand(QStringLiteral("btninsert09Click"));
}

void lstdwn3Change(TfBeker& d)
{
    auto combo = findNamedAs<QComboBox>(&d, QStringLiteral("lstdwn3"));
    auto box = findNamedAs<QAbstractButton>(&d, QStringLiteral("chk_dwn4"));
    if (!combo || !box)
        return;
    // The last entry stands for no choice: with three entries that is index 2. The count check
    // matters because an empty combo has index -1, which equals count - 1.
    const bool none = combo->count() > 0 && combo->currentIndex() == combo->count() - 1;
    box->setEnabled(!none);
    if (none)
        box->setChecked(false);
}

// Controls created later stay unbound, and a second call would bind the handlers twice. The dialog
// is the context object, so the connections end with it.
void connectSharedHandlers(TfBeker& d)
{
    static const char* const colourEdits[] = {
        "edtcolor2", "edtcolor3", "edtcolor4", "edtcolor5", "edtcolor6", "edtcolor11", "edtcolor10",
        "edtcolor12", "edtcolor13", "edtcolor14", "edtcolor15", "edtcolor16", "edtcolor17", "edtcolor19",
        "edtcolor22", "edtcolor23", "edtcolor24", "edtcolor25", "edtopt53", "edtopt69", "edtopt612"};
    TfBeker* dp = &d;
    for (const char* n : colourEdits)
        if (auto e = findNamedAs<QLineEdit>(dp, QString::fromLatin1(n)))
            QObject::connect(e, &QLineEdit::textChanged, dp, [dp, e] { edtcolor2Change(*dp, e); });
    if (auto e = findNamedAs<QLineEdit>(dp, QStringLiteral("edt_newbg")))
        QObject::connect(e, &QLineEdit::textChanged, dp, [dp] { edt_newbgChange(*dp); });
    if (auto c = findNamedAs<QComboBox>(dp, QStringLiteral("lst_opt4")))
        QObject::connect(c, &QComboBox::activated, dp, [dp] { lst_opt4Change(*dp); });
    // Unlike activated() above, this signal also comes when code changes the entry, so the check
    // box follows then too.
    if (auto c = findNamedAs<QComboBox>(dp, QStringLiteral("lstdwn3")))
        QObject::connect(c, &QComboBox::currentIndexChanged, dp, [dp] { lstdwn3Change(*dp); });
    if (auto l = findNamedAs<QListWidget>(dp, QStringLiteral("lst_anchr1")))
        QObject::connect(l, &QListWidget::itemDoubleClicked, dp, [dp] { lst_anchr1DblClick(*dp); });
}
