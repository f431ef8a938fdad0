#pragma once
// Helpers shared by the test programs.
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include "core/Services.h"

// The whole file, or empty when it cannot be read.
QByteArray readFileBytes(const QString& path);
// Writes the bytes to path, creating its folder; returns the path.
QString writeFileBytes(const QString& path, const QByteArray& bytes);

// A program folder of its own for one test: ProgramFolders points into a fresh temporary folder.
class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// Settings held in a map: the fake that routines needing ISettings are tested with.
class FakeSettings : public ISettings
{
public:
    FakeSettings() { nrv::setSettings(this); }
    ~FakeSettings() override { nrv::setSettings(nullptr); }
    QMap<int, QString> values;
    int OKI(int i) const override { return values.contains(i) ? values.value(i).toInt() : -1; }
    QString OKS(int i) const override { return values.value(i); }
    bool OKB(int i) const override { return values.contains(i) && (values.value(i) == QLatin1String("1") || values.value(i).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || values.value(i).isEmpty()); }
    void OBI(int i, int v) override { values[i] = QString::number(v); }
    void OBS(int i, const QString& v) override { values[i] = v; }
    void OBB(int i, bool v) override { values[i] = v ? QStringLiteral("1") : QStringLiteral("0"); }
};

// Messages recorded instead of shown; `answer` is what ShowM returns.
class FakeMessages : public IMessages
{
public:
    FakeMessages() { nrv::setMessages(this); }
    ~FakeMessages() override { nrv::setMessages(nullptr); }
    struct Entry { QString text; QString kind; int level; };
    QList<Entry> shown;
    int answer = 0;
    int ShowM(const QString& text, const QString& kind) override { shown.append({text, kind, -1}); return answer; }
    void ShowInfo(const QString& text, int level, bool) override { shown.append({text, QString(), level}); }
};
