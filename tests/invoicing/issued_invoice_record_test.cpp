#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/control/issued_invoice_record.h"
#include "invoicing/core/control/posting_template.h"
#include "invoicing_install.h"
#include "platform/file_error.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void put(QByteArray& bytes, int offset, const QByteArray& text) {
    bytes[offset] = static_cast<char>(text.size());
    bytes.replace(offset + 1, text.size(), text);
}

} // namespace

TEST(IssuedInvoiceRecord, MissingFileIsCreatedWithTheDefaultsByteForByte) {
    test::TempFolder temp;
    const IssuedInvoiceRecord record = load_or_create_issued_invoice_record(temp.path(), QStringLiteral("k"));

    QByteArray golden(677, '\0');
    put(golden, 0, "1");
    put(golden, 13, "0");
    put(golden, 94, "10");
    for (int offset = 665; offset <= 671; ++offset) golden[offset] = 1;
    put(golden, 675, "K");
    EXPECT_EQ(file_bytes(temp.file("rid_fa_z.idx")).toHex().toStdString(), golden.toHex().toStdString());
    EXPECT_EQ(record.drive, "K");
    EXPECT_EQ(record.next_number, "1");
}

TEST(IssuedInvoiceRecord, EveryFieldLandsAtItsOffsetAndReadsBack) {
    IssuedInvoiceRecord r = IssuedInvoiceRecord::defaults(QStringLiteral("C"));
    r.next_number = QStringLiteral("123456789012345");  // cut to its room of 12
    r.document_number = QStringLiteral("88");
    r.bank_name = QStringLiteral("Komerční banka");
    r.account_number = QStringLiteral("19-123456789");
    r.bank_code = QStringLiteral("0100");
    r.country_code = QStringLiteral("CZ65");
    r.constant_symbol = QStringLiteral("0308");
    r.currency = QStringLiteral("Kč");
    r.due_days = QStringLiteral("14");
    r.payment_method = QStringLiteral("převodem");
    r.constant_texts = {QStringLiteral("Zapsáno v OR"), {}, {}, {}, QStringLiteral("pátý")};
    r.posting_template[0] = {"311", "", "", "", "", "", "", ""};
    r.posting_template[5] = {"", "", "", "", "604", "1", "2", "3"};
    r.invoice_kind = 6;
    r.number_structure = 3;
    r.post_after_issue = 2;
    r.archive_after_issue = 2;
    r.line_texts_after_print = 3;
    r.revenue_posting = 2;
    r.total_rounding = 3;
    r.movement_type = QStringLiteral("51");

    const QByteArray bytes = r.to_bytes();
    ASSERT_EQ(bytes.size(), 677);
    EXPECT_EQ(bytes.mid(0, 13), QByteArray("\x0c" "123456789012"));
    EXPECT_EQ(bytes.mid(22, 15), QByteArray("\x0e" "Komer\xe8n\xed banka"));  // windows-1250
    EXPECT_EQ(bytes.mid(89, 3), QByteArray("\x02K\xe8"));
    EXPECT_EQ(bytes.mid(118, 13), QByteArray("\x0cZaps\xe1no v OR"));
    EXPECT_EQ(bytes.mid(402, 5), QByteArray("\x04p\xe1t\xfd"));
    EXPECT_EQ(bytes.mid(473, 4), QByteArray("\x03" "311"));
    EXPECT_EQ(bytes.mid(473 + 32 * 5 + 16, 16), QByteArray("\x03" "604\x01" "1\0\0\x01" "2\0\0\x01" "3\0\0", 16));
    EXPECT_EQ(bytes.mid(665, 7), QByteArray("\x06\x03\x02\x02\x03\x02\x03"));
    EXPECT_EQ(bytes.mid(672, 5), QByteArray("\x02" "51\x01" "C"));

    const IssuedInvoiceRecord back = IssuedInvoiceRecord::from_bytes(bytes);
    EXPECT_EQ(back.next_number, "123456789012");
    EXPECT_EQ(back.bank_name, r.bank_name);
    EXPECT_EQ(back.currency, "Kč");
    EXPECT_EQ(back.constant_texts[4], "pátý");
    EXPECT_EQ(back.posting_template, r.posting_template);
    EXPECT_EQ(back.total_rounding, 3);
    EXPECT_EQ(back.to_bytes(), bytes);
}

TEST(IssuedInvoiceRecord, AShortFileIsRefusedAndLeftAsItWas) {
    test::TempFolder temp;
    temp.write("rid_fa_z.idx", QByteArray(676, '\x01'));
    EXPECT_THROW(load_or_create_issued_invoice_record(temp.path(), "C"), FileError);
    EXPECT_EQ(file_bytes(temp.file("rid_fa_z.idx")), QByteArray(676, '\x01'));
}

TEST(PostingTemplate, TakesTheLedgersAccountsAndInsertsTheThirdVatRow) {
    const ledger::LedgerControlRecord control = test::InvoicingInstall::control();
    PostingTemplate two_rates;
    two_rates[0] = {"999", "1", "", "", "", "", "", ""};
    two_rates[1] = {"", "", "", "", "343", "21", "", ""};
    two_rates[2] = {"", "", "", "", "343", "15", "", ""};
    two_rates[3] = {"395", "", "", "", "", "", "", ""};  // rounding, as kept before the third rate
    two_rates[4] = {"311", "", "", "", "604", "", "", ""};
    two_rates[5] = {"lost", "", "", "", "", "", "", ""};

    PostingTemplate t = two_rates;
    adjust_posting_template(t, control, {21, 12.5, 0});
    EXPECT_EQ(t[0][0], "311");
    EXPECT_EQ(t[0][1], "1");
    EXPECT_EQ(t[1][4], "343");
    EXPECT_EQ(t[1][5], "21");
    EXPECT_EQ(t[2][5], "12,");  // 12,5 cut to three characters
    EXPECT_EQ(t[3], (PostingTemplateRow{"", "", "", "", "343", "0", "", ""}));
    EXPECT_EQ(t[4][0], "395");
    EXPECT_EQ(t[5][4], "604");

    // Adjusted once, the template stays as it is.
    PostingTemplate again = t;
    adjust_posting_template(again, control, {21, 12.5, 0});
    EXPECT_EQ(again, t);
}
