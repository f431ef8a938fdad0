/*
 * Fills two run menus from the test-program list and starts programs on whatever is active. An
 * item's Tag and status tip tell run() what to do; from there runDocument() takes a pending page
 * first, then the document, then the browser tab's address, and open() hands the resulting file to
 * the launcher. Documents are run as their own file or as a copy under the key "run", pages as a
 * copy under the key "page" written by a background lane. rebuild() must have set the tester list
 * before runAll() or the naming from desktop entries can find anything.
 */
#include "preview/RunMenu.h"
#include "core/commands/CommandIds.h"
#include "core/commands/ActionRegistry.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QUrl>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "documents/model/Document.h"
#include "documents/save/LineEnds.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "platform/DesktopLauncher.h"
#include "preview/TestProgramList.h"
#include "preview/engine/PreviewCopies.h"
#include "preview/engine/PreviewCopy.h"
#include "core/jobs/FileJobRunner.h"
#include "preview/engine/RunTarget.h"
#include "utils/TextPlaces.h"

namespace {
// A tester line is a path or a command name found on PATH.
QString resolveProgram(const QString& line)
{
    // A line that names an existing file is taken as it stands, before PATH is searched.
    if (QFileInfo(line).isFile())
        return line;
    // Only a line without a slash is looked up on PATH. A path whose file is gone gives an empty
    // string, which the callers read as "not available".
    if (!line.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(line);
    return {};
}

QString unavailableCaption(const QString& line)
{
    // The caption comes from the line alone, since no program was found whose desktop entry could
    // name it: "/opt/firefox.exe" becomes "Firefox" with the text in brackets after it.
    return RunMenu::programCaption(line) + QStringLiteral(" (") + nrv::texts().general(45) + QLatin1Char(')');
}

// The menu's images: runnable, not available, settings.
constexpr int runnableImage = 12;
// fill() and markProgram() both choose between this image and the runnable one, so an item can
// change state without a rebuild.
constexpr int missingImage = 96;
constexpr int settingsImage = 42;

bool isPageSuffix(const QString& suffix)
{
    // The suffix comes without its dot and in the case the user typed, so "HTM" counts as "htm".
    const QString s = suffix.toLower();
    return s == QLatin1String("htm") || s == QLatin1String("html") || s == QLatin1String("xhtml") || s == QLatin1String("shtml");
}
} // namespace

// `menu` and `defaultRun` may be null and stay the caller's; the popup is owned here. `programs`
// and `document` are kept as references, so both must outlive this object.
RunMenu::RunMenu(QMenu* menu, QAction* defaultRun, TestProgramList& programs, ActiveDocument& document, QObject* parent)
    : QObject(parent),
      m_menu(menu),
      m_popup(std::make_unique<QMenu>()),
      m_defaultRun(defaultRun),
      m_programs(programs),
      m_document(document),
      m_copies(std::make_unique<PreviewCopies>()),
      m_pageJobs(std::make_unique<FileJobRunner>())
{
    m_popup->setObjectName(QStringLiteral("pRun"));
    connect(&programs, &TestProgramList::changed, this, &RunMenu::rebuild);
    if (m_menu)
        connect(m_menu, &QMenu::aboutToShow, this, [this] {
            // The menus are filled when first shown if the list has not signalled a change by
            // then. The naming comes second because it works on the items and the tester list that
            // rebuild() leaves.
            if (m_menu->isEmpty())
                rebuild(m_programs.programs());
            nameProgramsFromDesktop();
        });
    connect(m_popup.get(), &QMenu::aboutToShow, this, [this] {
        if (m_popup->isEmpty())
            rebuild(m_programs.programs());
        nameProgramsFromDesktop();
    });
    // The tag is set here as well as in fill(), so that F5 reaches the default program through
    // run() before any menu was built.
    if (m_defaultRun)
        m_defaultRun->setProperty("Tag", 1);
    // Back in the program, the temporary copy of the last run has done its job.
    if (qApp)
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // The setting is read at each activation, so a change in the options counts from the
            // next one.
            if (state == Qt::ApplicationActive && nrv::settings().flag(Setting::ProgramDelTmpOnAppAct))
                deleteRunCopy();
        });
}

void RunMenu::serveDefaultRun(const ActionRegistry& actions)
{
    actions.forArea<Area::Preview>().handle(cmd::aFuttat, this, [this] { run(m_defaultRun); });
}

RunMenu::~RunMenu()
{
    // Takes the registration back only when it is still this object's; another one registered
    // since then stays.
    if (nrv::testPrograms() == this)
        nrv::setTestPrograms(nullptr);
}

void RunMenu::readDesktopEntries() const
{
    // A flag tells that the reading is done, not the list's content: a desktop without entries
    // would otherwise be read again at each call.
    if (m_entriesRead)
        return;
    m_desktopEntries = desktopentries::readAll(desktopentries::applicationFolders());
    m_entriesRead = true;
}

QList<TestPrograms::Program> RunMenu::programs() const
{
    // A caller from another area may come before any menu was shown, so the entries are read here
    // for the captions to carry their names.
    readDesktopEntries();
    return listed(m_programs.programs());
}

TestPrograms::Program RunMenu::describe(const QString& line, const QString& program) const
{
    // `program` must be the result of resolveProgram() for this line. It is passed in because
    // run() needs it too and would otherwise search PATH twice.
    if (program.isEmpty())
        return {line, unavailableCaption(line), false};
    const DesktopEntry entry = desktopentries::forProgram(m_desktopEntries, program);
    return {line, entry.name.isEmpty() ? programCaption(line) : desktopentries::caption(entry), true};
}

QList<TestPrograms::Program> RunMenu::listed(const QStringList& testers) const
{
    QList<Program> out;
    for (const QString& raw : testers) {
        const QString line = raw.trimmed();
        // The length is taken after trimming: " vi " leaves 2 characters and is dropped, "vim" has
        // 3 and stays. runAll() keeps the same limit, so it runs just the lines the menus show.
        if (line.size() > 2)
            out.append(describe(line, resolveProgram(line)));
    }
    return out;
}

bool RunMenu::openFile(const QString& line, const QString& file)
{
    if (!QFileInfo(file).isFile())
        return false;
    // A blank line asks for the desktop's default program, which open() understands by an empty
    // program.
    if (line.trimmed().isEmpty())
        return open(file, QString());
    const QString program = resolveProgram(line.trimmed());
    // A line that resolves to nothing must stop here. Passed on as an empty program, it would open
    // the file in the default program instead of failing.
    return !program.isEmpty() && open(file, program);
}

void RunMenu::popupForPage(const QString& page, const QPoint& at)
{
    if (m_popup->isEmpty())
        rebuild(m_programs.programs());
    // The items run the page while the menu is up; a dismissed menu leaves the document theirs.
    m_page = page;
    // exec() returns only when the menu has closed, so a chosen item's run() still finds m_page
    // set.
    m_popup->exec(at);
    // Clearing the page does not disturb a run just started, because runPage() has already turned
    // the text into bytes for its job.
    m_page.reset();
}

namespace {
// One lane, so that a page's deletion never overtakes its write.
const QString kPageLane = QStringLiteral("page");
// Separate from the key "run" of the document's copy, so deleting one leaves the other.
const QString kPageKey = QStringLiteral("page");
} // namespace

void RunMenu::discardPageCopy()
{
    // The page's name is taken now; the next page gets a file of its own.
    const QString file = m_copies->take(kPageKey);
    // Empty when there is no page file to delete, so no job is queued.
    if (file.isEmpty())
        return;
    // The job runs later, perhaps behind a write still waiting in the lane, so it holds the file
    // name by value.
    m_pageJobs->runInLane(kPageLane, QStringLiteral("delete"), [file](const FileJobs::StopCheck&) {
        FileJobs::Outcome outcome;
        // A file that is already gone counts as deleted; only a file that exists and cannot be
        // removed is an error.
        if (QFileInfo::exists(file) && !QFile::remove(file))
            outcome.error = QStringLiteral(" ");
        return outcome;
    });
}

bool RunMenu::runPage(const QString& page, const QString& program)
{
    QString error;
    // The name is fixed before anything is written, so the job and the program started after it
    // both use the same path.
    const QString file = m_copies->reserve(kPageKey, &error, QStringLiteral("htm"));
    // The name in the message follows the temporary file setting: "proba.html" gives "proba.htm",
    // and an empty setting gives "tmp.htm". It is shared by the failure here and the later one in
    // the job's callback.
    const auto failed = [this](const QString& why) {
        QString name = QFileInfo(nrv::settings().text(Setting::ProgramTempFile).trimmed()).completeBaseName();
        reportCopyFailure((name.isEmpty() ? QStringLiteral("tmp") : name) + QStringLiteral(".htm"), why);
    };
    if (file.isEmpty()) {
        failed(error);
        return false;
    }
    // Every run shows its page, so runs are never merged; the program starts once its page is there.
    m_pageJobs->runInLane(kPageLane, QString(), PreviewCopies::writeInPlaceJob(file, page.toUtf8()),
                          [this, file, program, failed](const FileJobs::Outcome& outcome) {
                              if (outcome.failed()) {
                                  failed(outcome.error.trimmed());
                                  return;
                              }
                              if (!open(file, program))
                                  nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Error);
                          });
    // True means that the write is queued. A failed write or a program that does not start is
    // reported by the callback, after the caller has gone on.
    return true;
}

int RunMenu::pageJobs() const
{
    return m_pageJobs->laneLength(kPageLane);
}

QString RunMenu::programCaption(const QString& path)
{
    // For "/opt/firefox.exe" the file name is "firefox.exe" and the suffix "exe"; the dot and
    // suffix, 3 + 1 characters, are cut and the first letter raised, which leaves "Firefox".
    if (path.isEmpty())
        return {};
    QString name = QFileInfo(path).fileName();
    const QString ext = QFileInfo(path).suffix();
    if (!ext.isEmpty())
        name.remove(name.indexOf(QLatin1Char('.') + ext), ext.size() + 1);
    // The name can be empty by now: ".exe" is all suffix. Indexing its first character would then
    // be out of range.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

void RunMenu::fill(QMenu* menu, bool withSettings, const QStringList& testers)
{
    // Items the menu owns are deleted here, so a pointer to one must not be kept across a rebuild.
    // The hidden F5 command is made elsewhere and only added again below.
    menu->clear();
    // `mi_runs` shares the hidden F5 command; the popup has an equal item of its own.
    QAction* defaultItem = withSettings ? m_defaultRun : nullptr;
    if (!withSettings) {
        defaultItem = menu->addAction(QString());
        // The popup's own item needs its own connection; the shared command is connected once, in
        // serveDefaultRun().
        connect(defaultItem, &QAction::triggered, this, [this, defaultItem] { run(defaultItem); });
        m_popupDefault = defaultItem;
    }
    if (defaultItem) {
        defaultItem->setText(nrv::texts().word(35));
        defaultItem->setStatusTip(nrv::texts().general(35));
        defaultItem->setProperty("Tag", 1);
        defaultItem->setProperty("ImageIndex", runnableImage);
        // The popup's item is in the menu already. Adding an action again moves it to the end
        // instead of doubling it, so one call serves both menus.
        menu->addAction(defaultItem);
    }
    menu->addSeparator();
    int n = 0;
    for (const Program& program : listed(testers)) {
        QAction* a = menu->addAction(program.caption);
        // The status tip is more than a hint: run() reads the tester line back from it and
        // markProgram() finds the item by it, so it must stay the exact trimmed line.
        a->setStatusTip(program.line);
        a->setProperty("Tag", 0);
        a->setProperty("ImageIndex", program.available ? runnableImage : missingImage);
        // The keys go by position among the listed lines, whether or not the program is available:
        // with three testers the first gets F6, the second F7 and the third none.
        if (n < 2)
            a->setShortcut(QKeySequence(n == 0 ? Qt::Key_F6 : Qt::Key_F7));
        ++n;
        connect(a, &QAction::triggered, this, [this, a] { run(a); });
    }
    // Without a listed program there is nothing to run in turn, so the separator and the item are
    // left out.
    if (n > 0) {
        menu->addSeparator();
        QAction* all = menu->addAction(nrv::texts().general(36));
        all->setProperty("ImageIndex", runnableImage);
        // This item carries no Tag or status tip and does not pass through run(). runAll() works
        // from m_testers, not from the items.
        connect(all, &QAction::triggered, this, &RunMenu::runAll);
    }
    if (!withSettings)
        return;
    menu->addSeparator();
    QAction* settings = menu->addAction(nrv::texts().word(28));
    settings->setProperty("Tag", 2);
    settings->setProperty("ImageIndex", settingsImage);
    connect(settings, &QAction::triggered, this, [this, settings] { run(settings); });
}

void RunMenu::rebuild(const QStringList& testers)
{
    // Kept before the menus are filled, because runAll() and nameProgramsFromDesktop() read this
    // list later.
    m_testers = testers;
    if (m_menu)
        fill(m_menu, true, testers);
    // The popup's shortcuts would clash with the main menu's: there they are shown only.
    fill(m_popup.get(), false, testers);
    for (QAction* a : m_popup->actions())
        a->setShortcutContext(Qt::WidgetShortcut);
    // If the entries were read before, listed() has just used their names and no further pass is
    // needed. Otherwise the next showing of a menu makes it.
    m_namedFromDesktop = m_entriesRead;
}

void RunMenu::nameProgramsFromDesktop()
{
    // With an empty list the flag stays false, so testers added later still get their names.
    if (m_namedFromDesktop || m_testers.isEmpty())
        return;
    readDesktopEntries();
    // Entries change only the captions of available programs, so the others are left as fill()
    // made them.
    for (const Program& program : listed(m_testers))
        if (program.available)
            markProgram(program);
    m_namedFromDesktop = true;
}

void RunMenu::markProgram(const Program& program)
{
    // Items are changed in place, since run() calls this for the very item being triggered and a
    // rebuild would delete it. A line listed twice has both its items updated.
    for (QMenu* menu : {m_menu, m_popup.get()}) {
        if (!menu)
            continue;
        for (QAction* a : menu->actions()) {
            // Separators and the "all programs" item also read as Tag 0, because a missing
            // property converts to 0. Their empty status tip keeps them out, as a listed line is
            // never empty.
            if (a->property("Tag").toInt() != 0 || a->statusTip() != program.line)
                continue;
            a->setText(program.caption);
            a->setProperty("ImageIndex", program.available ? runnableImage : missingImage);
        }
    }
}

void RunMenu::run(QAction* item)
{
    if (!item)
        return;
    int tag = item->property("Tag").toInt();
    // Tags above 9 count as 0. Those from 3 to 9 match neither test below, so they too end as a
    // test program named by the status tip.
    if (tag > 9)
        tag = 0;
    // Handled before the check for a target, so the settings open with no document at all. 155 is
    // the category under which the test programs page is registered.
    if (tag == 2) {
        emit optionsRequested(155, true);
        return;
    }
    if (!hasTarget())
        return;
    if (tag == 1) {
        runDocument(QString());
        return;
    }
    const QString line = item->statusTip();
    const QString program = resolveProgram(line);
    // The line was resolved afresh for this click, so the item's caption and image now show a
    // program installed or removed since the menu was filled.
    markProgram(describe(line, program));
    if (!program.isEmpty()) {
        runDocument(program);
        return;
    }
    const QString q = fillPlaces(nrv::texts().message(48), {QStringLiteral("\n") + line + QStringLiteral("\n\n"), QStringLiteral("\n\n")});
    if (nrv::messages().ask(q, Question::YesNo) == Answer::Yes)
        emit optionsRequested(93, false);
}

void RunMenu::runAll()
{
    if (!hasTarget())
        return;
    QStringList missing;
    for (const QString& raw : m_testers) {
        const QString line = raw.trimmed();
        if (line.size() <= 2)
            continue;
        // Missing programs are collected for one question at the end. A run that returns false
        // ends the round at once, and the question is then not asked.
        const QString program = resolveProgram(line);
        if (program.isEmpty())
            missing << line;
        else if (!runDocument(program))
            return;
    }
    if (missing.isEmpty())
        return;
    const QString q = fillPlaces(nrv::texts().message(49), QStringLiteral("\n") + missing.join(QLatin1Char('\n')) + QStringLiteral("\n"));
    if (nrv::messages().ask(q, Question::YesNo) == Answer::Yes)
        emit optionsRequested(93, false);
}

bool RunMenu::open(const QString& target, const QString& program)
{
    // An empty program means the desktop's choice. Otherwise the program starts in the target's
    // own folder: "/home/a/x.html" is its one argument and "/home/a" its working folder.
    if (program.isEmpty())
        return nrv::launcher().openUrl(QUrl::fromLocalFile(target));
    return nrv::launcher().startDetached(program, {target}, QFileInfo(target).absolutePath());
}

QString RunMenu::writeCopy(const QString& tempName, bool keepLinks)
{
    // The caller must have made sure that there is an active editor. The text comes from its
    // buffer, so unsaved changes are in the copy.
    EditorView* editor = m_document.view();
    QString text = editor->buffer().text();
    // The suffix decides how a program treats the copy: "tmp.php" stays php, while a bare "tmp"
    // becomes html.
    QString suffix = QFileInfo(tempName).suffix();
    if (suffix.isEmpty())
        suffix = QStringLiteral("html");
    const QString file = m_document.fileName();
    // The copy lies in another folder, where relative links would lead nowhere; the base address
    // points them back to the document's folder. Other kinds of file get their text unchanged.
    if (keepLinks && isPageSuffix(suffix))
        text = RunTarget::withBaseAddress(text, QFileInfo(file).absolutePath());
    // The temporary copy is written as the document itself would be.
    const Document* d = m_tabs ? m_tabs->documentAt(-1) : nullptr;
    const QByteArray bytes = d ? PreviewCopy::bytes(text, PreviewCopy::formatOf(*d, LineEnds::defaultEnd())) : text.toUtf8();
    QString error;
    const QString copy = m_copies->write(QStringLiteral("run"), bytes, &error, suffix);
    // The failure is reported here, so the caller only has to stop on an empty name.
    if (copy.isEmpty())
        reportCopyFailure(tempName, error);
    return copy;
}

void RunMenu::reportCopyFailure(const QString& name, const QString& error)
{
    // The copies may have no folder yet when making it is what failed; the message then names the
    // program's data folder.
    const QString folder = m_copies->folder().isEmpty() ? ProgramFolders::dataPath(QStringLiteral("Data")) : m_copies->folder();
    nrv::messages().showBox(fillPlaces(nrv::texts().message(46), {name, QStringLiteral("\n") + folder + QStringLiteral("\n\n")})
                                + QStringLiteral("\n\n") + error,
                            Notice::Error);
}

bool RunMenu::hasTarget() const
{
    // The address function may not be set, and calling an empty one throws, so it is tested first.
    // The three sources are those runDocument() knows.
    return m_page || m_document.view() || (m_pageAddress && !m_pageAddress().trimmed().isEmpty());
}

bool RunMenu::runPageAddress(const QString& address, const QString& program)
{
    // The page's address is the page's to choose: a program gets it as one argument, the
    // desktop opens only web and file addresses.
    if (!program.isEmpty())
        return nrv::launcher().startDetached(program, {address}, QString());
    // fromUserInput() gives a bare host name the http scheme, so it passes the check below, while
    // a mailto address is turned down with a warning.
    const QUrl url = QUrl::fromUserInput(address);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file")) {
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" (") + address + QLatin1Char(')'), MessageLevel::Warning);
        return false;
    }
    return nrv::launcher().openUrl(url);
}

bool RunMenu::runDocument(const QString& program)
{
    if (m_page)
        return runPage(*m_page, program);
    EditorView* editor = m_document.view();
    if (!editor) {
        const QString address = m_pageAddress ? m_pageAddress().trimmed() : QString();
        return !address.isEmpty() && runPageAddress(address, program);
    }
    const QString file = m_document.fileName();
    // A document whose file has been deleted or moved counts as not on disk: it is given to the
    // decision without a file name and with the projects folder as its base.
    const bool onDisk = !file.isEmpty() && QFileInfo(file).isFile();
    RunTarget::Request request;
    request.fileName = onDisk ? file : QString();
    request.tabName = file.isEmpty() ? m_document.key() : file;
    request.baseFolder = onDisk ? QFileInfo(file).absolutePath() : ProgramFolders::dataPath(QStringLiteral("Projects"));
    request.modified = editor->modified();
    request.selection = editor->selectedText();
    request.unsavedMode = nrv::settings().integer(Setting::ProgramTestView);
    request.tempName = nrv::settings().text(Setting::ProgramTempFile);
    const RunTarget::Decision decision = RunTarget::decide(request, [](const QString& p) { return QFileInfo(p).isFile(); });
    // The name the decision settled on is stored back, so the next run starts from it.
    nrv::settings().setText(Setting::ProgramTempFile, decision.tempName);

    QString target;
    switch (decision.action) {
    case RunTarget::Action::OpenSelectedFile: {
        // Opening is the job, never starting a program the document names.
        const QFileInfo info(decision.target);
        if ((info.isExecutable() || info.suffix() == QLatin1String("desktop"))
            && nrv::messages().ask(
                   QStringLiteral("A kijelölés egy futtatható állományt nevez meg:\n%1\n\nBiztosan megnyitod?").arg(decision.target),
                   Question::YesNo)
                != Answer::Yes)
            return false;
        target = decision.target;
        break;
    }
    case RunTarget::Action::RunFile:
        target = decision.target;
        break;
    case RunTarget::Action::RunCopy:
        target = writeCopy(decision.tempName, onDisk);
        if (target.isEmpty())
            return false;
        // Set only once the copy exists; deleteRunCopy() does nothing while this is empty.
        m_runCopy = target;
        if (decision.neverSaved)
            nrv::messages().showInfo(fillPlaces(nrv::texts().general(261), QStringLiteral("Norvane")), MessageLevel::Information);
        break;
    case RunTarget::Action::AskThenSave:
    case RunTarget::Action::Save:
        if (decision.action == RunTarget::Action::AskThenSave
            && nrv::messages().ask(fillPlaces(nrv::texts().message(47), QStringLiteral("\n")), Question::YesNo) != Answer::Yes)
            return false;
        // The save command gives no result, so its success is judged by the document's state
        // afterwards.
        if (m_save)
            m_save();
        // A save that did not happen (cancelled, failed) runs nothing.
        if (!m_document.view() || m_document.view()->modified() || m_document.fileName().isEmpty()
            || !QFileInfo(m_document.fileName()).isFile())
            return false;
        // The name is asked for again, because saving may have given the document a new one and
        // `file` still holds the old.
        target = m_document.fileName();
        break;
    }
    if (open(target, program))
        return true;
    nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Error);
    return false;
}

void RunMenu::deleteRunCopy()
{
    if (m_runCopy.isEmpty())
        return;
    // The key must be the one writeCopy() writes under. Page copies have their own and are not
    // touched.
    m_copies->remove(QStringLiteral("run"));
    m_runCopy.clear();
}
