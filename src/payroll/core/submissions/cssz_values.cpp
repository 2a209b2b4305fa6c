#include "payroll/core/submissions/cssz_values.h"

#include "payroll/core/submissions/statement_lines.h"

#include <QRegularExpression>

namespace morvel::payroll {

namespace {

const QString kAccented = QStringLiteral("áâăäąćçčďđéęëěíîĺľłńňóôőöŕřśşšţťúůűüýźżž");

bool is_word_kind(CsszKind kind) {
    return kind == CsszKind::Name || kind == CsszKind::Address || kind == CsszKind::Town || kind == CsszKind::Phone;
}

QString signs_of(CsszKind kind) {
    switch (kind) {
    case CsszKind::Name: return QStringLiteral("-,.'");
    case CsszKind::Town: return QStringLiteral("-,.'+");
    case CsszKind::Address:
    case CsszKind::Phone:
    case CsszKind::NoBlanks: return QStringLiteral("-,.'+/\\");
    default: return {};
    }
}

bool digits_allowed(CsszKind kind) { return kind != CsszKind::Name && kind != CsszKind::Letters; }

QString quoted_list(const QStringList& signs) {
    QStringList q;
    for (const QString& s : signs) q << QStringLiteral("„%1“").arg(s);
    if (q.size() == 1) return q.front();
    const QString last = q.takeLast();
    return q.join(QStringLiteral(", ")) + QStringLiteral(" a ") + last;
}

QString sign_name(QChar c) {
    if (c == QLatin1Char(' ')) return QStringLiteral("mezera");
    if (c.category() == QChar::Other_Control) return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return QString(c);
}

QString hint_of(CsszKind kind) {
    switch (kind) {
    case CsszKind::Name:
        return QStringLiteral(" Jméno může obsahovat písmena české a středoevropské abecedy, mezery mezi slovy, pomlčku, "
                              "tečku, čárku a apostrof.");
    case CsszKind::Address:
    case CsszKind::Phone:
        return QStringLiteral(" Smí obsahovat písmena, číslice, mezery mezi slovy a znaky - , . ' + / \\.");
    case CsszKind::Town:
        return QStringLiteral(" Smí obsahovat písmena, číslice, mezery mezi slovy a znaky - , . ' + (bez lomítka).");
    case CsszKind::NoBlanks:
        return QStringLiteral(" Smí obsahovat písmena, číslice a znaky - , . ' + / \\ bez mezer.");
    default: return {};
    }
}

} // namespace

bool is_cssz_letter(QChar c) {
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) return true;
    if (c == QChar(0x00DF)) return true;  // ß has no capital in the set
    return kAccented.contains(c.toLower());
}

QString cssz_normalised(const QString& typed, CsszKind kind, bool drop_blanks) {
    QString v = typed.normalized(QString::NormalizationForm_C);
    for (QChar& c : v)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x00A0) ||
            c == QChar(0x202F))
            c = QLatin1Char(' ');
    v = v.trimmed();
    if (kind == CsszKind::Text) return v;
    if (kind == CsszKind::Email) return cssz_email(v);
    if (is_word_kind(kind) || kind == CsszKind::NoBlanks) {
        v.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x2018), QLatin1Char('\''));
        v.replace(QChar(0x2013), QLatin1Char('-')).replace(QChar(0x2212), QLatin1Char('-'));
    }
    if (is_word_kind(kind)) v.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
    if (kind == CsszKind::Phone) {
        // "(+420) 495 000 111": the brackets only mark the prefix.
        static const QRegularExpression prefix(QStringLiteral("^\\((\\+?[0-9]{1,4})\\)\\s*"));
        v.replace(prefix, QStringLiteral("\\1 "));
    }
    if (drop_blanks || kind == CsszKind::Postcode) v.remove(QLatin1Char(' '));
    if (kind == CsszKind::Letters || kind == CsszKind::Flag) v = v.toUpper();
    return v;
}

QString cssz_email(const QString& typed) {
    const QString v = typed.trimmed();
    return v == QLatin1String("@") ? QString() : v;
}

xml::XmlAttributes cssz_sender(const QString& email, const xml::XmlAttributes& rest) {
    xml::XmlAttributes out;
    const QString address = cssz_email(email);
    if (!address.isEmpty()) out.append({QStringLiteral("EmailNotifikace"), address});
    out.append(rest);
    return out;
}

QString cssz_employee(const QString& first_name, const QString& surname, int number) {
    const QString name = QStringList{surname.simplified(), first_name.simplified()}.join(QLatin1Char(' ')).trimmed();
    return name.isEmpty() ? QStringLiteral("pracovníka (č. %1)").arg(number)
                          : QStringLiteral("pracovníka %1 (č. %2)").arg(name).arg(number);
}

void CsszValues::fault(const CsszField& field, const QString& text) {
    if (faults_.isEmpty()) first_key_ = field.key;
    if (form_.isEmpty())
        faults_ << text.left(1).toUpper() + text.mid(1);
    else
        faults_ << QStringLiteral("%1 nelze vytvořit: %2").arg(form_, text);
}

QString CsszValues::take(const QString& typed, const CsszField& f, const QString& whose) {
    QString v = cssz_normalised(typed, f.kind, f.drop_blanks);
    const QString label = whose.isEmpty() ? f.label : f.label + QLatin1Char(' ') + whose;
    if (v.isEmpty()) {
        if (f.required) fault(f, QStringLiteral("vyplňte %1.").arg(label));
        return v;
    }
    if (f.kind == CsszKind::Number && f.drop_leading_zeros) {
        while (v.size() > 1 && v.front() == QLatin1Char('0')) v.remove(0, 1);
    }
    const QString shown = QStringLiteral("„%1“").arg(v);

    switch (f.kind) {
    case CsszKind::Text: break;
    case CsszKind::Email:
        if (!QRegularExpression(QStringLiteral("^[^@]+@[^.@]+\\..+$")).match(v).hasMatch())
            fault(f, QStringLiteral("%1 %2 není platná e-mailová adresa.").arg(label, shown));
        break;
    case CsszKind::Flag:
        if (v != QLatin1String("A") && v != QLatin1String("N"))
            fault(f, QStringLiteral("%1 %2 musí být A nebo N.").arg(label, shown));
        break;
    case CsszKind::Decimal:
        if (!QRegularExpression(QStringLiteral("^[+-]?[0-9]*[,.]?[0-9]*$")).match(v).hasMatch() ||
            !v.contains(QRegularExpression(QStringLiteral("[0-9]"))))
            fault(f, QStringLiteral("%1 %2 musí být číslo, smí mít jen znaménko a jednu desetinnou čárku.").arg(label, shown));
        break;
    case CsszKind::Number:
    case CsszKind::Digits:
    case CsszKind::VariableSymbol:
    case CsszKind::Postcode: {
        if (!QRegularExpression(QStringLiteral("^[0-9]+$")).match(v).hasMatch()) {
            fault(f, QStringLiteral("%1 %2 smí obsahovat jen číslice.").arg(label, shown));
            return v;
        }
        if (f.kind == CsszKind::VariableSymbol) {
            if (v.size() != 10)
                fault(f, QStringLiteral("%1 %2 musí mít právě 10 číslic.").arg(label, shown));
            else if (v.front() == QLatin1Char('0'))
                fault(f, QStringLiteral("%1 %2 nesmí začínat nulou (ČSSZ přiděluje desetimístný symbol začínající "
                                        "číslicí 1–9).")
                             .arg(label, shown));
            return v;
        }
        if (f.kind == CsszKind::Postcode) {
            if (v.size() != 5) fault(f, QStringLiteral("%1 %2 musí mít 5 číslic.").arg(label, shown));
            return v;
        }
        if (f.kind == CsszKind::Number) {
            if (v.size() > 1 && v.front() == QLatin1Char('0'))
                fault(f, QStringLiteral("%1 %2 nesmí začínat nulou.").arg(label, shown));
            else if (f.most > 0 && (v.size() > 18 || v.toLongLong() < f.least || v.toLongLong() > f.most))
                fault(f, QStringLiteral("%1 %2 musí být číslo od %3 do %4.").arg(label, shown).arg(f.least).arg(f.most));
            return v;
        }
        break;
    }
    default: {
        QStringList bad;
        bool digit = false;
        const QString signs = signs_of(f.kind);
        for (const QChar c : v) {
            const bool ok = is_cssz_letter(c) || (c.isDigit() && c.unicode() < 128 && digits_allowed(f.kind)) ||
                            signs.contains(c) || (c == QLatin1Char(' ') && is_word_kind(f.kind));
            if (ok) continue;
            if (c.unicode() < 128 && c.isDigit()) digit = true;
            if (!bad.contains(sign_name(c))) bad << sign_name(c);
        }
        if (digit && bad.size() == 1) {
            fault(f, QStringLiteral("%1 %2 obsahuje číslici %3, kterou ČSSZ v tomto údaji nepřijímá.%4")
                         .arg(label, shown, quoted_list(bad), hint_of(f.kind)));
            return v;
        }
        if (!bad.isEmpty()) {
            fault(f, QStringLiteral("%1 %2 obsahuje %3 %4, %5 ČSSZ nepřijímá.%6")
                         .arg(label, shown, bad.size() == 1 ? QStringLiteral("znak") : QStringLiteral("znaky"),
                              quoted_list(bad), bad.size() == 1 ? QStringLiteral("který") : QStringLiteral("které"),
                              hint_of(f.kind)));
            return v;
        }
    }
    }
    if (f.max_length > 0 && f.min_length == f.max_length && v.size() != f.max_length)
        fault(f, QStringLiteral("%1 %2 musí mít právě %3 znaků.").arg(label, shown).arg(f.max_length));
    else if (f.max_length > 0 && v.size() > f.max_length)
        fault(f, QStringLiteral("%1 %2 je delší než %3 znaků.").arg(label, shown).arg(f.max_length));
    else if (v.size() < f.min_length)
        fault(f, QStringLiteral("%1 %2 musí mít nejméně %3 znaků.").arg(label, shown).arg(f.min_length));
    return v;
}

void CsszValues::missing(const QString& label, const QString& whose) {
    fault({}, QStringLiteral("vyplňte %1.").arg(whose.isEmpty() ? label : label + QLatin1Char(' ') + whose));
}

void CsszValues::note(const QString& text, const QString& key) {
    CsszField f;
    f.key = key;
    fault(f, text);
}

void CsszValues::settle() const {
    if (!faults_.isEmpty()) throw StatementError(faults_.join(QLatin1Char('\n')), first_key_);
}

} // namespace morvel::payroll
