/*
 * Edits the user commands in a form and writes them to the command table. The constructor builds
 * the controls and looks them up by name, and prepareAtCreation() fills the fixed lists and
 * connects the signals. Choosing an entry loads its row into the fields through commandChosen();
 * saveCommand() collects the fields into a row again and deleteCommand() removes it, both telling
 * others with commandSaved. m_loadedName and m_loadedKey remember what was loaded, so that a
 * rename or an unchanged hot key can be recognised. The variable expansion used for programs and
 * folders is here too.
 */
#include "tools/userprograms/UserProgramsPanel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/CommandNames.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/OptionsUi.h"
#include "core/panels/PanelForm.h"
#include "tools/userprograms/UserCommandTable.h"
#include "utils/ColorTexts.h"
#include "core/ProgramFolders.h"
#include "utils/TextPlaces.h"

using C = UserCommandTable;

namespace {
using R = FormRow;
// Placeholder that stands for the buffer file among the parameters.
const QString kBuffer = QStringLiteral("$Pufferfile$");

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QString();
}

void setText(QLineEdit* e, const QString& t)
{
    e->setText(t);
    e->end(false);
}
} // namespace

// Replaces a leading "~/" by the home folder and each %NAME% by the environment variable's value.
// With HOME set to /home/u, "%HOME%/bin" gives "/home/u/bin". Text that names no set variable
// stays as written, percent signs included. Values go into a separate result that is not scanned,
// so a "%" inside a value is not expanded again.
QString expandWindowsFolderVariables(const QString& text)
{
    QString out = text;
    if (out.startsWith(QLatin1String("~/")))
        out = QDir::homePath() + out.mid(1);
    // "%NAME%": a letter or "_", then letters, digits and "_".
    const auto isNameChar = [](QChar c, bool first) {
        // Plain ASCII only, and no digit in first place, so "%1a%" is not taken for a name.
        return c == u'_' || (c.unicode() < 128 && (c.isLetter() || (!first && c.isDigit())));
    };
    QString result;
    qsizetype last = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out.at(i) != u'%')
            continue;
        qsizetype end = i + 1;
        while (end < out.size() && isNameChar(out.at(end), end == i + 1))
            ++end;
        // Not a name, or no closing sign. The scan goes on with the next character, so a later "%"
        // can still open one: in "%a b%HOME%" the first sign is left alone and HOME is expanded.
        if (end == i + 1 || end >= out.size() || out.at(end) != u'%')
            continue;
        result += out.mid(last, i - last);
        const QString name = out.mid(i + 1, end - i - 1);
        // The name as written is tried first, then in capitals, since environment names are
        // case-sensitive on Unix: "%home%" finds HOME. An empty variable is treated like one that
        // is not set.
        QByteArray value = qgetenv(name.toLocal8Bit().constData());
        if (value.isEmpty())
            value = qgetenv(name.toUpper().toLocal8Bit().constData());
        result += value.isEmpty() ? out.mid(i, end - i + 1) : QString::fromLocal8Bit(value);
        // Both positions move past the closing sign, so it cannot serve as the opening sign of
        // another name.
        last = end + 1;
        i = end;
    }
    return result + out.mid(last);
}

// Only builds and finds the controls; they react to the user once prepareAtCreation() has
// connected them.
UserProgramsPanel::UserProgramsPanel(InputPanelHost& host, UserCommandTable& table, CommandNames& commands, ActiveDocument& document,
                                     DocumentOpener& opener)
    : InputPanel(host), m_table(table), m_commands(commands), m_document(document), m_opener(opener)
{
    // The second text of each row is the control's object name. The lookups below, and those in
    // prepareAtCreation(), use the same names, so a rename has to be made in both places.
    buildForm(this,
              {
                  {R::Combo, "cusers", "Felhasználói programok:"},
                  {R::Edit, "edtusername", "@lbl_userrun0 A menüpont neve:"},
                  {R::Radio, "chk_userprogram", "Futtatandó állomány"},
                  {R::Radio, "chk_userfile", "Megnyitás a társított programmal"},
                  {R::Edit, "edtuserprog", "Program:"},
                  {R::Buttons, "btnuserprog=Tallózás...,btnuserprog2=Megnyitás"},
                  {R::Edit, "edtuserpars", "Paraméterek:"},
                  {R::Buttons, "btn_user1=Paraméterek törlése"},
                  {R::Label, "lbl_userpars", nullptr},
                  {R::Edit, "edtuserdir", "@lbl_userrun2 Indítás helye:"},
                  {R::Buttons, "btnuserdir=Mappa..."},
                  {R::Edit, "edtusericon", "@lbl_userrun5 Ikon állománya:"},
                  {R::Buttons, "btnusericon=..."},
                  {R::HotKey, "hkuser", "Gyorsbillentyű:"},
                  {R::CheckGroup, "chk_usercapture", "Parancssori kimenet megjelenítése"},
                  {R::Check, "chk_usercapture2", "Kimenet átalakítása OEM kódlapról"},
                  {R::Check, "chk_usercapture3", "Magyarázó keret indításkor és befejezéskor"},
                  {R::End},
                  {R::Check, "chk_userwinshow", "A program ablakának megjelenítése"},
                  {R::Check, "chk_userthread", "Kimenet figyelése külön szálon"},
                  {R::Check, "chk_showactionulist", "Mindig szerepeljen a visszahívható parancsok között"},
                  {R::Check, "chk_userbufferfile", "Pufferállomány"},
                  {R::Edit, "edtuserbufferfile", "Pufferállomány:"},
                  {R::Edit, "edtuserbufferfilecontent", "Puffer tartalma:"},
                  {R::Combo, "lstbufercharset", "Kódolás:"},
                  {R::Label, "lbl_color18", nullptr},
                  {R::Label, "lbl_userrun3", nullptr},
                  {R::Buttons, "btn_user2=Beviteli mezők ürítése,btn_user3=Törlés,btnsave05,btncancel39"},
              },
              true);
    // The placeholder labels, three to a row, inserted into the fields by a click.
    auto holder = controls::control<QLabel>(this, "lbl_userpars");
    // Each text must begin with its placeholder followed by a space: eventFilter() inserts what
    // stands before the first space, so "$f - Fájlnév" inserts "$f".
    static const char* const caps[] = {"$n - Fájlnév útvonallal",
                                       "$f - Fájlnév",
                                       "$F - Fájlnév kit. nélkül",
                                       "$p - Útvonal",
                                       "$e - Kiterjesztés",
                                       "$s - Indítás könyvtára",
                                       "$r - Sorszám",
                                       "$c - Oszlop",
                                       "$w - Aktuális kurzor szó",
                                       "$? - Paraméter bekérés",
                                       "$m - Aktuális egér szó",
                                       "$t - Kijelölt szöveg",
                                       "$S - Aktuális szövegstílus",
                                       "$l - Aktuális sor",
                                       "$T - Teljes dokumentum"};
    auto grid = new QGridLayout(holder);
    // The holder is a label, whose own size knows nothing of the grid: the grid sets its minimum,
    // so that no placeholder ("$S", "$T") is cut.
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    // The bound is the number of captions above and must follow it. Three to a row: i = 7 goes to
    // row 2, column 1, counted from 0, and is named lbl_userpar8.
    for (int i = 0; i < 15; ++i) {
        auto l = new QLabel(QString::fromUtf8(caps[i]), holder);
        // eventFilter() recognises the labels by the start of this name.
        l->setObjectName(QStringLiteral("lbl_userpar%1").arg(i + 1));
        l->setCursor(Qt::PointingHandCursor);
        l->setForegroundRole(QPalette::Link); // readable in light and dark palettes
        l->installEventFilter(this);
        grid->addWidget(l, i / 3, i % 3);
    }
    grid->activate(); // the holder's least size is known before the page is first sized

    // Found once and kept for the other methods; this has to come after buildForm(), which creates
    // them.
    m_list = controls::control<QComboBox>(this, "cusers");
    m_name = controls::control<QLineEdit>(this, "edtusername");
    m_isProgram = controls::control<QRadioButton>(this, "chk_userprogram");
    m_isFile = controls::control<QRadioButton>(this, "chk_userfile");
    m_program = controls::control<QLineEdit>(this, "edtuserprog");
    m_params = controls::control<QLineEdit>(this, "edtuserpars");
    m_folder = controls::control<QLineEdit>(this, "edtuserdir");
    m_icon = controls::control<QLineEdit>(this, "edtusericon");
    m_hotKey = controls::control<QKeySequenceEdit>(this, "hkuser");
    m_capture = controls::control<QGroupBox>(this, "chk_usercapture");
    m_captureOem = controls::control<QCheckBox>(this, "chk_usercapture2");
    m_captureFrame = controls::control<QCheckBox>(this, "chk_usercapture3");
    m_showWindow = controls::control<QCheckBox>(this, "chk_userwinshow");
    m_thread = controls::control<QCheckBox>(this, "chk_userthread");
    m_listAlways = controls::control<QCheckBox>(this, "chk_showactionulist");
    m_bufferFile = controls::control<QCheckBox>(this, "chk_userbufferfile");
    m_bufferFileName = controls::control<QLineEdit>(this, "edtuserbufferfile");
    m_bufferContent = controls::control<QLineEdit>(this, "edtuserbufferfilecontent");
    m_bufferCharset = controls::control<QComboBox>(this, "lstbufercharset");
    m_save = controls::control<QPushButton>(this, "btnsave05");
    m_delete = controls::control<QPushButton>(this, "btn_user3");
    // Which of the two fields takes the placeholders: the one that had the focus last.
    m_params->installEventFilter(this);
    m_bufferContent->installEventFilter(this);
}

// Serves the placeholder labels and the two fields that can receive them. It passes each event on
// to the base class, so the fields keep their normal focus handling.
bool UserProgramsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName().startsWith(QLatin1String("lbl_userpar"))) {
        if (auto l = qobject_cast<QLabel*>(watched))
            insertPlaceholder(l->text().section(QLatin1Char(' '), 0, 0));
    } else if (event->type() == QEvent::FocusIn) {
        // The flag keeps its value when the focus goes elsewhere, so a click on a label still
        // knows which field was used last.
        if (watched == m_bufferContent)
            m_contentHadFocus = true;
        else if (watched == m_params)
            m_contentHadFocus = false;
    }
    return InputPanel::eventFilter(watched, event);
}

// Appends at the end of the field, not at the cursor.
void UserProgramsPanel::insertPlaceholder(const QString& token)
{
    QLineEdit* target = m_contentHadFocus ? m_bufferContent : m_params;
    target->setText(target->text() + token);
    target->end(false);
}

// Suggests a buffer file beside the open document, for /home/u/a.txt the path
// /home/u/nrvbuffer.txt, or in the data folder when the document has no file.
QString UserProgramsPanel::defaultBufferFile() const
{
    const QString file = m_document.fileName();
    QString dir = file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
    if (dir.isEmpty())
        dir = ProgramFolders::dataDir();
    // A root folder already ends with a slash, so one is added only where needed.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("nrvbuffer.txt");
}

// Rebuilds the list from the table and selects the former entry again by its text. If that command
// is gone, findText() gives -1 and qMax turns it into entry 0, the one for a new command. Signals
// are blocked because clearing and refilling would run commandChosen() and overwrite the fields on
// the way; a caller that wants the fields loaded calls it itself.
void UserProgramsPanel::fillCommandList()
{
    QSignalBlocker block(m_list);
    const QString kept = m_list->currentText();
    m_list->clear();
    m_list->addItem(QStringLiteral("< ") + nrv::texts().word(79) + QStringLiteral(" >"));
    m_list->addItems(m_table.names());
    m_list->setCurrentIndex(qMax(0, m_list->findText(kept)));
}

// Refreshes the list first, so the result includes commands added since the panel was last shown.
// The entry for a new command comes first.
QStringList UserProgramsPanel::listedCommands()
{
    fillCommandList();
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->itemText(i);
    return out;
}

// Setting the index loads the fields through the connected signal. If the entry is already the
// current one no signal comes, and the fields stay as they are.
bool UserProgramsPanel::chooseCommand(const QString& entry)
{
    const int index = m_list->findText(entry);
    if (index < 0)
        return false;
    m_list->setCurrentIndex(index);
    return true;
}

// Following the output, capturing it and the buffer file make sense only for a program started by
// the runner, not for a file opened by its associated program.
void UserProgramsPanel::programKindChanged()
{
    const bool program = m_isProgram->isChecked();
    m_thread->setEnabled(program);
    m_capture->setEnabled(program);
    m_bufferFile->setEnabled(program);
    if (!program) {
        // Disabling is not enough: saveCommand() reads the check marks whether or not the controls
        // are enabled.
        m_thread->setChecked(false);
        m_capture->setChecked(false);
        m_bufferFile->setChecked(false);
    }
}

void UserProgramsPanel::bufferFileToggled()
{
    const bool buffer = m_bufferFile->isChecked();
    // A buffer file needs a followed run, because the runner writes and reads it only for those.
    // The thread box is therefore ticked and locked while the buffer is on.
    m_thread->setEnabled(!buffer);
    m_thread->setChecked(buffer);
    if (!m_params->text().contains(kBuffer))
        setText(m_params, m_params->text() + kBuffer);
}

// Loads the chosen row into the fields, or prepares for a new command at entry 0. Before the
// connections are made or while the list's signals are blocked, it has to be called directly.
void UserProgramsPanel::commandChosen()
{
    const int index = qMax(0, m_list->currentIndex());
    // More than looks: saveCommand() takes the hidden button as the sign of a new command.
    m_delete->setVisible(index > 0);
    if (index == 0) {
        // A new command: only the name goes, and the name loaded before is forgotten, so
        // that saving cannot take it out of the list.
        m_name->clear();
        m_loadedName.clear();
        m_loadedKey.clear();
        m_save->setText(nrv::texts().word(9));
        m_isFile->setChecked(true);
        // Called directly because setChecked() sends no signal when the button was already
        // checked.
        programKindChanged();
        return;
    }
    const int row = m_table.find(m_list->currentText());
    if (row < 0)
        return;
    // Columns are indexed without a range check; this relies on store() having padded the row to
    // full length.
    const QStringList r = m_table.row(row);
    m_name->setText(r[C::Name]);
    // Kept apart from the edit field, so that after the user changes the name, saving and deleting
    // still know which row is meant.
    m_loadedName = r[C::Name];
    setText(m_program, r[C::Program]);
    setText(m_params, r[C::Params]);
    setText(m_folder, r[C::Dir]);
    // The portable form is used for reading and writing alike, so the stored key does not depend
    // on the language of the interface.
    m_hotKey->setKeySequence(QKeySequence(r[C::HotKey], QKeySequence::PortableText));
    m_loadedKey = r[C::HotKey];
    m_capture->setChecked(r[C::Capture] == QLatin1String("1"));
    m_showWindow->setChecked(r[C::WinShow] == QLatin1String("1"));
    m_captureOem->setChecked(r[C::Oem] == QLatin1String("1"));
    m_captureFrame->setChecked(r[C::Frame] == QLatin1String("1"));
    m_thread->setChecked(r[C::Thread] == QLatin1String("1"));
    m_listAlways->setChecked(r[C::ListAlways] == QLatin1String("1"));
    m_save->setText(nrv::texts().word(66));
    setText(m_icon, r[C::Icon]);
    m_isProgram->setChecked(true);
    // An empty flag stands for a file opened with its associated program.
    if (r[C::IsProgram].isEmpty())
        m_isFile->setChecked(true);
    {
        // Blocked because bufferFileToggled() would change the parameters just loaded from the
        // row.
        QSignalBlocker block(m_bufferFile);
        m_bufferFile->setChecked(!r[C::BufferFile].isEmpty());
    }
    // The default path is only a suggestion in the field; it is stored when the buffer box is
    // ticked at saving.
    setText(m_bufferFileName, r[C::BufferFile].isEmpty() ? defaultBufferFile() : r[C::BufferFile]);
    setText(m_bufferContent, r[C::BufferContent]);
    const QString v = r[C::BufferCharset].toLower();
    // The numbers are positions in the list filled by prepareAtCreation(), so "UTF16LSB" gives 3.
    // An empty or unknown value falls back to 0, "Auto". The order in both places must agree.
    const int i = v == QLatin1String("ansi") ? 1
        : v == QLatin1String("utf8")         ? 2
        : v == QLatin1String("utf16lsb")     ? 3
        : v == QLatin1String("utf16msb")     ? 4
                                             : 0;
    m_bufferCharset->setCurrentIndex(i);
    programKindChanged();
    // programKindChanged() has just enabled the thread box for a program, and the blocked signal
    // did not lock it, so the lock is set again here. The order of the two steps matters.
    if (m_bufferFile->isChecked()) {
        m_thread->setEnabled(false);
        m_thread->setChecked(true);
    }
}

// Checks the fields, stores the row and closes the dialog. On a refusal it returns false with the
// dialog still open and the table unchanged.
bool UserProgramsPanel::saveCommand()
{
    Messages& msg = nrv::messages();
    const QString name = m_name->text().trimmed();
    const QString loaded = m_loadedName;
    // Set only on a rename: "a" changed to "b" passes "a", so that its row is replaced. With an
    // unchanged name it is empty and store() finds the row by the name itself.
    const QString oldName = loaded != name ? loaded : QString();
    const QString dir = m_folder->text();
    // Just a warning: the folder may be created later, and saving goes on.
    if (!dir.isEmpty() && !QDir(expandWindowsFolderVariables(dir)).exists())
        msg.showBox(nrv::texts().message(71) + QLatin1Char('\n') + dir);
    // isHidden() tells what commandChosen() set. isVisible() would also be false whenever the
    // dialog itself is not on screen.
    const bool existing = !m_delete->isHidden();
    if (!existing) {
        // A new command may not take the name of a built-in operation or of another command. For
        // an existing one, store() checks the name against the table.
        if (name.isEmpty() || m_commands.operationNames().contains(name) || m_table.find(name) >= 0) {
            msg.showBox(fillPlaces(nrv::texts().message(5), QStringLiteral("\n")));
            return false;
        }
    }
    const QString key = m_hotKey->keySequence().toString(QKeySequence::PortableText);
    // Only a key that differs from the loaded one is looked up. On a conflict the message names
    // its present holder and the focus goes to the key field.
    if (!key.isEmpty() && key != m_loadedKey) {
        const QString owner = m_commands.keyHolder(key);
        if (!owner.isEmpty() && owner != QLatin1String("1")) {
            const QString m = fillPlaces(nrv::texts().message(12), {owner, QStringLiteral("\n")});
            msg.showBox(m);
            m_hotKey->setFocus();
            return false;
        }
    }
    // Starts with an empty string for every column; each is then assigned by its index, so the
    // order of the lines below is free.
    QStringList fields(C::ColumnCount);
    fields[C::Name] = name;
    fields[C::Program] = m_program->text();
    fields[C::Params] = m_params->text();
    fields[C::Dir] = dir;
    fields[C::HotKey] = key;
    fields[C::Capture] = flag(m_capture->isChecked());
    fields[C::WinShow] = flag(m_showWindow->isChecked());
    fields[C::Oem] = flag(m_captureOem->isChecked());
    // The colour dialog's colour; the colour of a user command is black until that dialog exists.
    fields[C::Color] = colorToHtmlHex(0);
    fields[C::Frame] = flag(m_captureFrame->isChecked());
    fields[C::Icon] = m_icon->text();
    fields[C::Thread] = flag(m_thread->isChecked());
    fields[C::ListAlways] = flag(m_listAlways->isChecked());
    fields[C::IsProgram] = flag(m_isProgram->isChecked());
    // The empty name is the stored form of "no buffer file"; there is no separate flag for it, and
    // the runner tests just this column.
    fields[C::BufferFile] = m_bufferFile->isChecked() ? m_bufferFileName->text() : QString();
    fields[C::BufferContent] = m_bufferContent->text();
    fields[C::BufferCharset] = m_bufferCharset->currentText();
    const QString error = m_table.store(fields, existing ? 2 : 1, oldName);
    if (!error.isEmpty()) {
        msg.showBox(error);
        return false;
    }
    {
        QSignalBlocker block(m_list);
        // The list is brought up to date without signals, so the fields are not loaded again.
        // After a rename the old entry is taken out and the new name goes to the end. Entry 0 is
        // never removed, hence the test for a position above 0.
        if (name != loaded && !loaded.isEmpty()) {
            const int at = m_list->findText(loaded);
            if (at > 0)
                m_list->removeItem(at);
        }
        if (m_list->findText(name) < 0)
            m_list->addItem(name);
        m_list->setCurrentIndex(m_list->findText(name));
    }
    // Both now describe the stored row, before listeners of commandSaved are called.
    m_loadedName = name;
    m_loadedKey = key;
    emit commandSaved();
    host().dialog()->close();
    return true;
}

void UserProgramsPanel::deleteCommand()
{
    // The question is the button's tooltip in quotes with an exclamation mark, so a change to the
    // tooltip changes this dialog too.
    const QString q = QLatin1Char('"') + m_delete->toolTip() + QStringLiteral("!\"");
    if (nrv::messages().ask(q, Question::OkCancel) != Answer::Ok)
        return;
    // Removes the command that was loaded, whatever the name field says now.
    m_table.remove(m_loadedName);
    emit commandSaved();
    const int at = m_list->findText(m_loadedName);
    {
        QSignalBlocker block(m_list);
        if (at > 0)
            m_list->removeItem(at);
        // The index changes silently and commandChosen() is called once below. That call clears
        // m_loadedName, so the list entry had to be found before it.
        m_list->setCurrentIndex(0);
    }
    commandChosen();
}

void UserProgramsPanel::showCommands(bool modal)
{
    fillCommandList();
    // fillCommandList() sends no signal, so the fields have to be loaded here before the dialog
    // opens.
    commandChosen();
    runOnDialog(QStringLiteral("Felhasználói programok"), QStringLiteral("user_event"), modal);
}

// Names the command that Enter carries out, the save button's click, or nothing while a hot key is
// being typed.
PanelCommand UserProgramsPanel::enterCommand(Qt::KeyboardModifiers) const
{
    // The hot-key box keeps Enter for itself.
    QWidget* focus = host().dialog()->focusWidget();
    // The key editor contains a line edit of its own, which may be the widget that really has the
    // focus; comparing with m_hotKey alone would not notice that.
    if (focus && (focus == m_hotKey || m_hotKey->isAncestorOf(focus)))
        return {};
    return {QStringLiteral("btnsave05Click"), QString()};
}

// Fills the lists before connecting the signals. The other way round, adding the first entry would
// already run commandChosen().
void UserProgramsPanel::prepareAtCreation()
{
    // Hints from the neighbouring labels, as text without the colon.
    auto label = [this](const char* n) { return controls::control<QLabel>(this, n); };
    m_name->setToolTip(controls::captionWithoutColon(label("lbl_userrun0")));
    if (const QString hint = m_isProgram->toolTip(); !hint.isEmpty())
        m_program->setToolTip(hint);
    label("lbl_userrun0")->setToolTip(QStringLiteral("Az esemény egyedi azonosítója (nem lehet két esemény ugyanolyan névvel)"));
    m_icon->setToolTip(controls::captionWithoutColon(label("lbl_userrun5")));
    label("lbl_userrun3")->setText(nrv::texts().word(98));
    if (m_list->count() == 0)
        m_list->addItem(QStringLiteral("< ") + nrv::texts().word(79) + QStringLiteral(" >"));
    // The order is fixed by the positions used in commandChosen(), and the texts are what gets
    // stored; encodeBuffer() compares them in lower case.
    if (m_bufferCharset->count() == 0)
        m_bufferCharset->addItems({QStringLiteral("Auto"), QStringLiteral("Ansi"), QStringLiteral("UTF8"), QStringLiteral("UTF16LSB"),
                                   QStringLiteral("UTF16MSB")});
    // Also the text of the question asked by deleteCommand().
    m_delete->setToolTip(QStringLiteral("Biztosan törlöd a kiválasztott eseményt"));
    m_save->setText(nrv::texts().word(9));

    auto click = [this](const char* name, auto f) {
        connect(controls::control<QAbstractButton>(this, name), &QAbstractButton::clicked, this, f);
    };
    connect(m_list, &QComboBox::currentIndexChanged, this, &UserProgramsPanel::commandChosen);
    connect(m_save, &QPushButton::clicked, this, [this] { saveCommand(); });
    connect(m_delete, &QPushButton::clicked, this, &UserProgramsPanel::deleteCommand);
    // Empties the inputs but leaves m_loadedName alone, so an existing command stays the one being
    // edited. Saving it without a name is refused by store().
    click("btn_user2", [this] {
        for (QLineEdit* e : {m_name, m_program, m_params, m_folder})
            setText(e, QString());
        m_hotKey->clear();
    });
    click("btn_user1", [this] {
        m_params->clear();
        m_params->setFocus();
    });
    // Both radio buttons are connected, so one switch can run the slot twice. It works from the
    // state of m_isProgram alone, so the repeat gives the same result.
    connect(m_isProgram, &QAbstractButton::toggled, this, &UserProgramsPanel::programKindChanged);
    connect(m_isFile, &QAbstractButton::toggled, this, &UserProgramsPanel::programKindChanged);
    connect(m_bufferFile, &QAbstractButton::toggled, this, &UserProgramsPanel::bufferFileToggled);
    click("btnuserprog", [this] {
        const QString cur = expandWindowsFolderVariables(m_program->text());
        // The dialog opens in the folder of the current program, with variables expanded for the
        // lookup only. If that folder does not exist, an empty start folder is passed.
        const QString dir = QFileInfo(cur).absolutePath();
        const QString f = userInput::pickFile(nrv::texts().word(7), QDir(dir).exists() ? dir : QString(),
                                              nrv::texts().general(288) + QStringLiteral(" (*.sh, *)|*.sh;*|")
                                                  + fillPlaces(nrv::texts().general(131), QStringLiteral(" (*.*)|*.*|")),
                                              false);
        // An empty result leaves the field as it was.
        if (!f.isEmpty())
            setText(m_program, f);
    });
    click("btnuserdir", [this] {
        QString cap = controls::control<QLabel>(this, "lbl_userrun2")->text().trimmed();
        // The label's own colon is removed before one is added, so the caption has exactly one
        // whether or not the label ends with it.
        if (cap.endsWith(QLatin1Char(':')))
            cap.chop(1);
        const QString f = userInput::pickFolder(cap + QLatin1Char(':'), m_folder->text());
        if (!f.isEmpty())
            setText(m_folder, f);
    });
    click("btnuserprog2", [this] { m_opener.openFile(m_program->text()); });
    // The icon file: pictures of the formats the menus show, starting in the current icon's folder.
    click("btnusericon", [this] {
        const QString dir = QFileInfo(m_icon->text()).absolutePath();
        const QString f = userInput::pickFile(controls::captionWithoutColon(controls::control<QLabel>(this, "lbl_userrun5")),
                                              !m_icon->text().isEmpty() && QDir(dir).exists() ? dir : QString(),
                                              nrv::texts().general(251) + QStringLiteral("|*.ico;*.png;*.svg|"), false);
        if (!f.isEmpty()) {
            setText(m_icon, f);
            m_icon->setCursorPosition(int(m_icon->text().size()));
        }
    });
}
