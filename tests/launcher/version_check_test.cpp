#include "launcher/main_window.h"
#include "launcher/version_check.h"
#include "support/https_test_server.h"
#include "launcher_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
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

TEST(VersionCheck, MainWindowShowsVersionAndNews) {
    HttpsTestServer server;
    ASSERT_TRUE(server.ready());
    TempFolder install;
    TempFolder home;
    install.write("Morvel.ini", ("[data]\nroot=" + home.file("data") + "\n[Aktualizace]\nserver=" + server.base_url() +
                                 "\nca_soubor=" + server.ca_file() + "\n")
                                    .toUtf8());
    server.put("soubory/m7verze.txt", "341");
    server.put("soubory/m7info.txt", "!Pozor, uzávěrka");
    MainWindow window({{install.path(), home.path()}, {}, {}});
    auto* label = window.findChild<QLabel*>("lbVerze");
    auto* info = window.findChild<QPlainTextEdit*>("scInfo");
    auto* pages = window.findChild<QTabWidget*>("PageControl1");
    ASSERT_TRUE(label && info && pages);
    EXPECT_EQ(label->text(), "Zjišťuji dostupnost nové verze...");
    EXPECT_FALSE(pages->isVisibleTo(&window));

    int versions = 0;
    int news = 0;
    QObject::connect(window.update_checker(), &UpdateChecker::version_replied, [&] { ++versions; });
    QObject::connect(window.update_checker(), &UpdateChecker::news_replied, [&] { ++news; });
    const auto replied = [&] { return morvel::test::wait_until([&] { return versions > 0 && news > 0; }); };
    window.show();  // the first check runs at once
    ASSERT_TRUE(replied());
    EXPECT_EQ(label->text(), "Ke stažení je nová verze 341.");
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(window.download_url(), server.base_url() + "/soubory/setup_morvel7_341.exe");
    EXPECT_TRUE(pages->isVisibleTo(&window));
    EXPECT_EQ(info->toPlainText(), "!Pozor, uzávěrka");
    EXPECT_TRUE(info->styleSheet().contains("red"));

    server.put("soubory/m7verze.txt", "abc");
    server.put("soubory/m7info.txt", "");
    versions = news = 0;
    window.update_checker()->check();
    ASSERT_TRUE(replied());
    EXPECT_FALSE(label->isVisibleTo(&window));
    EXPECT_FALSE(pages->isVisibleTo(&window));

    server.put("soubory/m7verze.txt", "340");
    versions = news = 0;
    window.update_checker()->check();
    ASSERT_TRUE(replied());
    EXPECT_EQ(label->text(), "Váš program je aktuální.");
    EXPECT_FALSE(label->isVisibleTo(&window));  // a hidden label stays hidden
    EXPECT_TRUE(window.download_url().isEmpty());
    window.hide();
}
