/*
 * Registers one callable per developer list with the panel; registering gathers no data. Most
 * callables reach their data through the main window, while the rest use static functions and need
 * no window. Parts that may be absent, such as the backups or the help window, are tested inside
 * the callable, so they may appear or go after registration. Such a list then comes out empty.
 * Pairs are written as one line with an equals sign between the two halves.
 */
#include "app/StartupSequence.h"

#include <QToolBar>

#include "app/BackupWiring.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "app/FeatureSet.h"
#include "app/MainWindow.h"
#include "app/MainWindowCapabilities.h"
#include "app/frame/DeveloperPanel.h"
#include "app/frame/MessageCentre.h"
#include "core/LoadedFiles.h"
#include "core/TextTables.h"
#include "documents/backup/BackupService.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/reopen/ReopenMenus.h"
#include "documents/workspace/DocumentWorkspace.h"
#include "documents/workspace/WorkspaceStore.h"
#include "editor/highlight/HighlighterList.h"
#include "editor/highlight/HighlighterStore.h"
#include "html/tagdialogs/TagReEdit.h"
#include "preview/TestProgramList.h"
#include "preview/help/HelpWindow.h"
#include "tools/userprograms/UserCommandTable.h"

namespace {
QStringList textTableLines()
{
    const TextTables& t = TextTables::instance();
    // Pairing table and letter in one row keeps them from drifting apart; the order of the rows is
    // the order of the output.
    const struct
    {
        TextTables::Table table;
        const char* letter;
    } tables[] = {{TextTables::General, "e"}, {TextTables::Messages, "m"}, {TextTables::Words, "w"}, {TextTables::Tips, "t"}};
    QStringList lines;
    for (const auto& table : tables)
        for (int n = 0; n < t.lineCount(table.table); ++n)
            lines << QString::fromLatin1(table.letter) + QString::number(n) + QLatin1Char('=') + t.line(table.table, n);
    return lines;
}
} // namespace

// The developer panel's internal lists, each read from the part of the program that keeps it
// when it is clicked. A list whose keeper this program does not have stays disabled.
void StartupSequence::feedDeveloperLists(DeveloperPanel& panel)
{
    // Capturing this reference by reference binds the callables to the window itself, not to the
    // local name. They stay valid after this method returns, for as long as the window lives, and
    // do not hold the StartupSequence.
    MainWindow& w = m_window;
    panel.setListSource(QStringLiteral("Status2log"), [&w] { return w.messageCentre().eventLog().lines(); });
    panel.setListSource(QStringLiteral("lstShowedTips"), [&w] { return w.messageCentre().tips().shown(); });
    panel.setListSource(QStringLiteral("lstShowTipsQueue"), [&w] { return w.messageCentre().tips().queue(); });
    panel.setListSource(QStringLiteral("lstShowedTipsWithCaption"), [&w] { return w.messageCentre().tips().shownWithCaption(); });
    panel.setListSource(QStringLiteral("loadfilelist"), [] { return loadedFileList(); });
    // The context menus are looked up again at each call, so a null pointer gives an empty list
    // instead of a crash.
    panel.setListSource(QStringLiteral("lstUsedActions"),
                        [&w] { return w.features().contextMenus ? w.features().contextMenus->history().entries() : QStringList(); });
    panel.setListSource(QStringLiteral("Ujranyit"),
                        [&w] { return w.documents() ? w.documents()->reopen().list().entries() : QStringList(); });
    // The log is kept as one text, so it is cut at the line ends. Empty parts are dropped:
    // "a\n\nb\n" gives two rows, not four.
    panel.setListSource(QStringLiteral("lstbcklog"), [&w] {
        return w.features().backups ? w.features().backups->service().log().text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                    : QStringList();
    });
    panel.setListSource(QStringLiteral("programs"), [&w] {
        QStringList names;
        const UserCommandTable& table = w.capabilities().userCommandTable();
        // No row is filtered out, so row i of the list belongs to row i of the command table.
        for (int i = 0; i < table.rowCount(); ++i)
            names << table.row(i).value(0);
        return names;
    });
    panel.setListSource(QStringLiteral("toolbars"), [&w] {
        QStringList names;
        for (QToolBar* bar : w.actionRegistry().toolBars())
            names << bar->objectName() + QLatin1Char('=') + bar->windowTitle();
        return names;
    });
    // Documents kept sealed under a key: their names, never the keys.
    panel.setListSource(QStringLiteral("lstencriptedfiles"), [&w] {
        // Either flag is enough to list a document, so one whose own state and file state differ
        // still appears.
        QStringList files;
        if (w.documents())
            for (const Document* d : w.documents()->documents().documents())
                if (d->isScrambled() || d->fileIsScrambled())
                    files << d->path();
        return files;
    });
    // The highlighter files and the file types each is for.
    panel.setListSource(QStringLiteral("highfiletypes"),
                        [] { return Highlighters::build({}, HighlighterStore::folder(), false, QString()).entries; });
    // Goes from the current workspace's name to its file and from there to the file names, without
    // asking the window which documents are open.
    panel.setListSource(QStringLiteral("loadedfiles_inspace"),
                        [] { return WorkspaceStore::filesOf(WorkspaceStore::fileOf(WorkspaceStore::currentName())); });
    // The backup index: each file and its folder of copies.
    panel.setListSource(QStringLiteral("lstbck"), [&w] {
        QStringList lines;
        if (BackupWiring* backups = w.features().backups)
            for (const BackupStore::Entry& e : backups->service().store().entries())
                lines << e.file + QLatin1Char('=') + e.folder;
        return lines;
    });
    panel.setListSource(QStringLiteral("lsttestprograms"), [&w] { return w.capabilities().testPrograms().programs(); });
    // The help window's list of online help addresses, once the window is made.
    panel.setListSource(QStringLiteral("OnlineHelp"), [&w] {
        // findChild searches the window's whole object tree, so the help window is found only
        // while it is a descendant of the main window; otherwise the result is null and the list
        // empty.
        const auto* help = w.findChild<HelpWindow*>();
        return help ? help->listedEntries() : QStringList();
    });
    // The attributes each tag dialog shows of its tag.
    panel.setListSource(QStringLiteral("tagprop"), [] {
        QStringList lines;
        // One line per tag, with its attributes separated by blanks: a tag x with attributes a and
        // b gives "x=a b".
        for (const QString& tag : tagReEdit::dialogTags())
            lines << tag + QLatin1Char('=') + tagReEdit::knownAttributes(tag).join(QLatin1Char(' '));
        return lines;
    });
    panel.setListSource(QStringLiteral("texts"), [] { return textTableLines(); });
}
