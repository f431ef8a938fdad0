/*
 * Builds the tree of operations a batch offers and keeps the ones chosen. The tree is plain data
 * made anew on each call: inner nodes are groups, leaves carry the code, kind and argument that
 * tell operations apart. BatchSelection holds the choices in two lists, picked by kind, and its
 * methods take positions within one of those lists.
 */
#include "textops/batch/BatchOperation.h"

#include "core/TextTables.h"
#include "utils/LineEnd.h"

QString BatchOperation::displayText() const
{
    return value.isEmpty() ? caption : caption + QStringLiteral(" = ") + value;
}

namespace {
// Code and kind keep their defaults, None and Group, so isOperation() is false and a selection
// refuses the node.
BatchOperation group(const QString& caption)
{
    BatchOperation g;
    g.caption = caption;
    return g;
}

BatchOperationNode leaf(const QString& caption, int code, int kind, const QString& argument)
{
    BatchOperationNode n;
    n.operation.caption = caption;
    n.operation.code = code;
    n.operation.kind = kind;
    n.operation.argument = argument;
    return n;
}

// Captions and arguments run in parallel, so there must be an argument for each caption. The
// children share one code, which means a selection can hold only one of them: once CRLF is chosen,
// LF is refused until the first is removed.
BatchOperationNode groupOf(const QString& caption, int code, const QStringList& captions, const QStringList& arguments)
{
    BatchOperationNode n{group(caption), {}};
    for (int i = 0; i < captions.size(); ++i)
        n.children.append(leaf(captions.at(i), code, BatchOperation::TextOperation, arguments.at(i)));
    return n;
}
} // namespace

namespace BatchOperations {
QList<BatchOperationNode> available()
{
    const TextTables& t = nrv::texts();
    BatchOperationNode text{group(QStringLiteral("Szövegkezelés")), {}};
    QStringList endNames, endArguments;
    for (LineEnd end : {LineEnd::CRLF, LineEnd::CR, LineEnd::LF}) {
        endNames << lineEndName(end);
        endArguments << lineEndName(end).toLower();
    }
    text.children.append(groupOf(QStringLiteral("Sorvége jel"), BatchOperation::LineEnds, endNames, endArguments));
    text.children.append(groupOf(QStringLiteral("Karakterkódolás"), BatchOperation::Encoding,
                                 {QStringLiteral("Ansi"), QStringLiteral("Big-edian"), QStringLiteral("Utf-8"),
                                  QStringLiteral("Utf-8 (-bom)"), QStringLiteral("Unicode"), QStringLiteral("Unicode (-bom)")},
                                 {QStringLiteral("ansi"), QStringLiteral("big-edian"), QStringLiteral("utf-8"),
                                  QStringLiteral("utf-8[-bom]"), QStringLiteral("unicode"), QStringLiteral("unicode[-bom]")}));
    BatchOperationNode codePage =
        leaf(QStringLiteral("Kódlap módosítása"), BatchOperation::CodePage, BatchOperation::TextOperation, QStringLiteral("$inputbox$"));
    // The node must be complete before it is appended, since the tree stores a copy; the same
    // holds for the zip and icon nodes below.
    codePage.operation.prompt = t.general(315).replace(QStringLiteral("%s"), QStringLiteral("\n"));
    text.children.append(codePage);
    QStringList accentCaptions, accentModes;
    for (int mode = 1; mode <= 5; ++mode) {
        // Mode 1 takes text 302 and mode 5 text 306, while the arguments are "1" to "5".
        accentCaptions.append(t.general(301 + mode));
        accentModes.append(QString::number(mode));
    }
    text.children.append(groupOf(QStringLiteral("Ékezet átírás"), BatchOperation::Accents, accentCaptions, accentModes));

    BatchOperationNode files{group(QStringLiteral("Állománykezelés")), {}};
    files.children.append(leaf(QStringLiteral("Másolás könyvtárba"), BatchOperation::CopyToFolder, BatchOperation::FileOperation,
                               QStringLiteral("$selectdir$")));
    BatchOperationNode zip =
        leaf(QStringLiteral("Tömörítés"), BatchOperation::Compress, BatchOperation::FileOperation, QStringLiteral("$selectfile$"));
    zip.operation.extra = QStringLiteral("zip");
    zip.operation.number = 1;
    files.children.append(zip);
    BatchOperationNode icon = leaf(QStringLiteral("Programikon kinyerése"), BatchOperation::ProgramIcon, BatchOperation::FileOperation,
                                   QStringLiteral("$inputbox$"));
    icon.operation.prompt = t.word(12) + QStringLiteral(": ") + QStringLiteral("Szélesség") + QLatin1Char('x') + QStringLiteral("Magasság");
    icon.operation.defaultValue = QStringLiteral("64x64");
    files.children.append(icon);
    return {text, files};
}

QString chosenCaption(const BatchOperation& operation, const QString& groupCaption)
{
    // Only choices out of a group need its name, as "CRLF" alone would not say what is set. The
    // code page is a text operation too, but its own caption is enough.
    if (operation.kind != BatchOperation::TextOperation || operation.code == BatchOperation::CodePage || groupCaption.isEmpty())
        return operation.caption;
    return groupCaption + QStringLiteral(" = ") + operation.caption;
}

QString zipName(const QString& chosen)
{
    QString name = chosen.trimmed();
    // The extension is taken off and put back, so "out.ZIP" and "out" both end as "out.zip", while
    // "dir/.zip" shrinks to "dir/" and is refused below.
    if (name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        name.chop(4);
    // A bare extension or a folder is no file name.
    if (name.isEmpty() || name.endsWith(QLatin1Char('/')))
        return {};
    return name + QStringLiteral(".zip");
}
} // namespace BatchOperations

bool BatchSelection::contains(int kind, int code) const
{
    for (const BatchOperation& o : operations(kind))
        if (o.code == code)
            return true;
    return false;
}

bool BatchSelection::add(const BatchOperation& operation)
{
    // The earlier choice stays when a code comes twice; to change what the user gave for it, use
    // replaceValue(). Groups are stopped here because list() would put any kind other than
    // FileOperation among the text operations.
    if (!operation.isOperation() || contains(operation.kind, operation.code))
        return false;
    list(operation.kind).append(operation);
    return true;
}

void BatchSelection::remove(int kind, int index)
{
    QList<BatchOperation>& l = list(kind);
    // An index outside the list, such as -1 for no selected row, is ignored, since removeAt()
    // requires a valid one. Later entries move up by one, so positions held elsewhere must be read
    // again.
    if (index >= 0 && index < l.size())
        l.removeAt(index);
}

void BatchSelection::replaceValue(int kind, int index, const QString& value)
{
    QList<BatchOperation>& l = list(kind);
    // Only the value changes; caption, code and place in the order stay.
    if (index >= 0 && index < l.size())
        l[index].value = value;
}

void BatchSelection::clear()
{
    m_text.clear();
    m_files.clear();
}

QString BatchSelection::description(const QString& group) const
{
    auto joined = [](const QList<BatchOperation>& l) {
        QStringList captions;
        for (const BatchOperation& o : l)
            captions.append(o.caption);
        return captions.join(QStringLiteral(" > "));
    };
    // Captions are used without their values. Text operations A and B with file operation C in
    // group G give "G: A > B C"; without text operations it is "G: C", with no doubled blank.
    const QString text = joined(m_text);
    return group + QStringLiteral(": ") + (text.isEmpty() ? QString() : text + QLatin1Char(' ')) + joined(m_files);
}
