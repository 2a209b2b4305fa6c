#include "address_book_fixture.h"
#include "shared/core/address_book/register_lookup.h"
#include "shared/core/address_book/register_transfer.h"
#include "support/https_test_server.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

const QString path = "ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/";

// A reply of the register in its published shape (abridged to what a subject carries).
QByteArray found_reply(const QString& ico) {
    return QStringLiteral(R"({"ico":"%1","obchodniJmeno":"Stavební společnost Horní Dolní a synové s.r.o.",)"
                          R"("sidlo":{"kodStatu":"CZ","nazevStatu":"Česká republika","nazevObce":"Praha",)"
                          R"("nazevCastiObce":"Nové Město","nazevUlice":"Vodičkova","cisloDomovni":12,)"
                          R"("cisloOrientacni":3,"cisloOrientacniPismeno":"a","psc":11000,)"
                          R"("textovaAdresa":"Vodičkova 12/3a, Nové Město, 11000 Praha 1"},)"
                          R"("pravniForma":"112","datumVzniku":"2003-06-05","dic":"CZ%1"})")
        .arg(ico)
        .toUtf8();
}

TEST(RegisterLookup, OnlyAValidNumberGoesIntoTheAddress) {
    const RegisterSettings s{"https://registr.example/", "https://registr.example", {}};
    EXPECT_EQ(register_service_url(s, " 27074358 "),
              "https://registr.example/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/27074358");
    for (const char* bad : {"27074359", "2707435", "2707435/", "../27074358", "27074358&x=1"})
        EXPECT_TRUE(register_service_url(s, bad).isEmpty()) << bad;
    EXPECT_EQ(register_web_url(s, " 123 "), "https://registr.example/ekonomicke-subjekty?ico=123");
    EXPECT_EQ(register_web_url(s, ""), "https://registr.example/ekonomicke-subjekty");
    EXPECT_EQ(register_web_url(s, "12#x"), "https://registr.example/ekonomicke-subjekty");
}

TEST(RegisterLookup, AnswersOfTheServer) {
    test::HttpsTestServer server(test::HttpsTestServer::Mode::Replies);
    ASSERT_TRUE(server.ready());
    server.put_reply(path + "27074358", "200 OK", found_reply("27074358"));
    server.put_reply(
        path + "45274215", "404 Not Found",
        R"({"kod":"NENALEZENO","popis":"Ekonomický subjekt nebyl nalezen.","subKod":"VYSLEDEK_NENALEZEN"})");
    server.put_reply(path + "12345679", "500 Internal Server Error",
                     R"({"kod":"CHYBA_SERVERU","popis":"Chyba"})");
    server.put_reply(path + "60947845", "200 OK", "<html>Údržba</html>", "text/html");
    server.put_reply(path + "00000019", "200 OK", found_reply("27074358")); // another subject
    const RegisterSettings settings{server.base_url(), {}, server.ca_file(), 10000};

    const RegisterAnswer found = ares_lookup("27074358", settings);
    ASSERT_EQ(found.outcome, RegisterOutcome::Found) << found.message.toStdString();
    EXPECT_EQ(found.found.name, "Stavební společnost Horní Dolní a synové s.r.o.");
    EXPECT_EQ(found.found.street, "Vodičkova");
    EXPECT_EQ(found.found.house_number, "12");
    EXPECT_EQ(found.found.orientation_number, "3a");
    EXPECT_EQ(found.found.town, "Praha");
    EXPECT_EQ(found.found.town_part, "Nové Město");
    EXPECT_EQ(found.found.postcode, "11000");
    EXPECT_EQ(found.found.dic, "CZ27074358");
    EXPECT_TRUE(found.message.isEmpty());

    const std::pair<const char*, RegisterOutcome> failures[] = {
        {"45274215", RegisterOutcome::NotFound},     {"12345679", RegisterOutcome::ServerError},
        {"60947845", RegisterOutcome::BadReply},     {"00000019", RegisterOutcome::BadReply},
        {"2707435", RegisterOutcome::InvalidNumber},
    };
    for (const auto& [ico, outcome] : failures) {
        const RegisterAnswer a = ares_lookup(ico, settings);
        EXPECT_EQ(a.outcome, outcome) << ico << ": " << a.message.toStdString();
        EXPECT_FALSE(a.message.isEmpty()) << ico;
        EXPECT_TRUE(a.found.name.isEmpty()) << ico;
    }
    EXPECT_TRUE(ares_lookup("45274215", settings).message.contains("45274215"));

    // Certificates stay checked: without the test authority the server is not trusted.
    EXPECT_EQ(ares_lookup("27074358", {server.base_url(), {}, {}, 10000}).outcome,
              RegisterOutcome::Unreachable);
}

TEST(RegisterLookup, UnreachableServerSaysSo) {
    quint16 port = 0;
    {
        test::HttpsTestServer gone; // a port that was free and is closed again
        port = QUrl(gone.base_url()).port();
    }
    const RegisterAnswer a =
        ares_lookup("27074358", {QString("https://127.0.0.1:%1").arg(port), {}, {}, 5000});
    EXPECT_EQ(a.outcome, RegisterOutcome::Unreachable);
    EXPECT_TRUE(a.message.startsWith("Registr ARES není dostupný")) << a.message.toStdString();
}

TEST(RegisterTransfer, BuildsTheDetailLines) {
    RegisterFound f;
    f.name = "Stavební společnost Horní Dolní a synové s.r.o.";
    f.street = "Vodičkova";
    f.house_number = "12";
    f.orientation_number = "3a";
    f.town = "Praha";
    f.town_part = "Nové Město";
    f.postcode = "11000";
    f.dic = "CZ27074358";
    const AddressLines kept{"Starý název", "Starý dodatek", "Stará 1", "Stará obec", "999 99", "CZ1"};

    AddressLines l = transfer_register_values(f, default_register_choice(f), kept);
    EXPECT_EQ(l.name, "Stavební společnost Horní Doln");
    EXPECT_EQ(l.name.size(), 30);
    EXPECT_EQ(l.addition, "í a synové s.r.o.");
    EXPECT_EQ(l.street, "Vodičkova 12/3a");
    EXPECT_EQ(l.town, "Praha, Nové Město");
    EXPECT_EQ(l.postcode, "110 00");
    EXPECT_EQ(l.dic, "CZ27074358");

    f.name = QString(30, 'N');
    EXPECT_EQ(transfer_register_values(f, default_register_choice(f), kept).addition, "");
    f.name = QString(30, 'N') + "X";
    EXPECT_EQ(transfer_register_values(f, default_register_choice(f), kept).addition, "X");

    // A village: no street, the part of town and the house number.
    RegisterFound village;
    village.town = "Lhota";
    village.town_part = "Dolní Lhota";
    village.house_number = "27";
    RegisterChoice c = default_register_choice(village);
    l = transfer_register_values(village, c, kept);
    EXPECT_EQ(l.street, "Dolní Lhota 27");
    EXPECT_EQ(l.town, "Lhota, Dolní Lhota");
    EXPECT_EQ(l.name, kept.name); // nothing found, nothing ticked
    EXPECT_EQ(l.dic, kept.dic);

    // The part of town that equals the town is not ticked, so the town is not doubled.
    village.town_part = "Lhota";
    c = default_register_choice(village);
    EXPECT_FALSE(c.town_part);
    l = transfer_register_values(village, c, kept);
    EXPECT_EQ(l.town, "Lhota");
    EXPECT_EQ(l.street, "Lhota 27");

    // Unticked values keep the fields.
    l = transfer_register_values(f, RegisterChoice{}, kept);
    EXPECT_EQ(l.street, kept.street);
    EXPECT_EQ(l.postcode, kept.postcode);
}

} // namespace
} // namespace morvel
