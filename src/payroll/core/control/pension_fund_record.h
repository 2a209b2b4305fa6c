#pragma once
#include <QByteArray>
#include <QString>

#include <array>

namespace morvel::payroll {

inline const QString pension_fund_file_name = QStringLiteral("rid_fond.idx");

// `rid_fond.idx`, 153 bytes: the employer's and the payment's data of the pension-fund output.
// Nine texts in windows-1250, each a length byte and its room.
struct PensionFundRecord {
    static constexpr int size = 153;
    enum Field { CompanyNumber, FundCode, Name, ConstantSymbol, VariableSymbol, SpecificSymbol, OutputFile,
                 ParticipantsSymbol, EmployerSymbol };
    static constexpr std::array<int, 9> rooms{10, 10, 50, 4, 10, 10, 30, 10, 10};

    std::array<QString, 9> fields;

    static PensionFundRecord from_bytes(const QByteArray& bytes);
    // Nine empty fields when there is no file; throws FileError when it is shorter than a record
    // or cannot be read.
    static PensionFundRecord load_or_empty(const QString& path);
    QByteArray to_bytes() const;                   // each text cut to its room
    void save(const QString& path) const;          // whole, through a temporary file; throws FileError
};

QString pension_fund_path(const QString& payroll_folder);

} // namespace morvel::payroll
