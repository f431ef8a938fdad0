#pragma once
// The HTML of the page element under the selection, to read, replace or remove.
#include <QDialog>

class DocEditor;

class ElementDialog : public QDialog
{
    Q_OBJECT
public:
    enum Result { Cancelled = 0, Replace = 1, Remove = 2 };

    ElementDialog(const QString& html, const QFont& font, QWidget* parent = nullptr);
    QString html() const;
    // Shows the dialog at the size it had last time (330 x 130 the first time) and keeps it.
    Result ask();

private:
    DocEditor* m_editor = nullptr;
};
