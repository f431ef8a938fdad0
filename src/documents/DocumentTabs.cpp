/*
 * Opens files and new documents into tabs, shows and closes them, and stores what is remembered
 * between uses. An open request runs through BevanToltveRaugrik to UjBetolt, which makes the tab
 * and its editor, then ReloadFile and coreRead fill it. PageChangeRun completes an activation and
 * first loads a tab that holds only a name. An editor's tag is 1 when it stands for a file read
 * from disk, otherwise 0. m_loading and m_tabChanging keep tab signals from starting a second
 * load; m_mihighsTag must be -1 before an open if the file name is to decide the mode.
 */
#include "documents/DocumentTabs.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QtConcurrent/QtConcurrentRun>

#include "documents/DocTabSheet.h"
#include "documents/save/DocumentSaver.h"
#include "documents/FileHelpers.h"
#include "documents/NamePosition.h"
#include "documents/NewDocuments.h"
#include "core/ProcessFlags.h"
#include "core/capabilities/RemoteSites.h"
#include "core/commands/ActionRegistry.h"
#include "editor/control/DocEditor.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/HtmlEditorConfig.h"
#include "utils/AtomicFile.h"
#include "utils/FileDates.h"
#include "platform/FileDialogs.h"
#include "utils/ReferenceTables.h"
#include "utils/FileRoutines.h"
#include "utils/LegacyCodePage.h"
#include "utils/ProgramFolders.h"
#include "utils/Scramble.h"
#include "core/Services.h"
#include "utils/TemplateVars.h"
#include "utils/TextPathHelpers.h"
#include "core/TextTables.h"

// In bytes on disk, 8388608; a file of exactly this size already goes to the worker thread in
// coreRead.
qint64 DocumentTabs::backgroundReadThreshold = 8 * 1024 * 1024;

namespace {
QString settingOr(int n, const QString& fallback)
{
    const QString v = nrv::settings().OKS(n);
    return v.isEmpty() ? fallback : v;
}

QString namePart(const QString& file)
{
    return QFileInfo(file).fileName();
}

QString tabCaption(const QString& text)
{
    // A tab bar takes a single & as a shortcut mark, so "A&B" has to be stored as "A&&B". Code
    // that reads a caption back with tabText must undo this, as TablistRefresh and closeTab do.
    QString c = text;
    return c.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Text for the editor as UTF-8 bytes, made beside the window for big files.
struct Prepared
{
    ReadResult result;
    QByteArray utf8;
};

Prepared prepare(const QString& file, const QString& encoding)
{
    // Runs on a worker thread for big files, so it works on its arguments only and touches neither
    // widgets nor members. The UTF-8 conversion is done here too, to spare the window's thread
    // that pass over the text.
    Prepared p;
    p.result = TextReader::readFile(file, encoding);
    p.utf8 = p.result.text.toUtf8();
    return p;
}

void putText(DocEditor* e, const QByteArray& utf8)
{
    // Up to 8 MiB the text goes in with one call; above that it goes in pieces of at most 4 MiB.
    constexpr qsizetype kChunk = 4 * 1024 * 1024;
    if (utf8.size() <= 2 * kChunk) {
        e->beginUpdate();
        e->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0ul, utf8.constData());
        e->endUpdate();
    } else {
        // Big texts go in by pieces so that the window keeps answering in between; no undo
        // history and no change reports while they do.
        e->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0ul);
        e->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0ul);
        e->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        for (qsizetype at = 0; at < utf8.size();) {
            qsizetype end = std::min(utf8.size(), at + kChunk);
            // UTF-8 continuation bytes have the form 10xxxxxx. If the byte at the cut is one, the
            // cut moves back to the character's first byte: with a three-byte character starting
            // at 4194303, the first piece ends at 4194303 and the next one begins with the whole
            // character.
            while (end < utf8.size() && (quint8(utf8[end]) & 0xC0) == 0x80)   // never inside a character
                --end;
            e->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, ulong(end - at), utf8.constData() + at);
            at = end;
            // Timers, repaints and queued signals run here while the text is still incomplete.
            // Keys and clicks are held back, so the user can't edit or close the tab halfway
            // through.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        e->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, ulong(QsciScintillaBase::SC_MODEVENTMASKALL));
        e->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1ul);
        e->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0ul);
        // The event mask silenced the editor during the pieces, so listeners are told once by
        // hand. This comes after the mask is restored and the caret is back at the start.
        emit e->textChanged();
    }
    // Without an empty undo history the first undo would take away the loaded text. The save point
    // and the cleared flag make the text count as unmodified, so a caller that wants it modified
    // must set that after putText.
    e->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    e->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    e->setModified(false);
}

void setEol(DocEditor* e, const QString& lineEnd)
{
    // Whatever is neither "lf" nor "cr", an empty name included, gives the Windows line end.
    const QString l = lineEnd.toLower();
    e->setEolMode(l == QLatin1String("lf") ? QsciScintilla::EolUnix
                  : l == QLatin1String("cr") ? QsciScintilla::EolMac
                                              : QsciScintilla::EolWindows);
}
} // namespace

DocumentTabs::DocumentTabs(QTabWidget* page, QWidget* hatter, QObject* parent)
    : QObject(parent), m_page(page), m_hatter(hatter)
{
    m_locks.load();
    // HighlighterChoice keeps a bare pointer to m_hsty, shared by the whole program; the
    // destructor has to clear it before the table goes.
    HighlighterChoice::setEntries(&m_hsty);
    m_page->setMovable(true);
    connect(m_page, &QTabWidget::currentChanged, this, [this](int i) {
        // Qt also reports a change when a tab is added to an empty bar or the current one is
        // removed. m_loading is true during those steps, so they do not load a document by
        // accident.
        if (!m_loading && i >= 0)
            PageChangeRun(true, i, 1);
    });
    connect(m_page->tabBar(), &QTabBar::tabMoved, this, &DocumentTabs::onTabMoved);
    m_page->tabBar()->installEventFilter(this);
    // The file dialog and the key prompt are replaceable function members; these are only their
    // defaults. Callers test them for being empty before the call.
    chooseFiles = [this](const QString& start) {
        return QFileDialog::getOpenFileNames(m_page ? m_page->window() : nullptr, LangWords(7), start,
                                             DialogFilterText(FillPlaces(LangEgy(131), {QStringLiteral(" (*.*)|*.*|")}) + LanguageFileFor(QString(), 1)));
    };
    askKey = [this](const QString& prompt, QString& key) {
        bool ok = false;
        key = QInputDialog::getText(m_page ? m_page->window() : nullptr, LangWords(7), prompt, QLineEdit::Password, QString(), &ok);
        return ok;
    };
}

DocumentTabs::~DocumentTabs()
{
    // The page's signals are cut first, because clearing the tabs later could still report a
    // change of page to this object.
    if (m_page) {
        disconnect(m_page, nullptr, this, nullptr);
        disconnect(m_page->tabBar(), nullptr, this, nullptr);
        m_page->tabBar()->removeEventFilter(this);
    }
    HighlighterChoice::setEntries(nullptr);
}

bool DocumentTabs::eventFilter(QObject* watched, QEvent* event)
{
    // Clicks on the tabs other than the right button bring the paging tip.
    if (m_page && watched == m_page->tabBar() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        nrv::messages().showTip(8, LangWords(161));
    return QObject::eventFilter(watched, event);
}

void DocumentTabs::info(const QString& text, int level, bool asDialog) const
{
    nrv::messages().showInfo(text, level, InfoOptions{.asDialog = asDialog});
}

// ---------------------------------------------------------------- look-ups

DocTabSheet* DocumentTabs::sheet(int tab) const
{
    // A negative tab means the current one, and if there is no current one the first is taken. An
    // index past the end gives null, as QTabWidget::widget returns null for it.
    if (!m_page || m_page->count() == 0)
        return nullptr;
    int i = tab < 0 ? m_page->currentIndex() : tab;
    if (i < 0)
        i = 0;
    return qobject_cast<DocTabSheet*>(m_page->widget(i));
}

DocEditor* DocumentTabs::Html(int tab) const
{
    // The index is resolved as in sheet(). Null also comes back for a tab that exists but has not
    // been read yet, so it does not prove that the tab is missing.
    if (!m_page || m_page->count() == 0)
        return nullptr;
    int i = tab < 0 ? m_page->currentIndex() : tab;
    if (i < 0)
        i = 0;
    QWidget* w = m_page->widget(i);
    return w ? w->findChild<DocEditor*>() : nullptr;
}

DocEditor* DocumentTabs::HtmlP(int tab, const QString& fileName) const
{
    // Only the low 16 bits count: 65537 means tab 1, and -1 turns into 65535, which is normally
    // out of range. That is why callers send -1 to Html instead. With a file name the index only
    // has to be valid; the search then goes over all tabs.
    const int index = int(quint16(tab));
    if (!m_page || m_page->count() == 0 || index > m_page->count() - 1)
        return nullptr;
    if (fileName.isEmpty())
        return Html(index);
    for (int i = 0; i < m_page->count(); ++i) {
        if (nrv::closingFlag)
            return nullptr;
        if (DocEditor* e = Html(i); e && e->hint() == fileName)
            return e;
    }
    return nullptr;
}

int DocumentTabs::GetPageIndexfromHtml(const QString& fileName) const
{
    // Compares with the editors' names, character by character, so tabs that were never read are
    // not found. BevanToltve also looks at the sheets' own names and follows shortcuts.
    for (int i = 0; m_page && i < m_page->count(); ++i)
        if (DocEditor* e = Html(i); e && e->hint() == fileName)
            return i;
    return -1;
}

DocEditor* DocumentTabs::HtmlfromHtmlHint(const QString& fileName) const
{
    const int i = GetPageIndexfromHtml(fileName);
    return i < 0 ? nullptr : Html(i);
}

int DocumentTabs::BevanToltve(const QString& fileName) const
{
    if (!m_page || fileName.isEmpty())
        return -1;
    // Both the given name and the shortcut's target are compared with the sheet, and each editor's
    // name is resolved as well, so a document opened through a link is found from either side. An
    // empty name finds nothing, which keeps it from matching sheets without a name.
    const QString name = ResolveShortcut(fileName);
    for (int i = 0; i < m_page->count(); ++i) {
        DocTabSheet* s = sheet(i);
        if (!s)
            continue;
        if (s->hint() == name || s->hint() == fileName)
            return i;
        for (DocEditor* e : s->findChildren<DocEditor*>())
            if (!e->hint().isEmpty() && (e->hint() == fileName || ResolveShortcut(e->hint()) == name))
                return i;
    }
    return -1;
}

QString DocumentTabs::LoadedFiles(bool fromTabs, const QString& mask) const
{
    QString out;
    // Names are compared in upper case, so "*.TXT" matches "a.txt". The mask "*.*" is handled
    // apart and takes names without a dot as well. Each name is followed by a line break, the last
    // one included, so splitting the result gives an empty last part.
    auto add = [&](const QString& name) {
        if (mask == QLatin1String("*.*") || MatchWildcard(namePart(name).toUpper(), mask.toUpper()))
            out += name + QLatin1Char('\n');
    };
    for (int i = 0; m_page && i < m_page->count(); ++i) {
        DocTabSheet* s = sheet(i);
        if (!s)
            continue;
        if (fromTabs)
            add(s->hint());
        else
            for (DocEditor* e : s->findChildren<DocEditor*>())
                add(e->hint());
    }
    return out;
}

bool DocumentTabs::GetActualFileContent(const QString& fileName, QString& text) const
{
    text.clear();
    // False means that no editor holds the file; an open but empty document gives true with empty
    // text. A tab that is not read yet counts as not held, and the caller has to read the disk.
    const int i = BevanToltve(fileName);
    DocEditor* e = i < 0 ? nullptr : Html(i);
    if (!e)
        return false;
    text = e->text();
    return true;
}

bool DocumentTabs::isNewFile(const QString& name)
{
    // A generated name such as "Névtelen 1" holds no slash, while the path of a file does. Nothing
    // is looked up on disk.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool DocumentTabs::isHtml(bool asDialog, int needSelection, bool check, bool checkReadOnly, int tab, bool mustBeSaved) const
{
    // Without `check` this only answers whether the tab has an editor and shows no message. With
    // it, a missing selection and a read-only editor are both reported when both apply, but the
    // question of a saved file comes only after the others have passed.
    DocEditor* e = Html(tab);
    bool result = e != nullptr;
    if (!check)
        return result;
    if (!e) {
        info(LangMes(161), asDialog ? 0 : 1, asDialog);
        return false;
    }
    if (needSelection != 0 && !e->hasSelectedText()) {
        result = false;
        QString text = LangEgy(253);
        if (needSelection == 1)
            text += QLatin1Char('\n') + LangMes(165);
        info(text, 0, asDialog);
    }
    if (checkReadOnly && e->isReadOnly()) {
        info(LangMes(82), 0, asDialog);
        result = false;
    }
    // Tag 1 stands for a document with a file. A new document has 0, and so has one whose file
    // could not be read.
    if (result && mustBeSaved && e->tag() != 1) {
        info(LangMes(10), asDialog ? 0 : 1, asDialog);
        result = false;
    }
    return result;
}

bool DocumentTabs::HtmlSave() const
{
    // Nothing is written here. The answer is whether the active document has a file behind it,
    // with a message when it has none.
    DocEditor* e = Html(-1);
    if (!e)
        return false;
    if (e->tag() == 1)
        return true;
    nrv::messages().ShowM(LangMes(70), QStringLiteral("info"));
    return false;
}

QString DocumentTabs::KijeloltKod(bool wholeIfNone) const
{
    DocEditor* e = Html(-1);
    QString t;
    if (e) {
        t = e->selectedText();
        if (t.isEmpty() && wholeIfNone)
            t = e->text();
    }
    // The sources are asked in order: the selection, the whole text if allowed, then the display's
    // own selection. The substitute comes last and overrides them all.
    if (t.isEmpty() && displaySelection)
        t = displaySelection();
    if (substituteText) {
        const QString s = substituteText();
        // A null string means there is no substitute. An empty string that is not null is a real
        // answer and replaces the text with nothing, so isEmpty would be the wrong test here.
        if (!s.isNull())
            t = s;
    }
    return t;
}

QString DocumentTabs::KijeloltKodType(int kind, const QString& fallback) const
{
    DocEditor* e = Html(-1);
    if (!e)
        return {};
    const QString t = e->selectedText();
    // The selection is tested as a folder and as a file: kind 0 accepts either, 1 only a folder, 2
    // only a file, and otherwise fallback is returned. Any other kind returns the selection
    // untested. Without an editor the result is empty and fallback is not used.
    const bool dir = FileHelpers::UNCDirectoryExists(t, false, false);
    const bool file = FileExistsCheck(t);
    switch (kind) {
    case 0: return (dir || file) ? t : fallback;
    case 1: return dir ? t : fallback;
    case 2: return file ? t : fallback;
    default: return t;
    }
}

void DocumentTabs::Focus(bool force)
{
    DocEditor* e = Html(-1);
    if (!e || !m_page || !m_page->isVisible())
        return;
    // An editor is hidden while UjBetolt fills it; only `force` gives the focus to a hidden one.
    // The page itself must be visible in both cases.
    if (e->isVisible() || force)
        e->setFocus();
}

// ---------------------------------------------------------------- properties

void DocumentTabs::hstyBe(const QString& fileName, const QString& highlighter, int encodingCode, const QString& encodingText, int tab)
{
    DocEditor* e = tab == -1 ? Html(-1) : HtmlP(tab);
    if (!e)
        return;
    m_hsty.hstyBe(fileName.isEmpty() ? e->hint() : fileName, highlighter, encodingCode, encodingText);
}

QString DocumentTabs::hstyEncKI(int tab, const QString& fileName)
{
    QString file = fileName;
    if (file.isEmpty()) {
        DocEditor* e = tab == -1 ? Html(-1) : HtmlP(tab);
        if (!e)
            return {};
        file = e->hint();
    }
    // A file without a row gets "ANSI" and captionsChanged is not called, so the captions stay as
    // they were.
    if (!m_hsty.hasRow(file))
        return QStringLiteral("ANSI");
    const QString enc = m_hsty.ki(file, DocProperties::ColEncoding);
    QString cp = m_hsty.ki(file, DocProperties::ColCodePage);
    if (cp.isEmpty())
        cp = LegacyCodePage::name().section(QLatin1Char('-'), -1);   // "windows-1250" -> "1250"
    // Beside returning the encoding, this passes encoding, line end and code page on to the
    // captions. PageChangeRun calls it for that effect and drops the result.
    if (captionsChanged)
        captionsChanged(enc, m_hsty.lineEnd(file, settingOr(157, QStringLiteral("LF"))), cp);
    return enc;
}

bool DocumentTabs::hstyEncBe(const QString& encoding, int tab, const QString& fileName)
{
    DocEditor* e = nullptr;
    QString file = fileName;
    if (file.isEmpty()) {
        // The editor is looked up only when no file name was given. With an explicit name the
        // table changes, but no document is marked as modified and the captions are not refreshed.
        e = tab == -1 ? Html(-1) : HtmlP(tab);
        if (!e)
            return false;
        file = e->hint();
    }
    bool keyDropped = false;
    if (!m_hsty.setEncoding(file, encoding, &keyDropped))
        return false;
    if (e)
        e->setModified(true);
    if (keyDropped)
        nrv::messages().ShowM(FillPlaces(LangEgy(49), {QStringLiteral("ANSI")}), QStringLiteral("info"));
    if (fileName.isEmpty())
        hstyEncKI(tab);
    return true;
}

QString DocumentTabs::GethstyEndLine()
{
    DocEditor* e = Html(-1);
    const QString eol = m_hsty.lineEnd(e ? e->hint() : QString(), settingOr(157, QStringLiteral("LF")));
    return eol;
}

void DocumentTabs::sginfoBe(const QString& fileName)
{
    const QFileInfo fi(fileName);
    // A file read again keeps its place in the order list and only its size is renewed. The size
    // is the one at reading time, so it can later differ from the disk.
    if (!m_sginfo.contains(fileName))
        m_sginfoOrder.append(fileName);
    m_sginfo.insert(fileName, fi.exists() ? QString::number(fi.size()) : QStringLiteral("?"));
}

QString DocumentTabs::sginfoKi(const QString& fileName, int column) const
{
    // Column 0 gives the name and column 1 the size as text. "?" stands for a file never recorded
    // as well as for one that did not exist when it was.
    if (!m_sginfo.contains(fileName))
        return QStringLiteral("?");
    return column == 0 ? fileName : column == 1 ? m_sginfo.value(fileName) : QString();
}

// ---------------------------------------------------------------- tabs

void DocumentTabs::SetPageVisible(bool hide)
{
    if (!m_page)
        return;
    // True hides the page outright. False does not simply show it: the number of tabs decides
    // between the page and the background panel.
    if (hide) {
        m_page->hide();
        return;
    }
    const bool any = m_page->count() > 0;
    if (m_hatter)
        m_hatter->setVisible(!any);
    if (m_hatter)   // without a background panel the page itself stays
        m_page->setVisible(any);
}

int DocumentTabs::CreateNewTabSheet(const QString& fileName, const QString& caption)
{
    // A sheet that already carries the name is returned instead of a second one, so a file dropped
    // twice gets one tab. An empty name makes a new sheet on each call.
    if (!fileName.isEmpty())
        for (int i = 0; i < m_page->count(); ++i)
            if (DocTabSheet* s = sheet(i); s && s->hint() == fileName)
                return i;
    auto* s = new DocTabSheet(m_page);
    s->setHint(fileName);
    s->setColor(QApplication::palette().color(QPalette::Base));
    const QString text = caption.isEmpty() ? namePart(fileName) : caption;
    const bool was = m_loading;
    // The former value is put back afterwards rather than false, because a load that is already
    // running may have set the flag.
    m_loading = true;   // adding a tab may make it current; it is read when activated
    const int index = m_page->addTab(s, tabCaption(text));
    m_loading = was;
    SetPageVisible(false);
    return index;
}

void DocumentTabs::PageChangeRun(bool checkChanged, int tab, int highlighterFlag)
{
    // setCurrentIndex below reports currentChanged, which would call this function again;
    // m_tabChanging turns that inner call away.
    if (nrv::closingFlag || !m_page || m_tabChanging)
        return;
    m_tabChanging = true;
    // Lowers the flag on each way out, the early returns included. If it stayed set, no later page
    // change would be handled.
    struct Reset { bool& f; ~Reset() { f = false; } } reset{m_tabChanging};
    int index = tab;
    if (index == -1) {
        if (m_page->currentIndex() < 0 && m_page->count() > 0)
            m_page->setCurrentIndex(0);
        index = m_page->currentIndex();
    }
    if (index < 0 || index >= m_page->count())
        return;
    DocTabSheet* s = sheet(index);
    DocEditor* e = Html(index);
    // A tab with a name but no editor is loaded on its first visit. The guard is lowered around
    // the load, and `activate` is off so that UjBetolt does not come back here for the tab being
    // shown.
    if (!e && s && !s->hint().isEmpty()) {
        m_tabChanging = false;
        LoadOptions o;
        o.activate = false;
        o.addToReopen = true;
        UjBetolt(s->hint(), o);
        m_tabChanging = true;
        e = Html(index);
    }
    // No editor after the load means a missing or unreadable file, or a sheet without a name. The
    // tab still enters the list of used tabs, but no highlighter or encoding is shown for it.
    if (!e) {
        TablistRefresh(index, 0, -1);
        return;
    }
    if (e->tag() != 0)
        m_lastActive = e->hint();
    TablistRefresh(index, 0, -1);
    Q_UNUSED(checkChanged);   // the outside-change check belongs to its own part
    info(e->hint(), 0);
    // The mode of the shown sheet becomes the current one, which UjBetolt gives to the next file
    // unless an opener resets it to -1.
    m_mihighsTag = s ? s->tag() : m_mihighsTag;
    e->setProperty("nrvFileName", e->hint());
    Q_UNUSED(highlighterFlag);
    const HighlighterChoice::Applied applied = HighlighterChoice::HighLightErvenyesit(false, e, e->hint());
    emit highlighterShown(applied.caption, applied.hint, applied.tag);
    if (s)
        s->setHint(e->hint());
    hstyEncKI(index);
    emit tabActivated(index);
}

bool DocumentTabs::TablistRefresh(int tab, int mode, int number)
{
    if (!m_page || m_page->count() == 0)
        return false;
    const int index = tab < 0 ? m_page->currentIndex() : tab;
    if (index < 0 || index >= m_page->count())
        return false;
    // The list stores captions as people read them, so the doubled & of the tab bar is undone. The
    // lambda lets the list ask whether a file still has a tab.
    QString caption = m_page->tabText(index);
    caption.replace(QLatin1String("&&"), QLatin1String("&"));
    const DocTabSheet* s = sheet(index);
    return m_tabList.refresh(caption, s ? s->hint() : QString(), mode, number,
                             [this](const QString& f) { return BevanToltve(f) >= 0; });
}

void DocumentTabs::PageTabActivate(const QString& entry, bool flag)
{
    Q_UNUSED(flag);
    if (entry.isEmpty())
        return;
    if (entry.contains(QLatin1String("||")))
        return;   // browser tabs are not document tabs here
    // An entry is "caption|file": "a.txt|/tmp/a.txt" is cut at the first bar and gives /tmp/a.txt.
    // A file whose tab was closed meanwhile is opened again. An entry without a bar only does
    // something when it names the comparison page.
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        if (entry == QLatin1Char('<') + LangWords(23) + QLatin1Char('>') && openComparison)
            openComparison();
    } else {
        const QString file = entry.mid(bar + 1);
        const int i = BevanToltve(file);
        if (i >= 0) {
            m_page->setCurrentIndex(i);
            PageChangeRun(true, i, 1);
        } else {
            BevanToltveRaugrik(file);
        }
    }
    if (statusChanged)
        statusChanged();
}

void DocumentTabs::closeTab(int tab)
{
    // The document is dropped without a question about unsaved changes, so a caller that wants one
    // has to ask before this call.
    const int index = tab < 0 ? m_page->currentIndex() : tab;
    if (index < 0 || index >= m_page->count())
        return;
    QString caption = m_page->tabText(index);
    caption.replace(QLatin1String("&&"), QLatin1String("&"));
    DocTabSheet* s = sheet(index);
    const QString file = s ? s->hint() : QString();
    // The entry is built while the tab still exists, since caption and name cannot be read from it
    // later. The search for the next tab below skips this entry.
    m_tabList.setPending(TabList::entryFor(caption, file, -1));
    if (DocEditor* e = Html(index); e && e->tag() == 1) {
        // Caret, bookmarks and scrolling are read from the editor, so they must be stored before
        // the sheet is deleted. The lock file goes at the same time.
        storeViewState(e);
        QString lock;
        DeleteLockFile(e->hint(), false, lock);
    }
    const bool was = m_loading;
    // removeTab makes a neighbour current. With the flag set that neighbour is not loaded, because
    // the tab to return to is chosen from the used list below.
    m_loading = true;
    QWidget* w = m_page->widget(index);
    m_page->removeTab(index);
    // removeTab only takes the page off the widget and does not delete it. The editor and the
    // document state go with the sheet.
    delete w;
    m_loading = was;
    // The tab used before the closed one comes back.
    const QStringList entries = m_tabList.entries();
    for (const QString& en : entries) {
        if (en == m_tabList.pending())
            continue;
        // Entries without an open tab are passed over; the first one that has a tab becomes
        // current and the search ends.
        const int i = BevanToltve(TabList::fileOf(en));
        if (i >= 0) {
            m_page->setCurrentIndex(i);
            PageChangeRun(true, i, 1);
            break;
        }
    }
    if (m_page->count() == 0)
        m_tabList.clear();
    else
        TablistRefresh(-1, 1, -1);
    SetPageVisible(false);
}

void DocumentTabs::onTabMoved(int from, int to)
{
    Q_UNUSED(from);
    DocEditor* e = Html(to);
    // The program's list of loaded files is kept in tab order by rebuilding it. With a, b, c and a
    // dragged to place 2, removing a leaves b, c and inserting at 2 gives b, c, a. The place is
    // held to the list's size, because unread tabs are counted among the tabs but not in the list.
    if (e && ::LoadedFiles().contains(e->hint())) {
        QStringList files = ::LoadedFiles();
        files.removeAll(e->hint());
        const int at = std::min<int>(to, int(files.size()));
        files.insert(at, e->hint());
        RemoveLoadedFile(QString(), true);
        for (const QString& f : files)
            AddLoadedFile(f);
    }
    TablistRefresh(to, 0, -1);
}

QString DocumentTabs::documentName(int tab) const
{
    const DocTabSheet* s = sheet(tab);
    return s ? s->hint() : QString();
}

// ---------------------------------------------------------------- reading

QString DocumentTabs::ReloadFilefromThread(const QString& fileName, QString& encoding, qint64 maxBytes, QString* errorOut)
{
    // Works without the tabs, the message bars and the properties table and hands everything back
    // through its arguments. An empty text may be an empty file or a failure, so the caller has to
    // look at errorOut; an empty file name gives no error text.
    encoding.clear();
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        if (errorOut && !fileName.isEmpty())
            *errorOut = LangMes(26) + QLatin1Char(' ') + fileName;
        return {};
    }
    QByteArray bytes;
    QString error;
    if (!TextReader::readBytes(fileName, maxBytes, bytes, error) || nrv::closingFlag) {
        if (errorOut)
            *errorOut = error;
        return {};
    }
    const ReadResult r = TextReader::decode(bytes, fileName, QString(), false);
    encoding = r.encoding;
    return r.text;
}

bool DocumentTabs::coreRead(const QString& file, bool silent, const QString& lockName, DocEditor* editor,
                            const QString& encoding, bool checkLock, QString* text)
{
    {
        // The file is opened once as a test and closed again at the end of this block. The lock
        // warning comes before the result is used, so it also appears for a file that another
        // program keeps from being opened.
        QFile probe(file);
        const bool opened = probe.open(QIODevice::ReadOnly);
        if (checkLock) {
            const QString warning = TextReader::otherProgramLockWarning(file, lockName, nrv::settings().OKS(263));
            if (!warning.isEmpty() && !silent) {
                nrv::messages().showReport(warning, file, false, true, 0);
                info(warning, 1);
            }
        }
        if (!opened) {
            m_readError = probe.errorString();
            return false;
        }
    }
    Prepared p;
    // Only a load into an editor moves to a worker thread; a caller that wants just the text gets
    // it read in place, whatever the size.
    if (editor && QFileInfo(file).size() >= backgroundReadThreshold) {
        // Big files are read and decoded beside the window so that it keeps painting.
        QFutureWatcher<Prepared> watcher;
        QEventLoop loop;
        connect(&watcher, &QFutureWatcher<Prepared>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(QtConcurrent::run(prepare, file, encoding));
        // The nested loop lets the window repaint while this call waits, so other code of the
        // program can run before it returns. User input is held back until the text is there.
        if (!watcher.isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        p = watcher.result();
    } else {
        p.result = TextReader::readFile(file, encoding);
    }
    if (!p.result.error.isEmpty()) {
        m_readError = p.result.error;
        return false;
    }
    if (editor) {
        // The worker has already made the UTF-8 bytes. After a read in place they are still null,
        // and the conversion happens here.
        putText(editor, p.utf8.isNull() ? p.result.text.toUtf8() : p.utf8);
        // A save gives every line the end it had; new lines get the file's own end. The stored
        // line end counts only while the file has none (one line).
        const QString stored = m_hsty.ki(file, DocProperties::ColLineEnd);
        // For a file with line breaks its own line end wins. A one-line file takes the stored one,
        // and without that setting 157 or "LF".
        setEol(editor, !p.result.lineEnd.isEmpty() ? p.result.lineEnd : !stored.isEmpty() ? stored : settingOr(157, QStringLiteral("LF")));
        // The editor may sit deeper than directly in its sheet, so the parents are searched
        // upwards. The sheet remembers the line ends and the stamp of the text as read, for a
        // later save. A fresh read also forgets an earlier choice of one line end for the whole
        // document.
        for (QObject* o = editor->parent(); o; o = o->parent())
            if (auto* s = qobject_cast<DocTabSheet*>(o)) {
                s->setLineLayout(LineEnds::scan(p.result.text));
                s->setLineEndChosen(false);
                s->setStamp(FileStamp::of(file));
                break;
            }
    } else if (text) {
        *text = p.result.text;
    }
    // A lock is made only when the caller passes a lock name. A reread passes none, as the first
    // load has dealt with the lock.
    if (!lockName.isEmpty())
        CreateLockFile(file);
    m_hsty.be(file, DocProperties::ColEncoding, TextReader::storedName(p.result.encoding));
    // Reading only for the text must not overwrite a line end that is already stored, so it fills
    // just an empty entry. A load into an editor always stores what it found.
    if (!p.result.lineEnd.isEmpty() && (editor || m_hsty.ki(file, DocProperties::ColLineEnd).isEmpty()))
        m_hsty.be(file, DocProperties::ColLineEnd, p.result.lineEnd);
    if (!p.result.note.isEmpty())
        m_readError = p.result.note;   // shown on the tab's bar like a read problem, level below
    return true;
}

bool DocumentTabs::ReloadFile(const QString& fileName, int mode, bool silent, const QString& lockName, DocEditor* editor,
                              bool testOnly, int tab, const QString& encoding, bool checkLock, QString* text)
{
    // Cleared on entry, so that afterwards it tells of this call. It can be set although the
    // result is true, since coreRead also puts its notes there.
    m_readError.clear();
    // The test only opens the file and changes nothing. UjBetolt uses it before it removes what
    // the sheet shows.
    if (testOnly) {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly)) {
            m_readError = f.errorString();
            return false;
        }
        return true;
    }
    if (fileName.isEmpty()) {
        // An empty name means reread a document that is already open. An editor passed in wins
        // over the tab, and a document without a file is turned away.
        DocEditor* e = (tab == -1 || (!encoding.isEmpty() && mode == 2 && !editor)) ? Html(-1) : HtmlP(tab);
        if (editor)
            e = editor;
        if (!e || e->tag() != 1)
            return false;
        const QString file = e->hint();
        if (!silent)
            info(FillPlaces(LangEgy(195), {namePart(file)}));
        const int sel = e->selStart();
        QVector<QPoint> marks(10);
        for (int n = 0; n < 10; ++n)
            if (!e->getBookMark(n, marks[n].rx(), marks[n].ry()))
                marks[n] = QPoint(0, 0);
        const bool ok = coreRead(file, silent, QString(), e, encoding, checkLock, nullptr);
        // The file may have become shorter: a caret that stood at 500 goes to 300 when only 300
        // characters are left.
        e->setSelStart(std::min(sel, e->textLength()));
        for (int n = 0; n < 10; ++n)
            if (marks[n].y() > 0)
                e->setBookMark(n, marks[n].x(), marks[n].y());
        if (!silent)
            info(QString());
        return ok;
    }
    const QString file = ResolveShortcut(fileName);
    // Every mode but 2 reads the file once, into the editor or into `text`. Mode 3 ignores the
    // given encoding and has it detected.
    if (mode != 2) {
        if (!silent)
            info(FillPlaces(LangMes(25), {namePart(file)}));
        sginfoBe(file);
        const bool ok = coreRead(file, silent, lockName, editor, mode == 3 ? QString() : encoding, checkLock, text);
        if (!silent)
            info(QString());
        return ok;
    }
    if (!silent)
        info(FillPlaces(LangMes(25), {namePart(file)}));
    sginfoBe(file);
    // Mode 2 refreshes each editor in the tab that holds the file, whose hints may name different
    // files. If no tab holds it, nothing is read and the result is true.
    const int t = BevanToltve(file);
    bool ok = true;
    if (t >= 0)
        for (DocEditor* e : sheet(t)->findChildren<DocEditor*>()) {
            if (!QFileInfo(e->hint()).isFile())
                continue;
            const int sel = e->selStart();
            // coreRead stands before `&& ok`, so a failure in one editor does not keep the next
            // from being read. The result is still false if one of them failed.
            ok = coreRead(e->hint(), silent, QString(), e, encoding, checkLock, nullptr) && ok;
            e->setSelStart(std::min(sel, e->textLength()));
        }
    if (!silent)
        info(QString());
    return ok;
}

// ---------------------------------------------------------------- loading

DocEditor* DocumentTabs::makeEditor(DocTabSheet* s)
{
    auto* e = new DocEditor(s);
    e->setFrameStyle(0);
    s->layout()->addWidget(e);
    e->setMarginType(0, QsciScintilla::NumberMargin);
    // The sample text makes the line number margin wide enough for six digits.
    e->setMarginWidth(0, QStringLiteral("000000"));
    e->setMarginLineNumbers(0, true);
    // The hook sees each editor while it is still empty, with neither name nor text.
    if (editorCreated)
        editorCreated(e);
    return e;
}

void DocumentTabs::clearSheet(DocTabSheet* s)
{
    for (QObject* child : s->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            delete w;
}

void DocumentTabs::showMissingPlaceholder(DocTabSheet* s, const QString& fileName)
{
    auto* link = new QLabel(s);
    link->setProperty("nrvTag", -1);
    link->setText(QStringLiteral("<a href=\"reload\">%1</a>").arg(LangWords(7)));
    link->setWordWrap(true);
    connect(link, &QLabel::linkActivated, this, [this, fileName] { BevanToltveRaugrik(fileName); });
    auto* text = new QLabel(s);
    text->setProperty("nrvTag", -1);
    text->setWordWrap(true);
    text->setText(QLatin1Char('\n') + FillPlaces(LangMes(72), {QLatin1Char('\n') + fileName + QStringLiteral("\n\n")}));
    s->layout()->addWidget(link);
    s->layout()->addWidget(text);
    static_cast<QBoxLayout*>(s->layout())->addStretch(1);
}

void DocumentTabs::restoreViewState(DocEditor* e, const QString& file)
{
    // Bookmarks past the end of the text are dropped, while the caret is moved to the last line.
    // The file may have been shortened since the state was stored.
    const QVector<QPoint> marks = DocProperties::decodeBookmarks(m_hsty.ki(file, DocProperties::ColBookmarks));
    for (int n = 0; n < 10; ++n)
        if (marks[n].y() > 0 && marks[n].y() <= e->lineCount())
            e->setBookMark(n, marks[n].x(), marks[n].y());
    const int y = m_hsty.ki(file, DocProperties::ColCaretY, QStringLiteral("0"), true).toInt();
    const int x = m_hsty.ki(file, DocProperties::ColCaretX, QStringLiteral("1"), true).toInt();
    if (y > 0)
        e->setCaretXY({std::max(1, x), std::min(y, e->lineCount())});
    const int len = m_hsty.ki(file, DocProperties::ColSelLength, QStringLiteral("0"), true).toInt();
    if (len != 0) {
        // Positive: the caret stood at the end of the selection; negative: at its start.
        const int caret = e->selStart();
        // The stored length counts from the caret. With the caret at 20, a length of 5 selects 15
        // to 20 and -5 selects 20 to 25.
        const int start = len > 0 ? std::max(0, caret - len) : caret;
        e->setSelStart(start);
        e->setSelLength(std::abs(len));
        if (len > 0) {   // keep the caret at the end, where it was
            e->setBlockBegin(e->coordFromIndex(start));
            e->setBlockEnd(e->coordFromIndex(start + std::abs(len)));
        }
    }
    const int top = m_hsty.ki(file, DocProperties::ColTopLine, QStringLiteral("0"), true).toInt();
    // Scrolling is restored last, because moving the caret and selecting can scroll the view.
    e->setTopLine(std::max(1, top));
    const int left = m_hsty.ki(file, DocProperties::ColLeftChar, QStringLiteral("1"), true).toInt();
    if (left > 1)
        e->setLeftChar(left);
}

// Loads a file, or makes a new document when the name is empty, and returns its tab. -1 comes only
// for the program's own pages; a missing or unreadable file still returns its tab, so the caller
// has to look for an editor to know whether there is a text.
int DocumentTabs::UjBetolt(const QString& fileNameIn, const LoadOptions& o)
{
    QString fileName = fileNameIn;
    // 1. The program's own pages are not for editing.
    const QString lower = fileName.toLower();
    const QString data = (ProgramFolders::dataDir() + QStringLiteral("/Data/")).toLower();
    if (!fileName.isEmpty() && (lower == data + QLatin1String("norvane.html") || lower == data + QLatin1String("readme.html"))) {
        info(QString());
        nrv::messages().ShowM(FillPlaces(LangMes(24), {namePart(fileName), QStringLiteral("\n"), QStringLiteral("\n\n")}),
                              QStringLiteral("info"));
        return -1;
    }
    // 2. An untouched new document alone gives its place.
    if (m_page->count() == 1) {
        // Only a single, unmodified document with tag 0 makes room. It stays when it is the one
        // being asked for, since closing it would remove the very tab this load is to fill.
        DocEditor* only = Html(0);
        if (only && only->tag() == 0 && !only->modified() && !(sheet(0) && sheet(0)->hint() == fileName))
            closeTab(0);
    }
    const bool exists = !fileName.isEmpty() && QFileInfo(fileName).isFile();
    // 4. A new document's name.
    QChar kind = o.kind;
    QString docName = fileName;
    int number = 0;
    if (fileName.isEmpty()) {
        if (!o.caption.isEmpty()) {
            docName = o.caption;
        } else {
            docName = NewDocuments::generatedName(kind, o.initialText.isEmpty(),
                                                  [this](const QString& n) { return BevanToltve(n) >= 0; }, number);
            // At 101 there is no free name. The document is still made, but its sheet gets no
            // name, so no later search by sheet name can mistake it for another.
            if (number == 101) {
                nrv::messages().ShowM(LangEgy(211), QStringLiteral("info"));
            }
        }
    }
    // 5. The tab.
    int tab = -1;
    bool foundByHint = false;
    // A tab made earlier only by name is found here and filled now. Names are compared exactly, as
    // callers have resolved shortcuts before.
    if (!fileName.isEmpty())
        for (int i = 0; i < m_page->count(); ++i)
            if (DocTabSheet* s = sheet(i); s && s->hint() == fileName) {
                tab = i;
                foundByHint = true;
                break;
            }
    // Taking over the active tab is tried only when no sheet has the name; its former content is
    // removed further down unless keepTabChildren is set.
    if (tab < 0 && o.intoActiveTab && m_page->currentIndex() >= 0)
        tab = m_page->currentIndex();
    if (tab < 0)
        tab = CreateNewTabSheet(number == 101 ? QString() : docName, o.caption.isEmpty() ? namePart(docName) : o.caption);
    DocTabSheet* s = sheet(tab);
    // 6. Start text.
    QString initialText = o.initialText;
    // A caller's own text wins over the pattern of the kind. If the pattern cannot be read, the
    // message appears and the document starts empty.
    if (fileName.isEmpty() && initialText.isEmpty() && !NewDocuments::patternBaseName(kind).isEmpty()) {
        QString err;
        initialText = NewDocuments::startText(kind, &err);
        if (!err.isEmpty())
            nrv::messages().ShowM(LangMes(23) + QLatin1Char('\n') + NewDocuments::patternBaseName(kind) + QStringLiteral(".ptr\n\n") + err,
                                  QStringLiteral("error"));
    }
    // 7. A missing file: its newest backup, else the placeholder.
    if (!fileName.isEmpty() && !exists) {
        const QString backup = LatestBackupFile(fileName, false);
        if (backup.isEmpty()) {
            // The placeholder goes only into an empty sheet. A sheet that still shows something,
            // such as an editor whose file has vanished from disk, keeps it.
            if (s->findChildren<QWidget*>().isEmpty())
                showMissingPlaceholder(s, fileName);
            if (statusChanged)
                statusChanged();
            if (o.activate)
                m_page->setCurrentIndex(tab);
            SetPageVisible(false);
            return tab;
        }
        TablistRefresh(tab, 1, -1);
        // From here on the backup takes the file's place: sheet, caption, editor and stored
        // properties all carry its name.
        fileName = backup;
        s->setHint(backup);
        m_page->setTabText(tab, tabCaption(namePart(backup)));
    }
    // 8. Test-open.
    if (!fileName.isEmpty() && !ReloadFile(fileName, 1, false, QString(), nullptr, true, tab, QString(), false)) {
        // A new tab stops here and keeps only its name, so a later visit tries again. A tab found
        // by name goes on and ends up with an empty read-only editor in step 13.
        if (!foundByHint) {
            info(m_readError, 3);
            return tab;
        }
    }
    // 9. Reopen list.
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile() && o.addToReopen)
        UjraNyitAdd(fileName, true);
    // 11, 12. The editor.
    info(FillPlaces(LangMes(25), {fileName.isEmpty() ? docName : (foundByHint ? namePart(fileName) : fileName)}));
    // Stays set until the text and mode are in place, so that tab signals sent meanwhile do not
    // start another load.
    m_loading = true;
    struct Lower { bool& f; ~Lower() { f = false; } } lower_{m_loading};
    if (!o.keepTabChildren && !s->findChildren<QWidget*>().isEmpty()) {
        TablistRefresh(tab, 1, -1);
        clearSheet(s);
    }
    DocEditor* e = makeEditor(s);
    // Hidden until the text, the properties and the caret are in place, so the steps between are
    // not seen.
    e->hide();
    // Checked on disk once more, since the name may now be a backup's. This decides between a
    // document with a file and a new one for the rest of the load.
    const bool named = !fileName.isEmpty() && QFileInfo(fileName).isFile();
    if (named) {
        e->setTag(1);
        e->setHint(fileName);
        s->setHint(fileName);
        m_page->setTabText(tab, tabCaption(namePart(fileName)));
    } else {
        e->setTag(0);
        e->setHint(docName);
        if (number != 101)
            s->setHint(docName);
        m_page->setTabText(tab, tabCaption(namePart(docName)));
    }
    // With m_mihighsTag at -1 the file name chooses the mode. Any other value is a mode in force,
    // which is given to this file as well with a right edge of 17000.
    NewDocuments::Mode mode = named ? (m_mihighsTag == -1 ? NewDocuments::modeForFile(fileName) : NewDocuments::Mode{m_mihighsTag, 17000})
                                    : NewDocuments::modeForKind(kind);
    if (named || s->hint() != QLatin1String(" "))
        s->setTag(mode.mode);
    e->setProperty("nrvFileName", e->hint());
    // The highlighter goes on while the editor is empty: putting one on a full editor styles
    // the whole text at once, which freezes the window on big files.
    QString entry;
    if (named)
        m_hsty.beFirst(fileName);
    HtmlEditorConfig::HtmlConfig(e, false);
    HighlighterChoice::ActHight(entry, true, true, true, e, e->hint(),
                                named ? QString() : QString(kind == QLatin1Char(' ') ? QLatin1Char('t') : kind), o.shiftPlain);
    if (!entry.isEmpty())
        m_hsty.setEntry(e->hint(), entry);   // the activation finds the same entry and keeps it
    // 13. Reading.
    bool readOk = true;
    if (named) {
        m_hsty.beFirst(fileName);
        // The file name is passed as the lock name too, which makes coreRead create the lock file
        // once the text is read.
        readOk = ReloadFile(fileName, 1, false, fileName, e, false, tab, QString(), true);
        if (!readOk) {
            // Nothing read: the editor must never write emptiness over the file.
            e->setReadOnly(true);
            e->setTag(0);
            info(LangMes(133) + QLatin1Char('\n') + fileName + QStringLiteral("\n\n") + m_readError, 3);
        }
    }
    // 14. Scrambled documents. The history keeps only a mark of a key, never the key: the
    // document has one again only when its text is unscrambled below.
    if (named && readOk)
        m_hsty.be(fileName, DocProperties::ColKey, QString());
    const QString header = nrv::settings().OKS(344);
    if (named && readOk && !header.isEmpty() && e->textRange(0, int(header.size())) == header) {
        const QString body = e->text();
        QString key;
        // An underscore directly after the header selects the built-in key, and no question is
        // asked. Otherwise the user is asked, and a cancelled prompt or an empty key leaves the
        // text as it was read.
        const bool builtin = body.size() > header.size() && body.at(header.size()) == QLatin1Char('_');
        bool haveKey = builtin;
        if (builtin)
            key = QString::number(Scramble::kBuiltinDocumentKey);
        else
            haveKey = askKey && askKey(FillPlaces(LangMes(13), {namePart(fileName), QStringLiteral("\n")}), key) && !key.isEmpty();
        if (haveKey) {
            int ok = 1;
            const QByteArray plain = ScrambleWithKey(LegacyCodePage::fromUnicode(body), key.toLatin1(), 1, LangMes(2), 1, ok);
            // Only a successful result replaces the text. After a failure the editor keeps the
            // scrambled text and no key is stored.
            if (ok && !plain.isEmpty()) {
                const QString clear = DocumentSaver::textOfPayload(plain);
                putText(e, clear.toUtf8());
                // coreRead scanned the line ends of the scrambled text, so they are scanned again
                // for the readable one. putText has already marked the document as unmodified,
                // although its text differs from the file.
                s->setLineLayout(LineEnds::scan(clear));
                m_hsty.be(fileName, DocProperties::ColKey, key);
                // The old scrambling is no protection: say so on the document's bar.
                nrv::messages().showDocumentBar(tab, QStringLiteral("A dokumentum a régi, gyenge kódolással van titkosítva, "
                                                               "amely nem nyújt valódi védelmet."), 2, 0);
                if (!builtin)
                    nrv::messages().showTip(TipRequest{.number = 15, .fileName = fileName, .commandName = QStringLiteral("mi_properties"), .logLabel = LangWords(7)});
            }
        }
    }
    // 15. Right edge.
    e->setRightEdge(mode.rightEdge);
    // 16. Highlighter definitions get their tip; outside changes since the last use.
    const QString highlighters = ProgramFolders::dataPath(QStringLiteral("Modules/Highlighters")) + QLatin1Char('/');
    if (named && fileName.startsWith(highlighters))
        nrv::messages().showTip(TipRequest{.number = 6, .fileName = fileName});
    if (named && readOk) {
        // The stamp of the last use is compared before the new one replaces it. On a first load
        // there is none, and no bar appears.
        const QString stamp = m_hsty.ki(fileName, DocProperties::ColStamp);
        const QString now = FileDateText(fileName);
        if (!stamp.isEmpty()) {
            const QString backup = LatestBackupFile(fileName, false);
            const QDateTime fileTime = QFileInfo(fileName).lastModified();
            // A backup newer than the file outranks the notice of an outside change. That notice
            // compares the stamps as text, so it depends on FileDateText giving texts that sort by
            // time.
            if (!backup.isEmpty() && QFileInfo(backup).lastModified() > fileTime)
                nrv::messages().showDocumentBar(tab, LangEgy(52), 1, 3);
            else if (stamp != now && stamp < now)
                nrv::messages().showDocumentBar(tab, LangEgy(59), 1, 2);
        }
        m_hsty.be(fileName, DocProperties::ColStamp, now);
    }
    // 17. Read problems on the tab's bar.
    if (!m_readError.isEmpty())
        nrv::messages().showDocumentBar(tab, m_readError, 3, 0);
    // 18. Highlighter (put on above) and the long-line tip.
    if (named) {
        // A setting of zero or less falls back to 50000. The first line above the limit is enough:
        // one tip appears and the search ends.
        const int limit = nrv::settings().OKI(395) > 0 ? nrv::settings().OKI(395) : 50000;
        for (int l = 0, n = e->lineCount(); l < n; ++l)
            if (e->SendScintilla(QsciScintillaBase::SCI_LINELENGTH, ulong(l)) > limit) {
                nrv::messages().showTip(TipRequest{.number = 22, .fileName = fileName, .text = namePart(fileName) + QStringLiteral(" >") + QString::number(limit)});
                break;
            }
    }
    // 19. Initial text.
    if (!initialText.isEmpty()) {
        // Replaces whatever was read. The modified flag has to follow, because putText clears it.
        putText(e, initialText.toUtf8());
        if (o.markModified)
            e->setModified(true);
        if (!named)
            setEol(e, settingOr(157, QStringLiteral("LF")));
    }
    m_loading = false;
    // The mode goes back to that of the tab which is current now; the loaded one becomes current
    // only in the activation below.
    m_mihighsTag = sheet(-1) ? sheet(-1)->tag() : m_mihighsTag;
    // 21, 22. Stored state.
    if (!named && entry.isEmpty()) {
        // New documents for which no highlighter was chosen get one by their ending: "x.js" gives
        // "2". Other endings leave the entry empty, and the stored one is tried next.
        const QString ext = QFileInfo(docName).suffix();
        // The built-in highlighters by the menu's codes: web page, JavaScript, PHP.
        entry = ext == QLatin1String("html") ? QStringLiteral("0") : ext == QLatin1String("js") ? QStringLiteral("2")
                : ext == QLatin1String("php") ? QStringLiteral("3") : QString();
    }
    const QString enc = named ? m_hsty.ki(fileName, DocProperties::ColEncoding, QStringLiteral("ANSI")) : QStringLiteral("UTF-8  [-BOM]");   // Linux texts carry no mark
    if (entry.isEmpty())
        entry = m_hsty.ki(e->hint(), DocProperties::ColHighlighter);
    if (!entry.isEmpty()) {
        m_hsty.hstyBe(e->hint(), entry, 3, enc.isEmpty() ? QStringLiteral("ANSI") : enc);
    } else {
        // No highlighter could be had: the entry stays empty rather than a kind number that
        // would name an unrelated built-in highlighter.
        m_hsty.beFirst(e->hint());
        m_hsty.be(e->hint(), DocProperties::ColEncoding, enc.isEmpty() ? QStringLiteral("ANSI") : enc);
    }
    if (named) {
        m_hsty.be(fileName, DocProperties::ColSaved, QStringLiteral("1"));
        restoreViewState(e, fileName);
        // A document started with a given text does not join the loaded files, even when it has a
        // file.
        if (initialText.isEmpty())
            AddLoadedFile(fileName);
    } else {
        e->setCaretXY({1, 1});
        if (number == 1)
            m_hsty.be(e->hint(), DocProperties::ColSaved, QStringLiteral("0"));
    }
    if (statusChanged)
        statusChanged();
    e->show();
    // 23, 24.
    if (o.activate) {
        // setCurrentIndex reports nothing when the tab is current already, so the activation is
        // run outright as well.
        m_page->setCurrentIndex(tab);
        PageChangeRun(true, tab, 1);
    }
    SetPageVisible(false);
    info(QString());
    Focus(false);
    return tab;
}

int DocumentTabs::UjBetoltPageChange(const QString& fileName, QChar kind, const QString& initialText, bool markModified,
                                     const QString& saveName, const QString& caption)
{
    LoadOptions o;
    o.kind = kind;
    o.initialText = initialText;
    o.markModified = markModified;
    // The activation is held back until the suggested file name is set, so that it is there before
    // anyone hears of the new tab.
    o.activate = false;
    o.caption = caption;
    const int tab = UjBetolt(fileName, o);
    DocEditor* e = tab < 0 ? nullptr : Html(tab);
    if (e) {
        const QString cap = m_page->tabText(tab).replace(QLatin1String("&&"), QLatin1String("&"));
        QString suggested = saveName.isEmpty() ? cap : saveName;
        // A save name without an ending is taken for a folder and gets the caption: "/home/docs"
        // and "x.txt" give "/home/docs/x.txt". One with an ending is used as it is.
        if (!saveName.isEmpty() && QFileInfo(saveName).suffix().isEmpty())
            suggested = (saveName.endsWith(QLatin1Char('/')) ? saveName : saveName + QLatin1Char('/')) + cap;
        e->setSuggestedFileName(suggested);
        m_page->setCurrentIndex(tab);
        PageChangeRun(true, tab, 1);
        e->show();
    }
    Focus(false);
    return tab;
}

// ---------------------------------------------------------------- positions

void DocumentTabs::goToPosition(const Position& pos)
{
    DocEditor* e = Html(-1);
    if (!e)
        return;
    // A plain offset is used only when no line beginning was given; then nothing else in the
    // position counts.
    if (pos.lineStart.isEmpty() && pos.selStart > 0) {
        e->setSelStart(pos.selStart);
        return;
    }
    if (pos.lineText.isEmpty() && pos.line == -1)
        return;
    int line = -1;
    const QString text = e->text();
    // The beginning of a line outranks the line number, and the number outranks the text to search
    // for. A search without a match leaves the caret where it is.
    if (!pos.lineStart.isEmpty())
        line = NamePosition::findLineStart(text, pos.lineStart);
    else if (pos.line >= 0)
        line = int(pos.line);
    else
        line = NamePosition::findLine(text, pos.lineText, true);
    if (line < 0)
        return;
    line = std::max(1, std::min(line, e->lineCount()));
    e->setTopLine(line);
    e->setCaretXY({1, line});
    // Without a line number the jump ends here, so column, replacement and line colour take effect
    // only for a numbered line.
    if (pos.line == -1) {
        Focus(false);
        return;
    }
    if (pos.column > 0 && !pos.replace)
        e->setCaretXY({pos.column, line});
    if (pos.replace) {
        QString replacement = pos.replacement;
        if (pos.atColumn) {
            e->setCaretXY({std::max(1, pos.column), line});
            // As many characters are selected as the replacement has. If that covers just one
            // blank, the blank is kept: "x" goes in as "x ". A replacement of one blank over
            // another character deletes that character.
            e->setSelLength(int(replacement.size()));
            if (e->selectedText() == QLatin1String(" "))
                replacement += QLatin1Char(' ');
            if (replacement == QLatin1String(" "))
                replacement.clear();
        } else {
            // Without a column the whole line is replaced; the end column lies one past its last
            // character.
            e->setBlockBegin({1, line});
            e->setBlockEnd({int(e->lineText(line).size()) + 1, line});
        }
        e->beginUpdate();
        e->replaceSelectedText(replacement);
        e->endUpdate();
    }
    if (pos.activeLineColor.isValid())
        e->setActiveLineColor(pos.activeLineColor);
}

QString DocumentTabs::aFileNameWithLineIndex(const QString& name, int mode, bool wantAnchor, bool keepHash)
{
    const NamePosition::Split sp = NamePosition::split(name, [](const QString& f) { return QFileInfo(f).isFile(); });
    if (!sp.hasAnchor)
        return name;
    // Asking for the anchor only reads the name and stores nothing. The other way stores the
    // position and returns the bare file name.
    if (wantAnchor)
        return keepHash ? QLatin1Char('#') + sp.anchor : sp.anchor;
    if (QFileInfo(sp.file).isFile() && mode != 1) {
        int line = 0, column = -1;
        if (!NamePosition::parseLineColumn(sp.anchor, line, column)) {
            QString text;
            // An anchor that is not a position is searched for as text, which needs the file's
            // content before it is opened. Without a match the stored position stays untouched.
            ReloadFile(sp.file, 3, true, QString(), nullptr, false, -1, QString(), false, &text);
            line = NamePosition::findLine(text, sp.anchor, true);
            column = 1;
            if (line < 0)
                return sp.file;
        }
        m_hsty.beFirst(sp.file);
        if (column >= 0)
            m_hsty.be(sp.file, DocProperties::ColCaretX, QString::number(column));
        m_hsty.be(sp.file, DocProperties::ColCaretY, QString::number(line));
        // A position given by name is a caret, not a selection.
        m_hsty.be(sp.file, DocProperties::ColSelLength, QStringLiteral("0"));
    }
    return sp.file;
}

bool DocumentTabs::BevanToltveRaugrik(const QString& fileNameIn, const Position& posIn, bool show, bool reportMissing,
                                      bool addToReopen, bool intoActiveTab)
{
    Position pos = posIn;
    // The document already in front needs no load, only the move.
    if (DocEditor* e = Html(-1); e && e->hint() == fileNameIn && !fileNameIn.isEmpty()) {
        goToPosition(pos);
        return true;
    }
    QString name = ResolveShortcut(fileNameIn);
    if (pos.lineText.isEmpty() && name.contains(QLatin1Char('#')) && !QFileInfo(name).isFile()) {
        const QString anchor = aFileNameWithLineIndex(name, 0, true, false);
        int l = 0, c = 0;
        // An anchor that is text is kept for goToPosition. A numeric one is left to the stored
        // properties, so it is not put into the position here.
        if (!NamePosition::parseLineColumn(anchor, l, c))
            pos.lineText = anchor;
    }
    name = aFileNameWithLineIndex(name, 0, false, true);
    if (DocEditor* e = Html(-1); e && e->hint() == name) {
        goToPosition(pos);
        return true;
    }
    int tab = BevanToltve(name);
    const bool exists = QFileInfo(name).isFile();
    if (tab < 0 && exists) {
        // The mode has to come from this file's name, not from the tab shown before.
        m_mihighsTag = -1;
        LoadOptions o;
        o.activate = false;
        o.addToReopen = addToReopen;
        o.intoActiveTab = intoActiveTab;
        tab = UjBetolt(name, o);
    } else if (tab < 0 && reportMissing && OfferBackupOpen(name) == 0) {
        const QString missing = LangMes(26) + QLatin1Char('\n') + name;
        if (m_reopen.contains(name)) {
            if (nrv::messages().ShowM(missing + QStringLiteral("\n\n") + LangMes(101), QStringLiteral("confirm")) == 1) {
                m_reopen.remove(name, 0);
                UjranyitFrissit(true, QString());
            }
        } else {
            nrv::messages().ShowM(missing, QStringLiteral("info"));
        }
    }
    // A tab number alone is not enough; a tab must really hold this name when the load is over.
    const bool open = tab >= 0 && BevanToltve(name) >= 0;
    if (show && tab >= 0) {
        m_page->setCurrentIndex(tab);
        PageChangeRun(true, tab, 1);
        if (statusChanged)
            statusChanged();
        Focus(false);
        if (DocEditor* e = Html(tab))
            nrv::messages().showPanelText(3, e->hint());
    } else if (tab >= 0) {
        // Without `show` the tab is only entered in the list of used tabs, and the document in
        // front stays there.
        TablistRefresh(tab, 0, -1);
    }
    if (open && QFileInfo(name).path() == ProgramFolders::dataPath(QStringLiteral("Modules/Highlighters"))
        && !(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        nrv::messages().showTip(TipRequest{.number = 33, .fileName = name});
    if (open && Html(-1) && Html(-1)->hint() == name) {
        // A stored position (from "#line;column") was restored by the load; only an explicit one moves.
        goToPosition(pos);
    }
    return open;
}

bool DocumentTabs::BevanToltveRaugrik(const QString& fileName)
{
    return BevanToltveRaugrik(fileName, Position{});
}

// ---------------------------------------------------------------- hand-over and dropping

void DocumentTabs::DropFiles(const QList<QUrl>& urls, int mode)
{
    QStringList missing;
    QString folder, last;
    QStringList collected;
    bool first = true;
    for (const QUrl& url : urls) {
        // No length cut: Linux paths are up to 4096 bytes.
        const QString name = ResolveShortcut(url.isLocalFile() ? url.toLocalFile() : url.toString());
        const QFileInfo fi(name);
        if (fi.isFile()) {
            last = name;
            switch (mode) {
            // Mode 1 reads only the first file at once. The others get a tab with a name and are
            // read on their first visit, so dropping many files stays quick.
            case 1:
                if (first) {
                    m_mihighsTag = -1;
                    BevanToltveRaugrik(name);
                } else {
                    const int t = CreateNewTabSheet(name);
                    TablistRefresh(t, 0, -1);
                }
                first = false;
                break;
            case 2:
                // The path is made relative to the folder of the active document, into which it is
                // inserted.
                collected.append(RelativeInsertPath(name, QFileInfo(Html(-1) ? Html(-1)->hint() : QString()).path()));
                break;
            case 3:
                collected.append(BuildFileTag(name, QString(), true, false, true, false, false));
                break;
            default:
                collected.append(name);
                break;
            }
        } else if (fi.isDir()) {
            folder = name;
        } else {
            missing.append(fi.fileName().isEmpty() ? name : fi.fileName());
        }
    }
    // Of several dropped folders only the last is shown.
    if (!folder.isEmpty() && showFolder)
        showFolder(folder);
    if (!missing.isEmpty())
        info(LangMes(26) + QLatin1Char('\n') + missing.join(QLatin1Char(',')), 2);
    if ((mode == 2 || mode == 3) && !collected.isEmpty()) {
        if (DocEditor* e = Html(-1)) {
            e->beginUpdate();
            e->replaceSelectedText(collected.join(QLatin1Char('\n')));
            e->endUpdate();
        }
    }
}

void DocumentTabs::OpenPassedFile(const QString& nameIn, int mode)
{
    QString name = nameIn;
    for (const char* prefix : {"file://", "file:/", "file:"})
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
            name = name.mid(int(qstrlen(prefix)));
            if (!name.startsWith(QLatin1Char('/')) && QLatin1String(prefix) != QLatin1String("file:"))
                name.prepend(QLatin1Char('/'));
            break;
        }
    if (name.isEmpty())
        return;
    if (QFileInfo(name).isDir()) {
        if (showFolder)
            showFolder(name);
        return;
    }
    if (!FileExistsCheck(name, LangMes(26) + QLatin1Char('\n') + name, true))
        return;
    // The name may be relative to the working folder, while tabs are compared by their full path.
    const QString full = QFileInfo(name).absoluteFilePath();
    if (mode == 1) {
        m_mihighsTag = -1;
        BevanToltveRaugrik(full);
        return;
    }
    const int t = CreateNewTabSheet(full);
    TablistRefresh(t, 0, -1);
    // The first tab of an empty window becomes current without being read: read it now.
    if (m_page->count() == 1 || !Html(-1))
        if (m_page->currentIndex() == t || !Html(-1))
            PageChangeRun(true, -1, 1);
}

// ---------------------------------------------------------------- open commands

void DocumentTabs::mi_open2Execute()
{
    if (DocEditor* e = Html(-1); e && !e->hasSelectedText())
        nrv::messages().showTip(4, LangWords(7));
    // Only the selection is passed on, never the whole text. An empty one leads to the file dialog
    // in OpenFileAll.
    OpenFileAll(KijeloltKod(false));
}

void DocumentTabs::OpenFileAll(const QString& nameIn)
{
    DocEditor* active = Html(-1);
    const QString docName = active ? active->hint() : QString();
    // Relative names start from the folder of the active document if it has a file, otherwise from
    // the program's data folder.
    QString base = active && active->tag() == 1 ? QFileInfo(docName).path() : ProgramFolders::dataDir();
    QString name = NamePosition::trimControls(nameIn);
    if (!name.isEmpty()) {
        if (name.startsWith(QLatin1Char('"')) || name.startsWith(QLatin1Char('\'')))
            name.remove(0, 1);
        if (name.endsWith(QLatin1Char('"')) || name.endsWith(QLatin1Char('\'')))
            name.chop(1);
    }
    if (name.isEmpty()) {
        // Setting 7 (or Shift) starts the dialog in the document's folder.
        const bool here = nrv::settings().OKS(7) != QLatin1String("0")
                          || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
        const QStringList files = chooseFiles ? chooseFiles(here ? base : QString()) : QStringList();
        if (!files.isEmpty()) {
            info(LangEgy(22));
            for (const QString& f : files) {
                m_mihighsTag = -1;
                BevanToltveRaugrik(f);
            }
            info(QString());
        }
        Focus(false);
        return;
    }
    // Remote references are tried before local names, because "user@host:dir/a.txt" would
    // otherwise be resolved as a file below the base folder.
    if (openRemote ? openRemote(name) : OpenRemoteDirectory(name))
        return;
    if (FileHelpers::CheckPrefix(name)) {
        if (webAddress)
            webAddress(name, 0);
        return;
    }
    const QString exec = nrv::settings().OKS(355).isEmpty() ? QStringLiteral("thunderlink://") : nrv::settings().OKS(355);
    if (FileHelpers::CheckPrefix(name, exec)) {
        // Handed to the desktop as one argument, never through a shell.
        OpenOrRun(name, QString(), QString(), 1, true);
        return;
    }
    // Positions inside the active document.
    QString rest = name;
    // The document's own name in front of an anchor is dropped, so "/tmp/a.txt#12" inside
    // /tmp/a.txt is handled like "#12": a jump within the text instead of an open.
    if (!docName.isEmpty() && rest.startsWith(docName))
        rest = rest.mid(docName.size());
    if (active && rest.startsWith(QLatin1Char('#'))) {
        const QString anchor = rest.mid(1);
        // The anchor is searched for as text first, and only without a match is it read as line
        // and column. If neither works, the name goes on to the file checks.
        int line = NamePosition::findLine(active->text(), anchor, false);
        int column = 1;
        if (line < 0) {
            int l = 0, c = -1;
            if (NamePosition::parseLineColumn(anchor, l, c)) {
                line = l;
                column = c > 0 ? c : 1;
            }
        }
        if (line >= 0) {
            line = std::max(1, std::min(line, active->lineCount()));
            active->setTopLine(line);
            active->setCaretXY({column, line});
            active->setFocus();
            return;
        }
    }
    const NamePosition::Split sp = NamePosition::split(name, [&](const QString& f) { return QFileInfo(QDir(base).filePath(f)).isFile(); });
    QString file = sp.file;
    // One leading backslash is dropped, which makes the name relative to the base; two are left
    // alone.
    if (file.startsWith(QLatin1Char('\\')) && !file.startsWith(QLatin1String("\\\\")))
        file.remove(0, 1);
    // A full path passes through filePath unchanged. With the base /home/u/site, "../img/a.png"
    // becomes /home/u/img/a.png.
    file = QDir::cleanPath(QDir(base).filePath(file));
    const QString withPos = sp.hasAnchor ? file + QLatin1Char('#') + sp.anchor : file;
    // Called only to store the position, which has to be in the table before the file is loaded;
    // the returned name is not needed.
    aFileNameWithLineIndex(withPos, 0, false, false);
    if (QFileInfo(file).isFile()) {
        BetoltBalrol(file, sp.hasAnchor, sp.anchor);
        return;
    }
    if (QFileInfo(file).isDir()) {
        if (showFolder)
            showFolder(file);
        return;
    }
    if (OfferBackupOpen(file) == 1)
        return;
    const int answer = nrv::messages().ShowM(LangMes(26) + QLatin1Char('\n') + file + QStringLiteral("\n\n") + LangMes(69),
                                             QStringLiteral("confirm2"));
    // Answer 6 creates an empty file, with its folders where they are missing, and opens it.
    // Answer 7 starts over with an empty name, which brings the file dialog. Any other answer does
    // nothing.
    if (answer == 6) {
        QString err;
        if (!QDir().mkpath(QFileInfo(file).path()) || !AtomicFile::write(file, QByteArray(), &err)) {
            info(FillPlaces(LangMes(46), {QLatin1Char('\n') + file + QStringLiteral("\n\n"), QStringLiteral("\n")}), 3);
            return;
        }
        BevanToltveRaugrik(file);
    } else if (answer == 7) {
        OpenFileAll(QString());
    }
}

bool DocumentTabs::BetoltBalrol(const QString& fileName, bool restoreCaret, const QString& searchText)
{
    const QString file = NamePosition::split(fileName, [](const QString& f) { return QFileInfo(f).isFile(); }).file;
    if (!QFileInfo(file).isFile()) {
        if (!file.isEmpty())
            info(LangMes(26) + QLatin1Char('\n') + file, 1);
        return false;
    }
    m_mihighsTag = -1;
    const bool ok = BevanToltveRaugrik(file);
    DocEditor* e = Html(-1);
    if (ok && restoreCaret && e) {
        if (searchText.isEmpty()) {
            const int y = m_hsty.ki(file, DocProperties::ColCaretY, QStringLiteral("0"), true).toInt();
            const int x = m_hsty.ki(file, DocProperties::ColCaretX, QStringLiteral("1"), true).toInt();
            if (y > 0)
                e->setCaretXY({std::max(1, x), y});
            e->ensureCursorPosVisible();
        } else {
            const QString text = e->text();
            // A match in the text wins over a reading as a number. Only when both searches fail is
            // the text parsed as line and column, after a leading # is cut off.
            int line = NamePosition::findLine(text, searchText, false);
            if (line < 0)
                line = NamePosition::findLine(text, searchText, true);
            int column = 1;
            if (line < 0) {
                int l = 0, c = -1;
                QString s = searchText;
                if (s.startsWith(QLatin1Char('#')))
                    s.remove(0, 1);
                if (NamePosition::parseLineColumn(s, l, c)) {
                    line = l;
                    column = c > 0 ? c : 1;
                }
            }
            if (line >= 0) {
                line = std::max(1, std::min(line, e->lineCount()));
                e->setTopLine(line);
                e->setCaretXY({column, line});
                e->ensureCursorPosVisible();
                e->setFocus();
            }
        }
    }
    return ok;
}

void DocumentTabs::newDocument(QChar kind, const QString& folder)
{
    m_mihighsTag = -1;
    // The folder travels as the save name, from which UjBetoltPageChange builds the suggested file
    // name.
    UjBetoltPageChange(QString(), kind, QString(), false, folder);
    if (statusChanged)
        statusChanged();
}

// ---------------------------------------------------------------- reopen list

void DocumentTabs::setReopenMenus(QMenu* menu, QMenu* popup)
{
    m_reopenMenu = menu;
    m_reopenPopup = popup;
    // Menus that are set later start with the whole list, each entry checked for a missing file.
    UjranyitFrissit(true, QString());
}

void DocumentTabs::UjraNyitAdd(const QString& fileName, bool rebuild)
{
    if (fileName == LangEgy(215))
        return;
    int capacity = nrv::settings().OKI(50);
    // The entry leaves its old place before UjranyitFrissit puts it at the top.
    m_reopen.remove(fileName, capacity > 0 ? capacity : 15);
    if (rebuild)
        UjranyitFrissit(false, fileName);
    else
        UjranyitFrissit(false, QString());
}

bool DocumentTabs::UjranyitFrissit(bool markMissing, const QString& fileName)
{
    bool result = true;
    const int limit = nrv::settings().OKI(50);
    // A limit of zero or less counts as 0. Without a file name the list is only trimmed and the
    // menus are rebuilt.
    if (!fileName.isEmpty() && fileName != LangEgy(215))
        m_reopen.putFirst(fileName, limit > 0 ? limit : 0);
    else
        m_reopen.trim(limit > 0 ? limit : 0);
    for (QMenu* menu : {m_reopenMenu.data(), m_reopenPopup.data()}) {
        if (!menu)
            continue;
        menu->clear();
        for (const QString& entry : m_reopen.entries()) {
            // Looking on disk for every entry would slow down each open, so normally only the
            // named one is checked; markMissing asks for all of them.
            const bool check = markMissing || entry == fileName;
            const bool missing = check && ReopenList::isMissingLocal(entry);
            // Only the named entry decides the result, and only while a menu is being filled; with
            // no menu set the result stays true.
            if (missing && entry == fileName)
                result = false;
            QAction* a = menu->addAction(entry);
            a->setStatusTip(LangWords(34) + QStringLiteral(": ") + entry);
            a->setProperty("nrvImage", ReopenList::imageFor(entry, missing));
            // The lambda holds its own copy of the entry, since the list can change while the menu
            // is in use.
            connect(a, &QAction::triggered, this, [this, entry] { UjranyitBetolt(entry); });
        }
        if (!m_reopen.entries().isEmpty()) {
            menu->addSeparator();
            QAction* more = menu->addAction(LangEgy(54));
            more->setProperty("nrvTag", 1);
            // The search in the file manager's history is not built yet.
            ActionRegistry::markComingLater(more);
        }
        menu->setEnabled(!m_reopen.entries().isEmpty());
    }
    return result;
}

void DocumentTabs::UjranyitBetolt(const QString& entry)
{
    if (entry.isEmpty())
        return;
    QString user, host, path;
    // For "user@host:/var/a.txt" the working copy is user@host/var/a.txt below the copies folder.
    // A path without a leading slash gets one, so that host and path do not run together.
    if (!entry.startsWith(QLatin1Char('/')) && splitRemote(entry, user, host, path)) {
        // A remote file: its working copy when a tab holds it, else fetched again.
        const QString copy = remoteCopiesFolder() + QLatin1Char('/') + user + QLatin1Char('@') + host
                             + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
        if (BevanToltve(copy) >= 0)
            BevanToltveRaugrik(copy);
        else
            OpenRemoteDirectory(entry);
        return;
    }
    UjranyitFrissit(false, entry);
    // The disk is checked only now, after the entry has moved to the top; a missing file offers
    // its backup before the message.
    if (QFileInfo(entry).isFile()) {
        m_mihighsTag = -1;
        BevanToltveRaugrik(entry);
    } else if (OfferBackupOpen(entry) == 0) {
        nrv::messages().ShowM(LangMes(26) + QLatin1Char('\n') + entry, QStringLiteral("info"));
    }
}

// ---------------------------------------------------------------- lock files

void DocumentTabs::CreateLockFile(const QString& fileName)
{
    QString error;
    const QString lock = m_locks.create(fileName, &error);
    // No lock name and no error text means that no lock was made and nothing went wrong, so
    // nothing is reported.
    if (lock.isEmpty() && !error.isEmpty())
        nrv::messages().showReport(LangMes(23) + QLatin1Char(' ') + DocLocks::lockFileName(fileName, nrv::settings().OKS(264))
                                     + QStringLiteral(" : ") + error, fileName, false, true, 3);
}

void DocumentTabs::DeleteLockFile(const QString& fileName, bool force, QString& lockName)
{
    m_locks.remove(fileName, force, lockName);
}

// ---------------------------------------------------------------- remote references, view state, clip libraries

QString DocumentTabs::remoteCopiesFolder() const
{
    QString folder = nrv::settings().OKS(351);
    if (folder.isEmpty())
        folder = QStringLiteral("RemoteFilesTemp");
    // A relative folder is placed below the data folder, and the result is cleaned so that it can
    // be compared as the beginning of a path.
    if (!QDir::isAbsolutePath(folder))
        folder = ProgramFolders::dataDir() + QLatin1Char('/') + folder;
    return QDir::cleanPath(folder);
}

bool DocumentTabs::splitRemote(const QString& name, QString& user, QString& host, QString& path)
{
    // "user@host:dir/a.txt" gives user, host and dir/a.txt. The @ must have a name before it and
    // the first colon must come after it, so "mailto:a@b" is turned away, and so is "/tmp/a@b:c"
    // for its slash. The path may be empty, the host may not.
    const qsizetype at = name.indexOf(QLatin1Char('@'));
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    // A local path is never a remote reference, whatever it holds.
    if (at <= 0 || colon < 0 || at > colon || name.left(at).contains(QLatin1Char('/')))
        return false;
    user = name.left(at);
    host = name.mid(at + 1, colon - at - 1);
    path = name.mid(colon + 1);
    return !host.isEmpty();
}

bool DocumentTabs::OpenRemoteDirectory(const QString& nameIn)
{
    QString name = nameIn;
    if (name.isEmpty())
        return false;
    const QString copies = remoteCopiesFolder() + QLatin1Char('/');
    if (name.startsWith(copies)) {
        // A working copy's path opens the remote folder that holds it.
        QString rest = QFileInfo(name.mid(copies.size())).path() + QLatin1Char('/');
        // Below the copies folder, user@host/var/www/a.txt is first reduced to
        // "user@host/var/www/". The first slash then parts the site from the path, which gives
        // "user@host:/var/www/".
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (slash < 0)
            return false;
        name = rest.left(slash) + QLatin1Char(':') + rest.mid(slash);
    }
    // A slash at the end marks a folder and decides below between opening it and fetching a file.
    const bool folder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
    QString user, host, path;
    // False tells the caller that the name is not remote and may be tried as something else; it
    // also comes back after the message that no remote part is there.
    if (!splitRemote(name, user, host, path))
        return false;
    RemoteSites* sites = nrv::remoteSites();
    if (!sites) {
        nrv::messages().ShowM(name + QStringLiteral("\n\n") + ActionRegistry::comingLaterText(), QStringLiteral("info"));
        return false;
    }
    if (folder) {
        sites->openFolder(user, host, path);
        return true;
    }
    return sites->openFile(name);
}

void DocumentTabs::storeViewState(DocEditor* e)
{
    // A new document's generated name ("Névtelen 1") has no file to come back to.
    if (!e || e->hint().isEmpty() || QDir::isRelativePath(e->hint()))
        return;
    const QString file = e->hint();
    // Writes what restoreViewState reads, in the same columns and with the same sign for the
    // selection. It needs the live editor, so closeTab calls it before deleting the sheet.
    m_hsty.beFirst(file);
    const BufferCoord caret = e->caretXY();
    m_hsty.be(file, DocProperties::ColCaretX, QString::number(caret.Char));
    m_hsty.be(file, DocProperties::ColCaretY, QString::number(caret.Line));
    m_hsty.be(file, DocProperties::ColTopLine, QString::number(e->topLine()));
    m_hsty.be(file, DocProperties::ColLeftChar, QString::number(e->leftChar()));
    // All ten places are written, with 0,0 for an unset one, so that a bookmark removed in the
    // meantime also disappears from the table.
    QVector<QPoint> marks(10, QPoint(0, 0));
    for (int n = 0; n < 10; ++n) {
        int x = 0, y = 0;
        if (e->getBookMark(n, x, y))
            marks[n] = QPoint(x, y);
    }
    m_hsty.be(file, DocProperties::ColBookmarks, DocProperties::encodeBookmarks(marks));
    // Positive when the caret stands at the selection's end, negative at its start; a
    // modified document keeps no selection.
    int len = 0;
    if (!e->modified() && e->hasSelectedText()) {
        len = e->selLength();
        if (e->caretXY() == e->blockBegin())
            len = -len;
    }
    m_hsty.be(file, DocProperties::ColSelLength, QString::number(len));
    m_hsty.be(file, DocProperties::ColSaved, e->tag() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

void DocumentTabs::storeViewStates()
{
    // Tabs that were never read have no editor; storeViewState ignores the null, and their earlier
    // stored state remains.
    for (int i = 0; m_page && i < m_page->count(); ++i)
        storeViewState(Html(i));
}

QStringList DocumentTabs::clipLibraryNames()
{
    QStringList names;
    const QDir dir(ProgramFolders::dataPath(QStringLiteral("Patterns")));
    for (const QString& f : dir.entryList({QStringLiteral("*.cde")}, QDir::Files, QDir::Name)) {
        // The four characters of ".cde" are cut off, so the menu and clipLibraryChosen work with
        // the bare name.
        const QString name = f.left(f.size() - 4);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

void DocumentTabs::lst_patterns_Feltolt(QMenu* menu, const QString& select, const QString& inUse)
{
    if (!menu)
        return;
    // Only entries marked by an earlier call are removed; the menu's other items stay. actions()
    // returns its own list, so deleting while walking through it is allowed.
    for (QAction* a : menu->actions())
        if (a->property("nrvClipLibrary").toBool())
            delete a;
    auto* group = new QActionGroup(menu);
    for (const QString& name : clipLibraryNames()) {
        QAction* a = menu->addAction(name);
        a->setProperty("nrvClipLibrary", true);
        a->setCheckable(true);
        a->setActionGroup(group);
        // The library in use gets the check mark, and `select` counts only when none is in use.
        // The group keeps at most one entry checked.
        a->setChecked(name == inUse || (inUse.isEmpty() && name == select));
        connect(a, &QAction::triggered, this, [this, name] {
            if (clipLibraryChosen)
                clipLibraryChosen(name);
        });
    }
}

void DocumentTabs::releaseLocks()
{
    // Removes the lock files of all open documents while their tabs stay open. Documents with tag
    // 0 are passed over, as in closeTab.
    for (int i = 0; m_page && i < m_page->count(); ++i)
        if (DocEditor* e = Html(i); e && e->tag() == 1) {
            QString lock;
            DeleteLockFile(e->hint(), false, lock);
        }
}
