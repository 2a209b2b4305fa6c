#pragma once
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace morvel::invoicing {

inline const QString stock_invoicing_file_name = QStringLiteral("rid_fa_s.idx");

// One revenue row of the stock-invoicing posting: material groups from and to, and the account
// (SSS/AAA-SS VVV) their revenue goes to.
struct StockRevenueRow {
    QString group_from;  // 3
    QString group_to;    // 3
    QString account;     // 14
};

// The stock-invoicing control record `rid_fa_s.idx`: one packed record of 568 bytes, texts as a
// length byte and their room in windows-1250, options as their position counted from 1 and
// check boxes as 1 ticked, 2 not.
struct StockInvoicingRecord {
    static constexpr int size = 568;

    QString next_number = QStringLiteral("1");  // 12, first invoice number of the next run
    QString kept = QStringLiteral("0");         // 8, nothing reads it; it goes back as it came
    QString bank_name;                          // 30
    QString account_number;                     // 20
    QString bank_code;                          // 4
    QString country_code;                       // 4, with the IBAN check digits
    QString constant_symbol;                    // 4
    QString due_days = QStringLiteral("10");    // 2
    std::array<QString, 5> invoice_texts;       // 70 each
    std::array<StockRevenueRow, 3> revenue_rows;
    QString other_groups_account;  // 14, revenue of every group outside the three rows
    QString rounding_account;      // 14
    QString customer_account;      // 14 in the file, 10 used (SSS/AAA-SS)
    std::uint8_t number_structure = 1;     // 1 plain, 2 year RR at the end, 3 year RRRR at the end
    std::uint8_t post_after_issue = 1;     // 1 post, 2 not
    std::uint8_t archive_after_issue = 1;  // 1 archive, 2 not
    std::uint8_t total_rounding = 1;       // 1 to ten hallers, 2 to crowns, 3 none
    std::uint8_t vat_document = 1;         // 1 accounting document, 2 invoice number
    QString drive;                         // 1, the letter under which the ledger's firm folder is reached

    // The defaults of a new record; `drive` is its drive letter.
    static StockInvoicingRecord defaults(const QString& drive);
    static StockInvoicingRecord from_bytes(const QByteArray& bytes);
    QByteArray to_bytes() const;

    // Throws FileError when the file is missing, unreadable or shorter than one record.
    static StockInvoicingRecord load(const QString& path);
    // Rewrites the file whole through a temporary file; throws FileError.
    void save(const QString& path) const;
};

// The record's path in the invoicing folder, however its name is cased there.
QString stock_invoicing_record_path(const QString& invoicing_folder);

// The record of the invoicing folder; a missing one is written with the defaults first, `drive`
// its drive letter. Throws FileError when the file cannot be read, is too short or cannot be written.
StockInvoicingRecord load_or_create_stock_invoicing_record(const QString& invoicing_folder, const QString& drive);

} // namespace morvel::invoicing
