#include "documents/save/SaveActions.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/save/ClosingLogic.h"
#include "documents/save/SaveCommands.h"
#include "documents/view/DocumentTabs.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

SaveActions::SaveActions(QWidget* window, DocumentTabs& tabs, DocumentDialogs& dialogs,
                         const std::function<QAction*(const QString&)>& existing)
    : QObject(window), m_window(window), m_tabs(tabs), m_documents(tabs.documents()), m_dialogs(dialogs)
{
    const auto one = [](const char* n) { return QStringList{QString::fromLatin1(n)}; };
    m_save = add(existing, one("mi_save"), nrv::texts().word(9), QStringLiteral("Ctrl+S"));
    m_saveAs = add(existing, one("mi_saveas"), QStringLiteral("Mentés más&ként..."), QStringLiteral("Ctrl+Shift+S"));
    m_close =
        add(existing, {QStringLiteral("mi_close"), QStringLiteral("mi_closefile")}, QStringLiteral("&Bezárás"), QStringLiteral("Ctrl+F4"));
    m_closeAll = add(existing, one("mi_closeall"), QStringLiteral("Mind bezárja"), QString());
    m_closeOthers = add(existing, one("mi_closeall2"), QStringLiteral("Akt. kivételével mind bezárja"), QString());
    m_closeMissing = add(existing, one("mi_closeall3"), QStringLiteral("Nem találhatóak bezárása"), QString());
    m_readOnly = add(existing, one("mi_readonly"), QStringLiteral("Írásvédett"), QStringLiteral("Ctrl+L"));
    m_readOnly->setCheckable(true);
    m_reload = add(existing, one("mi_reloadfile"), QStringLiteral("Állomány újratöltése"), QString());

    connect(m_save, &QAction::triggered, this, [this] { SaveCommands(m_documents, m_dialogs).save(); });
    connect(m_saveAs, &QAction::triggered, this, [this] { SaveCommands(m_documents, m_dialogs).saveAs(); });
    connect(m_close, &QAction::triggered, this, &SaveActions::closeActive);
    connect(m_closeAll, &QAction::triggered, this, [this] { ClosingLogic(m_documents, m_dialogs).closeAll(false); });
    connect(m_closeOthers, &QAction::triggered, this, [this] { ClosingLogic(m_documents, m_dialogs).closeAll(true); });
    connect(m_closeMissing, &QAction::triggered, this, [this] { ClosingLogic(m_documents, m_dialogs).closeMissing(); });
    connect(m_reload, &QAction::triggered, this, [this] {
        Document* doc = m_documents.active();
        if (ClosingLogic::reloadTarget(doc).isEmpty() || !ClosingLogic::confirmReload(doc->isModified()))
            return;
        emit reloadWanted(doc);
    });
    connect(m_readOnly, &QAction::triggered, this, [this] {
        SaveCommands(m_documents, m_dialogs).toggleReadOnly();
        syncReadOnly();
    });
    connect(&m_documents, &DocumentRegistry::activeChanged, this, &SaveActions::syncReadOnly);
}

QAction* SaveActions::add(const std::function<QAction*(const QString&)>& existing, const QStringList& names, const QString& text,
                          const QString& shortcut)
{
    if (existing)
        for (const QString& n : names)
            if (QAction* a = existing(n))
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

void SaveActions::closeActive()
{
    if (m_tabs.count() == 0) {
        nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Plain);
        return;
    }
    bool closed = true;
    if (Document* doc = m_tabs.documentAt(-1))
        closed = ClosingLogic(m_documents, m_dialogs).close(doc, true);
    else
        m_tabs.closeTab(-1); // a tab still waiting for its file
    if (closed && m_tabs.count() == 0)
        emit newDocumentWanted(ClosingLogic::startModeKind(nrv::settings().integer(Setting::ProgramStartMode)));
}

void SaveActions::syncReadOnly()
{
    const Document* doc = m_documents.active();
    m_readOnly->setChecked(doc && doc->isReadOnly());
}
