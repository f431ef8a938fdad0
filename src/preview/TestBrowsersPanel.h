#pragma once
// The test-browser wizard `pTestBrowsers`: starts the chosen browsers with the active document,
// picks their windows and tiles them beside the main window. With the pure parts it rests on:
// the browsers' arguments, the tiling, the registered windows.
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/panels/InputPanel.h"
#include "utils/CommandLine.h"

class ActiveDocument;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// A test program's command: the template split once and "$file_name$" filled as any command
// template is (utils/CommandLine.h), so an address with quotes or blanks stays one argument, a
// parameter of a shell's script, or asks first where the program may read it as code.
CommandArgs testerCommand(const QString& program, const QString& paramTemplate, const QString& address);

// Tiling of browser windows beside the main window. `layout` 1 left, 2 top, 3 right, 4 bottom
// (the radio buttons chk_brws1..4); `factor` is clamped to 2..8. Result: [0] the main window,
// then one rectangle per browser.
QVector<QRect> tileWindows(int layout, int factor, int screenW, int screenH, int browsers);
int clampShareFactor(int f);

// The registered browser windows the wizard picked: the first record is the main window
// (with the active document's file name), then one per browser window.
struct BrowserWindowRecord
{
    QString line; // title, " [", handle, "]"
    quint64 handle = 0;
    QString refreshKey; // "F5"
    QRect rect;
    int showState = 0; // 1 normal, 2 minimised, 3 maximised
    QString fileName;
};
QVector<BrowserWindowRecord>& registeredBrowsers();
// The handle of a window list line: the text after its last "[" without "]"; 0 when none.
quint64 handleOfLine(const QString& line, bool* ok = nullptr);
// Wait after each started wizard program (10 s; tests shorten it).
void setWizardStartDelay(int ms);

class TestBrowsersPanel : public InputPanel
{
    Q_OBJECT
public:
    TestBrowsersPanel(InputPanelHost& host, ActiveDocument& document);

    // `mi_testbrowsersExecute`: the wizard from its first page, modally.
    void run(const QString& caption);
    // The wizard's next step (btnnext06) and previous step (btnprev08).
    void next();
    void previous();

    void prepareAtCreation() override;

private:
    void collectWindows();
    void startRow(int row, bool anyStarted);

    ActiveDocument& m_document;
    QStackedWidget* m_pages;
    QTableWidget* m_programs;
    QListWidget* m_windows;
    QPushButton* m_next;
};
