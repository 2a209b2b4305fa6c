#pragma once
#include "platform/private_files.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <exception>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvel::test {

// A co-worker of the clerk's group: another system account (nobody) in the clerk's group where the
// test runs as root, as CI does; elsewhere the test cannot take another account and plants as itself.
inline bool co_worker_is_another_account() { return ::geteuid() == 0; }

// The clerk as an account of its own (where the test runs as root), in the same group: root may
// open whatever the modes say, which hides what a co-worker's file does to the clerk's program.
constexpr uid_t kClerkAccount = 65533;

namespace co_worker_detail {
inline void become(uid_t account) {
    const gid_t group = ::getegid();
    if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(account) != 0) ::_exit(2);
}
inline void become_co_worker() { become(65534); }
} // namespace co_worker_detail

// Turns this process (a child of the test's) into the clerk's account; only where the test runs as root.
inline void become_clerk() { co_worker_detail::become(kClerkAccount); }

// A process of the clerk's account (where the test runs as root; of the test's own otherwise) in
// group mode, running `work`; clerk_ended_well tells whether it returned true. What it throws is
// printed and counts as false.
inline pid_t start_as_clerk(const std::function<bool()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (co_worker_is_another_account()) become_clerk();
        set_data_sharing(DataSharing::Group);
        apply_private_umask();
        bool ok = false;
        try {
            ok = work();
        } catch (const std::exception& e) {
            ::fprintf(stderr, "%s\n", e.what());
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    return pid;
}

inline bool clerk_ended_well(pid_t pid) {
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool run_as_clerk(const std::function<bool()>& work) { return clerk_ended_well(start_as_clerk(work)); }

// Runs `plant` as the co-worker (in a child process of that account, or here); true when it returned true.
inline bool as_co_worker(const std::function<bool()>& plant) {
    if (!co_worker_is_another_account()) return plant();
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        co_worker_detail::become_co_worker();
        ::_exit(plant() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The co-worker running `swap` over and over in a process of its own, until the object ends.
class CoWorkerRacer {
public:
    explicit CoWorkerRacer(const std::function<void()>& swap) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        if (co_worker_is_another_account()) co_worker_detail::become_co_worker();
        for (;;) swap();
    }
    ~CoWorkerRacer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    CoWorkerRacer(const CoWorkerRacer&) = delete;
    CoWorkerRacer& operator=(const CoWorkerRacer&) = delete;
    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// The co-worker's link to `target` beside the entry `path` ("<path>.odkaz"), planted when the object
// is made; `exchange` swaps the two names once, the link planted again where the clerk removed it
// (a CoWorkerRacer calls it over and over).
class ExchangedForLink {
public:
    ExchangedForLink(const QString& path, const QString& target)
        : path_(QFile::encodeName(path)), link_(QFile::encodeName(path + QStringLiteral(".odkaz"))),
          target_(QFile::encodeName(target)) {
        planted_ = as_co_worker([&] { return ::symlink(target_.constData(), link_.constData()) == 0; });
    }
    bool planted() const { return planted_; }
    void exchange() const {
        ::symlink(target_.constData(), link_.constData());
        ::renameat2(AT_FDCWD, path_.constData(), AT_FDCWD, link_.constData(), RENAME_EXCHANGE);
    }
    // The same only while the folder at either name holds `inside` (a change's maker's record: its
    // staging folder made and taken); otherwise an emptied folder left aside is removed, so that
    // the link goes there again.
    void exchange_while_holding(const char* inside) const {
        if (::access((path_ + '/' + inside).constData(), F_OK) == 0 || ::access((link_ + '/' + inside).constData(), F_OK) == 0)
            exchange();
        else
            ::rmdir(link_.constData());
    }

private:
    QByteArray path_, link_, target_;
    bool planted_ = false;
};

// An office for the attacks: the test's folder open to the clerk's group, a data root the group
// writes, and the clerk's home (a fake HOME inside the test's folder) with its files and modes.
class SharedOffice {
public:
    SharedOffice() {
        ::chmod(QFile::encodeName(temp_.path()).constData(), 0770);
        data_ = temp_.mkdir(QStringLiteral("data"));
        ::chmod(QFile::encodeName(data_).constData(), 0770);
        home_ = temp_.mkdir(QStringLiteral("home"));
        ::chmod(QFile::encodeName(home_).constData(), 0755);
        temp_.write(QStringLiteral("home/.bashrc"), bashrc());
        ::chmod(QFile::encodeName(bashrc_path()).constData(), 0644);
        temp_.write(QStringLiteral("home/.ssh/id_rsa"), "klic uredniky");
        ::chmod(QFile::encodeName(temp_.file(QStringLiteral("home/.ssh"))).constData(), 0700);
        ::chmod(QFile::encodeName(temp_.file(QStringLiteral("home/.ssh/id_rsa"))).constData(), 0600);
    }
    const TempFolder& temp() const { return temp_; }
    QString data() const { return data_; }
    QString home() const { return home_; }
    QString bashrc_path() const { return QDir(home_).filePath(QStringLiteral(".bashrc")); }
    static QByteArray bashrc() { return "alias ll='ls -l'\n"; }

    // A folder of the data root the group writes, as the firm's folders are in group mode.
    QString group_folder(const QString& relative) const {
        const QString path = temp_.mkdir(QStringLiteral("data/") + relative);
        for (QString folder = path; folder != data_; folder = QFileInfo(folder).path())
            ::chmod(QFile::encodeName(folder).constData(), 0770);
        return path;
    }

    // Whether the clerk's home holds its files with their modes and contents, and nothing new.
    bool home_untouched() const {
        struct stat info {};
        const auto mode = [&](const QString& relative) {
            return ::lstat(QFile::encodeName(QDir(home_).filePath(relative)).constData(), &info) == 0
                       ? int(info.st_mode & 07777)
                       : -1;
        };
        return mode(QString()) == 0755 && mode(QStringLiteral(".bashrc")) == 0644 && mode(QStringLiteral(".ssh")) == 0700 &&
               mode(QStringLiteral(".ssh/id_rsa")) == 0600 && temp_.read(QStringLiteral("home/.bashrc")) == bashrc() &&
               temp_.read(QStringLiteral("home/.ssh/id_rsa")) == "klic uredniky" &&
               QDir(home_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) ==
                   QStringList({QStringLiteral(".bashrc"), QStringLiteral(".ssh")});
    }

private:
    TempFolder temp_;
    QString data_;
    QString home_;
};

} // namespace morvel::test
