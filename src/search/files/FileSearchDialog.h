#pragma once
// The find-in-files dialog ("frmsearchthread"): the text, where to search (an area of files the
// program knows, or a folder tree under a name mask), the date and size filters and the
// options. Start builds the request and hands it on; the dialog stays for the next search.
#include <QDialog>
#include <functional>

#include "search/files/FileSearchRequest.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;
class QSpinBox;

class FileSearchDialog : public QDialog
{
    Q_OBJECT
public:
    // What the dialog asks of the program; a list that is not given leaves its area disabled.
    struct Sources
    {
        std::function<QString()> activeFile;
        std::function<QStringList()> loadedFiles;
        std::function<QStringList()> historyFiles;
        std::function<QStringList()> reopenFiles;
        std::function<QStringList()> favouriteFiles;
        std::function<QString()> wordDelimiters; // the active highlighter's, else setting 375
        std::function<QHash<QString, QString>()> openTexts;
        std::function<QString()> backupFolder;
        std::function<QString()> programFolder;
    };

    FileSearchDialog(Sources sources, QWidget* parent = nullptr);

    // The request of the dialog's settings for `text`; none when the text is empty.
    std::optional<FileSearchRequest> request(const QString& text);
    QString searchText() const;
    void setSearchText(const QString& text);
    void setRegularExpression(bool on);
    void setSearchHistory(const QStringList& texts);
    bool hidesEmptyPanel() const;

signals:
    void startRequested(const FileSearchRequest& request);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    // The favourites area is offered while the favourites hold local files; read on each show.
    void refreshFavouriteArea();
    void saveOptions();
    QString activeFolder() const;

    Sources m_sources;
    QComboBox* m_text;
    QList<QRadioButton*> m_areas;
    QGroupBox* m_folders;
    QComboBox* m_folder;
    QCheckBox* m_followActive;
    QCheckBox* m_subfolders;
    QComboBox* m_mask;
    QCheckBox* m_modified;
    QCheckBox* m_created;
    QCheckBox* m_accessed;
    QCheckBox* m_size;
    QDateEdit* m_dates[6];
    QSpinBox* m_minimum;
    QSpinBox* m_maximum;
    QComboBox* m_unit;
    QCheckBox* m_openText;
    QCheckBox* m_hideEmpty;
    QCheckBox* m_caseSensitive;
    QCheckBox* m_whole;
    QCheckBox* m_skipBackups;
    QCheckBox* m_regularExpression;
};
