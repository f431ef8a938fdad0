#pragma once
// The replace-all routines' view of a document editor.
#include "utils/IReplaceEditor.h"

class EditorView;

class DocReplaceEditor : public IReplaceEditor
{
public:
    explicit DocReplaceEditor(EditorView* editor) : m_editor(editor) {}
    void beginUpdate() override;
    void endUpdate() override;
    void setPlainSelectionPaint(bool on) override;
    void selectAll() override;
    QString selectedText() const override;
    void replaceSelectedText(const QString& text) override;
    // 0-based lines; the end column is 0-based in UTF-16 units.
    void selectionLines(int& startLine, int& endLine, int& endColumn) const override;

private:
    EditorView* m_editor;
    long m_savedAlpha = -1;
};
