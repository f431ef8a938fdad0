#pragma once
// The user-command table `sgusers`: one row of 17 columns per command (name, program,
// parameters, start folder, hot key, output flags, colour, icon, thread, list, program flag,
// buffer file, buffer content, buffer encoding). Flags are "1" or empty.
#include <QString>
#include <QStringList>
#include <QVector>

class UserCommandTable
{
public:
    enum Column {
        Name = 0,
        Program,
        Params,
        Dir,
        HotKey,
        Capture,
        WinShow,
        Oem,
        Color,
        Frame,
        Icon,
        Thread,
        ListAlways,
        IsProgram,
        BufferFile,
        BufferContent,
        BufferCharset,
        ColumnCount
    };

    int rowCount() const { return int(m_rows.size()); }
    QStringList row(int i) const { return m_rows.value(i); }
    int find(const QString& name) const; // -1 when absent
    QStringList names() const;

    // `sgusrBe`: mode 1 adds a new command, mode 2 replaces the row of `oldName` (or of the
    // row's own name when `oldName` is empty). Returns the error text: m[173] for a name held
    // by another command, empty on success.
    QString store(const QStringList& fields, int mode, const QString& oldName);
    bool remove(const QString& name); // `sgusrDel`

private:
    QVector<QStringList> m_rows;
};
