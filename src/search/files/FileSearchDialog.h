#pragma once
// The find-in-files dialog ("frmsearchthread"): the text, where to search (an area of files the
// program knows, or a folder tree under a name mask), the date and size filters and the
// options. Start builds the request and hands it on; the dialog stays for the next search.
#include <QDialog>
#include <functional>

#include "search/files/FileSearchRequest.h"

class ActiveDocument;
class DocumentRegistry;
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
    // The lists of files the program keeps; a list that is not given leaves its area disabled.
    struct Sources
    {
        std::function<QStringList()> historyFiles;
        std::function<QStringList()> reopenFiles;
        std::function<QStringList()> favouriteFiles;
    };

    // `document`: the active file, whose folder the folder search starts from; `documents` (may
    // be null, leaving the loaded files' area disabled): the loaded files and their unsaved texts.
    FileSearchDialog(ActiveDocument& document, DocumentRegistry* documents, Sources sources, QWidget* parent = nullptr);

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

    ActiveDocument& m_document;
    DocumentRegistry* m_documents;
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
