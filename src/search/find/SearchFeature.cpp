#include "search/find/SearchFeature.h"

#include <QAction>
#include <QCoreApplication>

#include "core/commands/ActionRegistry.h"
#include "core/messages/DisplayTextRules.h"
#include "core/windows/WindowTable.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "search/find/FindCommands.h"
#include "search/find/FindNextCommand.h"
#include "search/find/FindWindow.h"

SearchFeature::SearchFeature(QWidget* window, ActionRegistry& actions, WindowTable& windows, ActiveDocument& document, Help& help,
                             DocumentOpener& opener, DocumentRegistry* documents, std::function<void(FindWindow*)> windowMade)
    : QObject(window), m_actions(actions)
{
    windows.setFactory(QStringLiteral("frmkeres"), [window, &document, &help, &opener, windowMade]() -> QWidget* {
        auto* made = new FindWindow(document, help, opener, window);
        if (windowMade)
            windowMade(made);
        return made;
    });
    m_find = new FindCommands(windows, document, this);
    auto on = [this](const char* name, auto fn) {
        if (QAction* a = m_actions.action(QString::fromLatin1(name)))
            QObject::connect(a, &QAction::triggered, this, fn);
    };
    auto caption = [this](const char* name) {
        QAction* a = m_actions.action(QString::fromLatin1(name));
        return a ? a->text() : QString();
    };
    on("mi_find", [this] { m_find->find(); });
    on("mi_change", [this] { m_find->replace(); });
    m_findNext = std::make_unique<FindNextCommand>(*m_find, document);
    on("mi_findmore", [this, caption] { m_findNext->run(false, frame::cleanCaption(caption("mi_findmore"))); });
    on("mi_findprev", [this, caption] { m_findNext->run(true, frame::cleanCaption(caption("mi_findprev"))); });
    on("mi_gotoline", [this, caption] { m_find->goTo(caption("mi_gotoline")); });
    on("mi_opentip", [this] { showTips(); });
    // A pattern file saved from the editor fills the pattern menu again.
    if (documents)
        connect(documents, &DocumentRegistry::saved, this, [this](Document* d) { m_find->fileSaved(d->path()); });
    // The histories go with the workspace the program closes with.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_find->saveHistories(); });
}

SearchFeature::~SearchFeature() = default;

void SearchFeature::showTips()
{
    QAction* a = m_actions.action(QStringLiteral("mi_opentip"));
    m_find->tips(a ? a->text() : QString());
}
