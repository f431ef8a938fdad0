#pragma once
// The source-template editor (frmcdemodify): page 0 edits a template and its variants, page 1
// picks the template file. The caller reads what the user chose after the modal run.
#include <QDialog>
#include <QList>
#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class DocEditor;

class TemplateEditorDialog : public QDialog
{
    Q_OBJECT
public:
    // What closed the window (the Tags of btn_opt3 and btn_opt4).
    enum class Choice { None, ShowFiles, SaveTemplate, UseFile, OpenFile, NewFromTemplate };

    explicit TemplateEditorDialog(QWidget* parent = nullptr);

    // Page 0 for template `number`: its variants (descriptions and numbers), the one selected,
    // and how to read a variant's body.
    void showTemplate(int number, const QStringList& descriptions, const QList<int>& numbers, int selected,
                      const std::function<QString(int)>& body);
    // Page 1: the template files (names without extension), the current one selected.
    void showFiles(const QStringList& files, const QString& current);
    void setNewFromTemplateAvailable(bool available);

    Choice choice() const { return m_choice; }
    int templateNumber() const { return m_number; } // the variant being edited (lcdes Tag)
    QString text() const;
    QString selectedFile() const; // empty without a selection
    DocEditor* editor() const { return m_editor; }
    QComboBox* variants() const { return m_variants; }

private:
    void finish(Choice choice);

    QStackedWidget* m_pages;
    QComboBox* m_variants;
    QWidget* m_variantRow;
    DocEditor* m_editor;
    QListWidget* m_files;
    QPushButton* m_newFromTemplate;
    QList<int> m_numbers;
    std::function<QString(int)> m_body;
    Choice m_choice = Choice::None;
    int m_number = -1;
};
