#pragma once
// The backup log of this run: "hh:mm:ss - [Rendben|Hiba|Figyelmeztetés] file: text" lines,
// kept in memory until the program ends.
#include <QDateTime>
#include <QObject>
#include <QStringList>

class BackupLog : public QObject
{
    Q_OBJECT
public:
    enum Outcome { Success = 0, Error = 1, Warning = 2 };

    using QObject::QObject;
    void add(const QString& message, Outcome outcome, const QTime& at = QTime::currentTime());
    const QStringList& lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    QString text() const; // the lines, each ending in a line break
    static QString line(const QString& message, Outcome outcome, const QTime& at);

signals:
    void added(const QString& line);

private:
    QStringList m_lines;
};
