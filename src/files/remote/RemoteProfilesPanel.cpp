/*
 * Edits the connection profiles: a list of names beside a form for one profile, and a second page
 * for the recently used ones. A profile is a row of text columns in a table owned elsewhere;
 * showProfile spreads a row over the fields and currentRow gathers it again, so the two must agree
 * on each column number. m_editing and m_shownName tell saveProfile which row the form came from,
 * or that it is a new one. After a save the table is already changed when profilesSaved is
 * emitted, and the listener does the writing.
 */
#include "files/remote/RemoteProfilesPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/Services.h"
#include "files/remote/RecentProfiles.h"
#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"
#include "core/routines/FailureMessages.h"
#include "files/remote/ProfileTable.h"
#include "utils/TextPlaces.h"

namespace {
// Protocol choices and their column values.
const QStringList kProtocols{QStringLiteral("SFTP (SSH)"), QStringLiteral("FTP (titkosítatlan)"), QStringLiteral("FTPS (FTP TLS-sel)"),
                             QStringLiteral("SCP (SSH)")};
// Must keep the order of kProtocols, because the index of the chosen caption picks the value here.
const QStringList kProtocolValues{profileTable::kSftp, profileTable::kFtp, profileTable::kFtps, profileTable::kScp};
// These words are stored in the row as they stand. A stored word that is not in the list is shown
// as the first entry.
const QStringList kProxyTypes{QStringLiteral("None"),
                              QStringLiteral("UserSite"),
                              QStringLiteral("Site"),
                              QStringLiteral("Open"),
                              QStringLiteral("UserPass"),
                              QStringLiteral("Transparent"),
                              QStringLiteral("HttpProxyWithFtp")};

// The object name makes the field findable by name; the parent owns it.
QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QCheckBox* check(QWidget* parent, const QString& caption, const char* name, bool on)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    c->setChecked(on);
    return c;
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

// Builds both pages and the buttons, connects them, and ends with an empty form. The services may
// lack a table, a recent list or dialogs, and the methods that use them check for that.
RemoteProfilesPanel::RemoteProfilesPanel(InputPanelHost& host, Services services) : InputPanel(host), m_services(std::move(services))
{
    setObjectName(QStringLiteral("pRemote"));
    auto* lay = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgremote"));
    lay->addWidget(m_pages);

    // Page 1: the profiles and the editor of one.
    auto* first = new QWidget(m_pages);
    first->setObjectName(QStringLiteral("pgremotepage1"));
    auto* row = new QHBoxLayout(first);
    auto* left = new QVBoxLayout;
    m_list = new QListWidget(first);
    m_list->setObjectName(QStringLiteral("lstremote"));
    m_list->setSortingEnabled(false);
    left->addWidget(m_list, 1);
    m_others = new QComboBox(first);
    m_others->setObjectName(QStringLiteral("lst_remoteothers"));
    // The positions are the codes that otherAction switches on, so an entry added or moved here
    // needs the same change there. Entry 0 is only a title.
    m_others->addItems({QStringLiteral("[Egyebek]"), QStringLiteral("Kapcsolati beállítások"), QStringLiteral("PuTTY kapcs. betöltése"),
                        QStringLiteral("Total Com.  kapcs. betölt."), QStringLiteral("WinSCP kapcs. betölt."),
                        QStringLiteral("Kapcsolati állomány")});
    left->addWidget(m_others);
    row->addLayout(left, 1);

    auto* profile = new QGroupBox(first);
    auto* form = new QFormLayout(profile);
    m_name = edit(profile, "edtremote9");
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name);
    auto* nameFromSite = button(profile, QStringLiteral("@"), "btnremote9");
    nameFromSite->setToolTip(QStringLiteral("Név a felhasználóból és a kiszolgálóból"));
    nameRow->addWidget(nameFromSite);
    form->addRow(QStringLiteral("Kapcsolat neve"), nameRow);
    m_host = edit(profile, "edtremote1");
    form->addRow(QStringLiteral("Kiszolgáló"), m_host);
    m_protocol = new QComboBox(profile);
    m_protocol->setObjectName(QStringLiteral("lstremoteprotocol"));
    m_protocol->addItems(kProtocols);
    form->addRow(QStringLiteral("Protokoll"), m_protocol);
    m_user = edit(profile, "edtremote3");
    form->addRow(QStringLiteral("Felhasználónév"), m_user);
    m_password = edit(profile, "edtremote4");
    m_password->setEchoMode(QLineEdit::Password);
    m_maskPassword = check(profile, QStringLiteral("Rejtett"), "chkremote4", true);
    auto* passRow = new QHBoxLayout;
    passRow->addWidget(m_password);
    passRow->addWidget(m_maskPassword);
    form->addRow(QStringLiteral("Jelszó"), passRow);
    m_savePassword = check(profile, QStringLiteral("Jelszó mentése"), "chk_remote6", false);
    m_savePassword->setToolTip(QStringLiteral("A jelszó az asztali jelszótárolóba kerül, állományba soha."));
    form->addRow(QString(), m_savePassword);
    m_port = edit(profile, "edtremote5");
    form->addRow(QStringLiteral("Port"), m_port);
    m_startFolder = edit(profile, "edtremote6");
    form->addRow(QStringLiteral("Kiinduló könyvtár"), m_startFolder);
    m_columns = edit(profile, "edtremote7");
    m_columns->setToolTip(
        QStringLiteral("A megjelenített oszlopok \"+\" jellel kezdődnek, \"/\" választja el őket, elsőként az állománynév"));
    auto* columnsRow = new QHBoxLayout;
    columnsRow->addWidget(m_columns);
    auto* columnsDefault = button(profile, QStringLiteral("..."), "btnremote7");
    columnsDefault->setToolTip(QStringLiteral("Alapértelmezett oszlopok"));
    columnsRow->addWidget(columnsDefault);
    form->addRow(QStringLiteral("Megjelenített adatok"), columnsRow);
    m_favourites = edit(profile, "edtremote8");
    m_favourites->setToolTip(QStringLiteral("A helyeket \"//\" választja el"));
    auto* favRow = new QHBoxLayout;
    favRow->addWidget(m_favourites);
    auto* favClear = button(profile, QStringLiteral("X"), "btnremote8");
    favClear->setToolTip(QStringLiteral("Kedvenc helyek törlése"));
    favRow->addWidget(favClear);
    form->addRow(QStringLiteral("Kedvenc helyek"), favRow);
    m_siteUrl = edit(profile, "edtremote12");
    form->addRow(QStringLiteral("Gyökérkönyvtár URL"), m_siteUrl);
    m_rootPath = edit(profile, "edtremote13");
    form->addRow(QStringLiteral("Gyökérkönyvtár"), m_rootPath);
    m_passive = check(profile, QStringLiteral("Passzív kapcsolat"), "chk_remote3", true);
    m_ascii = check(profile, QStringLiteral("ASCII átviteli mód"), "chk_remote7", false);
    auto* flags = new QHBoxLayout;
    flags->addWidget(m_passive);
    flags->addWidget(m_ascii);
    form->addRow(QString(), flags);
    m_timeout = edit(profile, "edtremote16");
    m_timeout->setText(QStringLiteral("5000"));
    form->addRow(QStringLiteral("Válaszidő"), m_timeout);

    auto* proxy = new QGroupBox(QStringLiteral("Proxy"), profile);
    auto* proxyForm = new QFormLayout(proxy);
    m_proxyHost = edit(proxy, "edtremote17");
    proxyForm->addRow(QStringLiteral("Kiszolgáló"), m_proxyHost);
    m_proxyUser = edit(proxy, "edtremote18");
    proxyForm->addRow(QStringLiteral("Felhasználónév"), m_proxyUser);
    m_proxyPassword = edit(proxy, "edtremote19");
    m_proxyPassword->setEchoMode(QLineEdit::Password);
    m_maskProxyPassword = check(proxy, QStringLiteral("Rejtett"), "chkremote5", true);
    auto* proxyPassRow = new QHBoxLayout;
    proxyPassRow->addWidget(m_proxyPassword);
    proxyPassRow->addWidget(m_maskProxyPassword);
    proxyForm->addRow(QStringLiteral("Jelszó"), proxyPassRow);
    m_proxyPort = edit(proxy, "edtremote20");
    proxyForm->addRow(QStringLiteral("Port"), m_proxyPort);
    m_proxyType = new QComboBox(proxy);
    m_proxyType->setObjectName(QStringLiteral("lstremoteprxtype"));
    m_proxyType->addItems(kProxyTypes);
    proxyForm->addRow(QStringLiteral("Típus"), m_proxyType);
    form->addRow(proxy);
    row->addWidget(profile, 2);

    // Page 2: the recently used connections, one a line.
    auto* second = new QWidget(m_pages);
    second->setObjectName(QStringLiteral("pgremotepage2"));
    auto* secondLay = new QVBoxLayout(second);
    secondLay->addWidget(new QLabel(QStringLiteral("Használt kapcsolatok szerkesztése"), second));
    m_recent = new QPlainTextEdit(second);
    m_recent->setObjectName(QStringLiteral("memoremote1"));
    secondLay->addWidget(m_recent, 1);
    auto* ok = button(second, QStringLiteral("Rendben"), "btnok16");
    secondLay->addWidget(ok, 0, Qt::AlignRight);
    // The order of adding fixes the page numbers: 0 is the profile editor and 1 the recent
    // connections, as used by open, editRecent and takeRecent.
    m_pages->addWidget(first);
    m_pages->addWidget(second);

    auto* buttons = new QHBoxLayout;
    auto* fresh = button(this, QStringLiteral("Új"), "btn_remote2");
    auto* copy = button(this, QStringLiteral("Másol"), "btn_remote3");
    auto* remove = button(this, QStringLiteral("Töröl"), "btn_remote4");
    copy->setEnabled(false);
    remove->setEnabled(false);
    auto* go = button(this, QStringLiteral("Kapcsolódás"), "btn_remote1");
    auto* save = button(this, QStringLiteral("Mentés"), "btnsave11");
    auto* cancel = button(this, QStringLiteral("Mégse"), "btncancel54");
    for (QPushButton* b : {fresh, copy, remove})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : {go, save, cancel}) {
        // Without auto-default the dialog does not choose one of these buttons to press when Enter
        // is hit in a field.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);

    // The list reports an empty text when it loses its current item; the form then keeps what it
    // shows.
    connect(m_list, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty())
            showProfile(name);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { connectSelected(); });
    connect(nameFromSite, &QPushButton::clicked, this, &RemoteProfilesPanel::nameFromSite);
    connect(columnsDefault, &QPushButton::clicked, this, &RemoteProfilesPanel::defaultColumns);
    connect(favClear, &QPushButton::clicked, m_favourites, &QLineEdit::clear);
    connect(m_protocol, &QComboBox::activated, this, &RemoteProfilesPanel::protocolChanged);
    connect(m_maskPassword, &QCheckBox::toggled, this,
            [this](bool on) { m_password->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); });
    connect(m_maskProxyPassword, &QCheckBox::toggled, this,
            [this](bool on) { m_proxyPassword->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); });
    connect(m_others, &QComboBox::activated, this, &RemoteProfilesPanel::otherAction);
    connect(ok, &QPushButton::clicked, this, &RemoteProfilesPanel::takeRecent);
    connect(fresh, &QPushButton::clicked, this, &RemoteProfilesPanel::newProfile);
    connect(go, &QPushButton::clicked, this, &RemoteProfilesPanel::connectSelected);
    connect(save, &QPushButton::clicked, this, &RemoteProfilesPanel::saveProfile);
    // The constructor's parameter is also called host and hides the method, so this-> is needed to
    // reach it.
    connect(cancel, &QPushButton::clicked, this, [this] { this->host().dialog()->close(); });
    // Has to come after all fields exist, as it clears them and fills in the port of the first
    // protocol.
    newProfile();
}

// Selects the named profile and shows it. If there is none of that name, m_editing stays false,
// and a save adds a new row instead of replacing one.
void RemoteProfilesPanel::open(const QString& caption, const QString& selectName)
{
    m_editing = false;
    m_others->setCurrentIndex(0);
    m_pages->setCurrentIndex(0);
    refillList(selectName);
    // refillList silences the list's signals, so the form has to be filled explicitly here.
    if (m_list->currentItem())
        showProfile(m_list->currentItem()->text());
    runOnDialog(caption, QStringLiteral("connections"), true);
}

// Signals are blocked because clearing and selecting would otherwise call showProfile and
// overwrite what is in the form. An empty name selects nothing.
void RemoteProfilesPanel::refillList(const QString& select)
{
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    if (m_services.rows)
        m_list->addItems(profileTable::names(*m_services.rows));
    for (int i = 0; i < m_list->count(); ++i)
        if (!select.isEmpty() && m_list->item(i)->text() == select)
            m_list->setCurrentRow(i);
}

QString RemoteProfilesPanel::selectedName() const
{
    return m_list->currentItem() ? m_list->currentItem()->text() : QString();
}

// Copies a row into the form. An unknown name or a missing table leaves the form and the editing
// state as they were.
void RemoteProfilesPanel::showProfile(const QString& name)
{
    if (!m_services.rows)
        return;
    const int at = profileTable::findByName(*m_services.rows, name);
    if (at < 0)
        return;
    QStringList r = m_services.rows->at(at);
    // A row with fewer columns is filled up with empty texts in the copy, so the fixed indexes
    // below stay in range; the table itself is not changed.
    while (r.size() < profileTable::kColumns)
        r << QString();
    m_name->setText(r[0]);
    m_host->setText(r[1]);
    const int protocol = int(kProtocolValues.indexOf(r[2].trimmed()));
    // An unknown protocol falls back to the first choice. Setting the index from code does not
    // emit activated, so protocolChanged does not run and the stored port survives.
    m_protocol->setCurrentIndex(protocol < 0 ? 0 : protocol);
    m_user->setText(r[3]);
    m_password->setText(r[4]);
    m_port->setText(r[5]);
    m_startFolder->setText(r[6]);
    m_columns->setText(r[7]);
    m_favourites->setText(r[8]);
    // The second character is the flag. Padding with "0" makes it exist: an empty column becomes
    // "00" and "1" becomes "10", both off, while "11" is on.
    m_savePassword->setChecked(r[9].leftJustified(2, QLatin1Char('0')).at(1) == QLatin1Char('1'));
    // These two columns have no field in the form. They are held here so that currentRow can write
    // them back and a save does not lose them.
    m_runPrograms = {r[10], r[11]};
    m_siteUrl->setText(r[12]);
    m_rootPath->setText(r[13]);
    // The two flags have different defaults: an empty column counts as on here, since only "0"
    // turns it off, and as off for the ASCII mode below, which needs a "1".
    m_passive->setChecked(r[14].trimmed() != QLatin1String("0"));
    m_ascii->setChecked(r[15].trimmed() == QLatin1String("1"));
    m_timeout->setText(r[16].trimmed().isEmpty() ? QStringLiteral("5000") : r[16].trimmed());
    m_proxyHost->setText(r[17]);
    m_proxyUser->setText(r[18]);
    m_proxyPassword->setText(r[19]);
    m_proxyPort->setText(r[20]);
    const int type = int(kProxyTypes.indexOf(r[21].trimmed()));
    m_proxyType->setCurrentIndex(type < 0 ? 0 : type);
    m_editing = true;
    // The name as stored, not as typed later, is what lets a renamed profile find its row again.
    m_shownName = r[0];
}

// The counterpart of showProfile, always with the full number of columns. Texts are trimmed except
// the two passwords, where a space at either end may belong to the password.
QStringList RemoteProfilesPanel::currentRow() const
{
    QStringList r(profileTable::kColumns);
    r[0] = m_name->text().trimmed();
    r[1] = m_host->text().trimmed();
    r[2] = kProtocolValues.value(m_protocol->currentIndex(), profileTable::kSftp);
    r[3] = m_user->text().trimmed();
    r[4] = m_password->text();
    r[5] = m_port->text().trimmed();
    r[6] = m_startFolder->text().trimmed();
    r[7] = m_columns->text().trimmed();
    r[8] = m_favourites->text().trimmed();
    r[9] = m_savePassword->isChecked() ? QStringLiteral("11") : QStringLiteral("10");
    r[10] = m_runPrograms.value(0);
    r[11] = m_runPrograms.value(1);
    r[12] = m_siteUrl->text().trimmed();
    r[13] = m_rootPath->text().trimmed();
    r[14] = m_passive->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    r[15] = m_ascii->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    r[16] = m_timeout->text().trimmed();
    r[17] = m_proxyHost->text().trimmed();
    r[18] = m_proxyUser->text().trimmed();
    r[19] = m_proxyPassword->text();
    r[20] = m_proxyPort->text().trimmed();
    r[21] = m_proxyType->currentText();
    return r;
}

// Checks the form, then replaces or adds the row, and returns true only when the table was
// changed. Each refusal comes before the first write, so a rejected form leaves the table as it
// was.
bool RemoteProfilesPanel::saveProfile()
{
    if (!m_services.rows)
        return false;
    QStringList r = currentRow();
    // The checks run in this order and stop at the first missing value.
    if (isMissingValue(r[0], QStringLiteral("Kapcsolat neve")) || isMissingValue(r[1], QStringLiteral("Kiszolgáló"))
        || isMissingValue(r[3], QStringLiteral("Felhasználónév")))
        return false;
    QVector<QStringList>& rows = *m_services.rows;
    const int named = profileTable::findByName(rows, r[0]);
    // A shown profile keeps its row when renamed; a name another profile has is refused.
    const int shown = m_editing ? profileTable::findByName(rows, m_shownName) : -1;
    // With A in row 0 and B in row 1, renaming the shown A to B gives named 1 and shown 0 and is
    // refused. Renaming it to C gives named -1 and replaces row 0. A new profile called A has
    // shown -1 against named 0 and is refused too.
    if (named >= 0 && named != shown) {
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(5), QStringLiteral("\n")), MessageLevel::Plain);
        return false;
    }
    // Text that is not a number, zero and negative values all end as 5000 and do not stop the
    // save.
    qint32 timeout = 5000;
    if (!parseIntOrWarn(r[16], QStringLiteral("Válaszidő"), timeout) || timeout <= 0)
        timeout = 5000;
    r[16] = QString::number(timeout);
    if (shown >= 0) {
        rows[shown] = r;
    } else if (rows.size() == 1 && rows.front().value(0).isEmpty()) {
        rows.front() = r;
    } else {
        rows.append(r);
    }
    // The form takes over the corrected value. From here it counts as showing the saved row, so a
    // second save replaces that row and does not collide with its own name.
    m_timeout->setText(r[16]);
    m_editing = true;
    m_shownName = r[0];
    refillList(r[0]);
    emit profilesSaved();
    return true;
}

// Empties the form for a profile that has no row yet. The protocol stays as chosen, and so do the
// boxes that hide the passwords.
void RemoteProfilesPanel::newProfile()
{
    for (QLineEdit* e : {m_name, m_host, m_user, m_password, m_port, m_startFolder, m_columns, m_favourites, m_siteUrl, m_rootPath,
                         m_proxyHost, m_proxyUser, m_proxyPassword, m_proxyPort})
        e->clear();
    m_timeout->setText(QStringLiteral("5000"));
    m_savePassword->setChecked(false);
    m_passive->setChecked(true);
    m_ascii->setChecked(false);
    m_proxyType->setCurrentIndex(0);
    m_runPrograms.clear();
    // Runs after the fields are cleared, otherwise the default port it enters would be wiped
    // again.
    protocolChanged();
    m_host->setFocus();
    // With no shown row, the next save adds a profile and refuses a name that already exists.
    m_editing = false;
    m_shownName.clear();
}

// A user "anna" on the server "web1" gives "anna@web1", replacing the name typed so far.
void RemoteProfilesPanel::nameFromSite()
{
    m_name->setText(m_user->text().trimmed() + QLatin1Char('@') + m_host->text().trimmed());
}

// Replaces the typed columns with the default set for the chosen protocol, of which there is one
// for the FTP kind and one for the others.
void RemoteProfilesPanel::defaultColumns()
{
    m_columns->setText(profileTable::defaultColumns(profileTable::isFtp(kProtocolValues.value(m_protocol->currentIndex()))));
}

// Picking a protocol overwrites the port, even one typed by hand, so a special port has to be
// entered after the protocol.
void RemoteProfilesPanel::protocolChanged()
{
    m_port->setText(profileTable::defaultPort(kProtocolValues.value(m_protocol->currentIndex())));
}

// Connects the profile selected in the list, by its name. Values typed into the form but not saved
// play no part.
void RemoteProfilesPanel::connectSelected()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    emit connectWanted(name);
    host().dialog()->close();
}

// Without a recent list behind the panel the page opens empty.
void RemoteProfilesPanel::editRecent()
{
    m_recent->setPlainText(m_services.recent ? m_services.recent->recentProfiles().join(QLatin1Char('\n')) : QString());
    m_pages->setCurrentIndex(1);
}

// Takes one name a line, trimmed, skipping blank lines and keeping the first of equal names: the
// lines "b", "a" and " b" give b, a. Emptying the page therefore sets an empty list.
void RemoteProfilesPanel::takeRecent()
{
    QStringList names;
    for (const QString& line : m_recent->toPlainText().split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    if (m_services.recent)
        m_services.recent->setRecentProfiles(names);
    m_others->setCurrentIndex(0);
    m_pages->setCurrentIndex(0);
}

// The kind is the index in the m_others box: 2 reads a folder of sessions, 3 and 4 read a chosen
// ini file. A missing dialog function gives an empty path and ends the import just as cancelling
// does.
void RemoteProfilesPanel::importFrom(int kind)
{
    if (!m_services.rows)
        return;
    QList<profileTable::Imported> found;
    if (kind == 2) {
        const QString folder =
            m_services.askText ? m_services.askText(nrv::texts().word(7), nrv::texts().word(14), m_services.sshSessionsFolder) : QString();
        // The typed folder must exist; otherwise the import ends without a message and the table
        // stays unchanged.
        if (folder.trimmed().isEmpty() || !QFileInfo(folder.trimmed()).isDir())
            return;
        found = profileTable::readSshSessions(folder.trimmed());
    } else {
        const QString file =
            m_services.askFile ? m_services.askFile(kind == 3 ? QStringLiteral("wcx_ftp.ini") : QStringLiteral("WinSCP.ini")) : QString();
        if (file.isEmpty())
            return;
        found = kind == 3 ? profileTable::readFtpConnectionsIni(file) : profileTable::readSessionsIni(file);
    }
    QString report;
    for (const profileTable::Imported& p : found) {
        // Each profile is merged on its own, so one that fails does not hold up the rest and gets
        // its own line in the report.
        const profileTable::Stored result = profileTable::merge(*m_services.rows, p);
        QString state;
        switch (result) {
        case profileTable::Stored::Added:
            // Each state text brings its closing bracket with it, to match the " (" that the
            // report line adds after the name.
            state = nrv::texts().word(3) + QLatin1Char(')');
            break;
        case profileTable::Stored::Updated:
            state = nrv::texts().word(70) + QLatin1Char(')');
            break;
        case profileTable::Stored::Failed:
            state = nrv::texts().word(4) + QStringLiteral("!)");
            break;
        }
        report += p.name + QStringLiteral(" (") + state + QLatin1Char('\n');
    }
    if (kind != 2 && !QFileInfo::exists(m_services.connectionsFile))
        emit profilesSaved();
    if (!report.isEmpty())
        nrv::messages().showInfo(report.trimmed(), MessageLevel::Information);
    // The selected name is copied before refillList clears the list, so the same profile can be
    // selected again among the new names.
    refillList(selectedName());
}

// Uses the box as a menu: an action runs and the box returns to its title. Resetting the index
// from code does not emit activated, so this does not call itself.
void RemoteProfilesPanel::otherAction(int index)
{
    switch (index) {
    case 1:
        editRecent();
        // Leaves without the reset, because takeRecent puts the box back to its title when the
        // second page is confirmed.
        return;
    case 2:
    case 3:
    case 4:
        importFrom(index);
        break;
    case 5:
        emit openWanted(m_services.connectionsFile);
        host().dialog()->close();
        break;
    default:
        break;
    }
    m_others->setCurrentIndex(0);
}
