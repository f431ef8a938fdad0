#pragma once
// The help window's address book ("Data/webhelp.ini"): categories in square brackets, each
// followed by its addresses, the category's default one marked with a leading "|". An entry with
// a blank names a page saved under "WebHelp/" (blanks become "_", ".htm" follows). The window
// fills its list from one category and, on close, keeps the list it shows back into the book;
// removed rows stay flagged until the next write, which deletes their saved pages.
#include <QString>
#include <QStringList>
#include <QVector>

struct HelpBookRow
{
    QString category;
    QString entry;
    QString flag; // "" ordinary, "1" the category's default, "0" removed
};

class HelpAddressBook
{
public:
    // One category's list: its entries and the index of the default one (-1 without entries).
    struct List
    {
        QStringList entries;
        int defaultIndex = -1;
    };

    void parse(const QStringList& lines);
    // Reads the file (either byte-order mark, UTF-8, else the legacy page); false when missing
    // or unreadable, which leaves the book as it was.
    bool load(const QString& path);
    // The book's lines: removed rows are left out, addresses of no category come first.
    QStringList lines() const;
    // Writes the book (UTF-16 LE with its mark) and deletes the saved pages of removed rows
    // from `savedPagesFolder`; the removed rows go. False, with `error`, when the write failed.
    bool save(const QString& path, const QString& savedPagesFolder, QString* error = nullptr);

    // The category (upper-cased) as the window lists it; the rows are sorted first.
    List listOf(const QString& category);
    // Takes the list the window shows for `category` back: entries gone from it are flagged
    // removed, new ones added, and `shown` becomes the category's default.
    void keepList(const QString& category, const QStringList& list, const QString& shown);
    const QVector<HelpBookRow>& rows() const { return m_rows; }

    static bool isSavedPage(const QString& entry) { return entry.contains(QLatin1Char(' ')); }
    // The saved page of an entry inside `folder`; empty when its name would leave the folder.
    static QString savedPagePath(const QString& folder, const QString& entry);
    // Two addresses name the same page when they differ only by a leading "http://", a leading
    // "www." and one trailing "/".
    static bool sameAddress(const QString& a, const QString& b);

private:
    void sortByCategory();
    QVector<HelpBookRow> m_rows;
};
