#include "invoicing/core/payments/bank_choice.h"
#include "invoicing/core/payments/bulk_marking.h"
#include "invoicing/core/payments/payment_breakdown.h"
#include "invoicing/core/payments/payment_collection.h"
#include "invoicing/core/payments/payment_order_lines.h"
#include "invoicing/core/payments/payment_write_back.h"
#include "invoicing/core/received/received_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/file_error.h"
#include "platform/report/file_outputs.h"
#include "platform/report/report_document.h"
#include "platform/store/database.h"
#include "received_book_fixture.h"
#include "shared/core/bank_files/bank_order_print.h"
#include "shared/core/user_dialogs.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

// A firm's invoicing folder with book 1 and book 3 holding the rows of each case.
struct PaymentBooksFixture {
    PaymentBooksFixture() : db(std::make_unique<store::Database>(temp.path())) {
        install_user_dialogs({[this](const QString& q, const QString&) {
                                  asked << q;
                                  return answer;
                              },
                              [this](const QString& t) { told << t; },
                              {},
                              {},
                              {}});
    }
    ~PaymentBooksFixture() { install_user_dialogs({}); }

    qint64 row(int book, int order, double invoiced, const QVariantHash& more = {}) {
        QVariantHash v{{"Rok", 2026},        {"Por_cislo", order},   {"Cfa", 1000.0 + order},
                       {"Fakturovano", invoiced}, {"Adr1", "Osiva Haná"}, {"Za_co", "osivo"},
                       {"Ucet", "19-2000145399"}, {"Kod_banky", 800}, {"Variabilni", QString::number(order)},
                       {"Konstantni", 308}};
        for (auto it = more.begin(); it != more.end(); ++it) v.insert(it.key(), it.value());
        std::array<double, 5> paid{};
        for (int s = 1; s <= 5; ++s) paid[size_t(s - 1)] = v.value(slot_amount_column(s)).toDouble();
        v.insert("Zbyva", book_remainder(invoiced, paid));
        return test::book_row(*db, book, v);
    }

    // Every book row as text, to compare a book before and after.
    QStringList rows(int book) {
        QStringList out;
        store::Query q = db->query(QStringLiteral("SELECT * FROM %1 ORDER BY Pocitadlo").arg(ledger::book_table_name(book)));
        while (q.next()) {
            const store::Record r = q.record();
            QString line = r.text("Za_co") + '|' + QString::number(r.number("Zbyva"), 'f', 2);
            for (int s = 1; s <= 5; ++s)
                line += '|' + r.text(slot_date_column(s)) + '=' + QString::number(r.number(slot_amount_column(s)), 'f', 2);
            out << line;
        }
        return out;
    }

    test::TempFolder temp;
    std::unique_ptr<store::Database> db;
    QStringList asked, told;
    bool answer = true;
};

PaymentBooks books(std::initializer_list<int> chosen, int repeated = no_repeated_date, bool blocked_too = false) {
    PaymentBooks b;
    for (int n : chosen) b.books[size_t(n - 1)] = true;
    b.repeated_date = repeated;
    b.blocked_too = blocked_too;
    return b;
}

QList<int> orders(const Collection& c) {
    QList<int> out;
    for (const PaymentItem& i : c.items) out << i.book * 100 + i.order;
    return out;
}

PaymentItem payee(const char* account, const char* ss, double amount, int order) {
    PaymentItem i;
    i.account = account;
    i.bank_code = 800;
    i.variable_symbol = "77";
    i.constant_symbol = 308;
    i.specific_symbol = ss;
    i.to_pay = amount;
    i.year = 2026;
    i.order = order;
    i.address[0] = QStringLiteral("Dodavatel %1").arg(order);
    i.purpose = "nafta";
    return i;
}

} // namespace

TEST(PaymentCollection, TakesUnpaidRowsAndPaymentsOfTheRepeatedDate) {
    PaymentBooksFixture f;
    f.row(1, 1, 1000);                                                       // unpaid
    f.row(1, 2, 500, {{"Zapl1_datum", "5.1.2026"}, {"Zapl1_Kcs", 500.0}});  // paid on 5.1.
    f.row(1, 3, 300, {{"blok", true}});                                      // blocked
    f.row(1, 4, 200, {{"Zapl1_datum", "4.1.2026"}, {"Zapl1_Kcs", 200.0}});  // paid earlier
    f.row(3, 1, 99.5, {{"Zapl1_datum", "5.1.2026"}, {"Zapl1_Kcs", 0.5}});

    std::optional<Collection> c = collect_unpaid(*f.db, books({1, 3}));
    EXPECT_EQ(orders(*c), (QList<int>{101, 301}));
    // The last payment counts every row read, also paid and uncollected ones.
    EXPECT_EQ(c->last_payment.label(), "5.1.2026 uhrazeno 2 položek ve výši 500,50 Kč");

    c = collect_unpaid(*f.db, books({1}, 20260105, true));
    EXPECT_EQ(orders(*c), (QList<int>{101, 102, 103}));
    EXPECT_DOUBLE_EQ(c->items[1].remainder, 500);
    EXPECT_DOUBLE_EQ(c->items[1].to_pay, 500);
    EXPECT_FALSE(c->items[0].selected());
}

TEST(PaymentCollection, AMissingBookAsksWhetherToGoOn) {
    PaymentBooksFixture f;
    f.row(1, 1, 1000);
    f.answer = true;
    EXPECT_EQ(orders(*collect_unpaid(*f.db, books({1, 2}))), QList<int>{101});
    EXPECT_EQ(f.asked, QStringList{"Soubor \"KNIHA2.DB\" nebyl nalezen.\n\nPokračovat?\n"});
    f.answer = false;
    EXPECT_FALSE(collect_unpaid(*f.db, books({2, 1})).has_value());
    EXPECT_EQ(no_book_chosen(books({})), "Nevybrali jste žádnou KNIHU - není co zpracovat.");
}

TEST(PaymentWriteBack, AnOrderPaidAndCancelledLeavesTheBooksAsBefore) {
    PaymentBooksFixture f;
    f.row(1, 1, 1000, {{"Zapl1_datum", "2.1.2026"}, {"Zapl1_Kcs", 100.0}});
    f.row(1, 2, 500);
    f.row(3, 1, 250);
    const QStringList before1 = f.rows(1), before3 = f.rows(3);

    std::optional<Collection> c = collect_unpaid(*f.db, books({1, 3}));
    ASSERT_EQ(c->items.size(), 3);
    c->items[0].to_pay = 400;
    c->items[2].to_pay = 250;
    EXPECT_TRUE(write_payments(*f.db, c->items, "06.01.2026", no_repeated_date).isEmpty());
    EXPECT_EQ(f.rows(1)[0], "osivo|500.00|2.1.2026=100.00|06.01.2026=400.00|=0.00|=0.00|=0.00");
    EXPECT_EQ(f.rows(3)[0], "osivo|0.00|06.01.2026=250.00|=0.00|=0.00|=0.00|=0.00");
    EXPECT_EQ(f.rows(1)[1], before1[1]);

    const std::optional<Cancellation> cancelled = cancel_payments(*f.db, books({1, 3}), 20260106);
    EXPECT_EQ(cancelled->message(),
              "Platby dle Vašeho zadání byly zrušeny:\n\nPočet zrušených plateb:      2\nHodnota zrušených plateb: 650,00 Kč");
    EXPECT_EQ(f.rows(1), before1);
    EXPECT_EQ(f.rows(3), before3);
}

TEST(PaymentWriteBack, ACancellationStoppedHalfWayChangesNothing) {
    PaymentBooksFixture f;
    f.row(1, 1, 1000, {{"Zapl1_datum", "6.1.2026"}, {"Zapl1_Kcs", 100.0}});
    f.row(1, 2, 1000, {{"Zapl1_datum", "6.1.2026"}, {"Zapl1_Kcs", 200.0}});
    const QStringList before = f.rows(1);
    const auto stop_at_second = [](int, qint64 done, qint64) { return done < 2; };
    EXPECT_FALSE(cancel_payments(*f.db, books({1}), 20260106, stop_at_second).has_value());
    EXPECT_EQ(f.rows(1), before);
}

TEST(PaymentWriteBack, SlotsFillThenCompactAndARepeatedPaymentIsNotCountedTwice) {
    PaymentBooksFixture f;
    QVariantHash full;
    for (int s = 1; s <= 5; ++s) {
        full.insert(slot_date_column(s), QStringLiteral("%1.1.2026").arg(s));
        full.insert(slot_amount_column(s), 10.0 * s);
    }
    const qint64 full_row = f.row(1, 1, 1000, full);
    f.row(1, 2, 500, {{"Zapl1_datum", "5.1.2026"}, {"Zapl1_Kcs", 500.0}});

    std::optional<Collection> c = collect_unpaid(*f.db, books({1}, 20260105));
    ASSERT_EQ(c->items.size(), 2);
    c->items[0].to_pay = 7;
    EXPECT_TRUE(write_payments(*f.db, c->items, "09.01.2026", 20260105).isEmpty());
    EXPECT_EQ(f.rows(1)[0], QString("osivo").leftJustified(27) + "***|843.00|2.1.2026=30.00|3.1.2026=30.00|"
                                                                  "4.1.2026=40.00|5.1.2026=50.00|09.01.2026=7.00");
    EXPECT_EQ(f.rows(1)[1], "osivo|0.00|09.01.2026=500.00|=0.00|=0.00|=0.00|=0.00");

    // A row deleted meanwhile is named, the others are still written.
    f.db->exec("DELETE FROM Kniha1 WHERE Pocitadlo = ?", {full_row});
    EXPECT_EQ(write_payments(*f.db, c->items, "10.01.2026", no_repeated_date),
              QStringList{"CHYBA: nelze zapsat platbu v KNIZE č. 1, FA č. 1001, 7 Kč."});
}

TEST(PaymentRecapitulation, ListsTheFirmYearsPaymentsByDate) {
    PaymentBooksFixture f;
    f.row(1, 1, 1000, {{"Zapl1_datum", "6.1.2026"}, {"Zapl1_Kcs", 100.0}, {"Zapl2_datum", "30.12.2025"}, {"Zapl2_Kcs", 5.0}});
    f.row(1, 2, 1000, {{"Zapl1_datum", "06.01.2026"}, {"Zapl1_Kcs", 1234.5}, {"Zapl2_datum", "1.2.2026"}, {"Zapl2_Kcs", 1.0}});
    const std::optional<QList<PaymentDay>> days = payment_days(*f.db, books({1}), 2026);
    ASSERT_EQ(days->size(), 2);
    EXPECT_EQ(days->at(0).line(), "   06.01.2026    2       1 334,50          20260106");
    EXPECT_EQ(days->at(0).line().size(), 51);
    EXPECT_EQ(days->at(1).date_key, 20260201);
}

TEST(PaymentOrderLines, PaymentsOfOnePayeeAndSymbolsMerge) {
    const QList<OrderLine> lines = merge_order_lines({
        payee("2000145399", "", 100, 7),
        payee("123", "", 50, 3),
        payee("2000145399", "", 25.5, 9),
        payee("2000145399", "1", 10, 8),
        payee("2000145399", "", 0, 10),
    });
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].key(), "0800123                 77        0308          ");
    EXPECT_EQ(lines[1].payment.hellers, 12550);
    EXPECT_EQ(lines[1].book_order, "2026000007");  // of the first one merged in
    EXPECT_EQ(lines[1].payment.payee_text, QString("Dodavatel 7 - nafta").leftJustified(43));
    EXPECT_EQ(lines[2].payment.specific_symbol, "1         ");
    QList<OrderLine> sorted = lines;
    sort_order_lines(sorted, OrderLineSort::Amount);
    EXPECT_EQ(sorted[0].payment.hellers, 1000);
    sort_order_lines(sorted, OrderLineSort::BookOrder);
    EXPECT_EQ(sorted[0].book_order, "2026000003");
}

TEST(PrintedPaymentOrder, FourteenPaymentsMakeTwoOrdersOfThirteenRows) {
    QList<PaymentItem> items;
    for (int i = 1; i <= 14; ++i) items << payee(QByteArray::number(1000 + i), "", i, i);
    items << payee("99", "", 0, 99);
    const QList<OrderLine> lines = merge_order_lines(items);
    const report::DataSources sources =
        bank_files::bank_order_sources(bank_file_lines(lines), {"Česká spořitelna", "Tábor", "2000145399", "0800",
                                                                "6.1.2026", "V Lhotě dne 5.1.2026"});
    auto rows = sources.dataset("prikazy");
    QList<int> per_order(2);
    for (bool ok = rows->first(); ok; ok = rows->next()) ++per_order[rows->value(0).toInt()];
    EXPECT_EQ(per_order, (QList<int>{13, 13}));
    report::ReportDocument doc(bank_files::bank_order_report(), sources);
    const QString text = report::report_text(doc);
    for (const char* expected : {"H R O M A D N Ý", "Tábor", "6.1.2026", "91,00", "14,00", "1014", "razítko a podpisy příkazce",
                                 "<<< konec tisku >>>"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(doc.page_count(), 2);

    BreakdownHeader header;
    header.firm.adr1 = "Farma Lhota";
    header.firm_year = 2026;
    header.due_date = "06.01.2026";
    header.bank_line = "ČSOB  -  2000145399";
    report::ReportDocument breakdown(payment_breakdown_report(), payment_breakdown_sources(lines, header));
    const QString b = report::report_text(breakdown);
    for (const char* expected : {"PŘÍKAZU splatný dne 06.01.2026", "P Ř Í K A Z č. 1", "P Ř Í K A Z č. 2",
                                 "součet:", "91,00", "CELKEM:", "105,00", "14 / 2026", "Dodavatel 14 - nafta"})
        EXPECT_TRUE(b.contains(QString::fromUtf8(expected))) << expected << "\n" << b.toStdString();
}

TEST(BankChoice, ChecksEachPageAndWritesItsFile) {
    test::TempFolder temp;
    BankChoice c;
    c.payment_date = "060126";
    c.record.organisation = "Farma Lhota";
    c.record.cs = {"19-2000145399", temp.path()};
    c.record.csob = {"19-2000145399", temp.path()};
    c.record.csob_principal = "4455";
    c.record.csob_branch = "12";
    c.record.csob_first_number = "1";
    c.record.csob_last_number = "9";
    c.record.csob_code_fixed = "123456";
    c.csob_daily_key = "654321";
    c.csob_created = "3102";
    struct Case {
        OrderOutput output;
        void (*change)(BankChoice&);
        const char* message;
        const char* entry;
    };
    const Case cases[] = {
        {OrderOutput::CeskaSporitelna, [](BankChoice& x) { x.payment_date = "310226"; },
         "Datum zaplacení nemá správnou strukturu (\"DDMMRR\").", "payment_date"},
        {OrderOutput::CeskaSporitelna, [](BankChoice& x) { x.record.organisation.clear(); },
         "Nezadali jste jméno organizace.", "organisation"},
        {OrderOutput::CeskaSporitelna, [](BankChoice& x) { x.record.cs.folder += "/chybi"; }, nullptr, "folder"},
        {OrderOutput::Kb, [](BankChoice& x) { x.record.kb.account = "1"; }, "Nezadali jste, kam uložit výsledný textový soubor.",
         "folder"},
        {OrderOutput::Csob, [](BankChoice&) {}, "Datum vytvoření nemá správnou strukturu.", "csob_created"},
        {OrderOutput::Csob, [](BankChoice& x) { x.csob_created = "0501"; x.record.csob_principal.clear(); },
         "Nezadali jste číslo komitenta.", "csob_principal"},
        {OrderOutput::Csob, [](BankChoice& x) { x.csob_created = "0501"; x.csob_daily_key.clear(); },
         "Nezadali jste denní část klíče.", "csob_daily_key"},
        {OrderOutput::Print, [](BankChoice& x) { x.record.payer_account = "1"; }, "Nezadali jste kód banky plátce.", "bank_code"},
    };
    for (const Case& k : cases) {
        BankChoice changed = c;
        k.change(changed);
        const std::optional<EntryFault> fault = output_fault(k.output, changed, 2026);
        ASSERT_TRUE(fault.has_value()) << k.entry;
        if (k.message) {
            EXPECT_EQ(fault->message, QString::fromUtf8(k.message));
        }
        EXPECT_EQ(fault->entry, k.entry);
    }
    EXPECT_FALSE(output_fault(OrderOutput::CeskaSporitelna, c, 2026).has_value());

    const QList<OrderLine> lines = merge_order_lines({payee("19-3456783", "", 1234.5, 1)});
    const WrittenOrderFile written = write_order_file(OrderOutput::CeskaSporitelna, c, lines, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    EXPECT_EQ(written.path, temp.file("vuradur.kpc"));
    EXPECT_EQ(written.message, "Textový soubor pro Českou spořitelnu byl řádně vytvořen.\n\n"
                               "Celková suma odeslaných plateb činí 1 234,50 Kč.");
    EXPECT_TRUE(temp.read("vuradur.kpc").startsWith("UHL1050126Farma Lhota"));
    EXPECT_EQ(write_back_date(OrderOutput::CeskaSporitelna, c), "06.01.2026");
    c.due_date = "5.1.2026";
    EXPECT_EQ(write_back_date(OrderOutput::Print, c), "05.01.2026");
    // ČSOB gets the full header as payroll writes it, with the year of the day written.
    c.csob_created = "3012";
    const QString csob = write_order_file(OrderOutput::Csob, c, lines, QDateTime(QDate(2027, 1, 4), QTime(9, 0))).path;
    EXPECT_EQ(QFileInfo(csob).fileName(), "ČSOB_3012.kpc");
    const QList<QByteArray> header = temp.read("ČSOB_3012.kpc").split('\n');
    EXPECT_EQ(header.value(0), "UHL1301227Farma Lhota         0000004455001009123456654321\r");
    EXPECT_EQ(header.value(1), "1 1501 001012 0300\r");
}

// An account that fails its check digits is refused with every such line and no file is written.
TEST(BankChoice, AFailingAccountWritesNoFile) {
    test::TempFolder temp;
    BankChoice c;
    c.payment_date = "060126";
    c.record.organisation = "Farma Lhota";
    c.record.cs = {"19-2000145399", temp.path()};
    const QList<OrderLine> lines =
        merge_order_lines({payee("123456789", "", 100, 1), payee("19-3456783", "", 50, 2), payee("12-3456789", "1", 5, 3)});
    try {
        write_order_file(OrderOutput::CeskaSporitelna, c, lines, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains("123456789/") && e.message().contains("12-3456789/")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("19-3456783")) << e.message().toStdString();
    }
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(BulkMarking, MarksTheItemsWithinTheLimits) {
    const auto item = [](int year, int order, int supplier, double remainder, DateValue due) {
        PaymentItem i;
        i.year = year;
        i.order = order;
        i.supplier = supplier;
        i.remainder = remainder;
        i.due = due;
        return i;
    };
    const QList<PaymentItem> items{item(2026, 5, 0, 2000, DateValue::fromYmd(2026, 1, 10)),
                                   item(2025, 5, 7, 500, DateValue()),
                                   item(2026, 50, 1000000, 300, DateValue::fromYmd(2026, 2, 1))};
    using E = MarkingLimits::Entry;
    struct Case {
        std::vector<std::pair<E, const char*>> typed;
        QList<double> paid;
    };
    const Case cases[] = {
        {{{E::PayAtMost, "1000"}}, {1000, 500, 0}},  // the supplier limit always holds
        {{{E::OrderFrom, "1"}, {E::OrderTo, "10"}}, {2000, 0, 0}},  // only the firm year's numbers
        {{{E::DueTo, "310126"}}, {2000, 500, 0}},  // no due date counts as the earliest
        {{{E::RemainderFrom, "400"}, {E::RemainderTo, "600"}}, {0, 500, 0}},
    };
    for (const Case& c : cases) {
        MarkingLimits limits;
        for (const auto& [entry, text] : c.typed) limits.entries[entry] = text;
        ASSERT_FALSE(marking_fault(limits).has_value());
        QList<PaymentItem> marked = items;
        mark_items(marked, limits, 2026);
        QList<double> paid;
        for (const PaymentItem& i : marked) paid << i.to_pay;
        EXPECT_EQ(paid, c.paid) << c.typed.front().second;
    }
    MarkingLimits limits;
    EXPECT_EQ(marking_fault(limits)->message, "Nezadali jste žádné omezení.");
    limits.entries[E::DueTo] = "310226";
    EXPECT_EQ(marking_fault(limits)->entry, E::DueTo);
}
