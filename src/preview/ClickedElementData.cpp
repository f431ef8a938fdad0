/*
 * Switches web pages into a mode where a click reports the clicked element instead of acting on
 * it. The command's tick is the single source of the mode: toggle() and the preview's signals lead
 * to apply(), which runs a script in the page that carries the current state. The script writes a
 * click to the page's console as a marker followed by JSON; watch() listens for such messages, and
 * describe() turns the JSON into the lines sent out with elementClicked. A view has to be watched
 * before its clicks can be heard, so apply() calls watch() first.
 */
#include "preview/ClickedElementData.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/view/DocumentTabs.h"
#include "platform/web/WebView.h"
#include "preview/TabPreview.h"

namespace {
// Both limits go into the page script, which cuts the text and the HTML before sending them, so a
// click on a large container does not send its whole content.
constexpr int kTextLength = 200;
constexpr int kHtmlLength = 300;
} // namespace

ClickedElementData::ClickedElementData(ActionRegistry& actions, TabPreview& preview, DocumentTabs& tabs, QObject* parent)
    : QObject(parent),
      m_actions(actions),
      m_preview(preview),
      // The page cannot know it, so a page's own messages are never taken for a click.
      m_marker(QStringLiteral("nrv-data-") + QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char(':'))
{
    const auto previewCommands = actions.forArea<Area::Preview>();
    previewCommands.handle(cmd::mi_htmledit, this, [this] { toggle(); });
    // A tab made its browser, or another tab came to the front: the mode follows the active tab.
    connect(&preview, &TabPreview::viewCreated, this, [this](WebView* view) {
        watch(view);
        apply(view);
    });
    // A newly loaded page has a fresh window object without the script, so it has to be applied
    // again after a load.
    connect(&preview, &TabPreview::loaded, this, [this](WebView* view, bool) { apply(view); });
    connect(&tabs, &DocumentTabs::tabActivated, this, [this] {
        if (WebView* view = m_preview.browser(-1, false))
            apply(view);
    });
}

bool ClickedElementData::isOn() const
{
    return m_actions.isChecked(cmd::mi_htmledit);
}

void ClickedElementData::toggle()
{
    if (!m_actions.contains(cmd::mi_htmledit))
        return;
    // The action's own tick already moved: the mode follows it.
    const bool on = m_actions.isChecked(cmd::mi_htmledit);
    // Without a loaded page there is nothing to click: the tick is taken back, so that isOn() does
    // not report a mode that never started.
    if (on && !m_preview.showsPage(-1, false)) {
        m_actions.setChecked(cmd::mi_htmledit, false);
        nrv::messages().showInfo(nrv::texts().message(131), MessageLevel::Information);
        return;
    }
    const bool display = m_actions.contains(cmd::mi_display);
    if (on) {
        // Remembers whether the panel was closed when the mode began; a panel the user had open
        // already stays open when the mode ends.
        m_openedDisplay = display && !m_actions.isChecked(cmd::mi_display);
        if (m_openedDisplay)
            m_actions.trigger(cmd::mi_display);
        WebView* view = m_preview.browser(-1, false);
        watch(view);
        apply(view);
    } else {
        // Pages in other tabs may have been switched on earlier, so the switch-off goes to the
        // watched views and not just to the active one.
        for (WebView* view : std::as_const(m_watched))
            apply(view);
        // The flag is cleared as it is read. The tick is tested as well because the command
        // toggles: if the user closed the panel in the meantime, triggering it would open it
        // again.
        if (std::exchange(m_openedDisplay, false) && display && m_actions.isChecked(cmd::mi_display))
            m_actions.trigger(cmd::mi_display);
    }
}

void ClickedElementData::watch(WebView* view)
{
    if (!view || m_watched.contains(view))
        return;
    // The set holds plain pointers, so a view must leave it on destruction. Membership also keeps
    // the connection below to one for a view; a second one would report each click twice.
    m_watched.insert(view);
    connect(view, &QObject::destroyed, this, [this, view] { m_watched.remove(view); });
    connect(view, &WebView::consoleMessage, this, [this](int, const QString& message, int, const QString&) {
        // The tick is tested again because a message can still arrive after the mode was switched
        // off.
        if (message.startsWith(m_marker) && isOn())
            emit elementClicked(describe(message.mid(m_marker.size())));
    });
}

void ClickedElementData::apply(WebView* view)
{
    // A page the mode never reached needs no switching off.
    if (!view || (!isOn() && !m_watched.contains(view)))
        return;
    // A view without a document is watched all the same; the script reaches it through the loaded
    // signal.
    watch(view);
    if (view->hasDocument())
        view->runJavaScript(pageScript(m_marker, isOn()));
}

// The script sets the switch on every run but installs its listeners once, guarded by the marker
// variable, so repeated calls do not stack handlers. The listeners are registered for the capture
// phase on the document and stop the event there, before handlers on the elements inside get it.
// With the switch off they let events through, and window.open calls the function it replaced.
QString ClickedElementData::pageScript(const QString& marker, bool on)
{
    return QStringLiteral(R"((function () {
window.__nrvDataOnClick = %1;
if (window.__nrvDataOnClickMarker) return;
window.__nrvDataOnClickMarker = %2;
var stop = function (e) { if (window.__nrvDataOnClick) { e.preventDefault(); e.stopImmediatePropagation(); } };
['dblclick', 'auxclick', 'submit'].forEach(function (t) { document.addEventListener(t, stop, true); });
var open = window.open;
window.open = function () { return window.__nrvDataOnClick ? null : open.apply(window, arguments); };
document.addEventListener('click', function (e) {
  if (!window.__nrvDataOnClick) return;
  stop(e);
  var el = e.target && e.target.nodeType === 1 ? e.target : e.target.parentElement;
  if (!el) return;
  var path = [];
  for (var n = el; n && n.nodeType === 1; n = n.parentElement)
    path.unshift(n.tagName.toLowerCase() + (n.id ? '#' + n.id : ''));
  var attributes = [];
  for (var i = 0; i < el.attributes.length; i++) attributes.push([el.attributes[i].name, el.attributes[i].value]);
  var box = el.getBoundingClientRect(), look = getComputedStyle(el);
  console.info(window.__nrvDataOnClickMarker + JSON.stringify({
    tag: el.tagName.toLowerCase(), path: path.join(' > '), attributes: attributes,
    text: (el.innerText || el.textContent || '').slice(0, %3), html: el.outerHTML.slice(0, %4),
    left: Math.round(box.left + window.scrollX), top: Math.round(box.top + window.scrollY),
    width: Math.round(box.width), height: Math.round(box.height),
    color: look.color, background: look.backgroundColor, font: look.fontFamily + ', ' + look.fontSize }));
}, true);
})();)")
        .arg(on ? QStringLiteral("true") : QStringLiteral("false"), WebView::scriptString(marker))
        .arg(kTextLength)
        .arg(kHtmlLength);
}

QString ClickedElementData::describe(const QString& json)
{
    // Text that is not a JSON object parses to an empty one and gives an empty string.
    const QJsonObject data = QJsonDocument::fromJson(json.toUtf8()).object();
    if (data.isEmpty())
        return {};
    QStringList attributes;
    for (const QJsonValue& pair : data.value(QStringLiteral("attributes")).toArray()) {
        const QJsonArray a = pair.toArray();
        // A pair such as ["href","a.html"] becomes href="a.html".
        attributes << a.at(0).toString() + QStringLiteral("=\"") + a.at(1).toString() + QLatin1Char('"');
    }
    const QString text = data.value(QStringLiteral("text")).toString().simplified();
    QStringList lines{QStringLiteral("Elem: <") + data.value(QStringLiteral("tag")).toString() + QLatin1Char('>'),
                      QStringLiteral("Helye: ") + data.value(QStringLiteral("path")).toString()};
    if (!attributes.isEmpty())
        lines << QStringLiteral("Tulajdonságok: ") + attributes.join(QLatin1Char(' '));
    if (!text.isEmpty())
        lines << QStringLiteral("Szöveg: ") + text;
    // A missing value shows as 0. toInt() also gives 0 for a number with a fraction, which is why
    // the script rounds the sizes and positions.
    auto number = [&data](const char* key) { return QString::number(data.value(QLatin1String(key)).toInt()); };
    lines << QStringLiteral("Méret: %1 × %2 képpont, bal felső sarka: %3, %4")
                 .arg(number("width"), number("height"), number("left"), number("top"))
          << QStringLiteral("Szín: ") + data.value(QStringLiteral("color")).toString() + QStringLiteral(", háttérszín: ")
            + data.value(QStringLiteral("background")).toString()
          << QStringLiteral("Betű: ") + data.value(QStringLiteral("font")).toString()
          << QStringLiteral("Kód: ") + data.value(QStringLiteral("html")).toString();
    return lines.join(QLatin1Char('\n'));
}
