#pragma once
// The operations a batch can apply to a list of files: the operations offered (a tree of
// groups as data) and the operations chosen, at most one of each code, in the order chosen.
#include <QList>
#include <QString>

struct BatchOperation
{
    enum Kind { Group = 0, TextOperation = 1, FileOperation = 2 };
    enum Code { None = 0, LineEnds = 1, Encoding = 2, CodePage = 3, Accents = 4, CopyToFolder = 100, Compress = 101, ProgramIcon = 102 };

    QString caption;
    int code = None;
    int kind = Group;
    QString argument; // "crlf", an encoding name, "1".."5", or a request: "$selectfile$", "$selectdir$", "$inputbox$"
    QString extra;    // "zip" for the compress operation
    QString value;    // what the user gave for a request
    QString prompt;   // of the input box
    QString defaultValue;
    int number = 0; // 1 for operations carried out once for the whole batch (compress)

    bool isOperation() const { return kind == TextOperation || kind == FileOperation; }
    bool asksFile() const { return argument == QLatin1String("$selectfile$"); }
    bool asksFolder() const { return argument == QLatin1String("$selectdir$"); }
    bool asksInput() const { return argument == QLatin1String("$inputbox$"); }
    bool asksParameter() const { return asksFile() || asksFolder() || asksInput(); }
    // The caption, then " = " and the value when there is one.
    QString displayText() const;
};

struct BatchOperationNode
{
    BatchOperation operation;
    QList<BatchOperationNode> children;
};

namespace BatchOperations {
// The two roots of the offered operations: text handling and file handling.
QList<BatchOperationNode> available();
// The caption a chosen operation gets: its own for a code page or a file operation, else the
// group's caption, " = " and its own ("Sorvége jel = CRLF").
QString chosenCaption(const BatchOperation& operation, const QString& groupCaption);
// The zip name a file dialog gave: empty (nothing to add) for no name or a bare ".zip",
// else the name with the extension ".zip".
QString zipName(const QString& chosen);
} // namespace BatchOperations

// The chosen operations: text operations and file operations, each code once.
class BatchSelection
{
public:
    // False (nothing added) when an operation of the same kind already has the code.
    bool add(const BatchOperation& operation);
    bool contains(int kind, int code) const;
    void remove(int kind, int index);
    void replaceValue(int kind, int index, const QString& value);
    void clear();

    const QList<BatchOperation>& textOperations() const { return m_text; }
    const QList<BatchOperation>& fileOperations() const { return m_files; }
    const QList<BatchOperation>& operations(int kind) const { return kind == BatchOperation::FileOperation ? m_files : m_text; }
    bool hasTextOperations() const { return !m_text.isEmpty(); }

    // The captions of each list joined by " > ", the text ones followed by a blank, behind the
    // group's name: what the batch lists itself as and what its backups are commented with.
    QString description(const QString& group) const;

private:
    QList<BatchOperation>& list(int kind) { return kind == BatchOperation::FileOperation ? m_files : m_text; }
    QList<BatchOperation> m_text;
    QList<BatchOperation> m_files;
};
