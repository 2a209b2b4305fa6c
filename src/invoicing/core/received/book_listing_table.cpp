#include "invoicing/core/received/book_listing_table.h"

#include "invoicing/core/received/received_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "ledger/core/books/book_report_frame.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

const QStringList sort_columns{"Pck",        "Poradove_cislo_cislem", "cfa",      "datum_doruceni_cislem",
                               "datum_splatnosti_cislem", "fakturovano", "Zbyva", "Dodavatel",
                               "Ucet",       "Kod_banky",             "Variabilni", "Konstantni",
                               "Specificky", "Mesic_zuctovani"};

QStringList sort_order(const std::array<QString, 3>& sort) {
    QStringList columns;
    for (const QString& s : sort) {
        const int key = s.trimmed().toInt();
        if (!s.trimmed().isEmpty() && key >= 1 && key <= 14) columns << sort_columns[key - 1];
    }
    columns << QStringLiteral("Pocitadlo");
    return columns;
}

store::TableDef listing_def(const QStringList& order) {
    store::TableBuilder b(QStringLiteral("K"));
    b.autoInc("Pocitadlo")
        .smallInt("pck")
        .integer("por_cislo")
        .smallInt("rok")
        .number("Poradove_cislo_cislem")
        .number("Cfa")
        .text("Datum_doruceni", 10)
        .integer("Datum_doruceni_cislem")
        .text("Datum_splatnosti", 10)
        .integer("Datum_splatnosti_cislem")
        .number("Fakturovano")
        .number("Zbyva");
    // The supplier and payment columns as the book has them.
    const store::TableDef book = ledger::received_invoice_book_def(1);
    for (const char* name : {"Za_co", "Dodavatel", "Adr1", "Adr2", "Adr3", "Adr4", "Ucet", "Kod_banky", "Variabilni",
                             "Konstantni", "specificky"}) {
        const store::FieldDef* f = book.field(QLatin1String(name));
        f->type == store::FieldType::Text ? b.text(f->name, f->size) : b.field(f->name, f->type);
    }
    for (int k = 1; k <= payment_slots; ++k) b.text(slot_date_column(k), 10).number(slot_amount_column(k));
    b.smallInt("Mesic_zuctovani").integer("Ucetni_doklad").text("SU", 10).logical("Blok");
    b.primaryIndex(QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")});
    b.index(QStringLiteral("By_Tr1"), order, true);
    return b.build();
}

int date_number_of(DateValue date) {
    const QDate d = date.date();
    return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
}

QString empty_when_zero(qint64 value) { return value == 0 ? QString() : QString::number(value); }
QString slot_amount_text(double x) { return std::fabs(x) <= 0.001 ? QString() : format_grouped(x); }
QString remainder_text(double x) { return std::fabs(x) <= 0.001 ? QStringLiteral("...   ") : format_grouped(x); }

} // namespace

QStringList listing_fields() {
    QStringList fields{"pck",  "poradi", "cfa",  "dor",  "spl",  "fakturovano", "zbyva", "zbyva_text",
                       "za_co", "dod",   "adr1", "adr2", "adr3", "adr4",        "adresa"};
    for (int k = 1; k <= payment_slots; ++k) fields << QStringLiteral("d%1").arg(k) << QStringLiteral("k%1").arg(k);
    fields << "mesic" << "doklad" << "ucty" << "ucet" << "kod" << "vs" << "ks" << "ss" << "blok";
    return fields;
}

ListingWorkTable::ListingWorkTable(store::Database& db, const std::array<QString, 3>& sort)
    : db_(db), order_(sort_order(sort)), table_(db, listing_def(order_), QStringLiteral("K")) {}

void ListingWorkTable::append(int book, const store::Record& row) {
    const DateValue delivered = row.date("Datum_doruceni");
    const DateValue due = row.date("Datum_splatnosti");
    QVariantHash v{
        {"pck", book},
        {"por_cislo", row.integer("Por_cislo")},
        {"rok", row.integer("Rok")},
        {"Poradove_cislo_cislem", row.number("Rok") * 1000000 + row.number("Por_cislo")},
        {"Cfa", row.number("Cfa")},
        {"Datum_doruceni", delivered.toText()},
        {"Datum_doruceni_cislem", date_number_of(delivered)},
        {"Datum_splatnosti", due.toText()},
        {"Datum_splatnosti_cislem", date_number_of(due)},
        {"Fakturovano", row.number("Fakturovano")},
        {"Zbyva", row.number("Zbyva")},
        {"Mesic_zuctovani", row.integer("Mesic_zuctovani")},
        {"Ucetni_doklad", row.integer("Ucetni_doklad")},
        {"SU", zero_pad(row.integer("SU"), 3) + QLatin1Char('/') + zero_pad(row.integer("AU"), 3) + QLatin1Char(' ') +
                   zero_pad(row.integer("st"), 2)},
        {"Blok", row.logical("blok")},
    };
    for (const char* name : {"Za_co", "Dodavatel", "Adr1", "Adr2", "Adr3", "Adr4", "Ucet", "Kod_banky", "Variabilni",
                             "Konstantni", "specificky"})
        v.insert(QLatin1String(name), row.value(QLatin1String(name)));
    for (int k = 1; k <= payment_slots; ++k) {
        v.insert(slot_date_column(k), row.value(slot_date_column(k)));
        v.insert(slot_amount_column(k), row.value(slot_amount_column(k)));
    }
    db_.insert(table_.name(), v);
    ++rows_;
}

report::DataSources ListingWorkTable::sources(store::Database& ledger, ListingLayout layout, int firm_year,
                                              const QString& sort, const QString& restriction) {
    QStringList order;
    for (const QString& column : order_)
        order << column + (column == QLatin1String("Ucet") || column == QLatin1String("Variabilni") ||
                                   column == QLatin1String("Specificky")
                               ? QStringLiteral(" COLLATE CS_CI")
                               : QString());
    auto lines = std::make_shared<report::MemoryDataset>(listing_fields());
    store::Query q = db_.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table_.name(), order.join(QStringLiteral(", "))));
    const bool full = layout == ListingLayout::Full;
    while (q.next()) {
        const store::Record r = q.record();
        QVariantList row{r.integer("pck"),
                         QString::number(r.integer("por_cislo")) + QStringLiteral(" / ") + zero_pad(r.integer("rok") % 100, 2),
                         QString::number(qint64(r.number("Cfa"))),
                         r.text("Datum_doruceni"),
                         r.text("Datum_splatnosti"),
                         r.number("Fakturovano"),
                         r.number("Zbyva"),
                         remainder_text(r.number("Zbyva")),
                         r.text("Za_co"),
                         empty_when_zero(r.integer("Dodavatel")),
                         r.text("Adr1"),
                         r.text("Adr2"),
                         r.text("Adr3"),
                         r.text("Adr4"),
                         r.text("Adr1") + QStringLiteral(",  ") + r.text("Adr4")};
        for (int k = 1; k <= payment_slots; ++k)
            row << r.text(slot_date_column(k)) << slot_amount_text(r.number(slot_amount_column(k)));
        const QString accounts = r.text("SU");
        row << empty_when_zero(r.integer("Mesic_zuctovani")) << empty_when_zero(r.integer("Ucetni_doklad"))
            << (accounts.startsWith(QLatin1String("000")) ? QString() : accounts) << r.text("Ucet")
            << zero_pad(r.integer("Kod_banky"), 4) << r.text("Variabilni") << zero_pad(r.integer("Konstantni"), 4)
            << r.text("specificky")
            << (r.logical("Blok") ? (full ? QStringLiteral("BLOKOVÁNO") : QStringLiteral("blok")) : QString());
        lines->add_row(row);
    }
    ledger::BookHeading heading;
    heading.firm = ledger::read_firm_setup(ledger);
    heading.title = QStringLiteral("KNIHA  DOŠLÝCH  FAKTUR");
    heading.period = full ? QStringLiteral("úplná sestava") : QStringLiteral("zkrácená sestava");
    heading.year = firm_year;
    report::DataSources sources = ledger::book_sources(lines, heading);
    sources.set(QStringLiteral("trideni"), sort).set(QStringLiteral("omezeni"), restriction);
    return sources;
}

} // namespace morvel::invoicing
