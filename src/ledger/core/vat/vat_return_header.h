#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

namespace morvel::ledger {

// The filer's part of the VAT return, kept from one return to the next in the ledger's
// Nastaveni.ini, section [PriznaniDPH].
struct VatReturnHeader {
    QMap<QString, QString> texts;  // by key: FinancniUrad, Dic, Pravnicka1, Ulice, ...
    QString duvody;                // read, never stored: reasons belong to one return
    QString sheets = QStringLiteral("1");       // PocetListu
    QString attachments = QStringLiteral("0");  // PocetPriloh
    int payer_type = 0;  // 0 plátce, 1 identifikovaná osoba, 2 skupina
    bool no_section_c = false;  // Trans

    QString text(const QString& key) const { return texts.value(key); }

    static const QStringList& text_keys();
    // Missing keys give the defaults.
    static VatReturnHeader load(const QString& ini_path);
    // Every key in one replacement of the file. A count that is empty reads as its default first;
    // one that is not a number refuses the whole save (FileError with a Czech message), so the
    // file never holds half a header.
    void save(const QString& ini_path) const;
};

} // namespace morvel::ledger
