/*
 * Asks for a note to keep with a backup and offers earlier notes in an editable list. ask() fills
 * the list, clears the note and the confirmed flag, then runs the dialog; the buttons act while it
 * is open. Only confirm() sets the flag, so closing the panel in any other way gives an empty
 * comment.
 */
#include "documents/backup/BackupPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelForm.h"

BackupPanel::BackupPanel(InputPanelHost& host) : InputPanel(host)
{
    using R = FormRow;
    buildForm(this,
              {
                  {R::Label, "lblbackup1", nullptr},
                  {R::Combo, "lstbackup", nullptr},
                  {R::Memo, "membackup", nullptr},
                  {R::Buttons, "btn_backup1=+,btn_backup2=Lista ürítése"},
                  {R::Buttons, "btnok31,btncancel35"},
              });
    m_earlier = controls::control<QComboBox>(this, "lstbackup");
    m_note = controls::control<QPlainTextEdit>(this, "membackup");
}

// Gives a text only to controls that have none, so a text set before stays. The buttons are
// connected here as well, which makes this a step to run once.
void BackupPanel::prepareAtCreation()
{
    if (auto l = controls::control<QLabel>(this, "lblbackup1"); l->text().isEmpty())
        l->setText(QStringLiteral("Megjegyzés a biztonsági mentéshez:"));
    if (auto ok = controls::control<QAbstractButton>(this, "btnok31")) {
        if (ok->text().isEmpty())
            ok->setText(QStringLiteral("Rendben"));
        connect(ok, &QAbstractButton::clicked, this, [this] { confirm(); });
    }
    if (auto cancel = controls::control<QAbstractButton>(this, "btncancel35")) {
        if (cancel->text().isEmpty())
            cancel->setText(QStringLiteral("Mégse"));
        connect(cancel, &QAbstractButton::clicked, this, [this] { host().dialog()->close(); });
    }
    if (auto add = controls::control<QAbstractButton>(this, "btn_backup1")) {
        add->setToolTip(QStringLiteral("A fájlhoz korábban felvett, a \"comments.txt\" fájlban tárolt megjegyzések hozzáadása"));
        // The member is read at the click, so the button offers the comments of the latest ask(),
        // also after the list was emptied.
        connect(add, &QAbstractButton::clicked, this, [this] { addEarlier(m_fileComments); });
    }
    if (auto empty = controls::control<QAbstractButton>(this, "btn_backup2"))
        connect(empty, &QAbstractButton::clicked, this, [this] {
            m_earlier->clear();
            m_earlier->setEditText(QString());
        });
    // An earlier note picked from the list becomes the note.
    connect(m_earlier, &QComboBox::textActivated, this, [this](const QString& text) { m_note->setPlainText(text.trimmed()); });
}

void BackupPanel::prepareToShow()
{
    if (m_note->isEnabled())
        m_note->setFocus();
}

// A blank note or one with the separator leaves the panel open and unconfirmed. Otherwise the note
// joins the list, the flag is set and the dialog closes, which lets ask() go on.
void BackupPanel::confirm()
{
    const QString note = m_note->toPlainText();
    if (note.trimmed().isEmpty())
        return;
    // The separator of the comments file may not appear in a note.
    if (note.contains(QLatin1Char('|'))) {
        nrv::messages().showBox(nrv::texts().message(83).replace(QStringLiteral("%s"), QStringLiteral("|")));
        return;
    }
    // Inserted before the search below, so that the search finds an index for a new note too.
    if (m_earlier->findText(note) < 0)
        m_earlier->insertItem(0, note);
    m_earlier->setCurrentIndex(m_earlier->findText(note));
    m_confirmed = true;
    host().dialog()->close();
}

bool BackupPanel::ask(const QStringList& earlier, QString& comment)
{
    m_fileComments = earlier;
    addEarlier(earlier);
    m_note->clear();
    // The panel is used again for later backups; without this reset a cancelled one would count as
    // confirmed.
    m_confirmed = false;
    const QString caption = nrv::texts().general(167).isEmpty() ? QStringLiteral("Megjegyzés rögzítése") : nrv::texts().general(167);
    if (!runOnDialog(caption, QStringLiteral("backup"), true))
        return false;
    // True with an empty comment means that the panel was shown but no note was confirmed; the
    // caller can tell this from a panel that could not show.
    comment = m_confirmed ? m_note->toPlainText().trimmed() : QString();
    return true;
}

void BackupPanel::addEarlier(const QStringList& comments)
{
    // Each new text goes in at the top, so the last comment given ends up first: "a", "b" are
    // listed as "b", "a". Blank texts and those already listed are left out.
    for (const QString& e : comments) {
        const QString text = e.trimmed();
        if (!text.isEmpty() && m_earlier->findText(text) < 0)
            m_earlier->insertItem(0, text);
    }
}
