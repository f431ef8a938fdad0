#pragma once
// A page with markup, a style sheet and a script for the document overview, and what its tests
// look up in the overview.
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include "html/outline/OutlineFeature.h"
#include "html/outline/OutlinePage.h"
#include "html/outline/OutlineTree.h"

namespace outline_test {
inline const QString kPage = QStringLiteral("<html><body>\n<div id=\"top\"><p>para</p></div>\n"
                                            "<style>h1 { color: red }</style>\n"
                                            "<script>function add(a, b) { return a + b; }</script>\n</body></html>");

inline int nodeCaptioned(const OutlineTree& tree, const QString& caption)
{
    for (int i = 0; i < tree.size(); ++i)
        if (tree.node(i).caption == caption)
            return i;
    return -1;
}

// The active document's page once its parse has ended; nullptr without one.
inline OutlinePage* parsedPage(const OutlineFeature& outline)
{
    OutlinePage* page = outline.activePage();
    if (page) {
        EXPECT_TRUE(QTest::qWaitFor([page] { return !page->isParsing(); }, 10000));
    }
    return page;
}
} // namespace outline_test
