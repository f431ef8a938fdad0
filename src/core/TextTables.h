#pragma once
// The four numbered text tables of the interface (general texts, messages, words, tips), read
// through nrv::texts(): texts().message(287). The numbers are the translation keys. Lines are
// counted from 0; a number at or past a table's end gives an empty text.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TextTables
{
public:
    enum Table { General, Messages, Words, Tips };

    static TextTables& instance();

    QString general(int n) const; // e[n]
    QString message(int n) const; // m[n]
    QString word(int n) const;    // w[n]
    QString tip(int n) const;     // tips never carry the developer's number suffix

    QString line(Table table, int n) const;
    // The table as the program was built with it, whatever was changed at run time.
    static QStringList designLines(Table table);
    int lineCount(Table table) const;

    // Developer mode with its "indexes beside messages" box ticked: looked-up texts carry
    // "(e[n])", "(m[n])" or "(w[n])". Tips never carry it.
    void setIdSuffix(bool on) { m_idSuffix = on; }
    bool idSuffix() const { return m_idSuffix; }

    // Only tips 2 and 5 change at run time (their shortcut extension); developer mode may
    // edit any line in place for the rest of the run.
    void setLine(Table table, int n, const QString& text);

    // Start-up extension of tips 2 and 5 with the platform's names of the command shortcuts
    // (recent edit actions; find the opening tag, insert the closing tag). Built on the design
    // texts, so applying it again after a shortcut change does not stack the suffixes.
    void extendTips(const QString& usedActionsShortcut, const QString& searchTagShortcut, const QString& searchInsTagShortcut);

    // Start-up rewriting of design-time numbers on the main window's components.
    // A hint "e" + whole number n becomes e[n]; any other hint is left alone.
    static bool rewriteHintNumber(QString& hint);
    enum class CaptionNumber { NotANumber, Replaced, BeyondWords };
    // A caption that is a whole number n becomes w[n] when n is inside the words table; beyond
    // it the caption stays and the caller reports captionNumberTooBigMessage() once.
    static CaptionNumber rewriteCaptionNumber(QString& caption);
    static QString captionNumberTooBigMessage(const QString& componentName);

private:
    // A table stays as the program file holds it (UTF-8, one line a text) with where each line
    // starts; a line becomes a QString only when asked for. Lines changed at run time are kept
    // beside it.
    struct LineTable
    {
        QByteArray text;
        QList<quint32> starts; // one more than there are lines: the last is past the end
        QHash<int, QString> changed;
        int size() const { return int(starts.size()) - 1; }
        QString designLine(int n) const;
    };
    static LineTable load(Table table);

    TextTables();
    QString suffixed(Table table, const char* letter, int n) const;
    LineTable m_tables[4];
    bool m_idSuffix = false;
};

namespace nrv {
TextTables& texts();
} // namespace nrv
