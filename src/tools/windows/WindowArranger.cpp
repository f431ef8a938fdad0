/*
 * Lets the user tick desktop windows in a modal dialog and has X11Windows tile them over the work
 * area, or puts recorded bounds back. run() carries out the whole command: it lists the windows,
 * waits for the dialog, then acts on the number the pressed button left behind. arrange() records
 * bounds before it moves anything, and restore() replays and clears them. Both work on lists kept
 * in this object, so a later run can still offer the restore.
 */
#include "tools/windows/WindowArranger.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/Help.h"
#include "core/widgets/WindowPlacement.h"
#include "platform/X11Windows.h"
#include "utils/TextPlaces.h"

WindowArranger::WindowArranger(Help& help, QObject* parent) : QObject(parent), m_help(help)
{}

void WindowArranger::run(QWidget* owner, const QString& caption)
{
    if (!X11Windows::available()) {
        nrv::messages().showOperationFailed(caption, QStringLiteral("Ez a funkció csak X11 alatt érhető el, Wayland alatt nem."),
                                            MessageLevel::Warning);
        return;
    }
    nrv::messages().showInfo(fillPlaces(nrv::texts().message(25), caption), MessageLevel::Plain);
    const QList<X11Windows::Info> windows = X11Windows::list();
    if (windows.isEmpty()) {
        // The desktop names no windows (no window manager keeps a list): nothing to arrange.
        nrv::messages().showInfo(caption + QStringLiteral(": nem található átméretezhető ablak."), MessageLevel::Information);
        return;
    }
    // The list ticks the row with this id; without an owner it is 0, which X11 gives to no window,
    // so no row starts ticked.
    const quint32 own = owner ? quint32(owner->winId()) : 0;

    nrv::messages().showInfo(QString(), MessageLevel::Plain);
    int tag = 0;
    // The buttons write their number through the pointer to `tag`, which must outlive the dialog.
    // The smart pointer keeps the dialog alive after exec() returns, because the ticks are still
    // read from its list below.
    std::unique_ptr<QDialog> dialog(makeDialog(owner, caption, windows, own, &tag));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstwin1"));
    m_help.setTopic(QStringLiteral("window-resize"));
    dialog->exec();

    if (tag == 3) {
        restore();
        return;
    }
    // Cancel or closing the dialog leaves `tag` at 0, so the kept titles and bounds stay as they
    // were.
    if (tag != 1 && tag != 2)
        return;
    QList<quint32> ticked;
    m_previousTitles.clear();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) {
            ticked.append(list->item(i)->data(Qt::UserRole).toUInt());
            m_previousTitles.append(list->item(i)->text());
        }
    // The work area comes from the screen the owner is on, then from the primary one; the fixed
    // rectangle only serves when there is no screen at all.
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    arrange(ticked, tag, screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
}

QDialog* WindowArranger::makeDialog(QWidget* owner, const QString& caption, const QList<X11Windows::Info>& windows, quint32 own,
                                    int* choice) const
{
    auto* dlg = new QDialog(owner);
    dlg->setObjectName(QStringLiteral("pWindows"));
    dlg->setWindowTitle(caption);
    auto* lay = new QVBoxLayout(dlg);
    auto* list = new QListWidget(dlg);
    list->setObjectName(QStringLiteral("lstwin1"));
    for (const auto& w : windows) {
        // The title alone: the window's id stays in the item's data.
        auto* item = new QListWidgetItem(w.title.trimmed().isEmpty() ? QStringLiteral("(cím nélküli ablak)") : w.title, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(w.id == own ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, w.id);
        if (w.id == own)
            list->setCurrentItem(item);
    }
    lay->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    auto addButton = [&](QHBoxLayout* row, const char* name, const QString& text, int value, bool enabled) {
        auto* b = new QPushButton(text, dlg);
        b->setObjectName(QString::fromLatin1(name));
        b->setEnabled(enabled);
        // `value` and the pointer are copied into the slot, since it runs long after this lambda's
        // arguments are gone. For example, btn_win2 stores 2, which run() passes on as the tiling
        // mode.
        connect(b, &QPushButton::clicked, dlg, [dlg, choice, value] {
            *choice = value;
            dlg->accept();
        });
        row->addWidget(b);
    };
    addButton(buttons, "btn_win1", QStringLiteral("Vízszintes"), 1, true);
    addButton(buttons, "btn_win2", QStringLiteral("Függőleges"), 2, true);
    buttons->addStretch(1);
    auto* cancel = new QPushButton(nrv::texts().word(2), dlg);
    cancel->setObjectName(QStringLiteral("btncancel_win"));
    connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    // The restore names the windows it would put back.
    auto* restoreRow = new QHBoxLayout;
    // Asking once is enough: the modal dialog is built anew on each run, and the bounds change
    // only after it has closed.
    addButton(restoreRow, "btn_win3", QStringLiteral("Az előző (alábbi felsorolás) átméretezés visszaállítása:"), 3, canRestore());
    restoreRow->addStretch(1);
    auto* previous = new QLineEdit(m_previousTitles.join(QLatin1Char(',')), dlg);
    previous->setObjectName(QStringLiteral("edtwin"));
    previous->setReadOnly(true);
    lay->addLayout(restoreRow);
    lay->addWidget(previous);
    dlg->resize(560, 380);
    return dlg;
}

void WindowArranger::arrange(const QList<quint32>& windows, int mode, const QRect& workArea)
{
    // Bounds are read for the whole list before the first window moves; reading them after tiling
    // would record the new places.
    for (quint32 id : windows)
        m_previous.append({id, X11Windows::geometry(id)});
    if (windows.size() < 2)
        return;
    for (int i = 0; i < windows.size(); ++i)
        X11Windows::restoreAndPlace(windows.at(i), WindowPlacement::tile(mode, i, int(windows.size()), workArea));
}

void WindowArranger::restore()
{
    // The const view lets the loop read the shared list without detaching a copy of it.
    for (const auto& [id, rect] : std::as_const(m_previous))
        X11Windows::restoreAndPlace(id, rect);
    m_previous.clear();
    m_previousTitles.clear();
}
