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
    struct Entry
    {
        QString text;
        QString kind;
        int level;
    };
    // Boxes (level -1; kind "info", "warn", "error", or the question "yes-no", "ok-cancel",
    // "yes-no-cancel"), information lines (kind "") and reports (kind "report"); a line or report
    // also boxed takes the box's kind by its level.
    QList<Entry> shown;
    QList<TipRequest> tips;
    QStringList bars; // "tab|level|kind|text" of document message bars, "hide" when hidden
    // What questions are answered; one a question does not offer counts as the box closed
    // unanswered (Cancel where offered, else No).
    Answer answer = Answer::Cancel;
    static QString boxKind(Notice notice)
    {
        return notice == Notice::Information ? QStringLiteral("info")
            : notice == Notice::Warning      ? QStringLiteral("warn")
                                             : QStringLiteral("error");
    }
    static QString boxKind(MessageLevel level)
    {
        return boxKind(level <= MessageLevel::Information   ? Notice::Information
                           : level == MessageLevel::Warning ? Notice::Warning
                                                            : Notice::Error);
    }
    void showBox(const QString& text, Notice notice) override { shown.append({text, boxKind(notice), -1}); }
    Answer ask(const QString& text, Question question) override
    {
        shown.append({text,
                      question == Question::YesNo          ? QStringLiteral("yes-no")
                          : question == Question::OkCancel ? QStringLiteral("ok-cancel")
                                                           : QStringLiteral("yes-no-cancel"),
                      -1});
        return answer;
    }
    QString showInfo(const QString& text, MessageLevel level, const InfoOptions& o) override
    {
        shown.append({text, o.asDialog ? boxKind(level) : QString(), int(level)});
        return {};
    }
    void showPanelText(int, const QString&) override {}
    void showReport(const QString& text, const QString&, MessageLevel level, const ReportOptions& o) override
    {
        shown.append({text, o.alsoDialog ? boxKind(level) : QStringLiteral("report"), int(level)});
    }
    void showTip(const TipRequest& tip) override { tips.append(tip); }
    void showDocumentBar(int tab, const QString& text, MessageLevel level, int kind) override
    {
        bars << QStringLiteral("%1|%2|%3|%4").arg(tab).arg(int(level)).arg(kind).arg(text);
    }
    void hideDocumentBar() override { bars << QStringLiteral("hide"); }

private:
    MessagePresenter* m_previous;
};
