#include "documents/load/TabOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/Document.h"
#include "documents/DocumentDialogs.h"
#include "documents/DocumentLocks.h"
#include "documents/DocumentRegistry.h"
#include "documents/HistoryBridge.h"
#include "documents/NamePosition.h"
#include "documents/NewDocuments.h"
#include "documents/ReopenMenus.h"
#include "documents/load/DocumentLoader.h"
#include "documents/view/DocumentTab.h"
#include "documents/view/DocumentTabs.h"
#include "documents/view/ViewState.h"
#include "editor/control/DocEditor.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/HtmlEditorConfig.h"
#include "core/LoadedFiles.h"
#include "utils/FileDates.h"
#include "core/ProgramFolders.h"
#include "utils/Scramble.h"

namespace {
QString namePart(const QString& file)
{
    return QFileInfo(file).fileName();
}

QString defaultLineEnd()
{
    const QString v = nrv::settings().text(Setting::EditorDefaultEOL);
    return v.isEmpty() ? QStringLiteral("LF") : v;
}

void setLineEndMode(DocEditor& e, const QString& lineEnd)
{
    const QString l = lineEnd.toLower();
    e.setEolMode(l == QLatin1String("lf")   ? QsciScintilla::EolUnix
                 : l == QLatin1String("cr") ? QsciScintilla::EolMac
                                            : QsciScintilla::EolWindows);
}

bool isFile(const QString& f)
{
    return QFileInfo(f).isFile();
}
} // namespace

TabOpener::TabOpener(DocumentTabs& tabs, HistoryBridge& history, DocumentLocks& locks, ReopenMenus& reopen,
                               DocumentDialogs& dialogs, QObject* parent)
    : QObject(parent), m_tabs(tabs), m_documents(tabs.documents()), m_history(history), m_locks(locks), m_reopen(reopen),
      m_dialogs(dialogs)
{
}

void TabOpener::info(const QString& text, int level) const
{
    nrv::messages().showInfo(text, level, InfoOptions{});
}

// ---------------------------------------------------------------- a file

int TabOpener::openFile(const QString& pathIn, const FileOptions& o)
{
    QString path = pathIn;
    if (DocumentLoader::isProgramPage(path)) {
        info(QString());
        nrv::messages().ShowM(FillPlaces(LangMes(24), {namePart(path), QStringLiteral("\n"), QStringLiteral("\n\n")}),
                              QStringLiteral("info"));
        return -1;
    }
    if (Document* open = m_documents.find(path)) {
        const int tab = m_tabs.tabOf(open);
        if (o.activate)
            m_tabs.activateTab(tab);
        return tab;
    }
    replaceUntouchedNewDocument(path);
    int tab = -1;
    for (int i = 0; i < m_tabs.count() && tab < 0; ++i)
        if (m_tabs.tab(i)->file() == path)
            tab = i;
    const bool waited = tab >= 0;
    if (!waited)
        tab = m_tabs.addWaitingTab(path);

    // A missing file: its newest backup, else the tab says that it is missing.
    if (!isFile(path)) {
        const QString backup = LatestBackupFile(QString(), QString());   // no backup store yet
        if (backup.isEmpty()) {
            m_tabs.showMissing(tab, path);
            emit statusChanged();
            if (o.activate)
                m_tabs.activateTab(tab);
            m_tabs.updateVisibility();
            return tab;
        }
        m_tabs.refreshTabList(tab, 1);
        path = backup;
        m_tabs.setWaitingFile(tab, backup);
    }
    QString error;
    if (!DocumentLoader::checkReadable(path, &error) && !waited) {
        m_readError = error;
        info(error, 3);
        return tab;
    }
    if (o.addToReopen)
        m_reopen.add(path);

    info(FillPlaces(LangMes(25), {waited ? namePart(path) : path}));
    Document* doc = createDocument(path, tab);
    DocEditor* e = m_tabs.showDocument(doc, tab);
    e->hide();
    // The highlighter goes on while the editor is empty: putting one on a full editor styles
    // the whole text at once, which freezes the window on big files.
    HtmlEditorConfig::HtmlConfig(e, false);
    QString entry;
    HighlighterChoice::ActHight(entry, true, true, true, e, path, QString(), o.shiftPlain);
    if (!entry.isEmpty())
        doc->setHighlighter(entry);
    const bool read = readInto(*doc, *e);
    if (read) {
        unscramble(*doc, *e);
    } else {
        // Nothing read: the editor must never write emptiness over the file.
        doc->setReadOnly(true);
        doc->setHasFile(false);
        info(LangMes(133) + QLatin1Char('\n') + path + QStringLiteral("\n\n") + m_readError, 3);
    }
    e->setRightEdge(NewDocuments::modeForFile(path).rightEdge);
    if (read)
        checkSinceLastUse(*doc);
    if (!m_readError.isEmpty())
        doc->showMessage(m_readError, 3, 0);
    giveTips(*doc, *e);
    m_history.viewState(path).applyTo(*e);
    AddLoadedFile(path);
    emit statusChanged();
    e->show();
    m_documents.announceOpened(doc);
    if (o.activate)
        m_tabs.activateTab(tab);
    m_tabs.updateVisibility();
    info(QString());
    m_tabs.focusActive();
    return tab;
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

Document* TabOpener::createDocument(const QString& path, int tab)
{
    auto d = std::make_unique<Document>(path);
    d->setHasFile(true);
    d->setCaption(namePart(path));
    d->setMode(NewDocuments::modeForFile(path).mode);
    m_history.restore(*d);
    int place = 0;   // the registry keeps the order of the tabs
    for (int i = 0; i < tab; ++i)
        place += m_tabs.documentAt(i) ? 1 : 0;
    return m_documents.add(std::move(d), place);
}

bool TabOpener::readInto(Document& doc, DocEditor& e)
{
    m_readError.clear();
    m_locks.warnAboutOthers(doc.path());
    const LoadedText t = DocumentLoader::read(doc.path());
    if (!t.ok()) {
        m_readError = t.error;
        return false;
    }
    e.loadText(t.editorText());
    doc.setEncodingName(t.encodingName);
    doc.setLineLayout(t.layout);
    doc.setStamp(t.stamp);
    // A save gives every line the end it had; new lines get the file's own end. The line end
    // kept from before counts only while the file has none (one line).
    doc.setLineEnd(t.lineEnd.isEmpty() ? doc.lineEnd() : t.lineEnd, false);
    setLineEndMode(e, doc.lineEnd().isEmpty() ? defaultLineEnd() : doc.lineEnd());
    if (!t.note.isEmpty())
        m_readError = t.note;   // shown on the tab's bar like a read problem, a level below
    return true;
}

void TabOpener::unscramble(Document& doc, DocEditor& e)
{
    const QString header = nrv::settings().text(Setting::ProgramSecretedFileHeader);
    const QString text = e.text();
    if (!DocumentLoader::isScrambled(text, header))
        return;
    const bool builtin = DocumentLoader::hasBuiltinKey(text, header);
    QString key;
    if (builtin)
        key = QString::number(Scramble::kBuiltinDocumentKey);
    else if (!m_dialogs.askKey(FillPlaces(LangMes(13), {namePart(doc.path()), QStringLiteral("\n")}), key) || key.isEmpty())
        return;
    QString clear;
    if (!DocumentLoader::unscramble(text, key, clear))
        return;
    e.loadText(clear.toUtf8());
    doc.setLineLayout(LineEnds::scan(clear));
    doc.setKey(key);
    // The old scrambling is no protection: the document's bar says so.
    doc.showMessage(QStringLiteral("A dokumentum a régi, gyenge kódolással van titkosítva, amely nem nyújt valódi védelmet."), 2, 0);
    if (!builtin)
        nrv::messages().showTip(TipRequest{.number = 15, .fileName = doc.path(), .commandName = QStringLiteral("mi_properties"),
                                           .logLabel = LangWords(7)});
}

void TabOpener::checkSinceLastUse(Document& doc)
{
    const QString path = doc.path();
    const QString before = m_history.lastFileDate(path);
    if (before.isEmpty())
        return;
    const QString now = FileDateText(path, nrv::settings().text(Setting::ProgramDateFormat));
    const QString backup = LatestBackupFile(QString(), QString());   // no backup store yet
    if (!backup.isEmpty() && QFileInfo(backup).lastModified() > QFileInfo(path).lastModified())
        doc.showMessage(LangEgy(52), 1, 3);
    else if (before != now && before < now)
        doc.showMessage(LangEgy(59), 1, 2);
}

void TabOpener::giveTips(const Document& doc, const DocEditor& e)
{
    const QString path = doc.path();
    if (path.startsWith(ProgramFolders::dataPath(QStringLiteral("Modules/Highlighters")) + QLatin1Char('/')))
        nrv::messages().showTip(TipRequest{.number = 6, .fileName = path});
    const int limit = nrv::settings().integer(Setting::EditorMaxRangeHighligterSupportedLineLength) > 0 ? nrv::settings().integer(Setting::EditorMaxRangeHighligterSupportedLineLength) : 50000;
    if (e.hasLineLongerThan(limit))
        nrv::messages().showTip(TipRequest{.number = 22, .fileName = path, .text = namePart(path) + QStringLiteral(" >") + QString::number(limit)});
}

// ---------------------------------------------------------------- a new document

int TabOpener::openNew(QChar kind, const NewOptions& o)
{
    replaceUntouchedNewDocument(QString());
    int number = 0;
    QString name = o.caption;
    if (name.isEmpty()) {
        name = NewDocuments::generatedName(kind, o.initialText.isEmpty(),
                                           [this](const QString& n) { return m_tabs.tabOfFile(n) >= 0; }, number);
        if (number == 101)
            nrv::messages().ShowM(LangEgy(211), QStringLiteral("info"));
    }
    const QString caption = namePart(name);
    const int tab = m_tabs.addWaitingTab(number == 101 ? QString() : name, caption);
    QString initial = o.initialText;
    if (initial.isEmpty() && !NewDocuments::patternBaseName(kind).isEmpty()) {
        QString err;
        initial = NewDocuments::startText(kind, &err);
        if (!err.isEmpty())
            nrv::messages().ShowM(LangMes(23) + QLatin1Char('\n') + NewDocuments::patternBaseName(kind) + QStringLiteral(".ptr\n\n") + err,
                                  QStringLiteral("error"));
    }
    info(FillPlaces(LangMes(25), {name}));
    auto d = std::make_unique<Document>(name);
    d->setCaption(caption);
    d->setMode(NewDocuments::modeForKind(kind).mode);
    d->setEncodingName(QStringLiteral("UTF-8  [-BOM]"));   // Linux texts carry no mark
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
    HtmlEditorConfig::HtmlConfig(e, false);
    QString entry;
    HighlighterChoice::ActHight(entry, true, true, true, e, name, QString(kind == QLatin1Char(' ') ? QLatin1Char('t') : kind), true);
    e->setRightEdge(NewDocuments::modeForKind(kind).rightEdge);
    if (!initial.isEmpty()) {
        e->loadText(initial.toUtf8());
        if (o.markModified)
            doc->setModified(true);
        setLineEndMode(*e, defaultLineEnd());
    }
    if (entry.isEmpty()) {
        // The built-in highlighters by the menu's codes: web page, JavaScript, PHP.
        const QString ext = QFileInfo(name).suffix();
        entry = ext == QLatin1String("html") ? QStringLiteral("0") : ext == QLatin1String("js") ? QStringLiteral("2")
                : ext == QLatin1String("php") ? QStringLiteral("3") : QString();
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
    if (tab < 0 && isFile(name)) {
        FileOptions fo;
        fo.activate = false;
        fo.addToReopen = o.addToReopen;
        tab = openFile(name, fo);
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

void TabOpener::reportMissing(const QString& path)
{
    const QString missing = LangMes(26) + QLatin1Char('\n') + path;
    if (m_reopen.list().contains(path)) {
        if (nrv::messages().ShowM(missing + QStringLiteral("\n\n") + LangMes(101), QStringLiteral("confirm")) == 1)
            m_reopen.forget(path);
    } else {
        nrv::messages().ShowM(missing, QStringLiteral("info"));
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
        info(FillPlaces(LangMes(25), {namePart(path)}));
    m_readError.clear();
    struct Kept { DocEditor* editor; int caret; ViewState view; };
    QList<Kept> kept;
    for (DocEditor* e : doc.editors())
        kept.append({e, e->selStart(), ViewState::of(*e)});
    const LoadedText t = DocumentLoader::read(path, encoding);
    if (!t.ok()) {
        m_readError = t.error;
        if (!silent)
            info(QString());
        return false;
    }
    first->loadText(t.editorText());
    doc.setEncodingName(t.encodingName);
    doc.setLineLayout(t.layout);
    doc.setStamp(t.stamp);
    doc.setLineEnd(t.lineEnd.isEmpty() ? doc.lineEnd() : t.lineEnd, false);
    doc.setModified(false);
    doc.hideMessage();   // what the bar said of the file no longer holds
    for (const Kept& k : kept) {
        setLineEndMode(*k.editor, doc.lineEnd().isEmpty() ? defaultLineEnd() : doc.lineEnd());
        k.editor->setSelStart(std::min(k.caret, k.editor->textLength()));
        for (int n = 0; n < 10; ++n)
            if (k.view.bookmarkLine[size_t(n)] > 0)
                k.editor->setBookMark(n, k.view.bookmarkColumn[size_t(n)], k.view.bookmarkLine[size_t(n)]);
        k.editor->ensureCursorPosVisible();
    }
    if (!t.note.isEmpty())
        m_readError = t.note;
    if (!silent)
        info(QString());
    return true;
}
