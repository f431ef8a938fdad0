#include "tools/windows/WindowArranger.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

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
    const quint32 own = owner ? quint32(owner->winId()) : 0;

    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("pWindows"));
    dlg.setWindowTitle(caption);
    auto* lay = new QVBoxLayout(&dlg);
    auto* list = new QListWidget(&dlg);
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
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
    lay->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    int tag = 0;
    auto addButton = [&](const QString& text, int value, bool enabled) {
        auto* b = new QPushButton(text, &dlg);
        b->setEnabled(enabled);
        connect(b, &QPushButton::clicked, &dlg, [&dlg, &tag, value] {
            tag = value;
            dlg.accept();
        });
        buttons->addWidget(b);
    };
    addButton(QStringLiteral("Vízszintes"), 1, true);
    addButton(QStringLiteral("Függőleges"), 2, true);
    addButton(QStringLiteral("Visszaállítás"), 3, canRestore());
    auto* cancel = new QPushButton(nrv::texts().word(2), &dlg);
    connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    m_help.setTopic(QStringLiteral("window-resize"));
    dlg.resize(520, 360);
    dlg.exec();

    if (tag == 3) {
        restore();
        return;
    }
    if (tag != 1 && tag != 2)
        return;
    QList<quint32> ticked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ticked.append(list->item(i)->data(Qt::UserRole).toUInt());
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    arrange(ticked, tag, screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
}

void WindowArranger::arrange(const QList<quint32>& windows, int mode, const QRect& workArea)
{
    for (quint32 id : windows)
        m_previous.append({id, X11Windows::geometry(id)});
    if (windows.size() < 2)
        return;
    for (int i = 0; i < windows.size(); ++i)
        X11Windows::restoreAndPlace(windows.at(i), WindowPlacement::tile(mode, i, int(windows.size()), workArea));
}

void WindowArranger::restore()
{
    for (const auto& [id, rect] : std::as_const(m_previous))
        X11Windows::restoreAndPlace(id, rect);
    m_previous.clear();
}
