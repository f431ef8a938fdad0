/*
 * Shows a file, a link's target or a web address in a floating panel with two stacked pages: a
 * browser at index 0 and a read-only text view at index 1. showFile() works out the target, sets
 * the caption and hands a request to the worker; the answer comes back to apply(), which fills the
 * right page and calls place() to move and show the panel. showPage() skips the worker and opens
 * an address directly. The remembered targets tell both paths whether something is already shown,
 * and m_editor keeps the document that gets the focus back.
 */
#include "preview/FilePreviewPanel.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/messages/DisplayTextRules.h"
#include "documents/text/TextKindChecks.h"
#include "core/SoftAssert.h"
#include "editor/LinkPaths.h"
#include "platform/web/WebView.h"
#include "preview/FilePreviewWorker.h"
#include "preview/engine/PanelPlacement.h"
#include "utils/TextPlaces.h"

FilePreviewPanel::FilePreviewPanel(const QString& commandCaption, QWidget* parent) : QDockWidget(parent), m_caption(commandCaption)
{
    setObjectName(QStringLiteral("tool_preview"));
    setWindowTitle(QStringLiteral("Előnézet"));
    setFloating(true);
    resize(267, 240);
    auto* body = new QWidget(this);
    auto* lay = new QVBoxLayout(body);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_pages = new QStackedWidget(body);
    m_pages->setObjectName(QStringLiteral("pgpreview"));
    m_browser = new WebView(m_pages);
    m_browser->setObjectName(QStringLiteral("wbpreview"));
    m_browser->setMenuRole(WebView::MenuRole::None);
    m_pages->addWidget(m_browser);
    m_text = new DocEditor(m_pages);
    m_text->setObjectName(QStringLiteral("synpreview"));
    m_text->setReadOnly(true);
    m_text->look().setMarginWidth(0, 0);
    m_text->look().setMarginWidth(1, 0);
    m_pages->addWidget(m_text);
    lay->addWidget(m_pages, 1);
    m_label = new QLabel(body);
    m_label->setObjectName(QStringLiteral("pnlpreview"));
    lay->addWidget(m_label);
    setWidget(body);
    m_worker = new FilePreviewWorker(this);
    // The worker emits from its own thread, so the result is queued and apply() runs on the
    // panel's thread.
    connect(m_worker, &FilePreviewWorker::ready, this, &FilePreviewPanel::apply);
    // A page loaded: the panel is captioned with what it shows; the document keeps the focus.
    connect(m_browser, &WebView::loadFinished, this, [this] {
        // A load can finish after the text view came to the front; it must not change the caption
        // then.
        if (m_pages->currentIndex() != 0)
            return;
        m_browser->setVisible(true);
        setWindowTitle(m_label->toolTip().isEmpty() ? QStringLiteral("Előnézet") : m_label->toolTip());
        if (m_editor)
            m_editor->setFocus();
    });
    hide();
}

FilePreviewPanel::~FilePreviewPanel()
{
    // Waits for the thread to end while the panel and its members still exist.
    m_worker->stop();
}

QString FilePreviewPanel::linkAtCaret(const QString& line, int column)
{
    const int c = qBound(0, column, int(line.size()));
    for (QChar quote : {QLatin1Char('"'), QLatin1Char('\'')}) {
        // Looks for the opening quote strictly before the caret. At column 0 the start index would
        // be -1, which Qt reads as the last character, hence the separate case.
        const qsizetype open = c > 0 ? line.lastIndexOf(quote, c - 1) : -1;
        const qsizetype close = line.indexOf(quote, c);
        // In <a href="x.html"> with the caret at column 11, the quotes are found at 8 and 15,
        // which gives x.html.
        if (open < 0 || close <= open)
            continue;
        const QString value = line.mid(open + 1, close - open - 1);
        // Between two attribute values is no value.
        if (!value.contains(QLatin1Char('=')) && !value.contains(QLatin1Char('<')) && !value.contains(QLatin1Char('>')))
            return value;
    }
    // No usable quotes: widens from the caret both ways up to a blank or an angle bracket. With
    // such characters on both sides of the caret the result is empty.
    qsizetype start = c;
    while (start > 0 && !line.at(start - 1).isSpace() && line.at(start - 1) != QLatin1Char('<') && line.at(start - 1) != QLatin1Char('>'))
        --start;
    qsizetype end = c;
    while (end < line.size() && !line.at(end).isSpace() && line.at(end) != QLatin1Char('<') && line.at(end) != QLatin1Char('>'))
        ++end;
    return line.mid(start, end - start);
}

void FilePreviewPanel::status(const QString& target)
{
    nrv::messages().showInfo(fillPlaces(nrv::texts().general(274), {target}) + QStringLiteral(" (") + m_caption + QLatin1Char(')'),
                             MessageLevel::Plain, InfoOptions{.toStatus = false});
}

bool FilePreviewPanel::showFile(DocEditor* editor, const QString& fileName, const QString& baseFolder, const QString& extra)
{
    if (m_worker->busy()) {
        status(m_browserTarget);
        return false;
    }
    FilePreviewRequest r;
    r.extra = extra;
    r.given = !fileName.isEmpty();
    // Kept for apply(), which runs later and takes the font, caret position and focus from it. It
    // may be null, and the QPointer clears itself if the document is closed before the answer
    // arrives.
    m_editor = editor;
    if (r.given) {
        r.target = fileName;
    } else if (editor) {
        const BufferCoord caret = editor->buffer().coordFromIndex(editor->caretIndex());
        const QString text = editor->buffer().lineText(caret.Line);
        // Char counts from 1, while linkAtCaret() expects a 0-based column.
        const int column = caret.Char - 1;
        const QString link = linkAtCaret(text, column);
        // The order matters: a link with its own address prefix is taken as it stands, and just
        // the others are resolved against the base folder.
        if (hasAddressPrefix(link)) {
            r.target = link;
        } else if (!link.isEmpty() && hasAddressPrefix(baseFolder)) {
            // The base is the web folder of a remote site's working copy.
            r.target = QUrl(baseFolder).resolved(QUrl(link)).toString(QUrl::RemoveFragment);
            // The fragment was removed from the target and travels separately: a.html#top gives a
            // target ending in a.html and the anchor top.
            r.anchor = QUrl(link).fragment();
        } else if (!link.isEmpty()) {
            QString anchor, path;
            resolveLinkPath(link, baseFolder, anchor, path);
            r.target = path;
            // The request holds the anchor without its leading #, as the branch above also
            // delivers it.
            r.anchor = anchor.startsWith(QLatin1Char('#')) ? anchor.mid(1) : anchor;
        }
    }
    if (r.target.isEmpty())
        return false;
    // Prepared before the worker runs: the browser page, the caption, the status.
    m_pages->setCurrentIndex(0);
    m_pages->widget(0)->setToolTip(r.anchor.isEmpty() ? r.target : r.target + QLatin1Char('#') + r.anchor);
    // Backslashes are turned so that the name is found in either notation: C:\w\a.html is labelled
    // "a.html - C:\w\a.html". A target ending in a slash has no name and is shown alone.
    const QString name = QFileInfo(QString(r.target).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    m_label->setText(name.isEmpty() ? r.target : name + QStringLiteral(" - ") + r.target);
    m_label->setToolTip(m_label->text());
    status(r.target);
    return m_worker->request(r);
}

void FilePreviewPanel::apply(const FilePreviewResult& result)
{
    NRV_ASSERT(nrv::onGuiThread());
    const FilePreviewRequest& r = result.request;
    if (result.kind == FilePreviewResult::Text) {
        // The same file asked for again without an anchor keeps the view's text and scroll
        // position; an anchor forces a refill because the place to show may differ.
        if (m_textTarget != result.target || !r.anchor.isEmpty()) {
            if (m_editor) {
                QFont f = m_editor->look().font();
                // Two points smaller than the document's font but at least 6: 10 becomes 8, and 7
                // becomes 6.
                f.setPointSize(qMax(6, f.pointSize() - 2));
                m_text->look().setFont(f);
            }
            m_text->buffer().setText(result.text);
            m_text->look().setActiveLineColor(result.highlightLine ? QColor(Qt::yellow) : QColor()); // QScintilla's own colour
            if (result.topLine >= 0) {
                m_text->setFirstVisibleLine(result.topLine);
                m_text->setCaretXY({qMax(0, result.column) + 1, result.topLine + 1});
            }
            m_textTarget = result.target;
        }
        m_pages->setCurrentIndex(1);
    } else if (result.kind == FilePreviewResult::Page) {
        m_pages->setCurrentIndex(0);
        // A page already shown is not loaded again. After the blanking below the target is empty,
        // so the next request for a page gets to the open branch even if the browser is still
        // busy.
        if (m_browserTarget != result.target) {
            if (m_browser->isLoading() && !m_browserTarget.isEmpty()) {
                // Still loading something else: stop it; this request loads nothing.
                m_browserTarget.clear();
                m_browser->blank();
            } else {
                m_browser->open(hasAddressPrefix(result.target) ? QUrl::fromUserInput(result.target) : QUrl::fromLocalFile(result.target));
                m_browserTarget = result.target;
            }
        }
    }
    // The caret is used only if the link came from it, no tool tagged the request and the document
    // still exists; place() relies on that last condition when it reads m_editor. A result of kind
    // Nothing has show false, which hides the panel.
    place(!r.given && r.extra.isEmpty() && m_editor, r.extra == QLatin1String("linkcontrol"), result.show);
    if (!r.given && m_editor)
        m_editor->setFocus();
    nrv::messages().showInfo(QString(), MessageLevel::Plain, InfoOptions{.toStatus = false});
    emit shown(result.target, result.show);
}

void FilePreviewPanel::place(bool atCaret, bool linkCheck, bool show)
{
    PanelPlacement::Input in;
    in.mouse = QCursor::pos();
    in.panel = size();
    in.atCaret = atCaret;
    if (in.atCaret) {
        in.caret = m_editor->viewport()->mapToGlobal(m_editor->caretPoint());
    }
    in.lineHeight = m_text->lineHeight();
    in.linkCheck = linkCheck;
    // The mouse may be outside the known screens: the primary screen stands in, and a fixed size
    // is used if there is none at all.
    const QScreen* screen = QGuiApplication::screenAt(in.mouse) ? QGuiApplication::screenAt(in.mouse) : QGuiApplication::primaryScreen();
    in.screen = screen ? screen->size() : QSize(1280, 1024);
    in.workAreaHeight = screen ? screen->availableGeometry().height() : in.screen.height();
    move(PanelPlacement::place(in));
    nrv::messages().showTip(19, frame::cleanCaption(m_label->text()));
    setVisible(show);
}

void FilePreviewPanel::showPage(const QUrl& address, const QString& target)
{
    NRV_ASSERT(nrv::onGuiThread());
    m_pages->setCurrentIndex(0);
    // Both tests are needed: the user may have followed a link since, and then a reload would
    // refresh the wrong page.
    if (m_browserTarget == address.toString() && m_browser->url() == address)
        m_browser->reload();
    else
        m_browser->open(address);
    m_browserTarget = address.toString();
    // Placed at the mouse, so m_editor, which may be null here, is not touched.
    place(false, false, true);
    status(target);
    emit shown(m_browserTarget, true);
}
