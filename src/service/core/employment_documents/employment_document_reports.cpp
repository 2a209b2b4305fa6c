#include "service/core/employment_documents/employment_document_reports.h"

#include "platform/report/report_builder.h"

#include <cmath>

namespace morvel::service {

namespace {

constexpr double kWidth = 190;
constexpr double kLine = 5;
constexpr int kComponentLines = 6;

// The names of every value a document prints.
const QStringList& document_variables() {
    static const QStringList names = [] {
        QStringList out;
        for (int n : {11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43,
                      44, 45, 46, 47, 48, 51, 52, 53, 54, 55, 56, 57, 58})
            out << QStringLiteral("Edit%1").arg(n);
        for (int k = 1; k <= kComponentLines; ++k) out << QStringLiteral("slozka%1").arg(k) << QStringLiteral("castka%1").arg(k);
        return out;
    }();
    return names;
}

// Lays a document out from the top of its one page: a cursor moving down line by line.
class DocumentSheet {
public:
    DocumentSheet(report::ReportBuilder& b) : b_(b) {}

    void heading(const char* text, double points, bool italic = false) {
        const double h = points / 2.2;
        b_.text(QString::fromUtf8(text), 0, y_, kWidth, h).size(points).bold().center();
        if (italic) b_.italic();
        y_ += h + 1.5;
    }
    void centred(const char* text) {
        b_.text(QString::fromUtf8(text), 0, y_, kWidth, kLine).center();
        y_ += kLine + 1;
    }
    void centred_value(const char* variable, double points) {
        b_.field(QString::fromLatin1(variable), 0, y_, kWidth, points / 2.2).size(points).bold().center();
        y_ += points / 2.2 + 1;
    }
    // Fixed text that may run over several lines.
    void paragraph(const char* text) {
        const QString t = QString::fromUtf8(text);
        const double lines = std::ceil(t.size() / 105.0);
        b_.text(t, 0, y_, kWidth, lines * 4.2).wrap();
        y_ += lines * 4.2 + 1.5;
    }
    // Items that stand on one line: fixed texts and bold values, left to right.
    struct Part {
        const char* text;   // a fixed text, or
        const char* value;  // a variable
        double width;
        bool right = false;
    };
    void line(std::initializer_list<Part> parts) {
        double x = 0;
        for (const Part& p : parts) {
            if (p.value) {
                b_.field(QString::fromLatin1(p.value), x, y_, p.width, kLine).bold();
                if (p.right) b_.right();
            } else {
                b_.text(QString::fromUtf8(p.text), x, y_, p.width, kLine);
            }
            x += p.width + 1;
        }
        y_ += kLine + 1;
    }
    void gap(double mm) { y_ += mm; }
    void rule() {
        b_.line(0, y_, kWidth, y_);
        y_ += 2;
    }
    void signatures(bool employee) {
        gap(14);
        if (employee) {
            b_.line(0, y_, 70, y_);
            b_.text(QStringLiteral("podpis zaměstnance"), 0, y_ + 1, 70, kLine).center();
        }
        b_.line(kWidth - 70, y_, kWidth, y_);
        b_.text(QStringLiteral("podpis zaměstnavatele"), kWidth - 70, y_ + 1, 70, kLine).center();
        y_ += kLine + 2;
    }
    double y() const { return y_; }

private:
    report::ReportBuilder& b_;
    double y_ = 0;
};

void parties(DocumentSheet& s) {
    s.line({{"Organizace:", nullptr, 24}, {nullptr, "Edit16", 70}, {"zastoupená:", nullptr, 24}, {nullptr, "Edit17", 68}});
    s.line({{"a", nullptr, 24}});
    s.line({{"pan / paní", nullptr, 24}, {nullptr, "Edit11", 160}});
    s.line({{"narozen (a):", nullptr, 24}, {nullptr, "Edit13", 24}, {"rodné číslo:", nullptr, 24},
            {nullptr, "Edit14", 28}, {"evidenční číslo obč. průkazu:", nullptr, 56}, {nullptr, "Edit15", 30}});
    s.line({{"trvalé bydliště:", nullptr, 30}, {nullptr, "Edit12", 158}});
    s.gap(2);
}

void agreement_common_end(DocumentSheet& s, const char* other, const char* account, bool half_time) {
    s.paragraph("Zaměstnanec odpovídá zaměstnavateli za škody stejně jako zaměstnanec v pracovním poměru. Zaměstnavatel "
                "odpovídá zaměstnanci za škodu stejně jako zaměstnancům v pracovním poměru.");
    s.paragraph("Zaměstnanec je povinen neprodleně informovat zaměstnavatele o změně osobních údajů, které zaměstnavateli "
                "poskytl. Zaměstnavatel se zavazuje zajistit ochranu těchto údajů před zneužitím.");
    s.line({{"Další ujednání:", nullptr, 30}, {nullptr, other, 158}});
    s.line({{"Zaměstnanec žádá o poukazování odměny na účet č.:", nullptr, 92}, {nullptr, account, 96}});
    if (half_time) s.paragraph("Výkon práce nepřekročí polovinu stanovené týdenní pracovní doby.");
    s.paragraph("Ostatní práva a povinnosti smluvních stran, vyplývající z této dohody, se řídí ustanoveními zákoníku práce "
                "a dalšími předpisy upravujícími pracovněprávní vztahy.");
    s.paragraph("Obě smluvní strany potvrzují svým podpisem autentičnost této dohody. Zároveň smluvní strany prohlašují, "
                "že si tuto dohodu přečetly a že nebyla ujednána v tísni ani za jinak jednostranně nevýhodných podmínek.");
    s.gap(4);
    s.line({{nullptr, "Edit18", 120}});
    s.signatures(true);
}

void contract(DocumentSheet& s) {
    s.heading("PRACOVNÍ  SMLOUVA", 20);
    s.heading("hlavní", 12);
    parties(s);
    s.centred("uzavírají tuto");
    s.heading("PRACOVNÍ  SMLOUVU", 14, true);
    s.line({{"1.  Zaměstnanec nastoupí do práce dne:", nullptr, 72}, {nullptr, "Edit21", 60}});
    s.line({{"2.  Jako (uvede se druh práce, funkce):", nullptr, 72}, {nullptr, "Edit22", 116}});
    s.line({{"3.  Pracovní poměr se sjednává na dobu:", nullptr, 72}, {nullptr, "Edit23", 116}});
    s.line({{"4.  Zkušební doba:", nullptr, 72}, {nullptr, "Edit24", 116}});
    s.line({{"5.  Místo výkonu práce bude:", nullptr, 72}, {nullptr, "Edit25", 116}});
    s.paragraph("6.  Před uzavřením pracovní smlouvy zaměstnavatel seznámil zaměstnance s právy a povinnostmi, které pro něho "
                "z pracovní smlouvy vyplývají a s pracovními a mzdovými podmínkami, za nichž má práci konat. Při nástupu do "
                "práce musí být zaměstnanec rádně seznámen s předpisy k zajištění bezpečnosti a ochrany zdraví při práci "
                "a s protipožárními předpisy, jež musí při své práci dodržovat.");
    s.paragraph("7.  Zaměstnanec je povinen podle pokynů zaměstnavatele konat osobně, svědomitě a řádně práce přidělené podle "
                "pracovní smlouvy ve stanovené pracovní době, řídit se pokyny svých vedoucích a příslušnými předpisy.");
    s.line({{"8.  Další ujednání:", nullptr, 40}, {nullptr, "Edit26", 148}});
    s.line({{"", nullptr, 40}, {nullptr, "Edit27", 148}});
    s.paragraph("9.  Zaměstnanec souhlasí s vysíláním na pracovní cesty.");
    s.paragraph("10.  Sjednaný obsah této pracovní smlouvy lze měnit, dohodnou-li se zaměstnavatel a zaměstnanec na jeho změně. "
                "Změna musí být provedena písemně.");
    s.paragraph("11.  Ostatní práva a povinnosti smluvních stran vyplývající z této pracovní smlouvy se řídí ustanovením zákoníku "
                "práce a dalšími předpisy upravujícími pracovněprávní vztahy.");
    s.gap(4);
    s.line({{nullptr, "Edit18", 120}});
    s.signatures(true);
}

void work_agreement(DocumentSheet& s) {
    s.heading("DOHODA  O  PRACOVNÍ  ČINNOSTI", 18);
    parties(s);
    s.centred("uzavírají tuto");
    s.heading("DOHODU  O  PRACOVNÍ  ČINNOSTI", 14, true);
    s.line({{"Zaměstnanec se zavazuje vykonávat od", nullptr, 70}, {nullptr, "Edit31", 40}, {"do:", nullptr, 8},
            {nullptr, "Edit32", 40}});
    s.line({{"tyto práce:", nullptr, 24}, {nullptr, "Edit33", 164}});
    s.line({{"Sjednaný rozsah práce:", nullptr, 44}, {nullptr, "Edit34", 30, true}, {"hodin.", nullptr, 20}});
    s.paragraph("Zaměstnanec bude konat práce osobně a odpracované hodiny bude vykazovat na samostatném výkaze.");
    s.paragraph("Za uvedenou pracovní činnost byla účastníky dohody sjednána odměna ve výši");
    s.line({{nullptr, "Edit35", 40, true}, {"Kč", nullptr, 8}, {"brutto,", nullptr, 20}});
    s.paragraph("která je splatná ve výplatním termínu stanoveném zaměstnavatelem.");
    s.paragraph("Zaměstnanec se zavazuje vykonávat práce svědomitě, řádně podle sjednaných podmínek a v souladu s předpisy "
                "vztahujícími se na jejich výkon, zejména s předpisy k zajištění bezpečnosti a ochrany zdraví při práci.");
    agreement_common_end(s, "Edit36", "Edit37", true);
}

void job_agreement(DocumentSheet& s) {
    s.heading("DOHODA  O  PROVEDENÍ  PRÁCE", 18);
    parties(s);
    s.centred("uzavírají tuto");
    s.heading("DOHODU  O  PROVEDENÍ  PRÁCE", 14, true);
    s.line({{"Vymezení pracovního úkolu:", nullptr, 50}, {nullptr, "Edit41", 138}});
    s.line({{"Pracovní úkol bude proveden od:", nullptr, 58}, {nullptr, "Edit42", 26}, {"do:", nullptr, 8},
            {nullptr, "Edit43", 26}, {"v rozsahu", nullptr, 18}, {nullptr, "Edit44", 20, true}, {"hodin.", nullptr, 14}});
    s.paragraph("Za řádně provedenou práci odpovídající sjednaným podmínkám obdrží zaměstnanec odměnu ve výši");
    s.line({{nullptr, "Edit45", 40, true}, {"Kč", nullptr, 8}, {"v termínu", nullptr, 18}, {nullptr, "Edit46", 40}});
    s.paragraph("Zaměstnanec bude vykonávat pracovní úkol osobně.");
    s.paragraph("Počet hodin nepřesáhne 300 hodin v roce a bude vykazován na samostatném výkazu.");
    s.paragraph("Zaměstnanec se zavazuje vykonávat práce svědomitě, řádně podle sjednaných podmínek a v souladu s předpisy "
                "vztahujícími se na jejich výkon, zejména s předpisy k zajištění bezpečnosti a ochrany zdraví při práci. "
                "Pracovní úkol musí být proveden ve sjednané lhůtě, jinak může zaměstnavatel od dohody ustoupit.");
    agreement_common_end(s, "Edit47", "Edit48", false);
}

void salary_assessment(DocumentSheet& s, report::ReportBuilder& b) {
    s.centred_value("Edit16", 12);
    s.rule();
    s.centred_value("Edit11", 12);
    s.gap(4);
    s.heading("PLATOVÝ  VÝMĚR", 18);
    s.paragraph("V souladu s právními předpisy České republiky a s vnitřními předpisy zaměstnavatele Vám s účinností od");
    s.line({{nullptr, "Edit51", 60}});
    s.line({{"stanovím měsíčně:", nullptr, 60}});
    s.line({{"v platové třídě", nullptr, 40}, {nullptr, "Edit52", 30}});
    s.line({{"v platovém stupni", nullptr, 40}, {nullptr, "Edit53", 30}});
    s.line({{"při pracovní úvazku", nullptr, 40}, {nullptr, "Edit54", 30}, {"hodin týdně", nullptr, 30}});
    s.line({{"to je ", nullptr, 40}, {nullptr, "Edit55", 30}, {" %", nullptr, 10}});
    s.gap(3);
    for (int k = 1; k <= kComponentLines; ++k) {
        b.field(QStringLiteral("slozka%1").arg(k), 30, s.y(), 80, kLine).right();
        b.field(QStringLiteral("castka%1").arg(k), 115, s.y(), 45, kLine).bold().right();
        s.gap(kLine + 1);
    }
    s.gap(2);
    s.line({{"Poznámka - bližší rozpis:", nullptr, 60}});
    b.field(QStringLiteral("Edit57"), 0, s.y(), kWidth, kLine).italic();
    s.gap(kLine + 1);
    b.field(QStringLiteral("Edit58"), 0, s.y(), kWidth, kLine).italic();
    s.gap(kLine + 3);
    s.paragraph("Výše osobního příplatku je stanovena na základě dosažených pracovních výsledků a rozsahu plnění pracovních "
                "úkolů.");
    s.paragraph("Organizace si vyhrazuje právo tento platový předpis změnit v případech změny skutečností (platového "
                "postupu), které vedly k platovému zařazení nebo změny příslušných právních předpisů.");
    s.paragraph("Postup do vyššího platového stupně Vám může být přiznán za splnění podmínek nařízení vlády č. 564/2006 Sb. "
                "ve znění platných změn, ke dni");
    s.line({{nullptr, "Edit56", 60}});
    s.gap(6);
    s.line({{"Převzal:", nullptr, 30}});
    s.signatures(false);
}

} // namespace

report::Report employment_document_report(EmploymentDocument document) {
    static const char* const names[] = {"TForm63", "TForm64", "TForm65", "TForm66"};
    static const char* const titles[] = {"Pracovní smlouva", "Dohoda o pracovní činnosti", "Dohoda o provedení práce",
                                         "Platový výměr"};
    const int i = static_cast<int>(document);
    report::ReportBuilder b(QString::fromLatin1(names[i]), QString::fromUtf8(titles[i]));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8.5});
    for (const QString& v : document_variables()) b.variable(v);
    b.title(277);
    DocumentSheet s(b);
    switch (document) {
    case EmploymentDocument::Contract: contract(s); break;
    case EmploymentDocument::WorkAgreement: work_agreement(s); break;
    case EmploymentDocument::JobAgreement: job_agreement(s); break;
    case EmploymentDocument::SalaryAssessment: salary_assessment(s, b); break;
    }
    return b.build();
}

report::DataSources employment_document_sources(const DocumentTexts& texts, const QList<SalaryComponent>& components) {
    report::DataSources sources;
    for (const QString& v : document_variables()) sources.set(v, texts.value(v));
    for (int k = 0; k < kComponentLines; ++k) {
        sources.set(QStringLiteral("slozka%1").arg(k + 1), k < components.size() ? components[k].label : QString());
        sources.set(QStringLiteral("castka%1").arg(k + 1), k < components.size() ? components[k].amount : QString());
    }
    return sources;
}

} // namespace morvel::service
