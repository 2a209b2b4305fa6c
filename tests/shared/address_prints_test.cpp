#include "address_book_fixture.h"
#include "platform/report/report_document.h"
#include "platform/store/table_cursor.h"
#include "shared/widgets/address_book/address_prints.h"
#include "shared/core/address_book/address_query.h"
#include "shared/widgets/grid_helpers/template_print.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

using test::AddressBookFixture;

struct Rendered {
    int pages = 0;
    QStringList texts; // every printed item text, in order
};

Rendered render(const QString& report_name, const report::DataSources& sources) {
    report::ReportDocument doc(load_named_template(report_name), sources);
    doc.run_to_end();
    Rendered r;
    r.pages = doc.page_count();
    for (const report::BandInstance& band : doc.instances())
        for (int i = 0; i < int(band.items.size()); ++i)
            r.texts << doc.item_text(band, i);
    // Every page paints.
    for (int page = 0; page < doc.page_count(); ++page)
        EXPECT_FALSE(doc.page_image(page, 30).isNull());
    return r;
}

TEST(AddressPrints, EachPrintRendersTheListedPartners) {
    AddressBookFixture f;
    f.add(1, "Alfa s.r.o.", "Praha", "27074358");
    f.add(2, "Beta a.s.", "Brno");
    f.add(3, "Gama v.o.s.", "Cheb");
    store::TableCursor list(f.db, address_table);
    apply_address_filter(list, {"a", {}, AddressOrder::Number});

    const Rendered overview = render("uc_adresar.fr3", address_print_sources(list));
    EXPECT_EQ(overview.pages, 1);
    EXPECT_TRUE(overview.texts.contains("Přehled adres"));
    EXPECT_TRUE(overview.texts.contains("Gama v.o.s."));
    EXPECT_TRUE(overview.texts.contains("27074358"));
    EXPECT_TRUE(overview.texts.contains("Počet adres: 3"));

    for (const AddressPrintForm& form : address_print_forms()) {
        if (!form.all_or_current) continue;
        SCOPED_TRACE(form.report_name.toStdString());
        const Rendered all = render(form.report_name, address_print_sources(list));
        EXPECT_EQ(all.pages, 3); // one envelope a partner
        EXPECT_TRUE(all.texts.contains("110 00  Brno"));
        const Rendered one = render(form.report_name, address_print_sources(list, 2));
        EXPECT_EQ(one.pages, 1);
        EXPECT_TRUE(one.texts.contains("Beta a.s."));
        EXPECT_FALSE(one.texts.contains("Alfa s.r.o."));
    }
}

TEST(AddressPrints, InvalidIcoListHasOnlyFilledNumbersThatFailTheCheck) {
    AddressBookFixture f;
    f.add(1, "Platné IČO", "Praha", "27074358");
    f.add(2, "Poslední číslice jiná", "Praha", "27074359");
    f.add(3, "Bez IČO", "Praha", "  ");
    f.add(4, "Krátké IČO", "Brno", "1234");
    f.add(5, "Jiná obec, chybné IČO", "Kolín", "45274216");
    store::TableCursor list(f.db, address_table);
    apply_address_filter(list, {});
    Rendered r = render("adresy_neplatna_ico.fr3", invalid_ico_sources(list));
    for (const char* listed : {"Poslední číslice jiná", "Krátké IČO", "Jiná obec, chybné IČO"})
        EXPECT_TRUE(r.texts.contains(listed)) << listed;
    for (const char* left_out : {"Platné IČO", "Bez IČO"})
        EXPECT_FALSE(r.texts.contains(left_out)) << left_out;

    // Only the partners of the address list's filter are examined.
    apply_address_filter(list, {"obec", {}, AddressOrder::Number});
    r = render("adresy_neplatna_ico.fr3", invalid_ico_sources(list));
    EXPECT_TRUE(r.texts.contains("Jiná obec, chybné IČO"));
    EXPECT_FALSE(r.texts.contains("Krátké IČO"));
}

} // namespace
} // namespace morvel
