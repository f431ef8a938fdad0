#pragma once
// The script library "pscripts": a page to write or edit a script and save it into its type's
// folder, and a page that lists the scripts of a type and category and inserts the chosen one
// into the active document (whole, compacted, or with its head and body parts placed). Either
// page's script is tried on a test page, in the panel's own browser or in the user's test
// programs.
#include "core/panels/InputPanel.h"
#include "html/scripts/ScriptLibrary.h"

#include <optional>

class ActiveDocument;
class IniFile;
class QGroupBox;
class QMenu;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class WebView;

class ScriptLibraryPanel : public InputPanel
{
    Q_OBJECT
public:
    ScriptLibraryPanel(InputPanelHost& host, ActiveDocument& document);

    void prepareAtCreation() override;
    void closing() override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;
    // F2 saves the script being edited; F9 shows the test page, and on it goes back.
    bool keyPressed(QKeyEvent* event) override;

    // The new-script page with `code` in the editor.
    void showNewScript(const QString& code);
    // The list page for inserting.
    void showList();
    bool onListPage() const;
    bool onTestPage() const;

    // Writes the test page of the edited script, or of the one chosen in the list; false (the
    // information bar says why) when there is none.
    bool prepareTestPage();
    QString testPageFile() const { return m_testFile; }
    // The prepared page in the panel's browser; the page it came from is kept for going back.
    void showTestPage();
    void leaveTestPage();
    // The prepared page in the test program of `line`, or in every available one.
    void testInProgram(const QString& line);
    void testInAllPrograms();
    // The test menu "pScriptTest": the panel's browser, the test programs, all of them.
    QMenu* testMenu() const { return m_testMenu; }
    void fillTestMenu();
    WebView* testView() const { return m_testView; }

    // Saves the edited script; false when refused or failed (the information bar says why).
    bool save();
    // Inserts the selected script into the active document; false when nothing was inserted.
    bool insertSelected();
    // With `offerConversion`, files of the type folder that are no library scripts are offered
    // to the converter (conversionOffered), and the list is not shown.
    void reloadList(bool offerConversion);
    void selectScript(const QString& name);

    QComboBox* typeBox() const { return m_type; }
    QComboBox* categoryBox() const { return m_category; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* titleEnField() const { return m_titleEn; }
    QPlainTextEdit* codeEditor() const { return m_code; }
    QTreeWidget* scriptList() const { return m_list; }
    QCheckBox* compactBox() const { return m_compact; }
    QCheckBox* placeBox() const { return m_place; }
    QMenu* columnMenu() const { return m_columnMenu; }

    // What a workspace keeps of the panel: whether the header fields and the full description
    // are shown, and the widths of the list's columns but the last (0: hidden).
    struct ViewState
    {
        bool header = true;
        bool info = true;
        QList<int> widths;
    };
    ViewState viewState() const;
    void setViewState(const ViewState& state);
    // The workspace's [Script] section; none when the file has no such section.
    static void writeViewState(IniFile& file, const ViewState& state);
    static std::optional<ViewState> readViewState(const IniFile& file);
    // Shows a list column at its own width, or hides it; the column menu follows.
    void setColumnShown(int column, bool shown);

signals:
    // The user accepted converting these files of the type folder.
    void conversionOffered(const QStringList& files);

private:
    QWidget* buildEditPage();
    QWidget* buildListPage();
    QString currentType() const;
    void fillTypes();
    void fillCategories();
    void fillList();
    void showDescription();
    void editSelected();
    void deleteEdited();
    void clearHeader();
    bool required(QWidget* field, const QString& caption, bool filled);
    const ScriptRecord* selectedScript() const;

    ActiveDocument& m_document;
    QStackedWidget* m_pages = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_category = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_source = nullptr;
    QLineEdit* m_version = nullptr;
    QLineEdit* m_browsers = nullptr;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_titleEn = nullptr;
    QLineEdit* m_titleHu = nullptr;
    QPlainTextEdit* m_descriptionEn = nullptr;
    QPlainTextEdit* m_descriptionHu = nullptr;
    QPlainTextEdit* m_code = nullptr;
    QPushButton* m_delete = nullptr;
    QTreeWidget* m_list = nullptr;
    QPlainTextEdit* m_info = nullptr;
    QGroupBox* m_header = nullptr;
    QGroupBox* m_infoGroup = nullptr;
    QMenu* m_columnMenu = nullptr;
    QCheckBox* m_compact = nullptr;
    QCheckBox* m_place = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_test = nullptr;
    QWidget* m_testPage = nullptr;
    WebView* m_testView = nullptr; // made when first shown
    QPushButton* m_back = nullptr;
    QMenu* m_testMenu = nullptr;
    int m_backTarget = 0;
    scriptLibrary::Listing m_listing;
    QString m_editedPath; // empty for a new script
    QString m_testFile;
};
