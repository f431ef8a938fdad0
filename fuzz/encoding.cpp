// Encoding detection and decoding: any bytes, opened as a document and saved without a change,
// give every byte back; the text reader's decode is exact in its encoding too.
#include "FuzzSupport.h"

#include "documents/load/EditorTextReader.h"
#include "documents/save/DocumentEncoder.h"
#include "documents/save/DocumentSaver.h"
#include "documents/save/SealedDocument.h"
#include "documents/text/TextReader.h"
#include "utils/EncodingDetect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    for (const QString& name : {QStringLiteral("x.txt"), QStringLiteral("x.html")}) {
        (void)detectEncodingOfBytes(bytes, name);
        if (SealedDocument::isSealed(bytes))
            continue;
        const EditorText t = EditorTextReader::decode(bytes, name);
        SaveRequest request;
        request.fileName = name;
        request.utf8 = t.utf8;
        request.encoding = Encoding::named(t.encoding);
        request.layout = t.layout;
        QByteArray saved;
        SaveOutcome outcome;
        FUZZ_CHECK(DocumentSaver::bytesFor(request, saved, outcome));
        FUZZ_CHECK(saved == bytes);

        const ReadResult r = TextReader::decode(bytes, name);
        FUZZ_CHECK(DocumentEncoder::encode(r.text, Encoding::named(r.encoding)) == bytes);
    }
    return 0;
}
