#pragma once
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace morvel::stock {

inline const QString stock_control_file_name = QStringLiteral("rid_zas.idx");

// An inclusive range of movement codes or material groups; (0, 0) holds no code of 1 or more.
struct CodeRange {
    std::int16_t from = 0;
    std::int16_t to = 0;
    bool holds(int code) const { return from <= code && code <= to; }
    friend bool operator==(const CodeRange&, const CodeRange&) = default;
};

// What the settings allow when a movement would leave a card below zero.
enum class NegativeStock : std::int16_t { Allowed = 1, Refused = 2, Ask = 3 };

// The stock control record rid_zas.idx: one packed record of 108 bytes, little-endian, read and
// written whole by the stock and invoicing programs.
struct StockControlRecord {
    static constexpr int size = 108;
    static constexpr int label_room = 15;

    std::int16_t issue_from = 50;          // vydej_zacina: codes from here up are issues
    CodeRange undelivered;                 // nevyfakturovane_dodavky: deliveries without an invoice
    std::array<CodeRange, 2> activity_required{};  // povinne_vykony
    CodeRange invoiced_codes;              // fakturace: movement codes prepared for invoicing
    std::array<CodeRange, 2> invoiced_groups{};    // fakturace: material groups
    std::array<QString, 4> indication_labels;      // indikace, 15 characters each
    std::array<bool, 4> indication_required{};     // indikace_povinna
    std::int16_t transfer_plus = 49;       // prevod_plus
    std::int16_t transfer_minus = 99;      // prevod_minus
    std::int16_t asset_accounts_by_centre = 1;  // majetkove_ucty: 1 ticked, 2 not
    std::int16_t cost_accounts_by_centre = 1;   // nakladove_ucty: 1 ticked, 2 not
    std::int16_t negative_stock = 1;       // zaporny_stav: NegativeStock
    std::int16_t posted_indication = 0;    // indikace_ke_zuctovani: 0-4
    QString ledger_drive;                  // kde_je_ucetnictvi: one character

    // The defaults of a new record; the drive is the install root's first character in capitals.
    static StockControlRecord defaults(const QString& install_root);

    static StockControlRecord from_bytes(const QByteArray& bytes);
    QByteArray to_bytes() const;
    // Throws FileError (Czech) when the file is missing, unreadable or shorter than 108 bytes.
    static StockControlRecord load(const QString& path);
    // The file's record when it exists, otherwise the defaults, written there as a new file.
    static StockControlRecord load_or_create(const QString& path, const QString& install_root);
    // Replaces the whole file (temporary file + rename); throws FileError.
    void save(const QString& path) const;

    bool is_issue(int code) const { return code >= issue_from; }
    bool requires_activity(int code) const {
        return activity_required[0].holds(code) || activity_required[1].holds(code);
    }
    bool is_undelivered(int code) const { return undelivered.holds(code); }
    bool is_invoiced(int code, int group) const {
        return invoiced_codes.holds(code) && (invoiced_groups[0].holds(group) || invoiced_groups[1].holds(group));
    }
    NegativeStock negative_stock_rule() const { return NegativeStock(negative_stock); }

    friend bool operator==(const StockControlRecord&, const StockControlRecord&) = default;
};

// The control record however its name is cased in the stock folder (the written name when none).
QString stock_control_path(const QString& stock_folder);

} // namespace morvel::stock
