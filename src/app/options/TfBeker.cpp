/*
 * Keeps one long-lived dialog that holds the input panels as overlapping children and shows them
 * on request. The constructor builds the panels from the catalogue, fills the controls and then
 * connects the handlers, an order it needs because the later steps look controls up by name.
 * Opening goes through ShowfBeker and showPanel, commands through runCommand. Closing goes through
 * closeEvent, FormClose and Bezar, which clean up while the panels still tell what was open. An
 * application-wide event filter passes keys, focus changes and mouse events to their handlers.
 */
#include "app/options/TfBeker.h"

#include <QAbstractButton>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWindow>

#include "app/options/ControlTags.h"
#include "app/options/IDialogHost.h"
#include "app/options/HighlighterChooser.h"
#include "app/options/KeyRouting.h"
#include "app/options/OptionsDialog.h"
#include "app/options/PageSmallHandlers.h"
#include "app/options/PluginPage.h"
#include "app/options/UserProgramsPage.h"
#include "app/options/PanelBuilders.h"
#include "core/panels/PanelCatalog.h"
#include "app/options/SettingsTransfer.h"
#include "app/options/SharedHandlers.h"
#include "app/options/SmallHandlers.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamed;
using dlg::findNamedAs;

namespace {
// Turns null by itself when the parent window deletes the dialog, so ensure() then builds a new
// one.
QPointer<TfBeker> g_instance;

// Panels Bezar hides in its first group, before the temporary file goes.
const char16_t* const kFirstHidden[] = {u"pFont", u"pInsertHTML", u"pKarakter", u"pFenyUjsag", u"pVillog",
                                        u"pLetoltes", u"pEmail", u"pHivatkozas", u"pHorgony", u"pHorUgras",
                                        u"pEkezetatiras"};
} // namespace

TfBeker* TfBeker::existing()
{
    return g_instance.data();
}

TfBeker* TfBeker::ensure(QWidget* parent)
{
    if (!g_instance)
        g_instance = new TfBeker(parent ? parent : nrv::dialogHost().mainWindow());
    return g_instance.data();
}

TfBeker::TfBeker(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fBeker"));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    setFont(f);
    // Set before the panels are built, so code run by the rest of the constructor finds this
    // dialog through existing(), and ensure() does not build a second.
    if (!g_instance)
        g_instance = this;

    // Shared hidden controls.
    m_eSeged = new QLineEdit(this);
    m_eSeged->setObjectName(QStringLiteral("eSeged"));
    m_eSeged->hide();
    m_gSeged = new QGroupBox(this);
    m_gSeged->setObjectName(QStringLiteral("gSeged"));
    m_gSeged->hide();
    m_eKep = new QLineEdit(this);
    m_eKep->setObjectName(QStringLiteral("eKep"));
    m_eKep->hide();
    m_lblerrors = new QLabel(this);
    m_lblerrors->setObjectName(QStringLiteral("lblerrors"));
    m_lblerrors->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_lblerrors->setStyleSheet(QStringLiteral("color: red"));
    m_lblerrors->setWordWrap(true);
    m_lblerrors->hide();

    auto help = new QAction(QStringLiteral("Súgó"), this);
    help->setObjectName(QStringLiteral("mi_localhelp"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [] { nrv::dialogHost().localHelp(); });
    addAction(help);
    auto webHelp = new QAction(this);
    webHelp->setObjectName(QStringLiteral("miwebhelp"));
    addAction(webHelp);

    // Ctrl+V of the column-edit panel pastes into its column memo.
    auto paste = new QAction(this);
    paste->setObjectName(QStringLiteral("pcolumneditpaste"));
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WindowShortcut);
    // Off at the start: with its window-wide scope it would otherwise take Ctrl+V from the other
    // fields of the dialog.
    paste->setEnabled(false);
    connect(paste, &QAction::triggered, this, [this] { pcolumneditpasteExecute(*this); });
    addAction(paste);

    buildPanels();

    // Creation: options notebook on its first page, settings into controls, texts by name,
    // panels placed, modify flag clear, per-panel preparation.
    if (auto pg = findNamedAs<QStackedWidget>(this, QStringLiteral("pgopt")))
        pg->setCurrentIndex(0);
    if (auto l = findNamedAs<QListWidget>(this, QStringLiteral("lstopt")); l && l->count() > 0)
        l->setCurrentRow(0);
    // Needs the controls made by buildPanels(). The handlers connected further down do not hear
    // this filling.
    nrv::SetOpt(0, 0);
    ControlRepaint();
    placePanels();
    m_modify = false;
    prepareCorePanelsAtCreation(*this);
    connectSharedHandlers(*this);
    connectOptionsHandlers(*this);
    connectHighlighterChooser(*this);
    connectPluginPage(*this);
    connectUserProgramsPage(*this);
    connectPageSmallHandlers(*this);

    // Cancel buttons close the dialog (the opener reads no Tag then); so do the OK buttons of
    // the log and edit-help panels, whose settings go in when the panel closes.
    const auto buttons = findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        const QString n = b->objectName().toLower();
        if (n.startsWith(QLatin1String("btncancel")) || n == QLatin1String("btnok20") || n == QLatin1String("btnok5"))
            connect(b, &QAbstractButton::clicked, this, &QDialog::close);
    }

    // On the application and not on the dialog, because the filter must see the events of the
    // controls inside. Installed last, when the panels exist.
    qApp->installEventFilter(this);
}

TfBeker::~TfBeker()
{
    qApp->removeEventFilter(this);
}

void TfBeker::buildPanels()
{
    for (const PanelInfo& info : panelCatalog()) {
        const QString name = QString::fromUtf16(info.name);
        auto p = new QWidget(this);
        p->setObjectName(name);
        // eventFilter lets the window be dragged by widgets with this mark, that is by a panel's
        // bare surface.
        p->setProperty("nrvPanel", true);
        p->setAutoFillBackground(true);
        p->resize(info.width, info.height);
        if (name == QLatin1String("pOptions"))
            buildOptionsPanel(p);
        else
            buildCorePanel(p);
        // An explicit hide is needed: children that were never hidden or shown appear together
        // with their parent.
        p->hide();
        // The lower-case key makes lookups case-blind, while m_order keeps the catalogue's order
        // and spelling.
        m_panels.insert(name.toLower(), p);
        m_order << name;
    }
}

void TfBeker::placePanels()
{
    for (const PanelInfo& info : panelCatalog()) {
        QWidget* p = panel(QString::fromUtf16(info.name));
        switch (info.place) {
        // At -2 the panel's first two pixel rows and columns fall outside the dialog.
        case PanelInfo::MinusTwo: p->move(-2, -2); break;
        case PanelInfo::ThreeZero: p->move(3, 0); break;
        default: p->move(0, 0); break;
        }
    }
}

QWidget* TfBeker::panel(const QString& name) const
{
    // Gives null for a name that is not in the catalogue.
    return m_panels.value(name.toLower());
}

QStringList TfBeker::panelNames() const
{
    return m_order;
}

QList<QWidget*> TfBeker::visiblePanels() const
{
    QList<QWidget*> out;
    // isHidden() tells the panel's own state; isVisible() would be false for each of them while
    // the dialog itself is not on screen.
    for (const QString& n : m_order)
        if (QWidget* p = panel(n); !p->isHidden())
            out << p;
    return out;
}

bool TfBeker::panelShown(const QString& name) const
{
    QWidget* p = panel(name);
    return p && !p->isHidden();
}

bool TfBeker::showPanel(const QString& caption, const QString& panelName, const QString& helpKey)
{
    QWidget* p = panel(panelName);
    // An unknown name changes nothing. Other panels are not hidden here, which is left to Bezar()
    // at closing, and the dialog window itself is not opened either.
    if (!p)
        return false;
    setWindowTitle(caption);
    p->setVisible(true);
    // The window is cut to the panel just shown, so with several shown the last one decides.
    setFixedSize(p->width(), p->height());
    nrv::dialogHost().setHelpKey(helpKey);
    return true;
}

bool ShowfBeker(const QString& caption, const QString& panelName, const QString& helpKey)
{
    TfBeker* d = TfBeker::ensure();
    return d && d->showPanel(caption, panelName, helpKey);
}

void TfBeker::registerCommand(const QString& name, Command command)
{
    m_commands.insert(name.toLower(), std::move(command));
}

bool TfBeker::runCommand(const QString& name, const QString& senderName)
{
    // An empty sender name stands for the dialog itself; a name that is not found falls back to it
    // when a handler is called.
    QObject* sender = senderName.isEmpty() ? static_cast<QObject*>(this) : findNamed(this, senderName);
    // A registered handler goes first and runs even when the button of that name is disabled.
    if (auto it = m_commands.constFind(name.toLower()); it != m_commands.constEnd()) {
        (*it)(sender ? sender : this);
        return true;
    }
    auto button = qobject_cast<QAbstractButton*>(senderName.isEmpty() ? nullptr : sender);
    // Without a handler the name is read as a button plus "Click": "btncancel01Click" loses five
    // letters and btncancel01 is clicked, which closes the dialog. A disabled button counts as not
    // handled.
    if (!button && name.endsWith(QLatin1String("Click")))
        button = findNamedAs<QAbstractButton>(this, name.chopped(5));
    if (button && button->isEnabled()) {
        button->click();
        return true;
    }
    return false;
}

QWidget* TfBeker::focusedControl() const
{
    // QApplication knows the focus of the active window only. When another window is active,
    // focusWidget() still tells which control of this dialog had it.
    QWidget* fw = QApplication::focusWidget();
    if (fw && fw->window() == this)
        return fw;
    return focusWidget();
}

// Names starting with qt_ belong to Qt's inner widgets and are skipped; the first other name
// decides. Focus in the qt_spinbox_lineedit of a box named edtx counts as edtx, but not as the
// panel around it.
bool TfBeker::focusIs(const QString& name) const
{
    // Compound controls (hot-key boxes, editable combos) focus an inner edit: the named
    // control is the first named one up the parents.
    for (QWidget* w = focusedControl(); w && w != this; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName().compare(name, Qt::CaseInsensitive) == 0;
    return false;
}

// ---- temporary files ----

void TfBeker::deleteRecordedTempFile(const QString& path)
{
    if (path.isEmpty())
        return;
    IDialogHost& host = nrv::dialogHost();
    const QString abs = QFileInfo(path).absoluteFilePath();
    // Only a file on the host's list is deleted: the path can come from a hint or a text field,
    // and an unlisted one is left alone. Absolute forms are compared, so a relative and a full
    // spelling of one file match.
    for (const QString& rec : host.recordedTempFiles()) {
        if (QFileInfo(rec).absoluteFilePath() == abs) {
            // The record goes once the file is gone, by this call or before; if removal fails it
            // stays for a later try.
            if (!QFileInfo::exists(abs) || QFile::remove(abs))
                host.forgetTempFile(rec);
            return;
        }
    }
}

QStringList TfBeker::deleteTestViewTempFiles()
{
    QStringList failed;
    const QString base = nrv::settings().OKS(31);
    // An empty name would shrink the prefix below to a single dot and match recorded files that
    // start with one.
    if (base.isEmpty())
        return failed;
    IDialogHost& host = nrv::dialogHost();
    for (const QString& rec : host.recordedTempFiles()) {
        const QString fileName = QFileInfo(rec).fileName();
        // With "proba.htm" this takes proba.htm and proba.htm.1 in whatever folder, but not
        // proba.html.
        if (fileName != base && !fileName.startsWith(base + QLatin1Char('.')))
            continue;
        if (!QFileInfo::exists(rec) || QFile::remove(rec))
            host.forgetTempFile(rec);
        else
            failed << rec;
    }
    return failed;
}

void TfBeker::button_cancel4Click()
{
    // Closing normally runs the removal already, through Bezar(), which drops the list of
    // failures. The second call tries the remaining files again and yields the list for the
    // message.
    close();
    const QStringList failed = deleteTestViewTempFiles();
    if (!failed.isEmpty() && nrv::settings().OKI(6) == 1)
        nrv::messages().ShowInfo(LangMes(153).replace(QStringLiteral("%s"), QStringLiteral("Norvane")) + QStringLiteral(":\n")
                                     + failed.join(QLatin1Char('\n')),
                                 1, true);
}

// ---- close ----

void TfBeker::Bezar()
{
    // Hidden first, so the changes to the panels below are not seen.
    hide();
    // Each name in the table must exist in the catalogue, as the result of panel() is used
    // directly.
    for (const char16_t* n : kFirstHidden)
        panel(QString::fromUtf16(n))->hide();
    deleteTestViewTempFiles();
    if (auto b = findNamed(this, QStringLiteral("btncreate03")); auto w = qobject_cast<QWidget*>(b))
        w->hide();
    // The body dialog borrows the page wizard's colour and margin groups.
    if (QWidget* tunder = panel(QStringLiteral("pTunder"))) {
        auto give = [&](const char* name, int top) {
            if (auto g = findNamedAs<QWidget>(this, QString::fromLatin1(name))) {
                if (g->parentWidget() != tunder) {
                    // setParent() leaves a widget hidden, so it has to be shown again.
                    g->setParent(tunder);
                    g->show();
                }
                g->move(g->x(), top);
            }
        };
        give("grp_body_1", 255);
        give("grp_margin_1", 424);
    }
    // The dialog object lives on after closing, so these resets decide what the next opening
    // finds.
    for (const char* n : {"chkmrq3", "chkmrq4", "chkmrq5", "chkmrq8"})
        if (auto c = findNamedAs<QAbstractButton>(this, QString::fromLatin1(n)))
            c->setChecked(false);
    if (auto e = findNamedAs<QLineEdit>(this, QStringLiteral("edt_ptrn1")))
        e->setEnabled(true);
    if (auto w = findNamedAs<QWidget>(this, QStringLiteral("edt_ptrn2")))
        w->setProperty("readOnly", false);
    // Covers the panels hidden above once more; pLinkcontrol_old alone is left as it is.
    for (const QString& n : m_order)
        if (n != QLatin1String("pLinkcontrol_old"))
            panel(n)->hide();
}

void TfBeker::FormClose()
{
    // The checks below ask which panel is shown, so they must come before Bezar() hides them.
    // While the text-operations window is visible nothing is cleaned up or hidden here.
    IDialogHost& host = nrv::dialogHost();
    // The text-operations window keeps the panel it shows.
    if (host.textOperationsVisible())
        return;
    // The panels' test-view files: only those the program recorded go.
    if (panelShown(QStringLiteral("pTunder")) || panelShown(QStringLiteral("pBody"))
        || panelShown(QStringLiteral("pLetoltesTunder")) || panelShown(QStringLiteral("pKeretTunder")))
        deleteRecordedTempFile(dlg::hintOf(findNamed(this, QStringLiteral("btn_newtest"))));
    // The control's hint holds the path of its test file; an empty hint makes the call do nothing.
    if (panelShown(QStringLiteral("pscripts")))
        deleteRecordedTempFile(dlg::hintOf(findNamed(this, QStringLiteral("wbscripttest"))));
    if (panelShown(QStringLiteral("pKeretTunder"))) {
        if (auto e = findNamedAs<QLineEdit>(this, QStringLiteral("edtframe1")); e && !e->text().isEmpty()) {
            QString dir = PathUpToLastBackslash(e->text());
            // The folder may come without a closing separator: "/srv/web" and the name proba.htm
            // must give "/srv/web/proba.htm".
            if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
                dir += QLatin1Char('/');
            deleteRecordedTempFile(dir + nrv::settings().OKS(31));
        }
    }
    if (!panelShown(QStringLiteral("pOptions")))
        nrv::SetOpt(5, 0);
    if (panelShown(QStringLiteral("pTisztit")))
        DeleteOptimizerTempFiles(*this);
    // The two buttons' tags carry the window's width and height past the close.
    if (panelShown(QStringLiteral("pImageMap"))) {
        dlg::setTag(findNamed(this, QStringLiteral("btnok19")), width());
        dlg::setTag(findNamed(this, QStringLiteral("btncancel57")), height());
    }
    Bezar();
    m_modify = false;
    // Told last, when the panels are hidden and the modify flag is clear, so the host sees the
    // finished state.
    host.inputDialogClosed(m_tabAtShow);
}

void TfBeker::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TfBeker::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc are routed by the dialog's own tables, never by QDialog's defaults.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TfBeker::eventFilter(QObject* watched, QEvent* event)
{
    // A new key event can get the address of the last one. A ShortcutOverride comes ahead of a
    // press, so forgetting the address here makes a repeated press count as new.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride)
        m_routedKey = nullptr;
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto w = qobject_cast<QWidget*>(watched);
        // A key ignored by the focused control travels up its parents as the same event:
        // route it once.
        if (w && w->window() == this && event != m_routedKey) {
            m_routedKey = event;
            // When keyPress() returns true the key is used up and the focused control does not get
            // it.
            if (KeyRouting::keyPress(*this, static_cast<QKeyEvent*>(event)))
                return true;
        }
    }
    // Leaving the link and download fields checks their targets, whoever built the fields.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched->objectName() == QLatin1String("edtlnk1"))
            edtlnk1Exit(*this);
        else if (watched->objectName() == QLatin1String("edtdwn1"))
            edtdwn1Exit(*this);
    }
    // Placeholder labels of the user programs page, and which of its two fields had the focus.
    if (event->type() == QEvent::MouseButtonRelease && isVisible() && watched->property("nrvPlaceholder").toBool())
        runCommand(QStringLiteral("lbl_userpar1Click"), watched->objectName());
    // One tag answers for both fields: 1 when edtuserbufferfilecontent got the focus last, 0 when
    // edtuserpars did. Focus on other controls leaves it alone, so a click on a placeholder can
    // still tell.
    if (event->type() == QEvent::FocusIn) {
        if (watched->objectName() == QLatin1String("edtuserbufferfilecontent"))
            dlg::setTag(watched, 1);
        else if (watched->objectName() == QLatin1String("edtuserpars"))
            dlg::setTag(findNamed(this, QStringLiteral("edtuserbufferfilecontent")), 0);
    }
    if (event->type() == QEvent::MouseButtonPress && isVisible() && watched->property("nrvHelpGroup").toBool())
        helpGroupMouse(watched, event);
    if (event->type() == QEvent::MouseMove && isVisible() && watched->property("nrvPanel").toBool()) {
        auto me = static_cast<QMouseEvent*>(event);
        // The comparison demands the left button alone. windowHandle() is null until the native
        // window exists; the window system does the dragging itself.
        if (me->buttons() == Qt::LeftButton && windowHandle())
            windowHandle()->startSystemMove();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- help ----

void TfBeker::btnhelpClick(QObject* sender)
{
    auto button = qobject_cast<QAbstractButton*>(sender);
    if (!button)
        return;
    IDialogHost& host = nrv::dialogHost();
    // From "links.htm#target|Help" come the anchor "#target", with its sign, and the key
    // "links.htm". Without a bar the key is empty; without a # no anchor is set here.
    const QString hint = button->toolTip();
    const int bar = hint.indexOf(QLatin1Char('|'));
    QString key = bar < 0 ? QString() : hint.left(bar);
    const int hash = key.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        host.setHelpAnchor(key.mid(hash));
        key = key.left(hash);
    }
    // The key has to be set before localHelp(), which gets no arguments.
    host.setHelpKey(key);
    host.localHelp();
}

// ---- show ----

void TfBeker::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example on restoring a minimised window;
    // FormShow() runs only when the program itself opens the dialog.
    if (!event->spontaneous())
        FormShow();
}
