#include "shared/core/address_book/register_lookup.h"

#include "shared/core/company_numbers.h"
#include "shared/core/https_get.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace morvel {

namespace {

const QString public_register = QStringLiteral("https://ares.gov.cz/");

QString with_slash(QString base) {
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return base;
}

// A text or a number of the reply as text; empty for anything else.
QString json_text(const QJsonObject& object, const QString& path) {
    QJsonValue value = object;
    for (const QString& step : path.split(QLatin1Char('.'))) {
        if (!value.isObject()) return {};
        value = value.toObject().value(step);
    }
    if (value.isString()) return value.toString();
    if (value.isDouble()) return QString::number(value.toDouble(), 'f', 0);
    return {};
}

bool all_digits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace

RegisterSettings register_settings() {
    const QString ini = module_state().morvel_ini_path();
    const QString section = QStringLiteral("ARES");
    RegisterSettings s;
    s.service_url = read_ini_string(ini, section, QStringLiteral("sluzba"), public_register);
    s.web_url = read_ini_string(ini, section, QStringLiteral("web"), public_register);
    s.ca_file = read_ini_string(ini, section, QStringLiteral("ca_soubor"), {});
    return s;
}

QString register_service_url(const RegisterSettings& settings, const QString& ico) {
    const QString number = ico.trimmed();
    if (!is_valid_ico(number)) return {};
    return with_slash(settings.service_url) +
           QStringLiteral("ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty/") + number;
}

QString register_web_url(const RegisterSettings& settings, const QString& ico) {
    const QString page = with_slash(settings.web_url) + QStringLiteral("ekonomicke-subjekty");
    const QString number = ico.trimmed();
    return all_digits(number) ? page + QStringLiteral("?ico=") + number : page;
}

std::optional<RegisterFound> parse_register_reply(const QByteArray& body, const QString& ico) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    if (!o.value(QStringLiteral("obchodniJmeno")).isString()) return std::nullopt;
    const QString replied_ico = json_text(o, QStringLiteral("ico"));
    if (!replied_ico.isEmpty() && replied_ico != ico.trimmed()) return std::nullopt;
    RegisterFound f;
    f.dic = json_text(o, QStringLiteral("dic"));
    f.name = json_text(o, QStringLiteral("obchodniJmeno"));
    f.street = json_text(o, QStringLiteral("sidlo.nazevUlice"));
    f.house_number = json_text(o, QStringLiteral("sidlo.cisloDomovni"));
    // The register gives the letter of an orientation number ("3a") apart.
    f.orientation_number = json_text(o, QStringLiteral("sidlo.cisloOrientacni"));
    if (!f.orientation_number.isEmpty())
        f.orientation_number += json_text(o, QStringLiteral("sidlo.cisloOrientacniPismeno"));
    f.town = json_text(o, QStringLiteral("sidlo.nazevObce"));
    f.town_part = json_text(o, QStringLiteral("sidlo.nazevCastiObce"));
    f.postcode = json_text(o, QStringLiteral("sidlo.psc"));
    return f;
}

RegisterAnswer ares_lookup(const QString& ico, const RegisterSettings& settings) {
    RegisterAnswer answer;
    const QString url = register_service_url(settings, ico);
    if (url.isEmpty()) {
        answer.outcome = RegisterOutcome::InvalidNumber;
        answer.message = QStringLiteral("IČO není platné, v registru je nelze hledat.");
        return answer;
    }
    FetchOptions options;
    options.ca_file = settings.ca_file;
    options.timeout_ms = settings.timeout_ms;
    const FetchReply reply = https_get(url, options);
    if (!reply.ok) {
        if (reply.status == 404) {
            answer.outcome = RegisterOutcome::NotFound;
            answer.message = QStringLiteral("Subjekt s IČO %1 registr ARES nezná.").arg(ico.trimmed());
        } else if (reply.status >= 400) {
            answer.outcome = RegisterOutcome::ServerError;
            answer.message =
                QStringLiteral("Registr ARES odpověděl chybou %1. Zkuste to později.").arg(reply.status);
        } else {
            answer.outcome = RegisterOutcome::Unreachable;
            answer.message = QStringLiteral("Registr ARES není dostupný (%1).").arg(reply.error);
        }
        return answer;
    }
    const auto found = parse_register_reply(reply.body, ico);
    if (!found) {
        answer.outcome = RegisterOutcome::BadReply;
        answer.message = QStringLiteral("Registr ARES odpověděl nečekaným způsobem, nic se nepřevezme.");
        return answer;
    }
    answer.outcome = RegisterOutcome::Found;
    answer.found = *found;
    return answer;
}

} // namespace morvel
