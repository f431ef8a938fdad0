#pragma once
// The user's replacement pairs: each row turns a list of texts into another list of texts. Rows
// are identified by their find list; row 0 stays empty, so row numbers start at 1 (the menu
// items and the "acttxt1<row>" actions carry them). Stored in the settings section
// "Text change" (keys O, N, S, K, V, E per pair).
#include <QObject>
#include <QStringList>
#include <QVector>
#include <functional>

class TextChangeTable : public QObject
{
    Q_OBJECT
public:
    enum Column { Find = 0, Replacement = 1, CaseSensitive = 2, Shortcut = 3, Shown = 4, Separator = 5, ColumnCount = 6 };

    explicit TextChangeTable(QObject* parent = nullptr);

    // The pair every settings file without the section starts with: ">|<" to "&gt;|&lt;". An
    // older default turned ">" into "&lt;"; load() mends a row that still holds it.
    static QStringList builtinPair();
    // The fourteen fixed pairs of the menu, as "find > replacement" captions, in menu order.
    static QStringList fixedPairs();

    // Resolves the "<#n>" codes of one list item (the item and the run's caption given).
    using ItemResolver = std::function<QString(const QString& item, const QString& context)>;

    // Rows as the settings keep them (O N S K V E); rows with an empty find list are skipped.
    void load(const QVector<QStringList>& records);
    QVector<QStringList> records() const;

    // Adds a pair from its six column texts. Nothing happens with fewer than three texts, an
    // empty find list, a find list some row already has or the caption of a fixed pair.
    // Returns the new row, or -1.
    int add(const QStringList& values);
    // The cell; empty when the row does not exist.
    QString cell(int row, int column) const;
    int rowCount() const { return int(m_rows.size()); } // row 0 counted
    // The row whose find list is `find`; -1 when none.
    int rowOf(const QString& find) const;
    // Updates a pair: values = [row, caption, case, shortcut, shown, separator]; the find and
    // replacement lists stay. False for fewer than two values or a row outside the table.
    bool update(const QStringList& values);
    // "find > replacement", the caption of the row's menu item and action.
    QString caption(int row) const;
    // Deletes a pair: its cells are emptied, the row number stays taken. False for no live row.
    bool remove(int row);
    // The live rows in row order (rows with an empty find list skipped).
    QList<int> liveRows() const;

    // Applies the row's pairs to `text`: entry i of the find list becomes entry i of the
    // replacement list (a missing replacement deletes), every occurrence, in list order, each
    // over the result of the ones before. Entries are split at the row's separator, empty ones
    // dropped, each passed through `resolve` (find list first); a whole entry "$tab$" is a tab,
    // "$space$" `tabSize` blanks. Unchanged, with `valid` false, when the replacement list is
    // the longer one or the find list is empty.
    QString apply(int row, const QString& text, bool* valid = nullptr, int tabSize = 7, const ItemResolver& resolve = {}) const;
    // The same for a pair given by its caption (a fixed pair or a step of a set): split at the
    // first " > ", both sides trimmed, case ignored; the separator is that of the row with this
    // find list, else ";".
    QString applyCaption(const QString& caption, const QString& text, bool* valid = nullptr, int tabSize = 7,
                         const ItemResolver& resolve = {}) const;

signals:
    void rowAdded(int row);
    void rowChanged(int row);
    void rowRemoved(int row);

private:
    QVector<QStringList> m_rows;
};
