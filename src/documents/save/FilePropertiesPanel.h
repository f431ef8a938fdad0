#pragma once
// The file-properties panel `pFileProperties`: four pages chosen in `lst_fileprop1` (the file's
// attributes, sizes and times; the document's counts; the character at the caret; the
// document's own switches). Its settings page turns encrypted saving on or off and changes the
// key; the properties command saves the document in its new form after the dialog.
#include <functional>

#include "core/panels/InputPanel.h"

class ActionRegistry;
class Document;
class DocumentWorkspace;
class DocumentDialogs;
class DocProperties;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

class FilePropertiesPanel : public InputPanel
{
    Q_OBJECT
public:
    explicit FilePropertiesPanel(InputPanelHost& host);

    // The properties of the file or folder `path`: a folder goes to the desktop's dialog, a file
    // to this panel (found through `panels`), and the link checker starts when the panel asked
    // for the download size. `active` is the active document (may be null or another file's).
    // False when nothing could show.
    static bool showFor(const std::function<InputPanel*(const QString&)>& panels, const QString& path, Document* active,
                        DocumentWorkspace& documents, ActionRegistry& actions);

    void prepareAtCreation() override;

    // Shows the properties of `path` modally; `active` is the active document (may be null or
    // another file's). False when the dialog could not show.
    bool run(const QString& path, Document* active, DocProperties& rows, DocumentDialogs& dialogs);
    // True after "Letöltési összméret": the caller starts the link checker, whose end gives the
    // total size of what the document links to.
    bool downloadSizeAsked() const;
    // Fills page 0-3 for the file named in `edt_prp1`.
    void fillPage(int page);

private:
    Document* sameDocument() const;
    bool requireSavedDocument() const;
    void saveSwitches();
    void saveAttributes();
    void askNewKey();
    void showMd5();
    void askDownloadSize();
    void copyFacts();

    QComboBox* m_pageList;
    QStackedWidget* m_pages;
    QLineEdit* m_name;
    QPlainTextEdit* m_statistics;
    QPlainTextEdit* m_character;
    QCheckBox* m_autoBackup;
    QCheckBox* m_readOnly;
    QLineEdit* m_modified; // "Utolsó mód.(átírható)": its modified flag says it was edited
    QCheckBox* m_encrypted;
    Document* m_active = nullptr;
    DocProperties* m_rows = nullptr;
    DocumentDialogs* m_dialogs = nullptr;
    QString m_typedKey; // asked by the key button, applied when the switches are saved
    bool m_keyTyped = false;
};
