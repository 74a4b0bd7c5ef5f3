/*
 * Exercises SingleInstance with real lock files, sockets and threads in a temporary folder. The
 * first start becomes primary, and a later start of the same executable asks it to come forward,
 * waits for confirmation and gives up being primary. The confirmation needs the event loop of the
 * thread that owns the first instance, so a test must run WaitForActivation before it asks
 * SecondStart for its outcome, which joins the thread. Other tests cover what a crash leaves
 * behind and how the executable's path decides which starts belong together.
 */
#include "ui/shell/single_instance.h"

#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QSysInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include <sys/socket.h>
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
    SecondStart(const QString& executable, const QString& folder)
        : m_thread([this, executable, folder] {
              // The instance is created, used and destroyed on this thread, and the paths are
              // captured by value, so nothing here depends on the caller's strings.
              SingleInstance instance(executable, folder);
              m_primary = instance.TryBecomePrimary();
              m_confirmed = instance.ActivationConfirmed();
          }) {}
    // Destroying a thread that is still joinable ends the program, so the join must also happen
    // when a failed assertion leaves the test early.
    ~SecondStart() { Finish(); }

    // Safe to repeat: only the first call joins, so both getters and the destructor can go through
    // it.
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

private:
    // Both flags start at the opposite of what the tests expect, so a thread that never stored its
    // results would fail them.
    std::atomic<bool> m_primary = true;
    std::atomic<bool> m_confirmed = false;
    // Declared last because members are initialised in order: the thread starts running at once
    // and writes to the two flags above.
    std::thread m_thread;
};

// Runs the event loop until the instance is asked to come forward or the time is up.
bool WaitForActivation(SingleInstance& instance, int timeoutMs) {
    QEventLoop loop;
    bool asked = false;
    // The loop is the context of both the connection and the timer, so neither can reach the local
    // variables after this function returns. On a timeout the loop quits with asked still false.
    QObject::connect(&instance, &SingleInstance::activationRequested, &loop, [&] {
        asked = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return asked;
}

// A pid that no process has any more.
qint64 DeadPid() {
    // The child leaves through _exit, which skips the exit handlers and static destructors copied
    // from the test program. Waiting for it matters as well: an unreaped child would remain as a
    // zombie whose pid still exists.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// What a crash leaves of a listening socket: its file, with nobody behind it.
void LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Binding creates the socket's file, and closing the descriptor does not remove it. As listen
    // was never called, a connection to it is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

class SingleInstanceTest : public ::testing::Test {
protected:
    SingleInstanceTest() {
        executable = Q(folder.WriteFile("listora", "program"));
        // The folder is only named here, not created, so becoming primary has to work when it does
        // not exist yet.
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

        // Declared after the first instance, so on leaving the block its thread is joined before
        // the first instance is destroyed.
        SecondStart second(executable, locks);
        EXPECT_TRUE(WaitForActivation(first, 10000));
        EXPECT_FALSE(second.BecamePrimary());
        EXPECT_TRUE(second.Confirmed());
    }
    // Once the first has ended, the next start runs.
    SingleInstance next(executable, locks);
    EXPECT_TRUE(next.TryBecomePrimary());
}

TEST_F(SingleInstanceTest, ALockAndSocketLeftByACrashAreTakenOver) {
    // The probe only supplies the paths and never tries to become primary, so it holds no lock
    // itself.
    SingleInstance probe(executable, locks);
    ASSERT_TRUE(std::filesystem::create_directories(locks.toStdString()));
    QFile lock(probe.LockFilePath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock names this program and this machine, so only the dead pid shows that its owner is
    // gone.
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
    const QString sameByAnotherPath = Q(folder.Path() / "bin" / ".." / "listora");
    std::filesystem::create_symlink(folder.Path() / "listora", folder.Path() / "link");
    const QString sameByALink = Q(folder.Path() / "link");

    const struct {
        QString other;
        // All the files have the same content, so only the path decides. A detour through ".." and
        // a symbolic link both lead back to the first executable and must give its key.
        bool same;
    } cases[] = {{elsewhere, false}, {otherEdition, false}, {sameByAnotherPath, true}, {sameByALink, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(SingleInstance::KeyFor(c.other) == SingleInstance::KeyFor(executable), c.same)
            << c.other.toStdString();
    }

    SingleInstance first(executable, locks);
    SingleInstance copy(elsewhere, locks);
    SingleInstance edition(otherEdition, locks);
    // All three are primary at the same time in one lock folder, which works because each key has
    // a lock file of its own.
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

    // A folder too deep for a socket's path: the socket falls back to the system's own place.
    SingleInstance deep(executable, locks + QLatin1Char('/') + QString(120, QLatin1Char('d')));
    // A Linux socket address has room for 108 bytes of path, and the added folder name alone has
    // 120. The server name is then the bare key without any folder.
    EXPECT_EQ(deep.ServerName(), deep.Key());
}

} // namespace
} // namespace listora::test
