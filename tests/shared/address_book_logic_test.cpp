#include "address_book_fixture.h"
#include "platform/store/table_cursor.h"
#include "shared/core/action_error.h"
#include "shared/core/address_book/address_entry.h"
#include "shared/core/address_book/address_query.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

using test::AddressBookFixture;

AddressEntry entry(const QString& number, const QString& name, const QString& ico = {}) {
    AddressEntry e;
    e.cislo = number;
    e.radek1 = name;
    e.ico = ico;
    e.kod_banky = e.su_od = e.au_od = e.st_od = e.su_do = e.au_do = e.st_do = "0";
    return e;
}

TEST(AddressEntry, NewPartnerTakesTheNextNumber) {
    AddressBookFixture f;
    EXPECT_EQ(new_address_entry(f.db).cislo, "1");
    EXPECT_EQ(new_address_entry(f.db).su_od, "0");
    f.add(-1, "Naše firma");
    f.add(41, "Odběratel");
    EXPECT_EQ(new_address_entry(f.db).cislo, "42");
}

TEST(AddressEntry, CheckListsEveryFault) {
    AddressBookFixture f;
    const qint64 first = f.add(1, "Alfa s.r.o.", "Praha", "27074358");
    f.add(2, "Beta a.s.", "Brno", "45274215");
    struct Case {
        AddressEntry e;
        std::optional<qint64> editing;
        QStringList faults;
    };
    AddressEntry no_bank = entry("3", "Gama");
    no_bank.kod_banky.clear();
    const Case cases[] = {
        {entry("3", "Gama", "12345679"), std::nullopt, {}},
        {entry("-1", "Vlastní firma"), std::nullopt, {}},
        {entry("2", "Gama"), std::nullopt, {"Číslo již existuje"}},
        {entry("3", "Gama", "27074358"), std::nullopt, {"IČO již existuje"}},
        {entry("3", "Ga"), std::nullopt, {"První řádek adresy alespoň 3 znaky"}},
        {entry("", "  Ga  "), std::nullopt, {"„Číslo“: Není číslo", "První řádek adresy alespoň 3 znaky"}},
        {no_bank, std::nullopt, {"„Kód banky“: Není číslo"}},
        // editing: the row keeps its own number and IČO, but cannot take another partner's number
        {entry("1", "Alfa s.r.o.", "27074358"), first, {}},
        {entry("2", "Alfa s.r.o.", "27074358"), first, {"Číslo již existuje"}},
        {entry("7", "Alfa s.r.o.", "45274215"), first, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_address_entry(f.db, c.e, c.editing), c.faults)
            << c.e.cislo.toStdString() << " " << c.e.radek1.toStdString();
}

TEST(AddressEntry, NumbersThatCannotBeStoredAreRefusedBeforeWriting) {
    AddressBookFixture f;
    f.add(5, "Alfa");
    AddressEntry e = entry("1,5", "Gama");
    EXPECT_THROW(address_values(e), ActionError);
    e = entry("6", "Gama");
    e.su_od = "99999";
    EXPECT_THROW(address_values(e), ActionError);
    e.su_od = "311";
    EXPECT_EQ(address_values(e).value("Su_od").toLongLong(), 311);
    EXPECT_EQ(address_values(e).value("Cislo").toLongLong(), 6);
    EXPECT_NO_THROW(ensure_number_free(f.db, e, std::nullopt));
    EXPECT_THROW(ensure_number_free(f.db, entry("5", "Gama"), std::nullopt), ActionError);
}

QStringList listed(store::TableCursor& cursor) {
    QStringList names;
    for (int i = 0; i < cursor.recordCount(); ++i)
        names << cursor.recordAt(i).text("Radek1");
    return names;
}

TEST(AddressQuery, FiltersMatchTypedTextAsValues) {
    AddressBookFixture f;
    f.add(3, "Čistírna Žabka", "Kolín", "12345679", "ŽABKA");
    f.add(1, "Zabka servis", "Brno", "12388888");
    f.add(2, "Alfa 100% s.r.o.", "Praha", "45274215", "Alfa");
    f.add(4, "O'Brien", "Cheb", "99912300");
    store::TableCursor cursor(f.db, address_table);
    struct Case {
        AddressFilter filter;
        QStringList names;
    };
    const Case cases[] = {
        {{"žab", {}, AddressOrder::Number}, {"Čistírna Žabka"}}, // any letter case, diacritics differ
        {{"ZAB", {}, AddressOrder::Number}, {"Zabka servis"}},
        {{"alfa", {}, AddressOrder::Number}, {"Alfa 100% s.r.o."}}, // short name too
        {{"100%", {}, AddressOrder::Number}, {"Alfa 100% s.r.o."}},
        {{"0%", {}, AddressOrder::Number}, {"Alfa 100% s.r.o."}},
        {{"o'b", {}, AddressOrder::Number}, {"O'Brien"}},
        {{{}, "123", AddressOrder::Number}, {"Zabka servis", "Čistírna Žabka"}}, // the IČO begins with it
        {{"a", "123", AddressOrder::Name}, {"Čistírna Žabka", "Zabka servis"}},  // both conditions, by name
        {{{}, {}, AddressOrder::Town}, {"Zabka servis", "O'Brien", "Čistírna Žabka", "Alfa 100% s.r.o."}},
        {{{}, {}, AddressOrder::Unsorted}, {"Čistírna Žabka", "Zabka servis", "Alfa 100% s.r.o.", "O'Brien"}},
    };
    for (const Case& c : cases) {
        apply_address_filter(cursor, c.filter);
        EXPECT_EQ(listed(cursor), c.names)
            << c.filter.name.toStdString() << "|" << c.filter.ico.toStdString();
    }
}

TEST(AddressQuery, PickerSearchesNameTownIcoAndShortName) {
    AddressBookFixture f;
    f.add(1, "Alfa", "Nové Město", "27074358");
    f.add(2, "Beta", "Staré Město", "45274215");
    f.add(3, "Gama", "Kolín", {}, "MĚSTSKÝ");
    f.db.insert(address_table, {{"Cislo", 4}}); // a row with nothing to show
    store::TableCursor cursor(f.db, address_table);
    const std::pair<QString, QStringList> cases[] = {
        {" město ", {"Alfa", "Beta"}},
        {"MĚST", {"Alfa", "Beta", "Gama"}},
        {"4527", {"Beta"}},
        {"", {"Alfa", "Beta", "Gama"}},
        {"%", {}},
    };
    for (const auto& [text, names] : cases) {
        apply_address_search(cursor, text);
        EXPECT_EQ(listed(cursor), names) << text.toStdString();
    }
}

} // namespace
} // namespace morvel
