#pragma once
// The test-program page of the options (`opt10`, category 155): the list of test programs with
// the search for installed browsers, the picture editor, and how the test view passes the
// document (a temporary file of setting 31, or a save first).
#include "core/panels/OptionsPage.h"

class ActiveDocument;
class BrowserSearch;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TestProgramList;

class TestProgramsPage : public OptionsPage
{
    Q_OBJECT
public:
    // `search` outlives the page: a walk goes on while the options are closed.
    TestProgramsPage(TestProgramList& programs, ActiveDocument& document, BrowserSearch& search, QWidget* parent = nullptr);

    void prepareAtCreation() override;
    void load() override;
    void prepareToShow() override;
    bool validate() override;
    void save() override;
    bool mayClose() override;

    // `btn_opt8Click`: browsers on the path come in at once; after a question the browser
    // search walks the program folder. Pressed while searching, it stops the search.
    void searchBrowsers();
    // `lst_opt4Change`: the temporary-file method asks for the file's name while no document
    // is open, and warns otherwise.
    void testViewMethodChosen();
    // `pC1Change`: the name group gives way to the method again.
    void nameGroupDone(bool atCreation);
    // Horizontal extent of the list: widest item + "x", 0 when empty.
    int updateListExtent();

private:
    void addProgram(const QString& path);
    void setSearching(bool on);
    void searchEnded(bool foundAny);
    void moveProgram(int delta);
    void relabelTempFileChoice();

    TestProgramList& m_programs;
    ActiveDocument& m_document;
    BrowserSearch& m_browserSearch;
    QListWidget* m_list;
    QPushButton* m_search;
    QComboBox* m_method;
    QLineEdit* m_tempName;
    QGroupBox* m_methodGroup;
    QGroupBox* m_nameGroup;
};
