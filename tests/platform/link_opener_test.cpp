/*
 * Tests DesktopLinkOpener.canOpen against fake helper programs. For each case, a temporary folder
 * of shell scripts named after the xdg tools becomes the whole PATH, and mail and web links are
 * checked for whether they can be opened. A desktop entry written to the user's applications
 * folder stands for the installed mail program. The fixture restores PATH and removes that entry
 * after each test.
 */
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/link_opener.h"

namespace {

// Runs with PATH holding only the given helper programs: small scripts that print their text.
class LinkOpenerPath : public ::testing::Test {
protected:
    void TearDown() override
    {
        qputenv("PATH", savedPath);
        QFile::remove(installedEntry);
    }

    // Each script runs its body and then exits 0, unless the body exits first. PATH is replaced
    // outright, so no tool outside bin is found.
    void onlyPrograms(const QTemporaryDir& bin, const QMap<QString, QByteArray>& scripts)
    {
        for (auto it = scripts.begin(); it != scripts.end(); ++it) {
            QFile program(bin.filePath(it.key()));
            ASSERT_TRUE(program.open(QIODevice::WriteOnly));
            program.write("#!/bin/sh\n" + it.value() + "\nexit 0\n");
            program.close();
            program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", bin.path().toUtf8());
    }

    // Captured when the fixture is built, before any case changes PATH.
    QByteArray savedPath = qgetenv("PATH");
    QString installedEntry;
};

} // namespace

TEST_F(LinkOpenerPath, MailLinksNeedAnInstalledMailProgramRegisteredForThem)
{
    // One mail program is installed; another was removed but its name stayed registered.
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    ASSERT_TRUE(QDir().mkpath(applications));
    installedEntry = QDir(applications).filePath("test-mailer.desktop");
    QFile entry(installedEntry);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Mailer\nExec=true %u\n");
    entry.close();

    // Stands for xdg-mime naming the installed entry as the mailto handler.
    const QByteArray registered = "echo test-mailer.desktop";
    struct Case {
        const char* what;
        QMap<QString, QByteArray> programs;
        bool mail;
        bool web;
    };
    // A mail link needs xdg-mime to exit 0 naming an installed entry, plus xdg-email or xdg-open
    // to hand it over. A web link needs xdg-open. A warning on stderr does not spoil xdg-mime's
    // answer.
    const Case cases[] = {
        {"no helpers", {}, false, false},
        {"no handler for mailto", {{"xdg-open", ""}, {"xdg-email", ""}, {"xdg-mime", ""}}, false, true},
        {"handler registered but not installed",
         {{"xdg-open", ""}, {"xdg-mime", "echo gone-mailer.desktop"}}, false, true},
        {"handler after a warning", {{"xdg-email", ""}, {"xdg-mime", "echo 'warning: odd' >&2\n" + registered}}, true, false},
        {"handler and xdg-open", {{"xdg-open", ""}, {"xdg-mime", registered}}, true, true},
        {"handler but nothing to carry the link", {{"xdg-mime", registered}}, false, false},
        {"xdg-mime fails", {{"xdg-open", ""}, {"xdg-mime", registered + "\nexit 3"}}, false, true},
    };
    const QUrl mail = QUrl::fromEncoded("mailto:care@kestova.in?subject=Hi", QUrl::StrictMode);
    const QUrl web("https://kestova.in/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir bin;
        onlyPrograms(bin, c.programs);
        DesktopLinkOpener opener;
        EXPECT_EQ(opener.canOpen(mail), c.mail);
        EXPECT_EQ(opener.canOpen(web), c.web);
        EXPECT_FALSE(opener.canOpen(QUrl())) << "an invalid link is never opened";
    }
}
