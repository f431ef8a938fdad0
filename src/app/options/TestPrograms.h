#pragma once
// The test-program page of the options (list `lstopt2`, the browser search) and the
// test-browser wizard `pTestBrowsers` with its window tiling.
#include <QAtomicInt>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class TfBeker;

// The search for installed browsers: a worker walks the folder while the dialog stays live;
// finds and the folder being searched come back to the main thread as signals.
class BrowserSearch : public QObject
{
    Q_OBJECT
public:
    static BrowserSearch& instance();
    static QStringList fileMask();   // the browser program names looked for

    bool running() const { return m_running; }
    bool foundAny() const { return m_found; }
    void clearFound() { m_found = false; }
    // Starts the walk of `folder`; false when one runs already.
    bool start(const QString& folder);
    // Ends a running walk; `quiet` marks it as having found something, so no follow-up question.
    void stop(bool quiet);
    // Blocks until the worker has ended (tests and shutdown).
    void wait();

signals:
    void folderEntered(const QString& folder);
    void found(const QString& path);
    void finished(bool foundAny);

private:
    BrowserSearch() = default;
    bool m_running = false;
    bool m_found = false;
    QAtomicInt m_stop;
    class QFutureWatcherBase* m_watcher = nullptr;
};

// Test-program argument list: the template split once, "$file_name$" replaced inside each
// argument, so an address with quotes or blanks stays one argument.
QStringList testerArguments(const QString& paramTemplate, const QString& address);

// Tiling of browser windows beside the main window. `layout` 1 left, 2 top, 3 right, 4 bottom
// (the radio buttons chk_brws1..4); `factor` is clamped to 2..8. Result: [0] the main window,
// then one rectangle per browser.
QVector<QRect> tileWindows(int layout, int factor, int screenW, int screenH, int browsers);
int clampShareFactor(int f);

// The registered browser windows the wizard picked: the first record is the main window
// (with the active document's file name), then one per browser window.
struct TRunBrowsersRec
{
    QString line;          // title, " [", handle, "]"
    quint64 handle = 0;
    QString refreshKey;    // "F5"
    QRect rect;
    int showState = 0;     // 1 normal, 2 minimised, 3 maximised
    QString fileName;
};
QVector<TRunBrowsersRec>& RegisteredBrowsers();
// The handle of a window list line: the text after its last "[" without "]"; 0 when none.
quint64 handleOfLine(const QString& line, bool* ok = nullptr);
// Wait after each started wizard program (10 s; tests shorten it).
void setWizardStartDelay(int ms);

void connectTestProgramsPage(TfBeker& d);
// The wizard's next step (btnnext06) and previous step.
void btnnext06Click(TfBeker& d);
void btnprev08Click(TfBeker& d);
