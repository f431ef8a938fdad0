/*
 * Limits an operation to the token classes ticked in a list and answers, hit by hit, whether a
 * token's look is among them. refresh fills the list from the active definition highlighter,
 * buildFilter turns ticked lines into looks in m_filter, and tokenMatches compares the style at a
 * position with those looks. Items show a readable name while the raw legend line stays under
 * kRecordRole, which filtering and drawing parse. Controls are made on demand, so public methods
 * call contents() or ask contentsMade() before touching them. Editing an item fires itemChanged,
 * so bulk edits block the list's signals.
 */
#include "search/OperationFilterPanel.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "search/find/FindReplaceEngine.h"
#include "editor/highlight/AttributeLegend.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/PageScanner.h"
#include "editor/highlight/IniHighlighter.h"

namespace {
constexpr int kRecordRole = Qt::UserRole + 1; // the legend's line: class name, its markers and its look

// The class name of a legend line, or the Hungarian name of a group header.
QString readableName(const QString& record)
{
    static const QHash<QString, QString> headers = {
        {QStringLiteral("<Default>"), QStringLiteral("Alapértelmezett")},
        {QStringLiteral("<Keywords>"), QStringLiteral("Kulcsszavak")},
        {QStringLiteral("<RangeLines>"), QStringLiteral("Soron belüli tartományok")},
        {QStringLiteral("<RangeMultis>"), QStringLiteral("Többsoros tartományok")},
    };
    if (const auto it = headers.constFind(record); it != headers.cend())
        return *it;
    static const QHash<QString, QString> fixed = {
        {QStringLiteral("String"), QStringLiteral("Szöveg (idézőjelek között)")},
        {QStringLiteral("Basic"), QStringLiteral("Alap szöveg")},
        {QStringLiteral("Number"), QStringLiteral("Szám")},
    };
    qsizetype end = record.size();
    // The name ends at the first "[" or "(": "Number(255|0|1)" is cut at 6 to "Number" and shown
    // as "Szám". A bracket at position 0 does not cut, which would leave no name.
    for (QChar c : {QLatin1Char('['), QLatin1Char('(')})
        if (const qsizetype at = record.indexOf(c); at > 0)
            end = qMin(end, at);
    const QString name = record.left(end).trimmed();
    return fixed.value(name, name);
}

// A class line with a look ends in ")", so it is not taken for a header. An item without a record
// gives an empty string and is no header either.
bool isHeader(const QString& record)
{
    return record.startsWith(QLatin1Char('<')) && record.endsWith(QLatin1Char('>'));
}
} // namespace

OperationFilterPanel::OperationFilterPanel(ActiveDocument& document, QWidget* parent) : LazyWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("pnl_filters"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWidget* OperationFilterPanel::makeContents()
{
    auto* controls = new QWidget(this);
    auto* layout = new QVBoxLayout(controls);
    layout->setContentsMargins(4, 4, 4, 4);
    m_fullText = new QCheckBox(QStringLiteral("Teljes szöveg ellenőrzése"), controls);
    m_fullText->setObjectName(QStringLiteral("chk_filter"));
    m_fullText->setChecked(true);
    m_classes = new QListWidget(controls);
    m_classes->setObjectName(QStringLiteral("lstfilters"));
    m_note = new QLabel(QStringLiteral("Egyforma megjelenésű osztályok is vannak (lásd a buborékot)."), controls);
    m_note->setObjectName(QStringLiteral("pnl_filter"));
    m_note->setWordWrap(true);
    m_note->setVisible(false);
    auto* alert = new QPushButton(QStringLiteral("Szűrés bekapcsolva!"), controls);
    alert->setObjectName(QStringLiteral("btn_FilterActiveAlert"));
    alert->setFlat(true);
    alert->setCursor(Qt::PointingHandCursor);
    alert->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    alert->setToolTip(QStringLiteral("Csak a \"Műveleti szűrő\" ablakban kiválasztott szövegstílusokra korlátozódik a művelet"));
    alert->setVisible(false);
    m_alert = alert;
    layout->addWidget(m_fullText);
    layout->addWidget(m_classes, 1);
    layout->addWidget(m_note);
    layout->addWidget(m_alert);
    // The cast relies on the constructor having installed a QVBoxLayout on this widget.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(controls);

    connect(alert, &QPushButton::clicked, this, &OperationFilterPanel::showRequested);
    // `clicked` comes from the user's action and not from setChecked, so the code can change the
    // box without starting another build from here.
    connect(m_fullText, &QCheckBox::clicked, this, [this](bool on) { buildFilter(on); });
    // The classes stay choosable: ticking one leaves the whole-text check.
    connect(m_classes, &QListWidget::itemChanged, this, &OperationFilterPanel::tickChanged);
    // The chosen class's name on the information bar (a header's resets it).
    connect(m_classes, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // False does not untick the box: buildLooks reads the box itself and keeps the whole-text
        // check while it is ticked.
        buildFilter(false);
        const QString record = item ? item->data(kRecordRole).toString() : QString();
        // A header has no "(", so `open` is -1 and an empty text goes to the information bar.
        const qsizetype open = record.indexOf(QLatin1Char('('));
        nrv::messages().showInfo(open > 0 ? readableName(record.left(open)) : QString(), MessageLevel::Plain,
                                 InfoOptions{.toStatus = false});
    });
    // A double click ticks or unticks the line.
    connect(m_classes, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        // The new check state fires itemChanged, and tickChanged does the rest as for a click on
        // the box.
        if (item && (item->flags() & Qt::ItemIsUserCheckable))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    if (!m_popupActions.isEmpty()) {
        m_classes->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* menu = new QMenu(m_classes);
        menu->setObjectName(QStringLiteral("pFilter"));
        // The actions are held by QPointer; one destroyed since setPopupActions reads as null and
        // is left out.
        for (QAction* a : std::as_const(m_popupActions))
            if (a)
                menu->addAction(a);
        connect(m_classes, &QWidget::customContextMenuRequested, menu,
                [this, menu](const QPoint& at) { menu->popup(m_classes->viewport()->mapToGlobal(at)); });
    }
    return controls;
}

bool OperationFilterPanel::checksWholeText() const
{
    // m_fullText is null until the controls are made, so contentsMade() must be asked first.
    return !contentsMade() || m_fullText->isChecked();
}

void OperationFilterPanel::tickChanged(QListWidgetItem* item)
{
    if (item->checkState() == Qt::Checked && m_fullText->isChecked()) {
        const QSignalBlocker block(m_fullText);
        m_fullText->setChecked(false);
    }
    // A header's tick goes to the rows below it up to the next header: with headers at rows 3 and
    // 7, rows 4 to 6 take it. The list's signals are blocked because each setCheckState would
    // otherwise re-enter this method; the filter is built once, after the loop.
    if (isHeader(item->data(kRecordRole).toString())) {
        const QSignalBlocker block(m_classes);
        for (int i = m_classes->row(item) + 1; i < m_classes->count() && !nrv::closingFlag; ++i) {
            QListWidgetItem* next = m_classes->item(i);
            if (isHeader(next->data(kRecordRole).toString()))
                break;
            next->setCheckState(item->checkState());
        }
    }
    buildFilter(false);
}

// Before the controls exist the choice is just remembered; applyLooks reads it when refresh fills
// the list.
void OperationFilterPanel::setColouredDisplay(bool on)
{
    m_coloured = on;
    if (contentsMade())
        applyLooks();
}

// Call this before the controls are made: makeContents builds the menu once from these actions,
// and ones added later do not reach it. Repeated calls append.
void OperationFilterPanel::setPopupActions(const QList<QAction*>& actions)
{
    // The list's popup is made with the list.
    for (QAction* a : actions)
        m_popupActions << a;
}

void OperationFilterPanel::applyLooks()
{
    // Looks only: no tick handling runs.
    const QSignalBlocker block(m_classes);
    for (int i = 0; i < m_classes->count(); ++i) {
        QListWidgetItem* item = m_classes->item(i);
        const QString record = item->data(kRecordRole).toString();
        QFont font = m_classes->font();
        font.setBold(isHeader(record));
        // An empty brush returns the item to the list's own colours, so lines lose their look when
        // the coloured display is switched off.
        item->setForeground(QBrush());
        item->setBackground(QBrush());
        const QVector<HighlightAttribute> look = AttributeFilter::parseEntries(record);
        if (m_coloured && !isHeader(record) && look.size() == 1) {
            const HighlightAttribute& a = look.first();
            // Red is the lowest byte, then green, then blue: 33023 (0x80FF) is red 255, green 128,
            // blue 0. NoColor keeps the list's own colour.
            if (a.foreground != NoColor)
                item->setForeground(QColor(int(a.foreground & 0xFF), int((a.foreground >> 8) & 0xFF), int((a.foreground >> 16) & 0xFF)));
            if (a.background != NoColor)
                item->setBackground(QColor(int(a.background & 0xFF), int((a.background >> 8) & 0xFF), int((a.background >> 16) & 0xFF)));
            // The style is a bit set: 5 is 1 + 4, bold and underlined.
            font.setBold(a.style & 1);
            font.setItalic(a.style & 2);
            font.setUnderline(a.style & 4);
            font.setStrikeOut(a.style & 8);
        }
        item->setFont(font);
    }
}

void OperationFilterPanel::updateAlert()
{
    // Reads the box, so it has to run after buildLooks, which may tick it. The note is only hidden
    // here; unticking the box does not show it again.
    m_alert->setVisible(!m_fullText->isChecked());
    if (m_fullText->isChecked())
        m_note->setVisible(false);
}

const IniHighlighter* OperationFilterPanel::activeHighlighter() const
{
    return ScannerLexer::definitionHighlighterOf(m_document.view());
}

void OperationFilterPanel::refresh()
{
    contents();
    const IniHighlighter* high = activeHighlighter();
    // Kept for comparing addresses in listedForActiveHighlighter and not followed, so it may
    // outlast the highlighter.
    m_listedFor = high;
    // Held to the end of the method: clearing, filling and renaming items would otherwise run
    // tickChanged or build the filter from a half-made list.
    const QSignalBlocker block(m_classes);
    if (!high) {
        m_classes->clear();
        m_note->setVisible(false);
    } else {
        // The legend reads and writes its own lines: the items show readable names and keep the
        // lines as data, so the list goes back to the lines for the fill.
        for (int i = 0; i < m_classes->count(); ++i)
            if (const QVariant record = m_classes->item(i)->data(kRecordRole); record.isValid())
                m_classes->item(i)->setText(record.toString());
        // The legend keeps its keys in the highlighter it fills; the shared one stays as it is.
        IniHighlighter copy(*high);
        AttributeLegend::fill(copy, m_classes, m_note, true);
        for (int i = 0; i < m_classes->count(); ++i) {
            QListWidgetItem* item = m_classes->item(i);
            // After the fill the item's text is the raw legend line. It must be saved before the
            // readable name replaces it, since the look cannot be recovered from the name.
            const QString record = item->text();
            item->setData(kRecordRole, record);
            item->setText(readableName(record));
            if (!isHeader(record))
                item->setToolTip(record);
        }
        applyLooks();
    }
    // The old looks belong to the previous list. tokenMatches builds them again when it finds the
    // filter empty.
    m_filter.reset(false);
}

void OperationFilterPanel::buildFilter(bool fullText)
{
    contents();
    buildLooks(fullText);
    updateAlert();
}

void OperationFilterPanel::buildLooks(bool fullText)
{
    m_filter.reset(false);
    const auto checkWhole = [this] {
        const QSignalBlocker block(m_fullText);
        m_fullText->setChecked(true);
        m_filter.setFullText(true);
    };
    if (fullText) {
        checkWhole();
        return;
    }
    // Without a view or a definition highlighter there are no classes to go by, so the box is
    // ticked too and the controls agree with the filter.
    if (!m_document.view() || !activeHighlighter()) {
        checkWhole();
        return;
    }
    // Set explicitly because reset(false) leaves an earlier full-text flag on.
    m_filter.setFullText(m_fullText->isChecked());
    if (m_fullText->isChecked())
        return;
    QStringList entries;
    for (int i = 0; i < m_classes->count(); ++i) {
        const QListWidgetItem* item = m_classes->item(i);
        const QString record = item->data(kRecordRole).toString();
        // The "(" test drops ticked headers, which carry no look. With no class ticked the filter
        // stays empty, and tokenMatches then rejects every hit.
        if (item->checkState() == Qt::Checked && record.contains(QLatin1Char('(')))
            entries << record;
    }
    m_filter.setLooks(AttributeFilter::parseEntries(entries.join(QLatin1Char('\n'))));
}

bool OperationFilterPanel::tokenMatches(qint64 line, qint64 column)
{
    if (checksWholeText())
        return true;
    EditorView* editor = m_document.view();
    auto* lexer = editor ? qobject_cast<ScannerLexer*>(editor->look().lexer()) : nullptr;
    if (!lexer || !activeHighlighter())
        return false;
    // Empty after a refresh means not built yet, so one build is tried; still empty means no
    // usable class is ticked.
    if (m_filter.isEmpty()) {
        buildFilter(false);
        if (m_filter.isEmpty())
            return false;
    }
    // BufferCoord takes the column first, then the line.
    BufferCoord at{int(column), int(line)};
    if (line == -1 && column == -1)
        at = editor->buffer().coordFromIndex(editor->caretIndex());
    // Columns run from 1 to the line's length, plus one for the line break on all but the last
    // line: a line of 5 characters accepts 1 to 6, or 1 to 5 when it is the last. A caret at the
    // very end of the text therefore does not pass.
    if (at.Line < 1 || at.Line > editor->buffer().lineCount() || at.Char < 1
        || at.Char > editor->buffer().lineText(at.Line).size() + (at.Line < editor->buffer().lineCount() ? 1 : 0))
        return false;
    const int position = editor->buffer().indexFromCoord(at);
    // The style is read from the buffer, so the text up to the position is highlighted first; a
    // hit far from the visible part may not have been styled yet.
    editor->look().highlightRange(0, position + 1);
    const int style = editor->buffer().styleAt(position) & 0xFF;
    return m_filter.matches(lexer->lookOfStyle(style));
}

void OperationFilterPanel::forceFullTextCheck()
{
    // The box's signal is not blocked here, so engines connected through filterSearchesOf drop
    // their filter as well.
    if (!checksWholeText() && m_document.view() && !activeHighlighter()) {
        m_fullText->setChecked(true);
        buildFilter(true);
    }
}

void OperationFilterPanel::filterSearchesOf(FindReplaceEngine& engine, QObject* lifetime)
{
    auto apply = [this, &engine] {
        if (checksWholeText())
            engine.setAttributeFilter({});
        else
            engine.setAttributeFilter([this](int line, int column) { return tokenMatches(line, column); });
    };
    apply();
    // The controls may be made long after this call, when `lifetime` is already gone; the QPointer
    // then prevents the connection. `engine` is captured by reference and must live at least as
    // long as `lifetime`.
    whenContentsMade([this, lifetime = QPointer<QObject>(lifetime), apply] {
        if (lifetime)
            connect(m_fullText, &QCheckBox::toggled, lifetime, apply);
    });
}
