/*
 * Runs one external program and reports its output line by line through lineRead, then its end
 * through finished. Output arrives in chunks of any size; read decodes them and holds an
 * unfinished line in m_pending until the rest comes. The m_done flag keeps finished from being
 * emitted twice or after a failed start.
 */
#include "tools/userprograms/UserCommandProcess.h"

#include "utils/LegacyCodePage.h"

UserCommandProcess::UserCommandProcess(QObject* parent) : QObject(parent), m_decoder(QStringDecoder::Utf8)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setInputChannelMode(QProcess::ForwardedInputChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] { read(false); });
    connect(&m_process, &QProcess::finished, this, [this](int exitCode) {
        // The remaining output is read first, so the last lines are reported before finished.
        read(true);
        if (!m_done) {
            m_done = true;
            emit finished(m_stopped, exitCode);
        }
    });
}

UserCommandProcess::~UserCommandProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Signals are blocked because waitForFinished would otherwise call the handlers above
        // while this object is being destroyed.
        m_process.blockSignals(true);
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool UserCommandProcess::start(const QString& program, const QStringList& arguments, const QString& folder, QString* error)
{
    if (!folder.isEmpty())
        m_process.setWorkingDirectory(folder);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(10000)) {
        if (error)
            *error = m_process.errorString();
        // The caller learns of the failure from the return value alone; finished will not follow.
        m_done = true;
        return false;
    }
    return true;
}

void UserCommandProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Set before the wait, since waitForFinished can itself deliver the end of the process, and
    // the handler passes this flag on.
    m_stopped = true;
    m_process.terminate();
    if (!m_process.waitForFinished(1500))
        m_process.kill();
}

bool UserCommandProcess::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

void UserCommandProcess::read(bool atEnd)
{
    const QByteArray bytes = m_process.readAllStandardOutput();
    // The UTF-8 decoder keeps its state between calls, so a character split across two chunks is
    // still decoded whole.
    m_pending += m_legacy ? LegacyCodePage::toUnicode(bytes) : m_decoder.decode(bytes);
    qsizetype start = 0;
    for (qsizetype nl = m_pending.indexOf(QLatin1Char('\n')); nl >= 0; nl = m_pending.indexOf(QLatin1Char('\n'), start)) {
        QString line = m_pending.mid(start, nl - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            emit lineRead(line);
        start = nl + 1;
    }
    // Only complete lines are removed: after "ab\r\ncd", "ab" has been reported and "cd" waits for
    // its line end or the end of the process.
    m_pending.remove(0, start);
    if (atEnd && !m_pending.trimmed().isEmpty()) {
        emit lineRead(m_pending);
        m_pending.clear();
    }
}
