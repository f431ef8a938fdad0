/*
 * Connects the documents to the shared context menu: it asks for the menus from the tab bar, the
 * open command and the save button, and carries out the items chosen there. What an item acts on
 * travels as text in its hint, such as a tab index or a folder, and is read back in the handlers.
 * A filter on the whole application adds the copy popup to lists and grids, and copied rows come
 * back as a new document.
 */
#include "documents/DocumentMenuItems.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/widgets/RowCopy.h"
#include "documents/load/OpenCommands.h"
#include "documents/load/TabOpener.h"
#include "documents/save/SaveCommands.h"
#include "documents/view/DocumentTabs.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/contextmenu/ContextMenuHost.h"

DocumentMenuItems::DocumentMenuItems(ContextMenuHost& menus, ActionRegistry& actions, DocumentWorkspace& documents, QObject* parent)
    : QObject(parent), m_documents(documents)
{
    // A right click on a document tab: its close item and the tabs used last.
    QTabBar* bar = documents.tabs().page()->tabBar();
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this, [&menus, bar](const QPoint& at) {
        // A click beside the tabs gives -1 and shows no menu.
        if (const int index = bar->tabAt(at); index >= 0)
            menus.show(24, {}, true, QString::number(index));
    });
    // A folder named to the open command: the folder commands at the caret.
    connect(&documents.openCommands(), &OpenCommands::folderMenuRequested, this, [&menus] { menus.show(38, {}, false); });
    // The save button's drop-down: the folders to save in (`misave1`).
    menus.addDropDown(cmd::mi_save, QStringLiteral("misave1"), 23);
    menus.handle(UniversalCommand::SaveAsIn, this, [this](const UniversalMenuItem& item, Qt::KeyboardModifiers) {
        SaveCommands(m_documents.documents(), m_documents.dialogs()).saveAs(item.hint);
    });
    menus.handle(UniversalCommand::CloseTab, this, [this](const UniversalMenuItem& item, Qt::KeyboardModifiers) {
        // The index was fixed when the menu opened, and tabs may have gone since; text that is no
        // number or an index past the end closes nothing.
        bool ok = false;
        const int index = item.hint.toInt(&ok);
        if (ok && index >= 0 && index < m_documents.tabs().count())
            m_documents.tabs().closeTab(index);
    });
    menus.handle(UniversalCommand::ActivateTab, this,
                 [this](const UniversalMenuItem& item, Qt::KeyboardModifiers) { m_documents.tabs().activateEntry(item.hint); });
    menus.handle(UniversalCommand::ComparisonPage, this, [&actions](const UniversalMenuItem& item, Qt::KeyboardModifiers) {
        actions.trigger(item.hint == QLatin1String("1") ? cmd::micompare7 : cmd::micompare6);
    });

    // Every grid and list of the program gets its copy popup.
    m_copyPopups = new CopyPopupFilter(this);
    connect(m_copyPopups, &CopyPopupFilter::copied, this, [this](const QString& text) {
        TabOpener::NewOptions options;
        options.initialText = text;
        m_documents.opener().openNew(QLatin1Char('t'), options);
    });
    connect(m_copyPopups, &CopyPopupFilter::plainRightClicked, this, [] { nrv::messages().showTip(23); });
    qApp->installEventFilter(m_copyPopups);
}

DocumentMenuItems::~DocumentMenuItems()
{
    // The filter is a child and is deleted only after this body, so it is taken off the
    // application first.
    qApp->removeEventFilter(m_copyPopups);
}
