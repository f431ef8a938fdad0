#pragma once
// How much the test process's resident memory grew at its peak since a mark: the kernel's
// high-water mark is set back to the present size at the mark (clear_refs "5") and read after.
#include <QByteArray>
#include <QFile>
#include <QtGlobal>

class PeakMemory
{
public:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kSanitized = true;
#else
    static constexpr bool kSanitized = false;
#endif
#else
    static constexpr bool kSanitized = false;
#endif

    PeakMemory()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        m_start = kilobytes("VmRSS:");
    }
    // The growth of the peak over the resident size at the mark, in bytes; 0 when unknown.
    qint64 growth() const
    {
        const qint64 peak = kilobytes("VmHWM:");
        return peak > m_start && m_start > 0 ? (peak - m_start) * 1024 : 0;
    }

    // The growth, told on the test's output beside the bound it is held against. Under
    // AddressSanitizer it is 0: its quarantine keeps freed blocks resident, so the peak says
    // nothing about what the code holds; the normal build holds the bound.
    qint64 reported(const char* what, qint64 bound) const
    {
        const qint64 grew = growth();
        qInfo("%s: peak memory grew by %.1f MiB (bound %.1f MiB)%s", what, double(grew) / (1 << 20), double(bound) / (1 << 20),
              kSanitized ? " - not held under AddressSanitizer" : "");
        return kSanitized ? 0 : grew;
    }

private:
    static qint64 kilobytes(const char* field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }
    qint64 m_start = 0;
};
