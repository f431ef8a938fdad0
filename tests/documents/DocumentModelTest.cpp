// The document model: what a Document holds without any widget, and the registry that owns
// the open documents and announces what happens to them.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "SaveSupport.h"
#include "TestSupport.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"

TEST(Document, HoldsWhatAFileIsWithoutAView)
{
    Document doc(QStringLiteral("/w/a.html"));
    EXPECT_FALSE(doc.isNew());
    EXPECT_TRUE(Document(QStringLiteral("Névtelen 1.html")).isNew());
    EXPECT_EQ(doc.editor(), nullptr);
    EXPECT_TRUE(doc.text().isEmpty());

    // The encoding name carries the byte-order mark's absence; ANSI has no mark to carry.
    struct Case
    {
        const char* name;
        const char* encoding;
        bool mark;
    };
    for (const Case& c : {Case{"UTF-8", "UTF-8", true}, Case{"UTF-8  [-BOM]", "UTF-8", false}, Case{"BIG-EDIAN", "BIG-EDIAN", true},
                          Case{"ANSI", "ANSI", false}}) {
        doc.setEncodingName(QString::fromLatin1(c.name));
        EXPECT_EQ(doc.encoding(), QString::fromLatin1(c.encoding)) << c.name;
        EXPECT_EQ(doc.hasByteOrderMark(), c.mark) << c.name;
    }

    // Modified without a view is the document's own mark, announced when it changes.
    QSignalSpy modified(&doc, &Document::modifiedChanged);
    doc.setModified(true);
    doc.setModified(true);
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(modified.size(), 1);

    // A view shows the document's text; a second one shares it.
    DocEditor first, second;
    doc.attachEditor(&first);
    first.setText(QStringLiteral("közös"));
    doc.attachEditor(&second);
    EXPECT_EQ(second.text(), QStringLiteral("közös"));
    EXPECT_EQ(doc.text(), QStringLiteral("közös"));
    doc.setReadOnly(true);
    EXPECT_TRUE(first.isReadOnly() && second.isReadOnly());
    QSignalSpy renamed(&doc, &Document::renamed);
    doc.setPath(QStringLiteral("/w/b.html"));
    ASSERT_EQ(renamed.size(), 1);
    EXPECT_EQ(renamed.first().first().toString(), QStringLiteral("/w/a.html"));
    EXPECT_EQ(first.property("nrvFileName").toString(), QStringLiteral("/w/b.html"));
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
