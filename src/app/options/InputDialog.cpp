/*
 * Keeps one window with a hidden panel for each registry entry that can be created. The
 * constructor builds the panels and loads the settings into them; showPanel then picks and sizes
 * one, and the show event prepares whatever is visible. On closing, the visible panels finish,
 * settings are collected if all of them agree, and everything is hidden again, so the same object
 * serves the next showing. An application-wide event filter offers keys to the routing before the
 * controls see them.
 */
#include "app/options/InputDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>

#include "app/options/SettingsTransfer.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/Help.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanel.h"
#include "core/panels/PanelRegistry.h"
#include "core/settings/SettingsGrid.h"
#include "core/windows/WindowTable.h"
#include "core/ProgramFolders.h"
#include "utils/TextPlaces.h"

using controls::findNamed;
using controls::findNamedAs;

// The order matters: the panels exist before the settings are copied into their controls, and
// prepareAtCreation runs on filled controls. The event filter comes last, so no key is routed
// while the panels are incomplete.
InputDialog::InputDialog(const PanelRegistry& registry, Help& help, ActiveDocument& document, SettingsGrid* grid, WindowTable* windows,
                         QWidget* parent)
    : QDialog(parent), m_help(help), m_document(document), m_grid(grid), m_windows(windows)
{
    setObjectName(QStringLiteral("fBeker"));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    setFont(f);

    // Shared hidden controls.
    m_tagAttributes = new QLineEdit(this);
    m_tagAttributes->setObjectName(QStringLiteral("eSeged"));
    m_tagAttributes->hide();
    m_sharedGroup = new QGroupBox(this);
    m_sharedGroup->setObjectName(QStringLiteral("gSeged"));
    m_sharedGroup->hide();
    m_pictureField = new QLineEdit(this);
    m_pictureField->setObjectName(QStringLiteral("eKep"));
    m_pictureField->hide();
    m_errorLabel = new QLabel(this);
    m_errorLabel->setObjectName(QStringLiteral("lblerrors"));
    m_errorLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_errorLabel->setStyleSheet(QStringLiteral("color: red"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();

    auto helpAction = new QAction(QStringLiteral("Súgó"), this);
    helpAction->setObjectName(QStringLiteral("mi_localhelp"));
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    helpAction->setShortcutContext(Qt::WindowShortcut);
    connect(helpAction, &QAction::triggered, this, [this] { m_help.openTopic(); });
    addAction(helpAction);
    auto webHelp = new QAction(this);
    webHelp->setObjectName(QStringLiteral("miwebhelp"));
    // The help pages of the category its caption names (a group's right-click sets it).
    connect(webHelp, &QAction::triggered, this, [this, webHelp] {
        if (!webHelp->text().isEmpty())
            m_help.openPage(webHelp->text());
    });
    addAction(webHelp);

    buildPanels(registry);

    // Creation: settings into controls, texts by name, modify flag clear, then each panel's
    // preparation and handlers.
    transferSettings(0);
    restyleControls();
    m_modified = false;
    for (const QString& n : std::as_const(m_order))
        panel(n)->prepareAtCreation();

    // Hot-key boxes speak the interface's language.
    for (auto k : findChildren<QKeySequenceEdit*>())
        if (auto e = k->findChild<QLineEdit*>())
            e->setPlaceholderText(QStringLiteral("Nyomd le a billentyűkombinációt"));

    // Cancel buttons close the dialog (the opener reads no Tag then).
    const auto buttons = findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons)
        if (b->objectName().startsWith(QLatin1String("btncancel"), Qt::CaseInsensitive))
            connect(b, &QAbstractButton::clicked, this, &QDialog::close);

    // Installed on the application because keys are delivered to the focused child, not to the
    // dialog.
    qApp->installEventFilter(this);
}

InputDialog::~InputDialog()
{
    // Taken out before the members and child widgets go, so no event reaches eventFilter on a
    // half-destroyed dialog.
    qApp->removeEventFilter(this);
}

// An entry without a factory, or whose factory returns null, ends up in neither m_panels nor
// m_order, so a name from m_order can be looked up without a null check. The map's keys are lower
// case, which makes panel() ignore case, while m_order keeps the registry's order.
void InputDialog::buildPanels(const PanelRegistry& registry)
{
    for (const PanelSpec& declared : registry.panels()) {
        InputPanel* p = declared.create ? declared.create(*this) : nullptr;
        if (!p)
            continue;
        p->setParent(this);
        p->setObjectName(declared.name);
        p->setProperty("nrvPanel", true);
        p->setAutoFillBackground(true);
        p->resize(declared.size);
        switch (declared.placement) {
        case PanelPlacement::MinusTwo:
            p->move(-2, -2);
            break;
        case PanelPlacement::ThreeZero:
            p->move(3, 0);
            break;
        default:
            p->move(0, 0);
            break;
        }
        // Qt shows children along with their parent unless they were hidden explicitly.
        p->hide();
        m_panels.insert(declared.name.toLower(), p);
        m_order << declared.name;
    }
}

bool InputDialog::transferSettings(int mode)
{
    if (!m_grid)
        return false;
    SettingsTransfer t(*m_grid, m_windows);
    t.setDialog(this);
    return t.transferSettings(mode, 0);
}

InputPanel* InputDialog::panel(const QString& name) const
{
    return m_panels.value(name.toLower());
}

// Uses isHidden and not isVisible: a panel picked by showPanel before the dialog itself is on
// screen is not yet visible in Qt's sense, but must be counted.
QList<InputPanel*> InputDialog::visiblePanels() const
{
    QList<InputPanel*> out;
    for (const QString& n : m_order)
        if (InputPanel* p = panel(n); !p->isHidden())
            out << p;
    return out;
}

bool InputDialog::panelShown(const QString& name) const
{
    InputPanel* p = panel(name);
    return p && !p->isHidden();
}

// Picks the panel but does not show the window; the caller follows with show() or exec(). Panels
// already picked are not hidden here, as closing does that, and the window takes the size of the
// last one. An unknown name returns false and changes nothing.
bool InputDialog::showPanel(const QString& caption, const QString& panelName, const QString& helpKey)
{
    InputPanel* p = panel(panelName);
    if (!p)
        return false;
    setWindowTitle(caption);
    p->setVisible(true);
    // A laid-out panel grows to what its content needs, every page of it (polished first, as the
    // pages' sizes are known only then), and to its title with the frame's buttons beside it; the
    // others keep their own size.
    if (p->layout()) {
        p->ensurePolished();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        p->layout()->activate();
        QFont titleFont = font();
        titleFont.setBold(true);
        const QFontMetrics title(titleFont);
        // The room for the frame's buttons is twelve line heights: at a height of 14 that is 168
        // pixels, so a caption 100 wide asks for 268. The panel only grows, since its present size
        // takes part in the comparison.
        const int titleWidth = title.horizontalAdvance(caption) + 12 * title.height();
        p->resize(p->size().expandedTo(p->minimumSizeHint()).expandedTo(QSize(titleWidth, 0)));
    }
    setFixedSize(p->width(), p->height());
    m_help.setTopic(helpKey);
    return true;
}

void InputDialog::registerCommand(const QString& name, Command command)
{
    m_commands.insert(name.toLower(), std::move(command));
}

// Tries a registered command first, then clicks the named sender if it is a button, and last the
// button whose name is the command without "Click": "btnok3Click" leads to "btnok3". A disabled
// button is not clicked and gives false.
bool InputDialog::runCommand(const QString& name, const QString& senderName)
{
    QObject* sender = senderName.isEmpty() ? static_cast<QObject*>(this) : findNamed(this, senderName);
    if (auto it = m_commands.constFind(name.toLower()); it != m_commands.constEnd()) {
        (*it)(sender ? sender : this);
        return true;
    }
    auto button = qobject_cast<QAbstractButton*>(senderName.isEmpty() ? nullptr : sender);
    if (!button && name.endsWith(QLatin1String("Click")))
        button = findNamedAs<QAbstractButton>(this, name.chopped(5));
    if (button && button->isEnabled()) {
        button->click();
        return true;
    }
    return false;
}

// While another window has the focus, the dialog's own last focused child is the answer.
QWidget* InputDialog::focusedControl() const
{
    QWidget* fw = QApplication::focusWidget();
    if (fw && fw->window() == this)
        return fw;
    return focusWidget();
}

bool InputDialog::focusIs(const QString& name) const
{
    // Compound controls (hot-key boxes, editable combos) focus an inner edit: the named
    // control is the first named one up the parents.
    for (QWidget* w = focusedControl(); w && w != this; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName().compare(name, Qt::CaseInsensitive) == 0;
    return false;
}

// ---- temporary files ----

QStringList InputDialog::deleteTestViewTempFiles()
{
    return m_tempFiles.deleteTestViewFiles(nrv::settings().text(Setting::ProgramTempFile));
}

// ---- close ----

void InputDialog::hidePanels()
{
    hide();
    deleteTestViewTempFiles();
    for (const QString& n : std::as_const(m_order))
        panel(n)->hide();
}

// Each visible panel gets its closing() before the settings are collected, and one panel that
// declines collection stops it for all. hidePanels comes afterwards, because visiblePanels would
// then find none. With m_keepPanelsOnClose set nothing happens, and closed is not emitted either.
void InputDialog::closing()
{
    if (m_keepPanelsOnClose)
        return;
    bool collect = true;
    for (InputPanel* p : visiblePanels()) {
        p->closing();
        collect = collect && p->collectsSettingsOnClose();
    }
    if (collect)
        transferSettings(5);
    hidePanels();
    m_modified = false;
    emit closed();
}

void InputDialog::done(int result)
{
    // The result first: hiding the panels ends a running exec().
    setResult(result);
    closing();
    QDialog::done(result);
}

void InputDialog::closeEvent(QCloseEvent* event)
{
    // closing() normally hides the window, and QDialog::closeEvent rejects only a visible dialog,
    // so the steps are not run again through done().
    closing();
    QDialog::closeEvent(event);
}

void InputDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc are routed by the panels, never by QDialog's defaults.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Such a key gets here when routing did not take it; accepting it keeps Esc from closing
        // the dialog and Enter from pressing the default button.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool InputDialog::eventFilter(QObject* watched, QEvent* event)
{
    // m_routedKey is compared by address, and a later event may reuse the same one. A shortcut
    // override comes before the next press, so forgetting the pointer here lets that press be
    // routed.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride)
        m_routedKey = nullptr;
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto w = qobject_cast<QWidget*>(watched);
        // A key ignored by the focused control travels up its parents as the same event:
        // route it once.
        if (w && w->window() == this && event != m_routedKey) {
            m_routedKey = event;
            if (routeKey(static_cast<QKeyEvent*>(event), w))
                return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && isVisible() && watched->property("nrvHelpGroup").toBool())
        helpGroupMouse(watched, event);
    if (event->type() == QEvent::MouseMove && isVisible() && watched->property("nrvPanel").toBool()) {
        // The window has the panel's size, so dragging the panel's free surface with only the left
        // button down moves the window; the window system does the moving.
        auto me = static_cast<QMouseEvent*>(event);
        if (me->buttons() == Qt::LeftButton && windowHandle())
            windowHandle()->startSystemMove();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- help ----

void InputDialog::helpButtonClicked(QObject* sender)
{
    auto button = qobject_cast<QAbstractButton*>(sender);
    if (!button)
        return;
    // The hint has the form "key#anchor|text": "colors#hex|Help" gives the topic "colors" and the
    // anchor "#hex", hash included. Without a bar the topic is empty.
    const QString hint = button->toolTip();
    const int bar = hint.indexOf(QLatin1Char('|'));
    QString key = bar < 0 ? QString() : hint.left(bar);
    QString anchor;
    if (const int hash = key.indexOf(QLatin1Char('#')); hash >= 0) {
        anchor = key.mid(hash);
        key = key.left(hash);
    }
    m_help.setTopic(key, anchor);
    m_help.openTopic();
}

// ---- show ----

void InputDialog::takeTagAttributes()
{
    // The selected tag being re-edited: the attributes its opener did not take stay in the
    // hidden field's hint, or go to a panel that shows them.
    const QString selected = m_document.selectedText();
    if (m_document.documentCount() <= 0 || selected.isEmpty())
        return;
    const QList<InputPanel*> shown = visiblePanels();
    for (InputPanel* p : shown)
        if (!p->readsSelectedTag())
            return;
    QString work = selected;
    for (const QString& line : std::as_const(m_tagParameterValues)) {
        if (line.isEmpty())
            continue;
        // The pair must be followed by a blank or a closing bracket, so width=1 does not hit
        // width=10. The blank before it goes and the one after stays: taking src="a" out of an img
        // tag with src="a" alt="b" leaves the name and alt="b", which the steps below reduce to
        // alt="b".
        int at = work.indexOf(QLatin1Char(' ') + line + QLatin1Char(' '), 0, Qt::CaseInsensitive);
        if (at < 0)
            at = work.indexOf(QLatin1Char(' ') + line + QLatin1Char('>'), 0, Qt::CaseInsensitive);
        if (at >= 0)
            work.remove(at, line.size() + 1);
    }
    m_tagParameterValues.append(selected);
    // Drop the tag name, then blanks and "=" signs.
    int i = 0;
    while (i < work.size() && work[i] != QLatin1Char(' ') && work[i] != QLatin1Char('"') && work[i] != QLatin1Char('\''))
        ++i;
    work.remove(0, i);
    while (!work.isEmpty() && (work[0] == QLatin1Char(' ') || work[0] == QLatin1Char('=')))
        work.remove(0, 1);
    work.remove(QStringLiteral("/>"), Qt::CaseInsensitive);
    if (const int gt = work.indexOf(QLatin1Char('>')); gt >= 0)
        work.remove(gt, 1);
    m_tagAttributes->setToolTip(work);
    for (InputPanel* p : shown) {
        if (p->takeTagAttributes(work)) {
            m_tagAttributes->setToolTip(QString());
            break;
        }
    }
}

void InputDialog::prepareForShowing()
{
    restyleControls();
    m_tagAttributes->setToolTip(QString());
    takeTagAttributes();

    // Browse dialogs start at the document; an unsaved one at the data folder's projects.
    QString file = m_document.fileName();
    if (!file.isEmpty()) {
        // An unsaved document is recognised by this word in a name without a dot. The start folder
        // changes only with the browse setting at 1; otherwise the previous one stays.
        if (file.contains(QStringLiteral("Névtelen")) && !file.contains(QLatin1Char('.')))
            file = ProgramFolders::dataPath(QStringLiteral("Projects/"));
        if (nrv::settings().integer(Setting::ProgramBrowse) == 1)
            m_openInitialDir = file;
    }

    for (InputPanel* p : visiblePanels())
        p->prepareToShow();

    // Centred on the main window, inside the screen's work area.
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = (main && main->screen() ? main->screen() : QApplication::primaryScreen())->availableGeometry();
    QRect r(QPoint(), size());
    r.moveCenter(main ? main->frameGeometry().center() : area.center());
    // On an area from 0 to 1919 a dialog 400 wide may start between 0 and 1519. If it is wider
    // than the area, qMax keeps the upper bound from falling below the lower one, and the left
    // edge stays in view.
    r.moveLeft(qBound(area.left(), r.left(), qMax(area.left(), area.right() - r.width())));
    r.moveTop(qBound(area.top(), r.top(), qMax(area.top(), area.bottom() - r.height())));
    move(r.topLeft());

    raise();
    setToolTip(m_help.topic().isEmpty() ? QString() : fillPlaces(nrv::texts().general(287), QStringLiteral("F1")));
    emit shown();
}

void InputDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example on restoring a minimised
    // window; preparing again would recentre the dialog and rerun the panels' preparation in the
    // middle of use.
    if (!event->spontaneous())
        prepareForShowing();
}
