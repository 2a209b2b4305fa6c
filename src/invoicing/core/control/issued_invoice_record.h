#pragma once
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace morvel::invoicing {

inline const QString issued_invoice_file_name = QStringLiteral("rid_fa_z.idx");

// Six rows of eight account entries (debit SU, AU, centre, output, credit SU, AU, centre,
// output), at most three characters each: the accounts of the posting dialog's first six lines.
using PostingTemplateRow = std::array<QString, 8>;
using PostingTemplate = std::array<PostingTemplateRow, 6>;

// The issued-invoice control record `rid_fa_z.idx`: one packed record of 677 bytes, texts as a
// length byte and their room in windows-1250, option lists as their position counted from 1.
struct IssuedInvoiceRecord {
    static constexpr int size = 677;

    QString next_number = QStringLiteral("1");     // 12
    QString document_number = QStringLiteral("0"); // 8, accounting document of the next posting
    QString bank_name;                             // 30
    QString account_number;                        // 20
    QString bank_code;                             // 4
    QString country_code;                          // 4
    QString constant_symbol;                       // 4
    QString currency;                              // 4
    QString due_days = QStringLiteral("10");       // 2
    QString payment_method;                        // 20
    std::array<QString, 5> constant_texts;         // 70 each
    PostingTemplate posting_template;
    std::uint8_t invoice_kind = 1;      // 1-6
    std::uint8_t number_structure = 1;  // 1 plain, 2 year RR at the end, 3 year RRRR at the end
    std::uint8_t post_after_issue = 1;  // 1 post, 2 not
    std::uint8_t archive_after_issue = 1;
    std::uint8_t line_texts_after_print = 1;
    std::uint8_t revenue_posting = 1;
    std::uint8_t total_rounding = 1;
    QString movement_type;  // 2
    QString drive;          // 1, the letter under which the ledger's firm folder is reached

    // The defaults of a new record; `drive` is its drive letter.
    static IssuedInvoiceRecord defaults(const QString& drive);
    static IssuedInvoiceRecord from_bytes(const QByteArray& bytes);
    QByteArray to_bytes() const;

    // Throws FileError when the file is missing, unreadable or shorter than one record.
    static IssuedInvoiceRecord load(const QString& path);
    // Rewrites the file whole through a temporary file; throws FileError.
    void save(const QString& path) const;
};

// The record's path in the invoicing folder, however its name is cased there.
QString issued_invoice_record_path(const QString& invoicing_folder);

} // namespace morvel::invoicing
