/*
 * Shows the event log, whole or cut down to the active document, and lets the user clear it, open
 * it as a document or ask for its options. The constructor builds the controls, prepareAtCreation
 * connects them, and run refreshes them before each showing. The tag of the settings button
 * carries the user's choice from the click handler back to run.
 */
#include "app/options/LogPanel.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/TextTables.h"
#include "utils/TextPlaces.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/messages/EventLog.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelForm.h"
#include "core/ProgramFolders.h"

namespace {
using R = FormRow;
}

LogPanel::LogPanel(InputPanelHost& host, EventLog& log, ActiveDocument& document, DocumentOpener& opener)
    : InputPanel(host), m_log(log), m_document(document), m_opener(opener)
{
    buildForm(this,
              {
                  {R::Memo, "mLogs", nullptr},
                  {R::Check, "chk_log1", "csak a(z) %s naplója"},
                  {R::Buttons, "btn_log1=Napló törlése,btnlog1=Mentés,btn_log3=Beállítások,btnok5"},
              });
    // These lookups go by object name, so they must follow buildForm and match the names in its
    // rows.
    m_text = controls::control<QPlainTextEdit>(this, "mLogs");
    m_activeOnly = controls::control<QCheckBox>(this, "chk_log1");
    m_settings = controls::control<QAbstractButton>(this, "btn_log3");
}

QString LogPanel::logText(bool activeOnly) const
{
    QString text;
    if (m_log.isEmpty())
        return text;
    // Without an editor the whole log is shown even when activeOnly is set. With one, a document
    // that has no entries gives an empty text.
    if (!m_document.editor() || !activeOnly)
        text = m_log.text();
    else if (m_log.hasGroup(m_document.fileName()))
        text = m_log.groupEntries(m_document.fileName());
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void LogPanel::clearLog(bool allFiles)
{
    if (m_log.isEmpty())
        return;
    // With no editor everything is cleared, whatever allFiles says. The log file is removed only
    // in this branch; clearing one document's group leaves it alone.
    if (!m_document.editor() || allFiles) {
        m_log.clear();
        QFile::remove(ProgramFolders::dataPath(QStringLiteral("Data/events.log")));
    } else {
        m_log.removeGroup(m_document.fileName());
    }
}

void LogPanel::prepareAtCreation()
{
    controls::control<QAbstractButton>(this, "btnlog1")->setText(nrv::texts().word(9));
    auto click = [this](const char* name, auto f) {
        connect(controls::control<QAbstractButton>(this, name), &QAbstractButton::clicked, this, f);
    };
    click("btn_log1", [this] {
        // The box means "only this document", hence the negation: checked passes false and removes
        // just that document's group.
        clearLog(!m_activeOnly->isChecked());
        host().dialog()->close();
    });
    click("btnlog1", [this] {
        m_opener.openText(m_text->toPlainText());
        host().dialog()->close();
    });
    click("btn_log3", [this] {
        // Set before closing, because a modal run reads the tag as soon as the dialog ends.
        controls::setTag(m_settings, 1);
        host().dialog()->close();
    });
    // Its settings go in when the panel closes.
    click("btnok5", [this] { host().dialog()->close(); });
    connect(m_activeOnly, &QAbstractButton::toggled, this, [this](bool on) { m_text->setPlainText(logText(on)); });
}

bool LogPanel::run(bool modal)
{
    // Reset on each run, otherwise an earlier click on the settings button would still count.
    controls::setTag(m_settings, 0);
    const QString file = m_document.fileName();
    m_activeOnly->setText(
        fillPlaces(nrv::texts().general(284),
                   file.isEmpty() ? QStringLiteral("\"") + nrv::texts().word(68) + QStringLiteral("\"") : QFileInfo(file).fileName()));
    m_activeOnly->setEnabled(!file.isEmpty());
    // Filled here as well, because toggled fires only when the box changes and the log may have
    // grown since the last showing.
    m_text->setPlainText(logText(m_activeOnly->isChecked()));
    runOnDialog(QStringLiteral("Napló"), QStringLiteral("logs"), modal);
    // A non-modal run always returns false, since it does not wait for the user's choice.
    return modal && controls::tagOf(m_settings) == 1;
}
