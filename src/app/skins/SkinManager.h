#pragma once
// Skins and theme colours of the whole program: loads the chosen skin, keeps the built-in
// look (Fusion with the theme palette, dark with setting 390), themes each window once on its
// first showing and applies the side-panel fonts.
// A skin's style sheet serves the whole application, so every window follows a skin change at once;
// the built-in look sets no sheet: its style (BuiltInLookStyle) draws the program's own parts.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "app/skins/SkinLibrary.h"

class QWidget;
class DocEditor;

class SkinManager : public QObject
{
    Q_OBJECT
public:
    // `mainWindow` is searched for the panels named in `names`; may be nullptr in tests.
    explicit SkinManager(QWidget* mainWindow = nullptr, QObject* parent = nullptr);
    ~SkinManager() override;

    // With a window: themes it once per run. Without: reloads the skin when loadSkin is 1 and
    // fontsOnly 0, then renews the palette, the skin panel colour and the side-panel fonts.
    void repaintWithSkin(int loadSkin, int fontsOnly, QWidget* form);
    // Every window's look comes from the application's sheet; kept so callers read as designed.
    void applySkinToWindow(QWidget* form);

    QColor skinPanelColor() const { return m_skinPanelColor; }
    SkinLibrary& library() { return m_library; }
    // " name1  name2 ": the windows themed so far.
    QString themedWindows() const { return m_themed; }

    // An editor without a highlighter in the theme colours (on every repaint and first showing).
    static void themePlainEditor(DocEditor* editor);

    // Calls repaintWithSkin(0, 0, window) on the first showing of every named top-level window.
    void watchWindowShows(bool on);

    QString inputDialogName = QStringLiteral("fBeker");

    // Object names of the main window's parts that follow the skin and the fonts.
    struct Names
    {
        QString userStopBar = QStringLiteral("tool_userstop");   // error colour
        QString leftPages = QStringLiteral("pgBal");             // font size 223, style 224
        QString bottomDock = QStringLiteral("dockbottom");       // same
        QString notesMemo = QStringLiteral("memo");              // font size 223
        QString templateEditor = QStringLiteral("frmcdemodify"); // back / fore
        QStringList fontNameLists = {QStringLiteral("lcmd"), QStringLiteral("lststyle"), QStringLiteral("sgstyle"),
                                     QStringLiteral("sgtablepreview")};
    } names;

signals:
    // The input dialog was themed (and after each skin reload): its own repaint of captions
    // and hints by button name follows.
    void dialogThemed(QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadSkin();
    void applyPalette();
    void applyFonts();
    void themeWindow(QWidget* form);

    QPointer<QWidget> m_main;
    SkinLibrary m_library;
    QString m_themed;
    QColor m_skinPanelColor = QColor(0xff, 0xff, 0xff);
    bool m_watching = false;
};
