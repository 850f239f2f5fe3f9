// The feedback form: its checks, the message handed to the link opener, and what the person
// sees when the mail program opens or not.

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "services/feedback_mail.h"
#include "screens/settings/feedback_screen.h"
#include "settings_fixture.h"

namespace {

// Fixture for the feedback form, built on SettingsFixture's open() and click(). openFeedback must
// run first: it stores the feedback address, reaches the form through the settings screen's
// feedback row and keeps the resulting route in feedback. Every other helper looks widgets up by
// object name on whatever route is current.
class FeedbackScreenTest : public SettingsFixture {
protected:
    // The feedback form as the settings screen opens it.
    FeedbackScreen& openFeedback(const QString& address = "care@kestova.in")
    {
        // A null address skips the write, so a test can store its own value beforehand and have it
        // kept. An empty but non-null string would still be written.
        if (!address.isNull())
            setPreference("feedback_email", address);
        open();
        // The row click pushes the feedback screen. qobject_cast then reads it back from the
        // navigator and gives null if some other route is on top.
        click("feedbackRow");
        feedback = qobject_cast<FeedbackScreen*>(navigator().currentRoute());
        EXPECT_NE(feedback, nullptr);
        // The wait ends as soon as the address line shows any text. It therefore serves both a
        // usable address and the line saying none is set.
        EXPECT_TRUE(waitFor([this] { return !find<QLabel>("feedbackAddressLine")->text().isEmpty(); }));
        return *feedback;
    }

    // Texts are set directly rather than typed, so each call fully replaces what an earlier row
    // left in the fields.
    void fill(const QString& name, const QString& email, const QString& contact, const QString& text)
    {
        find<QLineEdit>("feedbackNameField")->setText(name);
        find<QLineEdit>("feedbackEmailField")->setText(email);
        find<QLineEdit>("feedbackContactField")->setText(contact);
        find<QPlainTextEdit>("feedbackTextField")->setPlainText(text);
    }

    QString errorOf(const char* field)
    {
        // The label's name is the field's name plus "Error", so "feedbackNameField" becomes
        // "feedbackNameFieldError".
        auto* label = find<QLabel>((QByteArray(field) + "Error").constData());
        // A hidden label counts as no error. The null QString it returns compares equal to the ""
        // entries in the test rows.
        return label->isVisible() ? label->text() : QString();
    }

    bool formEmpty()
    {
        return find<QLineEdit>("feedbackNameField")->text().isEmpty() && find<QLineEdit>("feedbackEmailField")->text().isEmpty()
            && find<QLineEdit>("feedbackContactField")->text().isEmpty()
            && find<QPlainTextEdit>("feedbackTextField")->toPlainText().isEmpty();
    }

    // Null until openFeedback runs; the later tests use it for isSending and to find the current
    // message bar.
    FeedbackScreen* feedback = nullptr;
};

} // namespace

// All three rows use one opened form, and each row refills every field before clicking Send.
// Whitespace-only name and text count as empty. Neither an address without a dot after the at sign
// nor one with a single character after the last dot is accepted.
TEST_F(FeedbackScreenTest, InvalidFieldsAreShownUnderThemAndNothingIsOpened)
{
    openFeedback();
    EXPECT_EQ(find<QLabel>("feedbackAddressLine")->text(), "Your feedback will be sent to care@kestova.in");
    EXPECT_EQ(QApplication::focusWidget(), find("feedbackNameField"));

    struct Row {
        const char* name;
        const char* email;
        const char* text;
        const char* nameError;
        const char* emailError;
        const char* textError;
    };
    const Row rows[] = {
        {"", "", "", "Please enter your name", "Please enter your email", "Please enter your feedback"},
        {"  ", "ravi@ab", " \n ", "Please enter your name", "Please enter a valid email", "Please enter your feedback"},
        {"Ravi", "ravi@ab.c", "Good", "", "Please enter a valid email", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.email);
        fill(row.name, row.email, "", row.text);
        click("sendFeedbackButton");
        EXPECT_EQ(errorOf("feedbackNameField"), row.nameError);
        EXPECT_EQ(errorOf("feedbackEmailField"), row.emailError);
        EXPECT_EQ(errorOf("feedbackTextField"), row.textError);
    }
    // The fake opener records both the URLs it was asked about and the ones it opened. Both lists
    // stay empty, so validation stops the send before the opener is even consulted.
    EXPECT_TRUE(opener.asked.isEmpty());
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(FeedbackScreenTest, AnOpenedMailProgramGetsTheMessageAndTheFormEmptiesAfterTheBar)
{
    openFeedback();
    // The spaces around name and email are trimmed before the message is built, as the expected
    // mailto text below shows; the line break in the text is kept.
    fill(" Ravi ", " ravi@ab.cd ", "", "Add UPI QR\non bills");
    click("sendFeedbackButton");

    ASSERT_EQ(opener.opened.size(), 1);
    // The one URL checked with the opener is the same one that was opened.
    EXPECT_EQ(opener.asked, opener.opened);
    // The expected text comes from FeedbackMail::mailtoText, so this check follows that function's
    // encoding instead of spelling one out.
    EXPECT_EQ(opener.opened[0].toEncoded(),
              FeedbackMail::mailtoText("care@kestova.in", {"Ravi", "ravi@ab.cd", "", "Add UPI QR\non bills"}));
    EXPECT_FALSE(feedback->isSending());
    EXPECT_EQ(find<QPushButton>("sendFeedbackButton")->text(), "Send Feedback");

    MessageBar* bar = MessageBar::current(feedback);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), "Email app opened. Please send the email to submit your feedback.");
    EXPECT_EQ(bar->durationMs(), 4000);
    // Clearing waits for the bar: the form still holds its text while the bar is up, and empties
    // only after dismiss, hence the waitFor.
    EXPECT_FALSE(formEmpty()) << "the form stays while the bar shows";
    bar->dismiss();
    EXPECT_TRUE(waitFor([&] { return formEmpty(); }));
}

// Three ways opening can fail: the opener says nothing handles mailto, open returns false, or open
// throws. All three must give the same lasting bar, with the form and the Send button left usable.
TEST_F(FeedbackScreenTest, NoMailProgramGivesALastingBarThatCopiesTheAddress)
{
    struct Row {
        const char* what;
        bool canOpen;
        bool opens;
        bool throws;
    };
    const Row rows[] = {
        {"nothing takes mailto", false, true, false},
        {"opening answers no", true, false, false},
        {"opening fails", true, true, true},
    };
    openFeedback();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        opener.canOpenAnswer = row.canOpen;
        opener.openAnswer = row.opens;
        opener.throwOnOpen = row.throws;
        // Clearing first proves that this row's action click is what put the address on the
        // clipboard.
        QGuiApplication::clipboard()->clear();
        fill("Ravi", "ravi@ab.cd", "98100", "Slow search");
        click("sendFeedbackButton");

        // QPointer is used because the bar goes away after its action is clicked; the pointer then
        // turns null instead of dangling.
        QPointer<MessageBar> bar = MessageBar::current(feedback);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text(), "Could not open email app. Please email us directly.");
        EXPECT_EQ(bar->durationMs(), MessageBar::untilDismissed);
        EXPECT_EQ(bar->actionText(), "Copy Email");
        EXPECT_EQ(find<QLineEdit>("feedbackNameField")->text(), "Ravi");
        EXPECT_EQ(find<QPlainTextEdit>("feedbackTextField")->toPlainText(), "Slow search");
        EXPECT_TRUE(find("sendFeedbackButton")->isEnabled());

        QTest::mouseClick(bar->findChild<QPushButton*>("messageBarAction"), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return bar.isNull(); }));
        // The clipboard gets the stored address alone, without any mailto prefix.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "care@kestova.in");
        EXPECT_FALSE(formEmpty());
    }
}

TEST_F(FeedbackScreenTest, WithoutAUsableAddressNothingCanBeSent)
{
    // None stored, and one that would add fields to the message.
    for (const QString& address : {QString(), QString("care@kestova.in?bcc=all@ab.cd")}) {
        SCOPED_TRACE(address.toStdString());
        // Passing a null address to openFeedback keeps the value just stored here.
        setPreference("feedback_email", address);
        openFeedback(QString());
        EXPECT_EQ(find<QLabel>("feedbackAddressLine")->text(), "No feedback address is set.");
        // Send is disabled. The click below confirms that nothing reaches the opener anyway.
        EXPECT_FALSE(find("sendFeedbackButton")->isEnabled());
        fill("Ravi", "ravi@ab.cd", "", "Hello");
        click("sendFeedbackButton");
        EXPECT_TRUE(opener.opened.isEmpty());
        // open() pushes a new counter on each call, so each pass ends with restartProgram before
        // the next address is stored and the screens are opened again.
        restartProgram();
    }
}
