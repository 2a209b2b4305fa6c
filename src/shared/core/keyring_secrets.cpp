#include "shared/core/keyring_secrets.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <qt6keychain/keychain.h>

namespace morvel {

namespace {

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

SecretStore::SecretStore(QString service, int timeout_ms) : service_(std::move(service)), timeout_ms_(timeout_ms) {}

std::optional<QString> SecretStore::read(const QString& key) {
    if (const auto kept = in_memory_.constFind(key); kept != in_memory_.constEnd()) return *kept;
    if (keyring_missing_) return std::nullopt;
    const KeyringRead read = read_keyring_secret(service_, key, timeout_ms_);
    if (read.answer == KeyringAnswer::Unavailable) keyring_missing_ = true;
    if (read.answer != KeyringAnswer::Found) return std::nullopt;
    in_memory_.insert(key, read.secret);
    return read.secret;
}

bool SecretStore::write(const QString& key, const QString& secret) {
    in_memory_.insert(key, secret);
    if (keyring_missing_) return false;
    const bool stored = write_keyring_secret(service_, key, secret, timeout_ms_);
    if (!stored) keyring_missing_ = true;
    return stored;
}

SecretStore& run_secrets() {
    static SecretStore store;
    return store;
}

} // namespace morvel
