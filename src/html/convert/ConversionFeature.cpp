/*
 * Opens the conversion window for its four commands and lets the window's attribute buttons borrow
 * a tag dialog. The window is made on first use, kept, and shown modally by open. When it wants
 * attributes, m_picking is true only while the signal runs; in that time takesMarkup claims the
 * dialog's code and takeMarkup passes its attribute part to the window.
 */
#include "html/convert/ConversionFeature.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"

ConversionFeature::ConversionFeature(QWidget* window, ActionRegistry& actions, ConversionWindow::Services services)
    : QObject(window), m_parent(window), m_actions(actions), m_services(std::move(services))
{
    const auto htmlCommands = m_actions.forArea<Area::Html>();
    const struct
    {
        OwnedId<Area::Html> id;
        ConversionWindow::Mode mode;
    } commands[] = {{cmd::mi_html2text, ConversionWindow::Mode::HtmlToText},
                    {cmd::mi_rtf2html, ConversionWindow::Mode::RtfToHtml},
                    {cmd::mi_text2html, ConversionWindow::Mode::TextToHtml},
                    {cmd::mi_exportcode, ConversionWindow::Mode::SourceCode}};
    // The mode is copied into the handler, as the table is gone when the command runs.
    for (const auto& c : commands)
        htmlCommands.handle(c.id, this, [this, mode = c.mode] { open(mode); });
}

ConversionWindow* ConversionFeature::window()
{
    if (!m_window) {
        m_window = new ConversionWindow(m_services, m_parent);
        // The window's attribute buttons open a tag dialog whose code comes back here.
        connect(m_window, &ConversionWindow::attributesWanted, this, [this](const QString& tag) {
            // The flag holds just during the emit, so the tag dialog has to finish before the
            // signal returns.
            m_picking = true;
            emit attributesWanted(tag);
            m_picking = false;
        });
    }
    return m_window;
}

void ConversionFeature::open(ConversionWindow::Mode mode)
{
    open(mode, false);
}

void ConversionFeature::open(ConversionWindow::Mode mode, bool droppedFiles)
{
    // The order must follow Mode's values, which index it.
    static const ActionId ids[] = {cmd::mi_html2text, cmd::mi_rtf2html, cmd::mi_text2html, cmd::mi_exportcode};
    ConversionWindow* w = window();
    const QString menu = frame::cleanCaption(m_actions.menuTitle(cmd::menu::mi_convert));
    const QString caption = frame::cleanCaption(m_actions.text(ids[static_cast<int>(mode)]));
    w->prepare(mode, menu + QStringLiteral(" (") + caption + QLatin1Char(')'));
    if (droppedFiles)
        w->chooseFileSource();
    w->exec();
    // The main window's last focus widget gets the keyboard back after the modal window.
    if (QWidget* focus = m_parent->focusWidget())
        focus->setFocus();
}

void ConversionFeature::openWithFiles(ConversionWindow::Mode mode, const QStringList& files)
{
    // The sources go in before open, whose prepare names the targets with the mode's extension.
    window()->addSources(files);
    open(mode, true);
}

QString ConversionFeature::attributesOf(const QString& code)
{
    // The first tag only: a link's code goes on with its text and end tag.
    const qsizetype end = code.indexOf(QLatin1Char('>'));
    // For an a tag with href="x" and class="b", the href goes with the blanks before it, the
    // closing bracket is chopped, and class="b" is what follows the first blank.
    QString text = end < 0 ? code : code.left(end + 1);
    // The address of each link comes from the text itself.
    static const QRegularExpression href(QStringLiteral(R"(\s*\bhref\s*=\s*("[^"]*"|'[^']*'|[^\s>]*))"),
                                         QRegularExpression::CaseInsensitiveOption);
    text.remove(href);
    while (!text.isEmpty() && (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('>'))))
        text.chop(1);
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) // a bare tag has no attributes to give
        return text.startsWith(QLatin1Char('<')) ? QString() : text;
    return text.mid(blank + 1).trimmed();
}

void ConversionFeature::takeMarkup(const QString& code)
{
    if (m_window)
        m_window->appendPickedAttributes(attributesOf(code));
}
