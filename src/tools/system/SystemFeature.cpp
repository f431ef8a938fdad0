/*
 * Wires the desktop-related commands of the tools area to their work: each handler gathers its
 * input from the active document, a prompt or the settings, checks it, and hands a program, page
 * or path to the launcher, the opener or a linked service. The constructor does the wiring and
 * builds two docks, the command window and the link checker, which start hidden and are shown
 * through checkable commands. Input mostly comes from the document's selection first, with a
 * question or the document's own folder as the fallback. Optional services arrive in `Links` and
 * are tested for null before use. Helpers that can fail speak to the user themselves, so an empty
 * result from them means that the caller just stops.
 */
#include "tools/system/SystemFeature.h"

#include <QPointer>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "core/capabilities/WebPages.h"
#include "core/PendingDeletions.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/commands/CommandPlace.h"
#include "core/capabilities/ProgramOptions.h"
#include "core/capabilities/ShownTips.h"
#include "core/routines/CommandConsent.h"
#include "core/routines/DesktopActions.h"
#include "core/routines/OpenWithCommand.h"
#include "core/messages/DisplayTextRules.h"
#include "core/settings/Settings.h"
#include "editor/control/EditorView.h"
#include "platform/DesktopEntries.h"
#include "platform/DesktopLauncher.h"
#include "core/capabilities/ComponentDownloads.h"
#include "tools/linkcheck/LinkCheckPanel.h"
#include "tools/system/BreakGame.h"
#include "tools/system/CommandWindow.h"
#include "tools/system/SystemTools.h"
#include "utils/FileRoutines.h"
#include "utils/TextPlaces.h"

namespace {
// One row ties a command to a path relative to the data folder. An empty path is a marker, not a
// missing value: programFileOf() turns it into config.ini of the program folder. `file` is read
// through its first character there, so it must not be null.
struct ProgramFile
{
    OwnedId<Area::Tools> action;
    const char* file;
};
// The program's own files the mi_show... commands open, below the data folder.
constexpr ProgramFile kProgramFiles[] = {
    {cmd::mi_showlog, "Data/events.log"},
    {cmd::mi_showhistory, "Data/history.lst"},
    {cmd::mi_showconfig, ""}, // the settings file of the program folder
    {cmd::mi_showbackupindex, "Backup/index.lst"},
    {cmd::mi_showregexp, "Patterns/regularexpressions.lst"},
    {cmd::mi_showurlcontrol, "Patterns/linkcontrol.lst"},
    {cmd::mi_showcodepage, "Patterns/codepage.lst"},
};

// The options page that holds the image editor's field: the words-table number of its caption.
constexpr int kPictureEditorPage = 155;

// The common message for a start that did not succeed. Callers use it only after the launcher
// refused or a needed program was not found, so that one command gives one message.
void failed()
{
    nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information, {.asDialog = true, .refocus = true});
}

// The desktop's terminal program; without one, what is missing and how to get it is said.
QString terminalOrSay()
{
    // An empty return means that the user has already been told. Callers must then stop without
    // calling failed(), or two boxes would follow one another.
    const QString terminal = systemtools::terminalProgram();
    if (terminal.isEmpty())
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(185), {QStringLiteral("\n\n")}), MessageLevel::Information,
                                 {.asDialog = true, .refocus = true});
    return terminal;
}
} // namespace

// The window becomes the QObject parent and so deletes this object. The services are held by
// reference and must outlive the handlers set here, as these run long after the constructor has
// returned.
SystemFeature::SystemFeature(QMainWindow* window, ActionRegistry& actions, ActiveDocument& document, DocumentOpener& opener, Help& help,
                             Links links)
    : QObject(window), m_window(window), m_actions(actions), m_document(document), m_opener(opener), m_help(help), m_links(std::move(links))
{
    const auto toolCommands = actions.forArea<Area::Tools>();
    toolCommands.handle(cmd::mi_cmd, this, [this] { openTerminal(documentFolder()); });
    toolCommands.handle(cmd::mi_ping, this, [this] { ping(); });
    toolCommands.handle(cmd::mi_domain, this, [this] { domain(); });
    toolCommands.handle(cmd::mi_internetsearch, this, [this] {
        // The selection wins; the word at the cursor is used only when nothing is selected.
        // Without an open view the query stays empty and is still passed to the search address.
        QString query = m_document.selectedText();
        if (query.isEmpty())
            if (EditorView* e = m_document.view())
                query = e->wordAtCursor();
        openAddress(systemtools::webSearchAddress(query));
    });
    toolCommands.handle(cmd::mi_filesearch, this, [this] {
        // The desktop's file search when it has one, else the program's own.
        if (const QString search = QStandardPaths::findExecutable(QStringLiteral("catfish")); !search.isEmpty()) {
            // The folder is given twice on purpose: as the argument that tells the search where to
            // look, and as the working folder of the started program.
            if (!nrv::launcher().startDetached(search, {documentFolder()}, documentFolder()))
                failed();
        } else if (m_actions.contains(cmd::mi_searchfile1)) {
            nrv::messages().showInfo(QStringLiteral("Nincs telepített fájlkereső (catfish): a program saját keresője nyílik meg."),
                                     MessageLevel::Plain);
            if (m_actions.isEnabled(cmd::mi_searchfile1))
                m_actions.trigger(cmd::mi_searchfile1);
        }
    });
    // Linux has no computer search of its own: the file manager's network view lists the
    // computers it finds.
    toolCommands.handle(cmd::mi_computersearch, this, [] {
        // An empty program name is the sign that no suitable file manager was found, which gets
        // its own explanation; failed() is kept for one that was found but would not start.
        const systemtools::ProgramRun browser = systemtools::networkBrowser();
        if (browser.program.isEmpty())
            nrv::messages().showInfo(QStringLiteral("A hálózat számítógépeit a fájlkezelő hálózati nézete mutatja, de nincs ilyen "
                                                    "fájlkezelő telepítve (például nautilus, nemo, thunar vagy dolphin)."),
                                     MessageLevel::Information, {.asDialog = true, .refocus = true});
        else if (!nrv::launcher().startDetached(browser.program, browser.arguments, QDir::homePath()))
            failed();
    });
    // The file manager shows the item selected where the desktop offers that; elsewhere the
    // desktop's opener opens its folder (revealInFileManager), so the command never stays silent.
    toolCommands.handle(cmd::mi_openworkspace, this, [this] {
        // No open view and a document not yet saved both give an empty name, and both lead to the
        // Projects folder below the data folder.
        const QString file = m_document.view() ? m_document.fileName() : QString();
        if (file.isEmpty()) {
            const QString projects = ProgramFolders::dataPath(QStringLiteral("Projects"));
            // mkpath() also succeeds when the folder is already there, so no check comes before
            // it. Without this step a first use would have nothing to reveal.
            QDir().mkpath(projects);
            revealInFileManager(projects);
            return;
        }
        // A path written in the document and selected, else the document itself.
        const QString selected = m_document.selectedText().trimmed();
        // A selection over several lines cannot be one path, so it is skipped and the document
        // itself is shown.
        if (!selected.isEmpty() && !selected.contains(QLatin1Char('\n'))) {
            // A relative path is resolved against the document's folder, not the program's working
            // folder: with /home/a/page.html open, the selection img/p.png becomes
            // /home/a/img/p.png. An absolute path stays as it is. If nothing exists there, the
            // selection counts as ordinary text and control falls through to the document.
            const QFileInfo named(QDir(QFileInfo(file).absolutePath()).absoluteFilePath(selected));
            if (named.exists()) {
                revealInFileManager(named.absoluteFilePath());
                return;
            }
        }
        revealInFileManager(file);
    });
    toolCommands.handle(cmd::mi_opentemp, this, [this] {
        // A new account may not have its cache folder yet; the desktop's conventions let a
        // program make it, so the command opens it rather than fail.
        const QString cache = specialFolder(ShellFolder::InternetCache);
        const QString caption = frame::cleanCaption(m_actions.text(cmd::mi_opentemp));
        if (cache.isEmpty())
            nrv::messages().showOperationFailed(caption, QStringLiteral("A rendszer nem nevez meg ideiglenes mappát."),
                                                MessageLevel::Warning);
        else if (!QDir().mkpath(cache))
            nrv::messages().showOperationFailed(caption, QStringLiteral("Az ideiglenes mappa nem hozható létre: %1").arg(cache),
                                                MessageLevel::Warning);
        else
            revealInFileManager(cache);
    });
    toolCommands.handle(cmd::mi_picedit, this, [this] { pictureEditor(); });
    toolCommands.handle(cmd::mi_showsystemmenu, this, [this] { showFileMenu(); });
    // Commands missing from the registry are skipped. The lambda copies the name pointer out of
    // the row rather than holding the loop variable by reference, since it runs long after the
    // loop has ended.
    for (const ProgramFile& f : kProgramFiles)
        if (actions.contains(f.action))
            toolCommands.handle(f.action, this, [this, name = f.action.name] { openProgramFile(name); });
    toolCommands.handle(cmd::mi_showedtips, this, [this] {
        // A missing tip source is treated as an empty list, so both cases end in the same message.
        const QStringList tips = m_links.shownTips ? m_links.shownTips->shownWithCaption() : QStringList();
        // An empty list would open a blank document, or reuse the blank one shown, and say nothing.
        if (tips.isEmpty())
            nrv::messages().showInfo(nrv::texts().word(94) + QLatin1Char('!'), MessageLevel::Information,
                                     {.asDialog = true, .refocus = true});
        else
            m_opener.openText(tips.join(QLatin1Char('\n')));
    });
    toolCommands.handle(cmd::mi_showfiledirhelp, this, [this] { m_help.openPage(QStringLiteral("prgdirsfiles#2")); });
    toolCommands.handle(cmd::mi_tetris, this, [this] { startBreakGame(); });
    addCommandWindow();
    addLinkChecker();
}

// Says at most one thing: terminalOrSay() has spoken when no terminal was found, and failed()
// speaks only when one was found but did not start.
void SystemFeature::openTerminal(const QString& folder)
{
    const QString terminal = terminalOrSay();
    if (!terminal.isEmpty() && !nrv::launcher().startDetached(terminal, {}, folder))
        failed();
}

void SystemFeature::addLinkChecker()
{
    // The dock is made even when its command is not registered, so linkChecker() gives a panel
    // after construction in either case; only the toggling below depends on the command.
    m_linkChecker = new LinkCheckPanel(m_window, m_actions, m_document, m_opener);
    m_window->addDockWidget(Qt::BottomDockWidgetArea, m_linkChecker);
    m_linkChecker->hide();
    if (!m_actions.contains(cmd::mi_linkcontrol))
        return;
    // The checked state of the command drives the dock, and the connection below carries a hidden
    // dock back to the command. Both halves are needed to keep the tick and the panel in step.
    m_actions.forArea<Area::Tools>().handleToggled(cmd::mi_linkcontrol, m_linkChecker, [this](bool on) {
        m_linkChecker->setVisible(on);
        // Shown with no base chosen yet: the active document is checked at once.
        if (on && m_linkChecker->baseBox()->currentText().isEmpty() && m_document.view())
            m_linkChecker->checkActiveDocument();
    });
    // The feature is the context: the window hides its docks while it is torn down, after the feature.
    connect(m_linkChecker, &QDockWidget::visibilityChanged, this, [this](bool) {
        // The signal's own value is ignored because it is also false when the dock merely lies
        // behind another tab, where isVisible() stays true. A minimised window is left out too, so
        // that minimising does not untick the command.
        if (!m_linkChecker->isVisible() && !m_window->isMinimized())
            m_actions.setChecked(cmd::mi_linkcontrol, false);
    });
}

QString SystemFeature::programFileOf(const char* actionName)
{
    // Names are compared by their characters, not by pointer, so a name from any source matches.
    // The row of mi_showlog gives dataPath("Data/events.log"), the row of mi_showconfig gives
    // programPath("config.ini"), and a name that is in no row gives an empty string.
    for (const ProgramFile& f : kProgramFiles)
        if (qstrcmp(f.action.name, actionName) == 0)
            return *f.file ? ProgramFolders::dataPath(QString::fromLatin1(f.file))
                           : ProgramFolders::programPath(QStringLiteral("config.ini"));
    return {};
}

// Works in a fixed order: find the path, put a missing pattern list in place, check that the file
// is there, then open it. The check has to follow the writing, or a list that could have been
// created would be reported as missing.
void SystemFeature::openProgramFile(const char* actionName)
{
    const QString path = programFileOf(actionName);
    // Only the lists under Patterns have built-in text, looked up by bare file name such as
    // codepage.lst. Other files, the event log for instance, are not created here and get the
    // message below when absent.
    if (path.contains(QStringLiteral("/Patterns/")) && m_links.builtinList)
        writeLinesIfMissing(path, m_links.builtinList(QFileInfo(path).fileName()));
    if (!QFileInfo(path).isFile()) {
        nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + path, MessageLevel::Information);
        return;
    }
    // A file that already has a tab is brought forward instead of being opened a second time.
    if (!m_opener.showIfOpen(path))
        m_opener.openFile(path);
}

// Turns the game's script into a page on disk and shows that in a browser. Empty page text means
// that the script is not usable yet, and the command then asks for the download and ends; the game
// is not started in the same run of the command.
void SystemFeature::startBreakGame()
{
    const QString script = BreakGame::scriptFile();
    const QString text = BreakGame::pageText(script);
    if (text.isEmpty()) {
        // The game is a module of the download centre.
        const QString title = BreakGame::downloadTitle(frame::cleanCaption(m_actions.text(cmd::mi_tetris)));
        // Without a download service the user at least learns which script file was looked for.
        if (ComponentDownloads* downloads = nrv::componentDownloads())
            downloads->request(16, title, true, true, QStringLiteral("mi_tetris"));
        else
            nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + script, MessageLevel::Information);
        return;
    }
    const QString page = BreakGame::pageFile();
    QString error;
    if (!BreakGame::writePage(text, page, &error)) {
        nrv::messages().showInfo(nrv::texts().message(2) + QLatin1Char('\n') + page + QStringLiteral(": ") + error, MessageLevel::Error);
        return;
    }
    // Registered only after the page was written, and before the browser is tried, so the page is
    // also listed for deletion when no browser opens.
    if (m_links.temporaryFiles)
        m_links.temporaryFiles->add(page);
    // Without a browser the page still waits in its place: the box says why and names it, so it
    // can be opened by hand.
    const auto noBrowser = [page] {
        nrv::messages().showBox(QStringLiteral("Nincs program, amely megjelenítené a játék oldalát. Az oldal itt található:\n")
                                    + QDir::toNativeSeparators(page),
                                Notice::Warning);
    };
    // The same box serves two ways of failing: it is handed over as the callback and is also
    // called when openPage() returns false. It holds its own copy of the path, so it does not lean
    // on this function's locals.
    if (!nrv::launcher().openPage(QUrl::fromLocalFile(page), noBrowser))
        noBrowser();
}

QString SystemFeature::documentFolder() const
{
    // A document without a file name falls back to the data folder, so a started program gets a
    // definite working folder. For /home/a/page.html the result is /home/a.
    const QString file = m_document.fileName();
    return file.isEmpty() ? ProgramFolders::dataDir() : QFileInfo(file).absolutePath();
}

QString SystemFeature::askText(ActionId command, const QString& prompt) const
{
    // Cancel and an answer of blanks alone both come back as an empty string, which callers take
    // as the wish to stop. The title stays empty when the command is not registered.
    bool ok = false;
    const QString title = m_actions.contains(command) ? frame::cleanCaption(m_actions.text(command)) : QString();
    const QString text = QInputDialog::getText(m_window, title, prompt, QLineEdit::Normal, QString(), &ok);
    return ok ? text.trimmed() : QString();
}

// The host comes from the selection or else from a prompt, is checked, and only then are the
// programs looked up. The ping runs inside a terminal window because its output is meant to be
// read there.
void SystemFeature::ping()
{
    QString host = m_document.selectedText().trimmed();
    if (host.isEmpty())
        host = askText(cmd::mi_ping, fillPlaces(nrv::texts().general(146), {QStringLiteral(" "), QStringLiteral("\n\n")}));
    if (host.isEmpty())
        return;
    // Only a host name or an address: anything else could be read as ping's options.
    if (!systemtools::isPingableHost(host)) {
        nrv::messages().showInfo(
            fillPlaces(nrv::texts().message(106), {QStringLiteral("\nPING\n\n") + host + QStringLiteral("\n"), QStringLiteral("\n")}),
            MessageLevel::Information, {.asDialog = true, .refocus = true});
        return;
    }
    // A missing ping is not reported here but further down, once a terminal is known. If both are
    // missing, only the terminal message appears.
    const QString ping = QStandardPaths::findExecutable(QStringLiteral("ping"));
    const QString terminal = terminalOrSay();
    if (terminal.isEmpty())
        return;
    // An empty ping path cuts the condition short, so nothing is started and failed() speaks. The
    // option -4 limits ping to IPv4, and the host travels as its own list item after it.
    if (ping.isEmpty()
        || !nrv::launcher().startDetached(terminal, systemtools::terminalRunArguments(terminal, {ping, QStringLiteral("-4"), host}),
                                          documentFolder()))
        failed();
}

// Follows the pattern of ping(): selection first, then the prompt, then a check. Here the check is
// the making of the address itself, where an empty result means that the name was not accepted.
void SystemFeature::domain()
{
    QString name = m_document.selectedText().trimmed();
    if (name.isEmpty())
        name = askText(cmd::mi_domain, fillPlaces(nrv::texts().general(213), {QStringLiteral("\n"), QStringLiteral("example.org")}));
    if (name.isEmpty())
        return;
    const QString address = systemtools::domainLookupAddress(name);
    if (address.isEmpty()) {
        // The message names what was given, which is what is not a domain name.
        nrv::messages().showInfo(
            fillPlaces(nrv::texts().message(106), {QStringLiteral("\n") + name + QStringLiteral("\n\n"), QStringLiteral("\n")}),
            MessageLevel::Information, {.asDialog = true, .refocus = true});
        return;
    }
    openAddress(address);
}

void SystemFeature::openAddress(const QString& address)
{
    if (m_links.webPages)
        m_links.webPages->openInBrowserTab(address);
    else
        nrv::launcher().openUrl(QUrl(address));
}

// First settles which picture is meant, then which program opens it. An empty `picture` is a valid
// state when an editor is set: the editor then starts without a file.
void SystemFeature::pictureEditor()
{
    QString picture;
    // Selected words are no picture: only a selection that names a picture file is opened.
    static const QStringList kPictures = {QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),
                                          QStringLiteral("bmp"),  QStringLiteral("webp"), QStringLiteral("svg"),  QStringLiteral("tif"),
                                          QStringLiteral("tiff"), QStringLiteral("ico"),  QStringLiteral("xcf")};
    // The test looks at the extension alone, in lower case and after the last dot: Photo.JPG gives
    // jpg and passes, notes.tar.gz gives gz and is treated as plain words.
    if (const QString selected = m_document.selectedText().trimmed();
        !selected.isEmpty() && !selected.contains(QLatin1Char('\n')) && kPictures.contains(QFileInfo(selected).suffix().toLower())) {
        picture = QDir(documentFolder()).absoluteFilePath(selected);
        // A selection that looks like a picture but names no file ends the command, since starting
        // an empty editor would hide the mistyped name.
        if (!QFileInfo(picture).isFile()) {
            nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + picture, MessageLevel::Information);
            return;
        }
    }
    const QString editor = nrv::settings().text(Setting::ProgramPicEditor).trimmed();
    if (editor.isEmpty()) {
        // No editor set: the desktop's program for the picture.
        if (picture.isEmpty())
            sayNoPictureEditor(QStringLiteral("Nincs beállítva képszerkesztő program."));
        else if (!nrv::launcher().openUrl(QUrl::fromLocalFile(picture)))
            sayNoPictureEditor(QStringLiteral("Nincs beállítva képszerkesztő program, és a rendszer sem tud megnyitni ilyen képet:\n")
                               + picture);
        return;
    }
    // An absolute path is used as it stands, while a bare name such as gimp is looked up in the
    // search path. The whole setting counts as one program; arguments are not split off it.
    const QString program = QDir::isAbsolutePath(editor) ? editor : QStandardPaths::findExecutable(editor);
    // The executable test matters mainly for the absolute path, which has not been checked by a
    // look-up and may name a file that is gone or cannot be run.
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        sayNoPictureEditor(QStringLiteral("A beállított képszerkesztő program nem található:\n") + editor);
        return;
    }
    if (!nrv::launcher().startDetached(program, picture.isEmpty() ? QStringList() : QStringList{picture}, documentFolder()))
        nrv::messages().showInfo(nrv::texts().message(162) + QLatin1Char('\n') + program, MessageLevel::Error, {.asDialog = true});
}

void SystemFeature::sayNoPictureEditor(const QString& why)
{
    // Named as the options dialog shows it: its command, the page and the field.
    const QString where = QStringLiteral("A képszerkesztő program a „%1” ablak „%2” lapjának „Képszerkesztő” mezőjében adható meg.")
                              .arg(commandPlace(m_actions, cmd::mi_options), nrv::texts().word(kPictureEditorPage));
    // Without linked options there is nothing to open, so the text is only shown. Otherwise it
    // becomes a question, and Yes opens the page whose caption the text has just named: both use
    // kPictureEditorPage, so they cannot drift apart.
    if (!m_links.options) {
        nrv::messages().showBox(why + QStringLiteral("\n\n") + where, Notice::Information);
        return;
    }
    if (nrv::messages().ask(why + QStringLiteral("\n\n") + where + QStringLiteral("\n\nMegnyitod most a beállításokat?"), Question::YesNo)
        == Answer::Yes)
        m_links.options->openOptions(kPictureEditorPage);
}

void SystemFeature::showFileMenu()
{
    if (!m_document.view()) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information, {.asDialog = true});
        return;
    }
    // An open document that has no file yet leaves the command without a menu, as every entry
    // needs a path on disk.
    const QString file = m_document.fileName();
    if (!file.isEmpty())
        showFileMenuOf(file);
}

void SystemFeature::showFileMenuOf(const QString& file)
{
    if (file.isEmpty()) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information);
        return;
    }
    // The menu lives on the stack and exec() blocks until it closes, so it and its submenus are
    // gone when this function ends. The entries hold their own copy of the path.
    QMenu menu(m_window);
    menu.addAction(QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("Megnyitás a hozzárendelt programmal"), this,
                   [file] { nrv::launcher().openUrl(QUrl::fromLocalFile(file)); });
    addOpenWithMenu(menu, file);
    menu.addAction(QIcon::fromTheme(QStringLiteral("folder")), QStringLiteral("Megjelenítés a fájlkezelőben"), this,
                   [file] { nrv::launcher().showInFileManager(file, false); });
    menu.addAction(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("Elérési út másolása"), this,
                   [file] { QApplication::clipboard()->setText(file); });
    menu.exec(QCursor::pos());
}

void SystemFeature::addOpenWithMenu(QMenu& menu, const QString& file)
{
    // The desktop's programs that declare the file's type or one it derives from.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    // Aliases and ancestors widen the match: a C source file is text/x-csrc, which derives from
    // text/plain, so programs that declare only plain text are offered for it too.
    const QStringList types = QStringList{type.name()} + type.aliases() + type.allAncestors();
    const QList<DesktopEntry> offered = desktopentries::forTypes(desktopentries::readAll(desktopentries::applicationFolders()), types);
    QMenu* with = menu.addMenu(QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("Megnyitás ezzel"));
    // A disabled entry names the type found, so the user sees why there is nothing to choose
    // instead of meeting an empty submenu.
    if (offered.isEmpty()) {
        with->addAction(QStringLiteral("Nincs program ehhez a típushoz: ") + type.name())->setEnabled(false);
        return;
    }
    const QString folder = QFileInfo(file).absolutePath();
    // Each entry is copied into its lambda together with the file and folder, because the list
    // read above is local to this function. The command line is built only when the entry is
    // chosen.
    for (const DesktopEntry& entry : offered)
        with->addAction(QIcon::fromTheme(entry.icon), entry.name, this, [entry, file, folder] {
            const CommandArgs command = openWithCommand(entry, file);
            // Consent is asked about the program's own command, before a terminal is wrapped
            // around it; afterwards the terminal would be the program in question. A refusal ends
            // quietly, as the user needs no error for it.
            if (!command.program.isEmpty() && !commandconsent::mayRun(command, entry.exec))
                return;
            QStringList argv = command.program.isEmpty() ? QStringList() : QStringList{command.program} + command.arguments;
            // A terminal entry gets the terminal in front, with the whole earlier list turned into
            // its run arguments: {vim, /a/b.txt} is passed to terminalRunArguments(), and the
            // terminal becomes the program to start.
            if (!argv.isEmpty() && entry.terminal) {
                const QString terminal = terminalOrSay();
                if (terminal.isEmpty())
                    return;
                argv = QStringList{terminal} + systemtools::terminalRunArguments(terminal, argv);
            }
            // An empty list means that no command could be made from the entry. It has to be
            // tested first, since takeFirst() needs at least one item.
            if (argv.isEmpty() || !nrv::launcher().startDetached(argv.takeFirst(), argv, folder))
                failed();
        });
}

// Sets up the dock, its two stored options, the prefix and the window's own commands. The dock
// object exists from here on, but its contents are made late, so code here must not call accessors
// such as commandBox() outside a handler or whenContentsMade().
void SystemFeature::addCommandWindow()
{
    const auto toolCommands = m_actions.forArea<Area::Tools>();
    m_commandWindow = new CommandWindow(m_window);
    m_window->addDockWidget(Qt::BottomDockWidgetArea, m_commandWindow);
    m_commandWindow->hide();
    if (m_actions.contains(cmd::mi_cmd10)) {
        // Giving the focus to the command box also makes the contents on the first showing,
        // because the accessor asks for them.
        toolCommands.handleToggled(cmd::mi_cmd10, m_commandWindow, [this](bool on) {
            m_commandWindow->setVisible(on);
            if (on)
                m_commandWindow->commandBox()->setFocus();
        });
        connect(m_commandWindow, &QDockWidget::visibilityChanged, this, [this](bool) {
            // As with the link checker, the dock's real state is asked rather than the signal's
            // value, so a covered tab or a minimised window does not untick the command.
            if (!m_commandWindow->isVisible() && !m_window->isMinimized())
                m_actions.setChecked(cmd::mi_cmd10, false);
        });
    }
    // The options are QActions once the window's menu, a key or another menu needs them.
    const bool showWindow = nrv::settings().text(Setting::CMDLineShowWindow) == QStringLiteral("1");
    // The two options read unknown text differently: the window option is on only for "1", this
    // one is off only for "0". With both settings empty, showWindow is false and legacy is true.
    const bool legacy = nrv::settings().text(Setting::CMDLineConvertOEM) != QStringLiteral("0");
    // The toggle handlers are registered further down, so these calls cannot be relied on to reach
    // the dock; it is given both values directly.
    m_actions.setChecked(cmd::mi_cmd11, showWindow);
    m_actions.setChecked(cmd::mi_cmd12, legacy);
    m_commandWindow->setShowWindow(showWindow);
    m_commandWindow->setLegacyCodePage(legacy);
    // Each toggle stores "1" or "0" and then tells the dock, so the change holds for the next
    // command and is read back at the next start.
    toolCommands.handleToggled(cmd::mi_cmd11, this, [this](bool on) {
        nrv::settings().setText(Setting::CMDLineShowWindow, on ? QStringLiteral("1") : QStringLiteral("0"));
        m_commandWindow->setShowWindow(on);
    });
    toolCommands.handleToggled(cmd::mi_cmd12, this, [this](bool on) {
        nrv::settings().setText(Setting::CMDLineConvertOEM, on ? QStringLiteral("1") : QStringLiteral("0"));
        m_commandWindow->setLegacyCodePage(on);
    });
    // The prefix command names the prefix in force.
    const auto captionPrefix = [this] {
        if (m_actions.contains(cmd::micmd3))
            m_actions.setText(cmd::micmd3,
                              nrv::texts().general(301) + QLatin1Char(' ') + nrv::settings().text(Setting::CMDLineCommandPrefix));
    };
    captionPrefix();
    toolCommands.handle(cmd::micmd3, this, [this, captionPrefix] {
        bool ok = false;
        const QString text = QInputDialog::getText(m_window, nrv::texts().general(301), nrv::texts().general(301), QLineEdit::Normal,
                                                   nrv::settings().text(Setting::CMDLineCommandPrefix), &ok)
                                 .trimmed();
        // commandBox() would make the contents, so the focus is moved only when they already
        // exist. Changing the prefix alone should not build a window nobody has opened.
        if (m_commandWindow->contentsMade())
            m_commandWindow->commandBox()->setFocus();
        // Cancel and blank text both keep the prefix in force, so it cannot be emptied from this
        // dialog.
        if (!ok || text.isEmpty())
            return;
        // The setting has to be stored before the caption is renewed, because captionPrefix()
        // reads the prefix back from the settings.
        nrv::settings().setText(Setting::CMDLineCommandPrefix, text);
        captionPrefix();
    });
    // The window's own commands show it first: what they change is in it.
    const auto shown = [this] {
        // Goes through the command instead of showing the dock directly, so that the tick and the
        // focus follow. It is triggered only while unticked, since a second trigger would close
        // the window.
        if (m_actions.contains(cmd::mi_cmd10) && !m_actions.isChecked(cmd::mi_cmd10))
            m_actions.trigger(cmd::mi_cmd10);
    };
    toolCommands.handle(cmd::micmd1, this, [this, shown] {
        shown();
        m_commandWindow->clearOutput();
    });
    toolCommands.handle(cmd::micmd2, this, [this] {
        // A text cursor returns its selection with U+2029 between paragraphs, which would leave
        // the new document as one line. toPlainText() in the other branch already uses line feeds.
        const QString selected =
            m_commandWindow->output()->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        m_opener.openText(selected.isEmpty() ? m_commandWindow->output()->toPlainText() : selected);
    });
    toolCommands.handle(cmd::mi_cmd14, this, [this, shown] {
        shown();
        // A document without a file leaves the working folder as it was, though the window is
        // still shown. The slash is added because absolutePath() gives none: /home/a/page.html
        // becomes /home/a/.
        if (!m_document.fileName().isEmpty())
            m_commandWindow->setWorkingFolder(QFileInfo(m_document.fileName()).absolutePath() + QLatin1Char('/'));
    });
    // The bar and the button exist only with the contents, and asking for them here would build
    // these at start. The callback puts off the filling until they are made.
    m_commandWindow->whenContentsMade([this] {
        m_commandWindow->folderBar()->addAction(m_actions.actionToPlace(cmd::mi_cmd14));
        // The dock is the menu's parent because setMenu() does not take ownership; the menu is
        // thus deleted with the dock.
        auto* options = new QMenu(m_commandWindow);
        options->addAction(m_actions.actionToPlace(cmd::micmd1));
        options->addAction(m_actions.actionToPlace(cmd::micmd2));
        options->addSeparator();
        for (ActionId name : {cmd::mi_cmd11, cmd::mi_cmd12, cmd::micmd3})
            options->addAction(m_actions.actionToPlace(name));
        m_commandWindow->optionsButton()->setMenu(options);
    });
}
