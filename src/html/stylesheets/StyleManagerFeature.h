#pragma once
// The style manager: collects the style definitions the active document can use into the
// bottom panel's style page and runs the page's commands (insert a class reference, open a
// definition and go back, create and copy a definition, the test view, sorting).
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/commands/CommandIds.h"
#include "core/widgets/MadeOnFirstUse.h"
#include "html/stylesheets/StyleDefinitions.h"

class ActionRegistry;
class ActiveDocument;
class DocumentOpener;
class ProgramOptions;
class QAction;
class QMenu;
class StyleManagerPage;

class StyleManagerFeature : public QObject
{
    Q_OBJECT
public:
    StyleManagerFeature(QWidget* window, ActionRegistry& actions, ActiveDocument& document, DocumentOpener& opener,
                        ProgramOptions* options);
    ~StyleManagerFeature() override;

    // The page, made when first shown or used (the bottom panel starts hidden).
    StyleManagerPage* page() const;
    StyleManagerPage* pageIfMade() const { return m_page.ifMade(); }
    // The page became visible: a document not listed yet is read.
    void pageShown();
    // Reads the definitions of the active document again.
    void refresh();
    // The delayed refresh after edits: while the page shows the active document's definitions
    // and its flag is on, they are read again without asking for the linked sheets (the last
    // choice holds) and without downloading again.
    void refreshAfterEdits();
    // The test page of the selected definition; empty without one.
    QString testPageText() const;
    // Asked for the chosen web sheets; tests answer without a dialog. False cancels.
    using SheetChooser = std::function<bool(QList<styles::SheetLink>& links)>;
    void setSheetChooser(SheetChooser choose) { m_chooseSheets = std::move(choose); }
    // Downloads a web sheet: true and its text on a 2xx answer.
    using Downloader = std::function<bool(const QString& address, QString& text)>;
    void setDownloader(Downloader download) { m_download = std::move(download); }

    const QList<styles::Definition>& definitions() const { return m_rows; }
    QStringList missingSheets() const;
    // The class reference the insert command gives for the selected row.
    QString insertReference(bool shift) const;
    void selectRow(int row);

private:
    void on(OwnedId<Area::Html> id, std::function<void()> run);
    void connectCommands();
    void fillGrid();
    void rowSelected();
    int currentRow() const;
    void insertReferenceCommand();
    bool openDefinition();
    void goBack();
    void createOrCopy(bool copy, bool fromAction);
    StyleManagerPage* makePage();
    void setTestView(bool on);
    void applyTestView(bool on);
    void showTestPage();
    void readDefinitions(bool afterEdits);
    void runTestPage();
    void chooseBackground(int choice);
    void sortBy(int column);
    QMenu* popupMenu(int kind);
    void stopReading();

    QWidget* m_window;
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    DocumentOpener& m_opener;
    ProgramOptions* m_options;
    MadeOnFirstUse<StyleManagerPage> m_page;
    QMenu* m_menu = nullptr;
    QList<styles::Definition> m_rows;
    QHash<QString, QString> m_webText;   // address -> downloaded text
    QHash<QString, QString> m_webCopies; // address -> local copy
    std::unique_ptr<QTemporaryDir> m_copies;
    QString m_listedFor;
    // The linked sheets the user ticked (true) or left (false) at the last asked refresh, and
    // the document it was for.
    QHash<QString, bool> m_sheetChoice;
    QString m_choiceFor;
    int m_run = 0; // 0 idle, 1 reading sheets, 2 stop requested
    int m_background = 0;
    QString m_backFile;
    int m_backCaret = 0;
    SheetChooser m_chooseSheets;
    Downloader m_download;
};
