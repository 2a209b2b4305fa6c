#include "launcher/core/updates/version_check.h"
#include "support/https_test_server.h"
#include "launcher/launcher_fixture.h"

#include <gtest/gtest.h>

using namespace morvel::launcher;
using morvel::test::HttpsTestServer;
using morvel::test::TempFolder;

TEST(VersionCheck, VersionTextAndVerdict) {
    EXPECT_EQ(parse_version_text("341"), 341);
    EXPECT_EQ(parse_version_text(" 341\r\n"), 341);
    EXPECT_EQ(parse_version_text("\xEF\xBB\xBF" "342"), 342);
    for (const char* bad : {"abc", "", "34 1", "341a", "-5", "99999999999"})
        EXPECT_FALSE(parse_version_text(bad).has_value()) << bad;

    const QString server = "https://aktualizace.example/";
    const VersionVerdict newer = judge_version(341, server, 340);
    EXPECT_TRUE(newer.newer);
    EXPECT_EQ(newer.caption, "Ke stažení je nová verze 341.");
    EXPECT_EQ(newer.download_url, "https://aktualizace.example/soubory/setup_morvel7_341.exe");
    for (int build : {340, 12}) {
        const VersionVerdict current = judge_version(build, server, 340);
        EXPECT_FALSE(current.newer);
        EXPECT_FALSE(current.hide);
        EXPECT_EQ(current.caption, "Váš program je aktuální.");
    }
    EXPECT_TRUE(judge_version(std::nullopt, server, 340).hide);
    EXPECT_EQ(news_text("P\xF8" "ekladov\xE1 chyba"), "Překladová chyba");  // windows-1250
}

namespace {

// Waits for one reply of each kind.
struct Replies {
    std::optional<int> version;
    QString news;
    bool version_came = false;
    bool news_came = false;
};

Replies check_once(UpdateChecker& checker) {
    Replies replies;
    auto a = QObject::connect(&checker, &UpdateChecker::version_replied, [&](std::optional<int> build) {
        replies.version = build;
        replies.version_came = true;
    });
    auto b = QObject::connect(&checker, &UpdateChecker::news_replied, [&](const QString& text) {
        replies.news = text;
        replies.news_came = true;
    });
    if (checker.check()) morvel::test::wait_until([&] { return replies.version_came && replies.news_came; });
    QObject::disconnect(a);
    QObject::disconnect(b);
    return replies;
}

} // namespace

TEST(VersionCheck, FetchesOverVerifiedHttpsOnly) {
    HttpsTestServer server;
    ASSERT_TRUE(server.ready());
    server.put("soubory/m7verze.txt", "341\n");
    server.put("soubory/m7info.txt", "Nová sazba DPH od 1. 1.");
    UpdateChecker checker;

    checker.set_server(server.base_url(), server.ca_file());
    Replies trusted = check_once(checker);
    ASSERT_TRUE(trusted.version_came && trusted.news_came);
    EXPECT_EQ(trusted.version, 341);
    EXPECT_EQ(trusted.news, "Nová sazba DPH od 1. 1.");

    // The test certificate is not trusted without its CA file, nor valid for another host name.
    for (const auto& [base, ca] : {std::pair{server.base_url(), QString()},
                                   std::pair{server.base_url("localhost"), server.ca_file()}}) {
        checker.set_server(base, ca);
        const Replies refused = check_once(checker);
        ASSERT_TRUE(refused.version_came && refused.news_came) << base.toStdString();
        EXPECT_FALSE(refused.version.has_value()) << base.toStdString();
        EXPECT_TRUE(refused.news.isEmpty());
    }

    checker.set_server("", "");
    EXPECT_FALSE(checker.check());  // no address: no check
}
