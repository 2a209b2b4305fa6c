/*
 * Fixes the byte layout of two records of constant size: 568 bytes in rid_fa_s.idx and 812 in
 * rid_urok.idx. The expected bytes are put together by hand from offsets and compared with what
 * the records write, so an offset that is wrong in both reading and writing still shows up.
 * Loading creates a file with defaults when there is none and otherwise reads what is there. Both
 * records mix texts that carry their length with single option bytes; the interest record also
 * holds binary numbers.
 */
#include "invoicing/core/control/interest_record.h"
#include "invoicing/core/control/stock_invoicing_record.h"
#include "platform/file_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

// A text is one length byte followed by its characters, already in windows-1250. Bytes after it
// stay as they were, and the array keeps its size as long as the text fits inside it.
void put_record_text(QByteArray& bytes, int offset, const QByteArray& text) {
    bytes[offset] = static_cast<char>(text.size());
    bytes.replace(offset + 1, text.size(), text);
}

// fromHex skips characters that are not hex digits, so the blanks in the callers only set the
// exponent of a number apart for the reader.
void put_record_bytes(QByteArray& bytes, int offset, const char* hex) {
    const QByteArray raw = QByteArray::fromHex(hex);
    bytes.replace(offset, raw.size(), raw);
}

std::string hex(const QByteArray& bytes) { return bytes.toHex().toStdString(); }

} // namespace

TEST(StockInvoicingRecord, MissingFileIsWrittenWithTheDefaultsByteExact) {
    test::TempFolder temp;
    const StockInvoicingRecord record = load_or_create_stock_invoicing_record(temp.path(), "k");
    EXPECT_EQ(record.next_number, "1");
    EXPECT_EQ(record.due_days, "10");
    EXPECT_EQ(record.drive, "K");

    // The drive takes the last two bytes, its length at 566 and the letter at 567, which makes
    // 568. The letter is stored in upper case although k was passed.
    QByteArray golden(568, '\0');
    put_record_text(golden, 0, "1");
    put_record_text(golden, 13, "0");
    put_record_text(golden, 89, "10");
    for (int option = 561; option <= 565; ++option) golden[option] = 1;
    put_record_text(golden, 566, "K");
    EXPECT_EQ(hex(temp.read("rid_fa_s.idx")), hex(golden));

    // A record already there is read, not overwritten by the defaults.
    StockInvoicingRecord changed = record;
    changed.next_number = "250";
    changed.save(stock_invoicing_record_path(temp.path()));
    EXPECT_EQ(load_or_create_stock_invoicing_record(temp.path(), "C").next_number, "250");
}

TEST(StockInvoicingRecord, EveryFieldLandsAtItsOffsetAndReadsBack) {
    StockInvoicingRecord r;
    r.next_number = "260001";
    r.kept = "77";
    r.bank_name = "Česká spořitelna";
    r.account_number = "19-2000145399";
    r.bank_code = "0800";
    r.country_code = "CZ65";
    r.constant_symbol = "0308";
    r.due_days = "14";
    r.invoice_texts = {"Děkujeme za objednávku.", "", "Řádek tři", "", "Konec"};
    r.revenue_rows[0] = {"1", "9", "604/100-01 001"};
    r.revenue_rows[1] = {"10", "19", "604/200-01 002"};
    r.revenue_rows[2] = {"20", "999", "604/300-01 003"};
    r.other_groups_account = "604/900-01 009";
    r.rounding_account = "648/100-00 000";
    r.customer_account = "311/100-00";
    r.number_structure = 3;
    r.post_after_issue = 2;
    r.archive_after_issue = 2;
    r.total_rounding = 3;
    r.vat_document = 2;
    r.drive = "M";

    QByteArray golden(568, '\0');
    put_record_text(golden, 0, "260001");
    put_record_text(golden, 13, "77");
    // The literal is split because a hex escape takes in every hex digit that follows; the e of
    // esk would otherwise become part of the character code.
    put_record_text(golden, 22, "\xc8" "esk\xe1 spo\xf8itelna");  // windows-1250
    put_record_text(golden, 53, "19-2000145399");
    put_record_text(golden, 74, "0800");
    put_record_text(golden, 79, "CZ65");
    put_record_text(golden, 84, "0308");
    put_record_text(golden, 89, "14");
    // Invoice texts lie 71 bytes apart, a length byte and 70 characters: the third is at 92 + 2 *
    // 71 = 234, the fifth at 92 + 4 * 71 = 376. The blank ones leave zeros.
    put_record_text(golden, 92, "D\xec" "kujeme za objedn\xe1vku.");
    put_record_text(golden, 234, "\xd8\xe1" "dek t\xf8i");
    put_record_text(golden, 376, "Konec");
    // Revenue rows are not stored one after another. The three pairs of group limits come first,
    // eight bytes apart from 447, then the three accounts, fifteen bytes apart from 471.
    put_record_text(golden, 447, "1");
    put_record_text(golden, 451, "9");
    put_record_text(golden, 455, "10");
    put_record_text(golden, 459, "19");
    put_record_text(golden, 463, "20");
    put_record_text(golden, 467, "999");
    put_record_text(golden, 471, "604/100-01 001");
    put_record_text(golden, 486, "604/200-01 002");
    put_record_text(golden, 501, "604/300-01 003");
    put_record_text(golden, 516, "604/900-01 009");
    put_record_text(golden, 531, "648/100-00 000");
    put_record_text(golden, 546, "311/100-00");
    golden[561] = 3;
    golden[562] = 2;
    golden[563] = 2;
    golden[564] = 3;
    golden[565] = 2;
    put_record_text(golden, 566, "M");
    EXPECT_EQ(hex(r.to_bytes()), hex(golden));

    // Reading starts from the handmade bytes, not from the record's own output, so it is tested
    // independently of writing.
    const StockInvoicingRecord back = StockInvoicingRecord::from_bytes(golden);
    EXPECT_EQ(back.to_bytes(), golden);
    EXPECT_EQ(back.bank_name, "Česká spořitelna");
    EXPECT_EQ(back.revenue_rows[2].group_to, "999");
    EXPECT_EQ(back.invoice_texts[2], "Řádek tři");
    EXPECT_EQ(back.vat_document, 2);
}

TEST(StockInvoicingRecord, ShortFileIsRefused) {
    test::TempFolder temp;
    // One byte short of a full record. Such a file must raise an error and not be taken for a
    // missing one, which would be replaced by defaults.
    temp.write("RID_FA_S.IDX", QByteArray(567, '\0'));  // found whatever its case
    EXPECT_THROW(load_or_create_stock_invoicing_record(temp.path(), "C"), FileError);
    EXPECT_EQ(temp.read("RID_FA_S.IDX").size(), 567);  // and left as it was
}

TEST(InterestRecord, MissingFileIsWrittenWithTheDefaultsByteExact) {
    test::TempFolder temp;
    const InterestRecord record = load_or_create_interest_record(temp.path());
    EXPECT_EQ(record.daily_rate_percent, 0);
    EXPECT_EQ(record.due_days, "10");

    QByteArray golden(812, '\0');
    put_record_text(golden, 94, "10");
    golden[97] = 1;
    golden[98] = 1;
    EXPECT_EQ(hex(temp.read("rid_urok.idx")), hex(golden));
}

TEST(InterestRecord, EveryFieldLandsAtItsOffsetAndReadsBack) {
    InterestRecord r;
    r.daily_rate_percent = 1.5;
    r.daily_rate_crowns = -2;
    r.postage = 25;
    r.bank_name = "Komerční banka";
    r.account_number = "43-1234567";
    r.bank_code = "0100";
    r.constant_symbol = "0308";
    r.due_days = "7";
    r.number_structure = 2;
    r.total_rounding = 3;
    r.opening_texts = {"Úroky z prodlení", "", "", "", "druhý blok"};
    r.closing_texts = {"", "Děkujeme.", "", "", "Poslední řádek"};

    QByteArray golden(812, '\0');
    // Rates are ten-byte extended numbers, low byte first, in slots of twelve: 1.5 has mantissa
    // c000... and exponent 3fff. In -2 the top bit of c000 is the sign. Postage is an ordinary
    // eight-byte double.
    put_record_bytes(golden, 0, "000000000000 00c0 ff3f");   // 1.5
    put_record_bytes(golden, 12, "000000000000 0080 00c0");  // -2
    put_record_bytes(golden, 24, "000000000000 3940");       // 25.0 as a double
    put_record_text(golden, 32, "Komer\xe8n\xed banka");
    put_record_text(golden, 63, "43-1234567");
    put_record_text(golden, 84, "0100");
    put_record_text(golden, 89, "0308");
    put_record_text(golden, 94, "7");
    golden[97] = 2;
    golden[98] = 3;
    put_record_text(golden, 99, "\xdaroky z prodlen\xed");
    // Ten texts of 71 bytes start at 99: five opening ones, then five closing ones from 454. They
    // end at 809, which leaves three spare bytes.
    put_record_text(golden, 383, "druh\xfd blok");
    put_record_text(golden, 525, "D\xec" "kujeme.");
    put_record_text(golden, 738, "Posledn\xed \xf8\xe1" "dek");
    EXPECT_EQ(hex(r.to_bytes()), hex(golden));

    const InterestRecord back = InterestRecord::from_bytes(golden);
    EXPECT_EQ(back.to_bytes(), golden);
    EXPECT_EQ(back.daily_rate_percent, 1.5);
    EXPECT_EQ(back.daily_rate_crowns, -2);
    EXPECT_EQ(back.postage, 25);
    EXPECT_EQ(back.closing_texts[4], "Poslední řádek");
}

TEST(InterestRecord, UnchangedRatesAndUnusedBytesGoBackAsTheyCame) {
    test::TempFolder temp;
    QByteArray stored(812, '\0');
    put_record_bytes(stored, 0, "cdcccccccccccccc fa3f");   // 0.05 to the extended's full precision
    put_record_bytes(stored, 12, "cdcccccccccccccc fa3f");
    // Bytes 10 and 11 fill up the slot after the first rate, and 809 to 811 follow the last text.
    // They belong to no field, yet must survive loading and saving.
    put_record_bytes(stored, 10, "abcd");
    put_record_bytes(stored, 809, "010203");
    put_record_text(stored, 94, "10");
    temp.write("rid_urok.idx", stored);

    InterestRecord record = load_or_create_interest_record(temp.path());
    EXPECT_DOUBLE_EQ(record.daily_rate_percent, 0.05);
    record.constant_symbol = "0008";
    // Only this rate changes. The other must be written back from its stored bytes: passed through
    // a double it would lose its low bits and end in 00d0 instead of cdcc.
    record.daily_rate_crowns = 0.1;
    record.save(interest_record_path(temp.path()));

    QByteArray expected = stored;
    put_record_text(expected, 89, "0008");
    // A double has 53 significant bits, so the lowest 11 of the extended's 64 are zero, which
    // gives the leading 00d0.
    put_record_bytes(expected, 12, "00d0cccccccccccc fb3f");  // 0.1 as the double holds it
    EXPECT_EQ(hex(temp.read("rid_urok.idx")), hex(expected));
}
