/*
 * Supplies the editing page's address and the scripts that write and read its content, and unpacks
 * the result.
 */
#include "preview/wysiwyg/WysiwygPage.h"

#include <QUrlQuery>

#include "platform/web/WebView.h"

namespace WysiwygPage {
QUrl address(bool dark)
{
    QUrl url(QStringLiteral("qrc:/wysiwyg/editor.html"));
    if (dark)
        url.setQuery(QStringLiteral("dark=1"));
    return url;
}

QString setScript(const QString& html)
{
    // The typeof test makes the script give false instead of throwing where setHTML is not
    // defined.
    return QStringLiteral("(typeof setHTML === 'function') ? (setHTML(%1), true) : false").arg(WebView::scriptString(html));
}

QString getScript()
{
    return QStringLiteral("(typeof getHTML === 'function') ? String(getHTML()) : ''");
}

QString htmlFromResult(const QVariant& result)
{
    return result.typeId() == QMetaType::QString ? result.toString() : QString();
}
} // namespace WysiwygPage
