#pragma once
// A clip library: a ".cde" text file of "Patterns" with named code clips for one language, or a
// plain list of keywords. Header lines ("nrvblockbeginchar=<", ...) give the library's
// characters; a sectioned library names each clip on a line framed by its section character
// ("#para#") with the clip's text on the lines below; a simple library holds one
// "name<separator>description" entry a line. A clip whose name begins with ";" is hidden.
#include <QString>
#include <QStringList>
#include <atomic>

// The characters a library's header declares (empty when missing). Values are lower case.
struct ClipLibraryParams
{
    QString blockBegin;                          // nrvblockbeginchar: activating character, list prefix
    QString blockEnd;                            // nrvblockendchar
    QString sectionChar;                         // nrvsectionfirstlastchar: empty for a simple library
    QString paramEqual;                          // nrvparamequalchar
    QString valuePrefix;                         // nrvvalueprefix: appended to every inserted clip
    QString valueSeparator;                      // nrvvalueseparator
    QString valueEnding;                         // nrvvalueendingchar: after a value chosen from a list
    QString valueEndingPostfix;                  // nrvvalueendingcharpostfix
    QString delimiters;                          // nrvdelimiters
    QString caseSensitive = QStringLiteral("0"); // nrvcasesensitive, "0" when empty
    bool simple = false;
};

// One row of the clips grid.
struct ClipEntry
{
    QString trigger; // the activating character; empty in a simple library
    QString name;
    QString preview;   // first text line (simple library: the description), cut to 50 + "..."
    int autoLine = -1; // the entry's line in autoList()
};

class ClipLibrary
{
public:
    static constexpr int kPreviewLength = 50;

    // Parses the file's lines; `stop` (when given and set) ends the filling of the entries.
    static ClipLibrary parse(const QString& name, const QStringList& lines, const std::atomic_bool* stop = nullptr);
    // The file's text into lines, any line end.
    static QStringList splitLines(const QString& text);

    QString name() const { return m_name; }
    const ClipLibraryParams& params() const { return m_params; }
    const QList<ClipEntry>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // The automatic completion list: the lines without the header; in a sectioned library the
    // name lines bare and the text lines behind "=".
    const QStringList& autoList() const { return m_auto; }

    // The entry of a name (-1 when none).
    int find(const QString& name, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    // The clip's text: its lines joined by line breaks; in a simple library the name and the
    // separator.
    QString clipText(int entry) const;
    // The values a simple library lists for `name` ("name=v1|v2": v1, v2); empty when the
    // library has no such entry.
    QStringList parameterValues(const QString& name, bool* found = nullptr) const;
    // The lower-cased names the tag text does not hold yet as "name " or "name=".
    QStringList unusedNames(const QString& tagText) const;
    // The entries of the clip completion list: activating character and name (the name alone
    // in a simple library).
    QStringList completionItems() const;

private:
    QString m_name;
    ClipLibraryParams m_params;
    QList<ClipEntry> m_entries;
    QStringList m_auto;
};
