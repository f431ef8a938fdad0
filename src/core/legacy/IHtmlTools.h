#pragma once
// What documents and the editor use of the HTML authoring tools: the insertion core, the
// numbered code templates, tag re-editing, the cleaning routine, the menu maker and the
// overview tree. The tools' windows register an implementation with nrv::setHtmlTools();
// until then HtmlToolsLeast answers.
// The application core asks of them the style manager's busy mark, the table editor's unsaved table, temporary style sheets, menus built at start. The defaults answer as if no tool were open.
#include <QString>

class QObject;
class QWidget;
class DocEditor;

class IHtmlTools
{
public:
    virtual ~IHtmlTools() = default;

    // Inserts code at the caret of the active editor (a selection is wrapped), the caret
    // stepped back by stepBack.
    virtual void Beszur(const QString& code, int stepBack) = 0;
    // Inserts code at the caret of the active document replacing its selection (or into the
    // table editor's cell); with placeCaret the caret ends caretBack before the code's end.
    virtual void KodBeszur(const QString& code, int caretBack, bool placeCaret) = 0;
    virtual void BodyBe(QObject* sender) = 0;
    // Opens the template editor on template n unless the recall flag or the Shift test says
    // otherwise; false when it opened it.
    virtual bool CDEModify(int n, bool shiftCheck) = 0;
    virtual QString GC(int n) = 0;
    // Template n filled with "name=value|name=value" parameters.
    virtual QString GC2(int n, const QString& parameters) = 0;
    virtual void InsertComment(QObject* sender, const QString& language) = 0;
    virtual void mi_otherpatternsExecute() = 0;
    virtual void mi_text7Execute(bool unindent) = 0;
    virtual void mi_user1Execute() = 0;
    virtual void mirefsClick(const QString& referenceFile) = 0;
    virtual void NezetMenu() = 0;
    // The closing partner of ch among the bracket pairs of setting 91; "" when none.
    virtual QString OKS91IsChecked(QChar ch) = 0;
    virtual void RefreshOverviewPosition() = 0;
    virtual void sgcssClick() = 0;
    virtual void ShowSelectedTableCell(bool loadCell) = 0;
    virtual void spcss2Moved() = 0;
    // The optimiser's cleaning of source text; false on failure.
    virtual bool Tisztitas(const QString& source, bool textMode, bool wizard, const QString& language, QString& cleaned) = 0;
    // The optimiser's cancel request (its cancel button's Tag); the formatter clears it.
    virtual bool optimiserCancelRequested() const = 0;
    virtual void setOptimiserCancelRequested(bool on) = 0;
    // Menu maker.
    virtual void mi_newmenuwizardExecute() = 0;
    virtual bool menuMakerVisible() const = 0;
    virtual int SaveActualSucceed(int mode) = 0;     // 2 when the user cancelled
    virtual void ReloadedFile(const QString& fileName) = 0;
    // Starts building the outline tree of the editor's text on the overview page.
    virtual void startHtmlTreeView(QWidget* overviewPages, const QString& languageDefinition, DocEditor* editor) = 0;
    // The overview's refresh countdown; every text change re-arms it to 10.
    virtual void armAutoRefresh(int ticks) = 0;
    virtual void UtolagSzerkesztes(QObject* sender) = 0;
    // False (a delimiter) for a first character that is a control character, a blank or one
    // of ( ) , . / : ; < = > ? \ " ' - [ ] { }; true otherwise.
    virtual bool Zaro(const QString& text, bool spaceCounts) = 0;

    // What the application core asks at start and close (defaults do the least).
    // The style manager is working (closing must wait); its panel caption.
    virtual bool styleManagerBusy() const { return false; }
    virtual QString styleManagerCaption() const { return {}; }
    virtual void showStyleManager() {}
    // Hides the style manager and the command-output pages when shown.
    virtual void hideStyleManagerPage() {}
    virtual void hideCommandOutputPage() {}

    // The table editor's table: modified, its file name (empty when it has none).
    virtual bool tableModified() const { return false; }
    virtual QString tableFileName() const { return {}; }
    virtual void clearTableModified() {}
    virtual void showTableEditor() {}
    virtual bool saveTable() { return true; }

    // Deletes the temporary copies of web style sheets.
    virtual void CssTempTorol(int mode) {}
    // Menus built at start: headings, entities, references, bracket pairs.
    virtual void buildStartMenus() {}
    // Component palette page (setting 418).
    virtual void CompPal(int page) {}
};

namespace nrv {
IHtmlTools& htmlTools();
void setHtmlTools(IHtmlTools* t);   // nullptr restores the least implementation
} // namespace nrv
