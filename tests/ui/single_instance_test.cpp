/*
 * Tests the rule of one running instance per executable against real lock files and Unix sockets
 * in a temporary folder. A test holds the first SingleInstance on its own thread and runs a rival
 * through SecondStart on another, while WaitForActivation turns the event loop that lets the first
 * answer. The rival's results are read after its thread is joined, so the loop has to run before
 * the rival is asked for them. Other tests plant leftovers where the lock or socket belongs, or
 * change owners and modes, and then check who becomes primary.
 */
#include "ui/shell/single_instance.h"

#include "core/private_folder.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QSysInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace listora::test {
namespace {

QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// A second start of the program: runs on a thread of its own, since it waits for the running instance's
// confirmation, which that instance gives from this thread's event loop.
class SecondStart {
public:
    // The instance is built, used and destroyed inside the thread, so a lock it wins is released
    // when the lambda ends; what the test needs is copied into the members first.
    SecondStart(const QString& executable, const QString& folder)
        : m_thread([this, executable, folder] {
              SingleInstance instance(executable, folder);
              m_primary = instance.TryBecomePrimary();
              m_confirmed = instance.ActivationConfirmed();
              m_problem = instance.Problem();
          }) {}
    // A test that leaves early through a failed ASSERT still joins here; destroying a joinable
    // std::thread would end the whole process.
    ~SecondStart() { Finish(); }

    // May be called repeatedly: after the first join the thread is no longer joinable and the call
    // does nothing. The getters rely on this, as each of them calls it before reading.
    void Finish() {
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    bool BecamePrimary() {
        Finish();
        return m_primary;
    }
    bool Confirmed() {
        Finish();
        return m_confirmed;
    }
    QString Problem() {
        Finish();
        return m_problem;
    }

private:
    // Starts as the opposite of what a second start should report, so a thread that stored nothing
    // would fail the tests that expect false.
    std::atomic<bool> m_primary = true;
    std::atomic<bool> m_confirmed = false;
    // A plain QString is enough although another thread writes it, because Problem() joins that
    // thread before reading.
    QString m_problem;
    // Has to stay the last member: members are initialised in order of declaration, and the thread
    // writes to the ones above as soon as it starts.
    std::thread m_thread;
};

// Runs the event loop until the instance is asked to come forward or the time is up.
bool WaitForActivation(SingleInstance& instance, int timeoutMs) {
    QEventLoop loop;
    bool asked = false;
    // With the loop as context object, the connection ends when the loop is destroyed, so a later
    // signal can't reach the captured locals.
    QObject::connect(&instance, &SingleInstance::activationRequested, &loop, [&] {
        asked = true;
        loop.quit();
    });
    // Quits the loop without setting asked, so running out of time returns false. The loop is the
    // context here too, which drops the timer if the activation came first.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return asked;
}

// A pid that no process has any more.
qint64 DeadPid() {
    // The child exits at once and waitpid reaps it. Unreaped, it would stay a zombie and its
    // number would still count as taken.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// What a crash leaves of a listening socket: its file, with nobody behind it.
void LeaveStaleSocket(const QString& path) {
    // bind creates the socket's file and close leaves it in place, as no unlink follows. Since
    // listen is not called, a connection to the path is refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    // The address was zeroed above, so the bytes copied next are followed by a terminating null.
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // ASSERT returns from this helper alone, not from the calling test; the test goes on with the
    // failure recorded.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

// Gives each test a fresh folder with a real file standing for the program and the path of a lock
// folder. That folder is not created here, so a test can prepare it first or leave it to
// SingleInstance.
class SingleInstanceTest : public ::testing::Test {
protected:
    SingleInstanceTest() {
        executable = Q(folder.WriteFile("listora", "program"));
        locks = Q(folder.Path() / "run");
    }

    TempDir folder;
    QString executable;
    QString locks;
};

TEST_F(SingleInstanceTest, ASecondStartBringsTheFirstForwardAndEnds) {
    {
        SingleInstance first(executable, locks);
        ASSERT_TRUE(first.TryBecomePrimary());
        EXPECT_TRUE(first.IsPrimary());
        EXPECT_TRUE(QFile::exists(first.LockFilePath()));

        // Declared after first, so it is joined and destroyed before first gives up the lock at
        // the end of the block.
        SecondStart second(executable, locks);
        EXPECT_TRUE(WaitForActivation(first, 10000));
        // Asked after the loop has run: joining earlier would block the thread that has to give
        // the confirmation.
        EXPECT_FALSE(second.BecamePrimary());
        EXPECT_TRUE(second.Confirmed());
    }
    // Once the first has ended, the next start runs.
    SingleInstance next(executable, locks);
    EXPECT_TRUE(next.TryBecomePrimary());
}

TEST_F(SingleInstanceTest, ALockAndSocketLeftByACrashAreTakenOver) {
    // Serves to learn the lock and socket paths; it doesn't try to become primary, so it holds
    // nothing.
    SingleInstance probe(executable, locks);
    ASSERT_TRUE(std::filesystem::create_directories(locks.toStdString()));
    QFile lock(probe.LockFilePath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Three lines: the dead process's number, this program's name and this machine's name. With
    // name and host matching, the dead number is what marks the lock as abandoned.
    lock.write(QByteArray::number(DeadPid()) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();
    LeaveStaleSocket(probe.ServerName());

    SingleInstance first(executable, locks);
    ASSERT_TRUE(first.TryBecomePrimary());
    SecondStart second(executable, locks);
    EXPECT_TRUE(WaitForActivation(first, 10000)) << "the stale socket was replaced by a listening one";
    EXPECT_FALSE(second.BecamePrimary());
}

TEST_F(SingleInstanceTest, OnlyTheSameExecutableIsTheSameInstance) {
    std::filesystem::create_directories(folder.Path() / "bin");
    const QString elsewhere = Q(folder.WriteFile("bin/listora", "program"));
    const QString otherEdition = Q(folder.WriteFile("planora", "program"));
    // Goes into bin and back out, so the text differs from executable while the file is the same.
    // The folder bin has to exist for the path to resolve.
    const QString sameByAnotherPath = Q(folder.Path() / "bin" / ".." / "listora");
    std::filesystem::create_symlink(folder.Path() / "listora", folder.Path() / "link");
    const QString sameByALink = Q(folder.Path() / "link");

    const struct {
        QString other;
        bool same;
    } cases[] = {{elsewhere, false}, {otherEdition, false}, {sameByAnotherPath, true}, {sameByALink, true}};
    // Compares keys alone, without taking locks: a copy and a differently named program must
    // differ from executable, while the detour and the link must match it.
    for (const auto& c : cases) {
        EXPECT_EQ(SingleInstance::KeyFor(c.other) == SingleInstance::KeyFor(executable), c.same)
            << c.other.toStdString();
    }

    // The three objects live to the end of the test, so their locks are held together in one
    // folder. The copy has the same file name as the first and still gets a lock of its own.
    SingleInstance first(executable, locks);
    SingleInstance copy(elsewhere, locks);
    SingleInstance edition(otherEdition, locks);
    EXPECT_TRUE(first.TryBecomePrimary());
    EXPECT_TRUE(copy.TryBecomePrimary());
    EXPECT_TRUE(edition.TryBecomePrimary());
}

TEST_F(SingleInstanceTest, NamesAreShortAndLiveInTheLockFolder) {
    SingleInstance instance(executable, locks);
    EXPECT_TRUE(instance.Key().startsWith(QStringLiteral("listora-")));
    // The prefix "listora-" takes 8 characters, which leaves 16 for the part that tells
    // executables apart.
    EXPECT_EQ(instance.Key().size(), 24);
    EXPECT_EQ(instance.LockFilePath(), locks + QLatin1Char('/') + instance.Key() + QStringLiteral(".lock"));
    EXPECT_EQ(instance.ServerName(), locks + QLatin1Char('/') + instance.Key() + QStringLiteral(".socket"));

    // A folder too deep for a socket's path: the socket goes to a private folder of the temporary folder.
    SingleInstance deep(executable, locks + QLatin1Char('/') + QString(120, QLatin1Char('d')));
    // The user's number is part of the folder's name, which keeps users apart in the shared
    // temporary folder.
    EXPECT_EQ(deep.ServerName(), QDir::tempPath() + QStringLiteral("/listora-%1/").arg(::getuid()) + deep.Key() +
                                     QStringLiteral(".socket"));
    ASSERT_TRUE(deep.TryBecomePrimary());
    // Checked after TryBecomePrimary, by which time the folder must exist and be private.
    EXPECT_TRUE(IsPrivateFolder(QFileInfo(deep.ServerName()).absolutePath().toStdString()));
}

// Plants a different leftover in each round and expects the first start to win in spite of it,
// with a lock that then really keeps a second start out. The live process's number shows that a
// number alone doesn't count as a holder, and the pipe would block a plain one-way open until
// somebody opened its other end.
TEST_F(SingleInstanceTest, WhateverIsLeftAtTheLocksPlaceIsTakenOver) {
    const std::filesystem::path outside = folder.WriteFile("outside.txt", "keep me");
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> leave;
    } cases[] = {
        {"an empty file", [](const auto& path) { std::ofstream{path}; }},
        {"garbage", [](const auto& path) { std::ofstream{path} << "\x01\x02 not a lock at all\n\n\n"; }},
        {"a live process's number", [](const auto& path) { std::ofstream{path} << ::getppid() << "\nlistora\n"; }},
        {"a folder",
         [](const auto& path) {
             // The folder has contents, so a plain rmdir would not be enough to clear it away.
             std::filesystem::create_directories(path / "inside");
             std::ofstream{path / "inside" / "file"};
         }},
        {"a link to a file elsewhere",
         [&outside](const auto& path) { std::filesystem::create_symlink(outside, path); }},
        {"a pipe", [](const auto& path) { ::mkfifo(path.c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Begins each round without a lock folder. The link of an earlier round is removed as a
        // link, so its target stays.
        std::filesystem::remove_all(locks.toStdString());
        SingleInstance probe(executable, locks);
        ASSERT_TRUE(std::filesystem::create_directories(locks.toStdString()));
        c.leave(probe.LockFilePath().toStdString());

        SingleInstance first(executable, locks);
        ASSERT_TRUE(first.TryBecomePrimary());
        SecondStart second(executable, locks);
        EXPECT_TRUE(WaitForActivation(first, 10000));
        EXPECT_FALSE(second.BecamePrimary()) << "the taken-over lock holds";
        // The taken-over link pointed at this file; writing or truncating through the link would
        // have changed it.
        EXPECT_EQ(TempDir::ReadFile(outside.string()), "keep me");
    }
}

TEST_F(SingleInstanceTest, TheLockFolderIsMadePrivate) {
    // The mode is set by a separate chmod because the umask would trim one given at creation. The
    // folder then starts out writable for everybody, and becoming primary has to narrow it.
    ASSERT_TRUE(std::filesystem::create_directories(locks.toStdString()));
    ::chmod(locks.toLocal8Bit().constData(), 0777);
    SingleInstance first(executable, locks);
    ASSERT_TRUE(first.TryBecomePrimary());
    EXPECT_TRUE(IsPrivateFolder(locks.toStdString()));
    struct stat info {};
    ASSERT_EQ(::stat(first.LockFilePath().toLocal8Bit().constData(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600U);
}

TEST_F(SingleInstanceTest, TheRuntimeFolderIsUsedOnlyWhenItIsTheUsersOwnAndPrivate) {
    const std::filesystem::path open = folder.Path() / "open";
    const std::filesystem::path closed = folder.Path() / "closed";
    std::filesystem::create_directories(open);
    std::filesystem::create_directories(closed);
    ::chmod(open.c_str(), 0755);
    ::chmod(closed.c_str(), 0700);
    const QString state = Q(folder.Path() / "state");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedState = qgetenv("XDG_STATE_HOME");
    // Points the fallback into the test's own folder, so the expected paths don't depend on the
    // user's home.
    qputenv("XDG_STATE_HOME", state.toLocal8Bit());
    // A private runtime folder is used as it stands, while the empty, the open (0755) and the
    // absent one lead to listora-run under the state folder.
    const struct {
        const char* runtime;
        QString expected;
    } cases[] = {
        {"", state + QStringLiteral("/listora-run")},
        {open.c_str(), state + QStringLiteral("/listora-run")},
        {closed.c_str(), Q(closed)},
        {"/no/such/folder", state + QStringLiteral("/listora-run")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtime);
        qputenv("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(SingleInstance::DefaultLockFolder(), c.expected);
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("XDG_STATE_HOME", savedState);
}

// Root can give files away, as another user's files would be found.
class OtherUsersFilesTest : public SingleInstanceTest {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test's body from running, so the chown calls below are made as
        // root.
        if (::getuid() != 0) {
            GTEST_SKIP() << "needs root to make files of another user";
        }
    }
    // Has to differ from 0, the user these tests run as.
    static constexpr uid_t kOtherUser = 65534;
};

TEST_F(OtherUsersFilesTest, AnotherUsersLockIsTakenOverAndTheirFolderIsNotUsed) {
    SingleInstance probe(executable, locks);
    ASSERT_TRUE(std::filesystem::create_directories(locks.toStdString()));
    std::ofstream{probe.LockFilePath().toStdString()} << "1\n";
    ASSERT_EQ(::chown(probe.LockFilePath().toLocal8Bit().constData(), kOtherUser, kOtherUser), 0);
    SingleInstance first(executable, locks);
    ASSERT_TRUE(first.TryBecomePrimary());
    struct stat info {};
    ASSERT_EQ(::stat(first.LockFilePath().toLocal8Bit().constData(), &info), 0);
    // Overwriting the old file would have left its owner as it was, so the user's own number shows
    // that the lock file was replaced.
    EXPECT_EQ(info.st_uid, ::getuid());

    // A lock folder of another user's: the program runs all the same, without a lock there.
    const QString theirs = Q(folder.Path() / "theirs");
    std::filesystem::create_directories(theirs.toStdString());
    ASSERT_EQ(::chown(theirs.toLocal8Bit().constData(), kOtherUser, kOtherUser), 0);
    SingleInstance inTheirs(executable, theirs);
    EXPECT_TRUE(inTheirs.TryBecomePrimary());
    // LockFilePath still names a place in their folder, but becoming primary must not have created
    // the file.
    EXPECT_FALSE(QFile::exists(inTheirs.LockFilePath()));
}

TEST_F(OtherUsersFilesTest, AnotherUsersSocketIsNotAskedAndTheStartSaysWhy) {
    SingleInstance probe(executable, locks);
    ASSERT_TRUE(MakePrivateFolder(locks.toStdString()));
    // A live holder of the lock that never listens.
    const int held = ::open(probe.LockFilePath().toLocal8Bit().constData(), O_RDWR | O_CREAT, 0600);
    // flock belongs to the open file, not to the process, so this descriptor can shut out a second
    // open of the same file from the same process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Someone else's listener at the socket's name, which would confirm any request.
    QLocalServer theirs;
    ASSERT_TRUE(theirs.listen(probe.ServerName()));
    // The owner is changed after listen has created the socket's file. The listener goes on
    // working, so ownership is the one thing that speaks against it.
    ASSERT_EQ(::chown(probe.ServerName().toLocal8Bit().constData(), kOtherUser, kOtherUser), 0);
    std::atomic<bool> asked = false;
    QObject::connect(&theirs, &QLocalServer::newConnection, &theirs, [&] { asked = true; });

    SecondStart second(executable, locks);
    EXPECT_FALSE(second.BecamePrimary());
    // The second start has been joined by now, so a connection it made would be waiting here.
    // Without this call its signal would not be delivered and the next check would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(second.Confirmed());
    EXPECT_TRUE(second.Problem().contains(QStringLiteral("already running"))) << second.Problem().toStdString();
    ::close(held);
}

} // namespace
} // namespace listora::test
