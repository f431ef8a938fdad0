#include "core/operations/Operations.h"

#include <QMutexLocker>

int Operations::begin(const QString& caption, bool askBeforeStop)
{
    int id = 0;
    {
        QMutexLocker lock(&m_mutex);
        id = m_nextId++;
        m_entries.append(Entry{id, caption, -1, false, askBeforeStop});
    }
    emit changed();
    return id;
}

void Operations::setProgress(int id, int percent)
{
    {
        QMutexLocker lock(&m_mutex);
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == m_entries.end() || it->progress == percent)
            return;
        it->progress = percent;
    }
    emit changed();
}

void Operations::end(int id)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto removed = m_entries.removeIf([id](const Entry& e) { return e.id == id; });
        if (removed == 0)
            return;
    }
    emit changed();
}

void Operations::requestStop(int id)
{
    {
        QMutexLocker lock(&m_mutex);
        for (Entry& e : m_entries)
            if (e.id == id)
                e.stopRequested = true;
    }
    emit changed();
}

void Operations::requestStopAll()
{
    {
        QMutexLocker lock(&m_mutex);
        for (Entry& e : m_entries)
            e.stopRequested = true;
    }
    emit changed();
}

bool Operations::stopRequested(int id) const
{
    QMutexLocker lock(&m_mutex);
    for (const Entry& e : m_entries)
        if (e.id == id)
            return e.stopRequested;
    return false;
}

QList<Operations::Entry> Operations::running() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

bool Operations::isEmpty() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.isEmpty();
}

RunningOperation::RunningOperation(const QString& caption, bool askBeforeStop) : m_id(nrv::operations().begin(caption, askBeforeStop))
{}

RunningOperation::~RunningOperation()
{
    nrv::operations().end(m_id);
}

void RunningOperation::setProgress(int percent)
{
    nrv::operations().setProgress(m_id, percent);
}

bool RunningOperation::stopRequested() const
{
    return nrv::operations().stopRequested(m_id);
}

namespace nrv {
Operations& operations()
{
    static Operations registry;
    return registry;
}
} // namespace nrv
