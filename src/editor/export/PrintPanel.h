#pragma once
// The printing panel: the range (whole document, pages from-to, selection), a preview page and
// printing. Its controls carry the names the settings and the help know them by.
#include <QDialog>

#include "editor/control/DocPrinter.h"

class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QPrintPreviewWidget;
class DocEditor;

class PrintPanel : public QDialog
{
    Q_OBJECT
public:
    PrintPanel(DocEditor* editor, const QString& title, const PrintChoice& last, QWidget* parent = nullptr);

    PrintChoice choice() const;
    int pageCount() const { return m_pages; }
    DocPrinter& printer() { return m_printer; }

    // Prints with the chosen range on the given printer (the chosen one when null); true when printed.
    bool printChosenRange(QPrinter* target = nullptr);

private:
    void previewChosenRange(); // preview page with the chosen range

    DocEditor* m_editor;
    DocPrinter m_printer;
    int m_pages = 1;
    QStackedWidget* m_pages_ = nullptr;
    QRadioButton* m_whole = nullptr;
    QRadioButton* m_range = nullptr;
    QRadioButton* m_selection = nullptr;
    QSpinBox* m_from = nullptr;
    QSpinBox* m_to = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
};
