// The messages service: everything goes to the registered presenter; without one questions get
// the answer of a box closed unanswered and lines are dropped.
#include <gtest/gtest.h>

#include <optional>

#include "TestSupport.h"
#include "core/ProcessFlags.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/messages/MessageTexts.h"

TEST(Messages, PresenterTakesEverythingWhileItLivesAndHandsBack)
{
    // Needs a start with no presenter registered; one left over from another test would break this
    // line and the next.
    EXPECT_EQ(nrv::messages().presenter(), nullptr);
    EXPECT_EQ(nrv::messages().ask(QStringLiteral("x"), Question::YesNo), Answer::No); // nobody to ask
    {
        // A FakeMessages registers itself as presenter for as long as it lives. The inner one
        // takes over from the outer and gives the place back when its scope ends, so presenters
        // have to end in the reverse order of their start.
        FakeMessages outer;
        {
            FakeMessages inner;
            inner.answer = Answer::Yes;
            EXPECT_EQ(nrv::messages().ask(QStringLiteral("q"), Question::YesNo), Answer::Yes);
            nrv::messages().showInfo(QStringLiteral("i"), MessageLevel::Warning, {.asDialog = true});
            nrv::messages().showInfo(QStringLiteral("plain"), MessageLevel::Information);
            nrv::messages().showReport(QStringLiteral("r"), QStringLiteral("a.txt"), MessageLevel::Error, {.oneLine = true});
            nrv::messages().showTip(7, QStringLiteral("label"));
            nrv::messages().showDocumentBar(2, QStringLiteral("bar"), MessageLevel::Information, 3);
            nrv::messages().hideDocumentBar();
            // The question, the two infos and the report are recorded here; the tip and the
            // document bar go to lists of their own.
            ASSERT_EQ(inner.shown.size(), 4);
            EXPECT_EQ(inner.shown[0].kind, QStringLiteral("yes-no"));
            EXPECT_EQ(inner.shown[1].kind, QStringLiteral("warn"));
            EXPECT_EQ(inner.shown[1].level, 2);
            EXPECT_EQ(inner.shown[2].text, QStringLiteral("plain"));
            EXPECT_EQ(inner.shown[3].kind, QStringLiteral("report"));
            ASSERT_EQ(inner.tips.size(), 1);
            EXPECT_EQ(inner.tips[0].number, 7);
            EXPECT_EQ(inner.tips[0].logLabel, QStringLiteral("label"));
            // The record reads number, level, last argument, text: 2, Information as 1, 3, "bar".
            // Hiding is recorded in the same list, so the order of the two calls is checked too.
            EXPECT_EQ(inner.bars, (QStringList{QStringLiteral("2|1|3|bar"), QStringLiteral("hide")}));
            EXPECT_TRUE(outer.shown.isEmpty());
        }
        EXPECT_EQ(nrv::messages().presenter(), &outer);
    }
    EXPECT_EQ(nrv::messages().presenter(), nullptr);
    nrv::messages().showInfo(QStringLiteral("dropped"), MessageLevel::Error); // no presenter: nothing happens
}

TEST(Messages, ConfirmAsksOnlyWhenConfirmationsAreOnOrForced)
{
    FakeSettings settings;
    FakeMessages messages;
    // The presenter would say No, so a true from confirm() below can only mean that nobody was
    // asked.
    messages.answer = Answer::No;
    settings.values[Setting::ProgramAlert] = QStringLiteral("0");
    EXPECT_TRUE(nrv::messages().confirm(QStringLiteral("x"))); // confirmations off
    EXPECT_TRUE(messages.shown.isEmpty());
    // The second argument forces the question although the setting is "0"; the remaining ones go
    // into its wording, as the comparison with confirmQuestion() shows.
    EXPECT_FALSE(nrv::messages().confirm(QStringLiteral("a.txt"), true, 1, QStringLiteral("\"")));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, frame::confirmQuestion(QStringLiteral("a.txt"), 1, QStringLiteral("\"")));
    settings.values[Setting::ProgramAlert] = QStringLiteral("1");
    messages.answer = Answer::Yes;
    // Not forced: with the setting at "1" the question is shown, and the presenter's Yes comes
    // back as true.
    EXPECT_TRUE(nrv::messages().confirm(QStringLiteral("y")));
    EXPECT_EQ(messages.shown.size(), 2);
}

TEST(Messages, OperationFailedNamesTheOperationAndTheDetail)
{
    FakeMessages messages;
    nrv::messages().showOperationFailed(QStringLiteral("Mentés"), QStringLiteral("disk full"), MessageLevel::Error);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, frame::operationFailedText(QStringLiteral("Mentés"), QStringLiteral("disk full")));
    EXPECT_EQ(messages.shown[0].level, 3);
}

TEST(Messages, ComingLaterNamesWhatWasAskedFor)
{
    FakeMessages messages;
    // A menu caption can be passed as it is: the & and the closing dots are taken off before the
    // name goes in front of the text. With no name the text stands alone, without the colon.
    nrv::messages().showComingLater(QStringLiteral("&Vonalzó..."));
    nrv::messages().showComingLater(QString());
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Vonalzó: ") + ActionRegistry::comingLaterText());
    EXPECT_EQ(messages.shown[0].level, 1);
    EXPECT_EQ(messages.shown[1].text, ActionRegistry::comingLaterText());
}

TEST(Messages, AnAnswerTheQuestionDoesNotOfferCountsAsTheBoxClosed)
{
    FakeMessages messages;
    // A closed box means No for YesNo and Cancel for the two questions that offer Cancel. For
    // example, Ok given to YesNoCancel comes back as Cancel, never as a button the asker does not
    // expect.
    const struct
    {
        Question question;
        Answer given;
        Answer expected;
    } cases[] = {
        {Question::YesNo, Answer::Yes, Answer::Yes},         {Question::YesNo, Answer::Cancel, Answer::No},
        {Question::YesNo, Answer::Ok, Answer::No},           {Question::OkCancel, Answer::Ok, Answer::Ok},
        {Question::OkCancel, Answer::Yes, Answer::Cancel},   {Question::YesNoCancel, Answer::No, Answer::No},
        {Question::YesNoCancel, Answer::Ok, Answer::Cancel}, {Question::YesNoCancel, Answer::Cancel, Answer::Cancel},
    };
    for (const auto& c : cases) {
        messages.answer = c.given;
        EXPECT_EQ(nrv::messages().ask(QStringLiteral("q"), c.question), c.expected) << int(c.question) << " " << int(c.given);
    }
}

// A termination (SIGTERM, the desktop's logout) answers each question with the answer its asker
// named as the one that writes nothing, whatever button the box got; a question asked after the
// termination came is not shown.
TEST(Messages, ATerminationGivesEachQuestionItsAnswerThatWritesNothing)
{
    // Plays a termination that arrives while the box is open: the flag is set once the presenter
    // has been asked, and the button pressed is still returned. ask() therefore has to look at the
    // flag again after the presenter answers.
    struct TerminatedWhileOpen : FakeMessages
    {
        Answer ask(const QString& text, Question question) override
        {
            nrv::terminationRequested = true;
            return FakeMessages::ask(text, question); // pressed: the fixture's answer
        }
    };
    // With no answer named, YesNoCancel gives No here, while a closed box gives Cancel. A named
    // answer that the question does not offer, such as Ok for YesNoCancel, falls back to the
    // closed box's answer.
    const struct
    {
        Question question;
        std::optional<Answer> named; // none: the default
        Answer expected;
    } cases[] = {
        {Question::YesNo, std::nullopt, Answer::No},
        {Question::YesNo, Answer::Yes, Answer::Yes},
        {Question::OkCancel, std::nullopt, Answer::Cancel},
        {Question::YesNoCancel, std::nullopt, Answer::No},
        {Question::YesNoCancel, Answer::Cancel, Answer::Cancel},
        {Question::YesNoCancel, Answer::Ok, Answer::Cancel},
    };
    for (const auto& c : cases) {
        for (const bool whileOpen : {true, false}) {
            // In the trace -1 stands for no named answer.
            SCOPED_TRACE(testing::Message() << int(c.question) << " " << (c.named ? int(*c.named) : -1) << " " << whileOpen);
            TerminatedWhileOpen messages;
            // The button pressed always differs from the expected answer, so passing the button
            // straight through would fail the check.
            messages.answer = c.expected == Answer::Yes ? Answer::No : Answer::Yes; // never the safe one
            // With whileOpen false the flag is up before the question is asked, so the presenter
            // must not be called and nothing is recorded.
            nrv::terminationRequested = !whileOpen;
            const Answer got = c.named ? nrv::messages().ask(QStringLiteral("q"), c.question, *c.named)
                                       : nrv::messages().ask(QStringLiteral("q"), c.question);
            // The flag is shared by the whole process; left set, it would answer the questions of
            // later tests as well.
            nrv::terminationRequested = false;
            EXPECT_EQ(got, c.expected);
            EXPECT_EQ(messages.shown.size(), whileOpen ? 1 : 0);
        }
    }
}
