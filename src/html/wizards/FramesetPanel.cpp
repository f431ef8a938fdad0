/*
 * Gathers the settings for a frameset page and writes it, either as the real page, which is then
 * opened in the editor, or as a test copy shown in the browser. The build functions create the
 * controls, state() reads them into a FramesetState, and create() runs the checks, has the lines
 * built and writes them. The chosen layout number lives in m_layout and also decides whether the
 * controls for frame C show. Frame files may be typed or picked as full or relative paths; they
 * are turned into paths relative to the page's folder when the state is read.
 */
#include "html/wizards/FramesetPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/messages/Messages.h"
#include "core/widgets/ColourChoice.h"
#include "core/widgets/NumberEdit.h"
#include "html/tagdialogs/TagPanel.h"
#include "html/wizards/WizardPageFile.h"
#include "platform/DesktopLauncher.h"
#include "utils/FileRoutines.h"

namespace {
// These two captions are both group titles and the second line of the error messages, so a message
// names the group exactly as the user sees it.
const QString kFramesetFileCaption = QStringLiteral("1. A létrehozandó fájlnév teljes elérési útvonallal és kiterjesztéssel");
const QString kLayoutCaption = QStringLiteral("2. Kattintással válaszd ki a megfelelő sablont");

// The picture of a layout: the frames as rectangles, A, B and C written in them.
QPixmap layoutPicture(int layout)
{
    const int w = 48, h = 36;
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::darkBlue, 1));
    struct Box
    {
        QRectF r;
        const char* label;
    };
    // One less than the pixmap, because drawRect with a one-pixel pen also draws a line at x +
    // width: with W = 47 the right edge falls on the last column of 48 and is not cut off. The
    // last box of a row or column takes W or H minus the others, so the boxes end exactly at the
    // edge.
    const qreal W = w - 1, H = h - 1, hw = W / 2, hh = H / 2, tw = W / 3, th = H / 3;
    QList<Box> boxes;
    switch (layout) {
    case 1:
        boxes = {{{0, 0, hw, H}, "A"}, {{hw, 0, W - hw, H}, "B"}};
        break;
    case 2:
        boxes = {{{0, 0, W, hh}, "A"}, {{0, hh, W, H - hh}, "B"}};
        break;
    case 3:
        boxes = {{{0, 0, tw, H}, "A"}, {{tw, 0, tw, H}, "B"}, {{2 * tw, 0, W - 2 * tw, H}, "C"}};
        break;
    case 4:
        boxes = {{{0, 0, W, th}, "A"}, {{0, th, W, th}, "B"}, {{0, 2 * th, W, H - 2 * th}, "C"}};
        break;
    case 5:
        boxes = {{{0, 0, W, th}, "A"}, {{0, th, hw, H - th}, "B"}, {{hw, th, W - hw, H - th}, "C"}};
        break;
    case 6:
        boxes = {{{0, 0, 2 * tw, hh}, "A"}, {{0, hh, 2 * tw, H - hh}, "B"}, {{2 * tw, 0, W - 2 * tw, H}, "C"}};
        break;
    case 7:
        boxes = {{{0, 0, hw, 2 * th}, "A"}, {{hw, 0, W - hw, 2 * th}, "B"}, {{0, 2 * th, W, H - 2 * th}, "C"}};
        break;
    // Layout 8, the only number left from the loop in buildLayoutGroup.
    default:
        boxes = {{{0, 0, tw, H}, "A"}, {{tw, 0, W - tw, hh}, "B"}, {{tw, hh, W - tw, H - hh}, "C"}};
        break;
    }
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    for (const Box& b : boxes) {
        p.drawRect(b.r);
        p.drawText(b.r, Qt::AlignCenter, QLatin1String(b.label));
    }
    return pixmap;
}

void informFrameset(const QString& text, MessageLevel level = MessageLevel::Information)
{
    nrv::messages().showInfo(text, level, {.asDialog = true});
}
} // namespace

// Builds the controls from top to bottom; the recent files and the visibility of row C are left to
// prepareAtCreation.
FramesetPanel::FramesetPanel(InputPanelHost& host, DocumentOpener& opener) : InputPanel(host), m_opener(opener)
{
    setObjectName(QStringLiteral("pKeretTunder"));
    auto* layout = new QVBoxLayout(this);
    QGroupBox* fileGroup = wizardFile::pageNameGroup(this, kFramesetFileCaption, "grpframe1", "edtframe1", "btnopen3", m_file);
    fileGroup->setToolTip(QStringLiteral("Például: %1/index.html").arg(wizardFile::projectsFolder()));
    layout->addWidget(fileGroup);
    layout->addWidget(buildLayoutGroup());
    layout->addWidget(buildFramesGroup());
    auto* lower = new QHBoxLayout;
    lower->addWidget(buildSizesGroup());
    lower->addWidget(buildLookGroup(), 1);
    layout->addLayout(lower);
    m_noFrames = new QGroupBox(QStringLiteral("(6) Információ, ha a böngésző nem kezeli a kereteket"), this);
    m_noFrames->setObjectName(QStringLiteral("grp_frm5"));
    // The check mark of the group is the switch that state() reads as noFramesOn. It starts off,
    // so the default text is ready but does not get into the page until the user ticks it.
    m_noFrames->setCheckable(true);
    m_noFrames->setChecked(false);
    auto* noFramesLayout = new QVBoxLayout(m_noFrames);
    m_noFramesText = new QPlainTextEdit(frameset::defaultNoFramesText(), m_noFrames);
    m_noFramesText->setObjectName(QStringLiteral("memo_frm2"));
    m_noFramesText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_noFramesText->setFixedHeight(70);
    noFramesLayout->addWidget(m_noFramesText);
    layout->addWidget(m_noFrames);

    auto* testRow = new QHBoxLayout;
    auto* test = new QPushButton(QStringLiteral("Teszt"), this);
    test->setObjectName(QStringLiteral("btn_frm1"));
    test->setToolTip(QStringLiteral("Az elkészülő keretlap megtekintése a böngészőben"));
    // In a dialog a push button is auto-default, and Enter could press it; Enter is meant for
    // creating the page, see enterCommand.
    test->setAutoDefault(false);
    testRow->addWidget(test);
    testRow->addStretch(1);
    layout->addLayout(testRow);
    QPushButton* create =
        addActionAndCancel(layout, QStringLiteral("Létrehozás"), QStringLiteral("btncreate07"), QStringLiteral("btncancel30"));
    // The local button `create` hides the method of the same name, so `this->` is needed here.
    connect(create, &QPushButton::clicked, this, [this] { this->create(false); });
    connect(test, &QPushButton::clicked, this, [this] { this->create(true); });
}

QWidget* FramesetPanel::buildLayoutGroup()
{
    m_layoutGroup = new QGroupBox(kLayoutCaption, this);
    m_layoutGroup->setObjectName(QStringLiteral("grp_frame1"));
    auto* row = new QHBoxLayout(m_layoutGroup);
    m_pictures = new QButtonGroup(this);
    m_pictures->setExclusive(true);
    // The button ids are the layout numbers themselves, 1 to 8, and go unchanged through
    // chooseLayout into the state. Renumbering them would change which page is written.
    for (int i = 1; i <= 8; ++i) {
        auto* picture = new QToolButton(m_layoutGroup);
        picture->setObjectName(QStringLiteral("im%1").arg(i));
        picture->setCheckable(true);
        picture->setIcon(QIcon(layoutPicture(i)));
        picture->setIconSize(QSize(48, 36));
        picture->setAutoRaise(true);
        m_pictures->addButton(picture, i);
        row->addWidget(picture);
    }
    row->addStretch(1);
    // idClicked comes only from a user's click, not from setChecked, so chooseLayout can check the
    // button without being called again.
    connect(m_pictures, &QButtonGroup::idClicked, this, [this](int id) { chooseLayout(id); });
    return m_layoutGroup;
}

// Rows 0, 1 and 2 are the frames A, B and C, the same order as the arrays of FramesetState.
QWidget* FramesetPanel::buildFramesGroup()
{
    auto* group = new QGroupBox(QStringLiteral("3. A keretekben megjelenő fájlok"), this);
    group->setObjectName(QStringLiteral("grp_frm3"));
    auto* grid = new QGridLayout(group);
    const char* const files[] = {"lstfrm3", "lstfrm4", "lstfrm5"};
    const char* const buttons[] = {"btnfrm1", "btnfrm2", "btnfrm3"};
    const char* const names[] = {"edt_frm4", "edtfrm2", "edtfrm3"};
    grid->addWidget(new QLabel(QStringLiteral("Fájl"), group), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Keretnév"), group), 0, 3);
    for (int i = 0; i < 3; ++i) {
        auto* letter = new QLabel(QString(QChar(u'A' + i)) + u':', group);
        m_sources[i] = new QComboBox(group);
        m_sources[i]->setObjectName(QLatin1String(files[i]));
        m_sources[i]->setEditable(true);
        // Keeps long recent paths from widening the box, and with it the whole panel.
        m_sources[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        auto* pick = new QToolButton(group);
        pick->setObjectName(QLatin1String(buttons[i]));
        pick->setText(QStringLiteral("..."));
        m_names[i] = new QLineEdit(group);
        m_names[i]->setObjectName(QLatin1String(names[i]));
        grid->addWidget(letter, i + 1, 0);
        grid->addWidget(m_sources[i], i + 1, 1);
        grid->addWidget(pick, i + 1, 2);
        grid->addWidget(m_names[i], i + 1, 3);
        connect(pick, &QToolButton::clicked, this, [this, i] { pickFrameFile(i); });
        connect(m_sources[i], &QComboBox::editTextChanged, this, [this, i] { refreshFrameHint(i); });
        // chooseLayout finds the widgets by this property; a new widget in the C row needs it too,
        // or it would stay visible for layouts with two frames.
        if (i == 2) {
            // The C row shows only for the layouts with three frames.
            for (QWidget* w : {static_cast<QWidget*>(letter), static_cast<QWidget*>(m_sources[i]), static_cast<QWidget*>(pick),
                               static_cast<QWidget*>(m_names[i])})
                w->setProperty("thirdFrame", true);
        }
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 1);
    return group;
}

QWidget* FramesetPanel::buildSizesGroup()
{
    auto* group = new QGroupBox(QStringLiteral("4. A keret méretek megadása"), this);
    group->setObjectName(QStringLiteral("grp_frm1"));
    auto* grid = new QGridLayout(group);
    const char* const names[] = {"edt_frm1", "edt_frm2", "edt_frm3"};
    for (int i = 0; i < 3; ++i) {
        m_sizes[i] = new NumberEdit(group);
        m_sizes[i]->setObjectName(QLatin1String(names[i]));
        m_sizes[i]->setText(QStringLiteral("50"));
        m_sizes[i]->setMaximumWidth(60);
        auto* label = new QLabel(QString(QChar(u'A' + i)) + u':', group);
        grid->addWidget(label, i, 0);
        grid->addWidget(m_sizes[i], i, 1);
        // The label and the size of C follow the same show and hide rule as the C row of the
        // files.
        if (i == 2) {
            label->setProperty("thirdFrame", true);
            m_sizes[i]->setProperty("thirdFrame", true);
        }
    }
    m_unit = new QComboBox(group);
    m_unit->setObjectName(QStringLiteral("lstfrm2"));
    // The texts go into the page as they are and are compared with "%" when the leftover share is
    // computed, so they must not be translated or decorated.
    m_unit->addItems({QStringLiteral("%"), QStringLiteral("pt")});
    grid->addWidget(m_unit, 0, 2);
    grid->setRowStretch(3, 1);
    return group;
}

QWidget* FramesetPanel::buildLookGroup()
{
    auto* group = new QGroupBox(QStringLiteral("5. Megjelenési beállítások"), this);
    group->setObjectName(QStringLiteral("grp_frm4"));
    auto* grid = new QGridLayout(group);
    m_resizable = new QCheckBox(QStringLiteral("A keretek átméretezhetőek"), group);
    m_resizable->setObjectName(QStringLiteral("chk_frm1"));
    m_border = new QCheckBox(QStringLiteral("Keretelválasztó vonal látszik"), group);
    m_border->setObjectName(QStringLiteral("chk_frm2"));
    m_colourOn = new QCheckBox(QStringLiteral("Vonalszín:"), group);
    m_colourOn->setObjectName(QStringLiteral("chk_frm3"));
    m_colour = new QLineEdit(group);
    m_colour->setObjectName(QStringLiteral("edtcolor11"));
    // Six hex digits without "#"; the sign is added when the page is built.
    m_colour->setMaxLength(6);
    m_colourButton = new QToolButton(group);
    m_colourButton->setObjectName(QStringLiteral("btncolor11"));
    m_colourButton->setText(QStringLiteral("..."));
    m_scrolling = new QComboBox(group);
    m_scrolling->setObjectName(QStringLiteral("lst_frm1"));
    // These texts are written unchanged as the value of the scrolling attribute.
    m_scrolling->addItems({QStringLiteral("Auto"), QStringLiteral("No")});
    grid->addWidget(m_resizable, 0, 0, 1, 3);
    grid->addWidget(m_border, 1, 0, 1, 3);
    grid->addWidget(m_colourOn, 2, 0);
    grid->addWidget(m_colour, 2, 1);
    grid->addWidget(m_colourButton, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Az oldalak görgetése:"), group), 3, 0);
    grid->addWidget(m_scrolling, 3, 1, 1, 2);
    connect(m_colourButton, &QToolButton::clicked, this, [this] { colourChoice::runButton(m_colourButton, false); });
    // The line colour makes sense only with a visible line. toggled is sent only on a change, so
    // prepareToShow sets the same enabled state for the start.
    connect(m_border, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(m_colourOn), static_cast<QWidget*>(m_colour), static_cast<QWidget*>(m_colourButton)})
            w->setEnabled(on);
    });
    return group;
}

// Fills the three file boxes with the recent files and brings the C row in line with the current
// layout.
void FramesetPanel::prepareAtCreation()
{
    const QStringList recent = m_opener.recentFiles();
    for (QComboBox* c : m_sources) {
        c->clear();
        c->addItems(recent);
        // Adding items to an empty box selects the first one, so a recent file would look like the
        // user's choice; the index and the edit text are cleared to start with no file.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    chooseLayout(m_layout);
}

// Goes back to "%" at each showing, while the sizes, files and layout are left as they were.
void FramesetPanel::prepareToShow()
{
    m_unit->setCurrentIndex(0);
    for (QWidget* w : {static_cast<QWidget*>(m_colourOn), static_cast<QWidget*>(m_colour), static_cast<QWidget*>(m_colourButton)})
        w->setEnabled(m_border->isChecked());
    // The folder is the fallback start of the file dialog in pickFrameFile, so it is created
    // beforehand.
    QDir().mkpath(wizardFile::projectsFolder());
    m_file->setFocus();
}

// The copy written by the last test is no longer needed once the panel closes; create() also drops
// it before each run.
void FramesetPanel::closing()
{
    m_testPage.remove();
}

// Enter creates the page whatever modifier is held. The second name must stay the object name
// given to the button in the constructor.
PanelCommand FramesetPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btncreate07Click"), QStringLiteral("btncreate07")};
}

// Accepts a number without a button as well: then no picture is checked and the widgets of C are
// hidden.
void FramesetPanel::chooseLayout(int layout)
{
    m_layout = layout;
    if (QAbstractButton* b = m_pictures->button(layout))
        b->setChecked(true);
    const bool third = frameset::hasThirdFrame(layout);
    // Searches all descendants, so the marked widgets may sit in any group. A widget without the
    // property yields false and is left alone.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("thirdFrame").toBool())
            w->setVisible(third);
}

// Empty while no page name is given; callers must test for that, because QDir with an empty path
// means the current folder. The folder itself need not exist yet.
QString FramesetPanel::pageFolder() const
{
    const QString page = wizardFile::pagePath(m_file->text());
    return page.isEmpty() ? QString() : QFileInfo(page).absolutePath();
}

// For a page in /w/site, "/w/site/sub/a.html" becomes "sub/a.html" and "/w/b.html" becomes
// "../b.html". A path that is already relative, or any path while the page has no name, keeps its
// folders; only backslashes become "/", as a src address needs.
QString FramesetPanel::relativeToPage(const QString& file) const
{
    if (file.isEmpty())
        return QString();
    const QString folder = pageFolder();
    QString relative = folder.isEmpty() || !QDir::isAbsolutePath(file) ? file : QDir(folder).relativeFilePath(file);
    return relative.replace(u'\\', u'/');
}

// Shows the path as it would be written now. state() works it out again, so a page name typed
// later still counts in the page.
void FramesetPanel::refreshFrameHint(int frame)
{
    m_sources[frame]->setToolTip(relativeToPage(m_sources[frame]->currentText()));
}

void FramesetPanel::pickFrameFile(int frame)
{
    const QString folder = pageFolder();
    const QString current = m_sources[frame]->currentText();
    QString start = folder;
    // A relative entry is resolved against the page's folder, an absolute one is kept, and the
    // dialog opens in the folder of the file already entered.
    if (!current.isEmpty() && !folder.isEmpty())
        start = QFileInfo(QDir(folder).absoluteFilePath(current)).absolutePath();
    // Covers both a page without a name and a folder that has not been created yet.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = wizardFile::projectsFolder();
    const QString filter = nrv::texts().general(171) + QStringLiteral(" (*.html *.htm);;")
        + tagCode::formatted(nrv::texts().general(131), {QStringLiteral(" (*)")});
    const QString chosen = QFileDialog::getOpenFileName(this, nrv::texts().word(7), start, filter);
    if (chosen.isEmpty())
        return;
    // Without a page name the full path is kept; relativeToPage shortens it later, once the folder
    // is known.
    const QString relative = folder.isEmpty() ? chosen : QDir(folder).relativeFilePath(chosen);
    // Picking the same file twice must not list it twice.
    if (m_sources[frame]->findText(relative) < 0)
        m_sources[frame]->addItem(relative);
    m_sources[frame]->setCurrentText(relative);
    // Setting a text that is already there sends no signal, so the hint is refreshed here as well;
    // the page's folder may have changed since.
    refreshFrameHint(frame);
}

// A snapshot of the controls; sizes are passed as typed and trimmed only when the page is built.
FramesetState FramesetPanel::state() const
{
    FramesetState s;
    s.layout = m_layout;
    for (int i = 0; i < 3; ++i) {
        s.source[i] = relativeToPage(m_sources[i]->currentText());
        s.name[i] = m_names[i]->text();
        s.size[i] = m_sizes[i]->text();
    }
    // The C row is hidden for two frames but may still hold a file from an earlier layout choice.
    if (!frameset::hasThirdFrame(m_layout))
        s.source[2].clear();
    s.unit = m_unit->currentText();
    s.resizable = m_resizable->isChecked();
    s.borderVisible = m_border->isChecked();
    // A disabled colour box can still be checked, so the border has to be asked too.
    s.colourOn = m_border->isChecked() && m_colourOn->isChecked();
    s.colour = m_colour->text();
    s.scrolling = m_scrolling->currentText();
    s.noFramesOn = m_noFrames->isChecked();
    s.noFramesText = m_noFramesText->toPlainText();
    return s;
}

// Reports only the first problem, in the order of the panel: page name and folder, layout, sizes.
// It creates nothing; the folder must already exist when it is called.
bool FramesetPanel::checksPassed(const QString& page)
{
    if (page.isEmpty() || !QFileInfo(QFileInfo(page).absolutePath()).isDir()) {
        informFrameset(nrv::texts().message(105) + u'\n' + kFramesetFileCaption);
        m_file->setFocus();
        return false;
    }
    if (m_layout < 1) {
        informFrameset(nrv::texts().message(105) + u'\n' + kLayoutCaption);
        return false;
    }
    const FramesetState s = state();
    // With "%", layout 5 and an A size of "abc", the second row could not be computed, so the run
    // stops here.
    if (!frameset::restComputable(s)) {
        informFrameset(nrv::texts().message(92) + u'\n' + QStringLiteral("4. A keret méretek megadása"));
        return false;
    }
    return true;
}

// Returns true only after a successful write. A test skips the checks on the file name, on an
// existing page and on an open document, since it writes a copy and not the page itself.
bool FramesetPanel::create(bool test)
{
    // Done before any check, so a run that stops early also leaves no earlier test copy
    // registered.
    m_testPage.remove();
    const QString page = wizardFile::pagePath(m_file->text());
    // Create asks for the folder only once the name is checked; the test needs it now.
    if (!test && !page.isEmpty() && isValidFileName(QFileInfo(page).fileName()))
        QDir().mkpath(QFileInfo(page).absolutePath());
    if (!checksPassed(page))
        return false;
    // Both writers are handed this path, and the messages and the opening below use it rather than
    // `page`.
    QString target = page;
    if (!test) {
        if (!isValidFileName(QFileInfo(page).fileName())) {
            informFrameset(nrv::texts().message(92) + u'\n' + kFramesetFileCaption, MessageLevel::Warning);
            return false;
        }
        if (QFileInfo::exists(page)
            && nrv::messages().ask(tagCode::formatted(nrv::texts().message(1), {QStringLiteral("\n\n"), QStringLiteral("\n")}),
                                   Question::YesNo, Answer::Yes)
                != Answer::No)
            return false;
        // A page open in the editor is not overwritten behind its document; the user has to close
        // it first.
        if (m_opener.isOpen(page)) {
            informFrameset(tagCode::formatted(nrv::texts().message(87), {QStringLiteral("\n")}));
            return false;
        }
    }
    const QStringList lines = frameset::pageLines(state(), TagDialogContext::templates());
    // writePage reports the encoding it used, and the editor is told the same one when it opens
    // the file. A test does not need it.
    Encoding written;
    const QString error =
        test ? m_testPage.write(QFileInfo(page).absolutePath(), lines, target) : wizardFile::writePage(target, lines, &written);
    // An empty error text means the write succeeded.
    if (!error.isEmpty()) {
        informFrameset(nrv::texts().message(23) + u'\n' + target + QStringLiteral("\n\n") + nrv::texts().message(2) + QStringLiteral("\n\n")
                           + error,
                       MessageLevel::Error);
        return false;
    }
    if (test) {
        nrv::launcher().openUrl(QUrl::fromLocalFile(target));
        return true;
    }
    // The panel may stand outside a dialog, hence the test for null. The dialog is closed before
    // the page opens; the path and encoding are locals, so closing does not affect them.
    if (QDialog* d = host().dialog())
        d->close();
    m_opener.openWrittenFile(target, written);
    return true;
}
