/*
 * Holds the text as two strings: the content is m_left followed by m_right from index m_ri on, and
 * the characters before m_ri are dead space. Edits and searches first bring the gap to their
 * position, so an insertion is an append to m_left and a deletion is a step of m_ri. Reads by
 * index leave the gap where it is.
 */
#pragma once
// Text with a movable gap: the formatter edits near one walking position, so every insertion
// and deletion costs only the distance from the previous one instead of the text's length.
#include <QString>

class GapText
{
public:
    explicit GapText(const QString& text) : m_right(text) {}

    qsizetype size() const { return m_left.size() + m_right.size() - m_ri; }
    QChar at(qsizetype i) const // 0-based
    {
        return i < m_left.size() ? m_left.at(i) : m_right.at(m_ri + i - m_left.size());
    }
    bool startsWith(qsizetype i, const QString& s) const
    {
        if (s.isEmpty() || i < 0 || i + s.size() > size())
            return false;
        for (qsizetype k = 0; k < s.size(); ++k)
            if (at(i + k) != s.at(k))
                return false;
        return true;
    }
    void insert(qsizetype i, const QString& s)
    {
        if (s.isEmpty())
            return;
        moveGap(i);
        m_left += s;
    }
    void remove(qsizetype i, qsizetype n)
    {
        moveGap(i);
        // A count past the end is cut to what is left, and a negative one deletes nothing.
        m_ri = qMin(m_right.size(), m_ri + qMax<qsizetype>(0, n));
    }
    QString mid(qsizetype i, qsizetype n) const
    {
        QString s;
        n = qMin(n, size() - i);
        s.reserve(qMax<qsizetype>(0, n));
        for (qsizetype k = 0; k < n; ++k)
            s += at(i + k);
        return s;
    }
    qsizetype indexOf(const QString& s, qsizetype from)
    {
        if (from < 0)
            from = 0;
        if (from >= size())
            return -1;
        // With the gap at `from` the rest lies in one piece in m_right and can be searched
        // directly, which is why this method is not const.
        moveGap(from);
        const qsizetype r = m_right.indexOf(s, m_ri);
        return r < 0 ? -1 : r - m_ri + m_left.size();
    }
    QString toString() const
    {
        QString s = m_left;
        s += QStringView(m_right).mid(m_ri);
        return s;
    }

private:
    void moveGap(qsizetype i)
    {
        i = qBound<qsizetype>(0, i, size());
        if (i > m_left.size()) {
            const qsizetype k = i - m_left.size();
            m_left += QStringView(m_right).mid(m_ri, k);
            m_ri += k;
        } else if (i < m_left.size()) {
            const qsizetype k = m_left.size() - i;
            // Going back reuses the dead space: with "abcdef" and the gap at 4, moving to 1 lowers
            // m_ri from 4 to 1 and writes "bcd" there. After insertions m_left can hold more than
            // fits, and m_right is then rebuilt.
            if (m_ri >= k) {
                m_ri -= k;
                for (qsizetype j = 0; j < k; ++j)
                    m_right[m_ri + j] = m_left.at(i + j);
            } else {
                QString r = m_left.mid(i);
                r += QStringView(m_right).mid(m_ri);
                m_right = r;
                m_ri = 0;
            }
            m_left.truncate(i);
        }
    }
    QString m_left;
    QString m_right;
    qsizetype m_ri = 0;
};
