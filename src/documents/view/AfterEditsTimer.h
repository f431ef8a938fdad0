#pragma once
// The delayed refresh after edits: while the automatic refresh is on, every change to the
// active document starts the count again, and ten intervals of setting 367 after the last one
// `due` goes out. The views that follow the document (the overview, the table of contents,
// the style manager) refresh on it, each as its flag of setting 439 says.
#include <QObject>
#include <QTimer>

class ActionRegistry;
class DocEditor;
class DocumentTabs;

class AfterEditsTimer : public QObject
{
    Q_OBJECT
public:
    // The automatic refresh is on while its command (mi_autorefresh) of `actions` is checked.
    AfterEditsTimer(DocumentTabs& tabs, const ActionRegistry& actions, QObject* parent = nullptr);

    bool isCounting() const { return m_timer.isActive(); }

signals:
    void due();

private:
    void follow(DocEditor* editor);
    bool isArmed() const;

    DocumentTabs& m_tabs;
    const ActionRegistry& m_actions;
    QTimer m_timer;
};
