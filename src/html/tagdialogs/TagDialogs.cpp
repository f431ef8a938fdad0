/*
 * Connects the HTML area's tag commands to the dialog panels. A command is recorded as used, then
 * its panel is looked up by name, the document and the template entry are checked, and the panel
 * is opened with a caption made from the command's own text. Commands that stand for a tag first
 * see whether the selection is one such tag; if so, its values are read and handed to the panel
 * instead of opening it empty. The panels share one TagDialogContext owned here, which also
 * carries the attributes a dialog cannot show from the selected tag to the new one.
 */
#include "html/tagdialogs/TagDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QSize>

#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/InputPanels.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/Messages.h"
#include "core/panels/ControlTags.h"
#include "core/panels/PanelRegistry.h"
#include "core/settings/Settings.h"
#include "editor/control/TextBuffer.h"
#include "html/insertion/TemplateInsertion.h"
#include "html/tagdialogs/AnchorPanel.h"
#include "html/tagdialogs/BlinkPanel.h"
#include "html/tagdialogs/DownloadLinkPanel.h"
#include "html/tagdialogs/EmailPanel.h"
#include "html/tagdialogs/FontPanel.h"
#include "html/tagdialogs/ImagePanel.h"
#include "html/tagdialogs/JumpPanel.h"
#include "html/tagdialogs/LinkPanel.h"
#include "html/tagdialogs/MarqueePanel.h"
#include "html/tagdialogs/RulePanel.h"
#include "html/tagdialogs/TagReEdit.h"

namespace {
// The template entries whose editor the Shift key opens in place of each dialog.
constexpr int kFontEntry = 17, kImageEntry = 19, kLinkEntry = 21, kEmailEntry = 26, kRuleEntry = 28, kMarqueeEntry = 10;
// These match the entry numbers in TagCode.cpp; a renumbered template has to be changed in both
// places.
constexpr int kBlinkEntry = 9, kDownloadEntry = 72, kAnchorEntry = 24, kJumpEntry = 25;

// Ties a tag name to the command whose dialog edits it.
struct TagCommand
{
    const char* tag;
    OwnedId<Area::Html> command;
};
// Serves both the command handlers and commandForTag. A new row also needs its branch in
// openTagDialog and in reEditSelectedTag, or its command opens nothing. The names are in lower
// case because they are compared exactly.
const TagCommand kTagCommands[] = {
    {"font", cmd::mi_font}, {"img", cmd::mi_img}, {"a", cmd::mi_link}, {"hr", cmd::mi_hr}, {"marquee", cmd::mi_marquee},
};
} // namespace

// `services` is moved from before the context is built, so the context must take its references
// from m_services, which is declared, and so initialised, first. The services are held by
// reference and have to outlive this object.
TagDialogs::TagDialogs(Services services, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_context(std::make_unique<TagDialogContext>(m_services.document, m_services.markup))
{
    ActionRegistry& a = m_services.actions;
    const auto htmlCommands = a.forArea<Area::Html>();
    // Each handler keeps its own copy of the id and the tag name, as it runs long after the loop
    // has ended.
    for (const TagCommand& c : kTagCommands)
        htmlCommands.handle(c.command, this, [this, id = c.command, tag = QString::fromLatin1(c.tag)] {
            record(id);
            openTagDialog(tag);
        });
    // Recording comes before the check, so a command counts as used even when its dialog is then
    // refused.
    htmlCommands.handle(cmd::mi_email, this, [this] {
        record(cmd::mi_email);
        if (mayOpen(kEmailEntry))
            openEmail(false, QString(), QString());
    });
    htmlCommands.handle(cmd::mi_linkdownload, this, [this] {
        record(cmd::mi_linkdownload);
        // The panel is tested first: if it is missing, mayOpen is not called and neither its
        // message nor the template editor appears. The handlers below keep the same order.
        if (auto* p = panel<DownloadLinkPanel>("pLetoltes"); p && mayOpen(kDownloadEntry))
            p->open(captionOf(cmd::mi_linkdownload));
    });
    htmlCommands.handle(cmd::mi_anchornew, this, [this] {
        record(cmd::mi_anchornew);
        if (auto* p = panel<AnchorPanel>("pHorgony"); p && mayOpen(kAnchorEntry))
            p->open(captionOf(cmd::mi_anchornew));
    });
    htmlCommands.handle(cmd::mi_anchorjump, this, [this] {
        record(cmd::mi_anchorjump);
        if (auto* p = panel<JumpPanel>("pHorUgras"); p && mayOpen(kJumpEntry))
            p->open(captionOf(cmd::mi_anchorjump));
    });
    htmlCommands.handle(cmd::mi_blink, this, [this] {
        record(cmd::mi_blink);
        if (auto* p = panel<BlinkPanel>("pVillog"); p && mayOpen(kBlinkEntry))
            p->open(captionOf(cmd::mi_blink));
    });
}

// Defined here because the unique_ptr needs the complete TagDialogContext to delete it, and the
// header only declares that class.
TagDialogs::~TagDialogs() = default;

// The names given here are the keys that panel() looks up, so a renamed panel must be changed in
// both places.
void TagDialogs::registerPanels(PanelRegistry& registry)
{
    // The factories refer to the context object itself, not to this local name, so they stay valid
    // after the method returns, but only as long as this TagDialogs lives.
    const TagDialogContext& c = *m_context;
    LangDefinitions* definitions = m_services.definitions;
    registry.add({QStringLiteral("pFont"), QSize(420, 400), QStringLiteral("tag-font"), PanelPlacement::Origin,
                  [&c](InputPanelHost& host) { return new FontPanel(host, c); }});
    registry.add({QStringLiteral("pHivatkozas"), QSize(440, 260), QStringLiteral("tag-a"), PanelPlacement::Origin,
                  [&c](InputPanelHost& host) { return new LinkPanel(host, c); }});
    registry.add({QStringLiteral("pEmail"), QSize(420, 330), QStringLiteral("tag-a-email"), PanelPlacement::Origin,
                  [&c](InputPanelHost& host) { return new EmailPanel(host, c); }});
    registry.add({QStringLiteral("pLetoltes"), QSize(380, 150), QStringLiteral("tag-a-download"), PanelPlacement::Origin,
                  [&c](InputPanelHost& host) { return new DownloadLinkPanel(host, c); }});
    registry.add({QStringLiteral("pHorgony"), QSize(320, 160), QStringLiteral("tag-a-anchor"), PanelPlacement::Origin,
                  [&c](InputPanelHost& host) { return new AnchorPanel(host, c); }});
    registry.add({QStringLiteral("pHorUgras"), QSize(260, 330), QStringLiteral("tag-a-anchor"), PanelPlacement::Origin,
                  [&c](InputPanelHost& host) { return new JumpPanel(host, c); }});
    registry.add({QStringLiteral("pVonal"), QSize(360, 250), QStringLiteral("tag-hr"), PanelPlacement::Origin,
                  [&c](InputPanelHost& host) { return new RulePanel(host, c); }});
    registry.add({QStringLiteral("pFenyUjsag"), QSize(400, 340), QStringLiteral("tag-marquee"), PanelPlacement::Origin,
                  [&c](InputPanelHost& host) { return new MarqueePanel(host, c); }});
    registry.add({QStringLiteral("pVillog"), QSize(320, 130), QStringLiteral("tag-blink"), PanelPlacement::Origin,
                  [&c](InputPanelHost& host) { return new BlinkPanel(host, c); }});
    // The definitions pointer is copied into the factory and may be null, which is its default in
    // Services.
    registry.add({QStringLiteral("pInsertHTML"), QSize(712, 330), QString(), PanelPlacement::Origin,
                  [&c, definitions](InputPanelHost& host) { return new ImagePanel(host, c, definitions); }});
}

// The comparison is case-sensitive, so "FONT" finds nothing. The result points into the static
// table and stays valid; the caller must not delete it.
const ActionId* TagDialogs::commandForTag(const QString& name)
{
    for (const TagCommand& c : kTagCommands)
        if (name == QLatin1String(c.tag))
            return &c.command;
    return nullptr;
}

// Gives null when there is no panel of that name or when it is of another class, so callers test
// the result before use.
template <class Panel> Panel* TagDialogs::panel(const char* name) const
{
    return qobject_cast<Panel*>(m_services.panels.inputPanel(QString::fromLatin1(name)));
}

void TagDialogs::record(ActionId id)
{
    // It runs: it is a QAction, which the used commands' menu lists.
    if (m_services.actions.contains(id))
        emit commandRecorded(m_services.actions.actionToPlace(id));
}

// A menu text such as "Font..." becomes the panel title "Font". The dots are looked for after the
// cleaning, and a command that is not registered gives an empty caption.
QString TagDialogs::captionOf(ActionId id) const
{
    QString caption = m_services.actions.contains(id) ? controls::cleanCaption(m_services.actions.text(id)) : QString();
    if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    return caption;
}

// Call this once for each opening, just before it: a refusal may show a message, and dialogMayRun
// is where the template entry gets its say. A missing or read-only document ends the check before
// the templates are asked.
bool TagDialogs::mayOpen(int templateNumber)
{
    const TextBuffer* text = m_services.document.buffer();
    if (!text || text->isReadOnly()) {
        nrv::messages().showInfo(QStringLiteral("Nincs szerkeszthető dokumentum: a kód beszúrásához nyiss meg vagy hozz létre egyet."),
                                 MessageLevel::Warning);
        return false;
    }
    return m_services.templates.dialogMayRun(templateNumber, true);
}

// Does not check the document itself; both callers have passed mayOpen by then. An empty `href`
// and `status` go with a new link.
void TagDialogs::openEmail(bool modify, const QString& href, const QString& status)
{
    if (auto* p = panel<EmailPanel>("pEmail"))
        p->open(captionOf(cmd::mi_email), modify, href, status);
}

void TagDialogs::openTagDialog(const QString& tagName)
{
    const QString selected = m_services.document.selectedText();
    // Re-editing is tried only for a single tag of this very kind. Once reEditSelectedTag has
    // taken the tag, nothing more is opened, even if the document turned out not to be editable.
    if (tagReEdit::isSingleTag(selected, tagName) && reEditSelectedTag())
        return;
    QCoreApplication::processEvents();
    // A null second argument tells the panel that there are no values to show. A name outside
    // these five falls through without opening anything.
    if (tagName == QStringLiteral("font")) {
        if (auto* p = panel<FontPanel>("pFont"); p && mayOpen(kFontEntry))
            p->open(captionOf(cmd::mi_font), nullptr);
    } else if (tagName == QStringLiteral("img")) {
        if (auto* p = panel<ImagePanel>("pInsertHTML"); p && mayOpen(kImageEntry))
            p->open(captionOf(cmd::mi_img));
    } else if (tagName == QStringLiteral("a")) {
        if (auto* p = panel<LinkPanel>("pHivatkozas"); p && mayOpen(kLinkEntry))
            p->open(captionOf(cmd::mi_link), nullptr, tagCode::LinkMode::LocalFile);
    } else if (tagName == QStringLiteral("hr")) {
        if (auto* p = panel<RulePanel>("pVonal"); p && mayOpen(kRuleEntry))
            p->open(captionOf(cmd::mi_hr), nullptr);
    } else if (tagName == QStringLiteral("marquee")) {
        if (auto* p = panel<MarqueePanel>("pFenyUjsag"); p && mayOpen(kMarqueeEntry))
            p->open(captionOf(cmd::mi_marquee), nullptr);
    }
}

// mayOpen is left out on purpose of the callers' use: it would refuse without an editable
// document. Tags other than "hr" and "a" do nothing.
void TagDialogs::pickAttributes(const QString& tagName)
{
    if (tagName == QStringLiteral("hr")) {
        if (auto* p = panel<RulePanel>("pVonal"))
            p->open(captionOf(cmd::mi_hr), nullptr);
    } else if (tagName == QStringLiteral("a")) {
        if (auto* p = panel<LinkPanel>("pHivatkozas"))
            p->openForAttributes(captionOf(cmd::mi_link));
    }
}

bool TagDialogs::reEditSelectedTag()
{
    // The attributes come from the selected tag alone (not its line, where another tag may stand).
    const QString tag = m_services.document.selectedText();
    // False is returned only here, for a tag without a dialog. Every later exit returns true, even
    // when mayOpen refuses; otherwise openTagDialog would go on to the dialog for a new element
    // and the user would be warned twice.
    const QString name = tagReEdit::tagName(tag);
    if (!commandForTag(name))
        return false;
    // What the dialog has no field for is set aside here, for example an "id" if it is not among
    // the known attributes of the tag.
    const QString extra = tagReEdit::extraAttributes(tag, tagReEdit::knownAttributes(name));
    // Kept as a lambda so that the shared context is touched only after mayOpen has agreed. Stored
    // earlier, the attributes of a refused dialog would remain in the context. It must run before
    // the panel is opened.
    const auto keepExtra = [this, &extra] { m_context->keepAttributes(extra); };
    if (name == QStringLiteral("font")) {
        auto* p = panel<FontPanel>("pFont");
        if (!p || !mayOpen(kFontEntry))
            return true;
        // The values are local and passed by address, so the pointer is good only until open()
        // returns; the same holds for the link, the rule and the marquee below.
        const tagReEdit::FontValues values = tagReEdit::readFont(tag);
        keepExtra();
        p->open(captionOf(cmd::mi_font), &values);
    } else if (name == QStringLiteral("img")) {
        // The picture panel opens as for new pictures; they replace the selected tag.
        if (auto* p = panel<ImagePanel>("pInsertHTML"); p && mayOpen(kImageEntry))
            p->open(captionOf(cmd::mi_img));
    } else if (name == QStringLiteral("a")) {
        const tagReEdit::LinkValues link = tagReEdit::readLink(tag);
        // The mode depends on the address and on the user's list of browser prefixes, so the same
        // tag may open differently after that setting changes.
        const tagCode::LinkMode mode = tagReEdit::linkMode(link, nrv::settings().text(Setting::EditorHyperLinkBrowserPrefixes));
        if (!mayOpen(kLinkEntry))
            return true;
        keepExtra();
        // A mail link goes to the e-mail panel with its raw href. It was checked against the link
        // entry, not the e-mail entry, because the mode does not influence the check above.
        if (mode == tagCode::LinkMode::Email) {
            openEmail(true, link.href, link.overStatus);
            return true;
        }
        if (auto* p = panel<LinkPanel>("pHivatkozas"))
            p->open(captionOf(cmd::mi_link), &link, mode);
    } else if (name == QStringLiteral("hr")) {
        auto* p = panel<RulePanel>("pVonal");
        if (!p || !mayOpen(kRuleEntry))
            return true;
        // The tag is read into the same RuleState that ruleCode builds from, so reading and
        // writing share one set of fields.
        const tagCode::RuleState rule = tagReEdit::readRule(tag);
        keepExtra();
        p->open(captionOf(cmd::mi_hr), &rule);
    } else if (name == QStringLiteral("marquee")) {
        auto* p = panel<MarqueePanel>("pFenyUjsag");
        if (!p || !mayOpen(kMarqueeEntry))
            return true;
        // As with the rule, the state read here is the type marqueeCode takes, and its fields must
        // keep their meaning in both directions.
        const tagCode::MarqueeState marquee = tagReEdit::readMarquee(tag);
        keepExtra();
        p->open(captionOf(cmd::mi_marquee), &marquee);
    }
    return true;
}
