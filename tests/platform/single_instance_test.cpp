// One window per data folder: a second start knocks and the first comes to the front; the lock
// and not a leftover socket decides, so a start after the first went, was killed, or is ending
// becomes the first itself.
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/single_instance.h"
#include "support/wait_until.h"

namespace {

// Claims the folder from a thread of its own, as another process would, while this thread goes
// on answering knocks.
class OtherStart {
public:
    explicit OtherStart(const QString& folder, SingleInstance::Waits waits = {})
        : thread_(QThread::create([this, folder, waits] {
            SingleInstance other(folder, waits);
            claim_ = int(other.claim());
        }))
    {
        thread_->start();
    }
    ~OtherStart()
    {
        thread_->wait();
        delete thread_;
    }

    bool finished() const { return thread_->isFinished(); }
    // Waits (answering knocks meanwhile) and tells how the claim went.
    SingleInstance::Claim result()
    {
        EXPECT_TRUE(waitUntil([this] { return finished(); }, 20000));
        return SingleInstance::Claim(claim_.load());
    }

private:
    std::atomic<int> claim_ = -1;
    QThread* thread_;
};

qint64 deadProcessId()
{
    QProcess process;
    process.start("true", QStringList());
    EXPECT_TRUE(process.waitForStarted());
    const qint64 pid = process.processId();
    EXPECT_TRUE(process.waitForFinished());
    return pid;
}

// What kill -9 leaves: the lock file of a dead process and a bound socket file nobody serves.
void leaveKilledProgram(const QString& folder)
{
    QFile lock(QDir(folder).filePath(SingleInstance::lockFileName()));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QString("%1\nkestova\n\n").arg(deadProcessId()).toUtf8());
    lock.close();

    const QByteArray path = QFile::encodeName(QDir::tempPath() + "/" + SingleInstance::serverName(folder));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(QFile::decodeName(path)));
}

} // namespace

TEST(SingleInstance, ASecondStartOnTheFolderRaisesTheFirstAndEnds)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("data");
    SingleInstance first(folder);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::primary);
    first.listen();
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    OtherStart second(folder);
    EXPECT_EQ(second.result(), SingleInstance::Claim::secondary);
    EXPECT_TRUE(waitUntil([&] { return raised.count() == 1; }));

    // The same folder by another path is the same program; another folder is not.
    ASSERT_TRUE(QFile::link(folder, dir.filePath("link")));
    OtherStart byLink(dir.filePath("link"));
    EXPECT_EQ(byLink.result(), SingleInstance::Claim::secondary);
    EXPECT_TRUE(waitUntil([&] { return raised.count() == 2; }));
    OtherStart elsewhere(dir.filePath("other"));
    EXPECT_EQ(elsewhere.result(), SingleInstance::Claim::primary);
    QCoreApplication::processEvents();
    EXPECT_EQ(raised.count(), 2);
}

TEST(SingleInstance, AStartAfterTheFirstWentOrWasKilledIsTheFirst)
{
    struct Case { const char* name; bool killed; };
    for (const Case& c : {Case{"ended", false}, Case{"killed", true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.path();
        if (c.killed) {
            leaveKilledProgram(folder);
        } else {
            SingleInstance gone(folder);
            ASSERT_EQ(gone.claim(), SingleInstance::Claim::primary);
        }
        SingleInstance next(folder);
        ASSERT_EQ(next.claim(), SingleInstance::Claim::primary);
        next.listen();
        // It listens where the old socket was: the start after it finds it.
        QSignalSpy raised(&next, &SingleInstance::raiseRequested);
        OtherStart later(folder);
        EXPECT_EQ(later.result(), SingleInstance::Claim::secondary);
        EXPECT_TRUE(waitUntil([&] { return raised.count() == 1; }));
    }
}

TEST(SingleInstance, AProgramThatIsEndingIsWaitedForAndNeverTakenOver)
{
    // As after "Restart Now": the old program has stopped listening and still holds the lock while
    // it ends. A start waits for it, takes the folder once it is let go, and never while it is held.
    struct Case { const char* name; int letGoAfterMs; SingleInstance::Claim claim; };
    for (const Case& c : {Case{"lets go within the wait", 600, SingleInstance::Claim::primary},
                          Case{"holds on past the wait", -1, SingleInstance::Claim::closing}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SingleInstance ending(dir.path());
        ASSERT_EQ(ending.claim(), SingleInstance::Claim::primary);
        ending.listen();
        ending.stopListening();
        OtherStart later(dir.path(), {std::chrono::milliseconds(c.letGoAfterMs < 0 ? 800 : 10000)});
        if (c.letGoAfterMs >= 0) {
            QTest::qWait(c.letGoAfterMs); // the old program's end: the case, not a wait for the result
            EXPECT_FALSE(later.finished()) << "gave up or took over while the old program was ending";
            ending.release();
        }
        EXPECT_EQ(later.result(), c.claim);
    }
}

TEST(SingleInstance, AKnockBeforeTheFirstListensIsAnsweredOnceItDoes)
{
    // The first start takes the folder before its window's platform loads: a second start that
    // comes meanwhile waits for the answer instead of taking the folder or ending unheard.
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::primary);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    OtherStart second(dir.path(), {std::chrono::seconds(10)});
    QTest::qWait(400); // the first start's loading
    EXPECT_FALSE(second.finished());
    first.listen();
    EXPECT_EQ(second.result(), SingleInstance::Claim::secondary);
    EXPECT_TRUE(waitUntil([&] { return raised.count() == 1; }));
}
