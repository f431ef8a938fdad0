#pragma once
// The column-edit panel "pColumnEdit": the selected lines in a memo, and a one-line edit whose
// every key acts on all lines at once at the edit's caret column. "ok" marks the panel
// confirmed; the opening command then puts the memo's text in place of the selection.
#include "core/panels/InputPanel.h"

class ActiveDocument;
class QLineEdit;
class QPlainTextEdit;

class ColumnEditPanel : public InputPanel
{
    Q_OBJECT
public:
    ColumnEditPanel(InputPanelHost& host, ActiveDocument& document);

    QLineEdit* edit() const { return m_edit; }
    QPlainTextEdit* memo() const { return m_memo; }
    // The command: needs an editable document with a selection; shows the panel modally and
    // replaces the selection when confirmed and changed.
    void run(const QString& caption);
    // The clipboard's text at the edit's caret column of every line.
    void pasteIntoLines();
    bool confirmed() const { return m_confirmed; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
    void prepareAtCreation() override;

private:
    void setLines(const QStringList& lines);
    QStringList lines() const;

    ActiveDocument& m_document;
    QLineEdit* m_edit;
    QPlainTextEdit* m_memo;
    bool m_confirmed = false;
};
