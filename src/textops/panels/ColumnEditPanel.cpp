/*
 * Edits the selected lines as a column: each key typed into the one-line edit is first applied to
 * every line of the memo, then handled by the edit itself. run() fills both from the selection,
 * shows the dialog and, once the ok button has set m_confirmed, joins the memo's lines again and
 * replaces the selection. In between, the memo's text is the only store of the changed lines;
 * lines() and setLines() convert it to a list and back for each key.
 */
#include "textops/panels/ColumnEditPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/messages/DisplayTextRules.h"
#include "core/panels/InputPanelHost.h"
#include "editor/control/EditorView.h"
#include "textops/panels/ColumnEdit.h"

ColumnEditPanel::ColumnEditPanel(InputPanelHost& host, ActiveDocument& document) : InputPanel(host), m_document(document)
{
    setObjectName(QStringLiteral("pColumnEdit"));
    auto* lay = new QVBoxLayout(this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edtce"));
    // The filter sees a key before the edit does, so the caret position read there is still the
    // one before the change.
    m_edit->installEventFilter(this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memoce"));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    m_memo->setFont(mono);
    m_edit->setFont(mono);
    lay->addWidget(m_edit);
    lay->addWidget(m_memo, 1);
    auto* ok = addActionAndCancel(lay, nrv::texts().word(3), QStringLiteral("btnmodify08"), QStringLiteral("btncancel49"));
    // The flag is set before the dialog closes, because run() reads it as soon as the dialog
    // returns; closing it by another way leaves it false.
    connect(ok, &QPushButton::clicked, this, [this] {
        m_confirmed = true;
        if (QDialog* d = this->host().dialog())
            d->close();
    });
}

void ColumnEditPanel::prepareAtCreation()
{
    host().registerCommand(QStringLiteral("Insertmemoce"), [this](QObject*) { pasteIntoLines(); });
}

PanelCommand ColumnEditPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnmodify08Click"), QStringLiteral("btnmodify08")};
}

void ColumnEditPanel::setLines(const QStringList& lines)
{
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList ColumnEditPanel::lines() const
{
    return m_memo->toPlainText().split(QLatin1Char('\n'));
}

bool ColumnEditPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return InputPanel::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int column = m_edit->cursorPosition();
    // Paste is consumed here: pasteIntoLines() also updates the edit, and passing the key on would
    // insert the text a second time.
    if (key->matches(QKeySequence::Paste)) {
        pasteIntoLines();
        return true;
    }
    if (m_edit->hasSelectedText()) // a typed key replaces the edit's selection: lines keep theirs
        return false;
    if (key->key() == Qt::Key_Backspace)
        setLines(ColumnEdit::backspace(lines(), column));
    else if (key->key() == Qt::Key_Delete)
        setLines(ColumnEdit::deleteAt(lines(), column));
    else if (!(key->modifiers() & Qt::ControlModifier) && !key->text().isEmpty() && key->text().at(0).isPrint())
        setLines(ColumnEdit::insert(lines(), column, key->text()));
    return false; // the edit changes as usual and keeps showing the first line's change
}

void ColumnEditPanel::pasteIntoLines()
{
    QString text = QApplication::clipboard()->text();
    text.remove(QLatin1Char('\r'));
    // One row goes into all lines: a clipboard holding "ab\r\ncd" inserts "ab", and one that
    // begins with a line break inserts nothing.
    text = text.section(QLatin1Char('\n'), 0, 0);
    if (text.isEmpty())
        return;
    // The column is taken before the edit's own insert moves its caret.
    const int column = m_edit->cursorPosition();
    setLines(ColumnEdit::insert(lines(), column, text));
    m_edit->insert(text);
}

void ColumnEditPanel::run(const QString& caption)
{
    auto* e = m_document.view();
    if (!e || e->isReadOnly() || !e->selAvail()) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information);
        return;
    }
    QString selection = e->selText();
    // "\r\n" is looked for first, since such a text contains "\r" as well.
    const QString lineEnd = selection.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n")
        : selection.contains(QLatin1Char('\r'))                       ? QStringLiteral("\r")
                                                                      : QStringLiteral("\n");
    QStringList selected = selection.split(lineEnd);
    // "a\nb\n" splits into "a", "b" and an empty piece. That piece is no line of its own, so it is
    // dropped here and the final break is added again after the edit.
    const bool endsWithBreak = selected.size() > 1 && selected.last().isEmpty();
    if (endsWithBreak)
        selected.removeLast();
    setLines(selected);
    m_edit->setText(selected.value(0));
    m_edit->setCursorPosition(0);
    // Cleared for each showing, so that an earlier ok does not count for this one.
    m_confirmed = false;
    if (!runOnDialog(frame::cleanCaption(caption), QStringLiteral("columnedit"), true) || !m_confirmed)
        return;
    QString result = lines().join(lineEnd);
    if (endsWithBreak)
        result += lineEnd;
    if (result == selection)
        return;
    e->beginUpdate();
    e->replaceSelectedText(result);
    e->endUpdate();
    e->takeFocus();
}
