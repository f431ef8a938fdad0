/*
 * Collects a target path in three editable boxes and checks it before the dialog may close as
 * confirmed. prepare(), takeFile() and takeFolder() fill the boxes, target() joins them, and
 * save() tests the result and sets the marker the caller reads after the dialog ends. Nothing is
 * written to disk here. prepare() has to run before each showing, as no other method clears that
 * marker.
 */
#include "tools/clipboard/ClipboardSavePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/RemoteSites.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "editor/commands/AccentConverter.h"

namespace {
// An empty folder stays empty, because adding "/" would turn a bare file name into a path at the
// root. "/docs" becomes "/docs/", while "C:\docs\" is left alone.
QString withSeparator(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('/');
}

// Moves a value to the top without leaving a duplicate: with a, b, c in the box, "b" is found at
// 1, removed and put back at 0, giving b, a, c. Empty text and a value already on top change
// nothing. Removing an item can alter the edit line, so the last call selects the new top entry
// again.
void addOnTop(QComboBox* box, const QString& text)
{
    const int at = box->findText(text);
    if (at == 0 || text.isEmpty())
        return;
    if (at > 0)
        box->removeItem(at);
    box->insertItem(0, text);
    box->setCurrentIndex(0);
}

QComboBox* history(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // Keeps Enter from adding half-typed text to the list; entries come in through addOnTop() when
    // save() accepts the target.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QPushButton* button(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    // In a dialog an auto-default button would react to Enter while it has the focus.
    b->setAutoDefault(false);
    return b;
}
} // namespace

QString clipboardSaveTarget(const QString& folder, const QString& name, const QString& extension, bool removeAccents)
{
    // "/docs", "note" and "txt" give "/docs/note.txt"; the dot comes from here, so the extension
    // box holds none.
    const QString full = withSeparator(folder) + name + QLatin1Char('.') + extension;
    return removeAccents ? AccentConverter::convert(AccentConverter::StripAccents, full) : full;
}

bool isValidClipboardSaveName(const QString& target)
{
    // The last of the three separators ends the folder part. In "C:\tmp\a.txt" the backslash at 6
    // beats the colon at 1, so the name is "a.txt". With no separator `cut` is -1 and the whole
    // target is the name.
    const qsizetype cut =
        std::max({target.lastIndexOf(QLatin1Char('/')), target.lastIndexOf(QLatin1Char('\\')), target.lastIndexOf(QLatin1Char(':'))});
    const QString name = target.mid(cut + 1);
    if (target.isEmpty() || name.isEmpty() || name.startsWith(QLatin1Char(' ')))
        return false;
    // The separators in this set cannot occur after the cut; the other characters do the work, so
    // "a?.txt" is refused.
    for (const QChar c : name)
        if (QStringLiteral("<>/\\:*?\"|\n\r\t\b").contains(c))
            return false;
    return true;
}

ClipboardSavePanel::ClipboardSavePanel(InputPanelHost& host, ActiveDocument& document, Sources sources)
    : InputPanel(host), m_document(document), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("pClipboardSave"));
    auto* lay = new QVBoxLayout(this);
    m_kind = new QLabel(this);
    m_kind->setObjectName(QStringLiteral("lblclpbrd1"));
    lay->addWidget(m_kind);
    auto* grid = new QGridLayout;
    m_folder = history("lst_clpbrd1");
    m_name = history("lstclpbrd2");
    m_extension = history("lstclpbrd3");
    auto* pick = button("btnclpbrd1", QStringLiteral("..."));
    grid->addWidget(m_folder, 0, 0, 1, 3);
    grid->addWidget(pick, 0, 3);
    grid->addWidget(m_name, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral(".")), 1, 1);
    grid->addWidget(m_extension, 1, 2, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 1);
    lay->addLayout(grid);
    auto* folders = new QHBoxLayout;
    const char* names[] = {"btn_clpbrd1", "btn_clpbrd2", "btn_clpbrd3"};
    const QString captions[] = {QStringLiteral("Aktu\u00e1lis \u00e1llom\u00e1ny helye"),
                                QStringLiteral("\u00c1llom\u00e1nykezel\u0151 aktu\u00e1lis helye"),
                                QStringLiteral("Aktu\u00e1lis t\u00e1voli kapcsolat helye")};
    // The tag is both the index into the two arrays and the number takeFolder() branches on, so
    // the three must keep the same order. Each lambda captures its own copy of it.
    for (int tag = 0; tag < 3; ++tag) {
        auto* b = button(names[tag], captions[tag]);
        b->setProperty("Tag", tag);
        connect(b, &QPushButton::clicked, this, [this, tag] { takeFolder(tag); });
        if (tag == 1 && !m_sources.filePanelFolder) {
            b->setEnabled(false);
            b->setToolTip(QStringLiteral("Ez a funkció egy későbbi változatban érkezik."));
        }
        folders->addWidget(b);
    }
    lay->addLayout(folders);
    m_insertHtml = new QCheckBox(QStringLiteral("HTML k\u00f3d besz\u00far\u00e1sa"), this);
    m_insertHtml->setObjectName(QStringLiteral("chk_clpbrd1"));
    // Both boxes start ticked, and prepare() leaves them alone, so a changed tick lasts as long as
    // the panel does.
    m_insertHtml->setChecked(true);
    m_removeAccents =
        new QCheckBox(QStringLiteral("\u00c9kezetes karakterek elt\u00e1vol\u00edt\u00e1sa az \u00e1llom\u00e1nyn\u00e9vb\u0151l"), this);
    m_removeAccents->setObjectName(QStringLiteral("chk_clpbrd2"));
    m_removeAccents->setChecked(true);
    lay->addWidget(m_insertHtml);
    lay->addWidget(m_removeAccents);
    lay->addStretch(1);
    auto* row = new QHBoxLayout;
    auto* ok = addActionAndCancel(row, nrv::texts().word(9), QStringLiteral("btnok17"), QStringLiteral("btncancel55"));
    lay->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &ClipboardSavePanel::save);
    connect(pick, &QPushButton::clicked, this, [this] {
        // The picker starts in the typed folder only if that is an existing local directory;
        // otherwise it gets an empty start folder.
        const QString start = QFileInfo(m_folder->currentText()).isDir() ? m_folder->currentText() : QString();
        const QString file = m_sources.pickFile ? m_sources.pickFile(start) : QString();
        if (!file.isEmpty())
            takeFile(file);
    });
}

void ClipboardSavePanel::prepare(const QString& kind, const QString& copiedFile)
{
    m_kind->setText(QStringLiteral("< ") + kind + QStringLiteral(" >"));
    m_confirmed = false;
    // A folder already in the box is kept; the document's folder only fills a gap. A copied file,
    // handled last, overrides all three boxes.
    if (m_folder->currentText().isEmpty())
        m_folder->setEditText(withSeparator(documentFolder()));
    if (!copiedFile.isEmpty())
        takeFile(copiedFile);
}

void ClipboardSavePanel::takeFile(const QString& file)
{
    // "/d/a.b.txt" gives the folder "/d/", the name "a" and the extension "txt"; the middle part
    // is dropped. ".profile" gives an empty name and "profile", which target() joins to ".profile"
    // again.
    const QFileInfo info(file);
    m_folder->setEditText(withSeparator(info.absolutePath()));
    m_name->setEditText(info.fileName().section(QLatin1Char('.'), 0, 0));
    m_extension->setEditText(info.suffix());
}

QString ClipboardSavePanel::documentFolder() const
{
    const QString file = m_document.fileName();
    return file.isEmpty() ? ProgramFolders::programDir() : QFileInfo(file).absolutePath();
}

void ClipboardSavePanel::takeFolder(int which)
{
    // A source that is absent or has no folder leaves this empty, and the box then keeps its text.
    // The remote folder goes in as it comes; target() adds the separator when it joins the parts.
    QString folder;
    if (which == 0)
        folder = documentFolder();
    else if (which == 1 && m_sources.filePanelFolder)
        folder = m_sources.filePanelFolder();
    else if (const RemoteSites* sites = nrv::remoteSites(); which == 2 && sites)
        folder = sites->shownRemoteFolder();
    if (!folder.isEmpty())
        m_folder->setEditText(which == 2 ? folder : withSeparator(folder));
}

QString ClipboardSavePanel::target() const
{
    return clipboardSaveTarget(m_folder->currentText(), m_name->currentText(), m_extension->currentText(), m_removeAccents->isChecked());
}

// A refused name or a kept file returns false with the dialog still open and the earlier values
// untouched, so the user can correct the boxes and try again.
bool ClipboardSavePanel::save()
{
    const QString file = target();
    if (!isValidClipboardSaveName(file)) {
        nrv::messages().showBox(nrv::texts().message(2) + QStringLiteral("\nNem használható állománynév: ") + file);
        return false;
    }
    if (QFileInfo::exists(file)) {
        QString question = nrv::texts().message(1);
        // The first placeholder becomes a blank line and the later ones single line breaks:
        // "A%sB%sC" turns into A, an empty line, B, then C. This order is needed, since the second
        // call replaces every "%s" still there.
        question.replace(question.indexOf(QLatin1String("%s")), 2, QStringLiteral("\r\n\r\n"));
        question.replace(QLatin1String("%s"), QStringLiteral("\r\n"));
        // No is the answer that lets the existing file be overwritten; every other answer goes
        // back to the panel.
        if (nrv::messages().ask(question, Question::YesNo, Answer::Yes) != Answer::No)
            return false; // keep the existing file: another name is wanted
    }
    addOnTop(m_folder, m_folder->currentText());
    addOnTop(m_name, m_name->currentText());
    addOnTop(m_extension, m_extension->currentText());
    // Set before closing, because the caller waiting in exec() reads it as soon as the dialog
    // ends.
    m_confirmed = true;
    host().dialog()->close();
    return true;
}

PanelCommand ClipboardSavePanel::enterCommand(Qt::KeyboardModifiers) const
{
    // The modifiers are ignored, so Enter means the OK button with or without them; the second
    // string is that button's object name from the constructor.
    return {QStringLiteral("btnok17Click"), QStringLiteral("btnok17")};
}

void registerClipboardSavePanel(PanelRegistry& registry, ActiveDocument& document, ClipboardSavePanel::Sources sources)
{
    // The factory keeps a reference to the document, which must therefore outlive it, but holds
    // its own copy of the sources.
    registry.add({QStringLiteral("pClipboardSave"), QSize(460, 230), QStringLiteral("clipboard-save"), PanelPlacement::Origin,
                  [&document, sources](InputPanelHost& host) { return new ClipboardSavePanel(host, document, sources); }});
}
