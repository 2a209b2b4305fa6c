#include "shared/core/bank_accounts.h"

#include "shared/core/text_format.h"

#include <QHash>

namespace morvel {

QString text_before_slash(const QString& account) {
    const qsizetype slash = account.indexOf(QLatin1Char('/'));
    return slash < 0 ? account : account.left(slash);
}

QString text_after_slash_padded(const QString& account) {
    const qsizetype slash = account.indexOf(QLatin1Char('/'));
    if (slash < 0 || slash == account.size() - 1) return QString();
    return pad_text(account.mid(slash + 1), 4, QLatin1Char('0'), true);
}

QString bank_name(int code) {
    static const QHash<int, QString> names = [] {
        static const struct {
            int code;
            const char* name;
        } table[] = {
            {100, "Komerční banka, a.s."},
            {300, "Československá obchodní banka, a.s."},
            {600, "MONETA Money Bank, a.s."},
            {710, "Česká národní banka"},
            {800, "Česká spořitelna, a.s."},
            {2010, "Fio banka, a.s."},
            {2020, "MUFG Bank (Europe) N.V."},
            {2030, "Československé úvěrní družstvo"},
            {2060, "Citfin, spořitelní družstvo"},
            {2070, "TRINITY BANK"},
            {2100, "Hypoteční banka, a.s."},
            {2200, "Peněžní dům, spořitelní družstvo"},
            {2220, "Artesa, spořitelní družstvo"},
            {2240, "Poštová banka, a.s."},
            {2250, "Banka CREDITAS a. s."},
            {2260, "NEY spořitelní družstvo"},
            {2600, "Citibank Europe plc"},
            {2700, "UniCredit Bank"},
            {3030, "Air Bank a.s."},
            {3050, "Hello bank!"},
            {3060, "PKO BP SA"},
            {3500, "ING Bank N.V."},
            {4000, "Expobank CZ a.s."},
            {4300, "Českomoravská záruční a rozvojová banka, a.s."},
            {5500, "Raiffeisenbank a.s."},
            {5800, "J & T BANKA, a.s."},
            {6000, "PPF banka a.s."},
            {6100, "Equa bank a.s."},
            {6200, "COMMERZBANK Aktiengesellschaft"},
            {6210, "mBank S.A."},
            {6300, "BNP Paribas Fortis SA/NV"},
            {6700, "Všeobecná úverová banka a.s."},
            {6800, "Sberbank CZ, a.s."},
            {7910, "Deutsche Bank Aktiengesellschaft"},
            {7940, "Waldviertler Sparkasse Bank AG"},
            {7950, "Raiffeisen stavební spořitelna a.s."},
            {7960, "Českomoravská stavební spořitelna, a.s."},
            {7970, "Wüstenrot – stavební spořitelna a.s."},
            {7980, "Wüstenrot hypoteční banka a.s."},
            {7990, "Modrá pyramida stavební spořitelna, a.s."},
            {8030, "Volksbank Raiffeisenbank Nordoberpfalz eG"},
            {8040, "Oberbank AG pobočka Česká republika"},
            {8060, "Stavební spořitelna České spořitelny, a.s."},
            {8090, "Česká exportní banka, a.s."},
            {8150, "HSBC Bank plc"},
            {8200, "PRIVAT BANK der Raiffeisenlandesbank Oberösterreich"},
            {8215, "ALTERNATIVE PAYMENT SOLUTIONS, s.r.o."},
            {8220, "Payment Execution s.r.o."},
            {8225, "ORANGETRUST s.r.o."},
            {8230, "EEPAYS s. r. o."},
            {8240, "Družstevní záložna Kredit"},
            {8250, "Bank of China (Hungary) Close Ltd."},
            {8260, "PAYMASTER a.s."},
            {8265, "Industrial and Commercial Bank of China Limited Prague Branch"},
            {8270, "Fairplay Pay s.r.o."},
            {8280, "B-Efekt a.s."},
            {8290, "EUROPAY s.r.o."},
            {8291, "Business Credit s.r.o."},
            {8292, "Money Change s.r.o."},
            {8293, "Mercurius partners s.r.o."},
            {8294, "GrisPayUnion s.r.o."},
            {8295, "NOVARED s.r.o."},
            {8296, "PaySysEU s.r.o."},
            {8297, "EUPSProvider s.r.o."},
            {8298, "Andraste Capital s.r.o."},
        };
        QHash<int, QString> map;
        for (const auto& row : table)
            map.insert(row.code, QString::fromUtf8(row.name));
        return map;
    }();
    return names.value(code);
}

namespace {

// Sum of the digits weighted from the right by the tail of the weights; true when divisible by 11.
bool weighted_mod11(const QString& digits) {
    static constexpr int weights[] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    int sum = 0;
    const qsizetype offset = 10 - digits.size();
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += weights[offset + i] * digits.at(i).digitValue();
    return sum % 11 == 0;
}

bool all_digits(const QString& text) {
    return keep_digits(text).size() == text.size();
}

} // namespace

bool is_valid_account_number(const QString& account) {
    const qsizetype slash = account.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const QString code = trim_text(account.mid(slash + 1));
        if (code.size() != 4 || !all_digits(code)) return false;
    }
    const QString text = trim_text(text_before_slash(account));
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QString prefix = dash < 0 ? QString() : text.left(dash);
    const QString number = dash < 0 ? text : text.mid(dash + 1);
    if (prefix.size() > 6 || !all_digits(prefix) || !weighted_mod11(prefix)) return false;
    if (number.size() < 2 || number.size() > 10 || !all_digits(number)) return false;
    if (number.size() - number.count(QLatin1Char('0')) < 2) return false;
    return weighted_mod11(number);
}

} // namespace morvel
