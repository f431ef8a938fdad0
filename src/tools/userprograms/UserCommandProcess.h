#pragma once
// One run of a user command's program with its output followed: standard output and error
// merged, decoded as a stream (a character split between two reads stays whole) and handed on
// line by line; empty lines are dropped. No shell: the program and its arguments as they are.
#include <QObject>
#include <QProcess>
#include <QStringDecoder>
#include <memory>

class UserCommandProcess : public QObject
{
    Q_OBJECT
public:
    explicit UserCommandProcess(QObject* parent = nullptr);
    ~UserCommandProcess() override;

    // `legacyCodePage`: the output is in the legacy code page, not UTF-8.
    void setLegacyCodePage(bool on) { m_legacy = on; }
    // False (with `error` set) when the program could not be started.
    bool start(const QString& program, const QStringList& arguments, const QString& folder, QString* error);
    // Ends the program; finished() follows with `stopped` set.
    void stop();
    bool isRunning() const;

signals:
    void lineRead(const QString& line);
    void finished(bool stopped, int exitCode);

private:
    void read(bool atEnd);

    QProcess m_process;
    QStringDecoder m_decoder;
    QString m_pending;
    bool m_legacy = false;
    bool m_stopped = false;
    bool m_done = false;
};
