// The outline parser: any text, as a page, a script or a style sheet, gives a tree whose nodes
// lie within the text.
#include "FuzzDefinitions.h"
#include "FuzzSupport.h"

#include "html/outline/OutlineDefinitions.h"
#include "html/outline/OutlineParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LangDefinitions& defs = fuzz::defaultDefinitions();
    static const QList<OutlineLanguage> languages = OutlineDefinitions::allLanguages(defs);
    const QString text = fuzz::text(data, size);
    for (const char* key : {"html", "xml", "php", "style", "script"}) {
        const OutlineLanguage main = OutlineDefinitions::resolved(defs, QString::fromLatin1(key));
        for (const auto mode : {OutlineParser::Mode::Tree, OutlineParser::Mode::Grouped}) {
            OutlineParser::Options options;
            options.mode = mode;
            const OutlineTree tree = OutlineParser(languages).parse(text, main, options);
            for (int i = 0; i < tree.size(); ++i) {
                const OutlineNode& n = tree.node(i);
                FUZZ_CHECK(!n.hasCode() || (n.length >= 0 && n.end() <= text.size()));
            }
        }
    }
    return 0;
}
