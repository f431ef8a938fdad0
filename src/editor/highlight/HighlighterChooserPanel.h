#pragma once
// The highlighter chooser `pHighs` of the input dialog: the built-in highlighters and the
// definition files, the active document's one selected; a line chosen is tried at once (with
// the preview box ticked), OK keeps it, Cancel puts the previous one back. Its buttons edit or
// copy a definition file, list the files again and forget the files assigned to documents.
#include <QStringList>

#include "core/panels/InputPanel.h"

class ActiveDocument;
class DocumentOpener;
class PanelRegistry;
class QAbstractButton;
class QCheckBox;
class HighlighterStore;
class QLabel;
class QListWidget;
class QObject;

class HighlighterChooserPanel : public InputPanel
{
    Q_OBJECT
public:
    HighlighterChooserPanel(InputPanelHost& host, ActiveDocument& document, DocumentOpener& opener, HighlighterStore& store);

    // The dialog part of choosing a highlighter file: true when a line was chosen with OK (applied);
    // otherwise the code from before is put back. Not modal: shows the panel and returns false.
    bool run(bool modal = true);
    // Asks the download centre for the highlighter set (said to come later without one).
    static void requestDownload();
    // `btn_high2Click`: lists the highlighters again (when empty, or for a button) and selects
    // the active document's line; `sender` is the dialog, a button or the filter box.
    void refresh(QObject* sender);
    // A line chosen: its file types shown, and tried on the document with the preview box ticked.
    void lineChosen();
    // Opens the selected definition file, or a copy of it under a name asked for.
    void editSelected(bool copy);
    // After a question, the documents forget their definition files (built-in codes stay).
    void forgetAssignedFiles();

    // The active document's highlighter code: a digit for a built-in one, else a file name.
    QString code() const;
    void setCode(const QString& code);

    QListWidget* list() const { return m_list; }

    void prepareAtCreation() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

private:
    int builtinLines() const;

    ActiveDocument& m_document;
    DocumentOpener& m_opener;
    HighlighterStore& m_store;
    QListWidget* m_list;
    QLabel* m_types;
    QCheckBox* m_preview;
    QCheckBox* m_onlyForType;
    QAbstractButton* m_refresh;
    QStringList m_entries; // `HighlighterEntries`: name|types| per file line
};

// The editor area's panels of the input dialog.
void registerEditorPanels(PanelRegistry& registry, ActiveDocument& document, DocumentOpener& opener, HighlighterStore& highlighters);
