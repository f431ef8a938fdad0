#pragma once
// The formula panel "pMath": a formula box with its earlier formulas, a calculation log, the
// insert mask ("$Result$" stands for the result) and the buttons that evaluate, insert, take
// from the log or start the desktop's calculator.
#include "core/panels/InputPanel.h"

class ActiveDocument;
class QComboBox;
class QPlainTextEdit;

class MathPanel : public InputPanel
{
    Q_OBJECT
public:
    MathPanel(InputPanelHost& host, ActiveDocument& document);

    QComboBox* formula() const { return m_formula; }
    QComboBox* mask() const { return m_mask; }
    QPlainTextEdit* log() const { return m_log; }

    // The command: a selected formula is evaluated and its masked result written after it at
    // once; without a selection the panel shows.
    void run(const QString& caption);
    // What replaces the selected formula: the formula and the mask with the result in place of
    // "$Result$", before the selection's trailing blanks and line breaks; a mask that is only
    // "$Result$" asks for the result alone.
    static QString withResult(const QString& selected, const QString& mask, const QString& result);
    // Evaluates the formula; with `insert` the (masked) result goes into the document and the
    // dialog closes. False on an error (logged; also on the information bar while hidden).
    bool evaluate(bool insert);
    // "2" the log's selection onto the formula, "3" the last result as the formula, "4" the
    // desktop's calculator.
    void logButton(int which);

    void prepareAtCreation() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

private:
    ActiveDocument& m_document;
    QComboBox* m_formula;
    QComboBox* m_mask;
    QPlainTextEdit* m_log;
    QString m_lastResult;
};

// The search area's panels of the input dialog: formula, column edit, line text and search
// between marks.
class DocumentOpener;
class PanelRegistry;
void registerSearchPanels(PanelRegistry& registry, ActiveDocument& document, DocumentOpener& opener);
