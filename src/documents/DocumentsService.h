#pragma once
// The documents subsystem as the rest of the program reaches it: the program-wide documents
// service (start-up, shutdown) and the tabs as saving, closing and the outside-change check
// see them, both over the real tabs of DocumentTabs.
#include <QObject>
#include <QPointer>
#include <functional>

#include "core/legacy/IDocuments.h"
#include "documents/save/IDocumentHost.h"

class DocumentTabs;
class DocTabSheet;
class QWidget;

class DocumentsService : public QObject, public IDocuments, public IDocumentHost
{
    Q_OBJECT
public:
    // `window` bounds background checks and parents the dialogs.
    DocumentsService(DocumentTabs& tabs, QWidget* window);
    ~DocumentsService() override;

    // The document of a tab sheet, made on first use; null for a sheet without editor.
    IDocumentState* documentOf(DocTabSheet* sheet);

    // IDocuments
    bool OpenPassedFile(const QString& name, int mode) override;
    void UjBetoltPageChange(QChar kind) override;
    int documentCount() const override;
    int activeIndex() const override;
    void activate(int index) override;
    bool OnlySaveFile(bool all, int tab) override;
    void mi_closeallExecute() override;
    void SetPageVisible(bool hide) override;
    void PageChange() override;
    void DeleteAFile(const QString& fileName) override;
    void storeViewStates(bool closing) override;

    // IDocumentHost
    QObject* hostObject() override;
    int tabCount() const override;
    int activeTab() const override;
    IDocumentState* document(int tab) override;
    void activateTab(int tab, bool checkOutside = true) override;
    int tabOfFile(const QString& fileName) const override;
    void closeTab(int tab) override;
    void saveViewState(int tab) override;
    void showTopMessage(int tab, const QString& text, int level, int kind) override;
    void hideTopMessage(int tab) override;
    void compareFileWithDocument(const QString& fileName, int tab) override;
    void createLockFile(const QString& fileName) override;
    void deleteLockFile(const QString& fileName) override;
    void addToReopenList(const QString& fileName) override;
    void documentRenamed(IDocumentState& document, const QString& oldName) override;
    void afterWrite(const QString& fileName, bool ok) override;
    void focusDocument() override;
    QString lastSavedDocument() const override;
    QString saveFilter() const override;
    QString askSaveFileName(const QString& folder, const QString& name, const QString& filter,
                            int& filterIndex) override;

    // Neighbours of the window (empty: nothing happens).
    std::function<void(int tab)> hideBar;                                  // one tab's message bar
    std::function<void(const QString& file, int tab)> compareWithFile;    // merge comparison
    std::function<void(const QString& file, bool ok)> written;            // preview, browsers
    // Save-as dialog; tests replace it.
    std::function<QString(const QString& folder, const QString& name, const QString& filter, int& filterIndex)> saveDialog;

    // Whether the activation of a tab should look at its file on disk (false while save-as
    // switches to the renamed document).
    bool checkOnActivation() const { return m_checkOnActivation; }

private:
    DocumentTabs& m_tabs;
    QPointer<QWidget> m_window;
    bool m_checkOnActivation = true;
};
