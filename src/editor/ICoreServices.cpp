/*
 * Keeps the one pointer through which the program reaches its core services, together with a
 * minimal implementation that answers until another is registered. core() hands out whatever
 * setCore() installed last, so the same call works before and after the switch. The minimal
 * implementation sends texts to the message service, reaches the clipboard directly and declines
 * what would need a window. The expression evaluator is registered on its own, and the minimal
 * implementation consults it at each call. The two colour functions at the end convert between
 * QColor and a number with red in the lowest byte.
 */
#include "editor/ICoreServices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "utils/Services.h"

namespace {

// Null until setExpressionEvaluator() is called, so TryEvaluateExpression() tests it before each
// use.
nrv::ExpressionEvaluator g_evaluator = nullptr;

// Until the main window registers itself: nothing is shown, no dialog runs, and messages go
// to the plain message service so they are not lost.
class LeastCore final : public ICoreServices
{
public:
    bool closing() const override { return false; }
    bool starting() const override { return false; }
    QString helpKey() const override { return m_helpKey; }
    void setHelpKey(const QString& key) override { m_helpKey = key; }

    QString ShowInfo(const QString& text, int level, bool asDialog, bool toStatus, bool, bool, bool, bool) override
    {
        // Level 3 and above becomes "error", 2 becomes "warn" and anything lower "info". The
        // dialog path does not use toStatus; only the other branch passes it on.
        if (asDialog)
            nrv::messages().ShowM(text, level >= 3 ? QStringLiteral("error") : level == 2 ? QStringLiteral("warn") : QStringLiteral("info"));
        else
            nrv::messages().ShowInfo(text, level, toStatus);
        return {};
    }
    void ShowInfoSimple(int, const QString&) override {}
    void ShowInfoLong(const QString& text, const QString&, bool alsoStatus, bool, int level) override
    {
        // The text is passed on only when the caller also wants it in the status; the long form
        // itself has no window here.
        if (alsoStatus)
            nrv::messages().ShowInfo(text, level, true);
    }
    void ShowStatusShortInfo(const QString&, bool) override {}
    // Only the answer 1 counts as consent; any other result of the message is a no.
    bool Confirm(const QString& text, bool, int, bool) override { return nrv::messages().ShowM(text, QStringLiteral("confirm")) == 1; }
    void PlainMessage(const QString& text) override { nrv::messages().ShowM(text, QStringLiteral("info")); }
    void ShowQuotedMessage(const QString& text) override { nrv::messages().ShowM(text, QStringLiteral("info")); }
    void ShowOperationFailed(const QString& caption, const QString& detail, int level) override
    {
        // The line break goes in only with a detail, so a caption alone does not end in an empty
        // line.
        nrv::messages().ShowInfo(caption + (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail), level, true);
    }
    void ShowTip(int, const QString&, bool, const QString&, const QString&, const QString&) override {}
    void ShowTip2(int, const QString&) override {}
    void ShowTopMessage(int, const QString& text, int level, int) override { nrv::messages().ShowInfo(text, level, true); }
    void HideTopMessage(int) override {}
    QString Status2logRW(bool, bool) override { return {}; }
    // Answers like a cancelled box: false, with the caller's string left as it was.
    bool InputText(const QString&, const QString&, const QString&, QString&, int, int) override { return false; }

    bool FormsCreate(const QString&, bool) override { return false; }
    bool ShowfBeker(const QString&, const QString&, const QString&) override { return false; }
    void OptionNyit(QObject*, int) override {}
    void ShowPopupWindows(int, const QString&, const QString&, const QString&, const QString&, int, int) override {}
    void ShowUrlDetails(QObject*, const QString&) override {}
    int OfferBackupOpen(const QString&) override { return 0; }
    void LocalHelp(const QString&) override {}
    QString SelectOpenFile(const QString&, const QString&, const QString&, bool, const QString&) override { return {}; }
    QString SelectSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString SelectFolder(const QString&) override { return {}; }
    bool CDELoadSave(bool, QString&) override { return false; }
    void LoadHistory() override {}
    void TraceStartup(const QString&) override {}
    void TraceShutdown(const QString&) override {}
    void DebugModeOnOff(bool, bool) override {}
    void TranslateModeOn(bool) override {}
    void CustomizeToolBars(int) override {}

    QString GetClipboardText() override
    {
        QClipboard* cb = QGuiApplication::clipboard();
        if (!cb) {
            nrv::messages().ShowInfo(QStringLiteral("Clipboard unavailable"), 3, true);
            return {};
        }
        return cb->text();
    }
    void SetClipboardText(const QString& text) override
    {
        if (QClipboard* cb = QGuiApplication::clipboard())
            cb->setText(text);
    }
    bool ClipboardHasText() override
    {
        QClipboard* cb = QGuiApplication::clipboard();
        // Both the clipboard and its data can be null, so each pointer is tested before hasText()
        // is asked.
        const QMimeData* md = cb ? cb->mimeData() : nullptr;
        return md && md->hasText();
    }
    int ColorFromName(const QString& name) override
    {
        // Sum of c * (c + 100) over the first characters, at most three and never past a blank.
        if (name.isEmpty())
            return 0;
        // A blank at the very start gives length 0 and so the result 0, the same as an empty name.
        int blank = name.indexOf(QLatin1Char(' '));
        int len = blank < 0 ? name.size() : blank;
        // Example: "Red" gives 82*182 + 101*201 + 100*200 = 55225. "ab cd" stops at the blank and
        // sums only "a" and "b": 19109 + 19404 = 38513. Upper and lower case give different
        // numbers.
        int k = qMin(3, len);
        int sum = 0;
        for (int i = 0; i < k; ++i) {
            int c = name.at(i).unicode();
            sum += c * (c + 100);
        }
        return sum;
    }
    bool TryEvaluateExpression(const QString& expression, QString& result, bool showErrors) override
    {
        if (g_evaluator)
            return g_evaluator(expression, result, showErrors);
        // Without an evaluator the result string stays untouched, so a caller must look at the
        // return value first.
        return false;
    }
    bool TokenMatchesAttributeFilter(int, int) override { return true; }

private:
    QString m_helpKey;
};

LeastCore g_least;
// Never null: it starts at the minimal implementation, and setCore() puts that back in place of a
// null pointer. core() can therefore dereference it without a test.
ICoreServices* g_core = &g_least;

} // namespace

namespace nrv {
ICoreServices& core() { return *g_core; }
// The pointer is kept but not owned. Whoever registers an object must keep it alive while it is
// registered, and pass nullptr before destroying it to return to the minimal implementation.
void setCore(ICoreServices* c) { g_core = c ? c : &g_least; }
void setExpressionEvaluator(ExpressionEvaluator fn) { g_evaluator = fn; }

QColor colorFromNumber(int bgr)
{
    // Example: 0x804020 gives red 0x20, green 0x40 and blue 0x80. Bits above the lowest 24 are
    // ignored and the colour is opaque.
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

int colorToNumber(const QColor& c)
{
    // The reverse of colorFromNumber(); alpha is lost. Red 255, green 128, blue 0 gives 255 +
    // 128*256 = 33023.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
} // namespace nrv
