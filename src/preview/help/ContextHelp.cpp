/*
 * Turns what the user points at or works in into the name of a help page. The lookups by command,
 * control name and file are independent, and each answers with an empty string when it knows
 * nothing. resolve() runs them in a fixed order and takes the first answer that also has a page.
 * Nothing is kept between calls.
 */
#include "preview/help/ContextHelp.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {
// Panels and tool bars of the main window with the page that tells of them.
const struct
{
    const char* name;
    const char* topic;
} kTable[] = {
    {"tool_basic1", "toolgeneral"},
    {"tool_compare", "textdiff"},
    {"tool_clipboard", "clipboard"},
    {"tool_clips", "clips"},
    {"tool_basic7", "edithelps"},
    {"tooluseractionsterm", "user_event"},
    {"tool_useractions", "user_event"},
    {"tool_content", "content"},
    {"tool_filter", "operation_filter"},
    {"tool_webbrowser", "edge_chrometestview"},
    {"tool_spell", "control-word"},
    {"tool_overview", "overview"},
    {"tool_operation", "operations"},
    {"tool_files", "file-manager"},
    {"tool_linkcontrol", "control-link"},
    // A control without a name tells of the program modes.
    {"", "programmodes"},
};
// Files of a folder of the data folder with an extension, and their page.
const struct
{
    const char* folder;
    const char* extension;
    const char* topic;
} kFileTable[] = {
    {"Patterns", "cde", "clips"},
    {"Modules/Highlighters", "ini", "highlight"},
};
} // namespace

QString ContextHelp::topicOfName(const QString& objectName)
{
    for (const auto& row : kTable)
        if (objectName == QLatin1String(row.name))
            return QString::fromLatin1(row.topic);
    return {};
}

QString ContextHelp::topicFor(const QWidget* focus, const std::function<bool(const QString&)>& hasPage)
{
    F1Request request;
    request.control = focus;
    return resolve(request, hasPage);
}

QString ContextHelp::topicOfHoveredCommand(const QString& statusText, const QList<CommandHelp>& commands)
{
    // Without this test an empty status bar would match a command whose hint or caption is empty.
    if (statusText.isEmpty())
        return {};
    for (const CommandHelp& c : commands) {
        if (c.keyword.isEmpty())
            continue;
        // For the hint "Open|Open a file" the bar is at 4 and afterBar is "Open a file". Only the
        // first bar splits, so "A|B|C" gives "B|C".
        const qsizetype bar = c.hint.indexOf(QLatin1Char('|'));
        const QString afterBar = bar < 0 ? c.hint : c.hint.mid(bar + 1);
        if (statusText == afterBar || statusText == c.hint || statusText == c.caption)
            return c.keyword;
    }
    return {};
}

QString ContextHelp::topicOfFile(const QString& file, const QString& dataFolder)
{
    if (file.isEmpty() || dataFolder.isEmpty())
        return {};
    const QFileInfo info(file);
    // Both sides are cleaned and lower-cased, so folders compare without regard to case or
    // redundant separators.
    const QString folder = QDir::cleanPath(info.absolutePath()).toLower();
    for (const auto& row : kFileTable) {
        const QString rowFolder = QDir::cleanPath(QDir(dataFolder).filePath(QLatin1String(row.folder))).toLower();
        // The folder must be the row's own, so a file in a subfolder of "Patterns" does not match.
        if (folder == rowFolder && info.suffix().compare(QLatin1String(row.extension), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(row.topic);
    }
    const QString plugins = QDir::cleanPath(QDir(dataFolder).filePath(QStringLiteral("Modules/Plugin"))).toLower();
    // Here subfolders count too, with whatever extension. The added "/" keeps a sibling such as
    // "Modules/Plugin2" from passing as a subfolder.
    if (folder == plugins || folder.startsWith(plugins + QLatin1Char('/')))
        return QStringLiteral("plugin");
    return {};
}

QString ContextHelp::resolve(const F1Request& request, const std::function<bool(const QString&)>& hasPage)
{
    // A null hasPage accepts every topic that is not empty.
    const auto usable = [&hasPage](const QString& topic) { return !topic.isEmpty() && (!hasPage || hasPage(topic)); };
    if (const QString t = topicOfHoveredCommand(request.statusText, request.commands); usable(t))
        return t;
    // The walk ends at the first ancestor with a usable topic. A widget without a name matches the
    // table's empty row, so it can end the walk before a named panel further up is reached.
    for (const QWidget* w = request.control; w; w = w->parentWidget())
        if (const QString t = topicOfName(w->objectName()); usable(t))
            return t;
    if (const QString t = topicOfFile(request.documentFile, request.dataFolder); usable(t))
        return t;
    if (usable(request.fallbackTopic))
        return request.fallbackTopic;
    // This last answer is not put to hasPage, so the caller has to cope with its page being
    // absent.
    return noTopic();
}
