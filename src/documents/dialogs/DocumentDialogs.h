#pragma once
// The questions the documents ask the user in dialogs of their own: which files to open, the
// name to save under, and the key of a scrambled document. The window gives the Qt dialogs
// (QtDocumentDialogs); tests give answers of their own.
#include <QString>
#include <QStringList>

class QWidget;

class DocumentDialogs
{
public:
    virtual ~DocumentDialogs() = default;
    // Files to open, starting in `folder` (empty: where the dialog was last); none when cancelled.
    virtual QStringList chooseFilesToOpen(const QString& folder) = 0;
    // The save-as name over a filter of the program's form ("name|*.a; *.b|..."), entries
    // counted from 1 in `filterIndex` both ways. Empty when cancelled.
    virtual QString chooseSaveName(const QString& folder, const QString& name, const QString& filter, int& filterIndex) = 0;
    // The key of a scrambled document, typed where it does not show; false when cancelled.
    virtual bool askKey(const QString& prompt, QString& key) = 0;
};

class QtDocumentDialogs : public DocumentDialogs
{
public:
    explicit QtDocumentDialogs(QWidget* parent) : m_parent(parent) {}
    QStringList chooseFilesToOpen(const QString& folder) override;
    QString chooseSaveName(const QString& folder, const QString& name, const QString& filter, int& filterIndex) override;
    bool askKey(const QString& prompt, QString& key) override;

    // The program's filter form as Qt name filters ("name (*.a *.b)").
    static QStringList nameFilters(const QString& filter);

private:
    QWidget* m_parent;
};
