#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace morvel {

// The public business register's REST service: a partner's official name, seat and VAT number
// by the company number. Addresses are settings of Morvel.ini [ARES]: `sluzba` (the service's
// base address), `web` (the register's web page), `ca_soubor` (extra trusted certificates).
struct RegisterSettings {
    QString service_url;
    QString web_url;
    QString ca_file;
    int timeout_ms = 20000;
};
RegisterSettings register_settings();

// What the register holds of a subject; every text empty when not given.
struct RegisterFound {
    QString dic, name, street, house_number, orientation_number, town, town_part, postcode;
};

enum class RegisterOutcome { Found, InvalidNumber, NotFound, ServerError, Unreachable, BadReply };

struct RegisterAnswer {
    RegisterOutcome outcome = RegisterOutcome::Unreachable;
    RegisterFound found; // filled only when found
    QString message;     // what the window tells when nothing was found
};

// The service address for a valid IČO (only its eight digits go into it); empty otherwise.
QString register_service_url(const RegisterSettings& settings, const QString& ico);
// The register's web page, with "?ico=" and the number when the text is a number.
QString register_web_url(const RegisterSettings& settings, const QString& ico);

// The fields of a reply of the service for that IČO; nothing when the reply is not the JSON
// object the service answers with (or answers for another subject).
std::optional<RegisterFound> parse_register_reply(const QByteArray& body, const QString& ico);

// Asks the service (blocking). The reply stays in memory.
RegisterAnswer ares_lookup(const QString& ico, const RegisterSettings& settings);

} // namespace morvel
