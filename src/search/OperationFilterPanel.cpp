#include "search/OperationFilterPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include "editor/control/DocEditor.h"

#include "core/capabilities/ActiveDocument.h"
#include "search/find/FindReplaceEngine.h"
#include "editor/highlight/AttributeLegend.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/PageScanner.h"
#include "editor/highlight/IniHighlighter.h"

OperationFilterPanel::OperationFilterPanel(ActiveDocument& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("pnl_filters"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_fullText = new QCheckBox(QStringLiteral("Teljes szöveg ellenőrzése"), this);
    m_fullText->setObjectName(QStringLiteral("chk_filter"));
    m_fullText->setChecked(true);
    m_classes = new QListWidget(this);
    m_classes->setObjectName(QStringLiteral("lstfilters"));
    m_note = new QLabel(QStringLiteral("Egyforma megjelenésű osztályok is vannak (lásd a buborékot)."), this);
    m_note->setObjectName(QStringLiteral("pnl_filter"));
    m_note->setWordWrap(true);
    m_note->setVisible(false);
    layout->addWidget(m_fullText);
    layout->addWidget(m_classes, 1);
    layout->addWidget(m_note);

    connect(m_fullText, &QCheckBox::clicked, this, [this](bool on) {
        buildFilter(on);
        m_classes->setEnabled(!m_fullText->isChecked());
    });
    connect(m_classes, &QListWidget::itemChanged, this, [this] { buildFilter(false); });
    connect(m_classes, &QListWidget::itemClicked, this, [this] { buildFilter(false); });
}

const IniHighlighter* OperationFilterPanel::activeHighlighter() const
{
    DocEditor* editor = m_document.editor();
    auto* lexer = editor ? qobject_cast<ScannerLexer*>(editor->lexer()) : nullptr;
    if (!lexer || !lexer->scanner())
        return nullptr;
    const LineScanner* scanner = lexer->scanner().get();
    if (auto* page = dynamic_cast<const PageScanner*>(scanner))
        scanner = page->markup().get();
    return dynamic_cast<const IniHighlighter*>(scanner);
}

void OperationFilterPanel::refresh()
{
    const IniHighlighter* high = activeHighlighter();
    const QSignalBlocker block(m_classes);
    if (!high) {
        m_classes->clear();
        m_note->setVisible(false);
    } else {
        // The legend keeps its keys in the highlighter it fills; the shared one stays as it is.
        IniHighlighter copy(*high);
        AttributeLegend::fill(copy, m_classes, m_note, true);
    }
    m_classes->setEnabled(!m_fullText->isChecked());
    m_filter.reset(false);
}

void OperationFilterPanel::buildFilter(bool fullText)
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
    if (!m_document.editor() || !activeHighlighter()) {
        checkWhole();
        return;
    }
    m_filter.setFullText(m_fullText->isChecked());
    if (m_fullText->isChecked())
        return;
    QStringList entries;
    for (int i = 0; i < m_classes->count(); ++i) {
        const QListWidgetItem* item = m_classes->item(i);
        if (item->checkState() == Qt::Checked && item->text().contains(QLatin1Char('(')))
            entries << item->text();
    }
    m_filter.setLooks(AttributeFilter::parseEntries(entries.join(QLatin1Char('\n'))));
}

bool OperationFilterPanel::tokenMatches(qint64 line, qint64 column)
{
    if (m_fullText->isChecked())
        return true;
    DocEditor* editor = m_document.editor();
    auto* lexer = editor ? qobject_cast<ScannerLexer*>(editor->lexer()) : nullptr;
    if (!lexer || !activeHighlighter())
        return false;
    if (m_filter.isEmpty()) {
        buildFilter(false);
        if (m_filter.isEmpty())
            return false;
    }
    BufferCoord at{int(column), int(line)};
    if (line == -1 && column == -1)
        at = editor->coordFromIndex(editor->caretIndex());
    if (at.Line < 1 || at.Line > editor->lineCount() || at.Char < 1
        || at.Char > editor->lineText(at.Line).size() + (at.Line < editor->lineCount() ? 1 : 0))
        return false;
    const int position = editor->indexFromCoord(at);
    editor->highlightRange(0, position + 1);
    const int style = editor->styleAt(position) & 0xFF;
    return m_filter.matches(lexer->lookOfStyle(style));
}

void OperationFilterPanel::forceFullTextCheck()
{
    if (m_document.editor() && !activeHighlighter() && !m_fullText->isChecked()) {
        m_fullText->setChecked(true);
        buildFilter(true);
        m_classes->setEnabled(false);
    }
}

void OperationFilterPanel::filterSearchesOf(FindReplaceEngine& engine, QObject* lifetime)
{
    auto apply = [this, &engine] {
        if (m_fullText->isChecked())
            engine.setAttributeFilter({});
        else
            engine.setAttributeFilter([this](int line, int column) { return tokenMatches(line, column); });
    };
    apply();
    connect(m_fullText, &QCheckBox::toggled, lifetime, apply);
}
