#pragma once
// The test programs the active document can be viewed in (section "Testers" of the settings
// file): the run menu and the options page show them.
#include <QObject>
#include <QStringList>

class TestProgramList : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QStringList programs() const { return m_programs; }
    // Every change goes out, so the run menu and the stored records follow.
    void setPrograms(const QStringList& programs);

signals:
    void changed(const QStringList& programs);

private:
    QStringList m_programs;
};
