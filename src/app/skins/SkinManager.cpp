/*
 * Puts the program's look together and keeps windows in step with it. A repaint without a window
 * works on the whole application: it reads the skin again if asked, then sets style, palette,
 * sheet, editor colours and fonts, in that order. A repaint with a window only themes that window.
 * While the watch is on, an event filter on the application themes windows as they are shown, and
 * `m_themed` remembers which names have had their turn.
 */
#include "app/skins/SkinManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"

#include "app/skins/BuiltInLookStyle.h"
#include "app/skins/ThemeColors.h"
#include "app/skins/ToolBarThemes.h"
#include "utils/ColorTexts.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

namespace {
QString skinsDir()
{
    return ProgramFolders::dataPath(QStringLiteral("Skins"));
}

// The skin file of setting 151; Windows-made settings may differ from the file in case only.
QString findSkinFile(const QString& name)
{
    // A name with a path separator or a leading dot is refused, so a match always lies directly in
    // the skins folder. The empty result makes `reloadSkin` take the built-in look.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
        return {};
    const QString wanted = name + QStringLiteral(".zip");
    const QDir dir(skinsDir());
    if (QFileInfo(dir.filePath(wanted)).isFile())
        return wanted;
    // The name is returned as it is spelt on disk, since the archive is opened by it later. If
    // several files differ in case only, the first one listed is taken.
    const auto files = dir.entryList({QStringLiteral("*.zip"), QStringLiteral("*.ZIP")}, QDir::Files);
    for (const QString& f : files)
        if (f.compare(wanted, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

// The fallback stands in for empty or non-numeric text only. A stored "0" comes back as 0, which
// `applyFonts` reads as a size to leave alone.
int settingInt(Setting setting, int fallback)
{
    bool ok = false;
    const int v = nrv::settings().text(setting).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

SkinManager::SkinManager(QWidget* mainWindow, QObject* parent) : QObject(parent), m_main(mainWindow)
{}

SkinManager::~SkinManager()
{
    if (m_watching)
        qApp->removeEventFilter(this);
}

void SkinManager::watchWindowShows(bool on)
{
    // The flag follows the filter exactly: a repeated call changes nothing, and the destructor can
    // tell from it whether there is a filter to remove.
    if (on == m_watching)
        return;
    m_watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void SkinManager::themePlainEditor(DocEditor* editor)
{
    // Editors with a highlighter take their colours from it; plain ones follow the theme.
    if (!editor || editor->look().lexer())
        return;
    const QPalette pal = QApplication::palette();
    editor->look().setPaper(themeQColor(QStringLiteral("back")));
    editor->look().setColor(themeQColor(QStringLiteral("fore")));
    editor->look().setCaretForegroundColor(themeQColor(QStringLiteral("fore")));
    // The current line stands a little apart from the paper, in a light or a dark theme alike.
    const QColor back = themeQColor(QStringLiteral("back")), fore = themeQColor(QStringLiteral("fore"));
    // Nine parts paper to one part text, per channel. White paper (255) with black text (0) gives
    // 2295 / 10 = 229, a little darker; paper 30 with text 220 gives 490 / 10 = 49, a little
    // lighter.
    editor->look().setCaretLineBackgroundColor(
        QColor((back.red() * 9 + fore.red()) / 10, (back.green() * 9 + fore.green()) / 10, (back.blue() * 9 + fore.blue()) / 10));
    editor->look().setGutterColors(pal.color(QPalette::Window), pal.color(QPalette::WindowText));
    editor->look().setFoldMarginColors(pal.color(QPalette::Window), pal.color(QPalette::Window));
}

bool SkinManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (auto* editor = qobject_cast<DocEditor*>(w))
            themePlainEditor(editor);
        // Only named top-level windows are themed here, as `themeWindow` remembers them by name.
        // Passing the window makes `repaintWithSkin` return early, so showing one does not restyle
        // the whole application.
        if (w->isWindow() && !w->objectName().isEmpty() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip
            && w->objectName() != QLatin1String("frmLogo"))
            repaintWithSkin(0, 0, w);
    }
    // The event is not consumed, so the widget still handles its own showing.
    return QObject::eventFilter(watched, event);
}

void SkinManager::applySkinToWindow(QWidget* form)
{
    Q_UNUSED(form);
}

// With `form` set the two numbers have no effect. Without it, the archives are read again only for
// `loadSkin` 1 with `fontsOnly` 0; the remaining steps run whatever the numbers are.
void SkinManager::repaintWithSkin(int loadSkin, int fontsOnly, QWidget* form)
{
    if (form) {
        themeWindow(form);
        return;
    }
    if (fontsOnly == 0 && loadSkin == 1)
        reloadSkin();
    // The palette first, then the sheet: polishing by the sheet takes the palette in force.
    qApp->setStyleSheet(QString());
    // With the sheet taken off, the application's style is the plain one again and no longer the
    // sheet's wrapper, so `install` can recognise its own style and leave it in place.
    BuiltInLookStyle::install();
    applyPalette();
    // The tool-bar theme (setting 249) dresses the built-in look's bars; a skin dresses its own.
    const QString theme =
        m_library.usesBuiltInSkin() ? toolBarThemeSheet(nrv::settings().text(Setting::ProgramToolBarSkin).trimmed()) : QString();
    // The built-in look's style draws what the program's own overlay dresses, so the built-in
    // look sets no sheet. A skin, a tool-bar theme or an overlay of the user's dresses every
    // window by its sheet, which the application's style then leaves to.
    const bool drawnByStyle = m_library.usesBuiltInSkin() && theme.isEmpty() && m_library.overlayIsShipped();
    // Between rules of equal weight the later one wins, so the library's sheet goes after the
    // tool-bar theme.
    if (!drawnByStyle)
        qApp->setStyleSheet(theme + m_library.styleSheet());
    // Editors already on screen get no new Show event, so they are coloured here.
    const auto editors = qApp->allWidgets();
    for (QWidget* w : editors)
        if (auto* editor = qobject_cast<DocEditor*>(w))
            themePlainEditor(editor);
    // The library is asked, not the setting alone: after a failed read the setting still names the
    // damaged skin while the built-in look is in force.
    m_skinPanelColor = colorValueToQColor(
        htmlHexToColor(skinPanelColorOf(m_library.usesBuiltInSkin() ? QString() : nrv::settings().text(Setting::ProgramSkinFile))));
    applyFonts();
}

void SkinManager::reloadSkin()
{
    Settings& s = nrv::settings();
    // Drops the old sheet before the choice of skin changes; the new one is built by
    // `setActive(true)` below.
    m_library.setActive(false);
    m_library.setSkinFolder(skinsDir());
    const QString file = findSkinFile(s.text(Setting::ProgramSkinFile).trimmed());
    if (!file.isEmpty()) {
        m_library.setSkinFile(file);
    } else {
        // A name that matches no archive is also cleared from the settings, unlike that of a
        // damaged archive, which is kept. Setting the stored skin clears the library's skin file,
        // so the two are never both in force.
        m_library.setStoredSkin(QString::fromLatin1(SkinLibrary::BuiltInSkin));
        s.setText(Setting::ProgramSkinFile, QString());
    }
    if (QFileInfo(QDir(skinsDir()).filePath(QStringLiteral("App_Skins.zip"))).isFile())
        m_library.setOverlaySkinFile(QStringLiteral("App_Skins.zip"));
    // False concerns the chosen skin alone. The overlay is still added to the sheet in that case,
    // and an overlay that cannot be read does not make the call fail.
    if (!m_library.setActive(true)) {
        // A damaged archive: the built-in look for this run; the setting stays for a mended file.
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" (") + m_library.error() + u')', MessageLevel::Warning);
    }
    // Input dialogs that are already open are announced here; one shown later is announced by
    // `themeWindow`.
    if (m_main) {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows)
            if (w->objectName() == inputDialogName)
                emit dialogThemed(w);
    }
}

void SkinManager::applyPalette()
{
    // Only "1" means dark; an unset or other value gives the light palette.
    const bool dark = nrv::settings().text(Setting::ProgramDarkmode).trimmed() == QLatin1String("1");
    QApplication::setPalette(builtInPalette(dark));
}

void SkinManager::applyFonts()
{
    if (!m_main)
        return;
    Settings& s = nrv::settings();
    if (auto* bar = m_main->findChild<QWidget*>(names.userStopBar)) {
        const QString err = s.text(Setting::ProgramErrorColor);
        if (!err.isEmpty()) {
            QPalette p = bar->palette();
            p.setColor(QPalette::Window, colorValueToQColor(htmlHexToColor(err)));
            // A child widget does not paint its Window colour by itself, so without this the error
            // colour would not show.
            bar->setAutoFillBackground(true);
            bar->setPalette(p);
        }
    }
    // Unset means 8 points. Zero or less keeps each widget's own size, as a point size must be
    // above zero.
    const int size = settingInt(Setting::ProgramWindowsFontSize, 8);
    const FontStyles style = intToFontStyles(settingInt(Setting::ProgramWindowsFontStyle, 0));
    for (const QString& name : {names.leftPages, names.bottomDock}) {
        if (auto* w = m_main->findChild<QWidget*>(name)) {
            QFont f = w->font();
            if (size > 0)
                f.setPointSize(size);
            // Each style is set whether on or off, so one that was switched off in the settings
            // also leaves the widget.
            f.setBold(style.testFlag(FontStyle::Bold));
            f.setItalic(style.testFlag(FontStyle::Italic));
            f.setUnderline(style.testFlag(FontStyle::Underline));
            f.setStrikeOut(style.testFlag(FontStyle::StrikeOut));
            w->setFont(f);
        }
    }
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->objectName() != names.templateEditor)
            continue;
        // Unlike in `themePlainEditor`, editors with a highlighter get the theme's paper and text
        // colour here too.
        for (auto* ed : w->findChildren<DocEditor*>()) {
            ed->look().setPaper(themeQColor(QStringLiteral("back")));
            ed->look().setColor(themeQColor(QStringLiteral("fore")));
        }
    }
    // The memo follows the size only, not bold, italic or the other styles.
    if (auto* memo = m_main->findChild<QWidget*>(names.notesMemo)) {
        QFont f = memo->font();
        if (size > 0)
            f.setPointSize(size);
        memo->setFont(f);
    }
    const QString family = s.text(Setting::ProgramWindowsFont).trimmed();
    if (!family.isEmpty()) {
        for (const QString& name : names.fontNameLists) {
            if (auto* w = m_main->findChild<QWidget*>(name)) {
                // Starts from the widget's present font, so a size or style set above survives the
                // change of family.
                QFont f = w->font();
                f.setFamily(family);
                w->setFont(f);
            }
        }
    }
}

void SkinManager::themeWindow(QWidget* form)
{
    // An unnamed window goes by its class name, so unnamed windows of one class share a key and
    // only the first of them gets past the check below.
    const QString key = form->objectName().isEmpty() ? QString::fromLatin1(form->metaObject()->className()) : form->objectName();
    const QString marked = u' ' + key + u' ';
    if (m_themed.contains(marked))
        return;
    m_themed += marked;
    applySkinToWindow(form);
    if (nrv::settings().text(Setting::ProgramCustomProgramColor).trimmed() == QLatin1String("1")) {
        const QColor back = themeQColor(QStringLiteral("back"));
        const QColor fore = themeQColor(QStringLiteral("fore"));
        const auto widgets = form->findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            const bool textArea = qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QComboBox*>(w)
                || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w);
            if (textArea) {
                QPalette p = w->palette();
                p.setColor(QPalette::Text, fore);
                p.setColor(QPalette::Base, back);
                w->setPalette(p);
                if (auto* grid = qobject_cast<QTableView*>(w)) {
                    // Headers draw their sections with the button colours, which the Text and Base
                    // set on the grid do not reach.
                    QPalette hp = grid->horizontalHeader()->palette();
                    hp.setColor(QPalette::Button, back);
                    hp.setColor(QPalette::ButtonText, fore);
                    grid->horizontalHeader()->setPalette(hp);
                    grid->verticalHeader()->setPalette(hp);
                }
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                // A label that acts as a link is underlined and keeps its colour.
                if (label->cursor().shape() == Qt::PointingHandCursor) {
                    QFont f = label->font();
                    f.setUnderline(true);
                    label->setFont(f);
                }
            }
        }
    }
    // Sent after the palettes are set, so receivers find the dialog already coloured.
    if (form->objectName() == inputDialogName)
        emit dialogThemed(form);
}
