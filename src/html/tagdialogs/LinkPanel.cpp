/*
 * Asks for the parts of a link, or takes them from a re-edited one, and inserts the resulting
 * code. Both public ways of opening set the attributes-only flag and then share one routine, which
 * picks the mode, fills the fields and enables those that apply. The mode and the flag stay in
 * force until the next opening and steer what accepting checks. Browsing only fills the fields, so
 * a picked file passes the same checks as a typed address.
 */
#include "html/tagdialogs/LinkPanel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/messages/Messages.h"
#include "core/panels/OptionsUi.h"
#include "editor/control/TextBuffer.h"
#include "utils/AnchorScanner.h"

namespace {
constexpr int kTargetList = 5;

QString groupCaption(int word)
{
    return QLatin1Char(' ') + nrv::texts().word(word) + QStringLiteral(": ");
}
} // namespace

LinkPanel::LinkPanel(InputPanelHost& host, const TagDialogContext& context)
    : TagPanel(host, context, QStringLiteral("pHivatkozas"), QStringLiteral("btninsert06"))
{
    auto* layout = new QVBoxLayout(this);
    m_addressGroup = new QGroupBox(groupCaption(44), this);
    m_addressGroup->setObjectName(QStringLiteral("grp_lnk1"));
    auto* row = new QHBoxLayout(m_addressGroup);
    m_address = new QLineEdit(m_addressGroup);
    m_address->setObjectName(QStringLiteral("edtlnk1"));
    m_browse = new QPushButton(QStringLiteral("..."), m_addressGroup);
    m_browse->setObjectName(QStringLiteral("btnbrowse01"));
    m_browse->setMaximumWidth(30);
    row->addWidget(m_address);
    row->addWidget(m_browse);
    layout->addWidget(m_addressGroup);

    auto* form = new QFormLayout;
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edtlnk2"));
    m_text->setToolTip(QStringLiteral("Az a szöveg vagy Html TAG, amire kattintva lép életbe a hivatkozás. Ha üres, tallózás után "
                                      "felveszi a címben szereplő fájlnevet"));
    m_status = new QLineEdit(this);
    m_status->setObjectName(QStringLiteral("edtlnk3"));
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("lstlnk1"));
    // Editable, so a target missing from the offered values can be typed; state() reads the text,
    // not the index.
    m_target->setEditable(true);
    m_target->addItems(offeredValues(kTargetList));
    form->addRow(QStringLiteral("Szöveg:"), m_text);
    form->addRow(QStringLiteral("Állapotsor szövege rámutatáskor:"), m_status);
    form->addRow(QStringLiteral("A hivatkozás célpontja:"), m_target);
    layout->addLayout(form);
    layout->addStretch(1);
    addButtons(layout);
    connect(m_browse, &QPushButton::clicked, this, [this] { browse(); });
}

void LinkPanel::open(const QString& caption, const tagReEdit::LinkValues* reEdited, tagCode::LinkMode mode)
{
    // The panel object is reused, so a flag left by openForAttributes() has to be cleared here.
    m_attributesOnly = false;
    openDialog(caption, reEdited, mode);
}

void LinkPanel::openForAttributes(const QString& caption)
{
    m_attributesOnly = true;
    openDialog(caption, nullptr, tagCode::LinkMode::LocalFile);
}

// The steps build on each other: the mode decides which field values are loaded, the enabled
// states follow from the mode and the flag, and the address falls back on the text at the end. A
// missing target file is only reported; the dialog still opens and the link can be changed.
void LinkPanel::openDialog(const QString& caption, const tagReEdit::LinkValues* reEdited, tagCode::LinkMode mode)
{
    using tagCode::LinkMode;
    setModifyMode(reEdited != nullptr);
    // The given mode counts only with re-edited values; a new link starts as LocalFile whatever
    // the caller passed.
    m_mode = reEdited ? mode : LinkMode::LocalFile;
    m_originalName.clear();
    m_target->setCurrentIndex(0);
    m_status->clear();
    QString error;
    QString title = caption;
    if (reEdited) {
        m_address->setText(reEdited->href);
        m_status->setText(reEdited->overStatus);
        // MatchFixedString ignores case, so "_BLANK" finds "_blank". findText gives -1 when
        // nothing matches, which would leave the list without a choice, so entry 0 is taken
        // instead.
        const int target = m_target->findText(reEdited->target, Qt::MatchFixedString);
        m_target->setCurrentIndex(reEdited->target.isEmpty() || target < 0 ? 0 : target);
        if (m_mode == LinkMode::LocalFile && !reEdited->href.isEmpty()) {
            const QString folder = m_context.documentFolder();
            const QString path =
                QFileInfo(reEdited->href).isAbsolute() || folder.isEmpty() ? reEdited->href : folder + u'/' + reEdited->href;
            // Fragment and query are no part of the file name and are cut off before looking on
            // disk. With the folder "C:/web" and the href "a.html?x=1#top" the path becomes
            // "C:/web/a.html?x=1#top", and "C:/web/a.html" is looked up.
            if (!QFileInfo::exists(path.section(u'#', 0, 0).section(u'?', 0, 0)))
                error = nrv::texts().message(35) + QStringLiteral(" (\"") + reEdited->href + QStringLiteral("\")");
        }
        if (m_mode == LinkMode::AnchorName) {
            title = nrv::texts().general(65);
            m_address->setText(reEdited->name);
            // Kept so that accept() can tell an unchanged name from a rename.
            m_originalName = reEdited->name;
        } else if (m_mode == LinkMode::AnchorJump) {
            title = nrv::texts().general(66);
            // The leading "#" is not shown: "#top" appears as "top".
            m_address->setText(reEdited->href.mid(1));
        }
    } else {
        m_address->clear();
    }
    showError(error);
    const bool anchor = m_mode == LinkMode::AnchorName || m_mode == LinkMode::AnchorJump;
    // The selection is offered as text only for a new link; in the other two cases the field is
    // emptied and disabled, which state() passes on as textEnabled.
    m_text->setText(modifyMode() || m_attributesOnly ? QString() : m_context.document().selectedText());
    m_text->setEnabled(!modifyMode() && !m_attributesOnly);
    m_status->setEnabled(!anchor || !modifyMode());
    m_target->setEnabled(!anchor || !modifyMode());
    m_address->setEnabled(!m_attributesOnly);
    m_browse->setEnabled(!anchor && !m_attributesOnly);
    m_addressGroup->setTitle(groupCaption(anchor ? 11 : 44));
    // Must follow the filling of the text field: selected text, perhaps an address itself, is
    // proposed as the address too. When the text was emptied above, the address stays empty.
    if (m_address->text().isEmpty())
        m_address->setText(m_text->text());
    if (m_attributesOnly)
        m_status->setFocus();
    else
        m_address->setFocus();
    runDialog(title, QStringLiteral("tag-a"));
}

tagCode::LinkState LinkPanel::state() const
{
    tagCode::LinkState s;
    s.mode = m_mode;
    // Trimmed first, so blanks around a pasted address do not end up in the link.
    s.address = m_context.relativeToDocument(m_address->text().trimmed());
    s.text = m_text->text();
    s.textEnabled = m_text->isEnabled();
    s.status = m_status->text();
    s.target = m_target->currentText();
    return s;
}

void LinkPanel::browse()
{
    m_address->setFocus();
    const QString filter = nrv::texts().general(171) + QStringLiteral(" (.html, .htm )|*.html; *.htm|") + nrv::texts().general(172)
        + QStringLiteral(" (.txt)|*.txt|") + tagCode::formatted(nrv::texts().general(131), {QStringLiteral(" (*.*)|*.*|")});
    // An empty result leaves all fields as they are.
    const QString file = userInput::pickFile(nrv::texts().general(3), m_context.documentFolder(), filter, false);
    if (file.isEmpty())
        return;
    m_address->setText(m_context.relativeToDocument(file));
    m_address->end(false);
    // Only an empty text that may be edited is filled, so the user's own words survive browsing.
    // For "C:/web/sub/a.html" the text becomes "a.html".
    if (m_text->isEnabled() && m_text->text().isEmpty())
        m_text->setText(QFileInfo(file).fileName());
    m_text->setFocus();
}

// Each refusal returns before closeDialog(), so the typed values stay on screen for correction.
// The state is read once at the top, and the checks and the inserted code use that same copy.
void LinkPanel::accept()
{
    using tagCode::LinkMode;
    const tagCode::LinkState s = state();
    if (m_mode == LinkMode::AnchorName) {
        // Renaming an anchor to the name of another one would make two anchors of one name.
        const TextBuffer* text = m_context.document().buffer();
        const QStringList names = text ? AnchorScanner::scan(text->text()) : QStringList();
        // The anchor's own name is in the scanned list, so it has to be let through first.
        // Re-editing "top", the names "top" and "Top" pass; "intro" is refused if the document
        // already has "Intro", since both comparisons ignore case.
        if (s.address.compare(m_originalName, Qt::CaseInsensitive) != 0 && names.contains(s.address, Qt::CaseInsensitive)) {
            // The answer only decides whether the existing names are listed; the new name is
            // refused either way.
            if (nrv::messages().ask(withBreaks(nrv::texts().general(174), {QStringLiteral("\r\n")}), Question::YesNo) == Answer::Yes)
                nrv::messages().showInfo(names.join(QStringLiteral("\r\n")), MessageLevel::Information);
            return;
        }
    }
    // An attributes-only link has no address to check, as its field is disabled and empty.
    if (!m_attributesOnly && !tagCode::linkAddressAccepted(s.address)) {
        showError(s.address.isEmpty() ? QStringLiteral("Add meg a hivatkozás címét!")
                                      : QStringLiteral("Szkriptet futtató címet a hivatkozás nem fogad el."));
        m_address->setFocus();
        return;
    }
    const tagCode::Code code = tagCode::linkCode(s, TagDialogContext::templates());
    closeDialog();
    m_context.insert(code);
}
