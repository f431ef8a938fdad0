#pragma once
// The table-of-contents side panel "tool_content": the lines of the active document that open
// a section under the chosen paragraph format, each with its line number; a click jumps there.
// The list is built in a worker on a copy of the lines.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class ActionRegistry;
class ActiveDocument;
class QComboBox;
class MadeByOwnerDockWidget;
class QLineEdit;
class QListWidget;
class QMainWindow;
struct StoredRecords;

class ContentsFeature : public QObject
{
    Q_OBJECT
public:
    // The paragraph formats are kept in the settings file's `records` (may be null).
    ContentsFeature(QMainWindow* window, ActionRegistry& actions, ActiveDocument& document, StoredRecords* records);
    ~ContentsFeature() override;

    // Builds the list from the chosen format, or from the selection when `fromSelection`.
    void build(bool fromSelection);
    void manageFormats();
    // The delayed refresh after edits: the list is built again when the panel shows and its
    // flag is on.
    void refreshAfterEdits();
    // The list, the panel made first when it is not yet.
    QListWidget* list() const;

private:
    QWidget* makeBody();
    void loadFormats();
    void fillFormatBox();
    void jumpTo(int row);

    QMainWindow* m_window;
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    StoredRecords* m_records;
    QStringList m_definitions;
    MadeByOwnerDockWidget* m_dock;
    QComboBox* m_formatBox = nullptr; // the panel's widgets, once made
    QLineEdit* m_filter = nullptr;
    QListWidget* m_list = nullptr;
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    int m_generation = 0;
    bool m_loaded = false;
};
