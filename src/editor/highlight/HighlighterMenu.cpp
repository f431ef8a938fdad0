/*
 * Fills a popup with highlighter choices and carries a choice to the active document. The built-in
 * items, the submenu's files and the definition items all end in choose(), which stores the entry,
 * applies it and emits applied(). Later code counts on the order laid down by the constructor in
 * an empty menu: built-in codes at indexes 0 to 7, the separator, the submenu, then definition
 * items as they are added. Ticks are set separately by checkActiveHighlighter().
 */
#include "editor/highlight/HighlighterMenu.h"

#include "editor/capabilities/ActiveDocument.h"

#include <QActionGroup>
#include <QDir>
#include <QMenu>
#include "editor/control/DocEditor.h"

#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/HighlighterStore.h"
#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/TextTables.h"

namespace {
// A file name as a menu caption: "&" stands for itself ("Bourne & Korn Shell.ini"), not for a
// shortcut letter. The items keep the file name itself in their data.
QString fileCaption(const QString& fileName)
{
    return QString(fileName).replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

HighlighterMenu::HighlighterMenu(QMenu* menu, HighlighterStore& store, const ActiveDocument& document, const ActionRegistry* commands)
    : QObject(menu), m_menu(menu), m_store(store), m_document(document)
{
    static const char* const names[] = {"mihtml", "mihtmlsimple", "mijavascript", "miphp", "micss", "mijava", "mixml", "mitext"};
    auto* group = new QActionGroup(this);
    for (int code = 0; code < 8; ++code) {
        // An action from the table gets no triggered connection here, as its handler is set below.
        // If the table gives none, a plain item takes its place, so the index in m_builtins still
        // equals the code.
        QAction* a = nullptr;
        if (commands && code == 0)
            a = commands->actionToPlace(cmd::mihtml);
        else if (commands && code == 1)
            a = commands->actionToPlace(cmd::mihtmlsimple);
        if (a) {
            menu->addAction(a);
        } else {
            a = menu->addAction(HighlighterChoice::builtinCaption(code));
            a->setObjectName(QString::fromLatin1(names[code]));
            connect(a, &QAction::triggered, this, [this, code] { choose(QString::number(code)); });
        }
        a->setCheckable(true);
        a->setData(QString::number(code));
        group->addAction(a);
        m_builtins.append(a);
    }
    if (commands) {
        const auto editorCommands = commands->forArea<Area::Editor>();
        editorCommands.handle(cmd::mihtml, this, [this] { choose(QStringLiteral("0")); });
        editorCommands.handle(cmd::mihtmlsimple, this, [this] { choose(QStringLiteral("1")); });
        // The settings menu of highlighters ticks the active document's one as the popup does.
        commands->whenMade(cmd::menu::mi_highs, this, [this](QMenu* settingsMenu) {
            // Ticked once now and again before each showing, since the active document can change
            // in between.
            checkActiveHighlighter(m_document.editor());
            connect(settingsMenu, &QMenu::aboutToShow, this, [this] { checkActiveHighlighter(m_document.editor()); });
        });
    }
    menu->addSeparator();
    m_files = menu->addMenu(QStringLiteral("Sz\u00ednkiemel\u0151k"));
    m_files->setObjectName(QStringLiteral("subhigh"));
    connect(m_files, &QMenu::aboutToShow, this, &HighlighterMenu::fillFilesSubmenu);
}

void HighlighterMenu::fillFilesSubmenu()
{
    // Filled anew at each opening, so files added to the folder or removed from it show up without
    // a restart.
    m_files->clear();
    const QStringList files = QDir(HighlighterStore::folder()).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        QAction* a = m_files->addAction(fileCaption(f));
        connect(a, &QAction::triggered, this, [this, f] { choose(f); });
    }
}

void HighlighterMenu::addDefinitionItem(const QString& fileName)
{
    // The documents' records hold built-in codes too: those have their items already.
    bool code = false;
    // A single digit is a code, while a longer number such as "12" counts as a file name.
    fileName.toInt(&code);
    if (fileName.isEmpty() || (fileName.size() == 1 && code))
        return;
    const QList<QAction*> actions = m_menu->actions();
    // Index 8 is the separator and 9 the submenu, whose empty data matches no name. The data is
    // compared because the caption may hold doubled ampersands.
    for (int i = 9; i < actions.size(); ++i)
        if (actions.at(i)->data().toString() == fileName)
            return;
    QAction* a = m_menu->addAction(fileCaption(fileName));
    a->setCheckable(true);
    a->setData(fileName);
    connect(a, &QAction::triggered, this, [this, fileName] { choose(fileName); });
}

void HighlighterMenu::checkActiveHighlighter(DocEditor* editor, int mihighsTag)
{
    const QList<QAction*> actions = m_menu->actions();
    // Definition items are outside the action group, so its exclusivity does not untick them; the
    // ticks are cleared by hand.
    for (QAction* a : actions)
        if (a->isCheckable())
            a->setChecked(false);
    if (!editor)
        return;
    const QString entry = HighlighterStore::editorEntry(editor);
    bool digit = false;
    entry.toInt(&digit);
    // A file entry ticks its own item or, if none was added for it, leaves the menu without a
    // tick; the tag plays no part then.
    if (!entry.isEmpty() && !(entry.size() == 1 && digit)) {
        for (int i = 9; i < actions.size(); ++i)
            if (actions.at(i)->data().toString() == entry) {
                actions.at(i)->setChecked(true);
                return;
            }
        return;
    }
    // A digit in the entry only says that the highlighter is built in; which item is ticked comes
    // from the tag. The initial -1 ticks nothing.
    if (mihighsTag >= 0 && mihighsTag <= 7)
        m_builtins.at(mihighsTag)->setChecked(true);
}

void HighlighterMenu::choose(const QString& entry)
{
    DocEditor* editor = m_document.editor();
    if (!editor) {
        nrv::messages().showBox(nrv::texts().message(161));
        return;
    }
    const QString fileName = editor->property("nrvFileName").toString();
    // Stored first, because applyHighlighter() is given the file name and not the choice itself.
    HighlighterChoice::entries().setEntry(fileName, entry);
    if (entry.size() > 1)
        addDefinitionItem(entry);
    const auto result = HighlighterChoice::applyHighlighter(m_store, true, editor, fileName);
    // Set before the signal, so that a slot calling checkActiveHighlighter() without a tag already
    // works with the new one.
    m_tag = result.tag;
    emit applied(result.name, result.hint, result.tag);
}
