/*
 * Shows a piece of HTML in an editable, highlighted view and reports what the user wants done with
 * it. ask() runs the dialog, the buttons end it with a Result, and html() then gives the text as
 * edited. The dialog changes nothing in the page itself; acting on the result is left to the
 * caller.
 */
#include "preview/ElementDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include "editor/control/BuiltInLexers.h"
#include "editor/control/DocEditor.h"

#include "core/TextTables.h"

namespace {
// Shared by the dialogs of one program run; it is not stored beyond that.
QSize g_size(330, 130);
}

ElementDialog::ElementDialog(const QString& html, const QFont& font, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pwebProperties"));
    setWindowTitle(nrv::texts().word(65));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    auto* lay = new QVBoxLayout(this);
    m_editor = new DocEditor(this);
    m_editor->setObjectName(QStringLiteral("synwebProperties"));
    m_editor->setMarginWidth(0, 0); // a view of a snippet: no line numbers
    auto* lexer = makeBuiltInLexer(BuiltInLexer::Html, m_editor);
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    m_editor->setLexer(lexer);
    m_editor->setWordWrap(true);
    m_editor->setText(html);
    lay->addWidget(m_editor, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    // done() ends exec() with the given number, which ask() casts back to Result.
    connect(button("btnmodify01", QStringLiteral("Csere")), &QPushButton::clicked, this, [this] { done(Replace); });
    connect(button("btndelete01", QStringLiteral("Törlés")), &QPushButton::clicked, this, [this] { done(Remove); });
    // Copies the whole text, not the selection, and leaves the dialog open.
    connect(button("btn_webprop1", QStringLiteral("Vágólapra (Ctrl+C)")), &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_editor->text()); });
    buttons->addStretch(1);
    // Cancelled is 0, the same as QDialog::Rejected, so Esc gives this result too.
    connect(button("btncancel03", QStringLiteral("Mégse")), &QPushButton::clicked, this, [this] { done(Cancelled); });
    lay->addLayout(buttons);
}

QString ElementDialog::html() const
{
    return m_editor->text();
}

ElementDialog::Result ElementDialog::ask()
{
    // The remembered size is never applied below 330 x 130 in either direction.
    resize(g_size.expandedTo(QSize(330, 130)));
    const int r = exec();
    g_size = size();
    return Result(r);
}
