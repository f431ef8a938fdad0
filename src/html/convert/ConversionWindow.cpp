/*
 * Builds the conversion dialog and runs its conversions: one text from the editor or clipboard, or
 * a list of files, goes to a new document, the clipboard, the active document or files. prepare
 * sets the controls for a mode; run checks them, fetches the source, offers a preview and then
 * uses deliver for one text or runFiles for the list. Both get their result from converted. The
 * source and target lists are paired by row, so code that changes one must keep the other in step.
 * Settings are read when the dialog is built and stored when it finishes.
 */
#include "html/convert/ConversionWindow.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "core/messages/DisplayTextRules.h"
#include "core/settings/Settings.h"
#include "documents/text/TextReader.h"
#include "editor/commands/AccentConverter.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "html/convert/HtmlToText.h"
#include "html/export/HighlightedHtml.h"
#include "html/tagdialogs/TagPanel.h"
#include "platform/DesktopLauncher.h"
#include "utils/AtomicFile.h"
#include "utils/ReferenceTables.h"
#include "core/widgets/NamedWidget.h"

namespace {
// Ends lines inside the messages of this window. The character set list is split at it too, so it
// has to match the breaks that charsetList uses.
const QString kConversionLineBreak = QStringLiteral("\r\n");
// Only this many lines are converted for a preview, so options that depend on the text, such as a
// title from its first characters, see no more than that part.
constexpr int kPreviewLines = 50;

using controls::named;

// One character is all the field takes, because each count fills a single position of the option
// string. Counts therefore range from 0 to 9, and checkNumber in run turns away an empty field or
// a letter.
QLineEdit* digitField(const char* name, const QString& value)
{
    auto* e = named(new QLineEdit(value), name);
    e->setMaxLength(1);
    e->setMaximumWidth(32);
    return e;
}

// Makes a control's caption fit for a message: the & that marks a shortcut letter and the colons
// at the end go, so "Megadottak:" becomes "Megadottak". Colons inside the caption stay.
QString withoutColon(QString caption)
{
    caption.remove(QLatin1Char('&'));
    while (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}

// A clipboard without any data object counts as having no text. prepare uses the answer to enable
// the clipboard source, and readSourceText asks again because the content may have changed in
// between.
bool clipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// Moves from LF to LF, setting `at` just behind each one. For three lines "a", "b", "c" and a
// count of 2, `at` goes to 2, then 4, and the first four characters are returned. With fewer
// breaks than asked for, indexOf gives -1, the loop ends and the whole text comes back. Lines that
// end in CR alone are not told apart.
QString firstLines(const QString& text, int count)
{
    qsizetype at = 0;
    for (int n = 0; n < count && at >= 0; ++n) {
        at = text.indexOf(QLatin1Char('\n'), at);
        if (at >= 0)
            ++at;
    }
    return at < 0 ? text : text.left(at);
}

// UTF-16 little-endian behind its byte-order mark, as the target files are written.
QByteArray utf16WithMark(const QString& text)
{
    // The length is given because the mark is raw bytes, not text. Each UTF-16 unit adds two
    // bytes, so "ab" makes 2 + 4 = 6 bytes without a closing zero; an empty text leaves only the
    // mark.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}
} // namespace

// Lays out two pages in m_pages: index 0 holds the settings, index 1 the progress bar with its
// stop button. run, previewAccepted and runFiles switch between them by these numbers. The build
// methods fill the member pointers, so they all have to run before loadSettings touches the
// controls at the end.
ConversionWindow::ConversionWindow(Services services, QWidget* parent) : QDialog(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("pKonvert"));
    m_pages = named(new QStackedWidget, "pcKonvert");
    auto* settingsPage = named(new QWidget, "pcKonvert1");
    auto* columns = new QHBoxLayout(settingsPage);
    auto* left = new QVBoxLayout;
    // The source group comes first: buildDestinationGroup copies the caption and tooltip of
    // m_fromFiles, which buildSourceGroup creates.
    left->addWidget(buildSourceGroup());
    left->addWidget(buildDestinationGroup());
    columns->addLayout(left, 2);
    auto* right = new QVBoxLayout;
    // The pages are added in the order of Mode's values, since prepare shows one by casting the
    // mode to an index. A new mode needs its page at the matching place.
    m_modes = named(new QStackedWidget, "pgconvert");
    m_modes->addWidget(buildHtmlToTextPage());
    m_modes->addWidget(buildRtfPage());
    m_modes->addWidget(buildTextToHtmlPage());
    auto* codePage = named(new QLabel(QStringLiteral("A forráskód a színkiemelő színeivel és betűstílusaival HTML oldallá alakul "
                                                     "(sablon: Patterns/exportcode.html).")),
                           "pgexportcode");
    codePage->setWordWrap(true);
    codePage->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_modes->addWidget(codePage);
    right->addWidget(m_modes, 1);
    right->addWidget(buildCommonGroups());
    auto* buttons = new QDialogButtonBox;
    auto* ok = named(buttons->addButton(QStringLiteral("Végrehajtás"), QDialogButtonBox::AcceptRole), "btncreate04");
    buttons->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("Mégse"));
    connect(ok, &QPushButton::clicked, this, &ConversionWindow::run);
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 sets the topic again before opening it, in case it was changed after prepare. A mode
    // without a help key opens whatever topic is set, and without a help service nothing happens.
    connect(help, &QAction::triggered, this, [this] {
        if (!m_services.help)
            return;
        if (!m_helpKey.isEmpty())
            m_services.help->setTopic(m_helpKey);
        m_services.help->openTopic();
    });
    addAction(help);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    right->addWidget(buttons);
    columns->addLayout(right, 3);
    m_pages->addWidget(settingsPage);

    auto* progressPage = named(new QWidget, "pcKonvert2");
    auto* progress = new QVBoxLayout(progressPage);
    progress->addStretch();
    progress->addWidget(named(new QLabel(nrv::texts().general(22)), "lblwait01"));
    m_progress = named(new QProgressBar, "pconvert1");
    m_progress->setRange(0, 100);
    progress->addWidget(m_progress);
    auto* stop = named(new QPushButton(QStringLiteral("Leállítás")), "pconver2");
    // The click is handled when runFiles calls processEvents between two files; m_stop then ends
    // the loop before the next file is read.
    connect(stop, &QPushButton::clicked, this, [this] {
        m_pages->setCurrentIndex(0);
        m_stop = true;
    });
    progress->addWidget(stop, 0, Qt::AlignCenter);
    progress->addStretch();
    m_pages->addWidget(progressPage);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_pages);
    resize(900, 560);
    loadSettings();
}

// Builds the three sources and the list of files. The radio buttons exclude one another because
// they share the group as parent. The current-file box is no source of its own: it puts the active
// document's file into the list or takes it out.
QWidget* ConversionWindow::buildSourceGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Forrás")), "grp_convertsource");
    auto* l = new QGridLayout(group);
    m_fromSelection = named(new QRadioButton(QStringLiteral("Kij./Akt. tartalom")), "chk_convert1");
    m_fromClipboard = named(new QRadioButton(QStringLiteral("Vágólapról")), "chk_convert2");
    m_fromFiles = named(new QRadioButton(QStringLiteral("Megadottak:")), "chk_convert4");
    m_fromFiles->setToolTip(QStringLiteral("A listában szereplő állományok"));
    m_currentFile = named(new QCheckBox(QStringLiteral("Aktuális fájl")), "chk_convert3");
    m_fromSelection->setChecked(true);
    l->addWidget(m_fromSelection, 0, 0);
    l->addWidget(m_fromClipboard, 0, 1);
    l->addWidget(m_fromFiles, 1, 0);
    l->addWidget(m_currentFile, 1, 1);
    m_sourceList = named(new QListWidget, "edtconvert4");
    m_sourceList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Beside the items itemAt gives null, for which row returns -1; openListedFile ignores that
    // row.
    connect(m_sourceList, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { openListedFile(false, m_sourceList->row(m_sourceList->itemAt(at))); });
    l->addWidget(m_sourceList, 2, 0, 1, 3);
    auto* buttons = new QVBoxLayout;
    auto* browse = named(new QPushButton(QStringLiteral("Tallózás")), "btnconvert3");
    auto* loaded = named(new QPushButton(QStringLiteral("Betöltöttek")), "btn_convertloaded");
    loaded->setToolTip(QStringLiteral("A megnyitott dokumentumok állományai a listába"));
    auto* remove = named(new QPushButton(QStringLiteral("-")), "btn_convertsource");
    buttons->addWidget(browse);
    buttons->addWidget(loaded);
    buttons->addWidget(remove);
    buttons->addStretch();
    l->addLayout(buttons, 0, 2, 2, 1);
    connect(browse, &QPushButton::clicked, this, &ConversionWindow::browseSources);
    connect(loaded, &QPushButton::clicked, this, &ConversionWindow::addOpenFiles);
    connect(remove, &QPushButton::clicked, this, &ConversionWindow::removeSource);
    // clicked fires for the user's action and not for setChecked, so the tick that prepare sets by
    // code does not change the list.
    connect(m_currentFile, &QCheckBox::clicked, this, &ConversionWindow::toggleCurrentFile);
    // Keeps the two lists on the same row. The signal comes only when the row really changes, so
    // the handlers of the two lists, each of which sets the other, come to rest. A row of -1, as
    // reported when the list gets empty, is ignored.
    connect(m_sourceList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        if (row < m_targetList->count())
            m_targetList->setCurrentRow(row);
        const QFileInfo f(m_sourceList->item(row)->text());
        m_sourceList->setToolTip(f.absolutePath() + QStringLiteral(": ") + f.fileName() + QStringLiteral(" > ") + m_extension->text());
    });
    return group;
}

// Builds the four exclusive targets, the list of target files and the extension they share. Enter
// in the extension field names the whole list anew from the sources; a double click on a target
// changes the extension of that one alone.
QWidget* ConversionWindow::buildDestinationGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Cél (Megnyitás: JOBB egérgomb a lista elemein)")), "grp_convertdesc");
    auto* l = new QGridLayout(group);
    m_toNew = named(new QRadioButton(QStringLiteral("Új állományba")), "chk_convert5");
    m_toClipboard = named(new QRadioButton(QStringLiteral("Vágólapra")), "chk_convert6");
    m_toCurrent = named(new QRadioButton(QStringLiteral("Aktuális fájl")), "chk_convert7");
    m_toCurrent->setToolTip(QStringLiteral("Az aktuális dokumentumban lévő kurzorpozíció"));
    m_toFiles = named(new QRadioButton(m_fromFiles->text()), "chkconvert8");
    m_toFiles->setToolTip(m_fromFiles->toolTip());
    m_toNew->setChecked(true);
    l->addWidget(m_toNew, 0, 0);
    l->addWidget(m_toClipboard, 0, 1);
    l->addWidget(m_toCurrent, 1, 0);
    l->addWidget(m_toFiles, 1, 1);
    m_targetList = named(new QListWidget, "edtconvert8");
    m_targetList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_targetList, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { openListedFile(true, m_targetList->row(m_targetList->itemAt(at))); });
    l->addWidget(m_targetList, 2, 0, 1, 2);
    auto* type = new QGroupBox(QStringLiteral("Típus"));
    auto* typeLayout = new QHBoxLayout(type);
    m_extension = named(new QLineEdit(QStringLiteral(".html")), "edtconvert10");
    typeLayout->addWidget(m_extension);
    l->addWidget(type, 3, 0, 1, 2);
    connect(m_extension, &QLineEdit::returnPressed, this, &ConversionWindow::rebuildTargets);
    connect(m_targetList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        // While a pair is being removed the lists differ by one row, and a target row could point
        // at the wrong source; the selection is passed back only when both are equally long.
        if (m_targetList->count() == m_sourceList->count())
            m_sourceList->setCurrentRow(row);
        m_targetList->setToolTip(m_targetList->item(row)->text());
    });
    connect(m_targetList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const QString name = item->text();
        // The extension counts from the last dot only if that lies behind the last slash, the same
        // test as in conversion::targetName. For "/a/c.html" the question proposes ".html"; for
        // "/a.b/c" it proposes nothing.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString old = dot > name.lastIndexOf(QLatin1Char('/')) ? name.mid(dot) : QString();
        bool ok = false;
        const QString answer = QInputDialog::getText(
            this, nrv::texts().word(66), withBreaks(nrv::texts().general(237), {kConversionLineBreak}) + old, QLineEdit::Normal, old, &ok);
        // Cancel or an empty answer leaves the name alone. The answer is used as typed, so it
        // needs its own dot: "/a/c.html" with ".xml" becomes "/a/c.xml".
        if (ok && !answer.isEmpty())
            item->setText(conversion::targetName(name, answer));
    });
    // The open-after group fits only targets written to files.
    for (QRadioButton* r : {m_toNew, m_toClipboard, m_toCurrent, m_toFiles})
        connect(r, &QRadioButton::toggled, this, [this] {
            // buildCommonGroups makes this group later than the target buttons, so there may be
            // nothing to switch yet. When files stop being the target, the box is unticked as well
            // as disabled, and it stays unticked when files are chosen again.
            if (!m_openAfter)
                return;
            m_openAfter->setEnabled(m_toFiles->isChecked());
            if (!m_toFiles->isChecked())
                m_openAfter->setChecked(false);
        });
    return group;
}

// The controls here end up in the option string through htmlToTextChoices, except the preview box,
// which previewAccepted reads. The line break group lies inside the heading group, so unticking
// the outer one disables the inner one, but its own tick stays and is still read.
QWidget* ConversionWindow::buildHtmlToTextPage()
{
    auto* page = named(new QTabWidget, "pghtml2txt2");
    auto* headings = new QWidget;
    auto* hl = new QVBoxLayout(headings);
    m_headings = named(new QGroupBox(QStringLiteral("Fejlécek (H1-H6) kezelése")), "grp_convertoption2");
    m_headings->setCheckable(true);
    auto* cases = new QVBoxLayout(m_headings);
    m_caseNone = named(new QRadioButton(QStringLiteral("nincs")), "grpconvertopt7");
    m_caseFirst = named(new QRadioButton(QStringLiteral("nagy kezdőbetű")), "grpconvertopt8");
    m_caseUpper = named(new QRadioButton(QStringLiteral("nagybetűssé alakítás")), "grpconvertopt9");
    m_caseNone->setChecked(true);
    cases->addWidget(m_caseNone);
    cases->addWidget(m_caseFirst);
    cases->addWidget(m_caseUpper);
    m_headingBreaks = named(new QGroupBox(QStringLiteral("Soremelés beszúrása")), "grp_convertoption3");
    m_headingBreaks->setCheckable(true);
    auto* breaks = new QFormLayout(m_headingBreaks);
    m_breaksBefore = digitField("edtconvertoption3", QStringLiteral("1"));
    m_breaksAfter = digitField("edtconvertoption4", QStringLiteral("1"));
    breaks->addRow(QStringLiteral("Fejléc elé (db):"), m_breaksBefore);
    breaks->addRow(QStringLiteral("Fejléc mögé (db):"), m_breaksAfter);
    cases->addWidget(m_headingBreaks);
    hl->addWidget(m_headings);
    hl->addStretch();
    page->addTab(headings, QStringLiteral("Fejlécek"));

    auto* keep = new QWidget;
    auto* kl = new QVBoxLayout(keep);
    kl->addWidget(new QLabel(QStringLiteral("Megtartandó blokkok:")));
    m_keepHead = named(new QCheckBox(QStringLiteral("<head>")), "chk_convertopt6");
    m_keepScript = named(new QCheckBox(QStringLiteral("<script>")), "chk_convertopt1");
    m_keepPhp = named(new QCheckBox(QStringLiteral("<?php")), "chk_convertopt2");
    m_keepComment = named(new QCheckBox(QStringLiteral("<!--")), "chk_convertopt3");
    for (QCheckBox* c : {m_keepHead, m_keepScript, m_keepPhp, m_keepComment})
        kl->addWidget(c);
    kl->addStretch();
    page->addTab(keep, QStringLiteral("Blokkok"));

    auto* title = new QWidget;
    auto* tl = new QVBoxLayout(title);
    m_titleLine = named(new QGroupBox(QStringLiteral("Cím mentése az eredmény első sorába")), "grp_convertoption4");
    m_titleLine->setCheckable(true);
    auto* titleForm = new QFormLayout(m_titleLine);
    m_breaksAfterTitle = digitField("edtconvertoption5", QStringLiteral("2"));
    titleForm->addRow(QStringLiteral("Első sor után soremelés (db):"), m_breaksAfterTitle);
    tl->addWidget(m_titleLine);
    tl->addStretch();
    page->addTab(title, QStringLiteral("Cím"));

    auto* other = new QWidget;
    auto* ol = new QVBoxLayout(other);
    m_keepDoubleBlanks = named(new QCheckBox(QStringLiteral("Dupla szóközök megtartása")), "chk_convertopt5");
    m_keepLineBreaks = named(new QCheckBox(QStringLiteral("Soremelések megtartása")), "chk_convertopt4");
    m_textPreview = named(new QCheckBox(QStringLiteral("Előnézeti kép megtekintése Jegyzettömbben")), "chk_convertopt7");
    ol->addWidget(m_keepDoubleBlanks);
    ol->addWidget(m_keepLineBreaks);
    ol->addWidget(m_textPreview);
    ol->addStretch();
    page->addTab(other, QStringLiteral("Egyéb"));
    return page;
}

// The controls are read by textToHtmlOptions at conversion time, apart from the preview box on the
// last tab. The title and character set boxes are wired to updateFrameBox, because either of them
// ties the frame box.
QWidget* ConversionWindow::buildTextToHtmlPage()
{
    auto* page = named(new QTabWidget, "pgtxt2html");

    auto* head = named(new QWidget, "pgtext2html1");
    auto* hl = new QVBoxLayout(head);
    m_title = named(new QGroupBox(QStringLiteral("Dokumentum címe")), "grp_txttohtml1");
    m_title->setCheckable(true);
    auto* tl = new QGridLayout(m_title);
    m_titleFromFile = named(new QGroupBox(QStringLiteral("A cél fájlneve")), "grp_txttohtml2");
    m_titleFromFile->setCheckable(true);
    m_titleFromFile->setChecked(false);
    auto* fl = new QHBoxLayout(m_titleFromFile);
    m_nameOnly = named(new QCheckBox(QStringLiteral("Csak a név")), "chk_txttohtml8");
    m_capitals = named(new QCheckBox(QStringLiteral("Nagy kezdőbetű")), "chk_txttohtml9");
    fl->addWidget(m_nameOnly);
    fl->addWidget(m_capitals);
    tl->addWidget(m_titleFromFile, 0, 0, 1, 2);
    m_titleFirstChars = named(new QRadioButton(QStringLiteral("Első ennyi karakter:")), "chk_txttohtml2");
    m_titleCount = named(new QLineEdit(QStringLiteral("70")), "edttxttohtml2");
    m_titleGiven = named(new QRadioButton(QStringLiteral("Megadott:")), "chk_txttohtml3");
    m_titleText = named(new QLineEdit, "edttxttohtml3");
    m_titleFirstChars->setChecked(true);
    tl->addWidget(m_titleFirstChars, 1, 0);
    tl->addWidget(m_titleCount, 1, 1);
    tl->addWidget(m_titleGiven, 2, 0);
    tl->addWidget(m_titleText, 2, 1);
    // textEdited reports typing only, so a title text set by code leaves the choice between the
    // two buttons alone.
    connect(m_titleText, &QLineEdit::textEdited, m_titleGiven, [this] { m_titleGiven->setChecked(true); });
    hl->addWidget(m_title);
    auto* charsetRow = new QHBoxLayout;
    m_charsetOn = named(new QCheckBox(QStringLiteral("Karakterkészlet:")), "chkconvertcharset2");
    m_charset = named(new QComboBox, "edtconvertcharset2");
    m_charset->setEditable(true);
    for (const QString& line : charsetList().split(kConversionLineBreak, Qt::SkipEmptyParts))
        m_charset->addItem(line);
    // No entry is chosen at the start; run refuses an empty character set while its box is ticked.
    m_charset->setCurrentIndex(-1);
    // A picked line is cut at its first blank, so "utf-8 Unicode" would leave "utf-8" in the
    // field. textToHtmlOptions cuts once more, which also covers a line typed by hand.
    connect(m_charset, &QComboBox::textActivated, this, [this](const QString& text) { m_charset->setEditText(text.section(u' ', 0, 0)); });
    charsetRow->addWidget(m_charsetOn);
    charsetRow->addWidget(m_charset, 1);
    hl->addLayout(charsetRow);
    m_frame = named(new QCheckBox(QStringLiteral("Html keretformázás")), "chk_txttohtml22");
    m_frame->setChecked(true);
    m_compact = named(new QCheckBox(QStringLiteral("Kód minimalizálása (kódnézeti formázás elhagyása)")), "chk_txttohtml21");
    hl->addWidget(m_frame);
    hl->addWidget(m_compact);
    connect(m_title, &QGroupBox::toggled, this, &ConversionWindow::updateFrameBox);
    connect(m_charsetOn, &QCheckBox::toggled, this, &ConversionWindow::updateFrameBox);
    m_styled = named(new QGroupBox(QStringLiteral("Stíluslap (formázott keret)")), "grp_txttohtml10");
    m_styled->setCheckable(true);
    m_styled->setChecked(false);
    auto* sl = new QVBoxLayout(m_styled);
    m_scheme = named(new QComboBox, "lst_txttohtml1");
    m_scheme->addItems({QStringLiteral("Zöld"), QStringLiteral("Kék")});
    m_scheme->setCurrentIndex(-1);
    m_styleSheet = named(new QPlainTextEdit, "edt_txttohtml1");
    m_styleSheet->setMaximumHeight(70);
    // Picking a scheme replaces whatever the style sheet field holds. Index -1 means that no
    // scheme is chosen and leaves the field as it is.
    connect(m_scheme, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            m_styleSheet->setPlainText(TextToHtml::schemeStyleSheet(i).join(QLatin1Char('\n')));
    });
    sl->addWidget(m_scheme);
    sl->addWidget(m_styleSheet);
    hl->addWidget(m_styled);
    hl->addStretch();
    page->addTab(head, QStringLiteral("Fejléc információk"));

    auto* replace = named(new QWidget, "pgtext2html2");
    auto* rl = new QVBoxLayout(replace);
    m_rules = named(new QGroupBox(QStringLiteral("*, -, =, _ cseréje <hr>-re")), "grp_txttohtml4");
    m_rules->setCheckable(true);
    auto* ruleLayout = new QGridLayout(m_rules);
    m_ruleCount = named(new QLineEdit(QStringLiteral("6")), "edt_txttohtml4");
    m_ruleCount->setMaximumWidth(48);
    ruleLayout->addWidget(m_ruleCount, 0, 0);
    ruleLayout->addWidget(named(new QLabel(QStringLiteral("darab van minimum egymás mellett")), "lbl_txttohtml1"), 0, 1, 1, 2);
    m_ruleFormatOn = named(new QCheckBox(QStringLiteral("Formázások")), "chk_txttohtml5");
    m_ruleAttributes = named(new QLineEdit(QStringLiteral("noshade")), "edt_txttohtml2");
    auto* pickRule = named(new QPushButton(QStringLiteral("...")), "btn_txttohtmlhr");
    pickRule->setToolTip(QStringLiteral("A vonal tulajdonságainak kiválasztása a Vízszintes vonal párbeszédablakban"));
    ruleLayout->addWidget(m_ruleFormatOn, 1, 0);
    ruleLayout->addWidget(m_ruleAttributes, 1, 1);
    ruleLayout->addWidget(pickRule, 1, 2);
    rl->addWidget(m_rules);
    m_links = named(new QGroupBox(QStringLiteral("Hivatkozások felismerése")), "grp_txttohtml5");
    m_links->setCheckable(true);
    auto* linkLayout = new QGridLayout(m_links);
    m_linkAttributes = named(new QLineEdit, "edt_txttohtml5");
    auto* pickLink = named(new QPushButton(QStringLiteral("...")), "btn_txttohtmla");
    pickLink->setToolTip(QStringLiteral("A hivatkozás tulajdonságainak kiválasztása a Hivatkozás párbeszédablakban"));
    linkLayout->addWidget(new QLabel(QStringLiteral("Hivatkozás tulajdonságai:")), 0, 0);
    linkLayout->addWidget(m_linkAttributes, 0, 1);
    linkLayout->addWidget(pickLink, 0, 2);
    m_atSign = named(new QLineEdit(QStringLiteral("@")), "edt_txttohtml6");
    m_atSign->setMaxLength(1);
    m_atSign->setMaximumWidth(32);
    linkLayout->addWidget(new QLabel(QStringLiteral("E-mail kukac karakter:")), 1, 0);
    linkLayout->addWidget(m_atSign, 1, 1, Qt::AlignLeft);
    rl->addWidget(m_links);
    // m_pickField names the field that appendPickedAttributes fills, and it is set only while the
    // signal runs. The tag dialog therefore has to hand back its code before emit returns.
    const auto pick = [this](QLineEdit* field, const QString& tag) {
        m_pickField = field;
        emit attributesWanted(tag);
        m_pickField = nullptr;
    };
    connect(pickRule, &QPushButton::clicked, this, [this, pick] {
        // Ticked first because textToHtmlOptions passes the rule attributes on only with this box
        // set; the link attributes have no such box.
        m_ruleFormatOn->setChecked(true);
        pick(m_ruleAttributes, QStringLiteral("hr"));
    });
    connect(pickLink, &QPushButton::clicked, this, [this, pick] { pick(m_linkAttributes, QStringLiteral("a")); });
    auto* endsRow = new QHBoxLayout;
    m_breaks = named(new QRadioButton(QStringLiteral("<br>")), "chk_txttohtml02");
    m_pre = named(new QRadioButton(QStringLiteral("<pre>")), "chk_txttohtml03");
    m_breaks->setChecked(true);
    endsRow->addWidget(new QLabel(QStringLiteral("Sorvégek:")));
    endsRow->addWidget(m_breaks);
    endsRow->addWidget(m_pre);
    endsRow->addStretch();
    rl->addLayout(endsRow);
    m_keepBlankPairs = named(new QCheckBox(QStringLiteral("Többszörös szóközök HTML szóközökké")), "chk_txttohtml6");
    rl->addWidget(m_keepBlankPairs);
    rl->addStretch();
    page->addTab(replace, QStringLiteral("Csere (TAG-ekre)"));

    auto* extra = named(new QWidget, "pgtext2html3");
    auto* el = new QGridLayout(extra);
    const char* extraNames[] = {"memotxttohtml15", "memotxttohtml16", "memotxttohtml17", "memotxttohtml18"};
    const QString extraCaptions[] = {QStringLiteral("<HTML> Tag előtt"), QStringLiteral("<BODY> Tag után"),
                                     QStringLiteral("</BODY> Tag előtt"), QStringLiteral("</HTML> Tag után")};
    // Places the boxes two by two, each above its field: for i = 2, (2 / 2) * 2 puts the box in
    // row 2 and the field in row 3, both in column 0. The order matters beyond the layout, because
    // textToHtmlOptions adds i to BeforeHtml to find the option.
    for (int i = 0; i < 4; ++i) {
        auto* on = new QCheckBox(extraCaptions[i]);
        auto* memo = named(new QPlainTextEdit, extraNames[i]);
        el->addWidget(on, (i / 2) * 2, i % 2);
        el->addWidget(memo, (i / 2) * 2 + 1, i % 2);
        m_extraOn << on;
        m_extraText << memo;
    }
    page->addTab(extra, QStringLiteral("Extra szöveg"));

    auto* before = named(new QWidget, "pgtext2html4");
    auto* bl = new QVBoxLayout(before);
    m_htmlPreview = named(new QCheckBox(QStringLiteral("Előnézet megnyitása az alapértelmezett böngészőprogramban")), "chk_convertpopup");
    bl->addWidget(m_htmlPreview);
    bl->addStretch();
    page->addTab(before, QStringLiteral("Elkészítés előtt"));
    return page;
}

QWidget* ConversionWindow::buildRtfPage()
{
    auto* page = named(new QWidget, "pgrtf2html");
    auto* l = new QFormLayout(page);
    l->addRow(named(new QCheckBox(QStringLiteral("Cím:")), "chk_converttitle"), named(new QLineEdit, "edt_converttitle"));
    l->addRow(named(new QCheckBox(QStringLiteral("Karakterkészlet:")), "chkconvertcharset"), named(new QLineEdit, "edtconvertcharset"));
    l->addRow(named(new QCheckBox(QStringLiteral("<head>:")), "chk_converthead"), named(new QPlainTextEdit, "edtconverthead"));
    l->addRow(
        named(new QCheckBox(QStringLiteral("<body>:")), "chk_convertbody"),
        named(new QLineEdit(QStringLiteral("text=\"#000000\" bgcolor=\"#ffffff\" link=\"#3333ff\" vlink=\"#999999\" alink=\"#ff0000\"")),
              "edt_convertbody"));
    l->addRow(new QLabel(QStringLiteral("Fejlesztés alatt.")));
    return page;
}

QWidget* ConversionWindow::buildCommonGroups()
{
    auto* box = new QWidget;
    auto* l = new QGridLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    m_accents = named(new QGroupBox(QStringLiteral("Ékezetes karakterek átalakítása")), "grp_txttohtml9");
    m_accents->setCheckable(true);
    m_accents->setChecked(false);
    auto* al = new QVBoxLayout(m_accents);
    m_accentMode = named(new QComboBox, "lsttxttohtml9");
    // These five texts must stand in the order in which AccentConverter numbers its modes:
    // converted passes the list index plus 1, so the first entry stands for 1 and the last for 5.
    for (int i = 302; i <= 306; ++i)
        m_accentMode->addItem(nrv::texts().general(i));
    m_accentMode->setCurrentIndex(0);
    const auto accentHint = [this] { m_accents->setToolTip(m_accentMode->currentText()); };
    connect(m_accentMode, &QComboBox::currentIndexChanged, this, accentHint);
    // Called once directly, because the index was set before the signal was connected and the
    // tooltip would stay empty until the first change.
    accentHint();
    al->addWidget(m_accentMode);
    l->addWidget(m_accents, 0, 0);
    m_openAfter = named(new QGroupBox(QStringLiteral("Elkészítés után megnyitás...")), "grp_txttohtml8");
    m_openAfter->setCheckable(true);
    m_openAfter->setChecked(false);
    // Disabled at the start to suit the default target, a new document; the handler in
    // buildDestinationGroup enables it once files are chosen.
    m_openAfter->setEnabled(false);
    auto* ol = new QVBoxLayout(m_openAfter);
    m_openHere = named(new QRadioButton(QStringLiteral("Itt")), "chk_txttohtml25");
    m_openDefault = named(new QRadioButton(QStringLiteral("Az alapértelmezett programban")), "chk_txttohtml26");
    m_openHere->setChecked(true);
    ol->addWidget(m_openHere);
    ol->addWidget(m_openDefault);
    l->addWidget(m_openAfter, 0, 1);
    m_overwrite = named(new QCheckBox(QStringLiteral("Létező állomány felülírása (nem ajánlott)")), "chk_convertoverwrite");
    l->addWidget(m_overwrite, 1, 0, 1, 2);
    return box;
}

// A title or a character set needs the HTML frame, so either one ticks the frame box and locks it.
// With both off the box is free again but keeps its tick, as the choice before the lock is not
// remembered.
void ConversionWindow::updateFrameBox()
{
    const bool needed = m_title->isChecked() || m_charsetOn->isChecked();
    if (needed)
        m_frame->setChecked(true);
    m_frame->setEnabled(!needed);
}

// Sets the window up for one showing and keeps what still applies from the last. The order
// matters: sources and targets are enabled or disabled first, then the choice among them is
// adjusted, and the targets are named only after the extension fits the mode.
void ConversionWindow::prepare(Mode mode, const QString& caption)
{
    m_mode = mode;
    setWindowTitle(caption);
    const bool rtf = mode == Mode::RtfToHtml;
    const bool hasDocument = m_services.document.view() != nullptr;
    // RTF is taken from files alone, so the other two sources are closed to it; the clipboard also
    // has to hold text.
    m_fromSelection->setEnabled(!rtf);
    m_fromClipboard->setEnabled(!rtf && clipboardHasText());
    m_currentFile->setEnabled(hasDocument);
    m_toCurrent->setEnabled(hasDocument);
    if (!m_fromFiles->isChecked() && hasDocument)
        m_currentFile->setChecked(m_sourceList->findItems(m_services.document.fileName(), Qt::MatchExactly).size() > 0
                                  || m_currentFile->isEnabled());
    // A selection in the editor wins over the previous source. Without a document the clipboard is
    // taken if it has text, else the file list, but a source already set to files stays. With a
    // document and no selection the last choice remains.
    if (hasDocument && !rtf && !m_services.document.selectedText().isEmpty())
        m_fromSelection->setChecked(true);
    else if (!hasDocument && clipboardHasText() && !m_fromFiles->isChecked())
        m_fromClipboard->setChecked(true);
    else if (!hasDocument && !m_fromFiles->isChecked())
        m_fromFiles->setChecked(true);
    // The other two sources are disabled for RTF, so files are forced even if the lines above have
    // just chosen the clipboard.
    if (rtf && !m_fromFiles->isChecked())
        m_fromFiles->setChecked(true);
    // Without a document there is nothing to write into, so the target falls back to a new one.
    if (!m_toCurrent->isEnabled() && m_toCurrent->isChecked())
        m_toNew->setChecked(true);
    m_modes->setCurrentIndex(static_cast<int>(mode));
    m_pages->setCurrentIndex(0);
    // Has to be set before rebuildTargets below, which names the targets with it: "a.html" becomes
    // "a.txt" for HTML to text, "a.txt" becomes "a.html" for text to HTML.
    m_extension->setText(mode == Mode::HtmlToText ? QStringLiteral(".txt") : QStringLiteral(".html"));
    m_helpKey = mode == Mode::HtmlToText ? QStringLiteral("convert-html2txt")
        : mode == Mode::TextToHtml       ? QStringLiteral("convert-txt2html")
                                         : QString();
    if (m_services.help && !m_helpKey.isEmpty())
        m_services.help->setTopic(m_helpKey);
    rebuildTargets();
    // Pages made of tabs open on their first tab. The RTF and source code pages are no tab
    // widgets, so the cast gives null for them.
    if (auto* tabs = qobject_cast<QTabWidget*>(m_modes->currentWidget()))
        tabs->setCurrentIndex(0);
    // Stored settings are applied one by one and can leave the frame box unticked beside a ticked
    // title; this call restores the rule before the window is shown.
    updateFrameBox();
}

void ConversionWindow::chooseFileSource()
{
    if (m_mode != Mode::RtfToHtml || m_fromFiles->isEnabled())
        m_fromFiles->setChecked(true);
}

// Opens a listed file outside the program after a right click. A name that is no existing file, as
// a target often is before a run, does nothing, and neither does a click beside the items. In
// source code mode the lists open nothing.
void ConversionWindow::openListedFile(bool target, int row)
{
    const QListWidget* list = target ? m_targetList : m_sourceList;
    if (row < 0 || row >= list->count() || m_mode == Mode::SourceCode)
        return;
    const QString file = list->item(row)->text();
    if (!QFileInfo(file).isFile())
        return;
    // The page goes to the browser, a text or RTF file to the desktop's program for it.
    nrv::launcher().openUrl(QUrl::fromLocalFile(file));
}

QStringList ConversionWindow::sources() const
{
    QStringList files;
    for (int i = 0; i < m_sourceList->count(); ++i)
        files << m_sourceList->item(i)->text();
    return files;
}

QStringList ConversionWindow::targets() const
{
    QStringList files;
    for (int i = 0; i < m_targetList->count(); ++i)
        files << m_targetList->item(i)->text();
    return files;
}

// Adds the files that are not listed yet, comparing names exactly, and brings the targets into
// line. findItems looks at the list as it grows, so a name given twice in `files` goes in once;
// empty names are skipped.
void ConversionWindow::addSources(const QStringList& files)
{
    const QStringList listed = sources();
    for (const QString& f : files)
        if (!f.isEmpty() && !listed.contains(f) && m_sourceList->findItems(f, Qt::MatchExactly).isEmpty())
            m_sourceList->addItem(f);
    // A filled list gets a current row here, because previewAccepted takes its sample from that
    // row.
    if (m_sourceList->count() > 0 && m_sourceList->currentRow() < 0)
        m_sourceList->setCurrentRow(0);
    rebuildTargets();
}

// Makes one target for each source in the same order, which is the pairing runFiles relies on.
// Names changed by a double click are replaced as well. An empty extension cuts the old one
// without a new one: "/a/b.html" gives "/a/b".
void ConversionWindow::rebuildTargets()
{
    const int row = m_sourceList->currentRow();
    m_targetList->clear();
    m_targetList->addItems(conversion::targetNames(sources(), m_extension->text()));
    if (row >= 0 && row < m_targetList->count())
        m_targetList->setCurrentRow(row);
}

void ConversionWindow::browseSources()
{
    // Indexed by Mode; source code has no filter of its own and offers all files only. The texts
    // are fetched on the first call and kept for later ones.
    static const QString filters[] = {nrv::texts().general(171) + QStringLiteral(" (*.html *.htm)"),
                                      nrv::texts().general(170) + QStringLiteral(" (*.rtf)"),
                                      nrv::texts().general(172) + QStringLiteral(" (*.txt)"), QString()};
    QString filter = filters[static_cast<int>(m_mode)];
    const QString all = withBreaks(nrv::texts().general(131), {QStringLiteral(" (*)")});
    // Two semicolons separate the filters in Qt's file dialog, so a mode with its own filter lists
    // it first and still offers all files.
    filter = filter.isEmpty() ? all : filter + QStringLiteral(";;") + all;
    const QString start = ProgramFolders::browseFolder({m_services.document.fileName()});
    const QStringList files = QFileDialog::getOpenFileNames(this, QString(), start, filter);
    if (files.isEmpty())
        return;
    addSources(files);
    // Browsing switches both sides to the lists, so the next run pairs each source with the target
    // in its row. A cancelled dialog has returned above and changes nothing.
    m_sourceList->setCurrentRow(0);
    m_fromFiles->setChecked(true);
    m_toFiles->setChecked(true);
}

void ConversionWindow::addOpenFiles()
{
    const QStringList files = m_services.opener.openFiles();
    if (files.isEmpty()) {
        nrv::messages().showOperationFailed(QStringLiteral("Betöltöttek"), QStringLiteral("A megnyitott dokumentumok állományai a listába"),
                                            MessageLevel::Warning);
        return;
    }
    addSources(files);
    m_toFiles->setChecked(true);
}

// Puts the active document's file into the sources or takes it out; a document without a file name
// changes nothing. Adding also makes the list the source, while removing leaves that choice as it
// is.
void ConversionWindow::toggleCurrentFile(bool on)
{
    const QString file = m_services.document.fileName();
    if (file.isEmpty())
        return;
    if (on) {
        addSources({file});
        m_fromFiles->setChecked(true);
        return;
    }
    // findItems returns a list of its own, so items can be taken out during the loop. The row is
    // asked for anew each time, since earlier removals shift the later items, and the target in
    // that row goes along to keep the pairs.
    for (QListWidgetItem* item : m_sourceList->findItems(file, Qt::MatchExactly)) {
        const int row = m_sourceList->row(item);
        delete m_sourceList->takeItem(row);
        if (row < m_targetList->count())
            delete m_targetList->takeItem(row);
    }
}

void ConversionWindow::removeSource()
{
    const int row = m_sourceList->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, hence the delete. The row is held in a variable
    // because the current row can move when the item goes, and the target has to leave the same
    // row as its source.
    delete m_sourceList->takeItem(row);
    if (row < m_targetList->count())
        delete m_targetList->takeItem(row);
}

// Puts the attributes picked in a tag dialog into the field whose button asked for them, or into
// the rule field when no pick is running. They go behind what is there: "noshade" and size="2"
// give noshade size="2".
void ConversionWindow::appendPickedAttributes(const QString& attributes)
{
    QLineEdit* field = m_pickField ? m_pickField : m_ruleAttributes;
    const QString current = field->text().trimmed();
    field->setText(current.isEmpty() ? attributes : current + QLatin1Char(' ') + attributes);
}

// True for a whole number, with blanks around it allowed. Otherwise it goes to the settings page
// so that the field can be seen, shows a message with the option's name and puts the cursor into
// the field; the caller only has to return.
bool ConversionWindow::checkNumber(QLineEdit* field, const QString& name)
{
    bool ok = false;
    field->text().trimmed().toInt(&ok);
    if (ok)
        return true;
    m_pages->setCurrentIndex(0);
    nrv::messages().showInfo(nrv::texts().message(92) + kConversionLineBreak + name, MessageLevel::Information, {.asDialog = true});
    field->setFocus();
    return false;
}

// Copies the state of the page into the struct that writes the option string. The three case
// buttons exclude one another, so two tests are enough and what remains is Unchanged.
HtmlToTextChoices ConversionWindow::htmlToTextChoices() const
{
    HtmlToTextChoices c;
    c.keepScripts = m_keepScript->isChecked();
    c.keepPhp = m_keepPhp->isChecked();
    c.keepComments = m_keepComment->isChecked();
    c.keepLineBreaks = m_keepLineBreaks->isChecked();
    c.keepDoubleBlanks = m_keepDoubleBlanks->isChecked();
    c.keepHead = m_keepHead->isChecked();
    c.headings = m_headings->isChecked();
    c.headingBreaks = m_headingBreaks->isChecked();
    c.headingCase = m_caseFirst->isChecked() ? HtmlToTextChoices::CapitalFirst
        : m_caseUpper->isChecked()           ? HtmlToTextChoices::Capitals
                                             : HtmlToTextChoices::Unchanged;
    c.breaksBefore = m_breaksBefore->text();
    c.breaksAfter = m_breaksAfter->text();
    c.title = m_titleLine->isChecked();
    c.breaksAfterTitle = m_breaksAfterTitle->text();
    return c;
}

// Collects the options for one text. `listed` says that the text came from the file list, for
// which titleOfText stops at the first control character. fileName is whatever name the caller has
// for the text: the target's when runFiles writes files.
TextToHtmlOptions ConversionWindow::textToHtmlOptions(const QString& sourceText, const QString& fileName, bool listed) const
{
    using Item = TextToHtmlOptions::Item;
    // A ticked option with a blank field is handed on as one blank, so the values that pass
    // through here are never empty strings.
    const auto given = [](const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral(" ") : text; };
    TextToHtmlOptions o;
    if (m_title->isChecked()) {
        QString title;
        if (m_titleFromFile->isChecked())
            title = conversion::titleOfFile(fileName, m_nameOnly->isChecked(), m_capitals->isChecked());
        if (m_titleFirstChars->isChecked())
            title = conversion::titleOfText(sourceText, m_titleCount->text().trimmed().toInt(), listed);
        else if (m_titleGiven->isChecked())
            title = m_titleText->text();
        o.set(Item::Title, title);
    }
    if (m_charsetOn->isChecked())
        o.set(Item::Charset, given(m_charset->currentText().section(u' ', 0, 0)));
    // The Item values from BeforeHtml on have to follow one another in the order in which the
    // boxes were built: i = 2 is the text before the closing body tag.
    for (int i = 0; i < 4; ++i)
        if (m_extraOn[i]->isChecked())
            o.set(static_cast<Item>(Item::BeforeHtml + i), given(m_extraText[i]->toPlainText()));
    // The box is worded the other way round from the option: leaving it unticked sets Formatted.
    // BlankPairs below works alike and is set when pairs of blanks are not to be kept.
    if (!m_compact->isChecked())
        o.set(Item::Formatted, QStringLiteral("1"));
    if (!m_keepBlankPairs->isChecked())
        o.set(Item::BlankPairs, QStringLiteral("1"));
    if (m_rules->isChecked())
        o.set(Item::RuleMinimum, given(m_ruleCount->text().trimmed()));
    if (m_pre->isChecked())
        o.set(Item::Pre, QStringLiteral("1"));
    if (m_links->isChecked()) {
        o.set(Item::Links, QStringLiteral("1"));
        // An emptied sign field gets its "@" back, on screen too, before the value is used.
        if (m_atSign->text().isEmpty())
            m_atSign->setText(QStringLiteral("@"));
        o.set(Item::AtSign, m_atSign->text().left(1));
    }
    if (m_frame->isChecked())
        o.set(Item::Frame, QStringLiteral("1"));
    // The style sheet is handed on as one line. Breaks are cut without a blank in their place, so
    // "a{}" and "b{}" on two lines become "a{}b{}".
    if (m_styled->isChecked())
        o.set(Item::StyleSheet, given(m_styleSheet->toPlainText().remove(QLatin1Char('\r')).remove(QLatin1Char('\n'))));
    if (m_ruleFormatOn->isChecked())
        o.ruleAttributes = given(m_ruleAttributes->text());
    // Passed on whether or not links are wanted, unlike the rule attributes, which need their box.
    o.linkAttributes = given(m_linkAttributes->text());
    return o;
}

// Runs one text through the converter of the current mode and then through the accent conversion.
// run, runFiles and previewAccepted all come here, so a preview uses the same options as the
// conversion itself. A failure is told by `error` and not by the empty string returned with it,
// since an empty result can also be a valid one.
QString ConversionWindow::converted(const QString& text, const QString& fileName, bool listed, bool fromEditor, QString& error) const
{
    std::optional<QString> result;
    switch (m_mode) {
    case Mode::HtmlToText:
        result = HtmlToText::convert(text, htmlToTextChoices().optionString());
        break;
    case Mode::TextToHtml: {
        TextToHtmlOptions o = textToHtmlOptions(text, fileName, listed);
        // Listed files that do not go to files of their own have the title from the options
        // replaced by an empty one.
        if (listed && !m_toFiles->isChecked())
            o.set(TextToHtmlOptions::Title, QString());
        result = TextToHtml::convert(text, o);
        break;
    }
    case Mode::SourceCode: {
        EditorView* editor = m_services.document.view();
        // With nothing selected the open editor itself is exported. A selection, or a text from
        // elsewhere, is highlighted from its plain text with the help of the file name, which
        // needs the highlighter store.
        if (fromEditor && editor && editor->selText().isEmpty()) {
            result = HighlightedHtml::exportEditor(m_services.document.editor(), &error);
        } else if (HighlighterStore* store = m_services.highlighters) {
            result = HighlightedHtml::exportFile(*store, text, fileName, &error);
        } else {
            error = QStringLiteral("Nincs színkiemelő.");
        }
        if (result && result->isEmpty() && error.isEmpty())
            error = QStringLiteral("Nincs színkiemelő.");
        break;
    }
    case Mode::RtfToHtml:
        break;
    }
    if (!result) {
        error = QStringLiteral("Érvénytelen szám a beállításokban.");
        return QString();
    }
    if (!error.isEmpty())
        return QString();
    // Accents are converted last, so this step sees the finished output, markup included. The
    // converter counts its modes from 1 and the list from 0: the first entry, index 0, is mode 1.
    if (m_accents->isChecked())
        return AccentConverter::convert(m_accentMode->currentIndex() + 1, *result);
    return *result;
}

// fromSelection becomes true when the text came from the active editor, even if nothing was
// selected and the whole buffer was taken; deliver uses it to decide where the result goes. With
// files as the source the result is empty, and runFiles reads the texts itself.
QString ConversionWindow::readSourceText(bool& fromSelection) const
{
    fromSelection = false;
    if (m_fromSelection->isChecked()) {
        EditorView* e = m_services.document.view();
        if (!e)
            return QString();
        fromSelection = true;
        const QString selected = e->selText();
        return selected.isEmpty() ? e->buffer().text() : selected;
    }
    if (m_fromClipboard->isChecked() && clipboardHasText())
        return QGuiApplication::clipboard()->text();
    return QString();
}

// True when the run may go on: at once if no preview is ticked for this mode, else by the user's
// answer after the beginning of the result was shown in an outside program. Source code and RTF
// have no preview.
bool ConversionWindow::previewAccepted(const QString& sourceText)
{
    const bool wanted =
        (m_mode == Mode::HtmlToText && m_textPreview->isChecked()) || (m_mode == Mode::TextToHtml && m_htmlPreview->isChecked());
    if (!wanted)
        return true;
    QString text = sourceText;
    const int row = m_sourceList->currentRow();
    const QString listed = row >= 0 ? m_sourceList->item(row)->text() : QString();
    if (!listed.isEmpty() && QFileInfo(listed).isFile() && listed != m_services.document.fileName())
        text = TextReader::readFile(listed).text;
    QString error;
    const QString preview = converted(firstLines(text, kPreviewLines), listed, !listed.isEmpty(), false, error);
    const QString folder = ProgramFolders::dataPath(QStringLiteral("Temp"));
    QDir().mkpath(folder);
    // QTemporaryFile fills the X's with characters that make the name unique. The suffix lets the
    // desktop pick the program, txt for plain text and htm for a page, and the window as parent
    // owns the object.
    auto* file = new QTemporaryFile(folder + QStringLiteral("/conversion_XXXXXX.")
                                        + (m_mode == Mode::HtmlToText ? QStringLiteral("txt") : QStringLiteral("htm")),
                                    this);
    // A preview that cannot be written does not hold up the conversion: the run goes on as if the
    // user had agreed.
    if (!file->open() || file->write(preview.toUtf8()) < 0 || !file->flush()) {
        delete file;
        return true;
    }
    // Closed before the viewer starts, so the content is complete on disk. The file stays until
    // its object is deleted, thirty seconds after the answer or together with the window,
    // whichever comes first.
    file->close();
    nrv::launcher().openUrl(QUrl::fromLocalFile(file->fileName()));
    m_pages->setCurrentIndex(0);
    const bool yes =
        nrv::messages().confirm(withBreaks(nrv::texts().message(100),
                                           {kConversionLineBreak + nrv::texts().general(22) + kConversionLineBreak + kConversionLineBreak}),
                                true);
    // The viewer may still be reading it.
    QTimer::singleShot(30000, file, &QObject::deleteLater);
    // Shows the progress page for the conversion that follows; run goes back to the settings page
    // when it is over.
    if (yes)
        m_pages->setCurrentIndex(1);
    return yes;
}

// Works in stages: checks of the choices, fetching the source, the preview, then the conversion. A
// failed check shows its message and returns with the window still open. Errors from the
// conversion are collected and shown together at the end, so one bad file does not stop the
// others.
void ConversionWindow::run()
{
    // Checks before anything is converted.
    if (m_fromFiles->isChecked() && m_toFiles->isChecked()
        && (m_sourceList->count() == 0 || m_sourceList->count() != m_targetList->count())) {
        nrv::messages().showInfo(withBreaks(nrv::texts().message(103), {kConversionLineBreak}), MessageLevel::Information,
                                 {.asDialog = true});
        return;
    }
    // Clipboard text has no source row to pair with a row of the target list, so this combination
    // is refused.
    if (m_fromClipboard->isChecked() && m_toFiles->isChecked()) {
        nrv::messages().showInfo(nrv::texts().message(92) + kConversionLineBreak + QStringLiteral("Forrás (") + m_fromSelection->text()
                                     + QLatin1Char('/') + m_fromClipboard->text() + QStringLiteral(") > < Cél (")
                                     + withoutColon(m_toFiles->text()) + QLatin1Char(')'),
                                 MessageLevel::Information, {.asDialog = true});
        return;
    }
    if (m_fromFiles->isChecked() && m_sourceList->count() == 0) {
        nrv::messages().showInfo(withBreaks(nrv::texts().message(103), {kConversionLineBreak}), MessageLevel::Information,
                                 {.asDialog = true});
        return;
    }
    // The preview takes its sample from the current row, so one is chosen if there is none.
    if (m_sourceList->count() > 0 && m_sourceList->currentRow() < 0)
        m_sourceList->setCurrentRow(0);
    if (m_mode == Mode::RtfToHtml) {
        nrv::messages().showBox(QStringLiteral("Fejlesztés alatt."));
        return;
    }
    if (m_mode == Mode::HtmlToText) {
        // Stops at the first field that is no number; checkNumber has then shown its message with
        // the caption chosen here.
        for (QLineEdit* f : {m_breaksBefore, m_breaksAfter, m_breaksAfterTitle})
            if (!checkNumber(f,
                             f->objectName() == QStringLiteral("edtconvertoption5") ? QStringLiteral("Első sor után soremelés (db)")
                                 : f == m_breaksBefore                              ? QStringLiteral("Fejléc elé (db)")
                                                                                    : QStringLiteral("Fejléc mögé (db)")))
                return;
    }
    if (m_mode == Mode::TextToHtml) {
        // A number is checked only while its option is in use, so a leftover in a field that is
        // switched off does not block the run.
        if (m_title->isChecked() && m_titleFirstChars->isChecked() && !checkNumber(m_titleCount, withoutColon(m_titleFirstChars->text())))
            return;
        if (m_rules->isChecked() && !checkNumber(m_ruleCount, QStringLiteral("darab van minimum egymás mellett")))
            return;
        if (m_charsetOn->isChecked() && m_charset->currentText().trimmed().isEmpty()) {
            nrv::messages().showInfo(nrv::texts().message(92) + kConversionLineBreak + withoutColon(m_charsetOn->text()),
                                     MessageLevel::Information, {.asDialog = true});
            return;
        }
    }
    bool fromSelection = false;
    const QString sourceText = readSourceText(fromSelection);
    // The editor as source needs an open document. readSourceText gives an empty text without one,
    // and that must not be converted as if it were the document's content.
    if (!m_fromFiles->isChecked() && m_fromSelection->isChecked() && !m_services.document.view()) {
        nrv::messages().showBox(nrv::texts().message(161));
        return;
    }
    if (!previewAccepted(sourceText))
        return;

    QStringList errors;
    // For one text a failed conversion delivers nothing, so the target keeps its content. The file
    // list does its own delivery in runFiles.
    if (!m_fromFiles->isChecked()) {
        QString error;
        const QString result = converted(sourceText, m_services.document.fileName(), false, fromSelection, error);
        if (!error.isEmpty())
            errors << error;
        else
            deliver(result, fromSelection);
    } else {
        runFiles(errors);
    }
    m_pages->setCurrentIndex(0);
    // With errors the window stays open, and the files that failed are still in the source list
    // for another try. Without errors accept closes it, also after a stop, and the finished signal
    // then stores the settings.
    if (!errors.isEmpty()) {
        nrv::messages().showInfo(errors.join(kConversionLineBreak + kConversionLineBreak), MessageLevel::Information, {.asDialog = true});
        return;
    }
    accept();
}

// The mode decides the kind of document: HTML to text opens a plain text, the other modes an HTML
// document.
void ConversionWindow::openResult(const QString& result)
{
    if (m_mode == Mode::HtmlToText)
        m_services.opener.openText(result);
    else
        m_services.opener.openHtmlText(result);
}

// Sends one converted text to the chosen target; lists are handled in runFiles. The view is asked
// for after a new document may have been opened, but with that target neither of the replacements
// below applies. A read-only editor is left alone.
void ConversionWindow::deliver(const QString& result, bool fromSelection)
{
    if (m_toNew->isChecked())
        openResult(result);
    EditorView* editor = m_services.document.view();
    const auto replaceIn = [&result](EditorView* e, bool selectionOnly) {
        // One undo step for the whole change.
        e->beginUpdate();
        // With a selection and selectionOnly set, only the selected part is replaced. Otherwise
        // the selection is widened to the whole text, which matches readSourceText: it takes the
        // whole buffer when nothing is selected.
        if (!selectionOnly || e->selText().isEmpty())
            e->selectAll();
        e->replaceSelectedText(result);
        e->endUpdate();
    };
    if (fromSelection && !m_toNew->isChecked() && editor && !editor->isReadOnly())
        replaceIn(editor, true);
    if (m_toClipboard->isChecked())
        QGuiApplication::clipboard()->setText(result);
    if (m_toCurrent->isChecked() && !fromSelection && editor && !editor->isReadOnly())
        replaceIn(editor, false);
}

// Converts the source list from the top. A finished pair is removed, so the next file moves up
// into the same row; a failed one stays, and `row` steps past it. With three files of which the
// second fails, row 0 is done twice over, first for the finished file and then for the failed one,
// the third is done at row 1, and the list ends up holding only the second.
void ConversionWindow::runFiles(QStringList& errors)
{
    m_pages->setCurrentIndex(1);
    m_progress->setValue(0);
    m_stop = false;
    const int total = m_sourceList->count();
    const bool toFiles = m_toFiles->isChecked();
    QString collected;
    int taken = 0;
    int row = 0;
    while (row < m_sourceList->count() && !m_stop) {
        // Lets the window repaint and a click on the stop button arrive; m_stop is tested again
        // right after, so the next file is not begun.
        QApplication::processEvents();
        if (m_stop)
            break;
        // `taken` counts the files tried, failed ones too, against the number at the start,
        // because the list shrinks on the way. The first of four gives 1 * 100 / 4 = 25. run has
        // refused an empty list, so total is at least 1.
        m_progress->setValue(qRound((taken + 1) * 100.0 / total));
        ++taken;
        const QString source = m_sourceList->item(row)->text();
        const QString target = row < m_targetList->count() ? m_targetList->item(row)->text() : QString();
        if (!QFileInfo(source).isFile()) {
            errors << nrv::texts().message(26) + kConversionLineBreak + source;
            ++row;
            continue;
        }
        const ReadResult read = TextReader::readFile(source);
        if (!read.error.isEmpty()) {
            errors << read.error + kConversionLineBreak + source;
            ++row;
            continue;
        }
        QString error;
        const QString result = converted(read.text, toFiles ? target : source, true, false, error);
        if (!error.isEmpty()) {
            errors << error + kConversionLineBreak + source;
            ++row;
            continue;
        }
        // Results without files of their own open as one document each or are joined in
        // `collected`, in list order with nothing between them. The clipboard or the editor gets
        // them once, after the loop; setting them inside it would leave only the last one.
        if (!toFiles) {
            if (m_toNew->isChecked())
                openResult(result);
            else
                collected += result;
        } else {
            const bool existed = QFileInfo::exists(target);
            // An existing target is kept unless overwriting is ticked, and the message quotes the
            // caption of that box. The pair stays in the lists, so the file can be converted again
            // after the box is ticked.
            if (existed && !m_overwrite->isChecked()) {
                errors << nrv::texts().message(23) + kConversionLineBreak + target + kConversionLineBreak + kConversionLineBreak
                        + withBreaks(nrv::texts().message(141), {m_overwrite->text()});
                ++row;
                continue;
            }
            QString writeError;
            // Only a successful write goes on to the lines that remove the pair. The cause is
            // added to the message when the write gives one.
            if (!AtomicFile::write(target, utf16WithMark(result), &writeError)) {
                errors << nrv::texts().message(23) + kConversionLineBreak + target
                        + (writeError.isEmpty() ? QString() : kConversionLineBreak + writeError);
                ++row;
                continue;
            }
            if (m_openAfter->isChecked()) {
                if (m_openHere->isChecked())
                    m_services.opener.openFile(target);
                else
                    nrv::launcher().openUrl(QUrl::fromLocalFile(target));
            }
        }
        // The source and its target go together, or the rows behind them would no longer match.
        // `row` is not raised here, since the next file now stands in it.
        delete m_sourceList->takeItem(row);
        if (row < m_targetList->count())
            delete m_targetList->takeItem(row);
    }
    // Reached after a stop as well, so what was converted until then is still delivered. In the
    // editor it replaces the whole text as one undo step. With nothing collected the clipboard and
    // the document keep their content.
    if (!toFiles && !m_toNew->isChecked() && !collected.isEmpty()) {
        if (m_toClipboard->isChecked())
            QGuiApplication::clipboard()->setText(collected);
        else if (EditorView* e = m_services.document.view(); e && !e->isReadOnly()) {
            e->beginUpdate();
            e->selectAll();
            e->replaceSelectedText(collected);
            e->endUpdate();
        }
    }
    // Names the targets of the sources that are left, so the lists are paired again for another
    // run.
    rebuildTargets();
}

// Closing the window during a run sets the same flag as the stop button, so the loop in runFiles
// ends at its next test.
void ConversionWindow::closeEvent(QCloseEvent* event)
{
    m_stop = true;
    QDialog::closeEvent(event);
}

namespace {
// Writes a control's state as a setting: "1" or "0" for check boxes, radio buttons and checkable
// groups, the text for a line field. A group box is no QAbstractButton and needs its own branch.
// Other kinds give an empty string, which applyState skips.
QString stateOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return QString();
}

// The counterpart of stateOf. An empty value leaves the control as it was built, so a setting that
// was never stored keeps its default. For buttons and groups "0" means off and anything else on.
void applyState(QWidget* w, const QString& value)
{
    if (value.isEmpty())
        return;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setChecked(value != QStringLiteral("0"));
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setChecked(value != QStringLiteral("0"));
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(value);
}
} // namespace

// The place in the list decides the setting: the number is 109 plus the index, so m_title is 109
// and m_headings, index 23, is 132. Inserting, removing or moving an entry would make the ones
// behind it read settings stored for other controls.
QList<QWidget*> ConversionWindow::settingControls() const
{
    // The "TXT2HTML" settings 109-131, then the "HTML2TXT" ones 132-141.
    return {m_title,        m_titleFromFile,  m_titleFirstChars,  m_titleGiven,     m_nameOnly,   m_capitals,   m_rules,
            m_ruleFormatOn, m_ruleCount,      m_ruleAttributes,   m_linkAttributes, m_atSign,     m_links,      m_pre,
            m_accents,      m_keepBlankPairs, m_htmlPreview,      m_overwrite,      m_compact,    m_frame,      m_openAfter,
            m_openDefault,  m_styled,         m_headings,         m_headingBreaks,  m_keepHead,   m_keepScript, m_keepPhp,
            m_keepComment,  m_titleLine,      m_keepDoubleBlanks, m_keepLineBreaks, m_textPreview};
}

// Applies the stored settings over the defaults; the constructor calls it last, when the controls
// exist. It also connects the storing, so it may run only once per window, or each finish would
// store repeatedly.
void ConversionWindow::loadSettings()
{
    const QList<QWidget*> controls = settingControls();
    for (int i = 0; i < controls.size(); ++i)
        applyState(controls[i], nrv::settings().text(static_cast<Setting>(109 + i)));
    // Only one button of this pair is among the settings, so its partner is set from it. The same
    // goes for m_openDefault and m_openHere below.
    if (m_pre->isChecked() == false)
        m_breaks->setChecked(true);
    if (!m_openDefault->isChecked())
        m_openHere->setChecked(true);
    // finished is emitted for accept and reject alike, so the choices are kept after a cancelled
    // window too.
    connect(this, &QDialog::finished, this, &ConversionWindow::storeSettings);
}

void ConversionWindow::storeSettings() const
{
    // Uses the same list and the same 109 plus index as loadSettings, so both sides agree on the
    // numbers as long as neither is changed alone.
    const QList<QWidget*> controls = settingControls();
    for (int i = 0; i < controls.size(); ++i)
        nrv::settings().setText(static_cast<Setting>(109 + i), stateOf(controls[i]));
}
