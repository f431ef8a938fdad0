/*
 * Carries out the formatting and insert commands of the HTML tools on the active document. The
 * constructor ties command ids to handlers; those that insert code get it as a string from the
 * formatting functions or from a numbered template and hand it to the markup or template inserter,
 * while the line comment toggle writes into the buffer itself. The heading and character menus are
 * filled when they are made, and choosing an item there also changes what the menu's repeat entry
 * inserts. Those repeat values and the last comment language are the state that lasts from one
 * command to the next.
 */
#include "html/formatting/FormattingCommands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/InputPanels.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/contextmenu/ContextMenuHost.h"
#include "core/panels/ControlTags.h"
#include "core/settings/Settings.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangDefinitions.h"
#include "html/formatting/CharacterPanel.h"
#include "html/insertion/MarkupInserter.h"
#include "html/insertion/TemplateInsertion.h"
#include "platform/DesktopLauncher.h"
#include "utils/TextPlaces.h"

namespace {
// Items of the language definitions: the single-line comment marker, the block's begin and end.
constexpr int kSingleLineComment = 9;
constexpr int kBlockCommentBegin = 10;
constexpr int kBlockCommentEnd = 11;
// The heading command's insertion puts the caret before the end tag ("</h1>").
constexpr int kHeadingCaretBack = 5;
// The entity menu's last item opens the reference page of the special characters.
constexpr int kMoreCharactersTag = 1;
// The character table's template: Shift on its command opens it in the template editor.
constexpr int kCharacterTemplate = 29;
const char kMoreCharactersPage[] = "HTML_Special_Characters.html";
} // namespace

FormattingCommands::FormattingCommands(QWidget* window, ActionRegistry& actions, ActiveDocument& document, Services services)
    : QObject(window), m_window(window), m_actions(actions), m_document(document), m_services(std::move(services))
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    // The caller may leave the clock empty; insertDate calls it without a check, so it has to be
    // filled in here.
    if (!m_services.today)
        m_services.today = [] { return QDate::currentDate(); };
    // The lambda holds its own copy of the table row, since the loop reference is gone when the
    // command runs. The copied row still points to the parameter text, which must therefore
    // outlive this object.
    for (const formatting::TemplateCommand& c : formatting::templateCommands())
        htmlCommands.handle(c.action, this,
                            [this, c] { runTemplateCommand(c.entry, QString::fromLatin1(c.parameters), c.caretBack, c.select); });
    // The first entry of the heading and the character menus repeats the one chosen last: its
    // caption says so ("Ismét: á"), its data holds what it inserts.
    for (const auto id : {cmd::mi_heading, cmd::mi_hunchar})
        if (m_actions.contains(id))
            setRepeated(id, controls::cleanCaption(m_actions.text(id)));
    htmlCommands.handle(cmd::mi_heading, this, [this] { insertHeading(); });
    // The stored text may be a whole caption, so the first character alone is inserted. With false
    // as the second argument, repeating leaves the caption as it is.
    htmlCommands.handle(cmd::mi_hunchar, this, [this] {
        if (editableDocument())
            insertEntities(m_repeatedCharacter.left(1), false);
    });
    htmlCommands.handle(cmd::mi_comment, this, [this] { insertComment(QString()); });
    // Until a comment has been set the stored language is empty, and the repeat then acts like the
    // plain comment command.
    htmlCommands.handle(cmd::mi_commentrep, this, [this] { insertComment(m_lastCommentLanguage); });
    htmlCommands.handle(cmd::mi_datetime, this, [this] { insertDate(); });
    htmlCommands.handle(cmd::mi_projects, this, [this] { showProjects(); });
    htmlCommands.handle(cmd::mi_character, this, [this] { showCharacterTable(); });
    // The heading and character items are made when their menus first open (or are asked for).
    m_actions.whenMade(cmd::menu::mi_headingmenu, this, [this](QMenu* menu) { fillHeadingMenu(menu); });
    m_actions.whenMade(cmd::menu::mi_huncharmenu, this, [this](QMenu* menu) { fillEntityMenu(menu); });
}

// By the time this gives null the user has already seen the reason, so callers just return. The
// two cases have different texts: no document at all, and a read-only one.
EditorView* FormattingCommands::editableDocument() const
{
    EditorView* e = m_document.view();
    if (!e) {
        nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Information);
        return nullptr;
    }
    if (e->isReadOnly()) {
        nrv::messages().showInfo(nrv::texts().message(82), MessageLevel::Plain);
        return nullptr;
    }
    return e;
}

void FormattingCommands::runTemplateCommand(int entry, const QString& parameters, int caretBack, bool select)
{
    EditorView* e = editableDocument();
    if (!e)
        return;
    // The selected text travels along as the text to wrap, so the template inserter gets it
    // together with the caret rule.
    m_services.templates.insertTemplate(entry, parameters, {.caretBack = caretBack, .wrap = e->selText(), .select = select});
}

void FormattingCommands::contributeMenus(ContextMenuHost& menus)
{
    connect(this, &FormattingCommands::commandRecorded, &menus, &ContextMenuHost::record);
    // A recorded step finds its item before the menu was ever opened.
    menus.findRunTimeItems(AutoMenuOwner::Headings, this, [this](int level) {
        // Asking for the menu makes it if need be, which runs fillHeadingMenu and so fills the
        // hash read next; the returned menu itself is not needed. An unknown level gives a null
        // item.
        m_actions.menu(cmd::menu::mi_headingmenu);
        return m_headingItems.value(level);
    });
    menus.findRunTimeItems(AutoMenuOwner::SpecialCharacters, this, [this](int place) {
        m_actions.menu(cmd::menu::mi_huncharmenu);
        return m_characterItems.value(place);
    });
}

void FormattingCommands::fillHeadingMenu(QMenu* menu)
{
    for (int level = 1; level <= formatting::kHeadingLevels; ++level) {
        const QString tag = QStringLiteral("H%1").arg(level);
        auto* item = menu->addAction(nrv::texts().word(102) + QStringLiteral(" <") + tag + QLatin1Char('>'));
        item->setObjectName(QStringLiteral("_miheadingauto%1").arg(level));
        m_headingItems.insert(level, item);
        item->setStatusTip(tag);
        // The data holds the bare tag because the visible text also has a translated word and
        // brackets. For level 2 the data is "H2", from which headingCode makes "<h2></h2>".
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, item] {
            // The repeat value must be set first: insertHeading takes no argument and reads the
            // level from it.
            setRepeated(cmd::mi_heading, item->data().toString());
            emit commandRecorded(item);
            insertHeading();
        });
    }
}

void FormattingCommands::insertHeading()
{
    EditorView* e = editableDocument();
    if (!e || !m_actions.contains(cmd::mi_heading))
        return;
    m_services.markup.leavePreview();
    // The caret goes back over the five characters of the end tag, "</h2>" for example, and so
    // stands between the two tags. The figure holds because the levels have a single digit.
    m_services.markup.insertAtCaret({.code = formatting::headingCode(m_repeatedHeading), .caretBack = kHeadingCaretBack});
}

void FormattingCommands::setRepeated(OwnedId<Area::Html> id, const QString& value)
{
    (qstrcmp(id.name, cmd::mi_heading.name) == 0 ? m_repeatedHeading : m_repeatedCharacter) = value;
    // The ampersand is doubled in a copy, as Qt would otherwise take it as the mark of a shortcut
    // letter. The stored value keeps the single one, since it is what gets inserted.
    m_actions.setText(id, fillPlaces(nrv::texts().general(326), QString(value).replace(QLatin1Char('&'), QStringLiteral("&&"))));
}

void FormattingCommands::fillEntityMenu(QMenu* menu)
{
    const QString characters = formatting::entityMenuCharacters();
    for (int i = 0; i < characters.size(); ++i) {
        // The characters stand as they are: "&" would make "<" an accelerator.
        auto* item = menu->addAction(characters.at(i));
        // Places count from 1 in both the object name and the hash, so the character at index 0 is
        // found again as number 1.
        item->setObjectName(QStringLiteral("_mihuncharauto%1").arg(i + 1));
        m_characterItems.insert(i + 1, item);
        connect(item, &QAction::triggered, this, [this, item] {
            // The check comes before insertEntities, which does not look at the document itself.
            // Without an editable document the repeat entry therefore stays unchanged and nothing
            // is recorded.
            if (!editableDocument())
                return;
            if (insertEntities(item->text().left(1), true))
                emit commandRecorded(item);
        });
    }
    // The item below the separator is not entered in m_characterItems, so it cannot be found by a
    // place number.
    menu->addSeparator();
    auto* more = menu->addAction(QLatin1Char('<') + nrv::texts().general(120) + QLatin1Char('>'));
    more->setObjectName(QStringLiteral("_mihuncharmore"));
    controls::setTag(more, kMoreCharactersTag);
    connect(more, &QAction::triggered, this, [this] { showMoreCharacters(); });
}

// Callers make sure beforehand that the document can be edited. The caption is updated before the
// test for empty code, so false means that nothing was inserted, not that nothing was remembered.
bool FormattingCommands::insertEntities(const QString& text, bool remember)
{
    const QString code = formatting::htmlEntities(text);
    if (remember && m_actions.contains(cmd::mi_hunchar))
        setRepeated(cmd::mi_hunchar, text);
    if (code.isEmpty())
        return false;
    m_services.markup.insertMarkup({.code = code, .select = false});
    return true;
}

void FormattingCommands::showMoreCharacters()
{
    // The reference page comes with the offline documentation; without it the character table
    // offers the same characters.
    QString folder = nrv::settings().text(Setting::ReferencesReferenceListDir);
    // The folder setting may be written with backslashes; the path is put together with forward
    // slashes, which Qt expects.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString page = ProgramFolders::dataPath(folder + QLatin1Char('/') + QLatin1String(kMoreCharactersPage));
    if (QFileInfo(page).isFile()) {
        nrv::launcher().openUrl(QUrl::fromLocalFile(page));
        return;
    }
    m_actions.trigger(cmd::mi_character);
}

void FormattingCommands::insertComment(const QString& requested)
{
    EditorView* e = editableDocument();
    if (!e)
        return;
    LangDefinitions& defs = m_services.definitions;
    const QString language = requested.isEmpty() ? defs.ActualProgLanguage : requested;
    if (language.isEmpty() || LangDefinitions::isGeneralMode(language)) {
        // With no usable language nothing is inserted yet; the user is asked for one, and the
        // choice can come back through the `requested` parameter.
        emit sharedMenuWanted(17, false);
        return;
    }
    // Whether there is a selection decides the kind of marker, so the same language can get its
    // line marker at a bare caret and its block markers around selected text.
    const formatting::CommentMarkers markers = formatting::commentMarkers(
        language, defs.languageDefinitionItem(language, kSingleLineComment), defs.languageDefinitionItem(language, kBlockCommentBegin),
        defs.languageDefinitionItem(language, kBlockCommentEnd), e->selAvail());
    if (markers.isEmpty()) {
        nrv::messages().showInfo(QStringLiteral("A(z) \"%1\" nyelvhez nincs megjegyzésjel megadva.").arg(language), MessageLevel::Warning);
        return;
    }
    // Stored only once markers have been found, so the repeat command does not take over a
    // language that has none.
    m_lastCommentLanguage = language;
    m_services.markup.leavePreview();
    if (e->selAvail())
        m_services.markup.insertMarkup({.code = formatting::toggledSelection(e->selText(), markers)});
    else
        toggleLineComment(e, markers);
    e->takeFocus();
}

// Toggles the comment on the caret's line by replacing the whole line text. The selection mode is
// set to Normal for the edit and put back at the end, so an early return added in between would
// have to restore it too.
void FormattingCommands::toggleLineComment(EditorView* editor, const formatting::CommentMarkers& markers)
{
    const SelectionMode mode = editor->selectionMode();
    editor->setSelectionMode(SelectionMode::Normal);
    const BufferCoord caret = editor->caretXY();
    const formatting::LineToggle toggle = formatting::toggledLine(editor->buffer().lineText(caret.Line), markers);
    editor->beginUpdate();
    editor->buffer().setLineText(caret.Line, toggle.line);
    // Columns start at 1 and may stand one behind the last character, so a line of 5 characters
    // allows 1 to 6. If the shift is -2 and the caret is in column 1, the sum is -1 and the caret
    // is held at 1. The limit comes from the new line, which is why the text is set first.
    editor->setCaretXY({qBound(1, caret.Char + toggle.caretShift, int(toggle.line.size()) + 1), caret.Line});
    editor->endUpdate();
    editor->setSelectionMode(mode);
}

void FormattingCommands::insertDate()
{
    // In a document that takes code the date goes in at once; otherwise the date texts to copy
    // or insert elsewhere come as a menu.
    EditorView* e = m_document.view();
    // This does not use editableDocument, because a missing or read-only document leads to the
    // menu here and not to a message. The menu opens at the mouse without a document and at the
    // caret with a read-only one.
    if (!e || e->isReadOnly()) {
        emit sharedMenuWanted(7, !e);
        return;
    }
    // The clock is asked at each insertion, so a program left running past midnight puts in the
    // new date.
    m_services.markup.insertMarkup({.code = formatting::dateStamp(m_services.today())});
}

void FormattingCommands::showProjects()
{
    const QString projects = ProgramFolders::dataPath(QStringLiteral("Projects"));
    // If the "Projects" folder does not exist, the data folder itself is shown.
    const QString folder = QFileInfo(projects).isDir() ? projects : ProgramFolders::dataPath(QString());
    m_services.opener.showInFilePanel(QDir(folder).absolutePath() + QLatin1Char('/'));
}

void FormattingCommands::showCharacterTable()
{
    // The order counts: without an editable document the template service is not asked at all.
    if (!editableDocument() || !m_services.templates.dialogMayRun(kCharacterTemplate, true))
        return;
    m_services.markup.leavePreview();
    // The cast gives null if the panel delivered under this name is of another type, and the
    // command then ends quietly.
    auto* panel = qobject_cast<CharacterPanel*>(m_services.panels.inputPanel(QStringLiteral("pKarakter")));
    if (!panel)
        return;
    panel->run(controls::cleanCaption(m_actions.text(cmd::mi_character)));
    m_document.focusEditor();
}
