#pragma once
// The printing panel: header and footer lines with macros, margins and sizes, line numbers,
// colours, wrap, highlighting and font, the range (whole document, pages from-to, selection), a
// preview page with page navigation, and printing. Its controls carry the names the settings
// and the help know them by; the texts and boxes are kept in the "Print" settings.
#include <QDialog>
#include <array>

#include "editor/control/DocPrinter.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QPrintPreviewWidget;
class DocEditor;

class PrintPanel : public QDialog
{
    Q_OBJECT
public:
    // `filePath` is the document's file ("" without one): the macros' file, and the print's title.
    PrintPanel(DocEditor* editor, const QString& title, const PrintChoice& last, QWidget* parent = nullptr,
               const QString& filePath = QString());

    PrintChoice choice() const;
    int pageCount() const { return m_pages; }
    DocPrinter& printer() { return m_printer; }

    // The panel's settings into the printer (invalid numbers are said and keep their value).
    void applySetup();
    // The texts and boxes into the settings.
    void saveSettings() const;
    // Prints with the chosen range on the given printer (the chosen one when null); true when printed.
    bool printChosenRange(QPrinter* target = nullptr);
    // The preview page, at its first page.
    void previewChosenRange();
    // 1 first, 2 previous, 3 next, 4 last page of the preview.
    void goToPreviewPage(int which);
    int previewPage() const;

    // The header and footer edits 1-8 ("edtprint1".."edtprint8").
    QLineEdit* headerEdit(int tag) const { return m_edits[tag - 1]; }
    // The printing font instead of the document's.
    void setPrintFont(const QFont& font);

private:
    void buildSettingsPage(QWidget* page);
    void buildPreviewPage(QWidget* page);
    void loadSettings();
    void headerEdited(QLineEdit* edit);
    void headerGroupToggled(bool header, bool on);
    void showHeaderMenu(QLineEdit* edit, const QPoint& at);
    // The whole number of an edit, or `current` after saying why the text is none.
    int checkedNumber(QLineEdit* edit, const QString& field, int current) const;
    void showPreviewPageNumber();

    DocEditor* m_editor;
    QString m_filePath;
    DocPrinter m_printer;
    int m_pages = 1;
    QStackedWidget* m_pages_ = nullptr;
    QGroupBox* m_header = nullptr;
    QGroupBox* m_footer = nullptr;
    std::array<QLineEdit*, 8> m_edits{};
    QRadioButton* m_whole = nullptr;
    QRadioButton* m_range = nullptr;
    QRadioButton* m_selection = nullptr;
    QSpinBox* m_from = nullptr;
    QSpinBox* m_to = nullptr;
    QCheckBox* m_lineNumbers = nullptr;
    QCheckBox* m_numbersInMargin = nullptr;
    QCheckBox* m_colours = nullptr;
    QCheckBox* m_wrap = nullptr;
    QCheckBox* m_highlight = nullptr;
    QGroupBox* m_marginsOn = nullptr;
    std::array<QLineEdit*, 4> m_margins{}; // left, top, right, bottom
    std::array<QLineEdit*, 6> m_sizes{};   // gutter, header, footer, inner margin, left and right indent
    std::array<QLabel*, 6> m_sizeLabels{};
    QPushButton* m_font = nullptr;
    bool m_fontChosen = false; // false: the document's own fonts print
    QPrintPreviewWidget* m_preview = nullptr;
    QLineEdit* m_previewPage = nullptr;
    QLabel* m_previewCount = nullptr;
};
