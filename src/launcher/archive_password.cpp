#include "launcher/archive_password.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace morvel::launcher {

namespace {

const QString kKey = QStringLiteral("heslo_zaloh");

// Runs a keyring job and waits for it. Every connection has the local loop as context, so a job
// that outlives the time limit reports to nobody and deletes itself when it ends.
bool finish_job(QKeychain::Job* job, int timeout_ms, const std::function<void()>& on_done) {
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        on_done();
        loop.quit();
    });
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) loop.exec();
    return finished;
}

} // namespace

KeyringRead read_keyring_secret(const QString& service, const QString& key, int timeout_ms) {
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    KeyringRead result;
    const bool finished = finish_job(job, timeout_ms, [&result, job] {
        if (job->error() == QKeychain::NoError) {
            result.answer = KeyringAnswer::Found;
            result.secret = job->textData();
        } else if (job->error() == QKeychain::EntryNotFound) {
            result.answer = KeyringAnswer::NotFound;
        }
    });
    return finished ? result : KeyringRead{};
}

bool write_keyring_secret(const QString& service, const QString& key, const QString& secret, int timeout_ms) {
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(secret);
    bool stored = false;
    return finish_job(job, timeout_ms, [&stored, job] { stored = job->error() == QKeychain::NoError; }) && stored;
}

ArchivePassword::ArchivePassword(Question ask, QString service) : ask_(std::move(ask)), service_(std::move(service)) {}

std::optional<QString> ArchivePassword::known() {
    if (in_memory_) return in_memory_;
    if (keyring_missing_) return std::nullopt;
    const KeyringRead read = read_keyring_secret(service_, kKey);
    if (read.answer == KeyringAnswer::Unavailable) {
        keyring_missing_ = true;
        return std::nullopt;
    }
    return read.answer == KeyringAnswer::Found ? read.secret : shipped_default();
}

std::optional<QString> ArchivePassword::for_backup() {
    if (auto password = known()) return password;
    std::optional<QString> answer = ask_ ? ask_() : std::nullopt;
    if (!answer || answer->isEmpty()) return std::nullopt;
    in_memory_ = answer;
    return answer;
}

bool ArchivePassword::store(const QString& password) {
    in_memory_ = password;
    if (keyring_missing_) return false;
    const bool stored = write_keyring_secret(service_, kKey, password);
    if (!stored) keyring_missing_ = true;
    return stored;
}

} // namespace morvel::launcher
