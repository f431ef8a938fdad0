#pragma once
// The table-of-contents side panel: the headings of the active document found by a divider
// rule (chosen by name, or made from the selection with the build button), narrowed by a filter
// text; a chosen entry puts the caret on its line.
#include <QDockWidget>
#include <functional>

class DocEditor;
class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;

class ContentPanel : public QDockWidget
{
    Q_OBJECT
public:
    struct Services
    {
        std::function<DocEditor*()> activeEditor;
        std::function<QString()> activeFileName;
        std::function<bool()> ignoresCase; // the document's language folds letter case
        // Opens (or activates) the file of the list and puts the caret at the start of the line.
        std::function<void(const QString& file, int line)> goToLine;
    };
    // `formats`: the divider rules, "name;offset;mode;flags;pattern" each.
    ContentPanel(const QStringList& formats, Services services, QWidget* parent = nullptr);

    // Builds the table; `fromSelection` (the build button) makes the rule of a selection.
    void build(bool fromSelection);
    QListWidget* list() const { return m_list; }
    QComboBox* rules() const { return m_rules; }
    QLineEdit* filter() const { return m_filter; }
    QAction* buildCommand() const { return m_build; }
    // The chosen entry's line, in the file the table was made of.
    void goToEntry(bool focusDocument);

private:
    Services m_services;
    QListWidget* m_list = nullptr;
    QComboBox* m_rules = nullptr;
    QLineEdit* m_filter = nullptr;
    QAction* m_build = nullptr;
    QStringList m_formats;
};
