#include "invoicing/core/control/invoice_numbers.h"
#include "support/child_processes.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

TEST(InvoiceNumbers, NextNumberFollowsTheNumberStructure) {
    struct Case {
        const char* number;
        int structure;
        const char* next;
    };
    const Case cases[] = {
        {"124", 1, "125"},       {"0099", 1, "100"},          {"124", 2, "224"},
        {"99926", 2, "100026"},  {"12024", 3, "22024"},       {"", 1, "1"},
        {"999999999999", 1, "1000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(next_invoice_number(QString::fromLatin1(c.number), c.structure), QString::fromLatin1(c.next))
            << c.number << " / " << c.structure;
    EXPECT_TRUE(number_is_higher("125", "0124"));
    EXPECT_FALSE(number_is_higher("0124", "124"));
    EXPECT_TRUE(number_is_higher("1000", "999"));
}

TEST(InvoiceNumbers, AFailedIssueLeavesTheNumberAndTheCloseNeverTakesNumbersBack) {
    test::TempFolder temp;
    IssuedInvoiceRecord memory = load_or_create_issued_invoice_record(temp.path(), "C");
    EXPECT_THROW(issue_invoice_number(temp.path(), [](const QString&) { throw std::runtime_error("tisk selhal"); }),
                 std::runtime_error);
    EXPECT_EQ(IssuedInvoiceRecord::load(temp.file("rid_fa_z.idx")).next_number, "1");

    // Another program issues two invoices while this one still holds "1" in memory.
    issue_invoice_number(temp.path(), {});
    issue_invoice_number(temp.path(), {});
    memory.bank_name = QStringLiteral("Fio banka");
    const IssuedInvoiceRecord written = save_issued_invoice_record(temp.path(), memory);
    const IssuedInvoiceRecord on_disk = IssuedInvoiceRecord::load(temp.file("rid_fa_z.idx"));
    EXPECT_EQ(on_disk.next_number, "3");
    EXPECT_EQ(on_disk.bank_name, "Fio banka");
    EXPECT_EQ(written.next_number, "3");

    // A number set ahead by hand is kept.
    memory.next_number = "500";
    save_issued_invoice_record(temp.path(), memory);
    EXPECT_EQ(IssuedInvoiceRecord::load(temp.file("rid_fa_z.idx")).next_number, "500");
}

TEST(InvoiceNumbers, TwoProcessesIssuingAtOnceGetDistinctNumbers) {
    test::TempFolder temp;
    load_or_create_issued_invoice_record(temp.path(), "C");
    constexpr int per_process = 40;
    ASSERT_TRUE(test::run_in_processes(2, [&](int process) {
        QFile issued(temp.file(QStringLiteral("vydane-%1.txt").arg(process)));
        if (!issued.open(QIODevice::WriteOnly)) throw std::runtime_error("log");
        for (int i = 0; i < per_process; ++i)
            issue_invoice_number(temp.path(), [&](const QString& number) {
                issued.write(number.toLatin1() + '\n');
                issued.flush();
            });
    }));
    QSet<QString> numbers;
    int count = 0;
    for (int process = 0; process < 2; ++process)
        for (const QByteArray& line : temp.read(QStringLiteral("vydane-%1.txt").arg(process)).split('\n'))
            if (!line.isEmpty()) {
                numbers.insert(QString::fromLatin1(line));
                ++count;
            }
    EXPECT_EQ(count, 2 * per_process);
    EXPECT_EQ(numbers.size(), 2 * per_process);
    EXPECT_EQ(IssuedInvoiceRecord::load(temp.file("rid_fa_z.idx")).next_number, QString::number(2 * per_process + 1));
}
