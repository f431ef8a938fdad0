#pragma once
// The delayed refresh after edits: while the automatic refresh is on, every change to the
// active document starts the count again, and ten intervals of setting 367 after the last one
// `due` goes out. The views that follow the document (the overview, the table of contents,
// the style manager) refresh on it, each as its flag of setting 439 says.
#include <QObject>
#include <QTimer>
#include <functional>

class DocEditor;
class DocumentTabs;

class AfterEditsTimer : public QObject
{
    Q_OBJECT
public:
    // `armed` tells whether the automatic refresh is on (the command's check).
    AfterEditsTimer(DocumentTabs& tabs, std::function<bool()> armed, QObject* parent = nullptr);

    bool isCounting() const { return m_timer.isActive(); }

signals:
    void due();

private:
    void follow(DocEditor* editor);

    DocumentTabs& m_tabs;
    std::function<bool()> m_armed;
    QTimer m_timer;
};
