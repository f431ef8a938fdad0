/*
 * Connects the editor area's commands to the active document: zoom, word wrap, printing, export,
 * insertions, checksums, colours, templates and highlighter definitions. The constructor registers
 * the handlers, and each looks up the active editor only when its command runs, so a change of tab
 * needs no new connection. Commands that write into the document go through a check for a
 * read-only editor, and input panels are fetched from the host by name. The template editor is the
 * longest path: it runs a modal dialog, then saves, switches or opens files according to the
 * dialog's result code.
 */
#include "editor/EditorFeature.h"

#include <QAction>
#include <QColorDialog>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUuid>

#include "core/widgets/DialogColours.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/settings/CodeTemplates.h"
#include "core/settings/Settings.h"
#include "core/panels/ControlTags.h"
#include "editor/commands/AccentPanel.h"
#include "editor/commands/StyleTextPanel.h"
#include "editor/commands/WordWrap.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "editor/highlight/HighlighterChooserPanel.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/highlight/HtmlEditorConfig.h"
#include "editor/highlight/IniHighlighter.h"
#include "editor/highlight/PageScanner.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/spelling/SpellPanel.h"
#include "editor/export/ExportCommands.h"
#include "editor/templates/TemplateEditorDialog.h"
#include "editor/templates/TemplateVariants.h"
#include "platform/InputAndClipboard.h"
#include "utils/ColorForms.h"
#include "utils/ColorTexts.h"
#include "utils/TextPlaces.h"
#include "core/routines/FailureMessages.h"

namespace {

// The number holds red in its lowest byte, then green, then blue: 255 is pure red and 16711680
// (255 * 65536) pure blue.
QColor toQColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
// The reverse of toQColor: red 1, green 2, blue 3 give 1 + 512 + 196608 = 197121. Alpha is
// dropped.
int fromQColor(const QColor& c)
{
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

QString featureCrlf()
{
    return QStringLiteral("\r\n");
}

// Why the templates were not written: the file of setting 199 could not be read at loading.
const QString kUnreadableTemplateFile = QStringLiteral(" - A sablonfájl nem olvasható volt, ezért nem íródott felül: ");

} // namespace

EditorFeature::EditorFeature(LangDefinitions& defs, WindowHost& host, const HtmlPageExport* htmlExport)
    : QObject(host.parentWidget()),
      m_defs(defs),
      m_host(host),
      m_window(host.parentWidget()),
      m_actions(host.actions()),
      m_document(host.activeDocument()),
      m_opener(host.documentOpener()),
      m_help(host.help()),
      m_htmlExport(htmlExport)
{
    const auto editorCommands = m_actions.forArea<Area::Editor>();
    // Wraps a function that needs an editor into a command handler: the active editor is looked up
    // at each run, and without one the user is told so. The function is captured by value because
    // this local wrapper is gone when the command runs.
    auto editor = [this](auto fn) {
        return [this, fn] {
            if (DocEditor* e = m_document.editor())
                fn(e);
            else
                showNoDocument();
        };
    };
    editorCommands.handle(cmd::mi_fontup, this, editor([](DocEditor* e) { e->look().zoomIn(); }));
    editorCommands.handle(cmd::mi_fontdown, this, editor([](DocEditor* e) { e->look().zoomOut(); }));
    editorCommands.handle(cmd::mi_fontorigo, this, editor([](DocEditor* e) { e->look().zoomTo(0); }));
    // The test asks whether there is a result at all, not whether it is true: wrapping just
    // switched off arrives as a held false and still clears the check mark. An empty result leaves
    // the mark as it was.
    editorCommands.handle(cmd::mi_wordwrap, this, [this] {
        if (const std::optional<bool> wrapped = toggleWordWrap(m_document.tabEditor(), true, nullptr))
            m_actions.setChecked(cmd::mi_wordwrap, *wrapped);
    });

    // Printing and export of the active document.
    editorCommands.handle(cmd::mi_print, this, editor([this](DocEditor* e) {
                              ExportCommands::printDocument(e, false, m_document.caption(), m_window, m_document.fileName());
                          }));
    // Differs from the print command above only in the second argument.
    editorCommands.handle(cmd::mi_printnow, this, editor([this](DocEditor* e) {
                              ExportCommands::printDocument(e, true, m_document.caption(), m_window, m_document.fileName());
                          }));
    const struct
    {
        OwnedId<Area::Editor> name;
        int kind;
    } exports[] = {
        {cmd::mi_exporthtml, ExportCommands::Html},
        {cmd::mi_exportrtf, ExportCommands::Rtf},
        {cmd::mi_exporttex, ExportCommands::Tex},
        {cmd::mi_exportclipboard, ExportCommands::Clipboard},
    };
    // The kind is copied into each handler, as the table lives only until the constructor ends.
    for (const auto& x : exports)
        editorCommands.handle(x.name, this, [this, kind = x.kind] {
            ExportCommands::exportDocument(m_document.editor(), kind, m_document.fileName(), m_window, ExportCommands::askWithSaveDialog,
                                           m_htmlExport);
        });

    editorCommands.handle(cmd::mi_insertguid, this, [this] {
        // Without a document, or with a read-only one, nothing happens and no message comes. The
        // identifier replaces the selection in upper case with its braces, 38 characters in all.
        if (DocEditor* e = editableEditor()) {
            e->replaceSelectedText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
            e->setFocus();
        }
    });
    // Checksums of the selection. MD5 is no password hash: it is offered as a checksum only.
    auto digest = [this](QCryptographicHash::Algorithm algorithm) {
        DocEditor* e = editableEditor();
        if (!e) {
            // No editable editor can mean no document or a read-only one. Only the first is
            // reported; a read-only document is left alone without a message.
            if (!m_document.editor())
                showNoDocument();
            return;
        }
        if (!e->selAvail()) {
            nrv::messages().showInfo(nrv::texts().message(2) + featureCrlf() + QStringLiteral("Jelöld ki a szöveget!"),
                                     MessageLevel::Information);
            return;
        }
        // The checksum is taken over the selection's UTF-8 bytes, whatever encoding the document
        // is saved in, so accented text may give another value than a tool run on the file. The
        // selection is replaced by lower-case hex digits: 32 for MD5, 64 for SHA-256.
        e->replaceSelectedText(QString::fromLatin1(QCryptographicHash::hash(e->selText().toUtf8(), algorithm).toHex()));
    };
    // Despite its id this command decrypts nothing: it replaces the selection with its MD5
    // checksum.
    editorCommands.handle(cmd::mi_decrypt, this, [digest] { digest(QCryptographicHash::Md5); });
    editorCommands.handle(cmd::mi_insertsha256, this, [digest] { digest(QCryptographicHash::Sha256); });
    // The paste choices come in the shared context menu.
    editorCommands.handle(cmd::mi_pastespecial, this, [this] {
        if (m_document.editor())
            emit sharedMenuRequested(25, false);
    });
    editorCommands.handle(cmd::mi_color, this, [this] { colourDialog(); });
    // Both commands share one method: false edits the template used last, true shows the list of
    // template files.
    editorCommands.handle(cmd::mi_cdechange, this, [this] { editTemplates(false); });
    editorCommands.handle(cmd::mi_cdechange2, this, [this] { editTemplates(true); });

    editorCommands.handle(cmd::mi_specchars, this, [this] {
        // A panel the host does not give leaves the command without effect; the panel commands
        // below work the same way.
        if (auto accents = panel<AccentPanel>("pEkezetatiras"))
            accents->runCommand(controls::cleanCaption(m_actions.text(cmd::mi_specchars)));
    });
    editorCommands.handle(cmd::mi_highlightwords2, this, [this] {
        if (auto* styles = panel<StyleTextPanel>("pActualStyle"))
            styles->run(m_document.editor(), m_document.fileName(), m_actions.text(cmd::mi_highlightwords2));
    });
    editorCommands.handle(cmd::mi_spell2, this, [this] {
        // Titled as the command the user chose, from the menu or the spelling panel.
        if (auto spelling = panel<SpellPanel>("pSpell"))
            spelling->run(controls::cleanCaption(m_actions.text(cmd::mi_spell2)));
    });
    // The relative font sizes of the shared menu, for an editable document.
    editorCommands.handle(cmd::mi_font2, this, [this] {
        if (editableEditor())
            emit sharedMenuRequested(5, false);
    });
    // Special characters in the editors: the check mark is setting 100, which every editor
    // reads when it is configured; the active one is configured again at once.
    m_actions.setChecked(cmd::mi_specialchars, nrv::settings().flag(Setting::EditorSpecialChars));
    editorCommands.handle(cmd::mi_specialchars, this, [this](bool on) {
        // The setting is stored before the editor is configured again, since configuring reads it.
        nrv::settings().setFlag(Setting::EditorSpecialChars, on);
        if (DocEditor* e = m_document.editor())
            HtmlEditorConfig::configureForHtml(e, false);
    });
    editorCommands.handle(cmd::mihighligteropen, this, [this] { openHighlighterDefinition(); });
    editorCommands.handle(cmd::mihighligterhelp, this, [this] { m_help.openPage(QStringLiteral("highlight")); });
    editorCommands.handle(cmd::mi_highligtersall, this, [this] {
        if (!m_document.editor())
            return;
        // Ctrl is a shortcut to the definition itself, but only for a highlighter made from a
        // definition file. With another one the command goes on to the list as if Ctrl were not
        // held.
        if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier) && activeDefinitionHighlighter()) {
            openHighlighterDefinition();
            return;
        }
        // This one definition file stands for the whole set: if it is missing, the download is
        // offered instead of the list.
        if (QFileInfo::exists(HighlighterStore::folder() + QStringLiteral("/Text files.ini")))
            listHighlighterFiles(1);
        else
            HighlighterChooserPanel::requestDownload();
    });
}

// Null when the active document's highlighter does not come from a definition file; callers use
// that as the test.
const IniHighlighter* EditorFeature::activeDefinitionHighlighter() const
{
    return ScannerLexer::definitionHighlighterOf(m_document.editor());
}

// Opens the definition file of the active highlighter and passes on a search text for the entry
// that colours the character at the caret. A missing document and a highlighter without a
// definition file each get their own message.
void EditorFeature::openHighlighterDefinition()
{
    DocEditor* e = m_document.editor();
    if (!e) {
        nrv::messages().showBox(QStringLiteral("Nincs megnyitott dokumentum."), Notice::Information);
        return;
    }
    const IniHighlighter* high = activeDefinitionHighlighter();
    if (!high) {
        nrv::messages().showBox(QStringLiteral("Az aktuális dokumentum színkiemelője nem definíciós állományból készült."),
                                Notice::Information);
        return;
    }
    // The entry of the token under the caret is found by its foreground colour.
    auto* lexer = qobject_cast<ScannerLexer*>(e->look().lexer());
    const int position = e->caretIndex();
    // Styles are read from the buffer, so the text up to the caret has to be styled first. The end
    // is one past the caret, so that the character at the caret is covered too: caret 10 gives the
    // range 0 to 11.
    e->look().highlightRange(0, position + 1);
    const HighlightAttribute look = lexer->lookOfStyle(e->buffer().styleAt(position) & 0xFF);
    // A foreground of 255 gives "ForeColor=255". A style without a colour of its own gives an
    // empty search text, and the file is opened without a place to look for. Entries sharing a
    // colour cannot be told apart this way.
    const QString find = look.foreground == NoColor ? QString() : QStringLiteral("ForeColor=") + QString::number(look.foreground);
    m_opener.openFile(HighlighterStore::folder() + QLatin1Char('/') + high->fileName(), find);
}

void EditorFeature::listHighlighterFiles(int show)
{
    // Without the highlighter module the download centre offers it.
    if (!QFileInfo(HighlighterStore::folder()).isDir()) {
        HighlighterChooserPanel::requestDownload();
        return;
    }
    auto chooser = panel<HighlighterChooserPanel>("pHighs");
    if (!chooser)
        return;
    // Only 1 runs the chooser; any other value just refreshes its list.
    if (show == 1)
        chooser->run();
    else
        chooser->refresh(m_window);
}

// One value for each row of the block table, in table order; repeated languages stay repeated.
QStringList EditorFeature::languageBlockValues() const
{
    QStringList values;
    for (const auto& row : m_defs.blockTable())
        values << row.ProgLang;
    return values;
}

// The host finds the panel by name and the cast checks its class, so a missing panel and one of
// another class both give null. Callers must test the result. As the template is defined in this
// source, other sources cannot instantiate it from its declaration alone.
template <typename Panel> Panel* EditorFeature::panel(const char* name) const
{
    return qobject_cast<Panel*>(m_host.inputPanel(QString::fromLatin1(name)));
}

// Null stands for both no document and a read-only one; a caller that wants to tell them apart has
// to ask for the active editor as well.
DocEditor* EditorFeature::editableEditor() const
{
    DocEditor* e = m_document.editor();
    return e && !e->isReadOnly() ? e : nullptr;
}

// Lets the user pick a colour, starting from the given text or, without one, from the trimmed
// selection. It returns the colour as text, or an empty string without a document or when the
// dialog is cancelled. Only the selection case writes into the document; with a given text the
// caller has to use the returned string.
QString EditorFeature::colourDialog(const QString& colourText)
{
    DocEditor* e = m_document.editor();
    if (!e) {
        if (colourText.isEmpty()) // the colour command itself
            showNoDocument();
        return {};
    }
    const bool given = !colourText.isEmpty();
    const QString source = given ? colourText : e->selText().trimmed();
    if (given)
        e->setSelStart(e->selStart()); // the selection collapses to its start
    const ColorSource parsed = parseColorSource(source);
    DialogColours::toDialog();
    // A negative colour becomes 0, so the dialog starts at black. Split into bytes as it is, -1
    // would give 255 three times, which is white.
    QColorDialog dialog(toQColor(std::max(0, parsed.color)), m_window);
    dialog.setObjectName(QStringLiteral("cDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    e->setFocus();
    const QString result = colorResultText(source, fromQColor(dialog.selectedColor()), given);
    // In a read-only document the text is still returned, but the selection stays as it was.
    if (!given && !result.isEmpty() && !e->isReadOnly())
        e->replaceSelectedText(result);
    return result;
}

// Runs the template editor, on the entry used last or on the list of template files, and then
// carries out what the user chose there. The dialog is modal, so everything after exec sees its
// final state.
void EditorFeature::editTemplates(bool files)
{
    CodeTemplates& templates = nrv::codeTemplates();
    const int number = templates.lastUsed;
    // Editing an entry needs a template used before that still has a body. Otherwise a message is
    // shown and the method ends before editorResult is touched. The file list has no such
    // condition.
    if (!files && (number <= 0 || templates.templateBody(number).isEmpty())) {
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(36), {featureCrlf(), QStringLiteral("[SHIFT]")}),
                                 MessageLevel::Information);
        return;
    }
    Settings& settings = nrv::settings();
    TemplateEditorDialog::Hooks hooks;
    hooks.saveTemplates = [&templates, &settings] {
        // Here 1 writes the templates and 0, used further down, reads them. The errors go back to
        // the dialog as text, and an empty text means success.
        QString errors = templates.loadOrSave(1, settings);
        // A file kept back is reported even when the saving itself gave no error text.
        if (templates.templatesFileKept())
            errors += featureCrlf() + kUnreadableTemplateFile + settings.text(Setting::ProgramActualSourcePatternFile);
        return errors;
    };
    hooks.askName = [](QString& name) {
        bool ok = false;
        // The name goes in as the suggestion and comes back as the answer through the same
        // reference, so the dialog must look at the returned flag before using it.
        name = askForText(nrv::texts().word(137), nrv::texts().word(11), name, ok, -1, -1);
        return ok;
    };
    TemplateEditorDialog dialog(templates, std::move(hooks), m_window);
    connect(&dialog, &TemplateEditorDialog::activeFileWanted, this, [this, &settings](const QString& findText) {
        // Until the user takes a template from the file, the tools insert nothing.
        emit templatePickChanged(true);
        m_opener.openFile(settings.text(Setting::ProgramActualSourcePatternFile), findText);
    });
    // The choice is offered only when its command is registered and already works, because
    // choosing it triggers that command after the dialog closes.
    dialog.setNewFromOtherTemplateAvailable(m_actions.contains(cmd::mi_otherpatterns) && !m_actions.isComingLater(cmd::mi_otherpatterns));
    // Templates are edited in the font of the active document; without one the dialog keeps its
    // own.
    if (DocEditor* e = m_document.editor())
        dialog.editor()->look().setFont(e->look().font());
    const QString patterns = ProgramFolders::dataPath(QStringLiteral("Patterns"));
    // Only the last extension is cut off: "a.b.src" gives "a.b".
    const QString current = QFileInfo(settings.text(Setting::ProgramActualSourcePatternFile)).completeBaseName();
    // The templates in use are written at shutdown; the list shows their file from the start.
    if (files && !QFileInfo::exists(settings.text(Setting::ProgramActualSourcePatternFile)))
        templates.loadOrSave(1, settings);
    if (files)
        dialog.showFiles(patterns, current, frame::cleanCaption(m_actions.text(cmd::mi_cdechange2)));
    else
        dialog.showEntry(number, frame::cleanCaption(m_actions.text(cmd::mi_cdechange)));
    m_help.setTopic(QStringLiteral("tip-srcmodify"));
    // Cleared before the dialog runs, so that the result of an earlier run cannot be taken for
    // this one.
    templates.editorResult = 0;
    dialog.exec();
    // When the user asks for the file list, the method runs again in file mode. The inner run sets
    // editorResult and handles its own choice; returning here keeps this dialog's code from
    // overwriting it.
    if (dialog.filesAsked()) {
        editTemplates(true);
        return;
    }
    // What an insertion that opened the editor reads: the entry taken, or another file.
    templates.editorResult = dialog.resultCode();
    // The dialog gives a bare name, so "html" becomes "html.src" in the Patterns folder. An empty
    // path means that no file was chosen.
    const QString chosen =
        dialog.selectedFile().isEmpty() ? QString() : patterns + QLatin1Char('/') + dialog.selectedFile() + QStringLiteral(".src");
    switch (dialog.resultCode()) {
    case TemplateEditorDialog::UseEntry:
        // Taking an entry ends the waiting state that opening the template file began. The edited
        // body replaces the entry in memory only; this branch writes no file.
        emit templatePickChanged(false);
        if (dialog.entryNumber() >= 0)
            templates.templates = replaceTemplateBody(templates.templates, dialog.entryNumber(), dialog.text());
        break;
    case TemplateEditorDialog::ApplyFile: {
        // The order matters: the templates in memory are saved while the setting still names their
        // own file, then the setting changes, then the new file is loaded. With the setting
        // changed first, the old templates would be written over the chosen file. A failed save is
        // reported but does not stop the switch.
        const QString error = templates.loadOrSave(1, settings);
        if (!error.isEmpty())
            nrv::messages().showInfo(nrv::texts().message(2) + error, MessageLevel::Warning);
        // Without a choice, or with the file already in use, the templates in memory stay and
        // nothing is loaded again.
        if (chosen.isEmpty() || settings.text(Setting::ProgramActualSourcePatternFile) == chosen)
            break;
        settings.setText(Setting::ProgramActualSourcePatternFile, chosen);
        const QString loadError = templates.loadOrSave(0, settings);
        if (!loadError.isEmpty())
            nrv::messages().showInfo(nrv::texts().message(2) + loadError, MessageLevel::Warning);
        break;
    }
    case TemplateEditorDialog::OpenFile:
        // Opens the file as a document; the templates in use stay those of the current file.
        if (!chosen.isEmpty())
            m_opener.openFile(chosen);
        break;
    case TemplateEditorDialog::NewFromOtherTemplate:
        m_actions.trigger(cmd::mi_otherpatterns);
        break;
    default:
        break;
    }
    // The editor is asked for again because the branches above may have opened another document.
    if (DocEditor* e = m_document.editor())
        e->setFocus();
}
