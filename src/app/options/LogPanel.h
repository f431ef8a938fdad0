#pragma once
// The event log page `pLogs`: the log (or the active document's part of it), clearing it,
// opening it as a new document, and the way to its options.
#include "core/panels/InputPanel.h"

class ActiveDocument;
class DocumentOpener;
class EventLog;
class QAbstractButton;
class QCheckBox;
class QPlainTextEdit;

class LogPanel : public InputPanel
{
    Q_OBJECT
public:
    LogPanel(InputPanelHost& host, EventLog& log, ActiveDocument& document, DocumentOpener& opener);

    // Shows the log. After a modal run, true when its settings button
    // asked for the options.
    bool run(bool modal = true);
    // The whole log, or only the active document's entries when there is an active document.
    QString logText(bool activeOnly) const;
    void clearLog(bool allFiles);

    void prepareAtCreation() override;

private:
    EventLog& m_log;
    ActiveDocument& m_document;
    DocumentOpener& m_opener;
    QPlainTextEdit* m_text;
    QCheckBox* m_activeOnly;
    QAbstractButton* m_settings;
};
