// Emmet: any abbreviation, with the shipped snippets, expands or gives nothing within its bounds,
// in every syntax and through every filter.
#include "FuzzSupport.h"

#include "SourcePaths.h"
#include "html/emmet/EmmetEngine.h"
#include "html/emmet/EmmetFilters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static EmmetEngine engine(QStringLiteral(NORVANE_SOURCE_DATA "/Modules/Emmet/Snippets.ini"),
                              QStringLiteral(NORVANE_SOURCE_DATA "/Modules/Emmet/Lorem.txt"));
    const QString abbreviation = fuzz::text(data, size);
    for (const QString& syntax : {QStringLiteral("html"), QStringLiteral("xml"), QStringLiteral("css")})
        (void)engine.expand(abbreviation, syntax, QStringLiteral("wrapped\r\ntext"));
    // The comment filter takes any text, its lines kept in their order.
    const QString commented = EmmetFilters::comments(abbreviation);
    FUZZ_CHECK(commented.endsWith(QStringLiteral("\r\n")));
    (void)EmmetFilters::escape(abbreviation);
    (void)EmmetFilters::singleLine(abbreviation);
    return 0;
}
