// The difference engine: the records of any two texts, read side by side, give both texts back.
#include "FuzzSupport.h"

#include "documents/compare/DiffEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString whole = fuzz::text(data, size);
    const qsizetype cut = whole.indexOf(QChar(u'|'));
    const QString a = cut < 0 ? whole : whole.left(cut);
    const QString b = cut < 0 ? QString() : whole.mid(cut + 1);
    DiffEngine engine;
    FUZZ_CHECK(engine.compareChars(a, b));
    QString first, second;
    for (const DiffChange& c : engine.changes()) {
        if (c.kind != DiffKind::Added)
            first += QChar(char16_t(c.value1));
        if (c.kind != DiffKind::Deleted)
            second += QChar(char16_t(c.value2));
    }
    FUZZ_CHECK(first == a);
    FUZZ_CHECK(second == b);
    return 0;
}
