/*
 * Gathers the fields of a new page and writes it, or serves as a dialog that edits only the body
 * tag; setBodyMode switches between the two by hiding the wizard's own widgets. The buttons lead
 * to create, which hands over to finishBody in body mode. Both read the controls through state,
 * check them, and let the newPage functions build the text. A finished page is written and passed
 * to the opener, while a finished body tag is only kept in m_acceptedBody. A test writes a sample
 * page through m_testPage and shows it in the browser; that copy is removed at the next create or
 * when the panel closes.
 */
#include "html/wizards/NewPagePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ProgramFolders.h"
#include "core/panels/InputPanelHost.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/messages/Messages.h"
#include "core/settings/Settings.h"
#include "core/widgets/ColourChoice.h"
#include "core/widgets/NumberEdit.h"
#include "html/tagdialogs/TagPanel.h"
#include "html/wizards/WizardPageFile.h"
#include "platform/DesktopLauncher.h"
#include "utils/ReferenceTables.h"
#include "utils/TagAttributes.h"

namespace {
// The index ties several places together: 0 background, 1 text, 2 link, 3 visited link, 4 active
// link. The labels, prefillBody and state rely on this order, in which edtcolor6 comes before
// edtcolor5.
const char* const kColourNames[] = {"edtcolor2", "edtcolor3", "edtcolor4", "edtcolor6", "edtcolor5"};
// The background has no label because its radio button stands in that cell; the null must not
// reach the QLabel call.
const char* const kColourLabels[] = {nullptr, "Szövegszín:", "Érintetlen link szín:", "Használt link szín:", "Éppen használt link:"};
// The order is left, top, right, bottom here, in the labels, in prefillBody and in state.
const char* const kMarginNames[] = {"edt_newmargin1", "edt_newmargin2", "edt_newmargin3", "edt_newmargin4"};
const char* const kMarginLabels[] = {"Bal:", "Fent:", "Jobb:", "Lent:"};
// Also quoted in the message about a missing file name, so that it names the group to fill in.
const QString kFileGroupCaption = QStringLiteral("1. A létrehozandó fájlnév teljes elérési útvonallal és kiterjesztéssel");

QStringList defaultHeadLines()
{
    // Some tags run over two entries. pageLines writes each entry on a line of its own, so the
    // pieces must stay next to each other and in this order.
    return {QStringLiteral("<META Name=\"Robots\" Content=\"ALL\">"),
            QStringLiteral("<META Name=\"Distribution\" "),
            QStringLiteral("Content=\"Global\">"),
            QStringLiteral("<META Name=\"Rating\" Content=\"General\">"),
            QStringLiteral("<META Name=\"Classification\" "),
            QStringLiteral("Content=\"Internet\">"),
            QStringLiteral("<META Name=\"Revisit-after\" Content=\"15 "),
            QStringLiteral("days\">"),
            QStringLiteral("<META Name=\"Resource-type\" "),
            QStringLiteral("Content=\"document\">")};
}

// A check box that follows whether its field holds text.
void tickWhenFilled(QCheckBox* box, const QString& text)
{
    // Blanks count as text. The user may still untick a filled field to leave it out of the page,
    // but the next edit of the text ticks it again.
    box->setChecked(!text.isEmpty());
}
} // namespace

// Builds the controls for both uses of the panel at once; it starts as the wizard, and setBodyMode
// only shows and hides what is made here.
NewPagePanel::NewPagePanel(InputPanelHost& host, DocumentOpener& opener) : InputPanel(host), m_opener(opener)
{
    setObjectName(QStringLiteral("pTunder"));
    auto* layout = new QVBoxLayout(this);
    QWidget* fileGroup = buildFileGroup();
    QWidget* headGroup = buildHeadGroup();
    layout->addWidget(fileGroup);
    layout->addWidget(headGroup);
    auto* lower = new QHBoxLayout;
    lower->addWidget(buildBodyGroup(), 3);
    lower->addWidget(buildMarginGroup(), 1);
    layout->addLayout(lower);

    auto* buttons = new QHBoxLayout;
    auto* save = new QCheckBox(QStringLiteral("Beállítások mentése"), this);
    save->setObjectName(QStringLiteral("chk_newsave"));
    save->setChecked(true);
    buttons->addWidget(save);
    buttons->addStretch(1);
    auto* clear = new QPushButton(QStringLiteral("Alaphelyzet"), this);
    clear->setObjectName(QStringLiteral("btn_newclear"));
    clear->setToolTip(QStringLiteral("Az összes begépelt adat törlése"));
    m_test = new QPushButton(QStringLiteral("Tesztnézet"), this);
    m_test->setObjectName(QStringLiteral("btn_newtest"));
    buttons->addWidget(clear);
    buttons->addWidget(m_test);
    layout->addLayout(buttons);
    QPushButton* createButton =
        addActionAndCancel(layout, QStringLiteral("Létrehozás"), QStringLiteral("btncreate03"), QStringLiteral("btncancel07"));
    // The body dialog's own button, beside the wizard's.
    m_modify = new QPushButton(QStringLiteral("Módosítás"), this);
    m_modify->setObjectName(QStringLiteral("btnmodify02"));
    m_modify->setAutoDefault(false);
    m_modify->setMinimumWidth(80);
    // The row of action buttons was just added as the last item of the layout, so it is fetched
    // from there and the button goes in front of createButton. Anything added to the layout
    // between these two steps would make this look at the wrong item.
    if (auto* row = qobject_cast<QBoxLayout*>(layout->itemAt(layout->count() - 1)->layout()))
        row->insertWidget(row->indexOf(createButton), m_modify);
    m_modify->hide();
    // What setBodyMode hides: a body tag needs no file name, no head and no page to create. The
    // body and margin groups and the test button serve both modes.
    m_wizardOnly = {fileGroup, headGroup, save, createButton};
    // In a QDialog an auto-default button can take the Enter key; these two should not compete
    // with the command that enterCommand names.
    for (QPushButton* b : {clear, m_test})
        b->setAutoDefault(false);
    connect(createButton, &QPushButton::clicked, this, [this] { create(false); });
    // Both buttons call the same method, since create looks at m_bodyMode itself and goes on to
    // finishBody.
    connect(m_modify, &QPushButton::clicked, this, [this] { create(false); });
    connect(m_test, &QPushButton::clicked, this, [this] { create(true); });
    connect(clear, &QPushButton::clicked, this, [this] {
        const QString text = u'"' + QStringLiteral("Az összes begépelt adat törlése") + QStringLiteral("\"\n\n") + nrv::texts().message(90);
        // Clearing cannot be undone here, so the fields are emptied only on a Yes.
        if (nrv::messages().ask(text, Question::YesNo) == Answer::Yes)
            clearFields();
    });
}

void NewPagePanel::setBodyMode(bool on)
{
    m_bodyMode = on;
    for (QWidget* w : std::as_const(m_wizardOnly))
        w->setVisible(!on);
    m_modify->setVisible(on);
    // A tag accepted in an earlier run must not pass for the result of this one; the field stays
    // empty until finishBody accepts.
    m_acceptedBody.clear();
}

void NewPagePanel::prefillBody(const QString& bodyTag, const QString& folder)
{
    // Later used by pickBackground as the base for picture paths and by finishBody as the place of
    // the test page.
    m_bodyFolder = folder;
    const auto value = [&bodyTag](const char* name) {
        QString v = tagAttributes::value(bodyTag, QLatin1String(name));
        // The colour fields hold their digits without "#", because the "#" is added again when the
        // tag is built: "#00ff00" is shown as "00ff00".
        if (v.startsWith(u'#'))
            v.remove(0, 1);
        return v;
    };
    // Same order as m_colours, so the background colour comes first and the active link last.
    const char* const colours[] = {"bgcolor", "text", "link", "vlink", "alink"};
    for (int i = 0; i < 5; ++i)
        m_colours[i]->setText(value(colours[i]));
    m_image->setText(value("background"));
    // Same order as m_margins, which differs from the order in which bodyTag writes the
    // attributes.
    const char* const margins[] = {"leftmargin", "topmargin", "rightmargin", "bottommargin"};
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setText(value(margins[i]));
    if (value("bgproperties").compare(QLatin1String("fixed"), Qt::CaseInsensitive) == 0)
        m_fixed->setChecked(true);
    else
        m_scrolling->setChecked(true);
    // A tag may carry both a picture and a colour; the picture then wins, as only one of the two
    // is written back.
    if (!m_image->text().isEmpty())
        m_imageOn->setChecked(true);
    else
        m_colourOn->setChecked(true);
    // The toggled signal comes only when the choice really changes, so the state of the two radios
    // is also set directly.
    updateBackgroundRadios();
}

QWidget* NewPagePanel::buildFileGroup()
{
    // pageNameGroup sets m_file through its last argument, so the field exists only after this
    // call.
    QGroupBox* group = wizardFile::pageNameGroup(this, kFileGroupCaption, "grp_new1", "edtnew1", "btnopen2", m_file);
    group->setToolTip(QStringLiteral("Például: %1/index.html").arg(wizardFile::projectsFolder()));
    return group;
}

QWidget* NewPagePanel::buildHeadGroup()
{
    auto* group = new QGroupBox(QStringLiteral("2. Fejléc adatai a böngésző számára"), this);
    group->setObjectName(QStringLiteral("grp_head_1"));
    auto* grid = new QGridLayout(group);
    m_titleOn = new QCheckBox(QStringLiteral("A weblap címe:"), group);
    m_titleOn->setObjectName(QStringLiteral("chk_newtitle"));
    m_titleOn->setChecked(true);
    m_title = new QLineEdit(group);
    m_title->setObjectName(QStringLiteral("edt_newtitle"));
    m_charsetOn = new QCheckBox(nrv::texts().general(209), group);
    m_charsetOn->setObjectName(QStringLiteral("chknewcharset"));
    m_charsetOn->setChecked(true);
    m_charset = new QComboBox(group);
    m_charset->setObjectName(QStringLiteral("edtnewcharset"));
    m_charset->setEditable(true);
    m_charset->addItems(newPage::charsetEntries());
    // QComboBox selects the first item by itself when a list is added to an empty box; this takes
    // the choice back so that the field starts empty.
    m_charset->setCurrentIndex(-1);
    m_charset->setEditText(QString());
    m_charset->setToolTip(nrv::texts().general(205));
    m_descriptionOn = new QCheckBox(QStringLiteral("Leírása:"), group);
    m_descriptionOn->setObjectName(QStringLiteral("chk_newdescription"));
    m_description = new QPlainTextEdit(group);
    m_description->setObjectName(QStringLiteral("edt_newdescription"));
    m_description->setFixedHeight(44);
    m_keywordsOn = new QCheckBox(QStringLiteral("Kulcsszavak:"), group);
    m_keywordsOn->setObjectName(QStringLiteral("chk_newkeyword"));
    m_keywords = new QLineEdit(group);
    m_keywords->setObjectName(QStringLiteral("edt_newkeyword"));
    m_otherHeadOn = new QCheckBox(QStringLiteral("Egyéb:"), group);
    m_otherHeadOn->setObjectName(QStringLiteral("chknewothermeta"));
    m_otherHead = new QPlainTextEdit(group);
    m_otherHead->setObjectName(QStringLiteral("edt_newnotes"));
    // The lines are ready in the field, but its box starts unticked and does not follow the text,
    // so they reach the page only when the user ticks it.
    m_otherHead->setPlainText(defaultHeadLines().join(u'\n'));
    m_otherHead->setFixedHeight(60);
    m_otherHead->setLineWrapMode(QPlainTextEdit::NoWrap);
    grid->addWidget(m_titleOn, 0, 0);
    grid->addWidget(m_title, 0, 1);
    grid->addWidget(m_charsetOn, 0, 2);
    grid->addWidget(m_charset, 0, 3);
    grid->addWidget(m_descriptionOn, 1, 0, Qt::AlignTop);
    grid->addWidget(m_description, 1, 1);
    grid->addWidget(m_keywordsOn, 1, 2, Qt::AlignTop);
    grid->addWidget(m_keywords, 1, 3, Qt::AlignTop);
    grid->addWidget(m_otherHeadOn, 2, 0, Qt::AlignTop);
    grid->addWidget(m_otherHead, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Connected after the fields got their first values. Made earlier, these connections could
    // change the ticks set above; as it is, title and charset start ticked although they are
    // empty.
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString& t) { tickWhenFilled(m_titleOn, t); });
    connect(m_charset, &QComboBox::editTextChanged, this, [this](const QString& t) { tickWhenFilled(m_charsetOn, t); });
    connect(m_charset, &QComboBox::activated, this, [this](int index) {
        const QString picked = newPage::pickedCharset(m_charset->itemText(index));
        // This empties the edit text and so unticks the box for a moment; it must come before
        // setEditText, which puts in the shortened name and ticks the box again.
        m_charset->setCurrentIndex(-1);
        m_charset->setEditText(picked);
    });
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] { tickWhenFilled(m_descriptionOn, m_description->toPlainText()); });
    connect(m_keywords, &QLineEdit::textChanged, this, [this](const QString& t) { tickWhenFilled(m_keywordsOn, t); });
    return group;
}

QWidget* NewPagePanel::buildBodyGroup()
{
    auto* group = new QGroupBox(QStringLiteral("3. A dokumentumtörzs színértékeinek alapértékei "), this);
    group->setObjectName(QStringLiteral("grp_body_1"));
    auto* grid = new QGridLayout(group);
    m_colourOn = new QRadioButton(QStringLiteral("Háttérszín:"), group);
    m_colourOn->setObjectName(QStringLiteral("chk_newbgcolor"));
    m_colourOn->setChecked(true);
    m_imageOn = new QRadioButton(QStringLiteral("Háttérkép:"), group);
    m_imageOn->setObjectName(QStringLiteral("chk_newbg"));
    for (int i = 0; i < 5; ++i) {
        m_colours[i] = new QLineEdit(group);
        m_colours[i]->setObjectName(QLatin1String(kColourNames[i]));
        // Just enough for "lightgoldenrodyellow", the longest CSS colour name with its 20 letters.
        m_colours[i]->setMaxLength(20);
        auto* button = new QToolButton(group);
        // Drops the eight letters of "edtcolor" and keeps the number, so edtcolor2 gets the button
        // btncolor2.
        button->setObjectName(QStringLiteral("btncolor") + QLatin1String(kColourNames[i]).mid(8));
        button->setText(QStringLiteral("..."));
        connect(button, &QToolButton::clicked, this, [button] { colourChoice::runButton(button, false); });
        // Rows 1 and 2 belong to the picture and its two radios, so the colours go to rows 0, 3,
        // 4, 5 and 6, and the other attributes follow in row 7.
        const int row = i == 0 ? 0 : i + 2;
        if (i == 0)
            grid->addWidget(m_colourOn, row, 0);
        else
            grid->addWidget(new QLabel(QString::fromUtf8(kColourLabels[i]), group), row, 0);
        grid->addWidget(m_colours[i], row, 1);
        grid->addWidget(button, row, 2);
    }
    m_image = new QLineEdit(group);
    m_image->setObjectName(QStringLiteral("edt_newbg"));
    auto* browse = new QToolButton(group);
    browse->setObjectName(QStringLiteral("btn_newbg"));
    browse->setText(QStringLiteral("..."));
    grid->addWidget(m_imageOn, 1, 0);
    grid->addWidget(m_image, 1, 1);
    grid->addWidget(browse, 1, 2);
    auto* fixRow = new QHBoxLayout;
    m_fixed = new QRadioButton(QStringLiteral("Fix"), group);
    m_fixed->setObjectName(QStringLiteral("chk_newbg2"));
    m_scrolling = new QRadioButton(QStringLiteral("Görgő"), group);
    m_scrolling->setObjectName(QStringLiteral("chk_newbg1"));
    m_scrolling->setChecked(true);
    auto* fixGroup = new QWidget(group); // keeps the two radios apart from the colour/image pair
    auto* fixLayout = new QHBoxLayout(fixGroup);
    fixLayout->setContentsMargins(0, 0, 0, 0);
    fixLayout->addWidget(m_fixed);
    fixLayout->addWidget(m_scrolling);
    fixLayout->addStretch(1);
    fixRow->addWidget(fixGroup);
    grid->addLayout(fixRow, 2, 1, 1, 2);
    m_otherBody = new QLineEdit(group);
    m_otherBody->setObjectName(QStringLiteral("edt_newotherbody"));
    grid->addWidget(new QLabel(QStringLiteral("Egyéb:"), group), 7, 0);
    grid->addWidget(m_otherBody, 7, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    connect(browse, &QToolButton::clicked, this, [this] { pickBackground(); });
    // One connection is enough: the two radios exclude each other, so choosing either of them
    // toggles this one.
    connect(m_colourOn, &QRadioButton::toggled, this, [this] { updateBackgroundRadios(); });
    updateBackgroundRadios();
    return group;
}

QWidget* NewPagePanel::buildMarginGroup()
{
    auto* group = new QGroupBox(QStringLiteral("4. Margók ( Netscape 4, MS IE 4.x felett ) "), this);
    group->setObjectName(QStringLiteral("grp_margin_1"));
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new NumberEdit(group);
        m_margins[i]->setObjectName(QLatin1String(kMarginNames[i]));
        grid->addWidget(new QLabel(QString::fromUtf8(kMarginLabels[i]), group), i, 0);
        grid->addWidget(m_margins[i], i, 1);
    }
    // The empty row below the margins takes the spare height, which keeps the four fields together
    // at the top.
    grid->setRowStretch(4, 1);
    return group;
}

void NewPagePanel::updateBackgroundRadios()
{
    // Fixed or scrolling has a meaning only for a picture, and bodyTag reads it only when the
    // picture is chosen.
    m_fixed->setEnabled(m_imageOn->isChecked());
    m_scrolling->setEnabled(m_imageOn->isChecked());
}

void NewPagePanel::prepareToShow()
{
    // Returns before the colour radio is set, as that would undo a picture choice made by
    // prefillBody.
    if (m_bodyMode) {
        m_colours[0]->setFocus();
        return;
    }
    m_colourOn->setChecked(true);
    // The projects folder is where a name without a folder goes, so it is made before the user
    // starts typing.
    QDir().mkpath(wizardFile::projectsFolder());
    m_file->setFocus();
}

void NewPagePanel::closing()
{
    // The copy shown in the browser is deleted with the panel; it is not meant to stay beside the
    // user's files.
    m_testPage.remove();
}

PanelCommand NewPagePanel::enterCommand(Qt::KeyboardModifiers) const
{
    // Enter must lead to the button that is visible in the current mode; held modifier keys make
    // no difference.
    if (m_bodyMode)
        return {QStringLiteral("btnmodify02Click"), QStringLiteral("btnmodify02")};
    return {QStringLiteral("btncreate03Click"), QStringLiteral("btncreate03")};
}

void NewPagePanel::clearFields()
{
    // Emptying a filled title, keywords or description field also unticks its box through
    // textChanged; a field that was already empty sends no signal and its box stays as it was.
    for (QLineEdit* e : {m_file, m_title, m_keywords, m_image, m_otherBody})
        e->clear();
    m_description->clear();
    for (QLineEdit* e : m_colours)
        e->clear();
    for (QLineEdit* e : m_margins)
        e->clear();
    m_colourOn->setFocus();
    m_file->setFocus();
}

void NewPagePanel::pickBackground()
{
    QString base = m_file->text().isEmpty() ? wizardFile::projectsFolder() : QFileInfo(m_file->text()).absolutePath();
    // The base decides both where the file dialog starts and what the stored path is relative to;
    // in body mode that is the folder of the edited document.
    if (m_bodyMode && !m_bodyFolder.isEmpty())
        base = m_bodyFolder;
    QString start = base;
    // Starts where the current picture is: with the base /site and the text "img/a.png" the dialog
    // opens in /site/img.
    if (!m_image->text().isEmpty() && (m_bodyMode || wizardFile::browseFromTaskFolder()))
        start = QFileInfo(QDir(base).absoluteFilePath(m_image->text())).absolutePath();
    const QString chosen = QFileDialog::getOpenFileName(this, nrv::texts().general(123), start,
                                                        QStringLiteral("*.png *.jpg *.jpeg *.gif *.webp *.svg *.bmp;;*"));
    if (chosen.isEmpty())
        return;
    // With the base /site, the file /site/img/b.png is stored as "img/b.png". On Windows a file on
    // another drive keeps its full path, since no relative one exists.
    m_image->setText(QDir(base).relativeFilePath(chosen));
    // Picking a picture also selects it as the background, otherwise the colour would still be the
    // one written.
    m_imageOn->setChecked(true);
    m_image->setFocus();
    m_image->end(false);
}

NewPageState NewPagePanel::state() const
{
    // A plain snapshot without any checks. sampleText keeps its default false, and create and
    // finishBody set it for a test.
    NewPageState s;
    s.titleOn = m_titleOn->isChecked();
    s.title = m_title->text();
    s.charsetOn = m_charsetOn->isChecked();
    s.charset = m_charset->currentText();
    s.descriptionOn = m_descriptionOn->isChecked();
    s.description = m_description->toPlainText();
    s.keywordsOn = m_keywordsOn->isChecked();
    s.keywords = m_keywords->text();
    s.otherHeadOn = m_otherHeadOn->isChecked();
    s.otherHead = m_otherHead->toPlainText();
    s.backgroundImageOn = m_imageOn->isChecked();
    s.backgroundColour = m_colours[0]->text();
    s.backgroundImage = m_image->text();
    s.backgroundFixed = m_fixed->isChecked();
    s.textColour = m_colours[1]->text();
    s.linkColour = m_colours[2]->text();
    s.visitedColour = m_colours[3]->text();
    s.activeColour = m_colours[4]->text();
    s.marginLeft = m_margins[0]->text();
    s.marginTop = m_margins[1]->text();
    s.marginRight = m_margins[2]->text();
    s.marginBottom = m_margins[3]->text();
    s.otherBody = m_otherBody->text();
    return s;
}

bool NewPagePanel::create(bool test)
{
    // The previous test copy goes first, even if this attempt then stops at one of the checks.
    m_testPage.remove();
    if (m_bodyMode)
        return finishBody(test);
    const QString name = m_file->text().trimmed();
    if (name.isEmpty()) {
        nrv::messages().showInfo(nrv::texts().message(105) + u'\n' + kFileGroupCaption, MessageLevel::Information, {.asDialog = true});
        m_file->setFocus();
        return false;
    }
    // A name without a folder goes into the projects folder.
    const QFileInfo page(QDir::isAbsolutePath(name) ? name : QDir(wizardFile::projectsFolder()).absoluteFilePath(name));
    // A test writes its own copy and leaves the named page alone, so it asks nothing about an
    // existing file.
    if (!test && page.exists()) {
        // Only the answer No goes on towards writing; with any other answer the existing file
        // stays untouched.
        if (nrv::messages().ask(tagCode::formatted(nrv::texts().message(1), {QStringLiteral("\n\n"), QStringLiteral("\n")}),
                                Question::YesNo, Answer::Yes)
            != Answer::No)
            return false;
        // A page held in a tab is not written over, as the file and the text in the tab would no
        // longer agree.
        if (m_opener.isOpen(page.absoluteFilePath())) {
            nrv::messages().showInfo(tagCode::formatted(nrv::texts().message(87), {QStringLiteral("\n")}), MessageLevel::Warning,
                                     {.asDialog = true});
            return false;
        }
    }
    NewPageState s = state();
    if (s.backgroundImageOn) {
        if (s.backgroundImage.isEmpty()) {
            nrv::messages().showInfo(nrv::texts().message(33), MessageLevel::Information, {.asDialog = true});
            // The file dialog opens right after the message, but this attempt still ends here: the
            // user sees the chosen picture in the field and presses the button again.
            pickBackground();
            return false;
        }
        // A picture that is not there yet only brings a warning and the page is still written. The
        // path is looked up from the page's folder, as the browser will do.
        if (!QFileInfo::exists(QDir(page.absolutePath()).absoluteFilePath(s.backgroundImage)))
            nrv::messages().showInfo(nrv::texts().message(42), MessageLevel::Warning);
    }
    if (!newPage::marginsValid(s)) {
        nrv::messages().showInfo(tagCode::formatted(nrv::texts().message(88), {QStringLiteral("\n")}), MessageLevel::Information,
                                 {.asDialog = true});
        // The check does not tell which margin failed, so the focus goes to the first one.
        m_margins[0]->setFocus();
        return false;
    }
    s.sampleText = test;
    // The page may be named in a folder that does not exist yet; the missing parent folders are
    // made as well.
    QDir().mkpath(page.absolutePath());
    const QStringList lines = newPage::pageLines(s, TagDialogContext::templates(), programHomePage());
    QString target = page.absoluteFilePath();
    // Filled only by writePage. The test and the failed write both return before it is read.
    Encoding written;
    // An empty text means success. A test replaces target with the path of its copy, so the
    // messages and the browser below get the file that was really written.
    const QString error = test ? m_testPage.write(page.absolutePath(), lines, target) : wizardFile::writePage(target, lines, &written);
    if (!error.isEmpty()) {
        nrv::messages().showInfo(tagCode::formatted(nrv::texts().message(44), {QStringLiteral("\n(") + target + QStringLiteral(")\n\n")})
                                     + QStringLiteral("\n\n") + nrv::texts().message(2) + QStringLiteral("\n\n") + error,
                                 MessageLevel::Error, {.asDialog = true});
        return false;
    }
    if (test) {
        m_test->setToolTip(target);
        nrv::launcher().openUrl(QUrl::fromLocalFile(target));
        return true;
    }
    // The panel may have no dialog, hence the check. The encoding used for writing is handed on
    // with the path, so the opener need not work it out from the file.
    if (QDialog* d = this->host().dialog())
        d->close();
    m_opener.openWrittenFile(target, written);
    return true;
}

bool NewPagePanel::finishBody(bool test)
{
    // create hands over before its own checks, so the margins have to be checked here too.
    NewPageState s = state();
    if (!newPage::marginsValid(s)) {
        nrv::messages().showInfo(tagCode::formatted(nrv::texts().message(88), {QStringLiteral("\n")}), MessageLevel::Information,
                                 {.asDialog = true});
        m_margins[0]->setFocus();
        return false;
    }
    if (!test) {
        // Nothing is written to disk on this path. The tag is stored before the dialog closes, so
        // that it is ready for whoever reads it once the dialog is gone.
        m_acceptedBody = newPage::bodyTag(s, TagDialogContext::templates());
        if (QDialog* d = host().dialog())
            d->close();
        return true;
    }
    // A sample page with the chosen body, beside the document so that its pictures show.
    s.sampleText = true;
    // Without a usable document folder, for instance when none was given, the test page goes to
    // the projects folder, and relative picture paths are then resolved from there.
    const QString folder = m_bodyFolder.isEmpty() || !QFileInfo(m_bodyFolder).isDir() ? wizardFile::projectsFolder() : m_bodyFolder;
    QDir().mkpath(folder);
    // Starts empty and gets its path from the write call; the error message, the tool tip and the
    // browser all use it.
    QString target;
    const QString error = m_testPage.write(folder, newPage::pageLines(s, TagDialogContext::templates(), programHomePage()), target);
    if (!error.isEmpty()) {
        nrv::messages().showInfo(tagCode::formatted(nrv::texts().message(44), {QStringLiteral("\n(") + target + QStringLiteral(")\n\n")})
                                     + QStringLiteral("\n\n") + nrv::texts().message(2) + QStringLiteral("\n\n") + error,
                                 MessageLevel::Error, {.asDialog = true});
        return false;
    }
    // The tool tip of the test button shows where the copy now lies.
    m_test->setToolTip(target);
    nrv::launcher().openUrl(QUrl::fromLocalFile(target));
    return true;
}
