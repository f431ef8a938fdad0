#pragma once
// The download-page wizard "pLetoltesTunder": the page to create, the files it offers, which
// columns show, the sort order, texts before and after the table, a back link and the upload
// comment; it writes the page and opens it, or writes a test copy and shows it in the browser.
#include "core/panels/InputPanel.h"
#include "html/wizards/DownloadPageCode.h"
#include "html/wizards/WizardPageFile.h"

#include <functional>

class ActiveDocument;
class DocumentOpener;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class DownloadPagePanel : public InputPanel
{
    Q_OBJECT
public:
    // `document` (may be null) gives the active document's folder, none for an unsaved one.
    DownloadPagePanel(InputPanelHost& host, DocumentOpener& opener, const ActiveDocument* document = nullptr);

    void prepareAtCreation() override;
    void prepareToShow() override;
    void closing() override;
    bool keyPressed(QKeyEvent* event) override;
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

    DownloadPageState state() const;
    QLineEdit* fileField() const { return m_file; }
    QListWidget* fileList() const { return m_files; }
    // Writes the page (test: the copy shown in the browser); false when it stopped.
    bool create(bool test);
    // A page was written by the last run, and the body dialog is wanted for it.
    bool wantsBodyDialog() const;
    void clearCreated() { m_created = false; }
    // Files dropped on the main window: each full path joins the list once.
    void addDroppedFiles(const QStringList& files);
    // A back-link page chosen: relative to the page's folder in the back-link field, and
    // relative to the active document's folder in the download-link dialog's address field.
    void takeBackLink(const QString& chosen);

private:
    QWidget* buildFilesGroup();
    QWidget* buildOptions();
    QString pageFolder() const;
    void addFiles();
    void removeSelected();
    void openSelected(bool asText);
    void pickBackLink();
    void reset();
    bool folderPresent();
    bool write(bool test);

    DocumentOpener& m_opener;
    const ActiveDocument* m_document;
    QGroupBox* m_filesGroup = nullptr;
    QLineEdit* m_file = nullptr;
    QListWidget* m_files = nullptr;
    QCheckBox* m_sizeColumn = nullptr;
    QCheckBox* m_modifiedColumn = nullptr;
    QGroupBox* m_backLinkGroup = nullptr;
    QLineEdit* m_backLink = nullptr;
    QPlainTextEdit* m_before = nullptr;
    QPlainTextEdit* m_after = nullptr;
    QComboBox* m_sortKey = nullptr;
    QCheckBox* m_ascending = nullptr;
    QCheckBox* m_bodyDialog = nullptr;
    QCheckBox* m_uploadComment = nullptr;
    QCheckBox* m_fullPage = nullptr;
    QPushButton* m_test = nullptr;
    wizardFile::TestPage m_testPage;
    bool m_created = false;
};
