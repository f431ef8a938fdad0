#pragma once
// The tag pair panel: an editable list of tag names (latest first) and "rendben".
#include <QDialog>

class QComboBox;

class TagPairDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TagPairDialog(QWidget* parent = nullptr);
    QString tag() const;
    // Moves the chosen name to the top of the list kept for the next use.
    void remember();
    static QStringList& history();

private:
    QComboBox* m_combo;
};
