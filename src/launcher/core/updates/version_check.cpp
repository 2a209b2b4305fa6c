#include "launcher/core/updates/version_check.h"

#include "platform/code_page.h"

#include <QStringDecoder>

namespace morvel::launcher {

namespace {
QString server_folder(const QString& server) {
    QString base = server.trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QStringLiteral("/soubory/");
}
} // namespace

std::optional<int> parse_version_text(const QByteArray& reply) {
    QByteArray text = reply;
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    text = text.trimmed();
    if (text.isEmpty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return text.toInt();
}

QString news_text(const QByteArray& reply) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(reply);
    if (!utf8.hasError()) return text;
    return from_code_page(reply, CodePage::Windows1250);
}

QString version_file_url(const QString& server) { return server_folder(server) + QStringLiteral("m7verze.txt"); }
QString news_file_url(const QString& server) { return server_folder(server) + QStringLiteral("m7info.txt"); }
QString setup_file_url(const QString& server, int build) {
    return server_folder(server) + QStringLiteral("setup_morvel7_%1.exe").arg(build);
}

VersionVerdict judge_version(const std::optional<int>& announced, const QString& server, int own_build) {
    VersionVerdict verdict;
    verdict.hide = !announced;
    const int build = announced.value_or(0);
    if (build > own_build) {
        verdict.newer = true;
        verdict.caption = QStringLiteral("Ke stažení je nová verze %1.").arg(build);
        verdict.download_url = setup_file_url(server, build);
    } else {
        verdict.caption = QStringLiteral("Váš program je aktuální.");
    }
    return verdict;
}

UpdateChecker::UpdateChecker(QObject* parent) : QObject(parent) {
    connect(&version_fetch_, &HttpsFetch::finished, this, [this](bool ok, const QByteArray& body, const QString&) {
        emit version_replied(ok ? parse_version_text(body) : std::nullopt);
    });
    connect(&news_fetch_, &HttpsFetch::finished, this, [this](bool ok, const QByteArray& body, const QString&) {
        emit news_replied(ok ? news_text(body) : QString());
    });
}

void UpdateChecker::set_server(const QString& server, const QString& ca_file) {
    server_ = server.trimmed();
    options_.ca_file = ca_file;
}

bool UpdateChecker::check() {
    if (server_.isEmpty()) return false;
    version_fetch_.start(version_file_url(server_), options_);
    news_fetch_.start(news_file_url(server_), options_);
    return true;
}

} // namespace morvel::launcher
