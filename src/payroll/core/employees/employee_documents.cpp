#include "payroll/core/employees/employee_documents.h"

#include "ledger/core/firm/firm_print_header.h"
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/fixed/fixed_items.h"
#include "platform/store/database.h"
#include "shared/core/ini_access.h"
#include "shared/core/payroll_helpers.h"

#include <cmath>

namespace morvel::payroll {

const QString work_agreement_duration_text =
    QStringLiteral("Dohoda se uzavírá na dobu určitou <b>od  do </b> nebo do splnění úkolu. Zaměstnanec bude "
                   "vykonávat sjednanou práci dle zadání s nepravidelnou pracovní dobou.");
const QString work_agreement_terms_text =
    QStringLiteral("V případě nezbytné potřeby vykonat pracovní cestu budou zaměstnanci poskytnuty cestovní náhrady. "
                   "Pro tento účel se sjednává jako místo pravidelného pracoviště bydliště zaměstnance.");

namespace {

const QString agreement_section = QStringLiteral("mz_pracovnici_dpp");

QString trimmed_text(const store::Record& card, const char* name) {
    const QString field = QLatin1String(name);
    return card.contains(field) ? card.text(field).trimmed() : QString();
}

} // namespace

void read_remembered_agreement(const QString& data_ini, WorkAgreement& a) {
    a.represented = read_ini_string(data_ini, agreement_section, QStringLiteral("zastoupeny"), QString());
    a.work = memo_text_from_ini(data_ini, agreement_section, QStringLiteral("prace"));
    a.place = read_ini_string(data_ini, agreement_section, QStringLiteral("misto_vykonu_prace"), QString());
    a.duration = memo_text_from_ini(data_ini, agreement_section, QStringLiteral("delka_trvani_dohody"));
    a.hours = read_ini_string(data_ini, agreement_section, QStringLiteral("rozsah_prace"), QStringLiteral("0")).toInt();
    a.terms = memo_text_from_ini(data_ini, agreement_section, QStringLiteral("dalsi_ujednani"));
    a.signed_at = read_ini_string(data_ini, agreement_section, QStringLiteral("podepsano_kde"), QString());
}

void remember_agreement(const QString& data_ini, const WorkAgreement& a) {
    write_ini_string(data_ini, agreement_section, QStringLiteral("zastoupeny"), a.represented);
    memo_text_to_ini(data_ini, agreement_section, QStringLiteral("prace"), a.work);
    write_ini_string(data_ini, agreement_section, QStringLiteral("misto_vykonu_prace"), a.place);
    memo_text_to_ini(data_ini, agreement_section, QStringLiteral("delka_trvani_dohody"), a.duration);
    write_ini_string(data_ini, agreement_section, QStringLiteral("rozsah_prace"), QString::number(a.hours));
    memo_text_to_ini(data_ini, agreement_section, QStringLiteral("dalsi_ujednani"), a.terms);
    write_ini_string(data_ini, agreement_section, QStringLiteral("podepsano_kde"), a.signed_at);
}

QStringList work_agreement_faults(const WorkAgreement& a) {
    QStringList faults;
    if (a.represented.trimmed().isEmpty()) faults << QStringLiteral("Zastoupený musí být vyplněn.");
    if (a.work.trimmed().isEmpty()) faults << QStringLiteral("Práce musí být vyplněna.");
    if (a.hours <= 0 || a.hours > 300) faults << QStringLiteral("Rozsah práce musí být v rozmezí 1-300 hodin.");
    if (a.duration.trimmed().isEmpty()) faults << QStringLiteral("Délka trvání dohody musí být vyplněno.");
    if (a.reward <= 0) faults << QStringLiteral("Odměna musí být > 0 Kč.");
    if (a.signed_at.trimmed().isEmpty()) faults << QStringLiteral("Podepsáno kde musí být vyplněno.");
    return faults;
}

void fill_from_fixed_item(WorkAgreement& a, const FixedItem& item) {
    a.reward = item.amount.trimmed().toDouble();
    const int code = item.bank.bank_code.trimmed().toInt();
    // An item paid in cash has no account to send the reward to.
    a.account = item.bank.account.trimmed().isEmpty()
                    ? QString()
                    : item.bank.account.trimmed() + QLatin1Char('/') + QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
}

report::DataSources work_agreement_sources(store::Database& payroll, int employee, const WorkAgreement& a,
                                           const ledger::FirmSetup& firm) {
    store::Query q = payroll.query(QStringLiteral("SELECT * FROM Os_karty WHERE Cislo = ? ORDER BY Pocitadlo"), {employee});
    const store::Record card = q.next() ? q.record() : store::Record();
    const QString title = trimmed_text(card, "Titul");
    QString name = title.isEmpty() ? QString() : title + QLatin1Char(' ');
    name += trimmed_text(card, "Jmeno") + QLatin1Char(' ') + trimmed_text(card, "Prijmeni");
    HealthInsurer insurer;
    const int insurer_number = card.contains(QStringLiteral("cislo_zdrav_poj")) ? card.integer(QStringLiteral("cislo_zdrav_poj")) : 0;
    const QString health = employee_health_insurer(payroll, insurer_number, insurer)
                               ? insurer.code.trimmed() + QLatin1Char(' ') + insurer.name.trimmed()
                               : QString();
    report::DataSources s;
    s.set(QStringLiteral("zastoupeny"), a.represented)
        .set(QStringLiteral("jmeno_prijmeni"), name)
        .set(QStringLiteral("bytem"), trimmed_text(card, "PSC") + QLatin1Char(' ') + trimmed_text(card, "Posta") +
                                          QStringLiteral(", ") + trimmed_text(card, "Bydliste") + QLatin1Char(' ') +
                                          trimmed_text(card, "Ulice"))
        .set(QStringLiteral("rc"), employee_birth_number(payroll, employee).remove(QLatin1Char('-')))
        .set(QStringLiteral("rodne_prijmeni"), trimmed_text(card, "Prijmeni_puvodni"))
        .set(QStringLiteral("misto_narozeni"), trimmed_text(card, "Misto_narozeni"))
        .set(QStringLiteral("zdravotni_pojistovna"), health)
        .set(QStringLiteral("prace"), a.work)
        .set(QStringLiteral("misto_vykonu_prace"), a.place)
        .set(QStringLiteral("delka_trvani_dohody"), a.duration)
        .set(QStringLiteral("dalsi_ujednani"), a.terms)
        .set(QStringLiteral("ucet_banka"), a.account)
        .set(QStringLiteral("podepsano_kde"), a.signed_at)
        .set(QStringLiteral("rozsah_prace"), a.hours)
        .set(QStringLiteral("odmena"), static_cast<qint64>(std::llround(a.reward)))
        .set(QStringLiteral("podepsano_dne"), a.signed_on.toString(QStringLiteral("d.M.yyyy")));
    s.add(QStringLiteral("firma"), ledger::firm_print_dataset(firm));
    return s;
}

std::shared_ptr<report::MemoryDataset> employee_cards_dataset(store::Database& payroll, const QList<int>& numbers) {
    store::Query q = payroll.query(QStringLiteral("SELECT * FROM Os_karty ORDER BY Pocitadlo"));
    QHash<int, QVariantList> cards;
    while (q.next()) {
        const int number = q.value(QStringLiteral("Cislo")).toInt();
        if (!cards.contains(number)) cards.insert(number, q.record().values());
    }
    auto dataset = std::make_shared<report::MemoryDataset>(q.columnNames());
    for (const int n : numbers)
        if (cards.contains(n)) dataset->add_row(cards.value(n));
    return dataset;
}

report::DataSources employee_cards_sources(store::Database& payroll, const QString& dataset, const QList<int>& numbers,
                                           int year, const ledger::FirmSetup& firm) {
    report::DataSources s;
    s.add(dataset, employee_cards_dataset(payroll, numbers))
        .add(QStringLiteral("firma"), ledger::firm_print_dataset(firm))
        .set(QStringLiteral("roro"), year);
    return s;
}

report::DataSources signature_list_sources(store::Database& payroll, const QList<int>& numbers, int year,
                                           const QString& heading, const QString& text, const ledger::FirmSetup& firm) {
    report::DataSources s = employee_cards_sources(payroll, QStringLiteral("Form184"), numbers, year, firm);
    s.set(QStringLiteral("nadpis"), heading.trimmed().isEmpty() ? QStringLiteral("Podpisová listina") : heading)
        .set(QStringLiteral("text"), text);
    return s;
}

} // namespace morvel::payroll
