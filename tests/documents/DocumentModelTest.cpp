// The document model: what a Document holds without any widget, and the registry that owns
// the open documents and announces what happens to them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "SaveSupport.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "documents/load/DocumentLoader.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/save/SaveCommands.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

TEST(Document, HoldsWhatAFileIsWithoutAView)
{
    Document doc(QStringLiteral("/w/a.html"));
    EXPECT_FALSE(doc.isNew());
    EXPECT_TRUE(Document(QStringLiteral("Névtelen 1.html")).isNew());
    EXPECT_EQ(doc.editor(), nullptr);
    EXPECT_TRUE(doc.text().isEmpty());

    EXPECT_EQ(doc.encoding(), Encoding(Encoding::Ansi, false));
    QSignalSpy encoding(&doc, &Document::encodingChanged);
    EXPECT_TRUE(doc.changeEncoding(Encoding(Encoding::Utf8, false)));
    EXPECT_FALSE(doc.changeEncoding(Encoding(Encoding::Utf8, false)));
    EXPECT_EQ(encoding.size(), 1);
    EXPECT_TRUE(doc.isModified());
    doc.setModified(false);

    // Modified without a view is the document's own mark, announced when it changes.
    QSignalSpy modified(&doc, &Document::modifiedChanged);
    doc.setModified(true);
    doc.setModified(true);
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(modified.size(), 1);

    // A view shows the document's text; a second one shares it.
    DocEditor first, second;
    doc.attachEditor(&first);
    first.buffer().setText(QStringLiteral("közös"));
    doc.attachEditor(&second);
    EXPECT_EQ(second.buffer().text(), QStringLiteral("közös"));
    EXPECT_EQ(doc.text(), QStringLiteral("közös"));
    doc.setReadOnly(true);
    EXPECT_TRUE(first.isReadOnly() && second.isReadOnly());
    QSignalSpy renamed(&doc, &Document::renamed);
    doc.setPath(QStringLiteral("/w/b.html"));
    ASSERT_EQ(renamed.size(), 1);
    EXPECT_EQ(renamed.first().first().toString(), QStringLiteral("/w/a.html"));
    EXPECT_EQ(first.property("nrvFileName").toString(), QStringLiteral("/w/b.html"));
}

TEST(Document, HoldsItsTextWithOrWithoutAView)
{
    Document doc(QStringLiteral("/w/a.txt"));
    static const char raw[] = "első\r\nmásodik\0harmadik"; // NUL bytes belong to the text
    const QByteArray read(raw, sizeof raw - 1);
    doc.loadText(read);
    EXPECT_EQ(doc.textBytes(), read);
    EXPECT_EQ(doc.text(), QString::fromUtf8(read));
    EXPECT_FALSE(doc.isModified());

    QSignalSpy modified(&doc, &Document::modifiedChanged);
    {
        // A view attached later shows the text; an edit through it is the document's.
        DocEditor view;
        doc.attachEditor(&view);
        EXPECT_EQ(view.buffer().bytes(), read);
        view.setSelStart(0);
        view.replaceSelectedText(QStringLiteral("új "));
        EXPECT_TRUE(doc.text().startsWith(QStringLiteral("új első")));
        EXPECT_TRUE(doc.isModified());
        ASSERT_FALSE(modified.isEmpty());
        EXPECT_TRUE(modified.last().first().toBool());
        doc.setModified(false);
        EXPECT_FALSE(view.modified());
        view.undo(); // back before the save point
        EXPECT_TRUE(doc.isModified());
    }
    // The view is gone; the text and its state stay while the document lives.
    EXPECT_EQ(doc.editor(), nullptr);
    EXPECT_EQ(doc.textBytes(), read);
    EXPECT_TRUE(doc.isModified());

    // A mark and a line end set without a view are the next view's; a save point clears the mark.
    doc.loadText("x");
    doc.setModified(true);
    doc.setLineEnd(LineEnd::CR, false);
    doc.applyLineEndMode();
    DocEditor next;
    doc.attachEditor(&next);
    EXPECT_EQ(next.buffer().text(), QStringLiteral("x"));
    EXPECT_EQ(next.buffer().lineEndMode(), LineEnd::CR);
    EXPECT_TRUE(doc.isModified() && next.modified());
    next.buffer().load("y");
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.text(), QStringLiteral("y"));
}

namespace {
int hiddenCarriers()
{
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        n += w->objectName() == QLatin1String("textBufferCarrier");
    return n;
}
} // namespace

// While editors show the text they answer for it: no hidden view is kept beside them, an edit
// is announced once however many views share the text, and the text the last view leaves
// behind stays whole, with its mark and line end, until the document goes.
TEST(Document, EditorsAnswerForTheTextAndTheLastLeavesItWhole)
{
    const int before = hiddenCarriers();
    {
        // Scintilla lets go of a text through a view: one outliving all of them goes cleanly.
        Document alone(QStringLiteral("/w/b.txt"));
        auto view = std::make_unique<DocEditor>();
        alone.attachEditor(view.get());
        view->buffer().setText(QStringLiteral("b"));
        view.reset();
    }
    auto doc = std::make_unique<Document>(QStringLiteral("/w/a.txt"));
    QSignalSpy modified(doc.get(), &Document::modifiedChanged);
    {
        DocEditor first, second;
        doc->attachEditor(&first);
        first.buffer().setText(QStringLiteral("közös"));
        doc->attachEditor(&second);
        EXPECT_EQ(hiddenCarriers(), before);
        EXPECT_EQ(modified.size(), 1);
        doc->setModified(false);
        EXPECT_FALSE(modified.last().first().toBool());
        const qsizetype notices = modified.size();
        second.setSelStart(0);
        second.replaceSelectedText(QStringLiteral("új "));
        ASSERT_EQ(modified.size(), notices + 1);
        EXPECT_TRUE(modified.last().first().toBool());
        EXPECT_TRUE(doc->replaceBytes(0, 4, "a ")); // "új " is four bytes
        EXPECT_EQ(first.buffer().text(), QStringLiteral("a közös"));
        doc->setLineEnd(LineEnd::CR, false);
        doc->applyLineEndMode();
    }
    // The views are gone: the text, its mark and its line end stay.
    EXPECT_EQ(doc->text(), QStringLiteral("a közös"));
    EXPECT_TRUE(doc->isModified());
    DocEditor next;
    doc->attachEditor(&next);
    EXPECT_EQ(next.buffer().lineEndMode(), LineEnd::CR);
    EXPECT_EQ(hiddenCarriers(), before);
}

TEST(Document, TakesTheTextOfAViewFilledBeforeIt)
{
    // A big file is read into an editor before its document exists: the document keeps that
    // text, without a copy, and with the line-end mode the reader gave it.
    DocEditor filled;
    filled.buffer().load("egy\r\nkettő");
    filled.buffer().setLineEndMode(LineEnd::CRLF);
    Document doc(QStringLiteral("/w/big.txt"));
    doc.attachEditor(&filled);
    EXPECT_EQ(doc.textBytes().constData(), filled.buffer().bytes().constData());
    EXPECT_EQ(filled.buffer().lineEndMode(), LineEnd::CRLF);
    EXPECT_FALSE(doc.isModified());
}

namespace {
QByteArray utf16le(const QString& text)
{
    QByteArray out("\xFF\xFE");
    for (const QChar c : text)
        out += char(c.unicode() & 0xFF), out += char(c.unicode() >> 8);
    return out;
}
} // namespace

// A command reaches a document with no tab and no view: the file read into it, an edit, a save,
// and the file's bytes are as the file was but for the edit, in its own encoding and line ends.
TEST(Document, OpensChangesAndSavesWithoutATab)
{
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    const struct
    {
        const char* name;
        QByteArray before, after;
        qsizetype at; // where the edit goes, in the text's UTF-8 bytes
    } cases[] = {
        {"utf8.txt", "els\xC5\x91\nm\xC3\xA1sodik\n", "els\xC5\x91\n\xC3\xBAj m\xC3\xA1sodik\n", 6},
        {"ansi.txt", "\xC1rv\xEDzt\xFBr\xF5\r\nm\xE1sodik\r\n", "\xC1rv\xEDzt\xFBr\xF5\r\n\xFAj m\xE1sodik\r\n", 15},
        {"utf16.txt", utf16le(QStringLiteral("első\r\nmásodik\r\n")), utf16le(QStringLiteral("első\r\núj második\r\n")), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeFileBytes(dir.filePath(QString::fromLatin1(c.name)), c.before);
        TestDocuments docs;
        Document* doc = docs.registry.add(std::make_unique<Document>(file));
        doc->setHasFile(true);
        DocumentLoader::loadInto(*doc, DocumentLoader::read(file));
        EXPECT_EQ(doc->editor(), nullptr);
        EXPECT_FALSE(doc->isModified());

        ASSERT_TRUE(doc->replaceBytes(c.at, 0, "\xC3\xBAj "));
        EXPECT_TRUE(doc->isModified());
        ASSERT_TRUE(SaveCommands(docs.registry, docs).saveDocument(*doc));
        EXPECT_EQ(readAll(file), c.after);
        EXPECT_FALSE(doc->isModified());
    }
}

// A file that opens read-only (lines broken for display) refuses an edit without a view too.
TEST(Document, ReadOnlyDocumentRefusesAnEditWithoutAView)
{
    Document doc(QStringLiteral("/w/a.txt"));
    doc.loadText("abc");
    doc.setReadOnly(true);
    EXPECT_FALSE(doc.replaceBytes(0, 1, "x"));
    doc.setReadOnly(false);
    EXPECT_FALSE(doc.replaceBytes(2, 5, "x")); // beyond the text
    EXPECT_TRUE(doc.replaceBytes(0, 1, "x"));
    EXPECT_EQ(doc.textBytes(), QByteArray("xbc"));
}

TEST(DocumentRegistry, OwnsTheOpenDocumentsAndAnnouncesThem)
{
    TestDocuments docs;
    QSignalSpy opened(&docs.registry, &DocumentRegistry::opened);
    QSignalSpy closed(&docs.registry, &DocumentRegistry::closed);
    QSignalSpy active(&docs.registry, &DocumentRegistry::activeChanged);
    Document& a = docs.add(QStringLiteral("/w/A.html"), QStringLiteral("a"), true);
    Document& b = docs.add(QStringLiteral("/w/b.css"), QStringLiteral("b"), true);
    docs.add(QString(), QStringLiteral("new"), false);
    EXPECT_EQ(opened.size(), 3);
    EXPECT_EQ(docs.registry.find(QStringLiteral("/w/A.html")), &a);
    EXPECT_EQ(docs.registry.find(QStringLiteral("/w/a.html")), nullptr); // case counts
    EXPECT_EQ(docs.registry.paths(), (QStringList{QStringLiteral("/w/A.html"), QStringLiteral("/w/b.css")}));
    EXPECT_EQ(docs.registry.paths(QStringLiteral("*.CSS")), QStringList{QStringLiteral("/w/b.css")});

    docs.registry.activate(&b);
    EXPECT_EQ(docs.registry.active(), &b);
    EXPECT_EQ(docs.registry.lastActiveFile(), QStringLiteral("/w/b.css"));
    EXPECT_EQ(active.last().first().value<Document*>(), &b);

    b.setPath(QStringLiteral("/w/c.css"));
    EXPECT_TRUE(docs.events.contains(QStringLiteral("renamed:/w/b.css")));
    docs.registry.move(&b, 0);
    EXPECT_EQ(docs.registry.at(0), &b);
    docs.registry.close(&b);
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(docs.registry.active(), nullptr);
    EXPECT_EQ(docs.registry.count(), 2);
    EXPECT_TRUE(docs.events.contains(QStringLiteral("close:/w/c.css")));
}
