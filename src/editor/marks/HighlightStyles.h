#pragma once
// The named highlight styles: background, foreground and font style, one of them active. The
// settings file keeps them in "Text highlights" (N, A, B, F, S per style); the highlight
// submenu mirrors the names through the signals, newest first.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class HighlightStyles : public QObject
{
    Q_OBJECT
public:
    enum Column { Name = 0, Active, Background, Foreground, FontStyle, ColumnCount };
    // The active style's name when no style is active.
    static QString noActiveName() { return QStringLiteral("Beepitett_1"); }

    explicit HighlightStyles(QObject* parent = nullptr);

    // The stored styles (rows of N, A, B, F, S); none at all gives the built-in styles.
    void load(const QVector<QStringList>& records, quint32 themeForeground);
    // The named styles in row order, as the settings file stores them.
    QVector<QStringList> records() const;
    QStringList names() const;
    int rowCount() const { return int(m_rows.size()); }

    // Row of the style (names compare without regard to case), -1 when none.
    int find(const QString& name) const;
    // The style becomes the one active style; its row, -1 (nothing changed) without it.
    int activate(const QString& name);
    // A cell of the style; "" without the style; the font style is "0000" unless it is four
    // characters long.
    QString value(const QString& name, Column column) const;
    // Bits 1 bold, 2 italic, 4 underline, 8 strike-out.
    int fontStyle(const QString& name) const;
    QString activeName() const;
    // Writes a cell of an existing style; false (and nothing changed) without it.
    bool setValue(const QString& name, Column column, const QString& value);
    // Adds the style (name, active, background, foreground, font style) or fills its row again;
    // with `newName` the row is renamed. False with fewer than five values, an empty name, or a
    // new name another style holds.
    bool store(const QStringList& values, const QString& newName = QString());
    // The row stays as a blank row, as the grid did.
    bool remove(const QString& name);
    // Removes every style, blanks every row and adds SilverGreen (active), BlueWhite and
    // YellowBlack (its foreground the theme's text colour).
    void reset(quint32 themeForeground);

signals:
    void styleAdded(const QString& name);
    void styleRemoved(const QString& name);
    void styleRenamed(const QString& oldName, const QString& newName);
    // Any change of the list (the settings file's copy follows it).
    void changed();

private:
    QVector<QStringList> m_rows;
};
