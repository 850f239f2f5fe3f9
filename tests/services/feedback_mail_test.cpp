// The feedback message: the e-mail check, the field checks and the "mailto:" text.

#include <gtest/gtest.h>

#include "services/feedback_mail.h"

namespace {

// One address and whether FeedbackMail::isValidEmail should accept it; the text is UTF-8, so
// non-ASCII cases can be written as byte escapes.
struct EmailCase {
    const char* text;
    bool valid;
};

} // namespace

TEST(FeedbackMail, EmailCheck)
{
    // The cases pin the rules the check keeps: spaces around the address are allowed, the part
    // after the last dot must be two to four letters, there must be exactly one at sign with text
    // before it, and there may be no space inside.
    const EmailCase cases[] = {
        {"a.b-c@shop.co.in", true},
        {" x_y@ab.cd ", true},
        {"owner@shop.info", true},
        {"a@b.c", false},        // final label of one letter
        {"a@shop.market", false}, // of five or more
        {"a@shopin", false},      // no dot after the at sign
        {"\xc3\xa4@ab.cd", false}, // \w is ASCII only
        {"a@b@cd.in", false},
        {"@ab.cd", false},
        {"a b@ab.cd", false},
        {"", false},
    };
    for (const EmailCase& c : cases)
        EXPECT_EQ(FeedbackMail::isValidEmail(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(FeedbackMail, FieldChecksTrimFirstAndLeaveTheContactAlone)
{
    // Fields are given as name, email, contact, feedback; an empty expected message means no
    // problem is expected for that field.
    struct Case {
        FeedbackMail::Fields fields;
        const char* name;
        const char* email;
        const char* feedback;
    };
    // The second case shows whitespace-only fields count as empty and a contact that is not a
    // number raises nothing; the last shows that padded email and feedback pass once trimmed.
    const Case cases[] = {
        {{"Asha", "asha@ab.cd", "", "Nice"}, "", "", ""},
        {{"  ", " ", "not a number", "\n\t"}, "Please enter your name", "Please enter your email", "Please enter your feedback"},
        {{"Asha", "asha@ab", "", "Nice"}, "", "Please enter a valid email", ""},
        {{"Asha", "  asha@ab.cd  ", "x", " Nice "}, "", "", ""},
    };
    for (const Case& c : cases) {
        const FeedbackMail::Problems problems = FeedbackMail::validate(c.fields);
        EXPECT_EQ(problems.name, c.name);
        EXPECT_EQ(problems.email, c.email);
        EXPECT_EQ(problems.feedback, c.feedback);
        // ok() must hold exactly when all three expected messages are empty.
        EXPECT_EQ(problems.ok(), !*c.name && !*c.email && !*c.feedback);
    }
}

TEST(FeedbackMail, MailtoTextIsEncodedByteForByte)
{
    const FeedbackMail::Fields fields{" Ravi & Co ", "ravi@ab.cd", " 98100 ",
                                      QString::fromUtf8("Price #1 isn't (₹) right\nfix it")};
    // Spaces become %20, '&' %26, ':' %3A, '@' %40, '#' %23 and newlines %0A; apostrophes and
    // parentheses stay as they are, the rupee sign becomes its UTF-8 bytes, and name and contact
    // are trimmed first.
    const QByteArray expected =
        "mailto:help@kestova.example?subject=Kestova%20Feedback%20from%20Ravi%20%26%20Co"
        "&body=Name%3A%20Ravi%20%26%20Co%0AEmail%3A%20ravi%40ab.cd%0AContact%3A%2098100%0A%0A"
        "Feedback%3A%0APrice%20%231%20isn't%20(%E2%82%B9)%20right%0Afix%20it";
    EXPECT_EQ(FeedbackMail::mailtoText("help@kestova.example", fields), expected);
    // The QUrl form must encode to the same bytes as mailtoText and keep the address as its path.
    const QUrl url = FeedbackMail::mailtoUrl("help@kestova.example", fields);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.toEncoded(), expected);
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "help@kestova.example");

    // An empty contact leaves "Contact: " with nothing after it.
    const QByteArray bare = FeedbackMail::mailtoText("help@kestova.example", {"A", "a@ab.cd", "  ", "B"});
    // A whitespace-only contact trims to nothing, leaving the label, one encoded space and the
    // blank line before the feedback.
    EXPECT_TRUE(bare.contains("%0AContact%3A%20%0A%0AFeedback%3A%0AB")) << bare.constData();
}
