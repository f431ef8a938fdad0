#pragma once
// What one search in files looks for and where: a folder tree under a name mask or a list of
// files, the date and size filters, and the text with its options.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct FileSearchRequest
{
    // A date filter: the file's date must lie between the start of `from` and the end of `to`.
    struct DateRange
    {
        QDate from;
        QDate to;
        bool active() const { return from.isValid() && to.isValid(); }
    };
    // Bounds in units (0: no bound on that side); both 0 keeps only empty files.
    struct SizeRange
    {
        qint64 minimum = 0;
        qint64 maximum = 0;
        int unit = 0; // 0 bytes, 1 kilobytes, 2 megabytes
    };

    QString folder; // empty: only `files` are searched
    QString mask = QStringLiteral("*.*");
    bool subfolders = false;
    QStringList files; // explicit files, searched besides the folder's

    DateRange modified;
    DateRange created; // a file system that keeps no birth time lets every file pass
    DateRange accessed;
    std::optional<SizeRange> size;

    QString text; // empty: the surveyed files are listed
    bool caseSensitive = false;
    bool regularExpression = false; // the text is a pattern, matched within each line
    QString delimiters;             // whole-word search: the characters that end a word (empty: any place)
    bool skipBackups = false;       // leave out what lies under `backupFolder`
    QString backupFolder;
    // The current texts of documents open in the program, by file name, searched instead of
    // their files (taken on the main thread when the search starts).
    QHash<QString, QString> openTexts;
};

// One row of the result grid: columns 0 and 1 are shown, 2 to 4 carry what opening a row needs.
struct FileSearchRow
{
    enum class Kind { Hit, File, MissingFolder };
    Kind kind = Kind::Hit;
    std::array<QString, 5> cells;
    int hitLength = 0; // a hit's length in the text; a pattern's hits differ from its text
    QString hitText;   // what was found, as the file held it
    // The text now at the hit's place is still what was found (the file did not change there).
    bool stillHolds(const QString& textAtHit) const { return textAtHit == hitText; }
};
