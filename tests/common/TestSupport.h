#pragma once
// Helpers shared by the test programs of core and the areas above it.
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "core/Services.h"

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

// Settings held in a map: the fake that routines needing settings are tested with. It holds
// values only; defaults read as missing.
class FakeSettings : public Settings
{
public:
    FakeSettings() { nrv::setSettings(this); }
    ~FakeSettings() override { nrv::setSettings(nullptr); }
    QMap<Setting, QString> values;
    std::optional<QString> valueAt(int number) const override
    {
        const auto it = values.constFind(Setting(number));
        return it == values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    void setValueAt(int number, const QString& value) override { values[Setting(number)] = value; }
    std::optional<QString> defaultAt(int) const override { return std::nullopt; }
};

// Messages recorded instead of shown; `answer` is what message boxes return. It presents the
// program's messages while it lives and hands them back to the previous presenter after.
class FakeMessages : public MessagePresenter
{
public:
    FakeMessages() : m_previous(nrv::messages().presenter()) { nrv::messages().setPresenter(this); }
    ~FakeMessages() override
    {
        if (nrv::messages().presenter() == this)
            nrv::messages().setPresenter(m_previous);
    }
    struct Entry { QString text; QString kind; int level; };
    // Boxes (level -1), information lines (kind "") and reports (kind "report"); a line or
    // report also boxed takes the box's kind by its level ("info", "warn", "err").
    QList<Entry> shown;
    QList<TipRequest> tips;
    QStringList bars;              // "tab|level|kind|text" of document message bars, "hide" when hidden
    int answer = 0;
    static QString boxKind(int level)
    {
        return level <= 1 ? QStringLiteral("info") : level == 2 ? QStringLiteral("warn") : QStringLiteral("err");
    }
    int messageBox(const QString& text, const QString& kind) override { shown.append({text, kind, -1}); return answer; }
    QString showInfo(const QString& text, int level, const InfoOptions& o) override
    {
        shown.append({text, o.asDialog ? boxKind(level) : QString(), level});
        return {};
    }
    void showPanelText(int, const QString&) override {}
    void showReport(const QString& text, const QString&, bool alsoDialog, bool, int level) override
    {
        shown.append({text, alsoDialog ? boxKind(level) : QStringLiteral("report"), level});
    }
    void showTip(const TipRequest& tip) override { tips.append(tip); }
    void showDocumentBar(int tab, const QString& text, int level, int kind) override
    {
        bars << QStringLiteral("%1|%2|%3|%4").arg(tab).arg(level).arg(kind).arg(text);
    }
    void hideDocumentBar() override { bars << QStringLiteral("hide"); }

private:
    MessagePresenter* m_previous;
};
