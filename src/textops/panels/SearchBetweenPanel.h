#pragma once
// The search-between panel "pSearchBetween": a start and an end mark, each with its earlier
// texts, and the options of the collection. Its save button accepts the two marks; the command
// then collects every text of the document between them into a new document.
#include "core/panels/InputPanel.h"

class ActiveDocument;
class DocumentOpener;
class QCheckBox;
class QComboBox;

class SearchBetweenPanel : public InputPanel
{
    Q_OBJECT
public:
    SearchBetweenPanel(InputPanelHost& host, ActiveDocument& document, DocumentOpener& opener);

    // The command: needs a document; shows the panel modally and, when the marks were
    // accepted, opens the collected texts as a new document.
    void run(const QString& caption);
    // The save button (also Enter): both marks needed, else nothing happens; each goes on top
    // of its history unless listed, the panel counts as confirmed and the dialog closes.
    bool acceptMarks();
    // The texts between the marks in `text`, by the panel's options.
    QString collect(const QString& text) const;
    bool confirmed() const { return m_confirmed; }

    QComboBox* startMark() const { return m_start; }
    QComboBox* endMark() const { return m_end; }
    QCheckBox* lineNumbers() const { return m_lineNumbers; }
    QCheckBox* unique() const { return m_unique; }
    QCheckBox* skipBlank() const { return m_skipBlank; }
    QCheckBox* trim() const { return m_trim; }

    void prepareToShow() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
    bool readsSelectedTag() const override { return false; }

private:
    ActiveDocument& m_document;
    DocumentOpener& m_opener;
    QComboBox* m_start;
    QComboBox* m_end;
    QCheckBox* m_lineNumbers;
    QCheckBox* m_unique;
    QCheckBox* m_skipBlank;
    QCheckBox* m_trim;
    bool m_confirmed = false;
};
