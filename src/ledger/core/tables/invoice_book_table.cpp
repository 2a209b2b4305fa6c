#include "ledger/core/tables/invoice_book_table.h"

#include "shared/core/action_error.h"

namespace morvel::ledger {

QString book_table_name(int book) {
    if (!is_book_number(book)) throw ActionError(book_number_fault());
    return QStringLiteral("Kniha%1").arg(book);
}

store::TableDef received_invoice_book_def(int book) {
    store::TableBuilder b(book_table_name(book));
    b.autoInc("Pocitadlo")
        .integer("Por_cislo")
        .smallInt("Rok")
        .number("Cfa")
        .date("Datum_doruceni")
        .date("Datum_splatnosti")
        .number("Fakturovano")
        .text("Za_co", 30)
        .integer("Dodavatel")
        .text("Adr1", 30)
        .text("Adr2", 30)
        .text("Adr3", 30)
        .text("Adr4", 30)
        .text("Ucet", 20)
        .smallInt("Kod_banky")
        .text("Variabilni", 10)
        .smallInt("Konstantni")
        .text("specificky", 10);
    for (int i = 1; i <= 5; ++i)
        b.text(QStringLiteral("Zapl%1_datum").arg(i), 10);
    for (int i = 1; i <= 5; ++i)
        b.number(QStringLiteral("Zapl%1_Kcs").arg(i));
    b.number("Zbyva")
        .smallInt("Mesic_zuctovani")
        .integer("Ucetni_doklad")
        .smallInt("SU")
        .smallInt("AU")
        .smallInt("st")
        .logical("blok");
    return b.build();
}

} // namespace morvel::ledger
