#pragma once
#include "shared/core/https_get.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

namespace morvel::launcher {

// The version file's text as a build number: decimal digits with blanks around them; nothing
// for anything else.
std::optional<int> parse_version_text(const QByteArray& reply);

// The news file as plain text: UTF-8, or windows-1250 when it is no valid UTF-8.
QString news_text(const QByteArray& reply);

QString version_file_url(const QString& server);
QString news_file_url(const QString& server);
// The setup program of an announced build, in the same server folder.
QString setup_file_url(const QString& server, int build);

// What the version label shows after a reply.
struct VersionVerdict {
    bool hide = false;       // the reply was no number
    bool newer = false;      // a newer build is offered as a link
    QString caption;
    QString download_url;
};
VersionVerdict judge_version(const std::optional<int>& announced, const QString& server, int own_build);

// Fetches the version and the news file from the update server; each reply comes on its own.
// An empty server address switches the check off: nothing is fetched and nothing reported.
class UpdateChecker : public QObject {
    Q_OBJECT
public:
    explicit UpdateChecker(QObject* parent = nullptr);
    void set_server(const QString& server, const QString& ca_file);
    QString server() const { return server_; }
    // Starts both fetches; false when the check is off.
    bool check();

signals:
    // Nothing when the file could not be fetched or held no number.
    void version_replied(std::optional<int> build);
    // Empty when the file could not be fetched.
    void news_replied(const QString& text);

private:
    QString server_;
    FetchOptions options_;
    HttpsFetch version_fetch_;
    HttpsFetch news_fetch_;
};

} // namespace morvel::launcher
