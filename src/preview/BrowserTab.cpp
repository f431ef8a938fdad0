/*
 * Builds the widgets of one browser tab and turns their input into signals; loading an address and
 * reading a page's source are left to the owner. The constructor makes either the bare view of a
 * service tab or the full set of address bar, view and hidden source panel. The other methods
 * therefore test the address box or the source panel for null before they use it. Return in the
 * address box moves the focus and emits the address, while Escape acts on the view directly.
 */
#include "preview/BrowserTab.h"

#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include "editor/control/BuiltInLexers.h"
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "platform/web/WebView.h"

BrowserTab::BrowserTab(int number, bool service, const QStringList& history, QWidget* parent)
    : QWidget(parent), m_number(number), m_service(service)
{
    const QString n = QString::number(number);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_view = new WebView(this);
    m_view->setObjectName(QStringLiteral("browser") + n);
    m_view->setToolTip(nrv::texts().general(133));
    connect(m_view, &WebView::menuRequested, this, &BrowserTab::menuRequested);
    // A service tab ends here, so its address box, menu button, splitter, source panel and source
    // editor stay null for good; code that uses their getters has to check.
    if (service) {
        lay->addWidget(m_view);
        return;
    }
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnl") + n);
    bar->setFixedHeight(28);
    auto* barLay = new QHBoxLayout(bar);
    barLay->setContentsMargins(0, 1, 2, 1);
    barLay->setSpacing(2);
    m_address = new QComboBox(bar);
    m_address->setObjectName(QStringLiteral("et") + n);
    m_address->setEditable(true);
    // Typed text is not added to the list by the box itself; the list changes only through
    // setHistory.
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->setFont(QFont(nrv::settings().text(Setting::ProgramWindowsFont).isEmpty()
                                 ? QStringLiteral("Sans")
                                 : nrv::settings().text(Setting::ProgramWindowsFont),
                             10));
    m_address->setStatusTip(nrv::texts().general(5));
    m_address->addItems(history);
    // Adding items to an empty box selects the first one, so the selection is cleared to start
    // with an empty address.
    m_address->setCurrentIndex(-1);
    // An editable box keeps the focus itself and hands its keys to its line edit by a direct
    // call, past any filter there: Enter and Escape are caught on the box (and on the line edit
    // for keys sent straight to it).
    m_address->installEventFilter(this);
    m_address->lineEdit()->installEventFilter(this);
    m_address->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the coordinates of the widget that was clicked, so the box and its
    // line edit each map their own to the screen.
    connect(m_address, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit addressMenuRequested(m_address->mapToGlobal(at)); });
    m_address->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_address->lineEdit(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit addressMenuRequested(m_address->lineEdit()->mapToGlobal(at)); });
    barLay->addWidget(m_address, 1);
    m_menuButton = new QToolButton(bar);
    m_menuButton->setObjectName(QStringLiteral("sb1_") + n);
    m_menuButton->setText(QStringLiteral(" M "));
    m_menuButton->setFixedSize(23, 23);
    m_menuButton->setStatusTip(nrv::texts().general(132));
    connect(m_menuButton, &QToolButton::clicked, this, [this] { emit menuRequested(QCursor::pos()); });
    barLay->addWidget(m_menuButton);
    lay->addWidget(bar);

    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName(QStringLiteral("sp") + n);
    m_split->addWidget(m_view);
    m_sourcePanel = new QWidget(m_split);
    m_sourcePanel->setObjectName(QStringLiteral("pnlm") + n);
    auto* srcLay = new QVBoxLayout(m_sourcePanel);
    srcLay->setContentsMargins(0, 0, 0, 0);
    m_source = new DocEditor(m_sourcePanel);
    m_source->setObjectName(QStringLiteral("e") + n);
    m_source->setReadOnly(true);
    m_source->look().setWordWrap(false);
    QFont font(nrv::settings().text(Setting::EditorFontName).isEmpty() ? QStringLiteral("Monospace")
                                                                       : nrv::settings().text(Setting::EditorFontName));
    const int size = nrv::settings().integer(Setting::EditorFontSize);
    font.setPointSize(size > 0 ? size : 10);
    // The style is a set of bits: 1 bold, 2 italic, 4 underline, 8 strikeout, so 5 gives bold and
    // underlined. A negative value such as -1 would have all four bits set, hence the floor of 0.
    const int style = qMax(0, nrv::settings().integer(Setting::EditorFontStyle));
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    auto* lexer = makeBuiltInLexer(BuiltInLexer::Html, m_source);
    // The lexer carries its own fonts for the text it styles, so the font is given to it and not
    // to the editor.
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    m_source->look().setLexer(lexer);
    m_source->look().showLineNumbers(QStringLiteral("00000"));
    srcLay->addWidget(m_source);
    m_split->addWidget(m_sourcePanel);
    m_sourcePanel->hide();
    lay->addWidget(m_split, 1);
}

bool BrowserTab::sourceShown() const
{
    // isHidden tells whether the panel itself was hidden; isVisible would also be false while the
    // tab is in the background, and the source would then miss a reload.
    return m_sourcePanel && !m_sourcePanel->isHidden();
}

void BrowserTab::setSourceShown(bool on)
{
    if (!m_sourcePanel)
        return;
    m_sourcePanel->setVisible(on);
    // The panel gets 111 pixels and the view the rest, but at least 100: a view 600 high is split
    // 489 to 111, one 150 high asks for 100 to 111.
    if (on)
        m_split->setSizes({qMax(100, m_view->height() - 111), 111});
}

void BrowserTab::setHistory(const QStringList& addresses)
{
    if (!m_address)
        return;
    // Clearing an editable box also empties its edit field, so an address being typed is saved
    // first and put back after the list is refilled.
    const QString text = m_address->currentText();
    m_address->clear();
    m_address->addItems(addresses);
    m_address->setEditText(text);
}

bool BrowserTab::eventFilter(QObject* watched, QEvent* event)
{
    if (m_address && (watched == m_address || watched == m_address->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The page takes the focus, as in a browser: its keys (Ctrl+U, Ctrl+F) act at once.
            m_view->setFocus();
            emit addressEntered(m_address->currentText().trimmed());
            // The key is consumed, so neither the box nor the line edit handles it a second time.
            return true;
        }
        if (key == Qt::Key_Escape) {
            m_view->stop();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
