/*
 * Ties the structure panel to the document tabs, the commands and the settings. refresh() picks
 * the language for the active document, gets its page from pageFor() and starts a parse; when that
 * ends, followCaret() selects the node at the caret. In the other direction, activate() takes a
 * node to the editor by previewing, selecting or inserting. Both directions set m_moving while
 * they work, so that a caret move made by one does not set off the other. m_parsed keeps the text
 * revision each document had at its last parse, which lets documentShown() reuse a tree that is
 * still current.
 */
#include "html/outline/OutlineFeature.h"

#include <QAction>
#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeView>

#include "core/capabilities/RangePreview.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/settings/AutoRefreshFlags.h"
#include "core/widgets/StyleIcon.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangDefinitions.h"
#include "html/outline/OutlineDefinitions.h"
#include "html/outline/OutlinePage.h"
#include "html/outline/OutlinePanel.h"
#include "html/outline/OutlineSnippet.h"

namespace {
// Also the panel's title when mi_overview is not registered, and the title of the options menu.
const QString kCategory = QStringLiteral("Áttekintő");
// The commands mioverview1Execute handles.
constexpr OwnedId<Area::Html> kCommands[] = {cmd::mioverview1,  cmd::mi_overview2, cmd::mi_overview3, cmd::mi_overview4,
                                             cmd::mi_overview5, cmd::mi_overview6, cmd::mi_overview7, cmd::mi_overview9};
} // namespace

OutlineFeature::OutlineFeature(LangDefinitions& defs, QMainWindow* window, ActionRegistry& actions, DocumentTabs& tabs, QMenu* modeMenu)
    : QObject(window), m_defs(defs), m_window(window), m_actions(actions), m_tabs(tabs), m_modeMenu(modeMenu)
{
    // The commands are QActions once a menu, a key or the panel's tool bar needs them.
    static const QHash<QString, QStyle::StandardPixmap> pictures = {
        {QStringLiteral("mioverview1"), QStyle::SP_BrowserReload},
        {QStringLiteral("mi_overview5"), QStyle::SP_ArrowDown},
        {QStringLiteral("mi_overview6"), QStyle::SP_ArrowUp},
        {QStringLiteral("mi_overview2"), QStyle::SP_ArrowRight},
        {QStringLiteral("mi_overview9"), QStyle::SP_FileDialogListView},
    };
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    for (const auto name : kCommands) {
        m_actions.whenMade(name, this, [](QAction* a) {
            a->setProperty("category", kCategory);
            // Without an icon theme the style's own pictures stand for them, in the menus too.
            giveStylePictures({a}, pictures);
        });
        htmlCommands.handle(name, this, [this, name] { runCommand(name); });
    }

    // Without mi_overview the panel is still made but stays hidden, as nothing here would show it;
    // runCommand() then turns every command down.
    const bool show = m_actions.contains(cmd::mi_overview);
    m_panel = new OutlinePanel(
        show ? frame::cleanCaption(m_actions.text(cmd::mi_overview)) : kCategory,
        [this] {
            // The tool bar: refresh | expand, collapse | follow the caret, grouped view.
            QList<QAction*> bar;
            // A null id stands for a separator.
            for (ActionId name : std::initializer_list<ActionId>{cmd::mioverview1, ActionId{nullptr}, cmd::mi_overview5, cmd::mi_overview6,
                                                                 ActionId{nullptr}, cmd::mi_overview2, cmd::mi_overview9}) {
                if (!name.name) {
                    // A separator goes in only after a real action, so the bar never starts with
                    // one or shows two in a row when commands are missing: without mioverview1 the
                    // first separator is dropped.
                    if (!bar.isEmpty() && bar.last())
                        bar << nullptr;
                } else if (QAction* a = m_actions.actionToPlace(name)) {
                    bar << a;
                }
            }
            return bar;
        },
        [this] {
            auto* options = new QMenu(kCategory, m_window);
            for (ActionId name : {cmd::mi_overview4, cmd::mi_overview7, cmd::mi_overview3})
                if (QAction* a = m_actions.actionToPlace(name))
                    options->addAction(a);
            return options;
        },
        window);
    window->addDockWidget(Qt::RightDockWidgetArea, m_panel);
    m_panel->hide();

    if (show) {
        htmlCommands.handleToggled(cmd::mi_overview, this, [this](bool on) {
            // Worked out before m_shownOnce is set below. The width is given at the first showing
            // only, so a width the user drags later survives hiding and showing the panel.
            const bool first = on && !m_shownOnce;
            m_panel->setVisible(on);
            if (first) {
                // Wide enough for a tag with an attribute or a function with its parameters.
                m_shownOnce = true;
                m_window->resizeDocks({m_panel}, {300}, Qt::Horizontal);
            }
            // The tree is not kept up while the panel is hidden, so each showing parses the active
            // document anew.
            if (on)
                refresh();
        });
        // Closed by its own button: the command's tick goes, the document takes the focus.
        connect(m_panel, &OutlinePanel::closedByUser, this, [this] {
            m_actions.setCheckedQuietly(cmd::mi_overview, false);
            if (DocEditor* e = m_tabs.editor(-1))
                e->setFocus();
        });
    }

    // The caret takes the tree along.
    connect(&tabs, &DocumentTabs::editorCreated, this, &OutlineFeature::followEditor);
    // editorCreated reports only editors made from now on; those already open are connected here.
    for (int i = 0; i < tabs.count(); ++i)
        if (DocEditor* e = tabs.editor(i))
            followEditor(e);
    connect(&tabs, &DocumentTabs::tabActivated, this, &OutlineFeature::documentShown);
    connect(&tabs.documents(), &DocumentRegistry::closed, this, [this](Document* d) {
        // The key is a bare pointer: if it stayed, a later document at the same address could pass
        // for one already parsed.
        m_parsed.remove(d);
        m_panel->removePage(m_panel->pageOf(d));
    });
    connect(&tabs.documents(), &DocumentRegistry::renamed, this, [this](Document* d, const QString&) {
        if (OutlinePage* page = m_panel->pageOf(d))
            page->setHint(d->hasFile() ? d->path() : d->caption());
    });
    applySettings();
}

OutlineFeature::~OutlineFeature()
{
    // Parses still running end before the trees they fill go.
    if (m_panel && m_panel->contentsMade())
        for (int i = 0; i < m_panel->pages()->count(); ++i)
            if (auto* page = qobject_cast<OutlinePage*>(m_panel->pages()->widget(i)))
                page->stopParse();
}

bool OutlineFeature::checked(ActionId name) const
{
    return m_actions.isChecked(name);
}

void OutlineFeature::applySettings()
{
    // The ticks are set from the stored values, where only "1" (spaces around it ignored) means
    // on. mi_overview4 and mi_overview7 come from the same setting as opposites, so exactly one of
    // them is on after loading.
    const auto set = [this](ActionId name, bool on) { m_actions.setCheckedQuietly(name, on); };
    const auto flag = [](Setting s) { return nrv::settings().text(s).trimmed() == QLatin1String("1"); };
    set(cmd::mi_overview2, flag(Setting::OverviewAutoJump));
    set(cmd::mi_overview4, flag(Setting::OverviewSelect));
    set(cmd::mi_overview7, !flag(Setting::OverviewSelect));
    set(cmd::mi_overview9, flag(Setting::OverviewGroupedView));
}

OutlinePage* OutlineFeature::activePage() const
{
    return m_panel->pageOf(m_tabs.documentAt(-1));
}

// Returns the document's page, making and wiring it on first use. Later calls give the same page,
// so the signals are connected once per page.
OutlinePage* OutlineFeature::pageFor(Document* document)
{
    if (OutlinePage* page = m_panel->pageOf(document))
        return page;
    OutlinePage::Texts texts;
    const TextTables& t = nrv::texts();
    texts.stop = t.word(76);
    texts.progress = t.word(141);
    texts.empty = t.word(94);
    texts.all = t.word(158);
    texts.broken = t.message(175);
    if (m_actions.contains(cmd::mi_tidycontrol))
        texts.brokenHint = frame::cleanCaption(m_actions.text(cmd::mi_tidycontrol));
    texts.filterHint = QStringLiteral("Szűrés");
    auto* page = new OutlinePage(document, m_panel->nextNumber(), texts, m_panel->pages());
    page->setHint(document->hasFile() ? document->path() : document->caption());
    connect(page, &OutlinePage::nodeActivated, this, [this, page](int node, bool returnFocus) { activate(page, node, returnFocus); });
    // Moving through the tree updates a preview that is already shown but does not open one;
    // opening is left to activate().
    connect(page, &OutlinePage::nodeChanged, this, [this, page](int node) {
        if (m_rangePreview && m_rangePreview->filePreviewShown())
            previewNode(page, node);
    });
    // followCaret() does nothing while a page is parsing, so the node at the caret is chosen once
    // the tree is complete.
    connect(page, &OutlinePage::parseFinished, this, &OutlineFeature::followCaret);
    connect(page, &OutlinePage::markupCheckRequested, this, [this] {
        // The registered command is used when it is enabled; otherwise the request goes out as
        // this object's own signal for a listener to answer.
        if (m_actions.isEnabled(cmd::mi_tidycontrol))
            m_actions.trigger(cmd::mi_tidycontrol);
        else
            emit markupCheckRequested();
    });
    m_panel->addPage(page);
    return page;
}

OutlineLanguage OutlineFeature::definition() const
{
    // A document without a file gives an empty name here, so in the automatic modes keyForMode()
    // has only that to go by and takes "html" when no language is found for it.
    const Document* document = m_tabs.documentAt(-1);
    const QString file = document && document->hasFile() ? document->path() : QString();
    return OutlineDefinitions::resolved(m_defs, OutlineDefinitions::keyForMode(m_defs, m_defs.modeCaption(), file));
}

void OutlineFeature::askForMode()
{
    // Only the part of the tool tip before the first "|" is shown: "Mode|Choose a mode" would give
    // "Mode".
    const QString hint = m_modeMenu ? frame::cleanCaption(m_modeMenu->toolTip().section(QLatin1Char('|'), 0, 0)) : QString();
    nrv::messages().showInfo(nrv::texts().message(2) + QLatin1Char('\n') + nrv::texts().message(92) + QLatin1Char('\n') + hint,
                             MessageLevel::Warning);
    if (m_modeMenu)
        m_modeMenu->popup(QCursor::pos());
}

// Parses the active document into its page. False when there is no document, or when the mode has
// no definition, in which case the user is asked for a mode; true means the parse was started, not
// that it has ended.
bool OutlineFeature::refresh()
{
    DocEditor* editor = m_tabs.editor(-1);
    Document* document = m_tabs.documentAt(-1);
    if (!editor || !document)
        return false;
    const OutlineLanguage language = definition();
    if (language.name.isEmpty()) {
        askForMode();
        return false;
    }
    OutlinePage* page = pageFor(document);
    m_panel->showPage(page);
    // On unless the setting is "0", so an empty value counts as on, unlike the flags in
    // applySettings().
    page->setColoured(nrv::settings().text(Setting::ProgramColoredControls).trimmed() != QLatin1String("0"));
    // Noted as the parse starts: if revision 12 is parsed and the text goes on to 13,
    // documentShown() sees the difference and parses again.
    m_parsed.insert(document, document->buffer().revision());
    const OutlineParser::Mode mode = checked(cmd::mi_overview9) ? OutlineParser::Mode::Grouped : OutlineParser::Mode::Tree;
    page->startParse(editor->buffer().text(), language, OutlineDefinitions::allLanguages(m_defs), mode, this);
    return true;
}

// Runs after the click has already changed a checkable command's tick, so isChecked() gives the
// new state. The order of the tests matters: expanding and collapsing work on the existing tree
// and need no language, so they come before the test for a definition.
void OutlineFeature::runCommand(ActionId command)
{
    const QString name = QString::fromLatin1(command.name);
    // The check a click flipped goes back when the command cannot act.
    const auto refuse = [this, command] { m_actions.setCheckedQuietly(command, !m_actions.isChecked(command)); };
    if (!m_panel->isVisible()) {
        refuse();
        return;
    }
    if (name == QLatin1String("mi_overview5") || name == QLatin1String("mi_overview6")) {
        if (OutlinePage* page = m_panel->currentPage())
            name.endsWith(QLatin1Char('5')) ? page->expandAll() : page->collapseAll();
        return;
    }
    if (definition().name.isEmpty()) {
        refuse();
        askForMode();
        return;
    }
    if (name == QLatin1String("mioverview1")) {
        refresh();
        return;
    }
    const bool on = m_actions.isChecked(command);
    if (name == QLatin1String("mi_overview2")) {
        nrv::settings().setFlag(Setting::OverviewAutoJump, on);
        if (on)
            followCaret();
    } else if (name == QLatin1String("mi_overview4") || name == QLatin1String("mi_overview7")) {
        // One double-click mode at a time.
        if (on)
            m_actions.setChecked(name == QLatin1String("mi_overview4") ? cmd::mi_overview7 : cmd::mi_overview4, false);
        // One setting holds the pair: the tick of mi_overview4 is stored, and applySettings()
        // derives mi_overview7 from it.
        nrv::settings().setFlag(Setting::OverviewSelect, checked(cmd::mi_overview4));
    } else if (name == QLatin1String("mi_overview3") || name == QLatin1String("mi_overview9")) {
        if (name == QLatin1String("mi_overview9"))
            nrv::settings().setFlag(Setting::OverviewGroupedView, on);
        // refresh() reads the tick of mi_overview9 to choose between the grouped and the plain
        // tree, so a change of view needs a new parse. The tick of mi_overview3 is not stored in
        // the settings here.
        refresh();
    }
}

// Selects the node at the start of the selection. The hold of mi_overview3 is tested in
// followEditor() and not here, so the end of a parse still brings the tree to the caret while it
// is held.
void OutlineFeature::followCaret()
{
    // The tree's own activation moves the caret: it must not move the tree again.
    if (m_moving || !m_panel->isVisible() || !checked(cmd::mi_overview2))
        return;
    DocEditor* editor = m_tabs.editor(-1);
    OutlinePage* page = activePage();
    if (!editor || !page || page->isParsing())
        return;
    m_panel->showPage(page);
    m_moving = true;
    page->selectNodeAt(editor->selStart());
    m_moving = false;
}

void OutlineFeature::documentShown()
{
    if (!m_panel->isVisible())
        return;
    Document* document = m_tabs.documentAt(-1);
    if (!document)
        return;
    OutlinePage* page = m_panel->pageOf(document);
    // A text edited since its tree was built is parsed again.
    if (!page || !m_parsed.contains(document) || m_parsed.value(document) != document->buffer().revision()) {
        // No followCaret() is needed on this path: refresh() shows the page, and parseFinished
        // does the rest.
        refresh();
        return;
    }
    m_panel->showPage(page);
    followCaret();
}

void OutlineFeature::followEditor(DocEditor* editor)
{
    connect(editor, &DocEditor::cursorPositionChanged, this, [this, editor] {
        // The tree stays where it is while it is held (mi_overview3).
        if (editor == m_tabs.editor(-1) && !checked(cmd::mi_overview3))
            followCaret();
    });
}

void OutlineFeature::refreshAfterEdits()
{
    // Tested before refresh(), which would otherwise parse for a hidden panel and could bring up
    // the question about the mode.
    if (checked(cmd::mi_overview) && m_panel->isVisible() && AutoRefreshFlags::current(AutoRefreshFlags::Overview))
        refresh();
}

// Carries out a double-click or similar activation on a node. The early returns leave the focus
// where it is, even with returnFocus set.
void OutlineFeature::activate(OutlinePage* page, int node, bool returnFocus)
{
    Document* document = page->document();
    const OutlineTree* tree = page->tree();
    if (!document || !tree || node < 0 || node >= tree->size())
        return;
    // The tab's document first: opened or activated (nothing more when that fails).
    if (m_tabs.documentAt(-1) != document) {
        const int tab = m_tabs.tabOf(document);
        if (tab < 0)
            return;
        m_tabs.activateTab(tab);
        // Asked again because activating the tab may not have succeeded; the node's positions must
        // not be applied to another document's text.
        if (m_tabs.documentAt(-1) != document)
            return;
    }
    // Taken by value, so the steps below do not read the tree while they move the caret or change
    // the text.
    const OutlineNode n = tree->node(node);
    DocEditor* editor = m_tabs.editor(-1);
    if (n.language.isEmpty() || !editor)
        return;
    // The checks in their order: the file preview, then selecting, then inserting.
    if (checked(cmd::mi_filepreview) && m_rangePreview) {
        previewNode(page, node);
    } else if (checked(cmd::mi_overview4)) {
        if (n.start >= 0 && n.start <= editor->buffer().textLength()) {
            m_moving = true;
            editor->setSelStart(int(n.start));
            // The node's positions date from the parse and the text may have become shorter since.
            // The length is cut to what is left: in a text of 100, a node at 90 with length 25
            // selects 10.
            editor->setSelLength(int(qMin<qint64>(n.length, editor->buffer().textLength() - n.start)));
            editor->ensureCursorPosVisible();
            m_moving = false;
        }
    } else if (checked(cmd::mi_overview7)) {
        const OutlineSnippet snippet = OutlineSnippet::forNode(n);
        if (snippet.text.isEmpty())
            return;
        if (editor->isReadOnly()) {
            nrv::messages().showInfo(nrv::texts().message(82), MessageLevel::Warning);
            return;
        }
        m_moving = true;
        // Read before the replacement, while it still marks where the snippet will begin. With 40
        // here and a caretOffset of 5 the caret lands at 45; a negative offset leaves it where the
        // replacement put it.
        const int at = editor->selStart();
        editor->replaceSelectedText(snippet.text);
        if (snippet.caretOffset >= 0)
            editor->setSelStart(at + snippet.caretOffset);
        m_moving = false;
    }
    if (returnFocus)
        editor->setFocus();
}

// Shows the node's range in the file preview; false when nothing was shown. Called from activate()
// and, while the preview is open, on each change of node, so it checks the command and the index
// itself.
bool OutlineFeature::previewNode(OutlinePage* page, int node)
{
    Document* document = page->document();
    const OutlineTree* tree = page->tree();
    if (!m_rangePreview || !checked(cmd::mi_filepreview) || !document || !tree || node < 0 || node >= tree->size())
        return false;
    const OutlineNode n = tree->node(node);
    // An empty range is refused here, though activate() accepts one when selecting.
    if (n.language.isEmpty() || n.start < 0 || n.length <= 0)
        return false;
    m_rangePreview->previewRange(document->path(), document->text(), n.start, n.length);
    return true;
}
