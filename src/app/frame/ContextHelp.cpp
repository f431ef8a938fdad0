/*
 * Looks object names up in a fixed table while climbing from the focused widget towards its
 * window, so the innermost listed panel decides and an outer one counts only when the inner page
 * is not found.
 */
#include "app/frame/ContextHelp.h"

#include <QWidget>

namespace {
// Panels and tool bars of the main window with the page that tells of them.
const struct
{
    const char* name;
    const char* topic;
} kTable[] = {
    {"tool_basic1", "toolgeneral"},       {"tool_compare", "textdiff"},
    {"tool_clipboard", "clipboard"},      {"tool_clips", "clips"},
    {"tool_basic7", "edithelps"},         {"tooluseractionsterm", "user_event"},
    {"tool_useractions", "user_event"},   {"tool_content", "content"},
    {"tool_filter", "operation_filter"},  {"tool_webbrowser", "edge_chrometestview"},
    {"tool_spell", "control-word"},       {"tool_overview", "overview"},
    {"tool_operation", "operations"},     {"tool_files", "file-manager"},
    {"tool_linkcontrol", "control-link"},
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
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        const QString topic = topicOfName(w->objectName());
        // An empty `hasPage` accepts a listed topic unchecked. A null `focus` skips the loop and
        // gives "welcome".
        if (!topic.isEmpty() && (!hasPage || hasPage(topic)))
            return topic;
    }
    return QStringLiteral("welcome");
}
