#pragma once
// The code-template editor (frmcdemodify). Page 0 edits one entry of the template memo and
// the entries of its family, page 1 manages the template files "Patterns/*.src". Saving an
// entry writes the template files at once; what the window leaves to its opener (use the entry,
// apply a file, open a file, a document from another template) is its result code.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class CodeTemplates;
class DocEditor;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

class TemplateEditorDialog : public QDialog
{
    Q_OBJECT
public:
    // The Tag of btn_opt4 after the run.
    enum Result { NothingTaken = 0, UseEntry = 1, ApplyFile = 2, OpenFile = 3, NewFromOtherTemplate = 4 };

    struct Hooks
    {
        // Writes both template files; the error text, empty on success.
        std::function<QString()> saveTemplates;
        // Asks the name of a copy (pre-filled); false when cancelled.
        std::function<bool(QString& name)> askName;
    };

    TemplateEditorDialog(CodeTemplates& templates, Hooks hooks, QWidget* parent = nullptr);

    // Page 0 on entry `number` and its family; `fallbackCaption` titles an entry without a
    // description.
    void showEntry(int number, const QString& fallbackCaption);
    // Page 1 on the files of `folder`, the active file `activeName` selected.
    void showFiles(const QString& folder, const QString& activeName, const QString& caption);
    // "Új dokumentum": a document from another kind of template, where the program offers it.
    void setNewFromOtherTemplateAvailable(bool available);

    int resultCode() const { return m_result; }
    bool filesAsked() const { return m_filesAsked; } // btn_opt3: reopen on the files page
    int entryNumber() const { return m_number; }     // the Tag of lcdes; -1 for none
    QString text() const;
    QString selectedFile() const; // empty without a selection
    DocEditor* editor() const { return m_editor; }

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override; // Enter in the file list applies it

signals:
    // The active template file is to open in a document at the first place holding `findText`.
    void activeFileWanted(const QString& findText);

private:
    void buildEntryPage();
    void buildFilesPage();
    void variantChosen(int index);
    void saveEntry();
    void saveEntryAfterQuestion();
    void restoreDefault();
    void appendDefault();
    void openActiveFile();
    void insertEntry();
    void copyFile();
    void deleteFile();
    void refreshFiles(const QString& select);
    void finish(int result);
    void loadEntry(int number);

    CodeTemplates& m_templates;
    Hooks m_hooks;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_variantRow = nullptr;
    QComboBox* m_variants = nullptr;
    DocEditor* m_editor = nullptr;
    QListWidget* m_files = nullptr;
    QPushButton* m_newFromOtherTemplate = nullptr;
    QStringList m_headers; // the family's header lines, in the order of lcdes
    QList<int> m_numbers;
    QString m_folder;
    QString m_activeFile;
    int m_number = -1;
    int m_result = NothingTaken;
    bool m_filesAsked = false;
};
