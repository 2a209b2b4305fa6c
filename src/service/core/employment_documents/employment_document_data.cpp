#include "service/core/employment_documents/employment_document_data.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "platform/file_error.h"
#include "platform/grouped_number.h"
#include "platform/store/record.h"
#include "shared/core/decimal_rounding.h"

#include <QFileInfo>

namespace morvel::service {

QString document_address(const QString& street, const QString& postcode, const QString& town) {
    QString address;
    if (!street.trimmed().isEmpty()) address = street;
    if (!postcode.trimmed().isEmpty()) address += (address.isEmpty() ? QString() : QStringLiteral(",")) + QLatin1Char(' ') + postcode;
    if (!town.trimmed().isEmpty()) address += QLatin1Char(' ') + town;
    return address;
}

DocumentTexts card_document_texts(const store::Record& card) {
    QString person = card.text(QStringLiteral("Prijmeni")) + QLatin1Char(' ') + card.text(QStringLiteral("Jmeno"));
    const QString title = card.text(QStringLiteral("Titul"));
    if (!title.trimmed().isEmpty()) person += QStringLiteral(", ") + title;
    return {{QStringLiteral("Edit11"), person},
            {QStringLiteral("Edit12"), document_address(card.text(QStringLiteral("Ulice")), card.text(QStringLiteral("PSC")),
                                                        card.text(QStringLiteral("Bydliste")))},
            {QStringLiteral("Edit13"), card.date(QStringLiteral("narozen")).toText()},
            {QStringLiteral("Edit14"), card.text(QStringLiteral("rc"))},
            {QStringLiteral("Edit21"), card.date(QStringLiteral("pomer_od")).toText()}};
}

std::array<QString, 5> supplement_names(const QString& payroll_folder) {
    std::array<QString, 5> names;
    names.fill(QStringLiteral("???"));
    const QString path = payroll::payroll_settings_path(payroll_folder);
    if (!QFileInfo(path).isFile()) return names;
    try {
        names = payroll::PayrollSettingsRecord::load(path).evaluation_texts;
    } catch (const FileError&) {
        names.fill(QStringLiteral("???"));
    }
    return names;
}

QList<SalaryComponent> salary_components(const store::Record& card, const std::array<QString, 5>& names) {
    QList<SalaryComponent> out;
    const auto add = [&](const QString& label, const QString& field) {
        const double amount = card.number(field);
        if (amount > 0) out << SalaryComponent{label, grouped_number(fixed_decimal_text(amount, 2)) + QStringLiteral(" Kč")};
    };
    add(QStringLiteral("základní plat"), QStringLiteral("Staly_plat"));
    for (int k = 1; k <= 5; ++k) add(names[static_cast<size_t>(k - 1)], QStringLiteral("Os_oh_%1").arg(k));
    return out;
}

bool comma_becomes_point(const QString& edit_name) {
    static const QStringList names{"Edit13", "Edit18", "Edit21", "Edit31", "Edit32", "Edit42", "Edit43", "Edit46",
                                   "Edit51", "Edit52", "Edit53", "Edit54", "Edit55", "Edit56"};
    return names.contains(edit_name);
}

} // namespace morvel::service
