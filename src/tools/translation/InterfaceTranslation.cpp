/*
 * Puts the translation editor into the window table as a factory, so it is made on demand, and
 * opens it on command. A newly made editor is filled before it is shown; one already in the table
 * is only brought forward.
 */
#include "tools/translation/InterfaceTranslation.h"

#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/windows/WindowTable.h"
#include "tools/translation/TranslationWindow.h"

const QString& InterfaceTranslation::windowName()
{
    static const QString name = QStringLiteral("frmtranslate");
    return name;
}

InterfaceTranslation::InterfaceTranslation(ActionRegistry& actions, WindowTable& windows, TranslationTargets& targets, QObject* parent)
    : QObject(parent), m_windows(windows)
{
    windows.setFactory(windowName(), [&windows, &targets]() -> QWidget* { return new TranslationWindow(windows.owner(), targets); });
    actions.forArea<Area::Tools>().handle(cmd::mi_programtranslate, this, [this] { openEditor(); });
}

void InterfaceTranslation::openEditor()
{
    // Asked before create(), because afterwards the table holds the window in either case.
    const bool made = m_windows.window(windowName()) != nullptr;
    if (!m_windows.create(windowName()))
        return;
    auto* editor = qobject_cast<TranslationWindow*>(m_windows.window(windowName()));
    if (!editor)
        return;
    // start() rebuilds all rows, so a repeated call would wipe the grids of an editor in use.
    if (!made)
        editor->start();
    editor->show();
    editor->raise();
    editor->activateWindow();
}
