#pragma once
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace morvel {
class SecretStore;
}

namespace morvel::payroll {

inline const QString bank_record_file_name = QStringLiteral("rid_bank.idx");

// One payee of the remittances: social insurance, advance tax, withholding tax, union dues.
struct BankPayee {
    QString account;        // 20 characters
    QString bank_code;      // 4
    QString variable;       // 10
    QString constant;       // 4
    QString specific;       // 10
    bool operator==(const BankPayee&) const = default;
};

// A text of the bank record after the four payees: its offset, room and the page caption and
// label of the payment window it belongs to. `secret` marks a bank-file key part: its room in
// the file is written empty and the text lives in the keyring.
struct BankTextField {
    int offset;
    int room;
    const char* name;  // "csob_pevna_cast_klice": the field's key, also in the keyring
    bool secret = false;
};
const std::vector<BankTextField>& bank_text_fields();

// `rid_bank.idx`, 888 bytes: the payees of the remittances and the settings of the payment
// windows and bank files. Key parts of bank files are never written into the file: they are kept
// by `BankKeyParts` in the keyring.
struct BankRecord {
    static constexpr int size = 888;

    std::array<BankPayee, 4> payees;
    std::vector<QString> texts = std::vector<QString>(bank_text_fields().size());  // by bank_text_fields()
    std::uint8_t page = 1;  // 1 "Tisk" ... 9 "Soubor ČS", 21 "Zápis do knihy"

    QString text(const char* name) const;
    void set_text(const char* name, const QString& value);

    // The record of the file, or the defaults when there is none. Key parts that an older file
    // holds in clear are taken into the record, so that the next save moves them to the keyring.
    static BankRecord load_or_defaults(const QString& path);
    static BankRecord from_bytes(const QByteArray& bytes);
    // The file's bytes, the key parts' room empty.
    QByteArray to_bytes() const;
    // Writes the file (owner-only permissions) whole; throws FileError.
    void save(const QString& path) const;
};

QString bank_record_path(const QString& payroll_folder);

// The key parts of a firm's bank files, by the firm folder, in the keyring (or in memory for the
// run where no keyring answers).
class BankKeyParts {
public:
    BankKeyParts(SecretStore& store, QString firm) : store_(store), firm_(std::move(firm)) {}

    // Fills the key parts of `record` that it holds empty from the keyring.
    void fill(BankRecord& record) const;
    // Keeps the key parts of `record`; false when some stayed in memory only.
    bool keep(const BankRecord& record) const;

private:
    QString key(const BankTextField& field) const;
    SecretStore& store_;
    QString firm_;
};

// Saves the record with its key parts in the keyring and their room in the file empty. Where no
// keyring takes them they are kept in memory for the run and asked for again in the next one:
// a key part in a file is a key anyone with the folder can use. False then.
bool save_bank_record(const QString& payroll_folder, const BankRecord& record, const BankKeyParts& keys);

} // namespace morvel::payroll
