/*
 * Ties the HTML wizard and template commands to their dialogs and writes template files into the
 * "Patterns" folder. The constructor sets the command handlers and registerPanels() the panel
 * factories; the two meet through the panel names, which are looked up when a command runs. A
 * lookup that finds no fitting panel ends the command without a message. Dialogs block until they
 * are closed, so results are read from the panel afterwards. Default templates may replace their
 * file, while custom ones are refused when the file exists.
 */
#include "html/wizards/PageWizards.h"

#include "core/capabilities/InputPanels.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSize>

#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/Messages.h"
#include "core/panels/ControlTags.h"
#include "core/panels/PanelRegistry.h"
#include "documents/model/NewDocuments.h"
#include "documents/save/DocumentEncoder.h"
#include "documents/text/TextReader.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "html/tagdialogs/TagCode.h"
#include "html/tagdialogs/TagReEdit.h"
#include "html/wizards/DownloadPagePanel.h"
#include "html/wizards/FramesetPanel.h"
#include "html/wizards/NewPagePanel.h"
#include "html/wizards/PatternBrowserPanel.h"
#include "html/wizards/PatternFolder.h"
#include "html/wizards/PatternSavePanel.h"
#include "html/wizards/WebsitePanel.h"
#include "utils/AtomicFile.h"

namespace {
QString wizardPatternsFolder()
{
    return ProgramFolders::dataPath(QStringLiteral("Patterns"));
}

void reportWriteFailure(const QString& file, const QString& error)
{
    nrv::messages().showInfo(nrv::texts().message(23) + u'\n' + file + QStringLiteral("\n\n") + nrv::texts().message(2)
                                 + QStringLiteral("\n\n") + error,
                             MessageLevel::Error, {.asDialog = true});
}

// How a custom template is written: in the encoding its document was read in, each with its
// byte-order mark; a document never read from a file as UTF-16 LE with the mark.
Encoding templateEncoding(const QString& documentFile)
{
    if (documentFile.isEmpty() || !QFileInfo(documentFile).isFile())
        return {Encoding::Utf16Le, true};
    // The encoding comes from reading the file on disk again, not from the open document, so a
    // file that cannot be read gets the same default as a document without one.
    const ReadResult r = TextReader::readFile(documentFile);
    if (!r.error.isEmpty())
        return {Encoding::Utf16Le, true};
    return {Encoding::named(r.encoding).codec, true};
}
} // namespace

// Services holds references, so the four objects must outlive this one. Panels are looked up
// inside the handlers, so registerPanels() need not have run yet.
PageWizards::PageWizards(Services services, QObject* parent) : QObject(parent), m_services(std::move(services))
{
    ActionRegistry& a = m_services.actions;
    const auto htmlCommands = a.forArea<Area::Html>();
    htmlCommands.handle(cmd::mi_newhtmlwizard, this, [this] {
        if (InputPanel* p = m_services.panels.inputPanel(QStringLiteral("pTunder"))) {
            // Returns once the dialog is closed, so the editor gets the focus back whether a page
            // was made or the wizard was cancelled.
            p->runOnDialog(controls::cleanCaption(m_services.actions.text(cmd::mi_newhtmlwizard)), QStringLiteral("wizard_webpage"), true);
            m_services.document.focusEditor();
        }
    });
    htmlCommands.handle(cmd::mi_newspace, this, [this] {
        if (InputPanel* p = m_services.panels.inputPanel(QStringLiteral("pUjWebhely"))) {
            p->runOnDialog(controls::cleanCaption(m_services.actions.text(cmd::mi_newspace)), QStringLiteral("project"), true);
            m_services.document.focusEditor();
        }
    });
    htmlCommands.handle(cmd::mi_newframewizard, this, [this] {
        if (InputPanel* p = m_services.panels.inputPanel(QStringLiteral("pKeretTunder"))) {
            p->runOnDialog(controls::cleanCaption(m_services.actions.text(cmd::mi_newframewizard)), QStringLiteral("wizard_frame"), true);
            m_services.document.focusEditor();
        }
    });
    htmlCommands.handle(cmd::mi_newdownwizard, this, [this] { runDownloadPageWizard(); });
    htmlCommands.handle(cmd::mi_otherpatterns, this, [this] { newFromCustomTemplate(); });
    htmlCommands.handle(cmd::mi_savepatternHTML, this, [this] { askDefaultTemplate(u'h', "HTML"); });
    htmlCommands.handle(cmd::mi_savepatternPHP, this, [this] { askDefaultTemplate(u'p', "PHP"); });
    htmlCommands.handle(cmd::mi_savepatternJS, this, [this] { askDefaultTemplate(u'j', "JavaScript"); });
    htmlCommands.handle(cmd::mi_savepatternother, this, [this] { saveAsCustomTemplate(); });
}

void PageWizards::registerPanels(PanelRegistry& registry)
{
    // The factories can run after this function has returned. Capturing `opener` by reference
    // binds to the service itself, not to this local name, so it stays valid as long as the
    // service lives.
    DocumentOpener& opener = m_services.opener;
    registry.add({QStringLiteral("pTunder"), QSize(760, 640), QStringLiteral("wizard_webpage"), PanelPlacement::Origin,
                  [&opener](InputPanelHost& host) { return new NewPagePanel(host, opener); }});
    registry.add({QStringLiteral("pKeretTunder"), QSize(640, 660), QStringLiteral("wizard_frame"), PanelPlacement::Origin,
                  [&opener](InputPanelHost& host) { return new FramesetPanel(host, opener); }});
    registry.add(
        {QStringLiteral("pLetoltesTunder"), QSize(640, 620), QStringLiteral("wizard_downloads"), PanelPlacement::Origin,
         [&opener, &document = m_services.document](InputPanelHost& host) { return new DownloadPagePanel(host, opener, &document); }});
    registry.add({QStringLiteral("pPatterns"), QSize(640, 420), QStringLiteral("template"), PanelPlacement::Origin,
                  [&opener](InputPanelHost& host) { return new PatternBrowserPanel(host, opener); }});
    registry.add({QStringLiteral("pUjWebhely"), QSize(440, 300), QStringLiteral("project"), PanelPlacement::Origin,
                  [&opener](InputPanelHost& host) { return new WebsitePanel(host, opener); }});
    registry.add({QStringLiteral("pPatternsSave"), QSize(420, 200), QStringLiteral("template"), PanelPlacement::Origin,
                  [](InputPanelHost& host) { return new PatternSavePanel(host); }});
}

bool PageWizards::saveDefaultTemplate(QChar kind, bool restore)
{
    EditorView* e = m_services.document.view();
    // Restoring takes its text from the program, so only saving needs an open editor; this test
    // also keeps the text line below from using a null view.
    if (!e && !restore)
        return false;
    // The name depends on the kind alone, so saving and restoring write the same file. There is no
    // test for an existing one, unlike in saveCustomTemplate(); the question in
    // askDefaultTemplate() is where the user can stop.
    const QString file = wizardPatternsFolder() + u'/' + NewDocuments::patternBaseName(kind) + QStringLiteral(".ptr");
    const QString text = restore ? NewDocuments::builtinStartText(kind) : e->buffer().text();
    QDir().mkpath(wizardPatternsFolder());
    // UTF-8 with its mark, as new documents read their start texts.
    QString error;
    if (!AtomicFile::write(file, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), &error)) {
        reportWriteFailure(file, error);
        return false;
    }
    return true;
}

void PageWizards::askDefaultTemplate(QChar kind, const char* kindName)
{
    if (!m_services.document.view())
        return;
    const QString question = tagCode::formatted(nrv::texts().message(45),
                                                {QLatin1String(kindName) + u'\n', QStringLiteral("\n\n"), QStringLiteral("\n"),
                                                 QStringLiteral("\n"), QStringLiteral("\n"), QStringLiteral("\n")});
    // The results are dropped because saveDefaultTemplate() reports a failed write itself.
    switch (nrv::messages().ask(question, Question::YesNoCancel, Answer::Cancel)) { // Yes and No both write
    case Answer::Yes:
        saveDefaultTemplate(kind, false);
        break;
    case Answer::No:
        saveDefaultTemplate(kind, true);
        break;
    default:
        break;
    }
}

QString PageWizards::saveCustomTemplate(const QString& name, const QString& extensionText)
{
    EditorView* e = m_services.document.view();
    if (!e)
        return QString();
    // The name "menu" with the box text "ptr files" gives "menu.ptr" in the folder: the box counts
    // up to its first space and gets its point added. An empty box gives plain "menu".
    const QString file = wizardPatternsFolder() + u'/' + name + patterns::extensionOfBox(extensionText);
    // A name with a slash or a bare ".." would lead out of the folder, so it is refused before
    // anything is written. An existing entry, file or folder, gets the same message.
    if (!patterns::isPlainName(name) || QFileInfo::exists(file)) {
        nrv::messages().showInfo(tagCode::formatted(nrv::texts().message(15), {QStringLiteral("\n")}), MessageLevel::Plain,
                                 {.asDialog = true});
        return QString();
    }
    QDir().mkpath(wizardPatternsFolder());
    QString error;
    if (!AtomicFile::write(file, DocumentEncoder::encode(e->buffer().text(), templateEncoding(m_services.document.fileName())), &error)) {
        nrv::messages().showInfo(error, MessageLevel::Plain, {.asDialog = true});
        return QString();
    }
    return file;
}

void PageWizards::saveAsCustomTemplate()
{
    EditorView* e = m_services.document.view();
    auto* panel = qobject_cast<PatternSavePanel*>(m_services.panels.inputPanel(QStringLiteral("pPatternsSave")));
    if (!e || !panel)
        return;
    switch (panel->run(controls::cleanCaption(m_services.actions.text(cmd::mi_otherpatterns)))) {
    case PatternSavePanel::Result::Save: {
        panel->rememberExtension(patterns::extensionOfBox(panel->extensionText()));
        // Taken from the editor, so the document opened afterwards has this text as it stands, not
        // what reading the encoded file back would give.
        const QString text = e->buffer().text();
        if (!saveCustomTemplate(panel->name(), panel->extensionText()).isEmpty() && panel->openAfterwards())
            m_services.opener.openText(text);
        break;
    }
    case PatternSavePanel::Result::Manage:
        // The browser takes over from here, focus included, so the line after the switch is
        // skipped.
        newFromCustomTemplate();
        return;
    case PatternSavePanel::Result::Cancelled:
        break;
    }
    m_services.document.focusEditor();
}

void PageWizards::newFromCustomTemplate()
{
    auto* browser = qobject_cast<PatternBrowserPanel*>(m_services.panels.inputPanel(QStringLiteral("pPatterns")));
    if (!browser)
        return;
    const QString chosen = browser->choose(controls::cleanCaption(m_services.actions.text(cmd::mi_otherpatterns)));
    if (!chosen.isEmpty()) {
        nrv::messages().showInfo(nrv::texts().general(22), MessageLevel::Plain, {.timed = true});
        // The preview outlives the dialog, so its text is used without a second read. It is empty
        // when the preview was off, when the file was unreadable or looked binary, and when the
        // file is itself empty; the file is then read here, and only a read error stops the
        // opening.
        QString text = browser->previewedText();
        if (text.isEmpty()) {
            const ReadResult r = TextReader::readFile(chosen);
            if (!r.error.isEmpty()) {
                nrv::messages().showInfo(r.error, MessageLevel::Warning, {.asDialog = true});
                return;
            }
            text = r.text;
        }
        m_services.opener.openText(text);
    }
    m_services.document.focusEditor();
}

void PageWizards::takeDroppedDownloads(const QStringList& files)
{
    auto* panel = qobject_cast<DownloadPagePanel*>(m_services.panels.inputPanel(QStringLiteral("pLetoltesTunder")));
    if (!panel)
        return;
    // The files must be in the list before the wizard runs, because that call returns only after
    // its dialog is closed.
    panel->addDroppedFiles(files);
    runDownloadPageWizard();
}

void PageWizards::runDownloadPageWizard()
{
    auto* panel = qobject_cast<DownloadPagePanel*>(m_services.panels.inputPanel(QStringLiteral("pLetoltesTunder")));
    if (!panel)
        return;
    panel->clearCreated();
    panel->runOnDialog(controls::cleanCaption(m_services.actions.text(cmd::mi_newdownwizard)), QStringLiteral("wizard_downloads"), true);
    // Asked after the wizard's dialog has closed, so the two dialogs do not overlap. The body
    // dialog then works on the first <body> tag of the document active by now, and its result is
    // ignored: without such a tag nothing more happens.
    if (panel->wantsBodyDialog())
        editBodyTag();
    m_services.document.focusEditor();
}

bool PageWizards::editBodyTag(bool selectedTag)
{
    EditorView* e = m_services.document.view();
    auto* panel = qobject_cast<NewPagePanel*>(m_services.panels.inputPanel(QStringLiteral("pTunder")));
    if (!e || !panel || e->isReadOnly())
        return false;
    QString tag;
    if (selectedTag) {
        tag = e->selText();
        if (!tagReEdit::isSingleTag(tag, QStringLiteral("body")))
            return false;
    } else {
        // The \b keeps longer names such as <bodytext> out, and [^>]* also runs across line
        // breaks. In "<html><body bgcolor=red>" the match starts at 6 and is 18 characters long.
        static const QRegularExpression bodyTag(QStringLiteral("<body\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = bodyTag.match(e->buffer().text());
        if (!m.hasMatch())
            return false;
        // The tag is selected because the accepted one is put in through replaceSelectedText()
        // below. After a cancel the selection stays.
        e->setSelStart(int(m.capturedStart()));
        e->setSelLength(int(m.capturedLength()));
        tag = m.captured();
    }
    const QString file = m_services.document.fileName();
    // The new-page wizard's panel is borrowed here, so its mode is switched before the fields are
    // filled and shown, and must be switched back before the wizard runs again. A document without
    // a file gives an empty folder, leaving no base for relative pictures.
    panel->setBodyMode(true);
    panel->prefillBody(tag, file.isEmpty() ? QString() : QFileInfo(file).absolutePath());
    panel->runOnDialog(nrv::texts().general(25), QStringLiteral("body"), true);
    // Copied before the mode changes back. Empty means cancelled, and the document's text is then
    // left as it was.
    const QString accepted = panel->acceptedBodyTag();
    panel->setBodyMode(false);
    if (!accepted.isEmpty())
        e->replaceSelectedText(accepted);
    return !accepted.isEmpty();
}
