#pragma once
#include "ledger/core/vat/vat_return_print.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace morvel {
class DateField;
}

namespace morvel::ledger {

struct LedgerSession;

// "Tiskopis přiznání k DPH" (TForm137): the VAT return of the chosen months computed from the
// journal, every field open to overwriting, the totals recomputed on each change that feeds them,
// the filer's header kept in Nastaveni.ini and the return printed through the year's template.
class VatReturnWindow : public QDialog {
    Q_OBJECT
public:
    VatReturnWindow(LedgerSession& session, QWidget* parent = nullptr);

    // The stored header, "řádné", the period and the amounts computed anew; throws on a journal
    // that cannot be read.
    void prepare(int from_month, int to_month, const QList<VatRowAccount>& accounts);
    void preview();
    // Writes the return shown as the tax portal's file into the outputs folder and announces it;
    // a refusal or a write error is reported and leaves no file.
    void writeXml();
    VatReturnPrint shownReturn() const;  // what the print takes
    QLineEdit* field(const QString& name) const { return amounts_.value(name); }

    void done(int result) override;  // saves the header; a failed save keeps the window open

private:
    QWidget* headerPage();
    QWidget* rowsPage(const QStringList& sections);
    void recalculate();
    VatReturnHeader shownHeader() const;

    LedgerSession& session_;
    QTabWidget* pages_;
    QHash<QString, QLineEdit*> amounts_;       // by field name ("1a")
    QHash<QString, QLineEdit*> headerTexts_;   // by ini key
    QLineEdit *scDuvody_, *scPocetListu_, *scPocetPriloh_;
    DateField* scDatumZjisteni_;
    QComboBox* scTypPlatce_;
    QCheckBox* scTrans_;
    QLineEdit *scMesic_, *scCtvrtleti_, *scRok_, *scObdobiOd_, *scObdobiDo_, *scProhlaseniDatum_;
    QRadioButton *scRadne_, *scDodatecne_;
    QCheckBox* scOpravne_;
    bool recalculating_ = false;
    bool amountsEdited_ = false;
};

} // namespace morvel::ledger
