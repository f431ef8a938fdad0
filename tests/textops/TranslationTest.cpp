// The text translation: the service's request and answer, and the result going into the
// document only when the document stayed as it was.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QSignalSpy>

#include "LocalHttpServer.h"
#include "PanelTestSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "../editor/WindowHostTestSupport.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "textops/translate/TranslationFeature.h"
#include "textops/translate/TranslationService.h"

using namespace TextTranslation;

// Checks the translation from the request's JSON to the text in the editor. The first test calls
// the request, reply and address functions directly; the others run the feature against a local
// HTTP server. There the selected text is sent, the answer arrives through the event loop, and the
// finished signal tells whether it went into the document. Each of these tests makes its signal
// spy before starting a translation it waits for.
TEST(TextTranslation, RequestAndAnswer)
{
    // The body is parsed back instead of compared as bytes, so member order and escaping do not
    // matter, while the quotes in the text must come through whole.
    const QJsonObject o = QJsonDocument::fromJson(
                              requestBody(QStringLiteral("Hello \"x\""), QStringLiteral("en"), QStringLiteral("hu"), QStringLiteral("k1")))
                              .object();
    EXPECT_EQ(o.value(QStringLiteral("q")).toString(), QStringLiteral("Hello \"x\""));
    EXPECT_EQ(o.value(QStringLiteral("source")).toString(), QStringLiteral("en"));
    EXPECT_EQ(o.value(QStringLiteral("target")).toString(), QStringLiteral("hu"));
    EXPECT_EQ(o.value(QStringLiteral("api_key")).toString(), QStringLiteral("k1"));
    // An empty key leaves the member out altogether; it is not sent as an empty string.
    EXPECT_FALSE(QJsonDocument::fromJson(requestBody(QStringLiteral("a"), QStringLiteral("en"), QStringLiteral("hu"), QString()))
                     .object()
                     .contains(QStringLiteral("api_key")));

    const Reply good = readReply(200, R"({"translatedText":"Helló"})");
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.text, QStringLiteral("Helló"));
    const Reply refused = readReply(403, R"({"error":"Invalid API key"})");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, QStringLiteral("Invalid API key"));
    // Status 200 alone is not enough: a body that is not the expected JSON fails.
    EXPECT_FALSE(readReply(200, "<html>").ok);
    // A failing status wins over a body that does hold a translation.
    EXPECT_FALSE(readReply(500, R"({"translatedText":"x"})").ok);
    // Plain HTTP only to this machine.
    EXPECT_FALSE(translate(QStringLiteral("http://example.com/translate"), QStringLiteral("a"), QStringLiteral("en"), QStringLiteral("hu"),
                           QString(), 1000)
                     .ok);
}

namespace {
// Member order matters: the two references bind to parts of host, so host comes before them. The
// feature is declared last and so destroyed first, while the host, editor and server it works with
// still exist.
struct TranslationFixture : ::testing::Test
{
    FakeSettings settings;
    FakeMessages messages;
    LocalHttpServer server;
    FakeWindowHost host;
    ActionRegistry& actions = host.registry;
    FakeDocument& document = host.document;
    DocEditor editor;
    std::unique_ptr<TranslationFeature> feature;

    TranslationFixture()
    {
        settings.values[Setting::TranslateLanguageFrom] = QStringLiteral("en");
        settings.values[Setting::TranslateLanguageTo] = QStringLiteral("hu");
        settings.values[Setting::TranslateServiceUrl] = server.url(QStringLiteral("/translate"));
        server.put(QStringLiteral("/translate"), R"({"translatedText":"Helló"})");
        document.editorWidget = &editor;
        document.documents = 1;
        editor.buffer().setText(QStringLiteral("Say Hello now"));
        // The end is exclusive: positions 4 to 8 of "Say Hello now" are "Hello".
        editor.selectRange(4, 9);
        feature = std::make_unique<TranslationFeature>(host, nullptr);
    }
};
} // namespace

TEST_F(TranslationFixture, ResultReplacesTheSelectionItWasAskedFor)
{
    // The spy exists before the trigger, so a finished signal cannot slip by unseen.
    QSignalSpy done(feature.get(), &TranslationFeature::finished);
    actions.trigger(cmd::mi_translatetext);
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.last().at(0).toBool());
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("Say Helló now"));
    // The inserted translation is left selected, in place of the text that was sent.
    EXPECT_EQ(editor.selText(), QStringLiteral("Helló"));
    const QJsonObject sent = QJsonDocument::fromJson(server.bodies.last()).object();
    EXPECT_EQ(sent.value(QStringLiteral("q")).toString(), QStringLiteral("Hello"));
}

TEST_F(TranslationFixture, AnEditMeanwhileKeepsTheDocumentAndTellsTheUser)
{
    QSignalSpy done(feature.get(), &TranslationFeature::finished);
    feature->translateSelection(&editor);
    // The request is already under way, but its answer is handled only once the wait below runs
    // the event loop. The edit therefore falls between asking and answering.
    editor.buffer().setText(QStringLiteral("Other text entirely"));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(done.last().at(0).toBool());
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("Other text entirely"));
    ASSERT_FALSE(messages.shown.isEmpty());
    // The translation is not lost: the message carries it.
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("Helló")));
}

TEST_F(TranslationFixture, NothingSelectedOrAFailingServiceIsSaid)
{
    editor.clearSelection();
    actions.trigger(cmd::mi_translatetext);
    // No wait is needed, as the missing selection is reported before the trigger returns.
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().text, nrv::texts().general(253));

    editor.selectRange(4, 9);
    // No answer was put under this path. The address is changed after the feature was made, so it
    // has to be read at each translation.
    settings.values[Setting::TranslateServiceUrl] = server.url(QStringLiteral("/missing"));
    QSignalSpy done(feature.get(), &TranslationFeature::finished);
    feature->translateSelection(&editor);
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(done.last().at(0).toBool());
    EXPECT_EQ(editor.buffer().text(), QStringLiteral("Say Hello now"));
    // Only the start is compared, since details of the failure may follow the fixed text.
    EXPECT_TRUE(messages.shown.last().text.startsWith(nrv::texts().message(2)));
}
