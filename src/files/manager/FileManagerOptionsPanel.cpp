/*
 * Builds the options form of the file manager and converts between its widgets and a
 * FileManagerOptions value. The owner fills the form with setOptions(), waits for saved() or
 * cancelled(), and after saved() reads the values with options(), since the signal carries none.
 * The panel keeps no copy of what it was given, so edits remain in the widgets after a cancel
 * until setOptions() is called again.
 */
#include "files/manager/FileManagerOptionsPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"

namespace {
// Long captions do not widen the dock: they are cut, and the hint holds the whole text.
template <typename W> W* withHint(W* w, const QString& caption)
{
    w->setToolTip(caption);
    // With the Ignored policy the layout disregards the width the caption asks for; the vertical
    // policy is kept.
    w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
    return w;
}
} // namespace

FileManagerOptionsPanel::FileManagerOptionsPanel(QWidget* parent) : QWidget(parent)
{
    // Paints the panel's own background, so that a widget it lies over does not show through.
    setAutoFillBackground(true);
    setProperty("HelpKeyword", QStringLiteral("file-manager"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 6, 8, 6);
    auto* title = withHint(new QLabel(nrv::texts().word(28), this), nrv::texts().word(28));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    title->setFont(bold);
    lay->addWidget(title);
    // Adds the box to the layout at once, so the order of the calls is the order on the panel.
    const auto box = [this, lay](int text) {
        auto* c = withHint(new QCheckBox(nrv::texts().general(text), this), nrv::texts().general(text));
        lay->addWidget(c);
        return c;
    };
    m_showHidden = box(70);
    m_relative = box(64);
    m_autoRefresh = box(319);
    lay->addWidget(withHint(new QLabel(nrv::texts().general(69), this), nrv::texts().general(69)));
    m_mask = withHint(new QLineEdit(this), nrv::texts().general(69));
    lay->addWidget(m_mask);
    lay->addWidget(withHint(new QLabel(nrv::texts().general(63), this), nrv::texts().general(63)));
    m_delimiter = withHint(new QLineEdit(this), nrv::texts().general(63));
    // setText() obeys this limit as well: a longer delimiter passed to setOptions() is cut to its
    // first character, and options() returns the cut one.
    m_delimiter->setMaxLength(1);
    m_delimiter->setFixedWidth(20);
    // Has to follow withHint(), which set the horizontal policy to Ignored. The same holds for the
    // two buttons below.
    m_delimiter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lay->addWidget(m_delimiter);
    lay->addWidget(withHint(new QLabel(QStringLiteral("FTP/SCP"), this), QStringLiteral("FTP/SCP")));
    m_withUrl = box(320);
    m_deleteLocal = box(325);
    lay->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = withHint(new QPushButton(nrv::texts().word(9), this), nrv::texts().word(9));
    auto* cancel = withHint(new QPushButton(nrv::texts().word(2), this), nrv::texts().word(2));
    for (QPushButton* b : {save, cancel}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setFixedSize(60, 25);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &FileManagerOptionsPanel::saved);
    connect(cancel, &QPushButton::clicked, this, &FileManagerOptionsPanel::cancelled);
}

void FileManagerOptionsPanel::setOptions(const FileManagerOptions& o)
{
    // A new option needs a line here and one in options(). Without the latter, saving would return
    // the struct's default, such as true for showHidden, whatever the box shows.
    m_showHidden->setChecked(o.showHidden);
    m_relative->setChecked(o.relativeInsert);
    m_autoRefresh->setChecked(o.autoRefresh);
    m_mask->setText(o.pathMask);
    m_delimiter->setText(o.delimiter);
    m_withUrl->setChecked(o.insertWithUrl);
    m_deleteLocal->setChecked(o.deleteLocalAfterClose);
}

FileManagerOptions FileManagerOptionsPanel::options() const
{
    FileManagerOptions o;
    o.showHidden = m_showHidden->isChecked();
    o.relativeInsert = m_relative->isChecked();
    o.autoRefresh = m_autoRefresh->isChecked();
    // The mask and the delimiter are returned as typed, without trimming or checks, and either may
    // be empty.
    o.pathMask = m_mask->text();
    o.delimiter = m_delimiter->text();
    o.insertWithUrl = m_withUrl->isChecked();
    o.deleteLocalAfterClose = m_deleteLocal->isChecked();
    return o;
}
