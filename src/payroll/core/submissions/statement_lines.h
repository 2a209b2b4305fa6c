#pragma once
#include "payroll/core/submissions/statement_settings.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

namespace morvel::xml {
class XmlWriter;
struct XmlStructure;
}

namespace morvel::payroll {

// Where and for when a statement is written.
struct StatementRun {
    QString payroll_folder;
    QString outputs_folder;
    int month = 1;
    int year = 2025;
    QDate today;
};

// A statement the portal would refuse, or one that cannot be made; the message is Czech and
// `field` names the window's edit ("scVS") the user is to correct, if one.
class StatementError : public std::runtime_error {
public:
    StatementError(const QString& message, const QString& field = {})
        : std::runtime_error(message.toStdString()), message_(message), field_(field) {}
    const QString& message() const { return message_; }
    const QString& field() const { return field_; }

private:
    QString message_;
    QString field_;
};

// The lines of the settings every generation of the monthly insurance statement writes alike.
// `omit_empty` leaves out an optional element with no value, which the newer schema refuses empty.
class StatementLines {
public:
    StatementLines(xml::XmlWriter& writer, const StatementSettings& settings, bool omit_empty)
        : w_(writer), s_(settings), omit_empty_(omit_empty) {}

    void district();
    void period(int month, int year);
    // zamestnavatel with its address; the rate code closes it in the oldest generation.
    void employer(std::optional<int> rate_code = std::nullopt);
    void bank_account();
    // pracovnik; the oldest generation writes the filling date inside it and no e-mail.
    void filling_person(bool with_email, std::optional<QDate> filled_inside = std::nullopt);
    void optional_text(const QString& name, const QString& value);

private:
    xml::XmlWriter& w_;
    const StatementSettings& s_;
    bool omit_empty_;
};

// "Výplatní listina za měsíc leden 2025 nebyla nalezena."
QString missing_pay_list_text(int month, int year);

// Puts a statement into the outputs folder under `file_name`, or under "name(1).xml" and so on
// when a file of that name is there already, so a statement of another month written the same day
// never replaces one; the file appears whole or not at all, and only when it satisfies its
// generation's structure (XmlError otherwise). Gives its path.
QString save_statement(const QString& outputs_folder, const QString& file_name, const QByteArray& bytes,
                       const xml::XmlStructure& structure);

// 2025-03-05
QString statement_day(const QDate& day);
// "7.1.2025", the program's short date
QString short_day(const QDate& day);

} // namespace morvel::payroll
