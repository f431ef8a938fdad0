/*
 * Builds a tab with two editors side by side in a splitter, each under its own title, and keeps a
 * pointer to both for the accessors. One helper makes each half, and Qt's parent links own the
 * widgets, so nothing is deleted here. The tooltip and the caption use the same word of the text
 * table.
 */
#include "documents/compare/TextComparerTab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/TextTables.h"
#include "editor/control/DocEditor.h"
#include "editor/highlight/HtmlEditorConfig.h"

namespace {

constexpr int kComparerWord = 23; // "Szövegösszehasonlító"

DocEditor* titledEditor(QSplitter* splitter, const QString& name, const QString& title)
{
    auto* box = new QWidget(splitter);
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* label = new QLabel(QLatin1Char(' ') + title, box);
    label->setObjectName(name + QStringLiteral("Title"));
    label->setFrameShape(QFrame::StyledPanel);
    lay->addWidget(label);
    auto* editor = new DocEditor(box);
    editor->setObjectName(name);
    HtmlEditorConfig::configureForHtml(editor, true);
    // The stretch of 1 gives the editor the height that the title leaves.
    lay->addWidget(editor, 1);
    splitter->addWidget(box);
    return editor;
}

} // namespace

TextComparerTab::TextComparerTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pfilecompare"));
    setToolTip(nrv::texts().word(kComparerWord));
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    // The call order sets the sides, as each call appends its box to the splitter.
    m_left = titledEditor(splitter, QStringLiteral("syncompleft"), QStringLiteral("Bal"));
    m_right = titledEditor(splitter, QStringLiteral("syncompright"), QStringLiteral("Jobb"));
    lay->addWidget(splitter);
}

QString TextComparerTab::caption()
{
    return QLatin1Char('<') + nrv::texts().word(kComparerWord) + QLatin1Char('>');
}
