#pragma once
// The bottom tool panel "tool_bottom" and its pages: the table editor built here, the style
// manager's and the command output's pages given by their own areas; with the table commands:
// showing the page (mi_tablebar), cell view (mi_table34), the parameter table (mi_table36),
// inserting the table into the document or a new document (btn_table1, mi_table35), new row,
// column and table, and the selections. It takes its commands from the action table and handles them.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/capabilities/TablePreview.h"
#include "html/insertion/MarkupInserter.h"
#include "core/commands/CommandId.h"
#include "core/widgets/MadeOnFirstUse.h"

class ActionRegistry;
class ActiveDocument;
class DocEditor;
class DocumentOpener;
class Help;
class QAction;
class QDockWidget;
class QMainWindow;
class QStackedWidget;
class InputPanels;
class TableEditorPanel;
class TableModel;

class TableEditorFeature : public QObject, public TablePreview, public CellEditorTarget
{
    Q_OBJECT
public:
    // The pages of the bottom panel (NezetMenu's kinds).
    enum class BottomPage { None = 0, Table = 1, Style = 2, Output = 3 };

    TableEditorFeature(QMainWindow* window, ActionRegistry& actions, ActiveDocument& document, DocumentOpener& opener, Help* help);
    ~TableEditorFeature() override;

    // The table editor itself, made on first use (the bottom panel starts hidden).
    TableEditorPanel* panel() const;
    TableEditorPanel* panelIfMade() const { return m_panel.ifMade(); }
    // Runs `then` on the cell editor once the table editor is made.
    void whenCellEditorMade(std::function<void(DocEditor*)> then);
    QDockWidget* dock() const { return m_dock; }

    // The stored sizes (section "Table"): side page width, bottom panel height, side page.
    void applyStoredSizes(int sideWidth, int bottomHeight, int page);
    int sideWidth() const;
    int bottomHeight() const;
    int sidePage() const;

    // The page shows exactly while its command is checked; the panel while any page shows.
    void showPage(BottomPage page, bool on);
    // The command-output page (another area's), shown by mi_cmdbar; `title` names the panel
    // while it shows.
    void setOutputPage(QWidget* page);
    // The style manager's page, made by `makePage` when it is first brought up; stylePageShown
    // says each time it is.
    void setStylePage(std::function<QWidget*()> makePage);
    void setOutputTitle(const QString& title) { m_outputTitle = title; }
    bool tableShown() const override;
    // The cell editor had the focus last (and not a document editor) while the page shows: the
    // clips and insertions go to it.
    bool cellEditorActive() const override;
    DocEditor* cellEditor() const override;
    // The grid or the cell editor has the focus: Shift and Ctrl belong to them.
    bool tableFocused() const override;
    // The table code goes in through the insertion routine of the HTML tools.
    void setMarkupInsertion(MarkupInsertion* insertion) { m_markup = insertion; }
    // Esc in the cell editor: the grid takes the focus; false when that rule does not apply.
    bool escapeToGrid();

    // btn_table1 (newDocument false) and mi_table35 (true): false when nothing was inserted. A
    // table read from the document replaces its own text there while that text is unchanged.
    bool insertTable(bool newDocument);
    void newRow();
    void newColumn();
    void newTable();
    // At shutdown: a modified table asks whether to save it first. False keeps the program
    // open: Cancel, or a save that did not happen.
    bool allowsClosing();
    // The bottom panel closes (its close button, or its page's command unticked): a modified
    // table asks now whether to save it. Yes saves it, No keeps it in the editor without asking
    // again at the end; false keeps the panel open (Cancel, or a save that did not happen).
    bool allowsHiding();

    // Table files (".tbl"). mi_tablesave writes the table file the table came from or went to
    // last, else it asks for a name as mi_tablesaveas does; false when nothing was written.
    bool saveTable();
    bool saveTableAs();
    // What a grid is saved as when no extension is given; the file dialog offers that kind.
    enum class ExportFormat { Any, TableFile, Word, Spreadsheet };
    // A grid saved under a name the user chooses, in the format its extension names (".tbl",
    // ".xls", ".xlsx", ".docx", ".doc"); `header` leaves out the grid's first row and column.
    // The table editor's own grid becomes its table file when saved as one. False when nothing
    // was written.
    bool saveGridAs(const TableModel& grid, bool openAfterwards, ExportFormat preset, bool header);
    // mi_createxls: the HTML table of the selection (or the clipboard) goes to a file.
    void exportHtmlTable();
    // The table goes to the file; a file that cannot be written is reported.
    bool saveTableTo(const QString& path);
    // mi_tableopen: a modified table is offered for saving first, then a file is chosen.
    void openTableFile();
    // The table file replaces the table being edited; false when it could not be read or its
    // counts were not whole numbers (its settings are taken then, no cells). A word-processor
    // document or a spreadsheet is imported instead: its table (the one the user picks when
    // there are several) or the used range of its first sheet.
    bool loadTableFile(const QString& path);
    QString tableFileName() const { return m_tableFileName; }
    // Where the table file names come from (the open and save dialogs unless replaced); an
    // empty name is a cancelled choice.
    using FileChooser = std::function<QString(bool forSaving, const QString& folder, const QString& filter)>;
    void setFileChooser(FileChooser choose) { m_chooseFile = std::move(choose); }
    // The keys held down (Shift starts the open dialog in the document's folder).
    void setModifierSource(std::function<Qt::KeyboardModifiers()> modifiers) { m_modifiers = std::move(modifiers); }
    // Which of `count` tables of a document is imported (1-based); 0 when none.
    using TablePicker = std::function<int(int count)>;
    void setTablePicker(TablePicker pick) { m_pickTable = std::move(pick); }
    // The input dialog's panels (the table export panel).
    void setInputPanels(InputPanels* panels) { m_panels = panels; }

    // TablePreview
    bool previewsTable() const override;
    QString tablePage() override;

signals:
    // A command ran that the used-actions history records.
    void commandRecorded(QObject* sender);
    // The style manager's page came to the front.
    void stylePageShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* action(ActionId name) const;
    void on(ActionId name, std::function<void()> run);
    void connectCommands();
    TableEditorPanel* makePanel();
    QWidget* stylePage();
    void buildInsertMenu(TableEditorPanel* panel);
    void focusChanged(QWidget* now);
    QString documentFolder() const;

    QMainWindow* m_window;
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    DocumentOpener& m_opener;
    Help* m_help;
    QDockWidget* m_dock = nullptr;
    QStackedWidget* m_pages = nullptr;
    MadeOnFirstUse<TableEditorPanel> m_panel;
    int m_sideWidth = 254;
    int m_sidePage = 0;
    std::function<QWidget*()> m_makeStylePage;
    QPointer<QWidget> m_stylePage;
    bool m_pageChosen = false; // a page's command has put it in front
    QWidget* m_outputPage = nullptr;
    QString m_outputTitle;
    mutable QHash<QString, QPointer<QAction>> m_actionCache;
    bool m_cellEditorLast = false;
    int m_bottomHeight = 222;
    MarkupInsertion* m_markup = nullptr;
    // Where the table being edited was read from, and its text then.
    struct ReadFrom
    {
        QPointer<DocEditor> editor;
        qsizetype start = 0;
        QString text;
    };
    std::optional<ReadFrom> m_readFrom;
    QString m_tableFileName; // the table file loaded or saved last; empty for a new table
    FileChooser m_chooseFile;
    std::function<Qt::KeyboardModifiers()> m_modifiers;
    TablePicker m_pickTable;
    InputPanels* m_panels = nullptr;
    // A modified table is offered for saving with `question` (Yes, No, Cancel), the table page
    // shown first with `showTable`: false when the caller is to stop (Cancel, or a save that
    // did not happen).
    bool offerSaving(const QString& question, bool showTable = true);
    // A grid as a spreadsheet file; the table file name and the modified state stay.
    bool saveSpreadsheet(const TableModel& grid, int first, const QString& path);
    // A grid as a Word or Excel document; ".doc" through LibreOffice.
    bool saveOfficeFile(const TableModel& grid, int first, const QString& path);
    bool importOfficeFile(const QString& path);
    void reportMissingLibreOffice(const QString& caption);
    bool replaceReadTable(DocEditor* editor, const QString& code);
};
