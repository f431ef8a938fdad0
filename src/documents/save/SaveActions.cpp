#include "documents/save/SaveActions.h"

#include "documents/save/ClosingLogic.h"
#include "documents/save/IDocumentHost.h"
#include "documents/save/IDocumentState.h"
#include "documents/save/SaveCommands.h"
#include "core/Services.h"
#include "core/TextTables.h"

#include <QAction>
#include <QFileDialog>
#include <QKeySequence>
#include <QStringList>
#include <QWidget>

SaveActions::SaveActions(QWidget* window, IDocumentHost& host, std::function<QAction*(const QString&)> existing)
    : QObject(window), m_window(window), m_host(host), m_existing(std::move(existing))
{
    const auto one = [](const char* n) { return QStringList{QString::fromLatin1(n)}; };
    m_save = add(one("mi_save"), LangWords(9), QStringLiteral("Ctrl+S"));
    m_saveAs = add(one("mi_saveas"), QStringLiteral("Mentés más&ként..."), QStringLiteral("Ctrl+Shift+S"));
    m_close = add({QStringLiteral("mi_close"), QStringLiteral("mi_closefile")}, QStringLiteral("&Bezárás"), QStringLiteral("Ctrl+F4"));
    m_closeAll = add(one("mi_closeall"), QStringLiteral("Mind bezárja"), QString());
    m_closeOthers = add(one("mi_closeall2"), QStringLiteral("Akt. kivételével mind bezárja"), QString());
    m_closeMissing = add(one("mi_closeall3"), QStringLiteral("Nem találhatóak bezárása"), QString());
    m_readOnly = add(one("mi_readonly"), QStringLiteral("Írásvédett"), QStringLiteral("Ctrl+L"));
    m_readOnly->setCheckable(true);
    m_reload = add(one("mi_reloadfile"), QStringLiteral("Állomány újratöltése"), QString());

    connect(m_save, &QAction::triggered, this, [this] { SaveCommands(m_host).mi_saveExecute(); });
    connect(m_saveAs, &QAction::triggered, this, [this] { SaveCommands(m_host).MentMaskent(); });
    connect(m_close, &QAction::triggered, this, [this] {
        if (m_host.tabCount() == 0) {
            nrv::messages().ShowInfo(LangMes(161), 0);
            return;
        }
        if (ClosingLogic(m_host).AblakBezar(-1, true, false, true) && m_host.tabCount() == 0)
            emit newDocumentWanted(ClosingLogic::startModeKind(nrv::settings().OKI(28)));
    });
    connect(m_closeAll, &QAction::triggered, this, [this] { ClosingLogic(m_host).mi_closeallExecute(false); });
    connect(m_closeOthers, &QAction::triggered, this, [this] { ClosingLogic(m_host).mi_closeallExecute(true); });
    connect(m_closeMissing, &QAction::triggered, this, [this] { ClosingLogic(m_host).mi_closeall3Execute(); });
    connect(m_reload, &QAction::triggered, this, [this] {
        ClosingLogic closing(m_host);
        bool original = false;
        const QString file = closing.reloadTarget(-1, &original);
        IDocumentState* doc = m_host.document(-1);
        if (file.isEmpty() || !doc || !ClosingLogic::confirmReload(doc->isModified()))
            return;
        emit reloadWanted(file, original);
    });
    connect(m_readOnly, &QAction::triggered, this, [this] {
        SaveCommands(m_host).mi_readonlyExecute();
        syncReadOnly();
    });
}

QAction* SaveActions::add(const QStringList& names, const QString& text, const QString& shortcut)
{
    if (m_existing)
        for (const QString& n : names)
            if (QAction* a = m_existing(n))
                return a;
    auto* a = new QAction(text, m_window);
    a->setObjectName(names.first());
    if (!shortcut.isEmpty()) {
        // Two commands under one key would make the key do nothing.
        const QKeySequence key(shortcut);
        bool taken = false;
        for (QAction* other : m_window->findChildren<QAction*>())
            taken = taken || other->shortcuts().contains(key);
        if (!taken)
            a->setShortcut(key);
    }
    a->setShortcutContext(Qt::WindowShortcut);
    m_window->addAction(a);
    return a;
}

void SaveActions::syncReadOnly()
{
    IDocumentState* doc = m_host.document(-1);
    m_readOnly->setChecked(doc && doc->isReadOnly());
}

QString SaveActions::askSaveFileName(QWidget* parent, const QString& folder, const QString& name,
                                     const QString& filter, int& filterIndex)
{
    // "name|*.a; *.b|..." to Qt's "name (*.a *.b)".
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList qtFilters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty() && parts.at(i + 1).isEmpty())
            continue;
        QString masks = parts.at(i + 1);
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        qtFilters << parts.at(i) + QLatin1String(" (") + masks.simplified() + QLatin1Char(')');
    }
    QFileDialog dialog(parent, QStringLiteral("Mentés másként"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // m[1] asks about an existing file, with the tabs in view.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!qtFilters.isEmpty()) {
        dialog.setNameFilters(qtFilters);
        if (filterIndex >= 1 && filterIndex <= qtFilters.size())
            dialog.selectNameFilter(qtFilters.at(filterIndex - 1));
    }
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    filterIndex = int(qtFilters.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().first();
}
