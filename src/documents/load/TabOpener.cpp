#include "documents/load/TabOpener.h"

#include "documents/load/BackupOffer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>
#include <utility>
#include <sys/stat.h>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/model/Document.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "documents/locks/DocumentLocks.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/dialogs/FileMessages.h"
#include "documents/history/HistoryBridge.h"
#include "documents/names/NamePosition.h"
#include "documents/model/NewDocuments.h"
#include "documents/reopen/ReopenMenus.h"
#include "documents/text/TextReader.h"
#include "documents/backup/BackupStore.h"
#include "documents/load/BackgroundOpen.h"
#include "documents/load/DocumentLoader.h"
#include "documents/load/LongLines.h"
#include "documents/save/DocumentKey.h"
#include "documents/view/DocumentTab.h"
#include "documents/view/DocumentTabs.h"
#include "documents/view/ViewState.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/HtmlEditorConfig.h"
#include "core/LoadedFiles.h"
#include "utils/EditorTextLimit.h"
#include "utils/FileDates.h"
#include "core/ProgramFolders.h"
#include "utils/FileAccess.h"
#include "utils/FileNameBytes.h"
#include "platform/MemoryRelease.h"
#include "utils/TextPlaces.h"

namespace {
QString namePart(const QString& file)
{
    return FileNameBytes::forDisplay(QFileInfo(file).fileName());
}

bool isFile(const QString& f)
{
    return FileAccess::isRegular(f);
}

bool exists(const QString& f)
{
    return FileAccess::kindOf(f) != FileAccess::Kind::Missing;
}

// The size of a regular file; -1 for anything else.
qint64 regularFileSize(const QString& f)
{
    struct stat st
    {};
    if (::stat(FileNameBytes::toBytes(f).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return qint64(st.st_size);
}
} // namespace

bool TabOpener::offerBackup(const QString& file) const
{
    return m_backupOffers && m_backupOffers->offer(file);
}

TabOpener::TabOpener(DocumentTabs& tabs, HistoryBridge& history, DocumentLocks& locks, ReopenMenus& reopen, DocumentDialogs& dialogs,
                     QObject* parent)
    : QObject(parent), m_tabs(tabs), m_documents(tabs.documents()), m_history(history), m_locks(locks), m_reopen(reopen), m_dialogs(dialogs)
{}

void TabOpener::info(const QString& text, MessageLevel level) const
{
    nrv::messages().showInfo(text, level);
}

// ---------------------------------------------------------------- a file

int TabOpener::openFile(const QString& pathIn, const FileOptions& o)
{
    QString path = pathIn;
    if (DocumentLoader::isProgramPage(path)) {
        info(QString());
        nrv::messages().showBox(fillPlaces(nrv::texts().message(24), {namePart(path), QStringLiteral("\n"), QStringLiteral("\n\n")}));
        return -1;
    }
    if (Document* open = m_documents.find(path)) {
        const int tab = m_tabs.tabOf(open);
        if (o.activate)
            m_tabs.activateTab(tab);
        return tab;
    }
    if (const int loading = m_tabs.waitingTabOf(path); loading >= 0 && m_tabs.tab(loading)->isLoading()) {
        // Being read already: its tab comes to the front when asked.
        if (o.activate)
            m_tabs.activateTab(loading);
        return loading;
    }

    // A missing file: its newest backup, else a tab that says that it is missing.
    if (FileAccess::kindOf(path) == FileAccess::Kind::Missing) {
        const QString backup = m_backups ? m_backups->latestCopy(path) : QString();
        if (backup.isEmpty()) {
            replaceUntouchedNewDocument(path);
            const int tab = m_tabs.addWaitingTab(path);
            m_tabs.showMissing(tab, path);
            emit statusChanged();
            if (o.activate)
                m_tabs.activateTab(tab);
            m_tabs.updateVisibility();
            return tab;
        }
        path = backup;
    }

    // The file is read, and what the reading needs asked, before any tab is given to it: a
    // file that does not open leaves no tab, so nothing empty can be saved over it.
    m_locks.warnAboutOthers(path);
    info(fillPlaces(nrv::texts().message(25), {namePart(path)}));
    if (regularFileSize(path) >= DocumentLoader::backgroundThreshold)
        return openInBackground(path, pathIn, o);
    LoadedText t;
    if (load(path, o.encoding, t, ReadOptions{}) != Reading::Done)
        return refused(pathIn);

    // The document first: the text goes into it, then a tab shows it.
    const int tab = tabFor(path, pathIn, o);
    std::unique_ptr<Document> made = makeDocument(path);
    std::unique_ptr<DocEditor> view = prepareView(*made, path, o.shiftPlain);
    DocumentLoader::loadInto(*made, t, m_key);
    Document* doc = addDocument(std::move(made), tab);
    DocEditor* e = m_tabs.showDocument(doc, tab, std::move(view));
    e->hide(); // shown once the steps below are done
    finishOpen(*doc, *e, t.note, o.activate);
    return tab;
}

int TabOpener::refused(const QString& pathAsked)
{
    info(QString());
    if (const int waiting = m_tabs.waitingTabOf(pathAsked); waiting >= 0)
        m_tabs.closeTab(waiting);
    m_tabs.updateVisibility();
    return -1;
}

int TabOpener::tabFor(const QString& path, const QString& pathAsked, const FileOptions& o)
{
    replaceUntouchedNewDocument(path);
    int tab = m_tabs.waitingTabOf(pathAsked);
    if (tab < 0)
        tab = m_tabs.addWaitingTab(path);
    else if (path != pathAsked)
        m_tabs.setWaitingFile(tab, path);
    if (o.addToReopen)
        m_reopen.add(path);
    return tab;
}

std::unique_ptr<DocEditor> TabOpener::prepareView(Document& doc, const QString& path, bool shiftPlain)
{
    // Configured while the text is empty: the highlighter is kept with the text, and put on a
    // full one it would style the whole text at once.
    std::unique_ptr<DocEditor> e = DocumentTabs::makeEditor();
    HtmlEditorConfig::configureForHtml(e.get(), false);
    QString entry;
    HighlighterChoice::decideHighlighter(m_tabs.highlighters(), entry, true, true, true, e.get(), path, QString(), shiftPlain);
    if (!entry.isEmpty())
        doc.setHighlighter(entry);
    doc.attachEditor(e.get());
    return e;
}

void TabOpener::finishOpen(Document& doc, DocEditor& e, const QString& note, bool activate)
{
    const QString path = doc.path();
    e.look().setRightEdge(NewDocuments::modeForFile(path).rightEdge);
    checkSinceLastUse(doc);
    if (!note.isEmpty())
        doc.showMessage(note, 2, 0);
    giveTips(doc, e);
    if (doc.displayBreaks() > 0)
        doc.showMessage(LongLines::notice(path, doc.displayBreaks(), LongLines::limit()), 1, 0);
    m_history.viewState(path).applyTo(e);
    addLoadedFile(path);
    emit statusChanged();
    e.show();
    m_documents.announceOpened(&doc);
    if (activate)
        m_tabs.activateTab(m_tabs.tabOf(&doc));
    m_tabs.updateVisibility();
    info(QString());
    m_tabs.focusActive();
}

// ---------------------------------------------------------------- a big file

int TabOpener::openInBackground(const QString& path, const QString& pathAsked, const FileOptions& o)
{
    // A file that does not even open, or that the editor could not address, is refused before
    // any tab is given to it.
    {
        LoadedText t;
        QByteArray none;
        if (!EditorTextLimit::fileFits(path, &t.error) || !FileAccess::readRegular(path, -1, none, t.error, &t.kind)) {
            askAbout(path, QString(), t, ReadOptions{});
            return refused(pathAsked);
        }
    }
    const int tab = tabFor(path, pathAsked, o);

    m_readError.clear();
    // The document is filled as it is read; its tab shows it once its text is in.
    std::unique_ptr<Document> doc = makeDocument(path);
    std::unique_ptr<DocEditor> view = prepareView(*doc, path, o.shiftPlain);
    auto* open = new BackgroundOpen(path, m_tabs.tab(tab), std::move(doc), std::move(view), LongLines::limit(), this);
    // Once read, the text is asked about as any file's (its key, whether a binary file is meant).
    open->accept = [this, open](LoadedText& t) {
        if (askAbout(open->path(), QString(), t, ReadOptions{}) != Reading::Done)
            return false;
        open->key = m_key;
        return true;
    };
    m_loads.append(open);
    m_tabs.showLoading(tab, 0);
    connect(open, &BackgroundOpen::progressed, this, [this, open](int percent) {
        if (const int i = m_tabs.indexOf(open->tab()); i >= 0)
            m_tabs.showLoading(i, percent);
    });
    connect(open, &BackgroundOpen::finished, this,
            [this](BackgroundOpen* done, BackgroundOpen::Outcome outcome) { onBackgroundFinished(done, int(outcome)); });
    open->start();
    emit statusChanged();
    if (o.activate)
        m_tabs.activateTab(tab);
    m_tabs.updateVisibility();
    return tab;
}

BackgroundOpen* TabOpener::backgroundOpenOf(int tab) const
{
    const DocumentTab* t = m_tabs.tab(tab);
    for (BackgroundOpen* open : m_loads)
        if (t && open->tab() == t)
            return open;
    return nullptr;
}

void TabOpener::onBackgroundFinished(BackgroundOpen* open, int outcome)
{
    m_loads.removeAll(open);
    open->deleteLater();
    const int tab = m_tabs.indexOf(open->tab());
    if (tab < 0 || nrv::closingFlag) {
        releaseFreedMemory();
        info(QString());
        return;
    }
    const auto result = BackgroundOpen::Outcome(outcome);
    if (result != BackgroundOpen::Outcome::Filled) {
        releaseFreedMemory();
        // Stopped, refused or unreadable (the message box said why): no document, and the tab
        // that waited for it goes.
        m_tabs.tab(tab)->setLoading(false);
        m_tabs.closeTab(tab);
        m_tabs.updateVisibility();
        info(QString());
        return;
    }
    m_readError.clear();
    std::unique_ptr<Document> made = open->takeDocument();
    DocumentLoader::applyTo(*made, open->loaded(), open->key);
    Document* doc = addDocument(std::move(made), tab);
    DocEditor* e = m_tabs.showDocument(doc, tab, open->takeEditor());
    e->hide();
    // The document becomes the active one when its tab is the one in front (the user may have
    // gone to another meanwhile).
    finishOpen(*doc, *e, open->loaded().note, m_tabs.currentIndex() == tab);
    if (!open->position.isEmpty() && m_tabs.documentAt(-1) == doc)
        goTo(open->position);
    releaseFreedMemory();
}

TabOpener::Reading TabOpener::load(const QString& path, const QString& encoding, LoadedText& t, const ReadOptions& o)
{
    if (const FileAccess::Kind kind = FileAccess::kindOf(path); kind != FileAccess::Kind::Regular && kind != FileAccess::Kind::Missing) {
        // Never opened (a FIFO would wait for a writer): refused by what it is.
        t = LoadedText{};
        t.kind = kind;
        t.error = FileAccess::systemErrorText(EINVAL);
    } else {
        t = DocumentLoader::read(path, encoding);
    }
    return askAbout(path, encoding, t, o);
}

TabOpener::Reading TabOpener::askAbout(const QString& path, const QString& encoding, LoadedText& t, const ReadOptions& o)
{
    m_readError.clear();
    m_key.clear();
    const auto refuse = [&](const QString& text) {
        m_readError = text;
        if (o.report)
            nrv::messages().showBox(text, Notice::Error);
        return Reading::Failed;
    };
    if (!t.ok())
        return refuse(t.kind == FileAccess::Kind::Regular || t.kind == FileAccess::Kind::Missing
                          ? FileMessages::openFailed(path, t.error)
                          : FileMessages::notARegularFile(path, t.kind));

    const auto refuseSealed = [&](SealedDocument::Failure failure) {
        return refuse(failure == SealedDocument::Failure::NewerVersion    ? FileMessages::newerScrambled(path)
                          : failure == SealedDocument::Failure::NoMemory  ? FileMessages::noMemoryForKey(path)
                          : failure == SealedDocument::Failure::NoLibrary ? FileMessages::noCipherLibrary(path)
                                                                          : FileMessages::damagedScrambled(path));
    };
    if (t.needsKey()) {
        // A sealed document: the key it was opened with, the default key when it says so, else
        // the user's; a key that does not open it is asked again until the user gives up.
        if (const SealedDocument::Failure bad = SealedDocument::check(t.sealed); bad != SealedDocument::Failure::None)
            return refuseSealed(bad);
        QString key = o.knownKey;
        if (key.isEmpty() && SealedDocument::usesDefaultKey(t.sealed))
            key = DocumentKey::defaultKey();
        QString prompt = fillPlaces(nrv::texts().message(13), {namePart(path), QStringLiteral("\n")});
        while (true) {
            if (key.isEmpty() && (!m_dialogs.askKey(prompt, key) || key.isEmpty()))
                return Reading::Cancelled;
            SealedDocument::Failure failure = SealedDocument::Failure::None;
            if (DocumentLoader::openSealed(t, path, key, encoding, &failure))
                break;
            if (failure != SealedDocument::Failure::WrongKeyOrChanged)
                return refuseSealed(failure);
            prompt = fillPlaces(FileMessages::wrongKey(), {namePart(path), QStringLiteral("\n\n")});
            key.clear();
        }
        m_key = key;
    } else if (isScrambledTheOldWay(t.utf8)) {
        unscrambleTheOldWay(path, t, o.knownKey);
    }

    // Decoded, opened with its key or unscrambled, the text may have outgrown the editor.
    if (!t.error.isEmpty() || !EditorTextLimit::fits(t.utf8.size()))
        return refuse(FileMessages::openFailed(path, t.error.isEmpty() ? EditorTextLimit::reason(t.utf8.size()) : t.error));

    if (t.looksBinary && o.askBinary
        && nrv::messages().ask(fillPlaces(FileMessages::binaryQuestion(), {namePart(path), QStringLiteral("\n\n")}), Question::YesNo)
            != Answer::Yes)
        return Reading::Cancelled;
    return Reading::Done;
}

bool TabOpener::isScrambledTheOldWay(const QByteArray& utf8) const
{
    // Looked for on the editor's bytes: the text as a string is made only for a scrambled
    // document, never for every big file.
    const QString header = nrv::settings().text(Setting::ProgramSecretedFileHeader);
    return !header.isEmpty() && utf8.startsWith(header.toUtf8());
}

void TabOpener::unscrambleTheOldWay(const QString& path, LoadedText& t, const QString& knownKey)
{
    const QString text = QString::fromUtf8(t.utf8);
    const bool builtin = DocumentLoader::hasBuiltinKey(text, nrv::settings().text(Setting::ProgramSecretedFileHeader));
    QString key = knownKey;
    if (key.isEmpty() && builtin)
        key = DocumentKey::defaultKey();
    else if (key.isEmpty()
             && (!m_dialogs.askKey(fillPlaces(nrv::texts().message(13), {namePart(path), QStringLiteral("\n")}), key) || key.isEmpty()))
        return; // the scrambled text stays, without a key
    QString clear;
    if (!DocumentLoader::unscramble(text, key, clear))
        return;
    t.utf8 = clear.toUtf8();
    t.layout = LineEnds::scan(QByteArrayView(t.utf8));
    t.lineEnd = t.layout.mostFrequent();
    m_key = key;
    // The old scrambling is no protection: the document's bar says so, and the next save seals it.
    // Nor can it tell a wrong key: a typed key leaves the text read-only until the user says it is right.
    t.oldScrambling = true;
    t.keyUnconfirmed = !builtin && knownKey.isEmpty();
    t.note = t.keyUnconfirmed ? FileMessages::weakScramblingUnchecked() : FileMessages::weakScrambling();
    if (!builtin && knownKey.isEmpty())
        nrv::messages().showTip(
            TipRequest{.number = 15, .fileName = path, .commandName = QStringLiteral("mi_properties"), .logLabel = nrv::texts().word(7)});
}

void TabOpener::replaceUntouchedNewDocument(const QString& path)
{
    // An untouched new document alone gives its place.
    if (m_tabs.count() != 1)
        return;
    const Document* only = m_tabs.documentAt(0);
    if (only && !only->hasFile() && !only->isModified() && m_tabs.tab(0)->file() != path)
        m_tabs.closeTab(0);
}

std::unique_ptr<Document> TabOpener::makeDocument(const QString& path)
{
    auto d = std::make_unique<Document>(path);
    d->setHasFile(true);
    d->setCaption(namePart(path));
    d->setMode(NewDocuments::modeForFile(path).mode);
    m_history.restore(*d);
    return d;
}

Document* TabOpener::addDocument(std::unique_ptr<Document> doc, int tab)
{
    int place = 0; // the registry keeps the order of the tabs
    for (int i = 0; i < tab; ++i)
        place += m_tabs.documentAt(i) ? 1 : 0;
    return m_documents.add(std::move(doc), place);
}

void TabOpener::checkSinceLastUse(Document& doc)
{
    const QString path = doc.path();
    // A backup copy: whose it is, and what a click on the bar offers.
    if (m_backups && m_backups->isInside(path)) {
        const QString original = m_backups->fileOfCopy(path);
        if (!original.isEmpty()) {
            const QString folder = QFileInfo(QFileInfo(path).absolutePath()).fileName();
            const QString text = BackupStore::baseOf(path) != folder ? nrv::texts().general(178) : nrv::texts().general(53);
            doc.showMessage(QString(text).replace(QStringLiteral("%s"), original), 1, 1);
        }
        return;
    }
    const QString before = m_history.lastFileDate(path);
    if (before.isEmpty())
        return;
    const QString now = fileDateText(path, nrv::settings().text(Setting::ProgramDateFormat));
    const QString backup = m_backups ? m_backups->latestCopy(path) : QString();
    // By the files' times, never by their texts.
    if (!backup.isEmpty() && QFileInfo(backup).lastModified() > QFileInfo(path).lastModified())
        doc.showMessage(nrv::texts().general(52), 1, 3);
    else if (before != now && before < now)
        doc.showMessage(nrv::texts().general(59), 1, 2);
}

void TabOpener::giveTips(const Document& doc, const DocEditor& e)
{
    const QString path = doc.path();
    if (path.startsWith(ProgramFolders::dataPath(QStringLiteral("Modules/Highlighters")) + QLatin1Char('/')))
        nrv::messages().showTip(TipRequest{.number = 6, .fileName = path});
    const int limit = nrv::settings().integer(Setting::EditorMaxRangeHighligterSupportedLineLength) > 0
        ? nrv::settings().integer(Setting::EditorMaxRangeHighligterSupportedLineLength)
        : 50000;
    const auto [before, after] = e.buffer().textParts();
    if (LongLines::any(before, after, limit))
        nrv::messages().showTip(
            TipRequest{.number = 22, .fileName = path, .text = namePart(path) + QStringLiteral(" >") + QString::number(limit)});
}

// ---------------------------------------------------------------- a new document

int TabOpener::openNew(QChar kind, const NewOptions& o)
{
    replaceUntouchedNewDocument(QString());
    int number = 0;
    QString name = o.caption;
    if (name.isEmpty()) {
        name = NewDocuments::generatedName(
            kind, o.initialText.isEmpty(), [this](const QString& n) { return m_tabs.tabOfFile(n) >= 0; }, number);
        if (number == 101)
            nrv::messages().showBox(nrv::texts().general(211));
    }
    const QString caption = namePart(name);
    const int tab = m_tabs.addWaitingTab(number == 101 ? QString() : name, caption);
    QString initial = o.initialText;
    if (initial.isEmpty() && !NewDocuments::patternBaseName(kind).isEmpty()) {
        QString err;
        initial = NewDocuments::startText(kind, &err);
        if (!err.isEmpty())
            nrv::messages().showBox(nrv::texts().message(23) + QLatin1Char('\n') + NewDocuments::patternBaseName(kind)
                                        + QStringLiteral(".ptr\n\n") + err,
                                    Notice::Error);
    }
    info(fillPlaces(nrv::texts().message(25), {name}));
    auto d = std::make_unique<Document>(name);
    d->setCaption(caption);
    d->setMode(NewDocuments::modeForKind(kind).mode);
    d->setEncoding(Encoding(Encoding::Utf8, false)); // Linux texts carry no mark
    QString suggested = o.saveName.isEmpty() ? caption : o.saveName;
    if (!o.saveName.isEmpty() && QFileInfo(o.saveName).suffix().isEmpty())
        suggested = (o.saveName.endsWith(QLatin1Char('/')) ? o.saveName : o.saveName + QLatin1Char('/')) + caption;
    d->setSuggestedSaveName(suggested);
    int place = 0;
    for (int i = 0; i < tab; ++i)
        place += m_tabs.documentAt(i) ? 1 : 0;
    Document* doc = m_documents.add(std::move(d), place);

    DocEditor* e = m_tabs.showDocument(doc, tab);
    e->hide();
    HtmlEditorConfig::configureForHtml(e, false);
    QString entry;
    HighlighterChoice::decideHighlighter(m_tabs.highlighters(), entry, true, true, true, e, name,
                                         QString(kind == QLatin1Char(' ') ? QLatin1Char('t') : kind), true);
    e->look().setRightEdge(NewDocuments::modeForKind(kind).rightEdge);
    if (!initial.isEmpty()) {
        e->buffer().load(initial.toUtf8());
        if (o.markModified)
            doc->setModified(true);
        doc->applyLineEndMode();
    }
    if (entry.isEmpty()) {
        // The built-in highlighters by the menu's codes: web page, JavaScript, PHP.
        const QString ext = QFileInfo(name).suffix();
        entry = ext == QLatin1String("html") ? QStringLiteral("0")
            : ext == QLatin1String("js")     ? QStringLiteral("2")
            : ext == QLatin1String("php")    ? QStringLiteral("3")
                                             : QString();
    }
    doc->setHighlighter(entry);
    e->setCaretXY({1, 1});
    emit statusChanged();
    e->show();
    m_documents.announceOpened(doc);
    m_tabs.activateTab(tab);
    m_tabs.updateVisibility();
    info(QString());
    m_tabs.focusActive();
    return tab;
}

// ---------------------------------------------------------------- showing a file at a place

bool TabOpener::show(const QString& nameIn, const TextPosition& positionIn, const ShowOptions& o)
{
    TextPosition position = positionIn;
    const auto activeIs = [this](const QString& name) {
        const Document* d = m_tabs.documentAt(-1);
        return !name.isEmpty() && d && m_tabs.editor(-1) && d->path() == name;
    };
    if (activeIs(nameIn)) {
        goTo(position);
        return true;
    }
    QString name = DocumentLoader::resolveName(nameIn);
    if (name.contains(QLatin1Char('#')) && !isFile(name)) {
        const NamePosition::Split sp = NamePosition::split(name, isFile);
        if (sp.hasAnchor) {
            name = sp.file;
            if (position.isEmpty())
                position = TextPosition::fromAnchor(sp.anchor);
        }
    }
    if (activeIs(name)) {
        goTo(position);
        return true;
    }
    int tab = m_tabs.tabOfFile(name);
    if (BackgroundOpen* open = tab >= 0 ? backgroundOpenOf(tab) : nullptr; open && !position.isEmpty())
        open->position = position; // gone to once its text is in
    // Anything that exists goes to the opener, which says why a folder or a FIFO does not open.
    if (tab < 0 && exists(name)) {
        FileOptions fo;
        fo.activate = false;
        fo.addToReopen = o.addToReopen;
        fo.encoding = o.encoding;
        tab = openFile(name, fo);
        if (tab >= 0 && m_inBatch)
            m_batchShownFirst = name;
        else if (tab >= 0)
            emit fileShownFirst(name);
    } else if (tab < 0 && o.reportMissing && !offerBackup(name)) {
        reportMissing(name);
    }
    const bool open = tab >= 0 && m_tabs.tabOfFile(name) >= 0;
    if (o.show && tab >= 0) {
        m_tabs.activateTab(tab);
        emit statusChanged();
        m_tabs.focusActive();
        if (const Document* d = m_tabs.documentAt(tab))
            nrv::messages().showPanelText(3, d->path());
    } else if (tab >= 0) {
        m_tabs.refreshTabList(tab, 0);
    }
    if (open && QFileInfo(name).path() == ProgramFolders::dataPath(QStringLiteral("Modules/Highlighters"))
        && !(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        nrv::messages().showTip(TipRequest{.number = 33, .fileName = name});
    if (open && activeIs(name))
        goTo(position);
    return open;
}

void TabOpener::endBatch()
{
    m_inBatch = false;
    if (!m_batchShownFirst.isEmpty())
        emit fileShownFirst(std::exchange(m_batchShownFirst, QString()));
}

void TabOpener::reportMissing(const QString& path)
{
    const QString missing = nrv::texts().message(26) + QLatin1Char('\n') + path;
    if (m_reopen.list().contains(path)) {
        if (nrv::messages().ask(missing + QStringLiteral("\n\n") + nrv::texts().message(101), Question::YesNo) == Answer::Yes)
            m_reopen.forget(path);
    } else {
        nrv::messages().showBox(missing);
    }
}

void TabOpener::goTo(const TextPosition& position)
{
    DocEditor* e = m_tabs.editor(-1);
    if (!e)
        return;
    // A place found by its text takes the focus; a place by number leaves it where it is.
    if (position.applyTo(*e) && position.line == -1 && !(position.lineStart.isEmpty() && position.selStart > 0))
        m_tabs.focusActive();
}

// ---------------------------------------------------------------- reading again

bool TabOpener::reload(Document& doc, const QString& encoding, bool silent)
{
    const QString path = doc.path();
    DocEditor* first = doc.editor();
    if (!doc.hasFile() || path.isEmpty() || !first)
        return false;
    if (!silent)
        info(fillPlaces(nrv::texts().message(25), {namePart(path)}));
    struct Kept
    {
        DocEditor* editor;
        int caret;
        ViewState view;
    };
    QList<Kept> kept;
    for (DocEditor* e : doc.editors())
        kept.append({e, e->selStart(), ViewState::of(*e)});
    // A scrambled document opens again with its own key; the document stays as it was when the
    // file no longer reads.
    LoadedText t;
    ReadOptions options;
    options.knownKey = doc.key();
    options.askBinary = false;
    options.report = !silent;
    if (load(path, encoding, t, options) != Reading::Done) {
        if (!silent)
            info(QString());
        return false;
    }
    DocumentLoader::loadInto(doc, t, m_key);
    doc.setModified(false);
    doc.hideMessage(); // what the bar said of the file no longer holds
    doc.applyLineEndMode();
    for (const Kept& k : kept) {
        k.editor->setSelStart(std::min(k.caret, k.editor->buffer().textLength()));
        for (int n = 0; n < 10; ++n)
            if (k.view.bookmarkLine[size_t(n)] > 0)
                k.editor->buffer().setBookmark(n, {k.view.bookmarkColumn[size_t(n)], k.view.bookmarkLine[size_t(n)]});
        k.editor->ensureCursorPosVisible();
    }
    if (!t.note.isEmpty())
        m_readError = t.note;
    if (!silent)
        info(QString());
    return true;
}
