#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/link_opener.h"

namespace {

// Runs with PATH holding only the given helper programs (empty scripts).
class LinkOpenerPath : public ::testing::Test {
protected:
    void TearDown() override { qputenv("PATH", savedPath); }

    void onlyPrograms(const QTemporaryDir& bin, const QStringList& names)
    {
        for (const QString& name : names) {
            QFile program(bin.filePath(name));
            ASSERT_TRUE(program.open(QIODevice::WriteOnly));
            program.write("#!/bin/sh\nexit 0\n");
            program.close();
            program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", bin.path().toUtf8());
    }

    QByteArray savedPath = qgetenv("PATH");
};

} // namespace

TEST_F(LinkOpenerPath, MailLinksNeedAHelperThatCarriesThemToTheMailProgram)
{
    struct Case {
        QStringList programs;
        bool mail;
        bool web;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"xdg-email"}, true, false},
        {{"xdg-open"}, true, true},
    };
    const QUrl mail = QUrl::fromEncoded("mailto:care@kestova.in?subject=Hi", QUrl::StrictMode);
    const QUrl web("https://kestova.in/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programs.join(',').toStdString());
        QTemporaryDir bin;
        onlyPrograms(bin, c.programs);
        DesktopLinkOpener opener;
        EXPECT_EQ(opener.canOpen(mail), c.mail);
        EXPECT_EQ(opener.canOpen(web), c.web);
        EXPECT_FALSE(opener.canOpen(QUrl())) << "an invalid link is never opened";
    }
}
