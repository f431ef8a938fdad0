#pragma once
// The search for earlier documents `pReopen`: a search text, and a pause after its last change
// the file names of the document history that contain it; Ctrl+1 to Ctrl+9 take one of the
// first nine at once. The search itself is ReopenSearch's.
#include <QStringList>
#include <functional>

#include "core/panels/InputPanel.h"
#include "documents/reopen/ReopenSearch.h"

class DocumentOpener;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QListWidget;
class QTimer;

class ReopenPanel : public InputPanel
{
    Q_OBJECT
public:
    using HistoryNames = std::function<QStringList()>;
    ReopenPanel(InputPanelHost& host, DocumentOpener& opener, HistoryNames historyNames, ReopenSearch::ExistsCheck exists = {});

    void prepareAtCreation() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

    // The opener: runs the page modally; after OK the search text joins the earlier ones and
    // every chosen line opens. True when something was chosen.
    bool run();

    // The parts the tests drive.
    QTimer* timer() const { return m_timer; }
    QListWidget* hitList() const { return m_list; }
    QComboBox* searchBox() const { return m_search; }
    void tick();                 // one tick of the timer
    void rebuild();              // the list, now
    void accept();               // btnok13
    void chooseLine(int number); // Ctrl+number
    bool accepted() const;
    QStringList chosenFiles() const;

private:
    void restartPause();

    DocumentOpener& m_opener;
    HistoryNames m_historyNames;
    ReopenSearch m_searcher;
    QComboBox* m_search = nullptr;
    QListWidget* m_list = nullptr;
    QCheckBox* m_onlyExisting = nullptr;
    QAbstractButton* m_ok = nullptr;
    QTimer* m_timer = nullptr;
};
