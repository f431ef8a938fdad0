#pragma once
// The file-manager pane's options page: hidden files, relative insert, refresh after
// operations, the insert-path mask and string delimiter, and the two remote-site options.
// "Mentés" reports the values, "Mégse" only closes.
#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;

struct FileManagerOptions
{
    bool showHidden = true;
    bool relativeInsert = true;
    bool autoRefresh = true;
    QString pathMask = QStringLiteral("\\%s");
    QString delimiter = QStringLiteral("'");
    bool insertWithUrl = true;
    bool deleteLocalAfterClose = true;
};

class FileManagerOptionsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit FileManagerOptionsPanel(QWidget* parent = nullptr);

    void setOptions(const FileManagerOptions& options);
    FileManagerOptions options() const;

signals:
    void saved();
    void cancelled();

private:
    QCheckBox* m_showHidden = nullptr;
    QCheckBox* m_relative = nullptr;
    QCheckBox* m_autoRefresh = nullptr;
    QLineEdit* m_mask = nullptr;
    QLineEdit* m_delimiter = nullptr;
    QCheckBox* m_withUrl = nullptr;
    QCheckBox* m_deleteLocal = nullptr;
};
