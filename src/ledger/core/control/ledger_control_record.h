#pragma once
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace morvel::ledger {

inline const QString ledger_control_file_name = QStringLiteral("rid_ucet.idx");

// The control record of `ledger_folder` however its name is cased there; empty when it has none.
QString ledger_control_path(const QString& ledger_folder);

// The ledger control record `rid_ucet.idx`: one record of 252 bytes, no header, read by every
// module of the suite (month closure, account ranges, open-item and cash accounts). Account
// numbers are synthetic accounts; 0 means "not set" and never matches.
// Bytes without a field here (fillers, reserved) keep what the file held.
struct LedgerControlRecord {
    static constexpr int size = 252;

    std::uint8_t organisation_type = 1;  // 1 hospodářská, 2 příspěvková
    std::int16_t cost_range1_from = 0, cost_range1_to = 0;
    std::int16_t revenue_range1_from = 0, revenue_range1_to = 0;
    std::int16_t cost_range2_from = 0, cost_range2_to = 0;
    std::int16_t revenue_range2_from = 0, revenue_range2_to = 0;
    std::array<std::int16_t, 5> customer_vat_accounts{};     // open items the VAT report follows
    std::array<std::int16_t, 5> customer_other_accounts{};   // open items it does not follow
    std::array<std::int16_t, 5> supplier_vat_accounts{};
    std::array<std::int16_t, 5> supplier_other_accounts{};
    std::int16_t material_in_transit_account = 0;        // "Materiál na cestě"
    std::int16_t material_price_difference_account = 0;  // "Cenový rozdíl materiálu"
    std::int16_t customers_account = 0;                  // "Odběratelé"
    std::int16_t suppliers_account = 0;                  // "Neinvest. dodavatelé"
    std::int16_t vat_account = 0;                        // "Sleduje se na účtu"
    std::array<std::int16_t, 5> purchase_vat_accounts{}; // into VAT but not open items
    std::array<std::int16_t, 5> sales_vat_accounts{};
    std::int16_t cash_account = 0;  // "Pokladna"
    double former_basic_rate = 21.0;
    double former_reduced_rate = 15.0;
    std::array<std::int16_t, 5> balance_watch_accounts{};
    std::array<bool, 13> closed_months{};  // 0 = "stav k 1.1.", 1-12 January-December
    std::array<QString, 3> registration_lines;  // 30 characters each
    std::int16_t reserved_224 = 3;
    std::int16_t reserved_226 = 0;
    std::int16_t invoice_book_link = 1;  // 1 none, 2 always write, 3 ask, 4 values from the book
    std::array<std::int16_t, 10> reserved_230{};

    // Paths are matched without regard to case, so "RID_UCET.IDX" is the record too.
    // Reads the record; throws FileError (Czech) when the file is missing, unreadable or shorter
    // than one record.
    static LedgerControlRecord load(const QString& path);
    static LedgerControlRecord from_bytes(const QByteArray& bytes);
    // The record of `path` when it exists, otherwise the defaults, written there as a new file.
    static LedgerControlRecord load_or_create(const QString& path);

    QByteArray to_bytes() const;
    // Rewrites the file whole (temporary file + rename); throws FileError.
    void save(const QString& path) const;

    bool is_month_closed(int month) const { return month >= 0 && month <= 12 && closed_months[month]; }
    bool is_customer_account(int account) const;  // one of the ten customer open-item accounts
    bool is_supplier_account(int account) const;  // one of the ten supplier open-item accounts
    bool is_open_item_account(int account) const {
        return is_customer_account(account) || is_supplier_account(account);
    }
    // Within cost range 1, revenue range 1, cost range 2 or revenue range 2, bounds included.
    bool is_result_account(int account) const;
    bool is_purchase_vat_account(int account) const;
    bool is_sales_vat_account(int account) const;

private:
    QByteArray raw_ = QByteArray(size, '\0');  // the bytes as found, for fillers and reserved fields
};

// The names the ledger's main window uses for the open-item tests.
inline bool fa_vydana(const LedgerControlRecord& r, int account) { return r.is_customer_account(account); }
inline bool fa_prijata(const LedgerControlRecord& r, int account) { return r.is_supplier_account(account); }

} // namespace morvel::ledger
